// CStatic, CButton and CEdit: thin wrappers over the control windows.
#include <afxwin.h>
#include <ziz/dialog.h>

// Creates the control windows through CWnd::Create and turns each other method into a window
// message or style query. The window holds the state, so Create must succeed before the other
// methods are of use. CStatic and CButton then route messages through ControlPaintProc, while
// CEdit uses a window class of its own.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)

CStatic::CStatic() = default;

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
	if (!CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID))
		return FALSE;
	// Set only once the window exists; a failed Create leaves m_pfnSuper alone.
	m_pfnSuper = ziz::ControlPaintProc(); // which hands on to the class
	return TRUE;
}

CButton::CButton() = default;

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
	if (!CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID))
		return FALSE;
	m_pfnSuper = ziz::ControlPaintProc(); // which hands on to the class
	return TRUE;
}

UINT CButton::GetButtonStyle() const
{
	// The low 16 bits carry the button's own BS_ styles; the general WS_ styles above them are
	// masked off.
	return static_cast<UINT>(::GetWindowLong(m_hWnd, GWL_STYLE)) & 0xFFFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
	::SendMessage(m_hWnd, BM_SETSTYLE, nStyle, bRedraw);
}

int CButton::GetCheck() const
{
	return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck)
{
	::SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

CEdit::CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
	// Must come first: a window can be created only from a class that is already registered.
	ziz::RegisterDialogClasses();
	return CWnd::Create(ziz::kEditClass, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
	// Passing two DWORDs gives full 32-bit positions, which the packed return value of the other
	// GetSel cannot hold.
	DWORD dwStart = 0;
	DWORD dwEnd = 0;
	::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
	nStartChar = static_cast<int>(dwStart);
	nEndChar = static_cast<int>(dwEnd);
}

DWORD CEdit::GetSel() const
{
	// Start is in the low word and end in the high word: a selection from 5 to 9 gives 0x00090005.
	return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0));
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
	::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
	::SendMessage(m_hWnd, EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::SetLimitText(UINT nMax)
{
	::SendMessage(m_hWnd, EM_LIMITTEXT, nMax, 0);
}

UINT CEdit::GetLimitText() const
{
	return static_cast<UINT>(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
	return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETREADONLY, bReadOnly, 0));
}
