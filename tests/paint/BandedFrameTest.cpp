// A banded frame as its callers meet it: read in the middle, two at once,
// devices sharing a window's back buffer keeping the order of their
// drawings, the workers changed in the middle, a window's paint as one
// frame, and the count of paint workers.
#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>
#include <ziz/desktop.h>

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "BandedTestSupport.h"
#include "PaintPicture.h"
#include "PaintThreads.h"

namespace
{

using namespace bandedtest;
using painttest::Threads;

// Reading, saving or clearing the picture in the middle of a frame sees
// everything drawn so far; the frame goes on after it.
TEST(BandedFrame, ReadingInTheMiddleDrawsWhatIsHeld)
{
	ziz::SetPaintWorkers(4);
	ziz::ImageDevice image(kWidth, kHeight);
	ziz::ImageDevice direct(kWidth, kHeight);
	image.BeginFrame();
	image.BeginFrame(); // nested: only the outer end draws
	for (ziz::ImageDevice* p : {&image, &direct})
		Backdrop(*p, 0);
	image.EndFrame();
	EXPECT_EQ(Differences(image, direct), 0);
	for (ziz::ImageDevice* p : {&image, &direct})
	{
		p->Clear(RGB(250, 240, 230));
		Backdrop(*p, kBackdropItems);
	}
	image.EndFrame();
	image.EndFrame(); // one end too many changes nothing
	EXPECT_EQ(Differences(image, direct), 0);
	ziz::SetPaintWorkers(0);
}

// Two pictures painted in frames at the same time, primitive by primitive:
// the workers draw the bands of one, the other is drawn at once, and both
// are the direct pictures, read in the middle and at the end.
TEST(BandedFrame, TwoFramesAtOnceDrawTheirPicturesAlike)
{
	ziz::SetPaintWorkers(4);
	ziz::ImageDevice first(kWidth, kHeight), second(kWidth, kHeight), direct(kWidth, kHeight);
	first.BeginFrame();
	second.BeginFrame();
	for (int nFrom : {0, kBackdropItems, 0})
	{
		for (ziz::ImageDevice* p : {&first, &second, &direct})
			Backdrop(*p, nFrom);
		EXPECT_EQ(Differences(second, direct), 0);
	}
	EXPECT_EQ(Differences(first, direct), 0);
	second.EndFrame();
	first.EndFrame();
	EXPECT_EQ(Differences(first, direct), 0);
	EXPECT_EQ(Differences(second, direct), 0);
	ziz::SetPaintWorkers(0);
}

// Two windows' devices over one back buffer, overlapping: while one holds a
// frame, the other's drawing makes it draw what it holds and the rest of
// the frame at once, and a device that goes with its frame open draws it.
// The buffer is the one drawn without frames.
TEST(BandedFrame, DevicesOnOneTargetKeepTheOrderOfTheirDrawings)
{
	ziz::SetPaintWorkers(4);
	ziz::SurfaceArea whole;
	whole.width = kWidth;
	whole.height = kHeight;
	whole.clip = {0, 0, kWidth, kHeight};
	ziz::SurfaceArea child = whole;
	child.originX = 30;
	child.originY = 20;
	child.clip = {30, 20, kWidth - 10, kHeight - 40};
	auto paint = [&](cairo_surface_t* target, bool bFrames) {
		ziz::SurfaceAreaDevice parent(target, whole), inner(target, child);
		if (bFrames)
			parent.BeginFrame();
		Backdrop(parent, 0);
		Backdrop(inner, kBackdropItems);
		Backdrop(parent, kBackdropItems);
		if (bFrames)
			parent.EndFrame();
		ziz::SurfaceAreaDevice last(target, child);
		if (bFrames)
			last.BeginFrame();
		Backdrop(last, 0);
	};
	painttest::Picture framed(kWidth, kHeight, 1, 1, 1), direct(kWidth, kHeight, 1, 1, 1);
	paint(framed.surface, true);
	paint(direct.surface, false);
	EXPECT_TRUE(framed.Pixels() == direct.Pixels());
	ziz::SetPaintWorkers(0);
}

// The worker count changed while a frame's bands are drawing takes effect
// when they are done: the frame neither waits for itself nor loses a band.
TEST(BandedFrame, ChangingTheWorkersInTheMiddleTakesEffectAfterTheBands)
{
	ziz::SetPaintWorkers(4);
	ziz::ImageDevice image(kWidth, kHeight), direct(kWidth, kHeight);
	image.BeginFrame();
	for (int nFrom : {0, kBackdropItems})
		for (ziz::ImageDevice* p : {&image, &direct})
			Backdrop(*p, nFrom);
	ziz::SetPaintWorkers(3);
	EXPECT_EQ(ziz::PaintWorkers(), 4) << "the bands running now are four workers'";
	for (ziz::ImageDevice* p : {&image, &direct})
		Backdrop(*p, 0);
	image.EndFrame();
	EXPECT_EQ(ziz::PaintWorkers(), 3);
	EXPECT_EQ(Differences(image, direct), 0);
	image.BeginFrame();
	for (int nFrom : {0, kBackdropItems})
		for (ziz::ImageDevice* p : {&image, &direct})
			Backdrop(*p, nFrom);
	image.EndFrame();
	EXPECT_EQ(Differences(image, direct), 0);
	ziz::SetPaintWorkers(0);
}

// A window with a picture surface paints each WM_PAINT as one frame: the
// picture is the one the same drawing through GetDC gives.
constexpr int kWindowLines = 2500;

LRESULT CALLBACK FrameWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
	if (msg != WM_PAINT)
		return DefWindowProc(hWnd, msg, wParam, lParam);
	PAINTSTRUCT ps;
	HDC hdc = BeginPaint(hWnd, &ps);
	for (int i = 0; i < kWindowLines; ++i)
	{
		MoveToEx(hdc, i % kWidth, 0, nullptr);
		LineTo(hdc, kWidth - i % 97, kHeight);
	}
	TextOut(hdc, 20, 40, "第12跨主梁", static_cast<int>(std::string("第12跨主梁").size()));
	EndPaint(hWnd, &ps);
	return 0;
}

