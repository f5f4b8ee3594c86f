// Input from the display: keys with their virtual-key codes and key state,
// typed text as WM_CHAR bytes of the ANSI code page, the mouse, its buttons,
// double clicks, the wheel and capture.
#include "DisplayTestSupport.h"

#include <ziz/codepage.h>

namespace disptest
{
namespace
{

using DisplayInput = DisplayTest;

// Walks the whole record instead of asking Recorded for one message kind at a time, so plain and
// system key-downs stay in the order they arrived. Nothing is merged: a key whose down is recorded
// twice is listed twice.
std::vector<UINT> KeysDown(HWND hwnd)
{
	std::vector<UINT> out;
	for (const RecordedMsg& m : RecordedMessages())
		if (m.hwnd == hwnd && (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN))
			out.push_back(static_cast<UINT>(m.wParam));
	return out;
}

// Each WM_CHAR adds one byte, so the length counts bytes, not characters: "主" takes three under
// UTF-8 and two under page 936. Waits on the size must count the same way.
std::string Chars(HWND hwnd)
{
	std::string out;
	for (const RecordedMsg& m : Recorded(hwnd, WM_CHAR))
		out.push_back(static_cast<char>(m.wParam));
	return out;
}

TEST_F(DisplayInput, KeysArriveWithTheirVirtualKeyCodes)
{
	HWND frame = MakeFrame("keys", 0, 0, 200, 100);
	const unsigned long xid = WaitShown(frame, "keys");
	XDo("windowfocus --sync " + std::to_string(xid));
	PumpFor(100);
	// Cleared only after the pump, so that messages that came with showing and focusing the window
	// are not taken for the typed keys.
	RecordedMessages().clear();

	struct Key
	{
		const char* name;
		UINT vk;
	};
	const Key keys[] = {
	    {"a", 'A'},
	    {"7", '7'},
	    {"Left", VK_LEFT},
	    {"Right", VK_RIGHT},
	    {"Up", VK_UP},
	    {"Down", VK_DOWN},
	    {"Home", VK_HOME},
	    {"End", VK_END},
	    {"Prior", VK_PRIOR},
	    {"Next", VK_NEXT},
	    {"F1", VK_F1},
	    {"F2", VK_F2},
	    {"F12", VK_F12},
	    {"Escape", VK_ESCAPE},
	    {"Return", VK_RETURN},
	    {"Tab", VK_TAB},
	    {"BackSpace", VK_BACK},
	    {"Delete", VK_DELETE},
	};
	std::string names;
	std::vector<UINT> expected;
	for (const Key& k : keys)
	{
		names += std::string(" ") + k.name;
		expected.push_back(k.vk);
	}
	XDo("key --delay 5" + names);
	// Key-ups are counted because a key's up follows its down: once the last up is in, the downs
	// are in too. The wait stops at "at least" as many; the exact count is checked below.
	ASSERT_TRUE(PumpUntil([&] { return Recorded(frame, WM_KEYUP).size() >= expected.size(); }));
	EXPECT_EQ(KeysDown(frame), expected);
	EXPECT_EQ(Recorded(frame, WM_KEYUP).size(), expected.size());
}

TEST_F(DisplayInput, ModifiersArriveAsTheGenericKeyAndSetTheirSideInTheKeyState)
{
	HWND frame = MakeFrame("state", 0, 0, 200, 100);
	const unsigned long xid = WaitShown(frame, "state");
	XDo("windowfocus --sync " + std::to_string(xid));
	struct Modifier
	{
		const char* name;
		int generic, side;
	};
	const Modifier modifiers[] = {
	    {"Shift_L", VK_SHIFT, VK_LSHIFT},       {"Shift_R", VK_SHIFT, VK_RSHIFT},
	    {"Control_L", VK_CONTROL, VK_LCONTROL}, {"Control_R", VK_CONTROL, VK_RCONTROL},
	    {"Alt_L", VK_MENU, VK_LMENU},
	};
	for (const Modifier& m : modifiers)
	{
		RecordedMessages().clear();
		XDo(std::string("keydown ") + m.name);
		// GetKeyState returns a SHORT whose high bit means "down", so a held key reads as
		// negative. The side and the generic code must both show it.
		EXPECT_TRUE(PumpUntil([&] { return ::GetKeyState(m.side) < 0 && ::GetKeyState(m.generic) < 0; })) << m.name;
		// Alt pressed alone is a system key and comes as WM_SYSKEYDOWN; Shift and Control come as
		// WM_KEYDOWN.
		const auto down = m.generic == VK_MENU ? Recorded(frame, WM_SYSKEYDOWN) : Recorded(frame, WM_KEYDOWN);
		ASSERT_FALSE(down.empty()) << m.name;
		EXPECT_EQ(down.back().wParam, static_cast<WPARAM>(m.generic)) << m.name;
		// Released before the next pass: a Shift_L still held would keep VK_SHIFT down and satisfy
		// the generic half of the Shift_R check by itself.
		XDo(std::string("keyup ") + m.name);
		EXPECT_TRUE(PumpUntil([&] { return ::GetKeyState(m.side) >= 0; })) << m.name;
		PumpFor(50);
	}
}

// Typed text arrives as the bytes of the ANSI code page; a character the page
// cannot hold is left out and nothing else is lost.
TEST_F(DisplayInput, TypedTextArrivesAsBytesOfTheAnsiCodePage)
{
	struct Case
	{
		UINT codePage;
		const char* typed;    // UTF-8
		const char* expected; // UTF-8, converted to the page for the comparison
	};
	const Case cases[] = {
	    {65001, "主梁 G2", "主梁 G2"},
	    {936, "主梁 G2", "主梁 G2"},
	    {936, "a€b", "a€b"},
	    {1252, "x主y", "xy"},
	};
	HWND frame = MakeFrame("text", 0, 0, 200, 100);
	const unsigned long xid = WaitShown(frame, "text");
	XDo("windowfocus --sync " + std::to_string(xid));
	for (const Case& c : cases)
		BindKeysFor(c.typed);
	for (const Case& c : cases)
	{
		ASSERT_TRUE(ziz::SetAnsiCodePage(c.codePage));
		RecordedMessages().clear();
		// The size to wait for depends on the page: "主梁 G2" is 9 bytes in UTF-8 but 7 in page 936.
		const std::string expected = ziz::ConvertCodePage(c.expected, 65001, c.codePage);
		XDo(std::string("type --delay 20 '") + c.typed + "'");
		EXPECT_TRUE(PumpUntil([&] { return Chars(frame).size() >= expected.size(); }, 2000));
		// The wait above ends as soon as enough bytes are in, so surplus ones need time to show.
		// If "主" came as "?" under page 1252, "x?" would already meet the two bytes of "xy"; only
		// the later "y" and the comparison tell them apart.
		PumpFor(100);
		EXPECT_EQ(Chars(frame), expected) << c.codePage << " " << c.typed;
	}
	// The composed-character test counts UTF-8 bytes, so the page must not stay at the last case's
	// 1252.
	ziz::SetAnsiCodePage(65001);
}

// A dead key and its letter make one character, typed once.
TEST_F(DisplayInput, AComposedCharacterArrivesOnceWithoutItsLetter)
{
	constexpr unsigned long kDeadAcute = 0xFE51;
	BindKeysyms({kDeadAcute});
	HWND frame = MakeFrame("composed", 0, 0, 200, 100);
	const unsigned long xid = WaitShown(frame, "composed");
	XDo("windowfocus --sync " + std::to_string(xid));
	RecordedMessages().clear();
	XDo("key --delay 30 dead_acute e x");
	// Three bytes: two for "é" in UTF-8 and one for "x". The trailing "x" shows that typing goes
	// on normally after the composition.
	ASSERT_TRUE(PumpUntil([frame] { return Chars(frame).size() >= 3; }));
	PumpFor(100);
	EXPECT_EQ(Chars(frame), "é"
	                        "x");
}

// The child covers the frame's right half, from x = 150, so (30, 40) hits the frame alone, while
// the child's (10, 20) is the frame's (160, 20).
TEST_F(DisplayInput, MouseMovesButtonsAndDoubleClicksReachTheWindowUnderThePointer)
{
	HWND frame = MakeFrame("mouse", 100, 100, 300, 200);
	HWND child = MakeChild(frame, 150, 0, 150, 200, RGB(200, 200, 200));
	WaitShown(frame, "mouse");
	RecordedMessages().clear();

	const POINT p = OnScreen(frame, 30, 40);
	XDo(MouseMoveTo(p));
	ASSERT_TRUE(PumpUntil([frame] { return !Recorded(frame, WM_MOUSEMOVE).empty(); }));
	const RecordedMsg move = Recorded(frame, WM_MOUSEMOVE).back();
	EXPECT_EQ(GET_X_LPARAM(move.lParam), 30);
	EXPECT_EQ(GET_Y_LPARAM(move.lParam), 40);

	struct Button
	{
		int number;
		UINT down, up, dbl;
	};
	const Button buttons[] = {
	    {1, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
	    {2, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
	    {3, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
	};
	for (const Button& b : buttons)
	{
		RecordedMessages().clear();
		XDo("click " + std::to_string(b.number));
		ASSERT_TRUE(PumpUntil([&] { return !Recorded(frame, b.up).empty(); })) << b.number;
		EXPECT_EQ(Recorded(frame, b.down).size(), 1u);
		// Without this pause the single click and the first of the next pair could themselves make
		// a double click.
		PumpFor(600); // past the double-click time
		RecordedMessages().clear();
		XDo("click --repeat 2 --delay 50 " + std::to_string(b.number));
		// A double click arrives as down, up, double-click, up: two ups, but only one plain down,
		// since the second press is replaced by the double-click message.
		ASSERT_TRUE(PumpUntil([&] { return Recorded(frame, b.up).size() == 2; })) << b.number;
		EXPECT_EQ(Recorded(frame, b.down).size(), 1u) << b.number;
		EXPECT_EQ(Recorded(frame, b.dbl).size(), 1u) << b.number;
		PumpFor(600);
	}

	RecordedMessages().clear();
	const POINT c = OnScreen(child, 10, 20);
	XDo(MouseMoveTo(c) + " click 1");
	ASSERT_TRUE(PumpUntil([child] { return !Recorded(child, WM_LBUTTONUP).empty(); }));
	const RecordedMsg down = Recorded(child, WM_LBUTTONDOWN).front();
	EXPECT_EQ(GET_X_LPARAM(down.lParam), 10);
	EXPECT_EQ(GET_Y_LPARAM(down.lParam), 20);
	// The child's click must not be delivered to its parent as well.
	EXPECT_TRUE(Recorded(frame, WM_LBUTTONDOWN).empty());
}

// X reports the wheel as buttons 4 (up) and 5 (down), so 4, 4, 5 becomes two positive steps and a
// negative one. Unlike the button messages, WM_MOUSEWHEEL carries screen coordinates, hence the
// comparison with p itself.
TEST_F(DisplayInput, TheWheelArrivesInWheelDeltaStepsAtTheScreenPoint)
{
	HWND frame = MakeFrame("wheel", 100, 100, 300, 200);
	WaitShown(frame, "wheel");
	::SetFocus(nullptr); // the wheel goes to the window under the pointer
	RecordedMessages().clear();
	const POINT p = OnScreen(frame, 60, 70);
	XDo(MouseMoveTo(p) + " click 4 click 4 click 5");
	ASSERT_TRUE(PumpUntil([frame] { return Recorded(frame, WM_MOUSEWHEEL).size() >= 3; }));
	PumpFor(100);
	const auto wheel = Recorded(frame, WM_MOUSEWHEEL);
	// Stops the test on a mismatch, because the loop below indexes the three expected steps by the
	// number received.
	ASSERT_EQ(wheel.size(), 3u);
	const int expected[] = {WHEEL_DELTA, WHEEL_DELTA, -WHEEL_DELTA};
	for (size_t i = 0; i < wheel.size(); ++i)
	{
		EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[i].wParam), expected[i]);
		EXPECT_EQ(GET_X_LPARAM(wheel[i].lParam), p.x);
		EXPECT_EQ(GET_Y_LPARAM(wheel[i].lParam), p.y);
	}
}

// Each system cursor a window sets is its own shape on the screen.
TEST_F(DisplayInput, TheCursorAWindowSetsIsThePointersShape)
{
	HWND frame = MakeFrame("cursors", 100, 100, 300, 200);
	WaitShown(frame, "cursors");
	const POINT p = OnScreen(frame, 100, 100);
	XDo(MouseMoveTo(p));
	PumpFor(100);
	const LPCSTR cursors[] = {IDC_ARROW, IDC_CROSS, IDC_IBEAM, IDC_SIZEALL, IDC_WAIT, IDC_SIZEWE, IDC_SIZENS};
	std::vector<std::vector<unsigned long>> shapes;
	for (LPCSTR id : cursors)
	{
		::SetCursor(::LoadCursor(nullptr, id));
		// Gives the new cursor time to reach the screen before its image is read; the pointer
		// already rests over the frame.
		PumpFor(50);
		shapes.push_back(CursorImage());
		ASSERT_FALSE(shapes.back().empty());
	}
	// Compares each pair once, 21 pairs for seven cursors, so two that fell back to the same shape
	// are named in the failure.
	for (size_t i = 0; i < shapes.size(); ++i)
		for (size_t j = i + 1; j < shapes.size(); ++j)
			EXPECT_NE(shapes[i], shapes[j]) << "cursors " << i << " and " << j;
}

// The frame spans 100 to 300 across and 100 to 250 down, so (600, 500) is outside it both ways and
// the move can reach it only through the capture.
TEST_F(DisplayInput, ACapturedMouseIsFollowedPastTheWindowsEdge)
{
	HWND frame = MakeFrame("captured", 100, 100, 200, 150);
	WaitShown(frame, "captured");
	const POINT inside = OnScreen(frame, 20, 20);
	XDo(MouseMoveTo(inside));
	PumpFor(100);
	::SetCapture(frame);
	PumpFor(50);
	RecordedMessages().clear();
	XDo("mousemove 600 500");
	ASSERT_TRUE(PumpUntil([frame] { return !Recorded(frame, WM_MOUSEMOVE).empty(); }));
	const RecordedMsg move = Recorded(frame, WM_MOUSEMOVE).back();
	// The position stays relative to the client area and is not clamped to its 200 by 150: 500 and
	// 400 here. The 100s are the origin passed to MakeFrame and must change with it.
	EXPECT_EQ(GET_X_LPARAM(move.lParam), 600 - 100);
	EXPECT_EQ(GET_Y_LPARAM(move.lParam), 500 - 100);
	::ReleaseCapture();
}

} // namespace
} // namespace disptest
