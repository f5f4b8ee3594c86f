// Thin outlines of ellipses and arcs drawn by the device's own rasteriser
// give cairo's picture of the same flattened outline: over radii from half a
// pixel to large, centres at sub-pixel offsets, flat ellipses, open arcs,
// solid and dotted pens one pixel wide and a little more, the mean
// difference per channel over the pixels either picture touches is at most
// one level and no pixel differs by more than 32 (the thin lines' tolerance).
// A part of the picture (a band) gets the pixels of the whole.
#include "cairo/ellipse_paths.h"
#include "cairo/thin_line.h"
#include "cairo/thin_outline.h"

#include "PaintPicture.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kSide = 200;

struct Difference
{
	double mean = 0; // per channel, over the pixels either picture touched
	int most = 0;    // the largest of any channel
};

Difference Compare(painttest::Picture& a, painttest::Picture& b, const std::vector<unsigned char>& ground)
{
	const std::vector<unsigned char> pa = a.Pixels(), pb = b.Pixels();
	Difference d;
	long sum = 0, touched = 0;
	for (std::size_t i = 0; i < pa.size(); i += 4)
	{
		bool differs = false;
		for (std::size_t c = 0; c < 3; ++c)
			differs = differs || pa[i + c] != ground[i + c] || pb[i + c] != ground[i + c];
		if (!differs)
			continue;
		++touched;
		for (std::size_t c = 0; c < 3; ++c)
		{
			const int diff = std::abs(int(pa[i + c]) - int(pb[i + c]));
			sum += diff;
			d.most = std::max(d.most, diff);
		}
	}
	d.mean = touched ? double(sum) / (3.0 * touched) : 0;
	return d;
}

struct Curve
{
	double cx, cy, rx, ry, from, to;
	bool closed;
};

// The curve's outline flattened as the device flattens it: an arc of the
// unit circle, scaled, copied flat at the context's tolerance.
cairo_path_t* Flatten(cairo_t* cr, const Curve& c)
{
	cairo_new_path(cr);
	cairo_save(cr);
	cairo_translate(cr, c.cx, c.cy);
	cairo_scale(cr, c.rx, c.ry);
	cairo_arc(cr, 0, 0, 1, c.from, c.to);
	cairo_restore(cr);
	cairo_path_t* flat = cairo_copy_path_flat(cr);
	cairo_new_path(cr);
	return flat;
}

// cairo's stroke of the flattened outline, set up as the device strokes a
// thin pen.
void StrokeByCairo(cairo_t* cr, const cairo_path_t& flat, bool closed, const ziz::DrawState& state)
{
	cairo_new_path(cr);
	cairo_append_path(cr, &flat);
	if (closed)
		cairo_close_path(cr);
	cairo_set_line_width(cr, std::max(1.0, state.pen.width));
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
	cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
	static constexpr double kDot[] = {3, 3};
	if (state.pen.style == ziz::PenStyle::Dot)
		cairo_set_dash(cr, kDot, 2, 0);
	const ziz::Colour c = state.pen.colour;
	cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c >> 16 & 0xFF) / 255.0);
	cairo_stroke(cr);
	cairo_set_dash(cr, nullptr, 0, 0);
}

// Draws the curve both ways and compares; `drawn` says whether the
// rasteriser took it.
Difference DrawBoth(const Curve& curve, const ziz::DrawState& state, bool& drawn,
                    ziz::thin::OutlineMasks* masks = nullptr)
{
	painttest::Picture byCairo(kSide, kSide, 0.95, 0.9, 0.8), byUs(kSide, kSide, 0.95, 0.9, 0.8);
	const std::vector<unsigned char> ground = byCairo.Pixels();
	cairo_path_t* flat = Flatten(byCairo.cr, curve);
	StrokeByCairo(byCairo.cr, *flat, curve.closed, state);
	drawn = ziz::thin::StrokeCurve(byUs.cr, *flat, curve.closed, state, masks);
	cairo_path_destroy(flat);
	return Compare(byCairo, byUs, ground);
}

