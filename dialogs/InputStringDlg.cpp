// The string input dialog.
#include "InputStringDlg.h"

#include "ZIZevovoResource.h"

BEGIN_MESSAGE_MAP(CInputStringDlg, CDialog)
END_MESSAGE_MAP()

CInputStringDlg::CInputStringDlg(CWnd* pParent)
    : CDialog(IDD_INPUTSTRING, pParent)
    , m_eEditProperty(EDITPROPERTY_TEXT)
    , m_eNotifyType(NOTIFYTYPE_NONE)
{
}

CInputStringDlg::CInputStringDlg(const CString& strString, const CString& strPrompt, EDITPROPERTY eEditProperty,
                                 NOTIFYTYPE eNotifyType, CWnd* pParent)
    : CDialog(IDD_INPUTSTRING, pParent)
    , m_strPrompt(strPrompt)
    , m_eEditProperty(eEditProperty)
    , m_eNotifyType(eNotifyType)
    , m_strString(strString)
{
}

CInputStringDlg::~CInputStringDlg() = default;

// After Cancel this is still the string given to the constructor, because only OnOK reads the edit
// field back.
CString CInputStringDlg::GetString()
{
	return m_strString;
}

BOOL CInputStringDlg::OnInitDialog()
{
	CDialog::OnInitDialog();
	SetWindowText("Tessivar");
	SetDlgItemText(IDC_PROMPT, m_strPrompt);
	m_edit.SubclassDlgItem(IDC_INPUT_EDIT, this);
	m_edit.SetEditProperty(m_eEditProperty);
	m_edit.SetNotifyType(m_eNotifyType);
	// The base OnInitDialog has already filled the field once; this writes m_strString again now
	// that the edit is subclassed and its settings are in place.
	UpdateData(FALSE);
	return TRUE;
}

void CInputStringDlg::OnOK()
{
	UpdateData(TRUE);
	CDialog::OnOK();
}

void CInputStringDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	// Works both ways: UpdateData(FALSE) fills the field from m_strString, and UpdateData(TRUE)
	// reads it back.
	DDX_Text(pDX, IDC_INPUT_EDIT, m_strString);
}
