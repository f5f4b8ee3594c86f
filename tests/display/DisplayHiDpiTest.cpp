// A display with a scale of 2: windows keep their sizes in device pixels, the
// surface has twice the pixels of the display's units and says 192 dpi, and
// the mouse arrives in device pixels.
#include "DisplayTestSupport.h"

#include <cstdlib>

namespace disptest
{
namespace
{

// Before the display opens: this whole test program runs at scale 2.
const bool kScaled = setenv("GDK_SCALE", "2", 1) == 0;

using DisplayHiDpi = DisplayTest;

TEST_F(DisplayHiDpi, TheSurfaceHasTheDevicePixelsAndSays192Dpi)
{
	ASSERT_TRUE(kScaled);
	EXPECT_EQ(ziz::GetAttachedDisplay()->Scale(), 2);
	EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), kScreenWidth);
	HWND frame = MakeFrame("scaled", 100, 80, 400, 300, RGB(0, 0, 255));
	HWND child = MakeChild(frame, 60, 40, 100, 50, RGB(255, 0, 0));
	WaitShown(frame, "scaled");

	HDC hdc = ::GetDC(frame);
	EXPECT_EQ(::GetDeviceCaps(hdc, LOGPIXELSX), 192);
	EXPECT_EQ(::GetDeviceCaps(hdc, LOGPIXELSY), 192);
	EXPECT_EQ(::GetDeviceCaps(hdc, HORZRES), 400);
	::ReleaseDC(frame, hdc);

	const std::string geometry = XDo("getwindowgeometry " + std::to_string(FindXWindow("scaled")));
	EXPECT_NE(geometry.find("Geometry: 400x300"), std::string::npos) << geometry;

	const Screenshot shot = TakeScreenshot();
	const POINT inChild = OnScreen(child, 0, 0);
	const POINT leftOfChild = OnScreen(child, -1, 0);
	EXPECT_EQ(shot.At(inChild.x, inChild.y), RGB(255, 0, 0));
	EXPECT_EQ(shot.At(leftOfChild.x, leftOfChild.y), RGB(0, 0, 255));

	RecordedMessages().clear();
	const POINT p = OnScreen(frame, 31, 17);
	XDo(MouseMoveTo(p));
	ASSERT_TRUE(PumpUntil([frame] { return !Recorded(frame, WM_MOUSEMOVE).empty(); }));
	const RecordedMsg move = Recorded(frame, WM_MOUSEMOVE).back();
	EXPECT_NEAR(GET_X_LPARAM(move.lParam), 31, 1);
	EXPECT_NEAR(GET_Y_LPARAM(move.lParam), 17, 1);
}

} // namespace
} // namespace disptest
