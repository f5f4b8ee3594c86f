// Painting on the display: the back buffer reaches the screen, children
// paint at their offsets clipped to themselves, a part asked for is the part
// painted, and the buffer's device caps describe the display.
#include "DisplayTestSupport.h"

#include <ziz/desktop.h>

#include <memory>

namespace disptest
{
namespace
{

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// Has the frame paint itself red from now on and asks for its part
// (20, 30)-(60, 50) alone to be painted; true once the paint came.
bool RepaintPartInRed(HWND frame)
{
	RecordedMessages().clear();
	::SetWindowLongPtr(frame, GWLP_USERDATA, static_cast<LONG_PTR>(kRed | 0x01000000));
	RECT part{20, 30, 60, 50};
	::InvalidateRect(frame, &part, FALSE);
	return PumpUntil([frame] { return !Recorded(frame, WM_PAINT).empty(); });
}

class DisplayPaint : public DisplayTest
{
protected:
	// The screen shows the part RepaintPartInRed paints red, and the frame blue
	// past its corners.
	void ExpectPartRed(const Screenshot& shot, HWND frame)
	{
		EXPECT_EQ(shot.At(OnScreen(frame, 20, 30).x, OnScreen(frame, 20, 30).y), kRed);
		EXPECT_EQ(shot.At(OnScreen(frame, 59, 49).x, OnScreen(frame, 59, 49).y), kRed);
		EXPECT_EQ(shot.At(OnScreen(frame, 60, 49).x, OnScreen(frame, 60, 49).y), kBlue);
		EXPECT_EQ(shot.At(OnScreen(frame, 200, 150).x, OnScreen(frame, 200, 150).y), kBlue);
	}
};

TEST_F(DisplayPaint, ChildrenPaintIntoTheFrameAtTheirOffsetsClippedToThemselves)
{
	HWND frame = MakeFrame("painted", 100, 80, 300, 200, kBlue);
	HWND child = MakeChild(frame, 50, 40, 100, 60, kRed);
	HWND grandchild = MakeChild(child, 80, 30, 60, 60, kGreen); // reaches past its parent
	WaitShown(frame, "painted");
	const Screenshot shot = TakeScreenshot();

	struct Probe
	{
		int x, y; // client point of the frame
		COLORREF expected;
		const char* what;
	};
	const Probe probes[] = {
	    {5, 5, kBlue, "frame"},
	    {295, 195, kBlue, "frame's far corner"},
	    {50, 40, kRed, "child's first pixel"},
	    {149, 41, kRed, "child's last column"},
	    {49, 40, kBlue, "left of the child"},
	    {150, 70, kBlue, "right of the child, where it painted past its edge"},
	    {70, 100, kBlue, "below the child, where it painted past its edge"},
	    {135, 75, kGreen, "grandchild"},
	    {145, 95, kGreen, "grandchild at the child's corner"},
	    {160, 80, kBlue, "grandchild beyond its parent"},
	};
	for (const Probe& p : probes)
	{
		const POINT s = OnScreen(frame, p.x, p.y);
		EXPECT_EQ(shot.At(s.x, s.y), p.expected) << p.what << " at " << p.x << "," << p.y;
	}
	(void)grandchild;
}

TEST_F(DisplayPaint, AnInvalidatedPartIsRepaintedAloneAndReachesTheScreen)
{
	HWND frame = MakeFrame("partial", 0, 0, 300, 200, kBlue);
	WaitShown(frame, "partial");
	ASSERT_TRUE(RepaintPartInRed(frame));
	const Screenshot shot = TakeScreenshot();
	EXPECT_EQ(Recorded(frame, WM_PAINT).size(), 1u);
	// The painting filled the whole client area; only the part shows it.
	ExpectPartRed(shot, frame);
	EXPECT_EQ(shot.At(OnScreen(frame, 19, 30).x, OnScreen(frame, 19, 30).y), kBlue);
}

TEST_F(DisplayPaint, TheWindowSurfaceIsTheDisplaysAtItsResolution)
{
	HWND frame = MakeFrame("caps", 0, 0, 320, 240, kBlue);
	WaitShown(frame, "caps");
	HDC hdc = ::GetDC(frame);
	EXPECT_EQ(::GetDeviceCaps(hdc, LOGPIXELSX), 96);
	EXPECT_EQ(::GetDeviceCaps(hdc, HORZRES), 320);
	EXPECT_EQ(::GetDeviceCaps(hdc, VERTRES), 240);
	// A DC of the window draws straight onto the screen once released.
	HBRUSH brush = ::CreateSolidBrush(kGreen);
	RECT r{10, 10, 30, 30};
	::FillRect(hdc, &r, brush);
	::DeleteObject(brush);
	::ReleaseDC(frame, hdc);
	const Screenshot shot = TakeScreenshot();
	EXPECT_EQ(shot.At(OnScreen(frame, 15, 15).x, OnScreen(frame, 15, 15).y), kGreen);
	EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), kScreenWidth);
}

// A window paints through the same device from one paint to the next, so
// that its frames' bands are cut where the frames before had their work; a
// paint of a part clips that device to the part.
TEST_F(DisplayPaint, AWindowKeepsItsDeviceFromOnePaintToTheNext)
{
	HWND frame = MakeFrame("kept", 0, 0, 300, 200, kBlue);
	WaitShown(frame, "kept");
	// Nothing may hold the device while the window asks for it again.
	auto again = [frame] {
		return ziz::GetWindowSurface(frame).get();
	};
	const std::weak_ptr<ziz::Device> first = ziz::GetWindowSurface(frame);
	ASSERT_FALSE(first.expired());
	const ziz::Device* const second = again();
	EXPECT_EQ(second, first.lock().get());

	ASSERT_TRUE(RepaintPartInRed(frame));
	ExpectPartRed(TakeScreenshot(), frame);
	const ziz::Device* const third = again();
	EXPECT_EQ(third, first.lock().get());
}

} // namespace
} // namespace disptest
