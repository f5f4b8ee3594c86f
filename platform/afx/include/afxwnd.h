// Command targets, windows, message maps and the application object.
//
// A CWnd is a thin object over an HWND. Windows made through CWnd::Create /
// CreateEx (and windows attached with SubclassWindow) run AfxWndProc, which
// hands every message to the object's WindowProc: OnWndMsg looks the message
// up in the object's message map and then in the maps of its base classes,
// in order, and calls the first handler found; a message no map names goes
// to DefWindowProc. So a handler function runs only when some map in the
// chain routes the message to it.
#pragma once
#include "afxgdi.h"
#include "afxdll_.h"

class CCmdTarget;
class CWnd;
class CScrollBar;
class CWinThread;
class CWinApp;
struct CCreateContext;
struct AFX_CMDHANDLERINFO;

// Printer settings, defined with the common dialogs.
struct tagPDA;
typedef tagPDA PRINTDLG;

// ---------------------------------------------------------------------------
// Message maps
// ---------------------------------------------------------------------------

typedef void (CCmdTarget::*AFX_PMSG)(void);
typedef void (CWnd::*AFX_PMSGW)(void);

// A handler of any signature is kept in an entry as AFX_PMSG and turned back
// into its own type before the call; the round trip gives the original
// pointer back.
template <class F>
inline AFX_PMSG AfxToPMSG(F pfn) noexcept
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
	return reinterpret_cast<AFX_PMSG>(pfn);
#pragma GCC diagnostic pop
}

template <class F>
inline F AfxFromPMSG(AFX_PMSG pfn) noexcept
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
	return reinterpret_cast<F>(pfn);
#pragma GCC diagnostic pop
}

// How a map entry's handler is called: its parameter list, unpacked from
// wParam and lParam.
enum AfxSig : UINT_PTR
{
	AfxSig_end = 0,
	AfxSig_vv,       // void ()
	AfxSig_vwww,     // void (UINT nChar, UINT nRepCnt, UINT nFlags)
	AfxSig_vwp,      // void (UINT nFlags, CPoint point)
	AfxSig_bwsp,     // BOOL (UINT nFlags, short zDelta, CPoint pt)
	AfxSig_bWww,     // BOOL (CWnd* pWnd, UINT nHitTest, UINT message)
	AfxSig_vwii,     // void (UINT nType, int cx, int cy)
	AfxSig_vii,      // void (int x, int y)
	AfxSig_bD,       // BOOL (CDC* pDC)
	AfxSig_vwwX,     // void (UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
	AfxSig_is,       // int (LPCREATESTRUCT)
	AfxSig_bs,       // BOOL (LPCREATESTRUCT)
	AfxSig_vt,       // void (UINT_PTR nIDEvent)
	AfxSig_vW,       // void (CWnd* pWnd), from wParam
	AfxSig_vWl,      // void (CWnd* pWnd), from lParam
	AfxSig_vbw,      // void (BOOL bShow, UINT nStatus)
	AfxSig_vb,       // void (BOOL bEnable)
	AfxSig_hDWw,     // HBRUSH (CDC* pDC, CWnd* pWnd, UINT nCtlColor)
	AfxSig_wv,       // UINT ()
	AfxSig_vWp,      // void (CWnd* pWnd, CPoint pos)
	AfxSig_vwl,      // void (UINT nID, LPARAM lParam)
	AfxSig_lwl,      // LRESULT (WPARAM, LPARAM)
	AfxSigCmd_v,     // void () for a command or control notification
	AfxSigCmd_RANGE, // void (UINT nID) for a range of commands
};

struct AFX_MSGMAP_ENTRY
{
	UINT nMessage; // window message, WM_COMMAND for commands and notifications
	UINT nCode;    // notification code (0 for window messages and commands)
	UINT nID;      // control or command ID (0 for window messages)
	UINT nLastID;  // last ID of a range
	UINT_PTR nSig; // AfxSig
	AFX_PMSG pfn;  // the handler, called back through its own type
};

