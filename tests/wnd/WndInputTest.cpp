// Injected input: key state, the key, character, mouse and wheel messages and
// the windows they reach.
#include "WndTestSupport.h"

#include <ziz/input.h>

#include <string>

namespace
{

// Records every input handler call with its arguments and, for keys, whether
// Shift was down (GetKeyState) when the handler ran.
class CInputWnd : public CWnd
{
public:
	// What a, b and c hold depends on the handler. Key calls store the character, repeat count and
	// flags. Mouse calls store their flags in a, the wheel adds its delta in b, and setcursor
	// stores the hit test in a and the message in b.
	struct Call
	{
		std::string what;
		UINT a = 0, b = 0, c = 0;
		CPoint pt;
		bool shift = false;
	};
	std::vector<Call> m_calls;
	// The window passed to the latest OnSetCursor call. It is only compared, not owned.
	CWnd* m_pCursorWnd = nullptr;
	BOOL m_bClaimCursor = FALSE;

	afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
	{
		// GetKeyState is negative while the key is down. It is read here, inside the handler,
		// because its answer follows the messages retrieved so far and would differ after the
		// pump.
		m_calls.push_back({"keydown", nChar, nRepCnt, nFlags, CPoint(), ::GetKeyState(VK_SHIFT) < 0});
	}
	afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
	{
		m_calls.push_back({"keyup", nChar, nRepCnt, nFlags, CPoint(), ::GetKeyState(VK_SHIFT) < 0});
	}
	afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT)
	{
		m_calls.push_back({"char", nChar, nRepCnt, 0, CPoint(), false});
	}
	afx_msg void OnMouseMove(UINT nFlags, CPoint point) { m_calls.push_back({"move", nFlags, 0, 0, point}); }
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { m_calls.push_back({"ldown", nFlags, 0, 0, point}); }
	afx_msg void OnLButtonUp(UINT nFlags, CPoint point) { m_calls.push_back({"lup", nFlags, 0, 0, point}); }
	afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { m_calls.push_back({"ldbl", nFlags, 0, 0, point}); }
	afx_msg void OnMButtonDown(UINT nFlags, CPoint point) { m_calls.push_back({"mdown", nFlags, 0, 0, point}); }
	afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
	{
		// Widened through int first so that the sign survives: -120 is stored as a large UINT, and
		// the tests get -120 back by casting to int.
		m_calls.push_back({"wheel", nFlags, static_cast<UINT>(static_cast<int>(zDelta)), 0, pt});
		// TRUE reports the wheel message as handled.
		return TRUE;
	}
	afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
	{
		m_pCursorWnd = pWnd;
		m_calls.push_back({"setcursor", nHitTest, message, 0, CPoint(), false});
		::SetCursor(::LoadCursor(nullptr, IDC_HAND));
		return m_bClaimCursor;
	}

	std::vector<std::string> Names() const
	{
		std::vector<std::string> names;
		for (const Call& c : m_calls)
			names.push_back(c.what);
		return names;
	}
	// Returns the first matching call, or null if there is none. The pointer leads into m_calls
	// and goes stale when calls are added or cleared.
	const Call* Find(const std::string& what) const
	{
		for (const Call& c : m_calls)
			if (c.what == what)
				return &c;
		return nullptr;
	}

	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInputWnd, CWnd)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

class WndInput : public WndTest
{
protected:
	void SetUp() override
	{
		// The base fixture comes first, since the window is created on the desktop it prepares.
		// TearDown goes the other way round.
		WndTest::SetUp();
		// A view at screen (100, 50), 200 x 100.
		ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "input", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr));
		// Key messages go to the window with the focus, so without this the key tests would record
		// nothing.
		m_wnd.SetFocus();
	}
	void TearDown() override
	{
		m_wnd.DestroyWindow();
		WndTest::TearDown();
	}
	CInputWnd m_wnd;
};

