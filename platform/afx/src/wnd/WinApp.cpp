// The thread and application objects, and the message loop.
#include <afxwin.h>

#include <cerrno>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace
{

CWinApp*& CurrentApp()
{
	static CWinApp* pApp = nullptr;
	return pApp;
}

} // namespace

CWinThread::CWinThread()
    : m_pMainWnd(nullptr)
    , m_pActiveWnd(nullptr)
    , m_bAutoDelete(FALSE)
    , m_msgCur{}
{
}

CWinThread::~CWinThread() = default;

CWnd* CWinThread::GetMainWnd()
{
	return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd;
}
BOOL CWinThread::InitInstance()
{
	return FALSE;
}
int CWinThread::ExitInstance()
{
	return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
	// The window the message is for, and then its parents, may take it.
	for (HWND h = pMsg->hwnd; h; h = ::GetParent(h))
	{
		CWnd* pWnd = CWnd::FromHandlePermanent(h);
		if (pWnd && pWnd->PreTranslateMessage(pMsg))
			return TRUE;
	}
	return FALSE;
}

BOOL CWinThread::PumpMessage()
{
	if (!::GetMessage(&m_msgCur, nullptr, 0, 0))
		return FALSE;
	if (!PreTranslateMessage(&m_msgCur))
	{
		::TranslateMessage(&m_msgCur);
		::DispatchMessage(&m_msgCur);
	}
	return TRUE;
}

BOOL CWinThread::OnIdle(LONG)
{
	CWnd::DeleteTempMap();
	CDC::DeleteTempMap();
	CGdiObject::DeleteTempMap();
	return FALSE;
}

int CWinThread::Run()
{
	for (;;)
	{
		LONG idleCount = 0;
		MSG peek;
		while (!::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++))
		{
		}
		if (!PumpMessage())
			return ExitInstance();
	}
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(nullptr)
    , m_pszExeName(nullptr)
    , m_hInstance(nullptr)
    , m_lpCmdLine(nullptr)
    , m_nCmdShow(SW_SHOWNORMAL)
{
	m_strExeName = program_invocation_short_name;
	m_strAppName = lpszAppName ? lpszAppName : m_strExeName.GetString();
	m_pszAppName = m_strAppName.GetString();
	m_pszExeName = m_strExeName.GetString();
	CurrentApp() = this;
}

CWinApp::~CWinApp()
{
	if (CurrentApp() == this)
		CurrentApp() = nullptr;
}

BOOL CWinApp::InitApplication()
{
	return TRUE;
}
BOOL CWinApp::InitInstance()
{
	return TRUE;
}
int CWinApp::ExitInstance()
{
	return static_cast<int>(m_msgCur.wParam);
}
int CWinApp::Run()
{
	return CWinThread::Run();
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
	return ::LoadCursor(nullptr, lpszCursorName);
}

CWinApp* AFXAPI AfxGetApp()
{
	if (CurrentApp() == nullptr)
	{
		// A host that defines no application object still gets one.
		static CWinApp defaultApp;
		CurrentApp() = &defaultApp;
	}
	return CurrentApp();
}

CWinThread* AFXAPI AfxGetThread()
{
	return AfxGetApp();
}

CWnd* AFXAPI AfxGetMainWnd()
{
	return AfxGetApp()->GetMainWnd();
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
	CWinApp* pApp = AfxGetApp();
	pApp->m_hInstance = hInstance;
	pApp->m_lpCmdLine = lpCmdLine;
	pApp->m_nCmdShow = nCmdShow;
	if (!pApp->InitApplication() || !pApp->InitInstance())
	{
		if (pApp->m_pMainWnd != nullptr)
			pApp->m_pMainWnd->DestroyWindow();
		return pApp->ExitInstance();
	}
	return pApp->Run();
}
