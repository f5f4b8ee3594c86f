// An exception that leaves a message handler is reported and absorbed by the
// window-procedure dispatch: the program goes on and the next paint works.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <ziz/desktop.h>
#include <ziz/record_device.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Component2DGraphView.h"
#include "DB2dUnit.h"

namespace
{

// A host view that paints its member units itself, as hosts do.
class CMemberView : public CComponent2DGraphView
{
public:
	void OnDraw(CDC* pDC) override
	{
		// Counted before any drawing, so a paint cut short by an exception still counts: the
		// failing paint brings this to 1 and the next one to 2.
		++m_nPaints;
		CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
		CPen penEffects[2];
		penEffects[0].CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
		penEffects[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
		for (INT_PTR i = 0; i < m_arrMembers.GetSize(); ++i)
			m_arrMembers[i]->Draw(pDC, &penAxis, penEffects, this);
	}
	// Plain pointers that the view does not own. The test keeps the units alive for as long as the
	// view may paint, and their order here is the drawing order.
	CTypedPtrArray<CPtrArray, CDB2dUnit*> m_arrMembers;
	int m_nPaints = 0;
};

// A member from (0, 0) to (100, 0).
std::unique_ptr<CDB2dUnit> NewMember()
{
	auto pUnit = std::make_unique<CDB2dUnit>();
	pUnit->SetUnitType(UNIT2D_MEMBER);
	pUnit->SetUnitCoord(0.0, 0.0, 100.0, 0.0);
	return pUnit;
}

// Two start values but one end value: the refused call keeps the first
// diagram and the second start value, so every Draw raises.
void FillHalfEffects(CDB2dUnit& unit)
{
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(1.0);
	arrL.Add(2.0);
	arrR.Add(1.0);
	arrType.Add(0);
	arrType.Add(0);
	try
	{
		unit.SetUnitEffect(arrL, arrR, arrType);
	}
	catch (CException* e)
	{
		// MFC exceptions are thrown by pointer, so whoever catches one for good has to release it
		// through Delete.
		e->Delete();
	}
}

// Passing FALSE asks about the update region without erasing the background. The call returns zero
// when nothing is waiting to be painted, and the rectangle itself is not used.
bool HasUpdateRegion(HWND hWnd)
{
	RECT rc;
	return ::GetUpdateRect(hWnd, &rc, FALSE) != FALSE;
}

class WndProcException : public ::testing::Test
{
protected:
	// Runs after each test, also when an ASSERT has ended it early and left a window undestroyed,
	// so that one test's windows do not carry over into the next.
	void TearDown() override
	{
		ziz::ResetDesktop();
		CWnd::DeleteTempMap();
	}
};

TEST_F(WndProcException, AHalfFilledUnitInWmPaintIsReportedAndTheNextPaintWorks)
{
	auto pBroken = NewMember();
	FillHalfEffects(*pBroken);
	auto pGood = NewMember();
	pGood->SetUnitCoord(0.0, 50.0, 100.0, 50.0);

	auto* pView = new CMemberView;
	ASSERT_TRUE(pView->CreateEx(0, NULL, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), NULL, 0));
	// The good unit goes first so that it is drawn before the broken one raises. The later
	// RemoveAt(1) relies on this order too.
	pView->m_arrMembers.Add(pGood.get());
	pView->m_arrMembers.Add(pBroken.get());
	auto pSurface = std::make_shared<ziz::RecordDevice>();
	ziz::SetWindowSurface(pView->m_hWnd, pSurface);

	// UpdateWindow sends WM_PAINT at once when there is an update region, so the whole paint falls
	// inside the stderr capture.
	pView->Invalidate(FALSE);
	::testing::internal::CaptureStderr();
	pView->UpdateWindow(); // the exception does not come out here
	const std::string strReport = ::testing::internal::GetCapturedStderr();