TEST_F(WndInput, ShiftIsDownForKeysQueuedWhileItWasHeld)
{
	ziz::InjectKeyDown(VK_SHIFT);
	ziz::InjectKeyPress(VK_LEFT);
	ziz::InjectKeyUp(VK_SHIFT);
	ziz::InjectKeyPress(VK_RIGHT);
	EXPECT_EQ(::GetAsyncKeyState(VK_SHIFT), 0); // async: already released
	EXPECT_GE(::GetKeyState(VK_SHIFT), 0);      // nothing retrieved yet
	// Retrieval is what moves GetKeyState along, key by key, while GetAsyncKeyState has followed
	// the injection at once.
	ziz::PumpMessages();

	std::vector<std::pair<UINT, bool>> downs;
	for (const auto& c : m_wnd.m_calls)
		if (c.what == "keydown")
			downs.emplace_back(c.a, c.shift);
	// Left was queued while Shift was held and still sees it down, although Shift had been
	// released before the pump. Right was queued after the release and sees it up.
	EXPECT_EQ(downs, (std::vector<std::pair<UINT, bool>>{{VK_SHIFT, true}, {VK_LEFT, true}, {VK_RIGHT, false}}));
	EXPECT_GE(::GetKeyState(VK_SHIFT), 0);

	ziz::InjectKeyDown(VK_LSHIFT); // a side key arrives as VK_SHIFT and sets both states
	ziz::PumpMessages();
	EXPECT_LT(::GetKeyState(VK_SHIFT), 0);
	EXPECT_LT(::GetKeyState(VK_LSHIFT), 0);
	EXPECT_EQ(m_wnd.m_calls.back().a, static_cast<UINT>(VK_SHIFT));
}

TEST_F(WndInput, KeyMessagesCarryRepeatCountAndFlags)
{
	ziz::InjectKeyDown(VK_UP, 3);
	ziz::InjectKeyDown(VK_UP); // held: a repeat
	ziz::InjectKeyUp(VK_UP);
	ziz::PumpMessages();
	ASSERT_EQ(m_wnd.m_calls.size(), 3u);
	// The first press has no KF_REPEAT because the key was up before it, even with a repeat count
	// of 3. The release carries KF_REPEAT as well, since that flag tells that the key was down
	// before the message.
	struct Expected
	{
		const char* what;
		UINT repeat;
		UINT flags;
	} expected[] = {
	    {"keydown", 3, KF_EXTENDED},
	    {"keydown", 1, KF_EXTENDED | KF_REPEAT},
	    {"keyup", 1, KF_EXTENDED | KF_REPEAT | KF_UP},
	};
	for (size_t i = 0; i < 3; ++i)
	{
		EXPECT_EQ(m_wnd.m_calls[i].what, expected[i].what);
		EXPECT_EQ(m_wnd.m_calls[i].a, static_cast<UINT>(VK_UP));
		EXPECT_EQ(m_wnd.m_calls[i].b, expected[i].repeat) << i;
		EXPECT_EQ(m_wnd.m_calls[i].c, expected[i].flags) << i;
	}
}

TEST_F(WndInput, TranslatedCharactersArriveBeforeTheKeyRelease)
{
	ziz::InjectKeyPress('A');
	ziz::InjectKeyDown(VK_SHIFT);
	ziz::InjectKeyPress('A');
	ziz::InjectKeyPress('1');
	ziz::InjectKeyUp(VK_SHIFT);
	ziz::InjectChar(0xB5); // a byte of the ANSI page, as is
	ziz::PumpMessages();

	std::vector<std::string> sequence;
	// Builds one readable list: characters with their value, other keys by name only. Shift's own
	// key messages are left out.
	for (const auto& c : m_wnd.m_calls)
	{
		if (c.what == "char")
			sequence.push_back(std::string("char ") + static_cast<char>(c.a));
		else if (c.a != VK_SHIFT)
			sequence.push_back(c.what);
	}
	// The same key gives "a" alone and "A" with Shift, and "1" gives "!". Each character sits
	// between its keydown and keyup, while the injected character comes without any key message.
	EXPECT_EQ(sequence, (std::vector<std::string>{"keydown", "char a", "keyup", "keydown", "char A", "keyup", "keydown",
	                                              "char !", "keyup", std::string("char ") + static_cast<char>(0xB5)}));
}

