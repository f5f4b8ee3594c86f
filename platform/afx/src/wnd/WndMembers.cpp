// CWnd's thin members: each is one call of the matching USER function on
// m_hWnd.
#include <afxwin.h>

// Forwards calls to USER on m_hWnd and turns the window handles that come back into objects.
// FromHandle gives the attached object where there is one, otherwise a temporary one that
// DeleteTempMap frees at idle time, so such a pointer must not be kept after the current message.
// Most members pass m_hWnd on unchecked, and the outcome on an object without a window is then
// USER's.
DWORD CWnd::GetStyle() const
{
	return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const
{
	return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
	DWORD style = GetStyle();
	// Removal comes before adding, so a bit in both masks ends up set: style 5 with remove 4 and
	// add 6 gives 1, then 7.
	DWORD changed = (style & ~dwRemove) | dwAdd;
	// An equal value is not written, which spares the window the style-change messages; FALSE thus
	// means nothing changed.
	if (changed == style)
		return FALSE;
	::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
	return TRUE;
}

// Follows ModifyStyle's rule on the extended style word: added bits win over removed ones.
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
	DWORD style = GetExStyle();
	DWORD changed = (style & ~dwRemove) | dwAdd;
	if (changed == style)
		return FALSE;
	::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
	return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
	::GetClientRect(m_hWnd, lpRect);
}
void CWnd::GetWindowRect(LPRECT lpRect) const
{
	::GetWindowRect(m_hWnd, lpRect);
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
	::ClientToScreen(m_hWnd, lpPoint);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
	::ScreenToClient(m_hWnd, lpPoint);
}

// A RECT has the layout of two POINTs, so both corners go through one call with a count of 2; the
// null window stands for the screen.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
	::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
	::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
	::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
	// A null rectangle leaves the window where it is. Edges become a size: left 10 and right 110
	// give a width of 100.
	if (lpRect)
		::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
		             bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
	// A null pWndInsertAfter is the same value as HWND_TOP, so the window is raised unless nFlags
	// holds SWP_NOZORDER.
	return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

// Centres the window over its owner or parent, or over the screen.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
	// A given alternate owner comes before the real parent, even if its own handle turns out to be
	// null.
	HWND hCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
	// GetParent reports an owner only for popups, so other owned windows need this second query.
	if (!hCenter)
		hCenter = ::GetWindow(m_hWnd, GW_OWNER);
	RECT area;
	// The screen also serves when the chosen window's rectangle cannot be read, so area is set on
	// either path.
	if (!hCenter || !::GetWindowRect(hCenter, &area))
		area = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
	RECT self;
	if (!::GetWindowRect(m_hWnd, &self))
		return;
	// The middle of the area less half the window's size: area 100 to 500 and width 200 give 300 -
	// 100 = 200. A window larger than the area gets a corner outside it: area 0 to 100 and width
	// 300 give -100.
	POINT topLeft{(area.left + area.right) / 2 - (self.right - self.left) / 2,
	              (area.top + area.bottom) / 2 - (self.bottom - self.top) / 2};
	// The corner is in screen coordinates so far, but a child is placed relative to its parent's
	// client area.
	if (GetStyle() & WS_CHILD)
		::ScreenToClient(::GetParent(m_hWnd), &topLeft);
	::SetWindowPos(m_hWnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CWnd::Invalidate(BOOL bErase)
{
	::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
	::InvalidateRect(m_hWnd, lpRect, bErase);
}
void CWnd::ValidateRect(LPCRECT lpRect)
{
	::ValidateRect(m_hWnd, lpRect);
}
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
	return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}
void CWnd::UpdateWindow()
{
	::UpdateWindow(m_hWnd);
}

// The caller must give the DC back through ReleaseDC on this same window.
CDC* CWnd::GetDC()
{
	HDC hdc = ::GetDC(m_hWnd);
	return hdc ? CDC::FromHandle(hdc) : nullptr;
}

CDC* CWnd::GetWindowDC()
{
	HDC hdc = ::GetWindowDC(m_hWnd);
	return hdc ? CDC::FromHandle(hdc) : nullptr;
}

