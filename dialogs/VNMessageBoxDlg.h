// The dialog behind VNAfxMessageBox (internal to the library).
#pragma once

#include <afxwin.h>

// A modal question whose answer is the result of DoModal and not a member. Both texts are read
// once, in OnInitDialog, so they must be set before the dialog is run.
class CVNMessageBox : public CDialog
{
	DECLARE_DYNAMIC(CVNMessageBox)
public:
	explicit CVNMessageBox(CWnd* pParent = NULL);
	CVNMessageBox(const CString& strMessage, const CString& strCaption, CWnd* pParent = NULL);

	BOOL OnInitDialog() override;

protected:
	void DoDataExchange(CDataExchange* pDX) override;

	afx_msg void OnBnClickedAll();
	afx_msg void OnBnClickedYes();
	afx_msg void OnBnClickedNo();
	afx_msg void OnBnClickedCancel();

	CString m_strMessage;
	CString m_strCaption;

	DECLARE_MESSAGE_MAP()
};
