// A modal dialog that asks for one line of text.
#pragma once

#include <afxwin.h>

#include <VNEdit.h>

class AFX_EXT_CLASS CInputStringDlg : public CDialog
{
public:
	// An empty prompt and initial text; the field takes any text and
	// notifies nobody.
	CInputStringDlg(CWnd* pParent = NULL);
	// Note the order: the initial text of the field comes before the prompt.
	CInputStringDlg(const CString& strString, const CString& strPrompt, EDITPROPERTY eEditProperty,
	                NOTIFYTYPE eNotifyType, CWnd* pParent);
	virtual ~CInputStringDlg();

	// The text: the initial one until OK accepted a new one.
	CString GetString();

protected:
	virtual BOOL OnInitDialog();
	virtual void OnOK();
	virtual void DoDataExchange(CDataExchange* pDX);

	CString m_strPrompt;
	EDITPROPERTY m_eEditProperty;
	NOTIFYTYPE m_eNotifyType;
	CVNEdit m_edit;
	CString m_strString;

	DECLARE_MESSAGE_MAP()
};
