// Thin pens drawn by the device's own line rasteriser give cairo's picture of
// the same stroke: over lines of every direction, length and sub-pixel
// offset, solid and dashed, one pixel wide and a little more, the mean
// difference per channel over the pixels either picture touches is at most
// one level and no pixel differs by more than 32 (a line's ends and a dash's
// ends are where cairo samples rows instead of taking the exact area).
// Polylines keep the tolerance at their turns, and a dash goes on round them.
#include "cairo/thin_line.h"

#include "PaintPicture.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kSide = 160;
constexpr double kCentre = kSide / 2.0;

struct Difference
{
	double mean = 0; // per channel, over the pixels either picture touched
	int most = 0;    // the largest of any channel
	int touched = 0; // pixels
};

Difference Compare(painttest::Picture& a, painttest::Picture& b, const std::vector<unsigned char>& ground)
{
	const std::vector<unsigned char> pa = a.Pixels(), pb = b.Pixels();
	Difference d;
	long sum = 0;
	for (std::size_t i = 0; i < pa.size(); i += 4)
	{
		bool touched = false;
		for (std::size_t c = 0; c < 3; ++c)
			touched = touched || pa[i + c] != ground[i + c] || pb[i + c] != ground[i + c];
		if (!touched)
			continue;
		++d.touched;
		for (std::size_t c = 0; c < 3; ++c)
		{
			const int diff = std::abs(int(pa[i + c]) - int(pb[i + c]));
			sum += diff;
			d.most = std::max(d.most, diff);
		}
	}
	d.mean = d.touched ? double(sum) / (3.0 * d.touched) : 0;
	return d;
}

// cairo's stroke of the same line, set up as the device strokes a thin pen.
void StrokeByCairo(cairo_t* cr, const std::vector<ziz::DevicePoint>& points, bool closed, const ziz::DrawState& state)
{
	const ziz::PenState& pen = state.pen;
	cairo_new_path(cr);
	for (const ziz::DevicePoint& p : points)
		cairo_line_to(cr, p.x + 0.5, p.y + 0.5);
	if (closed)
		cairo_close_path(cr);
	cairo_set_line_width(cr, std::max(1.0, pen.width));
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
	cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
	double dashes[6] = {};
	int count = 0;
	switch (pen.style)
	{
	case ziz::PenStyle::Dash:
		dashes[0] = 18, dashes[1] = 6, count = 2;
		break;
	case ziz::PenStyle::Dot:
		dashes[0] = 3, dashes[1] = 3, count = 2;
		break;
	case ziz::PenStyle::DashDot:
		dashes[0] = 9, dashes[1] = 6, dashes[2] = 3, dashes[3] = 6, count = 4;
		break;
	default:
		break;
	}
	cairo_set_dash(cr, dashes, count, 0);
	const ziz::Colour c = pen.colour;
	cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c >> 16 & 0xFF) / 255.0);
	cairo_stroke(cr);
	cairo_set_dash(cr, nullptr, 0, 0);
}

struct Tally
{
	Difference worst;
	std::string worstCase;
	int cases = 0;

	void Add(const Difference& d, const std::string& what)
	{
		++cases;
		if (d.mean > worst.mean || d.most > worst.most)
		{
			if (d.mean > 1 || d.most > 32 || worstCase.empty() || d.most > worst.most)
				worstCase = what;
			worst.mean = std::max(worst.mean, d.mean);
			worst.most = std::max(worst.most, d.most);
		}
		EXPECT_LE(d.mean, 1.0) << what;
		EXPECT_LE(d.most, 32) << what;
	}
};

// Draws the line both ways on fresh pictures and compares them; `drawn` says
// whether the rasteriser took the line (cairo drew both pictures if not).
Difference DrawBoth(const std::vector<ziz::DevicePoint>& points, bool closed, const ziz::DrawState& state, bool& drawn)
{
	painttest::Picture byCairo(kSide, kSide, 0.95, 0.9, 0.8), byUs(kSide, kSide, 0.95, 0.9, 0.8);
	const std::vector<unsigned char> ground = byCairo.Pixels();
	StrokeByCairo(byCairo.cr, points, closed, state);
	drawn = ziz::thin::Stroke(byUs.cr, points, closed, state);
	if (!drawn)
		StrokeByCairo(byUs.cr, points, closed, state);
	return Compare(byCairo, byUs, ground);
}

TEST(ThinLine, GivesCairosPictureOfEveryLine)
{
	const double kLengths[] = {0.4, 2.7, 11, 70};
	const double kOffsets[][2] = {{0, 0}, {0.25, 0}, {0.5, 0.5}, {0.8, 0.3}};
	const double kWidths[] = {1, 1.3};
	const ziz::PenStyle kStyles[] = {ziz::PenStyle::Solid, ziz::PenStyle::Dot};
	Tally tally;
	for (int step = 0; step < 40; ++step)
	{
		// Every 9 degrees, nudged off the diagonals and axes every other step.
		const double angle = step * std::numbers::pi / 20 + (step % 2 ? 0.013 : 0);
		for (double length : kLengths)
			for (const auto& offset : kOffsets)
				for (double width : kWidths)
					for (ziz::PenStyle style : kStyles)
					{
						ziz::DrawState state;
						state.pen.width = width;
						state.pen.style = style;
						state.pen.colour = 0x00204080;
						state.bkOpaque = false;
						const ziz::DevicePoint a{kCentre + offset[0], kCentre + offset[1]};
						const ziz::DevicePoint b{a.x + length * std::cos(angle), a.y + length * std::sin(angle)};
						std::ostringstream what;
						what << "angle " << angle << " length " << length << " from " << a.x << "," << a.y << " width "
						     << width << " style " << int(style);
						bool drawn = false;
						tally.Add(DrawBoth({a, b}, false, state, drawn), what.str());
						EXPECT_TRUE(drawn) << what.str();
					}
	}
	std::cout << tally.cases << " lines: worst mean " << tally.worst.mean << ", worst pixel " << tally.worst.most
	          << " (" << tally.worstCase << ")\n";
}