struct Tally
{
	Difference worst;
	std::string worstMean, worstPixel;

	void Add(const Difference& d, const std::string& what)
	{
		if (d.mean > worst.mean)
			worst.mean = d.mean, worstMean = what;
		if (d.most > worst.most)
			worst.most = d.most, worstPixel = what;
		EXPECT_LE(d.mean, 1.0) << what;
		EXPECT_LE(d.most, 32) << what;
	}
	void Print(const char* what) const
	{
		std::cout << what << ": worst mean " << worst.mean << " (" << worstMean << "), worst pixel " << worst.most
		          << " (" << worstPixel << ")\n";
	}
};

ziz::DrawState ThinPen(double width, ziz::PenStyle style)
{
	ziz::DrawState state;
	state.pen.width = width;
	state.pen.style = style;
	state.pen.colour = 0x00204080;
	state.bkOpaque = false;
	return state;
}

TEST(ThinCurve, GivesCairosPictureOfEveryCircle)
{
	const double kRadii[] = {0.5, 1, 1.5, 2.5, 4, 7.5, 8, 12.3, 30, 75};
	const double kOffsets[][2] = {{0, 0}, {0.25, 0}, {0.5, 0.5}, {0.8, 0.3}, {0.1, 0.65}};
	const double kWidths[] = {1, 1.3};
	const ziz::PenStyle kStyles[] = {ziz::PenStyle::Solid, ziz::PenStyle::Dot};
	Tally tally;
	ziz::thin::OutlineMasks masks;
	for (double radius : kRadii)
		for (const auto& offset : kOffsets)
			for (double width : kWidths)
				for (ziz::PenStyle style : kStyles)
				{
					const Curve circle{kSide / 2.0 + offset[0],
					                   kSide / 2.0 + offset[1],
					                   radius,
					                   radius,
					                   0,
					                   2 * std::numbers::pi,
					                   true};
					std::ostringstream what;
					what << "radius " << radius << " centre " << circle.cx << "," << circle.cy << " width " << width
					     << " style " << int(style);
					// Drawn afresh, and from the masks the sweep keeps (as a
					// surface keeps them for its frame's circles).
					for (ziz::thin::OutlineMasks* kept : {static_cast<ziz::thin::OutlineMasks*>(nullptr), &masks})
					{
						bool drawn = false;
						tally.Add(DrawBoth(circle, ThinPen(width, style), drawn, kept),
						          what.str() + (kept ? " masked" : ""));
						EXPECT_TRUE(drawn) << what.str();
					}
				}
	tally.Print("circles");
}

// A small outline is drawn from the coverage its surface keeps: the same
// pixels whichever outlines came before, kept or pushed out, and wherever
// on the surface it lies.
TEST(ThinCurve, KeptMasksGiveThePixelsOfAFreshOne)
{
	const ziz::DrawState state = ThinPen(1, ziz::PenStyle::Solid);
	const auto picture = [&state](const std::vector<Curve>& curves, ziz::thin::OutlineMasks& masks) {
		auto p = std::make_unique<painttest::Picture>(kSide, kSide, 1, 1, 1);
		for (const Curve& c : curves)
		{
			cairo_path_t* flat = Flatten(p->cr, c);
			EXPECT_TRUE(ziz::thin::StrokeCurve(p->cr, *flat, c.closed, state, &masks));
			cairo_path_destroy(flat);
		}
		return p;
	};
	std::vector<Curve> frame;
	for (int i = 0; i < 40; ++i) // numbered circles on a grid, and a few others between them
		frame.push_back(i % 7 == 3
		                    ? Curve{20.5 + i * 4.1, 30.25 + i * 3, 3.0 + i % 5, 5, 0, 5, false}
		                    : Curve{12.5 + (i % 8) * 22, 14.5 + (i / 8) * 34, 7.5, 7.5, 0, 2 * std::numbers::pi, true});
	ziz::thin::OutlineMasks kept;
	auto all = picture(frame, kept);
	for (std::size_t i = 0; i < frame.size(); ++i)
	{
		// Each curve alone, with fresh masks, over the others drawn with
		// kept ones: the whole frame again.
		std::vector<Curve> before(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(i));
		ziz::thin::OutlineMasks first, fresh;
		auto again = picture(before, first);
		cairo_path_t* flat = Flatten(again->cr, frame[i]);
		EXPECT_TRUE(ziz::thin::StrokeCurve(again->cr, *flat, frame[i].closed, state, &fresh));
		cairo_path_destroy(flat);
		std::vector<Curve> after(frame.begin() + static_cast<std::ptrdiff_t>(i) + 1, frame.end());
		for (const Curve& c : after)
		{
			cairo_path_t* f = Flatten(again->cr, c);
			EXPECT_TRUE(ziz::thin::StrokeCurve(again->cr, *f, c.closed, state, &first));
			cairo_path_destroy(f);
		}
		EXPECT_EQ(again->Pixels(), all->Pixels()) << "curve " << i;
	}
}

