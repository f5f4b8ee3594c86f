// The four-button question box.
#include "VNMessageBox.h"

#include "VNMessageBoxDlg.h"
#include "ZIZevovoModule.h"
#include "ZIZevovoResource.h"

IMPLEMENT_DYNAMIC(CVNMessageBox, CDialog)

BEGIN_MESSAGE_MAP(CVNMessageBox, CDialog)
ON_BN_CLICKED(IDC_BUTTON_ALL, OnBnClickedAll)
ON_BN_CLICKED(IDC_BUTTON_YES, OnBnClickedYes)
ON_BN_CLICKED(IDC_BUTTON_NO, OnBnClickedNo)
ON_BN_CLICKED(IDC_BUTTON_CANCEL, OnBnClickedCancel)
END_MESSAGE_MAP()

CVNMessageBox::CVNMessageBox(CWnd* pParent)
    : CDialog(IDD_VNMESSAGEBOX, pParent)
{
}

CVNMessageBox::CVNMessageBox(const CString& strMessage, const CString& strCaption, CWnd* pParent)
    : CDialog(IDD_VNMESSAGEBOX, pParent)
{
	m_strMessage = strMessage;
	m_strCaption = strCaption;
}

void CVNMessageBox::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
}

BOOL CVNMessageBox::OnInitDialog()
{
	CDialog::OnInitDialog();
	// An empty caption keeps the title that the template brings.
	if (!m_strCaption.IsEmpty())
		SetWindowText(m_strCaption);
	SetDlgItemText(IDC_MESSAGE_TEXT, m_strMessage);
	return TRUE;
}

// The four handlers end the dialog with the button's place in the row, counted from 0: All 0, Yes
// 1, No 2, Cancel 3. DoModal returns that number and VNAfxMessageBox passes it on, so callers
// depend on these values and not on IDYES or IDNO.
void CVNMessageBox::OnBnClickedAll()
{
	EndDialog(0);
}

void CVNMessageBox::OnBnClickedYes()
{
	EndDialog(1);
}

void CVNMessageBox::OnBnClickedNo()
{
	EndDialog(2);
}

void CVNMessageBox::OnBnClickedCancel()
{
	EndDialog(3);
}

int VNAfxMessageBox(const CString& strMessage, const CString& strCaption)
{
	CVNMessageBox dlg(strMessage, strCaption, NULL);
	// Declared outside the block so that it outlives the guard, whose destructor puts the previous
	// resource handle back before the function returns.
	INT_PTR nResult;
	{
		// Template 103 from this library, whatever a host module holds.
		CVNResourceModuleConversion guard(GetZIZevovoHandle());
		nResult = dlg.DoModal();
	}
	return static_cast<int>(nResult);
}
