// What the banded-frame tests share: a picture's size, figures and labels
// made from points, a backdrop of enough primitives for a frame to be
// painted in bands, and the count of pixels two pictures differ in.
#pragma once

#include <windows.h>
#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

namespace bandedtest
{

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

inline ziz::Figure Points(std::initializer_list<ziz::DevicePoint> points)
{
	return ziz::Figure{points, {}};
}

inline ziz::TextRun Label(const char* pszUtf8, double x, double y)
{
	ziz::TextRun run;
	run.utf8 = run.ansi = pszUtf8;
	run.origin = {x, y};
	return run;
}

// Enough lines, shapes and labels across every band for a frame of one
// backdrop to be painted in bands (a frame of fewer primitives is drawn at
// once).
constexpr int kBackdropItems = 1100;

inline void Backdrop(ziz::Device& device, int nFrom)
{
	ziz::DrawState state;
	state.bkOpaque = false;
	for (int i = nFrom; i < nFrom + kBackdropItems; ++i)
	{
		state.pen.colour = RGB(i * 37 % 256, i * 11 % 256, 90);
		const double t = i % 200;
		device.Polyline(Points({{t * 1.7, 0.3}, {kWidth - t * 1.3, kHeight - 0.6}, {t * 0.5, kHeight / 2.0}}), state);
		state.textColour = RGB(0, i % 200, 0);
		device.Text(Label(i % 2 ? "Span 12" : "第12跨 kN·m", t * 1.9, t * 1.45), state);
	}
	// Every other kind of primitive, across band seams.
	state.brush.colour = RGB(0, 0, 200);
	device.Ellipse(Points({{20.5, 30}, {200, 280.25}}), state);
	state.pen.width = 3;
	device.Rectangle(Points({{150, 20}, {390, 140.5}}), state);
	state.brush.style = ziz::BrushStyle::Hatched;
	state.brush.hatch = ziz::HatchStyle::DiagonalCross;
	device.Polygon(Points({{300, 10}, {390, 290}, {210, 150.5}}), state);
	ziz::ArcFigure arc;
	arc.box = Points({{40, 60}, {360, 250}});
	arc.start = {360, 0};
	arc.end = {0, 300};
	arc.clockwise = true;
	device.Arc(arc, state);
	device.FillRect(Points({{5.5, 100.25}, {60, 220}}), ziz::BrushState{ziz::BrushStyle::Solid, RGB(250, 200, 0)},
	                state);
	for (int y = 0; y < kHeight; y += 7)
		device.SetPixel(Points({{y * 1.3, y + 0.5}}), RGB(255, 0, 255), state);
}

inline long Differences(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	long n = 0;
	for (int y = 0; y < kHeight; ++y)
		for (int x = 0; x < kWidth; ++x)
			n += a.PixelAt(x, y) != b.PixelAt(x, y);
	return n;
}

// Draws `draw` at once, then in a frame on each of the worker counts, and
// expects the same pixels every time.
inline void ExpectBandedAsDirect(void (*draw)(ziz::Device&), std::initializer_list<int> workers)
{
	ziz::SetPaintWorkers(1);
	ziz::ImageDevice direct(kWidth, kHeight);
	draw(direct);
	for (int nWorkers : workers)
	{
		ziz::SetPaintWorkers(nWorkers);
		ziz::ImageDevice banded(kWidth, kHeight);
		banded.BeginFrame();
		draw(banded);
		banded.EndFrame();
		EXPECT_EQ(Differences(direct, banded), 0) << nWorkers << " workers";
	}
	ziz::SetPaintWorkers(0);
}

} // namespace bandedtest
