// CWnd: creation, attaching objects to windows, and the window procedure
// that hands messages to the object.
#include "WndMap.h"

#include <ziz/desktop.h>
#include <ziz/numeric.h>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// CWnd's own map routes only WM_NCDESTROY, to detach the object after the
// window's last message.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace
{

thread_local MSG t_currentMsg{};

void RegisterAfxWndClass()
{
	static bool registered = false;
	if (registered)
		return;
	WNDCLASS wc{};
	wc.style = CS_DBLCLKS;
	wc.lpfnWndProc = ::DefWindowProc;
	wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
	wc.lpszClassName = AFX_WND_CLASS;
	registered = ::RegisterClass(&wc) != 0;
}

} // namespace

const MSG* AFXAPI AfxGetCurrentMessage()
{
	return &t_currentMsg;
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
	MSG saved = t_currentMsg;
	t_currentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {}};
	LRESULT result = 0;
	try
	{
		result = pWnd->WindowProc(nMsg, wParam, lParam);
	}
	catch (...)
	{
		// A handler's exception must not leave the window procedure: past it
		// lie the window manager and the host's message loop.
		result = ziz::afx::ProcessCurrentException(t_currentMsg);
	}
	// A class that routes WM_NCDESTROY and forgets to end with CWnd's
	// handler must not leave the object mapped to a dead handle. The object
	// may have deleted itself, so only the handle is consulted.
	if (nMsg == WM_NCDESTROY)
	{
		if (CWnd* still = CWnd::FromHandlePermanent(hWnd))
			still->OnNcDestroy();
	}
	t_currentMsg = saved;
	return result;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
	CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
	if (pWnd == nullptr || pWnd->m_hWnd != hWnd)
		return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
	return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

CWnd::CWnd()
    : m_hWnd(nullptr)
    , m_pfnSuper(nullptr)
{
}

CWnd::~CWnd()
{
	if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
		::DestroyWindow(m_hWnd);
	if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
		Detach();
}

BOOL CWnd::Attach(HWND hWndNew)
{
	if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
		return FALSE;
	ziz::afx::MapPermanent(hWndNew, this);
	m_hWnd = hWndNew;
	return TRUE;
}

HWND CWnd::Detach()
{
	HWND hWnd = m_hWnd;
	if (hWnd != nullptr && FromHandlePermanent(hWnd) == this)
		ziz::afx::UnmapPermanent(hWnd);
	m_hWnd = nullptr;
	return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
	if (!::IsWindow(hWnd) || !Attach(hWnd))
		return FALSE;
	auto old =
	    reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
	if (old != &AfxWndProc)
		m_pfnSuper = old;
	return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
	if (pParent == nullptr)
		return FALSE;
	return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow()
{
	if (m_hWnd == nullptr)
		return nullptr;
	if (m_pfnSuper != nullptr)
		::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
	m_pfnSuper = nullptr;
	return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
	if (cs.lpszClass == nullptr)
	{
		RegisterAfxWndClass();
		cs.lpszClass = AFX_WND_CLASS;
	}
	return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
	if (m_hWnd != nullptr)
		return FALSE;
	CREATESTRUCT cs{};
	cs.dwExStyle = dwExStyle;
	cs.lpszClass = lpszClassName;
	cs.lpszName = lpszWindowName;
	cs.style = static_cast<LONG>(dwStyle);
	cs.x = x;
	cs.y = y;
	cs.cx = nWidth;
	cs.cy = nHeight;
	cs.hwndParent = hWndParent;
	cs.hMenu = nIDorHMenu;
	cs.hInstance = AfxGetInstanceHandle();
	cs.lpCreateParams = lpParam;
	if (!PreCreateWindow(cs))
	{
		PostNcDestroy();
		return FALSE;
	}
	// Attach before the first message, so WM_NCCREATE and WM_CREATE already
	// reach this object's map.
	ziz::HookNextWindowCreation([this](HWND hWnd) { SubclassWindow(hWnd); });
	HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
	                             cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
	ziz::HookNextWindowCreation(nullptr);
	return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
	HWND hWndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
	HMENU menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
	// A rectangle wider than the int range gives the widest window there is.
	return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
	                ziz::SaturatedSub(rect.right, rect.left), ziz::SaturatedSub(rect.bottom, rect.top), hWndParent,
	                menu, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
	if (pParentWnd != nullptr)
		dwStyle |= WS_CHILD;
	return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow()
{
	if (m_hWnd == nullptr)
		return FALSE;
	return ::DestroyWindow(m_hWnd);
}

void CWnd::OnNcDestroy()
{
	// The window's own procedure sees the message too, then the object lets go.
	Default();
	HWND hWnd = m_hWnd;
	if (m_pfnSuper != nullptr)
		::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
	m_pfnSuper = nullptr;
	Detach();
	PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
	LRESULT lResult = 0;
	if (!OnWndMsg(message, wParam, lParam, &lResult))
		lResult = DefWindowProc(message, wParam, lParam);
	return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
	if (m_hWnd == nullptr)
		return 0;
	if (m_pfnSuper != nullptr)
		return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
	return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
	const MSG& m = t_currentMsg;
	return DefWindowProc(m.message, m.wParam, m.lParam);
}

// A command from a menu or accelerator (no control) is routed as CN_COMMAND;
// a control's notification with its own code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
	UINT nID = LOWORD(wParam);
	int nCode = HIWORD(wParam);
	if (lParam == 0)
		nCode = CN_COMMAND;
	return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
	return FALSE;
}