TEST_F(WndInput, MouseMessagesUseClientCoordinatesAndButtonFlags)
{
	ziz::InjectMouseMove(112, 57);
	ziz::InjectButtonDown(ziz::MouseButton::Middle, 112, 57);
	ziz::InjectMouseMove(130, 60);
	ziz::InjectButtonUp(ziz::MouseButton::Middle, 130, 60);
	ziz::InjectDoubleClick(ziz::MouseButton::Left, 120, 70);
	ziz::PumpMessages();

	std::vector<std::string> names;
	for (const auto& c : m_wnd.m_calls)
		if (c.what != "setcursor")
			names.push_back(c.what);
	// The double click arrives as down, up, double-click, up. The middle button's release is
	// absent because CInputWnd has no handler for it.
	EXPECT_EQ(names, (std::vector<std::string>{"move", "mdown", "move", "ldown", "lup", "ldbl", "lup"}));

	std::vector<CInputWnd::Call> moves;
	for (const auto& c : m_wnd.m_calls)
		if (c.what == "move")
			moves.push_back(c);
	ASSERT_EQ(moves.size(), 2u);
	// Screen (112, 57) less the window's corner (100, 50) is (12, 7). In the same way (130, 60)
	// becomes (30, 10) and (120, 70) becomes (20, 20).
	EXPECT_EQ(moves[0].pt, CPoint(12, 7));
	EXPECT_EQ(moves[0].a, 0u);
	EXPECT_EQ(moves[1].pt, CPoint(30, 10));
	EXPECT_EQ(moves[1].a, static_cast<UINT>(MK_MBUTTON)); // a drag with the middle button
	EXPECT_EQ(m_wnd.Find("ldbl")->pt, CPoint(20, 20));
	EXPECT_EQ(m_wnd.Find("ldbl")->a, static_cast<UINT>(MK_LBUTTON));
}

TEST_F(WndInput, SetCursorPrecedesEachUncapturedMouseMessage)
{
	ziz::InjectMouseMove(110, 60);
	ziz::PumpMessages();
	ASSERT_EQ(m_wnd.Names(), (std::vector<std::string>{"setcursor", "move"}));
	EXPECT_EQ(m_wnd.m_calls[0].a, static_cast<UINT>(HTCLIENT));
	EXPECT_EQ(m_wnd.m_calls[0].b, static_cast<UINT>(WM_MOUSEMOVE));
	EXPECT_EQ(m_wnd.m_pCursorWnd, &m_wnd);
	EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND));

	m_wnd.m_calls.clear();
	m_wnd.SetCapture();
	ziz::InjectMouseMove(500, 500); // outside, but captured
	ziz::PumpMessages();
	ASSERT_EQ(m_wnd.Names(), (std::vector<std::string>{"move"}));
	// Relative to the capturing window even far outside it: 500 - 100 = 400 and 500 - 50 = 450.
	// With the capture set there is no setcursor call before the move.
	EXPECT_EQ(m_wnd.m_calls[0].pt, CPoint(400, 450));
	::ReleaseCapture();

	m_wnd.m_calls.clear();
	// The window covers (100, 50) to (300, 150), and the capture that brought the last move here
	// has been released.
	ziz::InjectMouseMove(500, 500); // over no window at all
	ziz::PumpMessages();
	EXPECT_TRUE(m_wnd.m_calls.empty());
}

