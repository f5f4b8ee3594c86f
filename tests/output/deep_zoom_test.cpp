// Lines and polygons far beyond the surface, as deep zoom hands them over:
// the visible part is drawn exactly as the same figure with its ends near the
// surface, dash phase included.
#include "image_probe.h"

#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using output_test::ColourDistance;
using ziz::Colour;
using ziz::DevicePoint;
using ziz::DrawState;
using ziz::PenStyle;

constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kBlue = 0x00FF0000;
constexpr Colour kGreen = 0x0000A000;
constexpr int kSize = 120;

ziz::Figure Points(const std::vector<DevicePoint>& points)
{
	return {points, std::vector<ziz::LogicalPoint>(points.size())};
}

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
	// Out far to the right and back: the dashes after the return go on as
	// the whole length says.
	const std::vector<DevicePoint> near = {{10, 40}, {130, 40}, {130, 80}, {10, 80}};
	std::vector<DevicePoint> far = near;
	far[1].x = far[2].x = 130 + 24 * 1e8 / 2; // 2e8 periods longer in all
	ziz::ImageDevice a(kSize, kSize), b(kSize, kSize);
	a.Polyline(Points(near), Pen(PenStyle::Dash));
	b.Polyline(Points(far), Pen(PenStyle::Dash));
	EXPECT_EQ(Differences(a, b), 0);
	EXPECT_GT(Ink(b), 100);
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

} // namespace