struct AFX_MSGMAP
{
	const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();
	const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
	static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                                               \
	const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
	const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
	{                                                                                                                  \
		return GetThisMessageMap();                                                                                    \
	}                                                                                                                  \
	const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                                                             \
	{                                                                                                                  \
		using ThisClass [[maybe_unused]] = theClass;                                                                   \
		using TheBaseClass = baseClass;                                                                                \
		static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                              \
	{                                                                                                                  \
		0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0                                                                            \
	}                                                                                                                  \
	}                                                                                                                  \
	;                                                                                                                  \
	static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
	return &messageMap;                                                                                                \
	}

// One entry; the static_cast pins the handler to the signature the message
// is unpacked for, so a handler with another signature does not compile.
#define ZIZ_MSG_ENTRY(msg, sig, type, fn) {msg, 0, 0, 0, sig, AfxToPMSG(static_cast<type>(&ThisClass::fn))},

#define ON_WM_PAINT() ZIZ_MSG_ENTRY(WM_PAINT, AfxSig_vv, void (CWnd::*)(void), OnPaint)
#define ON_WM_KEYDOWN() ZIZ_MSG_ENTRY(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() ZIZ_MSG_ENTRY(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() ZIZ_MSG_ENTRY(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() ZIZ_MSG_ENTRY(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() ZIZ_MSG_ENTRY(WM_SYSKEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR() ZIZ_MSG_ENTRY(WM_SYSCHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_MOUSEMOVE() ZIZ_MSG_ENTRY(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() ZIZ_MSG_ENTRY(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() ZIZ_MSG_ENTRY(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ZIZ_MSG_ENTRY(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_MBUTTONDOWN() ZIZ_MSG_ENTRY(WM_MBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() ZIZ_MSG_ENTRY(WM_MBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() ZIZ_MSG_ENTRY(WM_MBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk)
#define ON_WM_RBUTTONDOWN() ZIZ_MSG_ENTRY(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() ZIZ_MSG_ENTRY(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ZIZ_MSG_ENTRY(WM_RBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MOUSEWHEEL() ZIZ_MSG_ENTRY(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_SETCURSOR() ZIZ_MSG_ENTRY(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_SIZE() ZIZ_MSG_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() ZIZ_MSG_ENTRY(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_ERASEBKGND() ZIZ_MSG_ENTRY(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_HSCROLL() ZIZ_MSG_ENTRY(WM_HSCROLL, AfxSig_vwwX, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() ZIZ_MSG_ENTRY(WM_VSCROLL, AfxSig_vwwX, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_CREATE() ZIZ_MSG_ENTRY(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE() ZIZ_MSG_ENTRY(WM_NCCREATE, AfxSig_bs, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() ZIZ_MSG_ENTRY(WM_DESTROY, AfxSig_vv, void (CWnd::*)(void), OnDestroy)
#define ON_WM_NCDESTROY() ZIZ_MSG_ENTRY(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(void), OnNcDestroy)
#define ON_WM_CLOSE() ZIZ_MSG_ENTRY(WM_CLOSE, AfxSig_vv, void (CWnd::*)(void), OnClose)
#define ON_WM_TIMER() ZIZ_MSG_ENTRY(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_SETFOCUS() ZIZ_MSG_ENTRY(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() ZIZ_MSG_ENTRY(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() ZIZ_MSG_ENTRY(WM_CAPTURECHANGED, AfxSig_vWl, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_SHOWWINDOW() ZIZ_MSG_ENTRY(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ENABLE() ZIZ_MSG_ENTRY(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_ENDSESSION() ZIZ_MSG_ENTRY(WM_ENDSESSION, AfxSig_vb, void (CWnd::*)(BOOL), OnEndSession)
// One entry for every WM_CTLCOLORxxx message; nCtlColor says which.
#define ON_WM_CTLCOLOR() ZIZ_MSG_ENTRY(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_GETDLGCODE() ZIZ_MSG_ENTRY(WM_GETDLGCODE, AfxSig_wv, UINT (CWnd::*)(void), OnGetDlgCode)
#define ON_WM_CONTEXTMENU() ZIZ_MSG_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_SYSCOMMAND() ZIZ_MSG_ENTRY(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)

#define ON_MESSAGE(message, memberFxn) ZIZ_MSG_ENTRY(message, AfxSig_lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)

