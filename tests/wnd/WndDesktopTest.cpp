// The headless desktop's windows and queue, through the C API.
#include "WndTestSupport.h"

#include <string>

namespace
{

using WndDesktop = WndTest;

TEST_F(WndDesktop, ChildWindowsKeepGeometryTextAndIds)
{
	HWND parent = MakeRecorder(100, 50, 300, 200);
	HWND child = MakeRecorder(10, 20, 50, 40, parent, 7);
	ASSERT_TRUE(parent && child);

	EXPECT_EQ(::GetParent(child), parent);
	EXPECT_EQ(::GetParent(parent), nullptr);
	// The child is found by the 7 it was created with, which is its control ID and no menu.
	EXPECT_EQ(::GetDlgItem(parent, 7), child);
	EXPECT_EQ(::GetDlgCtrlID(child), 7);

	RECT client, window;
	::GetClientRect(child, &client);
	::GetWindowRect(child, &window);
	EXPECT_EQ(client.left, 0);
	EXPECT_EQ(client.right, 50);
	EXPECT_EQ(client.bottom, 40);
	EXPECT_EQ(window.left, 110); // screen: parent at (100, 50) plus the child's (10, 20)
	// The parent's 50 plus the child's 20.
	EXPECT_EQ(window.top, 70);

	EXPECT_EQ(::GetWindowTextLength(child), 3); // "rec", set by WM_NCCREATE's default handling
	EXPECT_TRUE(::SetDlgItemText(parent, 7, "Span 1"));
	char text[16];
	EXPECT_EQ(::GetDlgItemText(parent, 7, text, sizeof text), 6u);
	EXPECT_STREQ(text, "Span 1");
	char small[4];
	// Four bytes hold three characters and the terminating zero, and the result counts the
	// characters only.
	EXPECT_EQ(::GetWindowText(child, small, sizeof small), 3); // cut to the buffer
	EXPECT_STREQ(small, "Spa");
}

TEST_F(WndDesktop, CreationAndMovingSendSizeWithClientSizePacked)
{
	HWND hwnd = MakeRecorder(0, 0, 320, 240);
	// Creation itself must send exactly one WM_SIZE, before any call that moves or sizes the
	// window.
	auto sizes = Recorded(WM_SIZE);
	ASSERT_EQ(sizes.size(), 1u);
	EXPECT_EQ(LOWORD(sizes[0].lParam), 320);
	EXPECT_EQ(HIWORD(sizes[0].lParam), 240);
	EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));

	// Forgets the creation messages, so that the counts below belong to MoveWindow alone.
	RecordedMessages().clear();
	::MoveWindow(hwnd, 5, 6, 640, 480, TRUE);
	sizes = Recorded(WM_SIZE);
	ASSERT_EQ(sizes.size(), 1u);
	EXPECT_EQ(LOWORD(sizes[0].lParam), 640);
	EXPECT_EQ(HIWORD(sizes[0].lParam), 480);
	EXPECT_EQ(Recorded(WM_MOVE).size(), 1u);

	RecordedMessages().clear();
	::SetWindowPos(hwnd, nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
	// SWP_NOSIZE makes the call ignore its 0 x 0 size. Without the flag the window would shrink
	// and a WM_SIZE would follow.
	EXPECT_TRUE(Recorded(WM_SIZE).empty()); // a move alone does not resize
}