TEST_F(WndInput, WheelCarriesDeltaInTheHighWordAndScreenCoordinates)
{
	ziz::InjectKeyDown(VK_CONTROL);
	ziz::InjectWheel(-WHEEL_DELTA, 150, 80);
	ziz::PumpMessages();
	const CInputWnd::Call* wheel = m_wnd.Find("wheel");
	ASSERT_NE(wheel, nullptr);
	EXPECT_EQ(static_cast<int>(wheel->b), -120);
	// The flags report Control because it was pressed before the wheel turned and not released.
	EXPECT_EQ(wheel->a, static_cast<UINT>(MK_CONTROL));
	EXPECT_EQ(wheel->pt, CPoint(150, 80)); // screen, not client
}

TEST_F(WndInput, WheelOverAChildWithoutAHandlerReachesTheParent)
{
	// The child covers screen (100, 50) to (150, 100), so the wheel at (110, 60) turns over it. It
	// also gets the focus, so the message starts at the child by either rule and must be passed
	// up.
	HWND child =
	    ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_wnd.m_hWnd, nullptr, nullptr, nullptr);
	::SetFocus(child);
	ziz::InjectWheel(WHEEL_DELTA, 110, 60);
	ziz::PumpMessages();
	ASSERT_NE(m_wnd.Find("wheel"), nullptr);
	EXPECT_EQ(static_cast<int>(m_wnd.Find("wheel")->b), 120);
}

TEST_F(WndInput, DisabledWindowsAndUnfocusedDesktopsGetNoInput)
{
	// Disabling also takes the focus away, so the key press has no window to go to, and the click
	// finds only a disabled one.
	m_wnd.EnableWindow(FALSE);
	ziz::InjectClick(ziz::MouseButton::Left, 110, 60);
	ziz::InjectKeyPress('A');
	ziz::PumpMessages();
	EXPECT_TRUE(m_wnd.m_calls.empty());
	// The button state still followed the input.
	EXPECT_GE(::GetKeyState(VK_LBUTTON), 0);
	// The low bit flips with each press, so one press leaves it at 1 even though no window got the
	// key.
	EXPECT_EQ(::GetKeyState('A') & 0x01, 1); // toggled by the press
}

TEST_F(WndInput, ControlsTakeOrPassOnTheMouse)
{
	HWND parent = MakeRecorder(0, 300, 200, 100);
	HWND button = ::CreateWindowEx(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, parent,
	                               reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
	ASSERT_NE(button, nullptr);
	RecordedMessages().clear();
	// The button covers screen (10, 310) to (70, 330): the parent's corner (0, 300) plus (10, 10),
	// 60 x 20 in size.
	ziz::InjectClick(ziz::MouseButton::Left, 20, 315);
	ziz::PumpMessages();
	auto commands = Recorded(WM_COMMAND);
	ASSERT_EQ(commands.size(), 1u);
	// WM_COMMAND packs the control ID into the low word and the notification into the high word,
	// with the control's handle in lParam.
	EXPECT_EQ(LOWORD(commands[0].wParam), IDOK);
	EXPECT_EQ(HIWORD(commands[0].wParam), BN_CLICKED);
	EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), button);
	// A whole click must leave no capture behind, or later mouse input would still go to the
	// button.
	EXPECT_EQ(::GetCapture(), nullptr);
	EXPECT_EQ(::GetFocus(), button);

	// A static text lets the click through to its parent.
	::CreateWindowEx(0, "STATIC", "Label", WS_CHILD | WS_VISIBLE, 100, 10, 60, 20, parent, nullptr, nullptr, nullptr);
	RecordedMessages().clear();
	ziz::InjectButtonDown(ziz::MouseButton::Left, 110, 315);
	ziz::PumpMessages();
	auto downs = Recorded(WM_LBUTTONDOWN);
	ASSERT_EQ(downs.size(), 1u);
	EXPECT_EQ(downs[0].hwnd, parent);
	// In the parent's client coordinates, not the label's: (110, 315) less (0, 300) is (110, 15).
	EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 110);
	EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 15);
}

} // namespace
