// Top-level windows on the display: title, placement, showing, what the
// window manager does to them, owners and disabled owners.
#include "DisplayTestSupport.h"

#include <ziz/codepage.h>

#include <sstream>

namespace disptest
{
namespace
{

using DisplayWindow = DisplayTest;

TEST(DisplayOpen, WithoutADisplayTheErrorSaysSo)
{
	// The block runs in a child process, so neither the unset variables nor the exit reach the
	// other tests. The message is printed to stderr because that is where ASSERT_EXIT looks for
	// its pattern; the check on GetAttachedDisplay comes back through the exit code.
	ASSERT_EXIT(
	    {
		    unsetenv("DISPLAY");
		    unsetenv("WAYLAND_DISPLAY");
		    const std::string error = ziz::OpenDisplay();
		    std::fprintf(stderr, "%s\n", error.c_str());
		    std::exit(error == "cannot open display: DISPLAY is not set" && !ziz::GetAttachedDisplay() ? 0 : 1);
	    },
	    ::testing::ExitedWithCode(0), "cannot open display: DISPLAY is not set");
}

TEST_F(DisplayWindow, TitleIsTheWindowTextShownAsUnicode)
{
	ASSERT_TRUE(ziz::SetAnsiCodePage(936));
	// The literals in this source are UTF-8 (65001), so the title is converted to the active ANSI
	// page 936 first. What xdotool prints is compared with the UTF-8 literal again.
	const std::string title = ziz::ConvertCodePage("主梁 frame", 65001, 936);
	HWND hwnd = MakeFrame(title.c_str(), 50, 60, 300, 200);
	ASSERT_TRUE(ziz::IsDisplayWindow(hwnd));
	::ShowWindow(hwnd, SW_SHOW);
	PumpFor(200);
	// The pattern matches only the ASCII tail of the title, so the search itself does not depend
	// on the Chinese characters. stoul below reads the first id and stops at the line break.
	const std::string xids = RunCommand("xdotool search --onlyvisible --name 'frame$'");
	ASSERT_FALSE(xids.empty());
	EXPECT_EQ(XDo("getwindowname " + std::to_string(std::stoul(xids))), "主梁 frame\n");

	::SetWindowText(hwnd, ziz::ConvertCodePage("桥 renamed", 65001, 936).c_str());
	PumpFor(100);
	EXPECT_EQ(XDo("getwindowname " + std::to_string(std::stoul(xids))), "桥 renamed\n");
	ziz::SetAnsiCodePage(65001);
}

TEST_F(DisplayWindow, MoveWindowPlacesAndSizesItOnTheScreenAndShowWindowHidesIt)
{
	HWND hwnd = MakeFrame("placed", 40, 30, 320, 240);
	const unsigned long xid = WaitShown(hwnd, "placed");
	Geometry g = XGeometry(xid);
	EXPECT_EQ(g.x, 40);
	EXPECT_EQ(g.y, 30);
	EXPECT_EQ(g.cx, 320);
	EXPECT_EQ(g.cy, 240);

	::MoveWindow(hwnd, 200, 150, 400, 300, TRUE);
	PumpFor(200);
	g = XGeometry(xid);
	EXPECT_EQ(g.x, 200);
	EXPECT_EQ(g.y, 150);
	EXPECT_EQ(g.cx, 400);
	EXPECT_EQ(g.cy, 300);

	::ShowWindow(hwnd, SW_HIDE);
	EXPECT_EQ(FindXWindow("placed", 300), 0u);
	::ShowWindow(hwnd, SW_SHOW);
	// The same id as before shows that hiding and showing keep one X window instead of making a
	// new one.
	EXPECT_EQ(FindXWindow("placed"), xid);
}

TEST_F(DisplayWindow, TheWindowManagersMovesAndResizesReachTheWindow)
{
	HWND hwnd = MakeFrame("managed", 10, 10, 300, 200);
	const unsigned long xid = WaitShown(hwnd, "managed");
	// Drops what creating and showing the window recorded, so that a WM_SIZE found below comes
	// after the resize request.
	RecordedMessages().clear();

	XDo("windowsize " + std::to_string(xid) + " 500 360");
	ASSERT_TRUE(PumpUntil([] { return !Recorded(WM_SIZE).empty(); }));
	const RecordedMsg size = Recorded(WM_SIZE).back();
	EXPECT_EQ(LOWORD(size.lParam), 500);
	EXPECT_EQ(HIWORD(size.lParam), 360);
	RECT client;
	::GetClientRect(hwnd, &client);
	EXPECT_EQ(client.right, 500);
	EXPECT_EQ(client.bottom, 360);
	// The new size is painted.
	EXPECT_TRUE(PumpUntil([hwnd] { return !Recorded(hwnd, WM_PAINT).empty(); }));

	XDo("windowmove " + std::to_string(xid) + " 120 80");
	ASSERT_TRUE(PumpUntil([] { return !Recorded(WM_MOVE).empty(); }));
	const RecordedMsg move = Recorded(WM_MOVE).back();
	// The coordinates in WM_MOVE are signed 16-bit values but LOWORD is unsigned: without the
	// cast, -5 would read as 65531.
	EXPECT_EQ(static_cast<short>(LOWORD(move.lParam)), 120);
	EXPECT_EQ(static_cast<short>(HIWORD(move.lParam)), 80);
	// Nothing of this went back to the display as a request of its own.
	const Geometry g = XGeometry(xid);
	EXPECT_EQ(g.cx, 500);
	EXPECT_EQ(g.x, 120);
}

TEST_F(DisplayWindow, TheCloseButtonSendsWmCloseAndTheDefaultDestroysTheWindow)
{
	HWND hwnd = MakeFrame("closing", 10, 10, 200, 100);
	const unsigned long xid = WaitShown(hwnd, "closing");
	SendCloseRequest(xid);
	ASSERT_TRUE(PumpUntil([] { return !Recorded(WM_CLOSE).empty(); }));
	EXPECT_FALSE(::IsWindow(hwnd));
	EXPECT_EQ(FindXWindow("closing", 300), 0u);
}

TEST_F(DisplayWindow, ADisabledOwnerGetsNeitherTheMouseNorTheCloseButton)
{
	HWND owner = MakeFrame("owner", 0, 0, 400, 300);
	const unsigned long ownerXid = WaitShown(owner, "owner");
	HWND dialog = MakeFrame("owned", 500, 100, 200, 100, RGB(255, 255, 255), owner);
	EXPECT_EQ(::GetWindow(dialog, GW_OWNER), owner);
	const unsigned long dialogXid = WaitShown(dialog, "owned");
	// Transient for its owner, as the window manager reads it.
	const std::string transient = RunCommand("xprop -id " + std::to_string(dialogXid) + " WM_TRANSIENT_FOR");
	// xprop prints window ids in hexadecimal, so the owner's id is written the same way before it
	// is searched for.
	std::ostringstream ownerHex;
	ownerHex << "0x" << std::hex << ownerXid;
	EXPECT_NE(transient.find(ownerHex.str()), std::string::npos) << transient;

	::EnableWindow(owner, FALSE);
	PumpFor(50);
	RecordedMessages().clear();
	XDo("mousemove 100 100 click 1");
	SendCloseRequest(ownerXid);
	// Nothing is expected to arrive, so there is no condition to wait for; the test pumps for a
	// fixed time instead.
	PumpFor(300);
	EXPECT_TRUE(Recorded(owner, WM_LBUTTONDOWN).empty());
	EXPECT_TRUE(Recorded(owner, WM_CLOSE).empty());

	::EnableWindow(owner, TRUE);
	PumpFor(50);
	// A click in the same area must arrive once the owner is enabled. This shows that the silence
	// above came from the disabling and not from a click that missed the window.
	XDo("mousemove 100 110 click 1");
	EXPECT_TRUE(PumpUntil([owner] { return !Recorded(owner, WM_LBUTTONDOWN).empty(); }));
}

} // namespace
} // namespace disptest