TEST(ThinLine, KeepsTheToleranceAtTurnsAndDashesGoOnRoundThem)
{
	struct Line
	{
		std::vector<ziz::DevicePoint> points;
		bool drawnOpen, drawnClosed; // turns sharper than a right angle stay with cairo
	};
	const Line kLines[] = {
	    {{{20, 20}, {120, 20}, {120, 120}, {20, 120}}, true, true},                 // right angles through centres
	    {{{10.3, 100.6}, {40.2, 30.1}, {90.7, 35.4}, {140.1, 110.9}}, true, false}, // a diagram's outline
	    {{{10, 80}, {40, 60}, {70, 80}, {100, 60}, {130, 80}}, true, false},        // a zigzag
	    {{{20.25, 30.75}, {140.5, 33.5}, {80.1, 140.2}}, false, false},             // an acute turn
	};
	const ziz::PenStyle kStyles[] = {ziz::PenStyle::Solid, ziz::PenStyle::Dash, ziz::PenStyle::DashDot};
	Tally tally;
	for (std::size_t i = 0; i < std::size(kLines); ++i)
		for (bool closed : {false, true})
			for (ziz::PenStyle style : kStyles)
			{
				ziz::DrawState state;
				state.pen.style = style;
				state.pen.colour = 0x000000C0;
				state.bkOpaque = false;
				const std::string what =
				    "line " + std::to_string(i) + (closed ? " closed" : "") + " style " + std::to_string(int(style));
				bool drawn = false;
				tally.Add(DrawBoth(kLines[i].points, closed, state, drawn), what);
				EXPECT_EQ(drawn, closed ? kLines[i].drawnClosed : kLines[i].drawnOpen) << what;
			}
	std::cout << tally.cases << " polylines: worst mean " << tally.worst.mean << ", worst pixel " << tally.worst.most
	          << " (" << tally.worstCase << ")\n";
}

// A line drawn on part of the picture (a band, with its device offset) gives
// the pixels it has in the whole picture, also where it leaves the part.
TEST(ThinLine, DrawsAPartOfThePictureAsTheWholeHasIt)
{
	constexpr int kBig = 400, kLeft = 120, kTop = 90;
	for (int step = 0; step < 16; ++step)
	{
		const double angle = step * std::numbers::pi / 8 + 0.07;
		ziz::DrawState state;
		state.pen.style = step % 3 ? ziz::PenStyle::Solid : ziz::PenStyle::Dot;
		state.bkOpaque = false;
		const std::vector<ziz::DevicePoint> line = {{200 - 190 * std::cos(angle), 200 - 190 * std::sin(angle)},
		                                            {200 + 190 * std::cos(angle), 200 + 190 * std::sin(angle)}};
		painttest::Picture whole(kBig, kBig, 1, 1, 1);
		ASSERT_TRUE(ziz::thin::Stroke(whole.cr, line, false, state));
		cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
		cairo_surface_set_device_offset(part, -kLeft, -kTop);
		cairo_t* cr = cairo_create(part);
		cairo_set_source_rgb(cr, 1, 1, 1);
		cairo_paint(cr);
		ASSERT_TRUE(ziz::thin::Stroke(cr, line, false, state));
		cairo_surface_flush(part);
		const std::vector<unsigned char> all = whole.Pixels();
		const unsigned char* own = cairo_image_surface_get_data(part);
		int differing = 0;
		for (int y = 0; y < kSide; ++y)
			for (int x = 0; x < kSide * 4; ++x)
				differing +=
				    own[y * cairo_image_surface_get_stride(part) + x] != all[(y + kTop) * kBig * 4 + kLeft * 4 + x];
		EXPECT_EQ(differing, 0) << "angle " << angle;
		cairo_destroy(cr);
		cairo_surface_destroy(part);
	}
}

TEST(ThinLine, LeavesWidePensAndOtherContextsToCairo)
{
	painttest::Picture picture(kSide, kSide, 1, 1, 1);
	ziz::DrawState state;
	const std::vector<ziz::DevicePoint> line = {{10, 10}, {100, 50}};
	state.pen.width = 1.5;
	EXPECT_FALSE(ziz::thin::Stroke(picture.cr, line, false, state)); // round ends: cairo's
	state.pen.width = 1;
	state.pen.style = ziz::PenStyle::Null;
	EXPECT_FALSE(ziz::thin::Stroke(picture.cr, line, false, state));
	state.pen.style = ziz::PenStyle::Solid;
	const auto refused = [&](auto&& change) {
		cairo_save(picture.cr);
		change(picture.cr);
		const bool drawn = ziz::thin::Stroke(picture.cr, line, false, state);
		cairo_restore(picture.cr);
		return !drawn;
	};
	EXPECT_TRUE(refused([](cairo_t* cr) { cairo_rectangle(cr, 5, 5, 50, 50), cairo_clip(cr); }));
	EXPECT_TRUE(refused([](cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_XOR); }));
	EXPECT_TRUE(refused([](cairo_t* cr) { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }));
	EXPECT_TRUE(refused([](cairo_t* cr) { cairo_translate(cr, 0.5, 0); }));
	EXPECT_FALSE(refused([](cairo_t*) {}));
}

} // namespace