	EXPECT_EQ(1, pView->m_nPaints);
	// 0x000F is WM_PAINT.
	EXPECT_NE(std::string::npos, strReport.find("CInvalidArgException in message 0x000F: "
	                                            "An argument is invalid or out of range."))
	    << strReport;
	EXPECT_EQ(1, std::count(strReport.begin(), strReport.end(), '\n')) << strReport;
	// Windows keeps generating WM_PAINT while an update region remains, so a failed paint left
	// invalid would raise and report over and over.
	EXPECT_FALSE(HasUpdateRegion(pView->m_hWnd)) << "the failed paint is validated, not asked for again";
	EXPECT_FALSE(pSurface->Records().empty()) << "the unit before the broken one was drawn";

	// The host mends its unit; the next paint draws everything and reports
	// nothing.
	pView->m_arrMembers.RemoveAt(1);
	// Emptied so that the check after the second paint cannot be met by records of the first.
	pSurface->Clear();
	pView->Invalidate(FALSE);
	::testing::internal::CaptureStderr();
	pView->UpdateWindow();
	EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
	EXPECT_EQ(2, pView->m_nPaints);
	EXPECT_FALSE(pSurface->Records().empty());

	pView->DestroyWindow();
	delete pView;
}

TEST_F(WndProcException, AShortPolylineRaisedInAMessageHandlerDoesNotReachTheSender)
{
	// Add2DObject raises for a polyline whose y array is short; a host that
	// lists units from a command handler gets a report, not the end.
	class CListingView : public CComponent2DGraphView
	{
	public:
		// The handler answers 1 only if Add2DObject returns. An exception skips both the flag and
		// that answer, which lets the test tell a completed call from an absorbed one.
		LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
		{
			if (message == WM_USER)
			{
				Add2DObject(m_pUnit);
				m_bListed = TRUE;
				return 1;
			}
			return CComponent2DGraphView::WindowProc(message, wParam, lParam);
		}
		CDB2dUnit* m_pUnit = nullptr;
		BOOL m_bListed = FALSE;
	};
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_POLYLINE);
	unit.m_arrPolyX.Add(1.0);
	unit.m_arrPolyX.Add(2.0);
	unit.m_arrPolyY.Add(1.0);

	auto* pView = new CListingView;
	ASSERT_TRUE(pView->CreateEx(0, NULL, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), NULL, 0));
	pView->m_pUnit = &unit;
	::testing::internal::CaptureStderr();
	// 0 is the dispatch's answer for a message whose handler threw; the handler's own would be 1.
	EXPECT_EQ(0, pView->SendMessage(WM_USER));
	const std::string strReport = ::testing::internal::GetCapturedStderr();
	EXPECT_FALSE(pView->m_bListed);
	EXPECT_NE(std::string::npos, strReport.find("CInvalidArgException in message 0x0400")) << strReport;
	EXPECT_EQ(0, pView->GetGraphObjectCount()) << "the half-made polyline is not handed to the kit";
	EXPECT_TRUE(::IsWindow(pView->m_hWnd));
	pView->DestroyWindow();
	delete pView;
}

// A window whose handlers throw what the test sets up.
class CThrowingWnd : public CWnd
{
public:
	std::function<void()> m_fnThrow;
	UINT m_nThrowOn = 0;
	LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
	{
		// The empty check matters because calling an empty std::function throws
		// std::bad_function_call. With no function set, each message goes straight on to CWnd.
		if (message == m_nThrowOn && m_fnThrow)
			m_fnThrow();
		return CWnd::WindowProc(message, wParam, lParam);
	}
};

struct ThrownCase
{
	const char* pszName;
	std::function<void()> fnThrow;
	const char* pszReport; // what the stderr line ends with
};

