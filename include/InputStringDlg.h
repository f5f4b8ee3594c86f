/// \file
/// A modal dialog that asks for one line of text.
#pragma once

#include <afxwin.h>

#include <VNEdit.h>

/// The string input dialog: a prompt, one edit field, OK and Cancel.
/// DoModal returns IDOK when the text was accepted, IDCANCEL otherwise.
/// \code
/// CInputStringDlg dlg("Girder 1", "Title:", EDITPROPERTY_TEXT, NOTIFYTYPE_NONE, this);
/// if (dlg.DoModal() == IDOK)
/// 	SetTitle(dlg.GetString());
/// \endcode
class AFX_EXT_CLASS CInputStringDlg : public CDialog
{
public:
	/// An empty prompt and initial text; the field takes any text and
	/// notifies nobody.
	CInputStringDlg(CWnd* pParent = NULL);
	/// Note the order: the initial text of the field comes before the prompt.
	CInputStringDlg(const CString& strString, const CString& strPrompt, EDITPROPERTY eEditProperty,
	                NOTIFYTYPE eNotifyType, CWnd* pParent);
	/// Nothing beyond the strings.
	virtual ~CInputStringDlg();

	/// The text: the initial one until OK accepted a new one.
	CString GetString();

protected:
	/// Shows the prompt, fills and focuses the field.
	BOOL OnInitDialog() override;
	/// Takes the field's text, then closes with IDOK.
	void OnOK() override;
	/// Exchanges the field's text.
	void DoDataExchange(CDataExchange* pDX) override;

	CString m_strPrompt;          ///< the prompt above the field
	EDITPROPERTY m_eEditProperty; ///< what the field accepts
	NOTIFYTYPE m_eNotifyType;     ///< whom the field notifies
	CVNEdit m_edit;               ///< the edit field
	CString m_strString;          ///< the text

	DECLARE_MESSAGE_MAP()
};