// An ellipse's flattened outline is the same in every pixel, moved by whole
// pixels, whether the surface kept it or flattened it afresh; and it is
// cairo's own flattening there to a 256th of a pixel.
TEST(ThinCurve, KeptOutlinesAreTheEllipsesOwnInEveryPixel)
{
	painttest::Picture picture(kSide, kSide, 1, 1, 1);
	const auto points = [](const cairo_path_t& path) {
		std::vector<std::pair<double, double>> out;
		for (int i = 0; i < path.num_data; i += path.data[i].header.length)
			if (path.data[i].header.length > 1)
				out.emplace_back(path.data[i + 1].point.x, path.data[i + 1].point.y);
		return out;
	};
	ziz::figure::EllipsePaths kept;
	for (const Curve& c : {Curve{50.25, 60.5, 7.5, 7.5, 0, 2 * std::numbers::pi, true},
	                       Curve{70.5, 40.75, 20, 6.5, 0.4, 2.9, true}, Curve{30.5, 30.5, 7.5, 7.5, 1, 4, false},
	                       Curve{50.75, 60.5, 7.5, 7.5, 0, 2 * std::numbers::pi, true}}) // elsewhere in its pixel
	{
		const ziz::figure::EllipseGeometry e{c.cx, c.cy, c.rx, c.ry, {}};
		const auto here = points(kept.Flat(picture.cr, e, c.from, c.to, true));
		ASSERT_GT(here.size(), 8u);
		for (const auto& [dx, dy] : {std::pair{37.0, -12.0}, std::pair{-1000.0, 2000.0}, std::pair{0.0, 0.0}})
		{
			ziz::figure::EllipsePaths fresh;
			const ziz::figure::EllipseGeometry moved{c.cx + dx, c.cy + dy, c.rx, c.ry, {}};
			for (ziz::figure::EllipsePaths* paths : {&kept, &fresh})
			{
				const auto there = points(paths->Flat(picture.cr, moved, c.from, c.to, true));
				ASSERT_EQ(there.size(), here.size());
				for (std::size_t i = 0; i < here.size(); ++i)
				{
					EXPECT_EQ(there[i].first, here[i].first + dx);
					EXPECT_EQ(there[i].second, here[i].second + dy);
				}
			}
		}
		cairo_path_t* own = Flatten(picture.cr, c);
		const auto cairos = points(*own);
		cairo_path_destroy(own);
		ASSERT_EQ(cairos.size(), here.size());
		for (std::size_t i = 0; i < here.size(); ++i)
		{
			EXPECT_NEAR(cairos[i].first, here[i].first, 1.0 / 256);
			EXPECT_NEAR(cairos[i].second, here[i].second, 1.0 / 256);
		}
	}
}