TEST(BandedFrame, AWindowsPaintIsOneFrame)
{
	ziz::SetPaintWorkers(4);
	WNDCLASS wc{};
	wc.lpfnWndProc = FrameWndProc;
	wc.lpszClassName = "BandedFrameWindow";
	ASSERT_TRUE(RegisterClass(&wc));
	HWND hWnd = CreateWindowEx(0, "BandedFrameWindow", "frame", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, NULL,
	                           NULL, NULL, NULL);
	ASSERT_NE(hWnd, nullptr);
	auto pPicture = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	ASSERT_TRUE(ziz::SetWindowSurface(hWnd, pPicture));
	InvalidateRect(hWnd, nullptr, FALSE);
	UpdateWindow(hWnd);
	EXPECT_GE(Threads(), 5) << "the paint was not one banded frame";

	auto pDirect = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	ASSERT_TRUE(ziz::SetWindowSurface(hWnd, pDirect));
	HDC hdc = GetDC(hWnd);
	for (int i = 0; i < kWindowLines; ++i)
	{
		MoveToEx(hdc, i % kWidth, 0, nullptr);
		LineTo(hdc, kWidth - i % 97, kHeight);
	}
	TextOut(hdc, 20, 40, "第12跨主梁", static_cast<int>(std::string("第12跨主梁").size()));
	ReleaseDC(hWnd, hdc);
	EXPECT_EQ(Differences(*pPicture, *pDirect), 0);
	EXPECT_NE(pPicture->PixelAt(kWidth - 1, kHeight - 1), RGB(255, 255, 255));
	DestroyWindow(hWnd);
	ziz::SetPaintWorkers(0);
}

} // namespace

namespace
{

// The default count: ZIZ_PAINT_WORKERS when it is a positive number (at most
// 16), else the cores the process may use (at most 16).
TEST(PaintWorkerCount, ComesFromTheEnvironmentOrTheCores)
{
	cpu_set_t set;
	ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
	const int nCores = std::min(CPU_COUNT(&set), 16);
	const struct
	{
		const char* pszValue;
		int nExpected;
	} kCases[] = {{"3", 3},       {"1", 1},      {"40", 16},     {"0", nCores},
	              {"-2", nCores}, {"x", nCores}, {"4x", nCores}, {"", nCores}};
	for (const auto& c : kCases)
	{
		setenv("ZIZ_PAINT_WORKERS", c.pszValue, 1);
		ziz::SetPaintWorkers(0);
		EXPECT_EQ(ziz::PaintWorkers(), c.nExpected) << "ZIZ_PAINT_WORKERS=" << c.pszValue;
	}
	unsetenv("ZIZ_PAINT_WORKERS");
	ziz::SetPaintWorkers(0);
	EXPECT_EQ(ziz::PaintWorkers(), nCores);
	ziz::SetPaintWorkers(40);
	EXPECT_EQ(ziz::PaintWorkers(), 16);
	ziz::SetPaintWorkers(0);
}

} // namespace
