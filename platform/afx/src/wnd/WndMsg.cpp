// OnWndMsg: finding a message's handler in the map chain and calling it with
// the message's parameters unpacked the way the handler's signature asks.
#include <afxwin.h>

namespace
{

// Turns a raw message into a typed handler call. WM_COMMAND goes to OnCommand; for other messages
// the class's map chain is searched, and the entry's signature code selects how wParam and lParam
// are unpacked. FALSE makes WindowProc go on to DefWindowProc, while TRUE ends the message with
// the value in *pResult. Objects made here from handles may be temporary, so handlers must not
// store them.
CPoint PointFrom(LPARAM lParam)
{
	return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

bool IsCtlColor(UINT message)
{
	return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

} // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
	LRESULT lResult = 0;
	if (message == WM_COMMAND)
	{
		if (!OnCommand(wParam, lParam))
			return FALSE;
		lResult = 1;
		if (pResult)
			*pResult = lResult;
		return TRUE;
	}

	// The colour messages share one map entry under WM_CTLCOLOR; the original number is still
	// needed below to tell the control types apart.
	UINT lookup = IsCtlColor(message) ? WM_CTLCOLOR : message;
	const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), lookup, 0, 0);
	if (e == nullptr)
		return FALSE;

	AFX_PMSG pfn = e->pfn;
	// Each cast must name the exact type the handler was stored with, as a call through another
	// member pointer type is undefined.
	switch (e->nSig)
	{
	case AfxSig_vv:
		(this->*AfxFromPMSG<void (CWnd::*)()>(pfn))();
		break;
	case AfxSig_vwww:
		(this->*AfxFromPMSG<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(
		    static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
		break;
	case AfxSig_vwp:
		(this->*AfxFromPMSG<void (CWnd::*)(UINT, CPoint)>(pfn))(static_cast<UINT>(wParam), PointFrom(lParam));
		break;
	case AfxSig_bwsp:
		// The wheel distance is signed: a high word of 0xFF88 becomes -120.
		lResult = (this->*AfxFromPMSG<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(
		    LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointFrom(lParam));
		break;
	case AfxSig_bWww:
		// The hit code is sign-extended so that it compares equal to negative codes: 0xFFFE
		// becomes -2, which is HTERROR, rather than 65534.
		lResult = (this->*AfxFromPMSG<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
		    CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
		    static_cast<UINT>(static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)))),
		    HIWORD(static_cast<DWORD_PTR>(lParam)));
		break;
	// Sizes are taken unsigned, 0 to 65535, unlike the signed positions of the next case.
	case AfxSig_vwii:
		(this->*AfxFromPMSG<void (CWnd::*)(UINT, int, int)>(pfn))(
		    static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
		break;
	case AfxSig_vii:
		(this->*AfxFromPMSG<void (CWnd::*)(int, int)>(pfn))(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
		break;
	case AfxSig_bD:
		lResult = (this->*AfxFromPMSG<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
		break;
	// A window's own bar sends a null lParam, so the handler gets a null CScrollBar.
	case AfxSig_vwwX:
		(this->*AfxFromPMSG<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
		    LOWORD(wParam), HIWORD(wParam), CScrollBar::FromHandle(reinterpret_cast<HWND>(lParam)));
		break;
	case AfxSig_is:
		lResult = (this->*AfxFromPMSG<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
		break;
	case AfxSig_bs:
		lResult = (this->*AfxFromPMSG<BOOL (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
		break;
	case AfxSig_vt:
		(this->*AfxFromPMSG<void (CWnd::*)(UINT_PTR)>(pfn))(static_cast<UINT_PTR>(wParam));
		break;
	case AfxSig_vW:
		(this->*AfxFromPMSG<void (CWnd::*)(CWnd*)>(pfn))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
		break;
	case AfxSig_vWl:
		(this->*AfxFromPMSG<void (CWnd::*)(CWnd*)>(pfn))(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
		break;
	case AfxSig_vbw:
		(this->*AfxFromPMSG<void (CWnd::*)(BOOL, UINT)>(pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
		break;
	case AfxSig_vb:
		(this->*AfxFromPMSG<void (CWnd::*)(BOOL)>(pfn))(static_cast<BOOL>(wParam));
		break;
	case AfxSig_hDWw:
		// The difference is the control type: WM_CTLCOLORMSGBOX gives 0 and WM_CTLCOLORSTATIC
		// gives 6.
		lResult = reinterpret_cast<LRESULT>((this->*AfxFromPMSG<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
		    CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
		    message - WM_CTLCOLORMSGBOX));
		break;
	case AfxSig_wv:
		lResult = (this->*AfxFromPMSG<UINT (CWnd::*)()>(pfn))();
		break;
	case AfxSig_vWp:
		(this->*AfxFromPMSG<void (CWnd::*)(CWnd*, CPoint)>(pfn))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
		                                                         PointFrom(lParam));
		break;
	case AfxSig_vwl:
		(this->*AfxFromPMSG<void (CWnd::*)(UINT, LPARAM)>(pfn))(static_cast<UINT>(wParam), lParam);
		break;
	case AfxSig_lwl:
		lResult = (this->*AfxFromPMSG<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
		break;
	default:
		// An unknown signature counts as unhandled, so default processing still runs.
		return FALSE;
	}
	// Handlers without a result leave the initial 0 as the answer.
	if (pResult)
		*pResult = lResult;
	return TRUE;
}
