// Lines and polygons far beyond the surface, as deep zoom hands them over:
// the visible part is drawn exactly as the same figure with its ends near the
// surface, dash phase included.
#include "image_probe.h"

#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using output_test::ColourDistance;
using output_test::kBlue;
using output_test::kGreen;
using output_test::kWhite;
using output_test::Points;
using ziz::Colour;
using ziz::DevicePoint;
using ziz::DrawState;
using ziz::PenStyle;

constexpr int kSize = 120;

DrawState Pen(PenStyle style, double width = 1)
{
	DrawState s;
	s.pen.style = style;
	s.pen.width = width;
	s.pen.colour = kBlue;
	s.brush.colour = kGreen;
	s.bkOpaque = false;
	return s;
}

// The point at parameter t on the line through a and b.
DevicePoint On(DevicePoint a, DevicePoint b, double t)
{
	return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Pixels that differ by more than antialiasing does between two pictures of
// the same geometry.
int Differences(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	int n = 0;
	for (int y = 0; y < a.Height(); ++y)
		for (int x = 0; x < a.Width(); ++x)
			n += ColourDistance(a.PixelAt(x, y), b.PixelAt(x, y)) > 24;
	return n;
}

int InkInRow(const ziz::ImageDevice& image, int y)
{
	int n = 0;
	for (int x = 0; x < image.Width(); ++x)
		n += image.PixelAt(x, y) != kWhite;
	return n;
}

int Ink(const ziz::ImageDevice& image)
{
	int n = 0;
	for (int y = 0; y < image.Height(); ++y)
		for (int x = 0; x < image.Width(); ++x)
			n += image.PixelAt(x, y) != kWhite;
	return n;
}

// A line through two points near the surface, drawn once between them and
// once between far points on it: the far one starting a whole number of dash
// periods (24 pixels) before the near one, so both have the same phase.
struct FarLine
{
	const char* pszWhat;
	DevicePoint a, b; // near the surface, a before b
	double reach;     // how many dash periods the far ends lie beyond
	PenStyle style;
	double width;
};

TEST(OutputDeepZoom, FarLinesDrawTheirVisiblePartExactly)
{
	const FarLine cases[] = {
	    {"solid to INT_MAX", {-20, 60}, {140, 60}, 2147483647.0 / 24, PenStyle::Solid, 1},
	    {"dashed over 1e7", {-20, 30}, {140, 30}, 1e7 / 24, PenStyle::Dash, 1},
	    {"dash-dot at a slope over 1e9", {-10, -5}, {130, 115}, 1e9 / 24, PenStyle::DashDot, 1},
	    {"dotted steep", {50, -10}, {70, 130}, 3e8 / 24, PenStyle::Dot, 1},
	    {"wide solid at 2^31", {-10, 100}, {130, 10}, 2147483648.0 / 24, PenStyle::Solid, 9},
	};
	for (const FarLine& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		const double length = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
		const double periods = std::round(c.reach);
		const DevicePoint farA = On(c.a, c.b, -periods * 24 / length);
		const DevicePoint farB = On(c.a, c.b, 1 + periods * 24 / length);
		ziz::ImageDevice near(kSize, kSize), far(kSize, kSize);
		near.Polyline(Points({c.a, c.b}), Pen(c.style, c.width));
		far.Polyline(Points({farA, farB}), Pen(c.style, c.width));
		EXPECT_GT(Ink(near), kSize / 2);
		EXPECT_EQ(Differences(near, far), 0);
		EXPECT_TRUE(far.IsOk()) << far.Status();
	}
}

TEST(OutputDeepZoom, APolylineLeavingAndReenteringKeepsItsPhase)
{
	// Out of sight and back: the far path is longer by whole dash periods
	// (24 pixels, 6 for dots), so whatever comes back into sight carries the
	// dashes of the near one.
	constexpr double a = 24 * 1e7, b = 24 * 3e7;
	const struct
	{
		const char* pszWhat;
		std::vector<DevicePoint> near, far;
		PenStyle style;
	} cases[] = {
	    {"back through the same side",
	     {{10, 40}, {170, 40}, {170, 80}, {10, 80}},
	     {{10, 40}, {170 + a, 40}, {170 + a, 80}, {10, 80}},
	     PenStyle::Dash},
	    {"out right, back from below",
	     {{10, 40}, {170, 40}, {170, 170}, {40, 170}, {40, 60}},
	     {{10, 40}, {170 + a, 40}, {170 + a, 170 + b}, {40, 170 + b}, {40, 60}},
	     PenStyle::DashDot},
	    {"out left, back from above, dotted",
	     {{100, 90}, {-40, 90}, {-40, -40}, {90, -40}, {90, 70}},
	     {{100, 90}, {-40 - a, 90}, {-40 - a, -40 - b}, {90, -40 - b}, {90, 70}},
	     PenStyle::Dot},
	    {"in and out several times",
	     {{10, 10}, {170, 10}, {170, 30}, {10, 30}, {-40, 30}, {-40, 50}, {110, 50}},
	     {{10, 10}, {170 + a, 10}, {170 + a, 30}, {10, 30}, {-40 - b, 30}, {-40 - b, 50}, {110, 50}},
	     PenStyle::DashDotDot},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		ziz::ImageDevice near(kSize, kSize), far(kSize, kSize);
		near.Polyline(Points(c.near), Pen(c.style));
		far.Polyline(Points(c.far), Pen(c.style));
		EXPECT_GT(Ink(near), 100);
		EXPECT_EQ(Differences(near, far), 0);
	}
}

TEST(OutputDeepZoom, FarPolygonsFillAndOutlineWhatTheMappingSays)
{
	constexpr double big = 1e9;
	DrawState s = Pen(PenStyle::Solid, 3);

	// Covering the surface from far away: all brush, no outline in sight.
	ziz::ImageDevice all(kSize, kSize);
	all.Polygon(Points({{-big, -big}, {big, -big}, {60, big}}), s);
	for (const DevicePoint p : {DevicePoint{0, 0}, {119, 0}, {60, 60}, {0, 119}, {119, 119}})
		EXPECT_EQ(all.PixelAt(int(p.x), int(p.y)), kGreen) << p.x << ", " << p.y;

	// The same edge lines through the surface, once with the vertices just
	// off it (their edges between them out of sight too) and once far away.
	const auto line = [](double x, double y0, double slope) {
		return DevicePoint{x, y0 + slope * x};
	};
	const DevicePoint tip{60, -big};
	const auto onTipEdge = [&tip](double x, double y) {
		return On(tip, {x, 110}, (y + big) / (110 + big));
	};
	const auto twice = [](std::vector<DevicePoint> ring) {
		ring.insert(ring.end(), ring.begin(), ring.end());
		return ring;
	};
	const struct
	{
		const char* pszWhat;
		std::vector<DevicePoint> near, far;
		bool winding;
	} cases[] = {
	    {"one edge across at a slope",
	     {line(-60, 30, 0.25), line(180, 30, 0.25), {180, 180}, {-60, 180}},
	     {line(-big, 30, 0.25), line(big, 30, 0.25), {big, big}, {-big, big}},
	     false},
	    {"a wedge with its tip far up",
	     {onTipEdge(20, -60), onTipEdge(100, -60), onTipEdge(100, 180), onTipEdge(20, 180)},
	     {tip, onTipEdge(100, 180), onTipEdge(20, 180)},
	     false},
	    {"a bow tie",
	     {{-60, -60}, {180, 180}, {180, -60}, {-60, 180}},
	     {{-big, -big}, {big, big}, {big, 120 - big}, {-big, 120 + big}},
	     false},
	    // Wound twice: even-odd leaves it empty, winding fills it.
	    {"wound twice, even-odd", twice({line(-60, 30, 0.25), line(180, 30, 0.25), {180, 180}, {-60, 180}}),
	     twice({line(-big, 30, 0.25), line(big, 30, 0.25), {big, big}, {-big, big}}), false},
	    {"wound twice, winding", twice({line(-60, 30, 0.25), line(180, 30, 0.25), {180, 180}, {-60, 180}}),
	     twice({line(-big, 30, 0.25), line(big, 30, 0.25), {big, big}, {-big, big}}), true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		s.polyFillWinding = c.winding;
		ziz::ImageDevice near(kSize, kSize), far(kSize, kSize);
		near.Polygon(Points(c.near), s);
		far.Polygon(Points(c.far), s);
		EXPECT_GT(Ink(near), 100);
		EXPECT_EQ(Differences(near, far), 0);
		EXPECT_TRUE(far.IsOk()) << far.Status();
	}
}

TEST(OutputDeepZoom, DashedPolygonOutlineKeepsItsPhase)
{
	// The same rectangle outline drawn as a polygon with one far corner
	// pair: the visible left edge carries the dashes the ring's length puts
	// there.
	const double big = 24 * 1e7;
	std::vector<DevicePoint> near = {{20, 20}, {100, 20}, {100, 100}, {20, 100}};
	std::vector<DevicePoint> far = {{20, 20}, {100 + big, 20}, {100 + big, 100}, {20, 100}};
	DrawState s = Pen(PenStyle::Dash);
	s.brush.style = ziz::BrushStyle::Hollow;
	ziz::ImageDevice a(kSize, kSize), b(kSize, kSize);
	a.Polyline(Points({near[0], near[1], near[2], near[3], near[0]}), s);
	b.Polygon(Points(far), s);
	// Compare the left edge, the only one both draw alike.
	for (int y = 22; y < 98; ++y)
		EXPECT_LE(ColourDistance(a.PixelAt(20, y), b.PixelAt(20, y)), 24) << "y " << y;
}

// Pixels that differ between two pictures left of column x1.
int DifferencesLeftOf(const ziz::ImageDevice& a, const ziz::ImageDevice& b, int x1)
{
	int n = 0;
	for (int y = 0; y < a.Height(); ++y)
		for (int x = 0; x < x1; ++x)
			n += ColourDistance(a.PixelAt(x, y), b.PixelAt(x, y)) > 24;
	return n;
}

TEST(OutputDeepZoom, FarRectanglesFillAndOutlineWhatTheMappingSays)
{
	constexpr double big = 24 * 1e8;
	const auto box = [](double l, double t, double r, double b) {
		return Points({{l, t}, {r, b}});
	};
	const struct
	{
		const char* pszWhat;
		ziz::Figure near, far;
		PenStyle style;
		int x1; // columns compared: the far box's right edge is out of sight
	} cases[] = {
	    {"a band across, solid", box(-60, 20, 180, 100), box(-big, 20, big, 100), PenStyle::Solid, kSize},
	    {"no pen", box(-60, 20, 180, 100), box(-big, 20, big, 100), PenStyle::Null, kSize},
	    {"beyond the top", box(10, -60, 110, 60), box(10, -big, 110, 60), PenStyle::Solid, kSize},
	    // The dash pattern counts from the top-left corner all the way round:
	    // the far box is longer by whole periods, so its left edge matches.
	    {"dashed, far to the right", box(20, 20, 100, 100), box(20, 20, 100 + big, 100), PenStyle::Dash, 90},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		DrawState s = Pen(c.style);
		ziz::ImageDevice near(kSize, kSize), far(kSize, kSize);
		near.Rectangle(c.near, s);
		far.Rectangle(c.far, s);
		EXPECT_GT(Ink(near), 100);
		EXPECT_EQ(DifferencesLeftOf(near, far, c.x1), 0);
		EXPECT_TRUE(far.IsOk()) << far.Status();
	}

	// FillRect covers whole pixels up to its far edge.
	ziz::ImageDevice image(kSize, kSize);
	DrawState s = Pen(PenStyle::Solid);
	image.FillRect(box(-big, -big, big, 60), s.brush, s);
	EXPECT_EQ(image.PixelAt(0, 0), kGreen);
	EXPECT_EQ(image.PixelAt(119, 59), kGreen);
	EXPECT_EQ(image.PixelAt(119, 60), kWhite);
	image.FillRect(box(big, 0, 2 * big, 10), s.brush, s); // wholly beyond: nothing
	EXPECT_EQ(image.PixelAt(119, 119), kWhite);
}

TEST(OutputDeepZoom, TextFarAwayStaysOutOfSight)
{
	// Cairo's fixed point wraps at 2^24 pixels: far text must not come back
	// in at the wrap, and a box of its run shows only where it lies.
	const double wrap = 16777216;
	const struct
	{
		const char* pszWhat;
		const char* pszText;
		DevicePoint at;
		bool inSight;
	} cases[] = {
	    {"a label in sight", "Span", {40, 40}, true},
	    {"Chinese in sight", "\xE4\xB8\xAD\xE6\x96\x87", {40, 40}, true},
	    {"a label one wrap away", "Span", {40 + wrap, 40}, false},
	    {"Chinese one wrap away", "\xE4\xB8\xAD\xE6\x96\x87", {40 + wrap, 40}, false},
	    {"Chinese two wraps up", "\xE4\xB8\xAD\xE6\x96\x87", {40, 40 - 2 * wrap}, false},
	    {"a label at 2^31", "Span", {2147483648.0, 2147483648.0}, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		DrawState s;
		s.font.face = "Arial";
		s.font.height = -20;
		s.font.heightPixels = 20;
		s.bkOpaque = false;
		ziz::TextRun run;
		run.utf8 = run.ansi = c.pszText;
		run.origin = c.at;
		ziz::ImageDevice image(kSize, kSize);
		image.Text(run, s);
		EXPECT_EQ(Ink(image) > 0, c.inSight);

		// With an opaque box across the top rows, from far left to far right.
		run.opaqueBox = true;
		run.box[0] = {-1e12, 0};
		run.box[1] = {1e12, 10};
		s.bkColour = kGreen;
		ziz::ImageDevice boxed(kSize, kSize);
		boxed.Text(run, s);
		EXPECT_EQ(boxed.PixelAt(0, 0), kGreen);
		EXPECT_EQ(boxed.PixelAt(119, 9), kGreen);
		int nInkBelowTheBox = 0;
		for (int y = 10; y < kSize; ++y)
			for (int x = 0; x < kSize; ++x)
				nInkBelowTheBox += boxed.PixelAt(x, y) != kWhite;
		EXPECT_EQ(nInkBelowTheBox > 0, c.inSight);
	}
}

TEST(OutputDeepZoom, CoordinatesAtTheEndsOfTheDoubleRangeLeaveTheDeviceSound)
{
	// Beyond 2^53 a double places no pixel of a slanted line exactly: such a
	// figure draws something finite, and later drawing is unharmed.
	const double huge = 1e308;
	const std::vector<std::vector<DevicePoint>> figures = {
	    {{-huge, 10}, {huge, 10}},
	    {{-huge, -huge}, {huge, huge}},
	    {{60, 60}, {huge, 60}, {huge, huge}, {60, huge}},
	    {{-DBL_MAX, -DBL_MAX}, {DBL_MAX, -DBL_MAX}, {DBL_MAX, DBL_MAX}, {-DBL_MAX, DBL_MAX}},
	};
	for (PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot})
	{
		ziz::ImageDevice image(kSize, kSize);
		for (const auto& figure : figures)
		{
			image.Polyline(Points(figure), Pen(style));
			image.Polygon(Points(figure), Pen(style));
		}
		image.Rectangle(Points({{-huge, -huge}, {huge, 30}}), Pen(style));
		EXPECT_TRUE(image.IsOk()) << image.Status();
		image.Clear(kWhite);
		image.Polyline(Points({{-20, 100}, {140, 100}}), Pen(PenStyle::Solid));
		EXPECT_EQ(image.PixelAt(60, 100), kBlue);
	}

	// Along an axis the cut is exact at any length: the whole row, the
	// whole column, and the polygon's edges where they are.
	ziz::ImageDevice image(kSize, kSize);
	image.Polyline(Points({{-huge, 10}, {huge, 10}}), Pen(PenStyle::Solid));
	image.Polyline(Points({{30, DBL_MAX}, {30, -DBL_MAX}}), Pen(PenStyle::Solid));
	EXPECT_EQ(InkInRow(image, 10), kSize);
	for (int y = 0; y < kSize; ++y)
		EXPECT_EQ(image.PixelAt(30, y), kBlue) << "y " << y;
	DrawState s = Pen(PenStyle::Solid);
	ziz::ImageDevice filled(kSize, kSize);
	filled.Polygon(Points({{-DBL_MAX, 50}, {DBL_MAX, 50}, {DBL_MAX, DBL_MAX}, {-DBL_MAX, DBL_MAX}}), s);
	EXPECT_EQ(filled.PixelAt(60, 49), kWhite);
	EXPECT_EQ(filled.PixelAt(60, 50), kBlue);
	EXPECT_EQ(filled.PixelAt(60, 51), kGreen);
	EXPECT_EQ(filled.PixelAt(0, 119), kGreen);
}

// Figures wholly beyond one side of the picture, from the end of the double
// range to just past 2^31 (as a fuzzed stream had a rectangle): nothing is
// drawn, and no cut point lands beyond the guard band. The cut of such a
// segment used to keep its near end, 2^31 pixels out, which the thin-line
// drawer could not hold in an int.
TEST(OutputDeepZoom, FiguresWhollyBeyondASideDrawNothing)
{
	const double huge = 1e308, near = 2147483647.5;
	const std::vector<std::vector<DevicePoint>> rings = {
	    {{near, 22.5}, {huge, 22.5}, {huge, 37.25}, {near, 37.25}},
	    {{-near, 22.5}, {-huge, 22.5}, {-huge, 37.25}, {-near, 37.25}},
	    {{22.5, near}, {22.5, huge}, {37.25, huge}, {37.25, near}},
	    {{22.5, -near}, {22.5, -huge}, {37.25, -huge}, {37.25, -near}},
	};
	for (PenStyle style : {PenStyle::Solid, PenStyle::Dash})
		for (double width : {1.0, 3.0})
		{
			ziz::ImageDevice image(kSize, kSize);
			for (const auto& ring : rings)
			{
				image.Polyline(Points(ring), Pen(style, width));
				image.Polygon(Points(ring), Pen(style, width));
				image.Rectangle(Points({ring[0], ring[2]}), Pen(style, width));
			}
			EXPECT_TRUE(image.IsOk()) << image.Status();
			int nInk = 0;
			for (int y = 0; y < kSize; ++y)
				nInk += InkInRow(image, y);
			EXPECT_EQ(nInk, 0) << width;
		}
}

} // namespace