TEST_F(WndProcException, EveryKindOfExceptionIsReportedOnOneLineNamingIt)
{
	const ThrownCase cases[] = {
	    {"invalid argument", [] { AfxThrowInvalidArgException(); },
	     "CInvalidArgException in message 0x0400: An argument is invalid or out of range.\n"},
	    {"memory", [] { AfxThrowMemoryException(); }, "CMemoryException in message 0x0400: Not enough memory.\n"},
	    {"resource", [] { AfxThrowResourceException(); },
	     "CResourceException in message 0x0400: A resource could not be found or loaded.\n"},
	    {"standard library", [] { throw std::runtime_error("the solver gave up"); },
	     "C++ exception in message 0x0400: std::runtime_error: the solver gave up\n"},
	    {"any value", [] { throw 42; }, "C++ exception in message 0x0400: int\n"},
	};
	for (const ThrownCase& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CThrowingWnd wnd;
		// The window is created before the trigger is set, so no message sent during creation can
		// throw.
		ASSERT_TRUE(wnd.CreateEx(0, NULL, "w", WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
		wnd.m_nThrowOn = WM_USER;
		wnd.m_fnThrow = c.fnThrow;
		::testing::internal::CaptureStderr();
		EXPECT_EQ(0, wnd.SendMessage(WM_USER));
		const std::string strReport = ::testing::internal::GetCapturedStderr();
		const std::string strPrefix = std::string(AfxGetApp()->m_pszAppName) + ": ";
		// The whole text is compared, not searched, so a second line or a missing application name
		// fails the case as well.
		EXPECT_EQ(strPrefix + c.pszReport, strReport);
		EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
		wnd.DestroyWindow();
	}
}

TEST_F(WndProcException, AnExceptionInWmCreateFailsTheCreation)
{
	CThrowingWnd wnd;
	// Set before CreateEx, because WM_CREATE is sent from inside that call.
	wnd.m_nThrowOn = WM_CREATE;
	wnd.m_fnThrow = [] {
		AfxThrowNotSupportedException();
	};
	::testing::internal::CaptureStderr();
	EXPECT_FALSE(wnd.CreateEx(0, NULL, "w", WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
	const std::string strReport = ::testing::internal::GetCapturedStderr();
	EXPECT_EQ(NULL, wnd.m_hWnd);
	EXPECT_NE(std::string::npos, strReport.find("CNotSupportedException in message 0x0001")) << strReport;

	// The object is reusable once the fault is gone.
	wnd.m_fnThrow = nullptr;
	// The trigger is still WM_CREATE; clearing the function alone lets this creation through.
	EXPECT_TRUE(wnd.CreateEx(0, NULL, "w", WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
	wnd.DestroyWindow();
}

// An application that handles the exceptions itself.
class CCountingApp : public CWinApp
{
public:
	// The value returned here becomes the result of the message. 7 differs from the default 0, so
	// the sender can tell that this override answered. The exception is only inspected, neither
	// kept nor deleted.
	LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override
	{
		++m_nCalls;
		m_nMessage = pMsg->message;
		m_bInvalidArg = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
		return 7;
	}
	int m_nCalls = 0;
	UINT m_nMessage = 0;
	BOOL m_bInvalidArg = FALSE;
};

TEST_F(WndProcException, TheApplicationsOwnHandlerDecides)
{
	// Nothing hands this object to the window: constructing it is enough for the dispatch to find
	// it.
	CCountingApp app;
	CThrowingWnd wnd;
	ASSERT_TRUE(wnd.CreateEx(0, NULL, "w", WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
	wnd.m_nThrowOn = WM_USER + 1;
	wnd.m_fnThrow = [] {
		AfxThrowInvalidArgException();
	};
	::testing::internal::CaptureStderr();
	EXPECT_EQ(7, wnd.SendMessage(WM_USER + 1));
	// The override does not call the base class, so the default report is not written.
	EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
	EXPECT_EQ(1, app.m_nCalls);
	EXPECT_EQ(UINT(WM_USER + 1), app.m_nMessage);
	EXPECT_TRUE(app.m_bInvalidArg);
	wnd.DestroyWindow();
}

} // namespace