TEST(ThinCurve, GivesCairosPictureOfFlatEllipsesAndArcs)
{
	constexpr double kPi = std::numbers::pi;
	const Curve kCurves[] = {
	    {100.5, 100.5, 60, 9.5, 0, 2 * kPi, true},       // flat ellipses, both ways
	    {100.25, 99.8, 4.5, 70, 0, 2 * kPi, true},       //
	    {100.5, 100, 40.5, 25, 0, 2 * kPi, true},        // an ellipse between pixel rows
	    {100.5, 100.5, 8, 8, 0.3, 2.2, false},           // arcs, open at both ends
	    {90.3, 110.7, 50, 30, -kPi / 2, kPi / 3, false}, //
	    {100.5, 100.5, 7.5, 7.5, 0, 1.5 * kPi, false},   // three quarters of a numbered circle
	    {100, 100, 80, 80, 1, 1.1, false},               // a short arc of a large circle
	};
	Tally tally;
	for (const Curve& curve : kCurves)
		for (double width : {1.0, 1.3})
			for (ziz::PenStyle style : {ziz::PenStyle::Solid, ziz::PenStyle::Dot})
			{
				std::ostringstream what;
				what << "ellipse " << curve.rx << "x" << curve.ry << " at " << curve.cx << "," << curve.cy << " from "
				     << curve.from << " to " << curve.to << " width " << width << " style " << int(style);
				bool drawn = false;
				tally.Add(DrawBoth(curve, ThinPen(width, style), drawn), what.str());
				EXPECT_TRUE(drawn) << what.str();
			}
	tally.Print("ellipses and arcs");
}

// A circle drawn on part of the picture (a band, with its device offset)
// gives the pixels it has in the whole picture, also where it leaves the part.
TEST(ThinCurve, DrawsAPartOfThePictureAsTheWholeHasIt)
{
	constexpr int kBig = 400, kLeft = 120, kTop = 90, kPart = 160;
	for (int step = 0; step < 12; ++step)
	{
		// Large circles, and small ones drawn from their masks, across the
		// part's left and top edges.
		const double radius = step < 8 ? 9.5 + step * 7 : 5.5 + step % 4;
		const Curve circle{step < 8 ? kLeft + step * 23.3 : kLeft + 3.5 - step % 4 * 2,
		                   step < 8 ? kTop + 40 + step * 11.7 : kTop + 40.5 - step % 4 * 13,
		                   radius,
		                   radius,
		                   0,
		                   2 * std::numbers::pi,
		                   true};
		ziz::thin::OutlineMasks wholeMasks, partMasks;
		const ziz::DrawState state = ThinPen(1, step % 3 ? ziz::PenStyle::Solid : ziz::PenStyle::Dot);
		painttest::Picture whole(kBig, kBig, 1, 1, 1);
		cairo_path_t* flat = Flatten(whole.cr, circle);
		ASSERT_TRUE(ziz::thin::StrokeCurve(whole.cr, *flat, true, state, &wholeMasks));
		cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPart, kPart);
		cairo_surface_set_device_offset(part, -kLeft, -kTop);
		cairo_t* cr = cairo_create(part);
		cairo_set_source_rgb(cr, 1, 1, 1);
		cairo_paint(cr);
		ASSERT_TRUE(ziz::thin::StrokeCurve(cr, *flat, true, state, &partMasks));
		cairo_surface_flush(part);
		const std::vector<unsigned char> all = whole.Pixels();
		const unsigned char* own = cairo_image_surface_get_data(part);
		int differing = 0;
		for (int y = 0; y < kPart; ++y)
			for (int x = 0; x < kPart * 4; ++x)
				differing +=
				    own[y * cairo_image_surface_get_stride(part) + x] != all[(y + kTop) * kBig * 4 + kLeft * 4 + x];
		EXPECT_EQ(differing, 0) << "circle " << step;
		cairo_path_destroy(flat);
		cairo_destroy(cr);
		cairo_surface_destroy(part);
	}
}

} // namespace