// A parent hears WM_DESTROY while its children still exist, and WM_NCDESTROY only after they are
// gone. Code that cleans up in either message depends on this order.
TEST_F(WndDesktop, DestroyingSendsDestroyTopDownAndNcDestroyBottomUp)
{
	HWND parent = MakeRecorder();
	HWND child = MakeRecorder(0, 0, 10, 10, parent, 1);
	HWND grandchild = MakeRecorder(0, 0, 5, 5, child, 2);
	RecordedMessages().clear();

	EXPECT_TRUE(::DestroyWindow(parent));

	std::vector<std::pair<HWND, UINT>> order;
	// Only the two destruction messages are compared, so other messages sent along the way do not
	// matter.
	for (const RecordedMsg& m : RecordedMessages())
		if (m.message == WM_DESTROY || m.message == WM_NCDESTROY)
			order.emplace_back(m.hwnd, m.message);
	// Three levels are needed to tell a true nesting from a mere parent-before-child order: down
	// through parent, child and grandchild, then back up in reverse.
	std::vector<std::pair<HWND, UINT>> expected = {{parent, WM_DESTROY},     {child, WM_DESTROY},
	                                               {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
	                                               {child, WM_NCDESTROY},    {parent, WM_NCDESTROY}};
	EXPECT_EQ(order, expected);
	EXPECT_FALSE(::IsWindow(parent));
	EXPECT_FALSE(::IsWindow(child));
	EXPECT_FALSE(::IsWindow(grandchild));
	// The handle is already dead, so a second destruction fails instead of sending the messages
	// again.
	EXPECT_FALSE(::DestroyWindow(parent));
}

// Every call on a destroyed or null window answers 0 / FALSE / NULL and
// reaches no window procedure.
TEST_F(WndDesktop, DestroyedAndNullWindowsAreInert)
{
	HWND dead = MakeRecorder();
	::DestroyWindow(dead);
	// Both kinds of handle go through the same list of calls, since callers may hold either one
	// after a window has closed.
	for (HWND hwnd : {dead, static_cast<HWND>(nullptr)})
	{
		SCOPED_TRACE(hwnd ? "destroyed" : "null");
		// Cleared in each round, because creating and destroying the window recorded messages of
		// its own.
		RecordedMessages().clear();
		RECT r{1, 2, 3, 4};
		char buf[8] = "x";
		EXPECT_EQ(::SendMessage(hwnd, WM_USER, 1, 2), 0);
		EXPECT_FALSE(::PostMessage(hwnd, WM_USER, 1, 2));
		EXPECT_FALSE(::SetWindowText(hwnd, "t"));
		EXPECT_EQ(::GetWindowText(hwnd, buf, sizeof buf), 0);
		EXPECT_FALSE(::GetClientRect(hwnd, &r));
		EXPECT_FALSE(::InvalidateRect(hwnd, nullptr, TRUE));
		EXPECT_FALSE(::UpdateWindow(hwnd));
		EXPECT_FALSE(::MoveWindow(hwnd, 0, 0, 1, 1, TRUE));
		EXPECT_FALSE(::ShowWindow(hwnd, SW_SHOW));
		EXPECT_EQ(::GetDlgItem(hwnd, 1), nullptr);
		EXPECT_EQ(::SetCapture(hwnd), nullptr);
		EXPECT_EQ(::GetCapture(), nullptr);
		PAINTSTRUCT ps;
		EXPECT_EQ(::BeginPaint(hwnd, &ps), nullptr);
		// Built by hand, as a message could still be on its way to a window that has died since it
		// was posted.
		MSG msg{hwnd, WM_PAINT, 0, 0, 0, {}};
		EXPECT_EQ(::DispatchMessage(&msg), 0);
		EXPECT_TRUE(RecordedMessages().empty());
	}
	// The result is the window that had the focus before, and here there was none. The next line
	// shows that the dead window did not take it either.
	EXPECT_EQ(::SetFocus(dead), nullptr);
	EXPECT_EQ(::GetFocus(), nullptr);
}

TEST_F(WndDesktop, PostedMessagesWaitForTheLoopAndQuitEndsIt)
{
	HWND hwnd = MakeRecorder();
	RecordedMessages().clear();
	// The wParam values 1 and 2 mark the two messages, so that the loop below can check their
	// order as well as their number.
	ASSERT_TRUE(::PostMessage(hwnd, WM_USER, 1, 0));
	ASSERT_TRUE(::PostMessage(hwnd, WM_USER, 2, 0));
	::PostQuitMessage(3);
	// Posting only queues: the window procedure runs when the loop dispatches.
	EXPECT_TRUE(RecordedMessages().empty());

	MSG msg;
	std::vector<WPARAM> seen;
	while (::GetMessage(&msg, nullptr, 0, 0))
	{
		// The window still needs painting, and its WM_PAINT comes out of the same loop. Validating
		// it stops further ones, and skipping it keeps its wParam out of seen.
		if (msg.message == WM_PAINT)
		{
			::ValidateRect(msg.hwnd, nullptr);
			continue;
		}
		::DispatchMessage(&msg);
		seen.push_back(msg.wParam);
	}
	EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2}));
	EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
	// WM_QUIT carries the code given to PostQuitMessage, and GetMessage answers it with FALSE,
	// which ended the loop.
	EXPECT_EQ(msg.wParam, 3u);
	EXPECT_EQ(Recorded(WM_USER).size(), 2u);

	// With nothing left to retrieve the loop ends instead of waiting forever.
	::ValidateRect(hwnd, nullptr);
	// The quit message was consumed above, so this one comes from the empty queue. A headless
	// desktop has nobody to supply more input, and a real wait would hang the test.
	EXPECT_FALSE(::GetMessage(&msg, nullptr, 0, 0));
	EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(WndDesktop, FocusChangesNotifyBothWindows)
{
	HWND a = MakeRecorder();
	HWND b = MakeRecorder();
	::SetFocus(a);
	// Drops what the first SetFocus sent, so that the indexes below start at the change from a to
	// b.
	RecordedMessages().clear();
	EXPECT_EQ(::SetFocus(b), a);
	ASSERT_EQ(RecordedMessages().size(), 2u);
	EXPECT_EQ(RecordedMessages()[0].hwnd, a);
	EXPECT_EQ(RecordedMessages()[0].message, static_cast<UINT>(WM_KILLFOCUS));
	// Each message names the other window in its wParam: the loser learns who gains the focus, the
	// winner who had it.
	EXPECT_EQ(reinterpret_cast<HWND>(RecordedMessages()[0].wParam), b);
	EXPECT_EQ(RecordedMessages()[1].hwnd, b);
	EXPECT_EQ(RecordedMessages()[1].message, static_cast<UINT>(WM_SETFOCUS));
	EXPECT_EQ(reinterpret_cast<HWND>(RecordedMessages()[1].wParam), a);

	::EnableWindow(b, FALSE); // a disabled window loses the focus and cannot take it
	EXPECT_EQ(::GetFocus(), nullptr);
	EXPECT_EQ(::SetFocus(b), nullptr);
	EXPECT_EQ(::GetFocus(), nullptr);
}

