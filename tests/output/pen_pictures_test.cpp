// Whole pictures of pens on the image device: a styled pen's dashes wherever
// they lie, and labels that draw alike whatever pen drew before them.
#include "image_probe.h"

#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{

using output_test::Points;

constexpr int kWidth = 400, kHeight = 300;

ziz::DrawState WidenedPen(ziz::PenStyle style, double width)
{
	ziz::DrawState state;
	state.bkOpaque = false;
	state.pen.style = style;
	state.pen.width = width;
	state.pen.widened = true;
	state.pen.colour = output_test::kBlue;
	return state;
}

// The most two pictures differ by in any pixel's channel.
int MostLevels(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	int most = 0;
	for (int y = 0; y < kHeight; ++y)
		for (int x = 0; x < kWidth; ++x)
			for (int shift : {0, 8, 16})
				most = std::max(most, std::abs(static_cast<int>((a.PixelAt(x, y) >> shift) & 0xFF) -
				                               static_cast<int>((b.PixelAt(x, y) >> shift) & 0xFF)));
	return most;
}

// A widened pen's dash longer than the picture is high, on a nearly upright
// line whose pattern puts that dash across the whole picture, its ends
// beyond the top and the bottom: the picture is that of the line drawn
// solid, but for the rounding of the dash's ends. cairo's own dash stroker
// left such a dash out, as it found both its ends outside the surface.
TEST(OutputPens, ADashAcrossTheWholePictureIsDrawn)
{
	struct Case
	{
		ziz::PenStyle style;
		double width;
		double period, dash; // of the pattern at this width
	};
	const Case cases[] = {{ziz::PenStyle::Dash, 30, 720, 540},
	                      {ziz::PenStyle::DashDot, 40, 960, 360},
	                      {ziz::PenStyle::DashDotDot, 50, 1200, 450}};
	for (const Case& c : cases)
	{
		// The line starts a period before the dash that crosses the picture.
		const double top = -(c.dash - kHeight) / 2 - c.period;
		const ziz::Figure line = Points({{200, top}, {203, top + c.period + c.dash}});
		ziz::ImageDevice dashed(kWidth, kHeight);
		dashed.Polyline(line, WidenedPen(c.style, c.width));
		ziz::ImageDevice solid(kWidth, kHeight);
		solid.Polyline(line, WidenedPen(ziz::PenStyle::Solid, c.width));
		EXPECT_LE(MostLevels(dashed, solid), 2) << c.width;
		EXPECT_NE(dashed.PixelAt(201, kHeight / 2), output_test::kWhite) << c.width;
	}
}

// A label of characters no font has, drawn as boxes with their code, after
// wide and thin pens drew elsewhere: its pixels are those it has drawn on its
// own. The boxes are lines that take the context's line ends, which a wide
// pen used to leave round for them.
TEST(OutputPens, LabelsDrawAsAloneAfterAnyPen)
{
	ziz::TextRun run;
	run.utf8 = run.ansi = "\xEE\x80\x80\xEE\x80\x81 \xF4\x8F\xBF\xBD z"; // U+E000 U+E001 U+10FFFD
	run.origin = {40, 150};
	ziz::DrawState text;
	text.bkOpaque = false;
	text.font.heightPixels = 24;
	text.font.height = -24;
	ziz::ImageDevice alone(kWidth, kHeight);
	alone.Text(run, text);
	for (const ziz::DrawState& pen : {WidenedPen(ziz::PenStyle::Solid, 12), WidenedPen(ziz::PenStyle::DashDot, 7),
	                                  WidenedPen(ziz::PenStyle::Solid, 1)})
	{
		ziz::ImageDevice after(kWidth, kHeight);
		after.Polyline(Points({{10, 20}, {390, 30}, {200, 60}}), pen);
		after.Text(run, text);
		long nDifferent = 0;
		for (int y = 100; y < kHeight; ++y)
			for (int x = 0; x < kWidth; ++x)
				nDifferent += alone.PixelAt(x, y) != after.PixelAt(x, y);
		EXPECT_EQ(nDifferent, 0) << pen.pen.width;
	}
}

} // namespace