// Commands (menus, accelerators, buttons) and control notifications, by ID.
#define ON_COMMAND(id, memberFxn)                                                                                      \
	{WM_COMMAND, CN_COMMAND,  (WORD)(id),                                                                              \
	 (WORD)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(void)>(&ThisClass::memberFxn))},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
	{WM_COMMAND,     CN_COMMAND,      (WORD)(id),                                                                      \
	 (WORD)(idLast), AfxSigCmd_RANGE, AfxToPMSG(static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
	{WM_COMMAND,  (WORD)(wNotifyCode),                                                                                 \
	 (WORD)(id),  (WORD)(id),                                                                                          \
	 AfxSigCmd_v, static_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(void)>(&ThisClass::memberFxn))},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)

#ifndef CN_COMMAND
#define CN_COMMAND 0
#endif
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// ---------------------------------------------------------------------------
// CCmdTarget
// ---------------------------------------------------------------------------

class ZIZ_API CCmdTarget : public CObject
{
	DECLARE_DYNAMIC(CCmdTarget)
public:
	CCmdTarget();
	~CCmdTarget() override;

	// Routes a command (nCode CN_COMMAND) or control notification with the
	// given ID through the message maps; TRUE when a handler ran.
	virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

	// The first entry of the map chain that routes the message with the given
	// code and ID; NULL when no map does.
	static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

protected:
	static const AFX_MSGMAP* PASCAL GetThisMessageMap();
	virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---------------------------------------------------------------------------
// CWnd
// ---------------------------------------------------------------------------

ZIZ_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Hands one message to a window object, keeping it as the message Default()
// processes while the handler runs (restored afterwards, so sending from a
// handler is safe). An exception that leaves the handler goes no further: it
// is handed to the application's ProcessWndProcException, whose answer is
// returned.
ZIZ_API LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// The message the current thread's window object is handling.
ZIZ_API const MSG* AFXAPI AfxGetCurrentMessage();
// The class CWnd::Create uses when none is given: CS_DBLCLKS, the arrow
// cursor, no background brush.
#define AFX_WND_CLASS "AfxWnd"

class ZIZ_API CWnd : public CCmdTarget
{
	DECLARE_DYNCREATE(CWnd)
public:
	HWND m_hWnd;

	CWnd();
	// Destroys a window the object still owns.
	~CWnd() override;

	operator HWND() const { return m_hWnd; }
	HWND GetSafeHwnd() const { return m_hWnd; }
	BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
	BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

	// The object attached to a window, or a temporary object for a window no
	// object is attached to (deleted by DeleteTempMap, at idle time).
	static CWnd* PASCAL FromHandle(HWND hWnd);
	static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
	static void PASCAL DeleteTempMap();
	BOOL Attach(HWND hWndNew);
	HWND Detach();
	// Attach and route the window's messages through this object's map;
	// messages it does not handle go to the window's previous procedure.
	BOOL SubclassWindow(HWND hWnd);
	BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
	HWND UnsubclassWindow();

	// Creation. Create makes a child of pParentWnd, or a top-level window
	// when pParentWnd is NULL. A NULL class name means AFX_WND_CLASS.
	virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
	                    CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
	virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
	                      int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
	virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
	                      const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL);
	virtual BOOL DestroyWindow();

	// Styles
	DWORD GetStyle() const;
	DWORD GetExStyle() const;
	BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
	BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

	// Geometry
	void GetClientRect(LPRECT lpRect) const;
	void GetWindowRect(LPRECT lpRect) const;
	void ClientToScreen(LPPOINT lpPoint) const;
	void ClientToScreen(LPRECT lpRect) const;
	void ScreenToClient(LPPOINT lpPoint) const;
	void ScreenToClient(LPRECT lpRect) const;
	void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
	void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
	BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
	void CenterWindow(CWnd* pAlternateOwner = NULL);

	// Painting
	void Invalidate(BOOL bErase = TRUE);
	void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
	void ValidateRect(LPCRECT lpRect);
	BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
	void UpdateWindow();
	CDC* GetDC();
	CDC* GetWindowDC();
	int ReleaseDC(CDC* pDC);

	// Messages
	LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
	BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
	// The default processing of the message being handled right now.
	LRESULT Default();
	virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
	virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
	virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
	virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
	virtual BOOL PreTranslateMessage(MSG* pMsg);