TEST_F(WndDesktop, ScrollPositionStaysInRange)
{
	HWND hwnd = MakeRecorder();
	::SetScrollRange(hwnd, SB_HORZ, 0, 50, FALSE);
	struct Case
	{
		// 20 lies inside the range 0 to 50 and is kept, 80 is cut to 50 and -5 is raised to 0.
		int requested, expected;
	} cases[] = {{20, 20}, {80, 50}, {-5, 0}};
	for (const Case& c : cases)
	{
		::SetScrollPos(hwnd, SB_HORZ, c.requested, FALSE);
		EXPECT_EQ(::GetScrollPos(hwnd, SB_HORZ), c.expected) << c.requested;
	}
	EXPECT_EQ(::GetScrollPos(hwnd, SB_VERT), 0); // the bars are independent
}

TEST_F(WndDesktop, SystemCursorsAreDistinctAndStable)
{
	HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
	HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
	ASSERT_NE(arrow, nullptr);
	ASSERT_NE(hand, nullptr);
	EXPECT_NE(arrow, hand);
	EXPECT_EQ(::LoadCursor(nullptr, IDC_HAND), hand);
	// An ID that names no system cursor gives null, not a fallback cursor.
	EXPECT_EQ(::LoadCursor(nullptr, MAKEINTRESOURCE(12345)), nullptr);
	::SetCursor(hand);
	// SetCursor returns the cursor it replaces, which proves that the call before it took effect.
	EXPECT_EQ(::SetCursor(arrow), hand);
	EXPECT_EQ(::GetCursor(), arrow);
}

