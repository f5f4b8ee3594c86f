// The DCs of a window: client area, whole window, and painting.
//
// A DC that cannot be had (a destroyed window) stays unattached rather than
// throwing, so painting code on a window that went away draws nothing.
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CClientDC::CClientDC(CWnd* pWnd)
    : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
	if (pWnd == nullptr || ::IsWindow(m_hWnd))
		Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
	HDC hdc = Detach();
	if (hdc)
		::ReleaseDC(m_hWnd, hdc);
}

CWindowDC::CWindowDC(CWnd* pWnd)
    : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
	if (pWnd == nullptr || ::IsWindow(m_hWnd))
		Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
	HDC hdc = Detach();
	if (hdc)
		::ReleaseDC(m_hWnd, hdc);
}

CPaintDC::CPaintDC(CWnd* pWnd)
    : m_ps{}
    , m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
	if (HDC hdc = ::BeginPaint(m_hWnd, &m_ps))
		Attach(hdc);
}

CPaintDC::~CPaintDC()
{
	if (Detach())
		::EndPaint(m_hWnd, &m_ps);
}
