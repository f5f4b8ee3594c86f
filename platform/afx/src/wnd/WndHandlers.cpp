// CWnd's message handlers: each passes its message to the default processing.
#include <afxwin.h>

// Supplies the base handlers that a message map entry or an override falls back on. They ignore
// their unpacked arguments and call Default, which takes the message from the thread's
// current-message record and sends it to DefWindowProc. An override that alters an argument before
// calling the base therefore does not change what the default processing sees. AfxCallWndProc sets
// that record around each dispatch, so a call outside a dispatch would act on some other message
// or an empty one.
void CWnd::OnPaint()
{
	Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
	Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
	Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
	Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
	Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
	Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT)
{
	Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
	Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
	Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
	Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
	Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
	Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
	Default();
}
void CWnd::OnMButtonDblClk(UINT, CPoint)
{
	Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
	Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
	Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint)
{
	Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
	return static_cast<BOOL>(Default());
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
	return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int)
{
	Default();
}
void CWnd::OnMove(int, int)
{
	Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
	return static_cast<BOOL>(Default());
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
	Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
	Default();
}
int CWnd::OnCreate(LPCREATESTRUCT)
{
	// The default's answer must be passed back, since -1 from WM_CREATE makes the window creation
	// fail.
	return static_cast<int>(Default());
}
BOOL CWnd::OnNcCreate(LPCREATESTRUCT)
{
	return static_cast<BOOL>(Default());
}
void CWnd::OnDestroy()
{
	Default();
}
void CWnd::OnClose()
{
	Default();
}
void CWnd::OnTimer(UINT_PTR)
{
	Default();
}
void CWnd::OnSetFocus(CWnd*)
{
	Default();
}
void CWnd::OnKillFocus(CWnd*)
{
	Default();
}
void CWnd::OnCaptureChanged(CWnd*)
{
	Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
	Default();
}
void CWnd::OnEnable(BOOL)
{
	Default();
}
void CWnd::OnEndSession(BOOL)
{
	Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
	// The LRESULT carries a brush handle here; OnWndMsg casts it back the same way.
	return reinterpret_cast<HBRUSH>(Default());
}
UINT CWnd::OnGetDlgCode()
{
	return static_cast<UINT>(Default());
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
	Default();
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
	Default();
}
