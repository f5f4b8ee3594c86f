// The thread and application objects, and the message loop.
#include "WndMap.h"

#include <ziz/display_port.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace
{

CWinApp*& CurrentApp()
{
	static CWinApp* pApp = nullptr;
	return pApp;
}

// A C++ exception that is not a CException, carried to
// ProcessWndProcException: its message is the exception's type and its
// what() text.
class CForeignException : public CException
{
public:
	explicit CForeignException(std::string strMessage)
	    : m_strMessage(std::move(strMessage))
	{
	}
	BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const override
	{
		if (pnHelpContext != nullptr)
			*pnHelpContext = 0;
		if (lpszError == nullptr || nMaxError == 0)
			return FALSE;
		lstrcpynA(lpszError, m_strMessage.c_str(), static_cast<int>(nMaxError));
		return TRUE;
	}

private:
	std::string m_strMessage;
};

// The readable name of the type of the exception being handled.
std::string CurrentExceptionType()
{
	const std::type_info* pType = abi::__cxa_current_exception_type();
	if (pType == nullptr)
		return "unknown exception";
	int nStatus = 0;
	char* pszName = abi::__cxa_demangle(pType->name(), nullptr, nullptr, &nStatus);
	std::string strName = nStatus == 0 && pszName != nullptr ? pszName : pType->name();
	std::free(pszName);
	return strName;
}

// What a report names the exception by: its class, or for a foreign
// exception "C++ exception" (its message carries the type).
const char* ExceptionName(const CException* e)
{
	if (dynamic_cast<const CForeignException*>(e) != nullptr)
		return "C++ exception";
	return e->GetRuntimeClass()->m_lpszClassName;
}

} // namespace

LRESULT ziz::afx::ProcessCurrentException(const MSG& msg) noexcept
{
	try
	{
		try
		{
			throw;
		}
		catch (CException* e)
		{
			const LRESULT result = AfxGetThread()->ProcessWndProcException(e, &msg);
			e->Delete();
			return result;
		}
		catch (const std::exception& e)
		{
			CForeignException foreign(CurrentExceptionType() + ": " + e.what());
			return AfxGetThread()->ProcessWndProcException(&foreign, &msg);
		}
		catch (...)
		{
			CForeignException foreign(CurrentExceptionType());
			return AfxGetThread()->ProcessWndProcException(&foreign, &msg);
		}
	}
	catch (...)
	{
		// The application's own handler threw: nothing is left to hand it
		// to, and it must still not cross the window procedure.
		std::fputs("unhandled exception while reporting an exception of a message handler\n", stderr);
		return 0;
	}
}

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

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
	char szMessage[512];
	if (!e->GetErrorMessage(szMessage, sizeof(szMessage)))
		lstrcpynA(szMessage, "no message", sizeof(szMessage));
	const CWinApp* pApp = AfxGetApp();
	std::fprintf(stderr, "%s: %s in message 0x%04X: %s\n", pApp->m_pszAppName, ExceptionName(e), pMsg->message,
	             szMessage);
	std::fflush(stderr);

	// Settled before the box runs its loop: a paint still asked for could
	// come again under the box and report the same failure in a box of its
	// own, without end.
	const LRESULT result = pMsg->message == WM_CREATE ? -1 : 0;
	if (pMsg->message == WM_PAINT)
		::ValidateRect(pMsg->hwnd, nullptr);

	CString strText;
	strText.Format("%s: %s", ExceptionName(e), szMessage);
	ziz::ShowDisplayError(pMsg->hwnd, pApp->m_pszAppName, strText);
	return result;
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
