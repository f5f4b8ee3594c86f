// A DC zoomed in a million times: lines from far off the surface come out
// as the mapping says, with the slope and dash phase of the whole line.
#include "image_probe.h"

#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace
{

using output_test::ColourDistance;
using output_test::InkInRow;

constexpr int kSize = 120;

struct Segment
{
	POINT from, to;
};

// Draws one line with a cosmetic pen, through a DC whose logical unit is
// `zoom` pixels and whose logical origin is the surface's centre.
std::shared_ptr<ziz::ImageDevice> Draw(const Segment& line, int zoom, int style)
{
	auto image = std::make_shared<ziz::ImageDevice>(kSize, kSize);
	HDC hdc = ziz::CreateDeviceDC(image);
	SetMapMode(hdc, MM_ANISOTROPIC);
	SetWindowExtEx(hdc, 1, 1, nullptr);
	SetViewportExtEx(hdc, zoom, zoom, nullptr);
	SetViewportOrgEx(hdc, kSize / 2, kSize / 2, nullptr);
	SetBkMode(hdc, TRANSPARENT);
	HPEN pen = CreatePen(style, 0, RGB(0, 0, 255));
	HGDIOBJ old = SelectObject(hdc, pen);
	MoveToEx(hdc, line.from.x, line.from.y, nullptr);
	LineTo(hdc, line.to.x, line.to.y);
	SelectObject(hdc, old);
	DeleteObject(pen);
	DeleteDC(hdc);
	return image;
}

int Differences(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	int n = 0;
	for (int y = 0; y < kSize; ++y)
		for (int x = 0; x < kSize; ++x)
			n += ColourDistance(a.PixelAt(x, y), b.PixelAt(x, y)) > 24;
	return n;
}

TEST(OutputDcDeepZoom, ZoomedLinesMatchTheSameLinesDrawnNearby)
{
	const struct
	{
		const char* pszWhat;
		Segment zoomed; // logical units of a million pixels
		Segment nearby; // pixels, the same line through the surface
		int style;
	} cases[] = {
	    // From -1e9 the dash period 24 leaves a phase of 1e9 mod 24 = 16 at
	    // the origin: the nearby line starts 16 + 4 × 24 pixels before it.
	    {"a dashed line over a billion pixels", {{-1000, 0}, {1000, 0}}, {{-112, 0}, {120, 0}}, PS_DASH},
	    {"a member at a slope", {{-1000, -500}, {1000, 500}}, {{-120, -60}, {120, 60}}, PS_SOLID},
	    {"a steep one", {{-300, -1000}, {300, 1000}}, {{-30, -100}, {30, 100}}, PS_SOLID},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		const auto zoomed = Draw(c.zoomed, 1000000, c.style);
		const auto nearby = Draw(c.nearby, 1, c.style);
		EXPECT_GT(InkInRow(*nearby, kSize / 2, 0, kSize - 1), 0);
		EXPECT_EQ(Differences(*zoomed, *nearby), 0);
	}
}

TEST(OutputDcDeepZoom, ASolidLineToIntMaxCoversTheRow)
{
	auto image = std::make_shared<ziz::ImageDevice>(kSize, kSize);
	HDC hdc = ziz::CreateDeviceDC(image);
	MoveToEx(hdc, 0, 10, nullptr);
	LineTo(hdc, INT_MAX, 10);
	DeleteDC(hdc);
	EXPECT_EQ(InkInRow(*image, 10, 0, kSize - 1), kSize);
}

} // namespace