	// Text
	void SetWindowText(LPCTSTR lpszString);
	int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
	void GetWindowText(CString& rString) const;
	int GetWindowTextLength() const;
	void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
	CFont* GetFont() const;

	// Children found by control ID
	CWnd* GetDlgItem(int nID) const;
	void GetDlgItem(int nID, HWND* phWnd) const;
	void SetDlgItemText(int nID, LPCTSTR lpszString);
	int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
	int GetDlgItemText(int nID, CString& rString) const;
	void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
	UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const;
	LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
	void CheckDlgButton(int nIDButton, UINT nCheck);
	UINT IsDlgButtonChecked(int nIDButton) const;
	int GetDlgCtrlID() const;
	int SetDlgCtrlID(int nID);

	// State and relations
	BOOL ShowWindow(int nCmdShow);
	BOOL IsWindowVisible() const;
	BOOL EnableWindow(BOOL bEnable = TRUE);
	BOOL IsWindowEnabled() const;
	CWnd* GetParent() const;
	CWnd* SetParent(CWnd* pWndNewParent);
	CWnd* GetTopLevelParent() const;
	CWnd* GetWindow(UINT nCmd) const;
	BOOL IsChild(const CWnd* pWnd) const;
	CWnd* SetFocus();
	static CWnd* PASCAL GetFocus();
	CWnd* SetCapture();
	static CWnd* PASCAL GetCapture();
	CWnd* SetActiveWindow();
	static CWnd* PASCAL GetActiveWindow();

	// Scroll bars of the window itself
	int GetScrollPos(int nBar) const;
	int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
	void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
	void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
	BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
	BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
	void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
	// The scroll-bar control standing in for the window's own scroll bar;
	// NULL here, as a plain window has none.
	virtual CScrollBar* GetScrollBarCtrl(int nBar) const;

	// Timers
	UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
	BOOL KillTimer(UINT_PTR nIDEvent);

	virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

protected:
	// Called after the window's last message (WM_NCDESTROY), with the object
	// detached. Classes allocated per window delete themselves here.
	virtual void PostNcDestroy();

	// Message handlers. Each is called only when a message map routes its
	// message; the versions here pass the message to Default().
	afx_msg void OnPaint();
	afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
	afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
	afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
	afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
	afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
	afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
	afx_msg void OnMouseMove(UINT nFlags, CPoint point);
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
	afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
	afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
	afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
	afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
	afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
	afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
	afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
	afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
	afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
	afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
	afx_msg void OnSize(UINT nType, int cx, int cy);
	afx_msg void OnMove(int x, int y);
	afx_msg BOOL OnEraseBkgnd(CDC* pDC);
	afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
	afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
	afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
	afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
	afx_msg void OnDestroy();
	// Detaches the object and calls PostNcDestroy; a class routing
	// WM_NCDESTROY itself ends its handler with this one.
	afx_msg void OnNcDestroy();
	afx_msg void OnClose();
	afx_msg void OnTimer(UINT_PTR nIDEvent);
	afx_msg void OnSetFocus(CWnd* pOldWnd);
	afx_msg void OnKillFocus(CWnd* pNewWnd);
	afx_msg void OnCaptureChanged(CWnd* pWnd);
	afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
	afx_msg void OnEnable(BOOL bEnable);
	afx_msg void OnEndSession(BOOL bEnding);
	afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
	afx_msg UINT OnGetDlgCode();
	afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
	afx_msg void OnSysCommand(UINT nID, LPARAM lParam);

	WNDPROC m_pfnSuper; // the window's procedure before this object took it over

	friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

	DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

class ZIZ_API CScrollBar : public CWnd
{
	DECLARE_DYNAMIC(CScrollBar)
public:
	CScrollBar();
	// The temporary object for a scroll-bar control (as WM_HSCROLL's lParam
	// names it); NULL for a null handle.
	static CScrollBar* PASCAL FromHandle(HWND hWnd);

	virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
	int GetScrollPos() const;
	int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
	void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
	void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
	void ShowScrollBar(BOOL bShow = TRUE);
	BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
	BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
};

// ---------------------------------------------------------------------------
// Device contexts of windows
// ---------------------------------------------------------------------------

// A DC on the window's client area (GetDC / ReleaseDC). For a NULL or
// destroyed window the DC stays unattached (m_hDC NULL) and draws nothing.
class ZIZ_API CClientDC : public CDC
{
	DECLARE_DYNAMIC(CClientDC)
public:
	explicit CClientDC(CWnd* pWnd);
	~CClientDC() override;

protected:
	HWND m_hWnd;
};

// A DC on the whole window (GetWindowDC), which here is the client area.
class ZIZ_API CWindowDC : public CDC
{
	DECLARE_DYNAMIC(CWindowDC)
public:
	explicit CWindowDC(CWnd* pWnd);
	~CWindowDC() override;

protected:
	HWND m_hWnd;
};

// BeginPaint in the constructor, EndPaint in the destructor: for OnPaint.
class ZIZ_API CPaintDC : public CDC
{
	DECLARE_DYNAMIC(CPaintDC)
public:
	explicit CPaintDC(CWnd* pWnd);
	~CPaintDC() override;

	PAINTSTRUCT m_ps;

protected:
	HWND m_hWnd;
};

// ---------------------------------------------------------------------------
// The application object
// ---------------------------------------------------------------------------

class ZIZ_API CWinThread : public CCmdTarget
{
	DECLARE_DYNAMIC(CWinThread)
public:
	CWinThread();
	~CWinThread() override;

	CWnd* m_pMainWnd;
	CWnd* m_pActiveWnd;
	BOOL m_bAutoDelete;
	MSG m_msgCur;

	virtual CWnd* GetMainWnd();
	virtual BOOL InitInstance();
	// The message loop: PreTranslateMessage, TranslateMessage and
	// DispatchMessage per message, OnIdle when the queue is empty. Returns
	// ExitInstance's code when WM_QUIT arrives (headless: also when the queue
	// has run dry, see GetMessage).
	virtual int Run();
	virtual int ExitInstance();
	virtual BOOL PreTranslateMessage(MSG* pMsg);
	virtual BOOL PumpMessage();
	// Deletes the temporary window and GDI objects; TRUE asks for more idle
	// time.
	virtual BOOL OnIdle(LONG lCount);
	// The window-procedure dispatch hands over what a message handler let
	// escape: a CException* as it was thrown, any other C++ exception as a
	// CException whose message names its type and what() text. The caller
	// deletes the exception afterwards. The default reports it (one line on
	// stderr: the application, the exception's class, the message number
	// and the exception's message), validates the window for WM_PAINT so the
	// paint is not asked for again, and answers -1 for WM_CREATE, which
	// fails the window's creation; for other messages it answers 0. With a
	// display attached it writes the same line and then also shows the
	// display's error box (the application's name as title, "class:
	// message" as text, one OK button, modal over the window's top-level
	// window) and returns when the user has closed it; the window is
	// validated before the box comes up, so the failing paint cannot run
	// again under it. The result becomes the window procedure's, and the
	// program goes on.
	virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
};

class ZIZ_API CWinApp : public CWinThread
{
	DECLARE_DYNAMIC(CWinApp)
public:
	// The application object of the process is the last one constructed.
	// Without a name the application is named after its executable.
	explicit CWinApp(LPCTSTR lpszAppName = NULL);
	~CWinApp() override;

	LPCTSTR m_pszAppName;
	LPCTSTR m_pszExeName;
	HINSTANCE m_hInstance;
	LPTSTR m_lpCmdLine;
	int m_nCmdShow;

	virtual BOOL InitApplication();
	BOOL InitInstance() override;
	int ExitInstance() override;
	int Run() override;

	HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

	// The default printer's settings; FALSE when no printer is installed.
	// Provided by the printing support.
	BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);

private:
	CString m_strAppName;
	CString m_strExeName;
};

// The application object: the host's, or a default one when the host
// defines none.
ZIZ_API CWinApp* AFXAPI AfxGetApp();
ZIZ_API CWinThread* AFXAPI AfxGetThread();
ZIZ_API CWnd* AFXAPI AfxGetMainWnd();
// InitApplication, InitInstance and Run of the application object; the
// exit code (ExitInstance's when InitInstance fails).
ZIZ_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