int CWnd::ReleaseDC(CDC* pDC)
{
	// Null is accepted, so the result of a failed GetDC can be passed in directly.
	return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
	return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
	return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
	::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
	return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
	// The length leaves out the terminator, hence n + 1 as the count: "Hello" gives n = 5 and a
	// count of 6.
	int n = ::GetWindowTextLength(m_hWnd);
	::GetWindowText(m_hWnd, rString.GetBufferSetLength(n), n + 1);
	// Cuts the string at its terminator, as the text copied may be shorter than the length
	// reported.
	rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const
{
	return ::GetWindowTextLength(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
	SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
	auto hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
	// A null handle means the control draws with the system font, so there is no object to return.
	return hFont ? CFont::FromHandle(hFont) : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
	// An absent control gives null, because FromHandle maps a null handle to null.
	return CWnd::FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
	if (phWnd)
		*phWnd = ::GetDlgItem(m_hWnd, nID);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
	::SetDlgItemText(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
	return static_cast<int>(::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
	// Emptied first, so that a missing control leaves no old text behind with the 0 returned.
	rString.Empty();
	HWND hItem = ::GetDlgItem(m_hWnd, nID);
	if (!hItem)
		return 0;
	int n = ::GetWindowTextLength(hItem);
	::GetWindowText(hItem, rString.GetBufferSetLength(n), n + 1);
	rString.ReleaseBuffer();
	return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
	::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
	return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
	return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
	::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}
UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
	return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}
int CWnd::GetDlgCtrlID() const
{
	return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
	// The result is the previous identifier.
	return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
	// Tells whether the window was visible before, not whether the call succeeded.
	return ::ShowWindow(m_hWnd, nCmdShow);
}
BOOL CWnd::IsWindowVisible() const
{
	return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL bEnable)
{
	// Nonzero means the window was disabled before the call.
	return ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::IsWindowEnabled() const
{
	return ::IsWindowEnabled(m_hWnd);
}
CWnd* CWnd::GetParent() const
{
	return CWnd::FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
	// Returns the former parent; a null new parent puts the window under the desktop.
	return CWnd::FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetTopLevelParent() const
{
	HWND h = m_hWnd;
	// Without this check a dead handle would reach FromHandle, which makes a temporary object for
	// any handle that is not null.
	if (!::IsWindow(h))
		return nullptr;
	// Climbs only while WS_CHILD is set, so a popup ends the walk and its owner is not followed.
	while (::GetWindowLong(h, GWL_STYLE) & WS_CHILD)
		h = ::GetParent(h);
	return CWnd::FromHandle(h);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
	return CWnd::FromHandle(::GetWindow(m_hWnd, nCmd));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
	return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE;
}

CWnd* CWnd::SetFocus()
{
	// The object returned is the window that had the focus before, or null if there was none.
	return CWnd::FromHandle(::SetFocus(m_hWnd));
}
CWnd* PASCAL CWnd::GetFocus()
{
	return CWnd::FromHandle(::GetFocus());
}
CWnd* CWnd::SetCapture()
{
	return CWnd::FromHandle(::SetCapture(m_hWnd));
}
CWnd* PASCAL CWnd::GetCapture()
{
	return CWnd::FromHandle(::GetCapture());
}
CWnd* CWnd::SetActiveWindow()
{
	return CWnd::FromHandle(::SetActiveWindow(m_hWnd));
}
CWnd* PASCAL CWnd::GetActiveWindow()
{
	return CWnd::FromHandle(::GetActiveWindow());
}

int CWnd::GetScrollPos(int nBar) const
{
	return ::GetScrollPos(m_hWnd, nBar);
}
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
	return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
	::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
	::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
	// Checked beforehand because the USER function returns a scroll position, where 0 is no sign
	// of failure.
	if (!lpScrollInfo || !::IsWindow(m_hWnd))
		return FALSE;
	::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
	return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
	if (!lpScrollInfo)
		return FALSE;
	// Both fields are overwritten, so a mask the caller stored in the structure is lost in favour
	// of nMask.
	lpScrollInfo->cbSize = sizeof(SCROLLINFO);
	lpScrollInfo->fMask = nMask;
	return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
	::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
	return nullptr;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
	// With a null callback the timer arrives as WM_TIMER, with nIDEvent as its wParam. Setting the
	// same identifier again on this window replaces the running timer.
	return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
	return ::KillTimer(m_hWnd, nIDEvent);
}