// Time stands still until AdvanceTimers moves it, so the test does not depend on the speed of the
// machine. The WM_TIMER then still has to be pumped to reach the window.
TEST_F(WndDesktop, TimersFireOnlyWhenTheClockMoves)
{
	HWND hwnd = MakeRecorder();
	ASSERT_EQ(::SetTimer(hwnd, 5, 100, nullptr), 5u);
	ziz::AdvanceTimers(99);
	ziz::PumpMessages();
	EXPECT_TRUE(Recorded(WM_TIMER).empty());
	// The steps add up, 99 + 1 = 100, which is exactly the period.
	ziz::AdvanceTimers(1);
	ziz::PumpMessages();
	ASSERT_EQ(Recorded(WM_TIMER).size(), 1u);
	EXPECT_EQ(Recorded(WM_TIMER)[0].wParam, 5u);
	EXPECT_TRUE(::KillTimer(hwnd, 5));
	ziz::AdvanceTimers(1000);
	ziz::PumpMessages();
	// 1000 ms would be ten more periods, yet the count stays at one after KillTimer.
	EXPECT_EQ(Recorded(WM_TIMER).size(), 1u);
}

} // namespace

namespace
{

// A procedure that ignores WM_PAINT without validating anything.
LRESULT CALLBACK LazyPaintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
	// Returning here bypasses DefWindowProc, whose default handling would validate the window.
	if (msg == WM_PAINT)
		return 0;
	return ::DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(WndDesktop, LoopRunsDryEvenWhenAPaintHandlerValidatesNothing)
{
	WNDCLASS wc{};
	wc.lpfnWndProc = LazyPaintProc;
	wc.lpszClassName = "WndTestLazyPaint";
	::RegisterClass(&wc);
	HWND hwnd = ::CreateWindowEx(0, "WndTestLazyPaint", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
	                             nullptr, nullptr);
	ASSERT_NE(hwnd, nullptr);
	MSG msg;
	int paints = 0;
	// The limit of three ends the loop even if WM_PAINT kept coming back, so that such a failure
	// shows up as a wrong count and not as a hang.
	while (paints < 3 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
	{
		if (msg.message == WM_PAINT)
			++paints;
		::DispatchMessage(&msg);
	}
	EXPECT_EQ(paints, 1);
	// Dispatching the paint message has cleared the update region although the procedure did
	// nothing about it.
	EXPECT_FALSE(::GetUpdateRect(hwnd, nullptr, FALSE));
}

using WndApp = WndTest;

TEST_F(WndApp, TheHostsApplicationReplacesTheDefaultOne)
{
	// Taken before any CWinApp exists in this test, to be compared again after app is gone.
	CWinApp* fallback = AfxGetApp();
	ASSERT_NE(fallback, nullptr);
	ASSERT_NE(fallback->m_pszAppName, nullptr);
	EXPECT_GT(std::string(fallback->m_pszAppName).size(), 0u); // the executable's name
	{
		// The inner scope ends app's life before the last check, which expects the earlier
		// application to be back.
		CWinApp app("Bridge");
		EXPECT_EQ(AfxGetApp(), &app);
		EXPECT_STREQ(app.m_pszAppName, "Bridge");
		CWnd main;
		ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
		app.m_pMainWnd = &main;
		EXPECT_EQ(AfxGetMainWnd(), &main);
		// Destroyed explicitly while both objects still exist, main being declared after app and
		// so going out of scope first.
		main.DestroyWindow();
	}
	EXPECT_EQ(AfxGetApp(), fallback);
}

TEST_F(WndApp, RunDispatchesQueuedMessagesAndReturnsTheQuitCode)
{
	CWinApp app("Loop");
	HWND hwnd = MakeRecorder();
	::PostMessage(hwnd, WM_USER, 9, 0);
	::PostQuitMessage(4);
	// The posted WM_USER is queued ahead of the quit message, so Run dispatches it before
	// returning 4.
	EXPECT_EQ(app.Run(), 4);
	ASSERT_EQ(Recorded(WM_USER).size(), 1u);
	EXPECT_EQ(Recorded(WM_USER)[0].wParam, 9u);

	EXPECT_EQ(app.Run(), 0); // nothing queued: the loop ends instead of waiting
}

} // namespace
