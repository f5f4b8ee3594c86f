// CDialog: dialogs made from a module's dialog resource, modal or modeless.
#include "DataExchangeFailure.h"

#include <afxdll_.h>
#include <afxwin.h>
#include <ziz/dialog.h>
#include <ziz/display_port.h>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(nullptr)
    , m_nIDHelp(0)
    , m_pParentWnd(nullptr)
{
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate))
    , m_nIDHelp(nIDTemplate)
    , m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName)
    , m_nIDHelp(0)
    , m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
	if (m_hWnd != nullptr)
		DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
	if (lpszTemplateName == nullptr)
		return FALSE;
	// The current resource handle first, then the chain of extension modules.
	const HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
	const HRSRC hResource = FindResource(hInst, lpszTemplateName, RT_DIALOG);
	if (hResource == nullptr)
		return FALSE;
	const auto* pResource = static_cast<const ziz::DialogResource*>(LockResource(LoadResource(hInst, hResource)));
	const HWND hDlg = ziz::CreateDialogFromResource(*pResource, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr);
	if (hDlg == nullptr)
		return FALSE;
	if (!SubclassWindow(hDlg))
	{
		::DestroyWindow(hDlg);
		return FALSE;
	}
	ziz::InitDialog(hDlg);
	return ::IsWindow(hDlg);
}

namespace
{

// The window a modal dialog without a parent belongs to, as the class library
// finds it: the application's main window, else the active top-level window;
// null when there is neither. Only windows of a display, where a user can
// click them while the dialog is up: a headless host's dialogs stay unowned.
HWND DefaultModalOwner()
{
	CWnd* pMain = AfxGetMainWnd();
	HWND hOwner = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
	if (hOwner == nullptr || !::IsWindow(hOwner) || !::IsWindowVisible(hOwner))
		hOwner = ::GetActiveWindow();
	return hOwner != nullptr && ::IsWindow(hOwner) && ziz::IsDisplayWindow(hOwner) ? hOwner : nullptr;
}

} // namespace

INT_PTR CDialog::DoModal()
{
	HWND hOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : DefaultModalOwner();
	CWnd* pOwner = m_pParentWnd ? m_pParentWnd : CWnd::FromHandle(hOwner);
	// The window that has the keyboard gets it back when the dialog is gone,
	// so typing goes on where it was (an outer dialog's field, the view).
	const HWND hFocusBefore = ::GetFocus();
	// The owner stays disabled for as long as the dialog is up.
	const bool bDisabledOwner = hOwner != nullptr && ::IsWindowEnabled(hOwner);
	if (bDisabledOwner)
		::EnableWindow(hOwner, FALSE);

	INT_PTR nResult = -1;
	if (CreateFromTemplate(m_lpszTemplateName, pOwner))
	{
		nResult = RunModalLoop();
		ShowWindow(SW_HIDE);
	}
	if (bDisabledOwner)
		::EnableWindow(hOwner, TRUE);
	// The owner is active again before the dialog goes, so that the
	// activation does not pass to some other window meanwhile.
	if (hOwner != nullptr && ::IsWindow(hOwner) && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
		::SetActiveWindow(hOwner);
	if (m_hWnd != nullptr)
		DestroyWindow();
	if (hFocusBefore != nullptr && ::IsWindow(hFocusBefore))
		::SetFocus(hFocusBefore);
	return nResult;
}

INT_PTR CDialog::RunModalLoop()
{
	return ziz::RunModalDialogLoop(m_hWnd, [this](MSG* pMsg) { return PreTranslateMessage(pMsg); });
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
	if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
	{
		// A control's own pre-translation comes first (an edit that takes
		// Enter, say).
		CWnd* pControl = CWnd::FromHandlePermanent(pMsg->hwnd);
		if (pControl != nullptr && pControl != this && pControl->PreTranslateMessage(pMsg))
			return TRUE;
		return ::IsDialogMessage(m_hWnd, pMsg);
	}
	return CWnd::PreTranslateMessage(pMsg);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
	return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
	m_lpszTemplateName = lpszTemplateName;
	m_pParentWnd = pParentWnd;
	if (!CreateFromTemplate(lpszTemplateName, pParentWnd))
		return FALSE;
	if (GetStyle() & WS_VISIBLE)
		ShowWindow(SW_SHOW);
	return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
	if (message == WM_INITDIALOG)
		return OnInitDialog();
	return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog()
{
	UpdateData(FALSE);
	return TRUE;
}

void CDialog::OnOK()
{
	if (!UpdateData(TRUE))
		return;
	EndDialog(IDOK);
}

void CDialog::OnCancel()
{
	EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
	::EndDialog(m_hWnd, nResult);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
	CDataExchange dx(this, bSaveAndValidate);
	try
	{
		DoDataExchange(&dx);
	}
	catch (const ziz::afx::DataExchangeFailure&)
	{
		return FALSE;
	}
	return TRUE;
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
	::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::NextDlgCtrl() const
{
	::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
	::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
	if (pWndCtrl != nullptr)
		::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

void CDialog::SetDefID(UINT nID)
{
	::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
	return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}
