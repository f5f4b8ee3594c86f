// The scaled fonts cairo draws labels with are held by the text engine:
// cairo makes its own from the label's font and the context's matrix, and
// one whose last reference went on a paint worker while another took it up
// again aborted the process. Turned, widened, clipped and several-line
// labels, in ASCII and Chinese, each drawn once: afterwards the font cairo
// makes for that matrix is one the engine holds.
#include "cairo/text_engine.h"
#include "cairo/text_placement.h"

#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace
{

struct HeldCase
{
	const char* pszName;
	const char* pszText;
	int nEscapement; // tenths of a degree
	double dWidthPx; // lfWidth on the device, 0 for the natural width
	bool bClipped;   // ExtTextOut's clip box
	double dHeightPx;
};

const HeldCase kHeldCases[] = {
    {"TurnedAscii", "Span 12", 300, 0, false, 13.25},
    {"WidenedAscii", "Span 12", 0, 3.5, false, 12.75},
    {"TurnedAndWidenedAscii", "N = 0", 450, 9, false, 11.5},
    {"TurnedChinese", "第12跨", 450, 0, false, 14.25},
    {"TurnedLines", "Pier 2\r\nM = 12.5", 600, 0, false, 10.75},
    {"ClippedUpright", "Span 12", 0, 0, true, 9.25},
};

void PrintTo(const HeldCase& c, std::ostream* os)
{
	*os << c.pszName;
}

// The font cairo shows `base` with on an RGB image turned by `angle` and
// widened by `xScale`, as the device's text space has it; a reference of the
// caller's.
cairo_scaled_font_t* CairosFont(cairo_scaled_font_t* base, double angle, double xScale)
{
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
	cairo_t* cr = cairo_create(surface);
	cairo_translate(cr, 1, 2);
	cairo_rotate(cr, angle);
	cairo_scale(cr, xScale, 1);
	cairo_set_scaled_font(cr, base);
	cairo_scaled_font_t* font = cairo_scaled_font_reference(cairo_get_scaled_font(cr));
	cairo_destroy(cr);
	cairo_surface_destroy(surface);
	return font;
}

class HeldFonts : public ::testing::TestWithParam<HeldCase>
{
};

TEST_P(HeldFonts, TheFontsCairoDrawsALabelWithAreHeld)
{
	const HeldCase& c = GetParam();
	ziz::ImageDevice image(200, 120);
	ziz::DrawState state;
	state.bkOpaque = false;
	state.font.escapement = c.nEscapement;
	state.font.heightPixels = c.dHeightPx;
	state.font.width = c.dWidthPx != 0 ? 1 : 0;
	state.font.widthPixels = c.dWidthPx;
	ziz::TextRun run;
	run.utf8 = run.ansi = c.pszText;
	run.origin = {60.5, 70.25};
	if (c.bClipped)
	{
		run.clipped = true;
		run.box[0] = {10, 10};
		run.box[1] = {190, 110};
	}
	image.Text(run, state);

	const ziz::text::TextPlacement place = ziz::text::Place(state.font, c.dHeightPx, c.dWidthPx);
	const double angle = -c.nEscapement * std::numbers::pi / 1800;
	PangoLayout* layout = ziz::text::Layout(state.font, place.em, c.pszText);
	std::vector<cairo_scaled_font_t*> bases;
	for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
		for (GSList* item = static_cast<PangoLayoutLine*>(line->data)->runs; item; item = item->next)
			bases.push_back(pango_cairo_font_get_scaled_font(
			    PANGO_CAIRO_FONT(static_cast<const PangoGlyphItem*>(item->data)->item->analysis.font)));
	ASSERT_FALSE(bases.empty());
	for (cairo_scaled_font_t* base : bases)
	{
		cairo_scaled_font_t* font = CairosFont(base, angle, place.xScale);
		EXPECT_TRUE(ziz::text::IsHeld(font)) << "the font cairo made for a run of \"" << c.pszText << "\"";
		cairo_scaled_font_destroy(font);
	}
}

INSTANTIATE_TEST_SUITE_P(Labels, HeldFonts, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& param) {
	                         return std::string(param.param.pszName);
                         });

// A zoom through many sizes, labels upright and turned: the engine lets go
// the fonts of sizes no longer drawn. Each size has four or more fonts of
// its own (two faces' and cairo's upright and turned ones of each); the
// engine's caches keep those of the last 256 sizes or so, and a trim runs
// when twice as many as it left are held (here past 512, a quarter of the
// usual limit, to take fewer sizes).
// A held-font limit for one test, the usual one after it.
class HeldFontTrim : public ::testing::Test
{
protected:
	void TearDown() override { ziz::text::SetHeldFontLimit(2048); }
};

TEST_F(HeldFontTrim, ZoomingThroughManySizesKeepsTheHeldFontsBounded)
{
	ziz::text::SetHeldFontLimit(512);
	constexpr int kSizes = 500;
	constexpr std::size_t kMostHeld = 1536;
	ziz::ImageDevice image(240, 160);
	ziz::DrawState state;
	state.bkOpaque = false;
	std::size_t most = 0;
	for (int i = 0; i < kSizes; ++i)
	{
		state.font.heightPixels = 6 + i * 0.01; // distinct sizes for Pango (1/1024 px)
		ziz::TextRun run;
		run.utf8 = run.ansi = "第12跨 kN·m";
		run.origin = {20.5 + i % 100, 80.25};
		state.font.escapement = 0;
		image.Text(run, state);
		state.font.escapement = 450;
		image.Text(run, state);
		most = std::max(most, ziz::text::HeldFonts());
	}
	EXPECT_LE(most, kMostHeld) << "held fonts at most, after " << kSizes << " sizes";
}

// Labels in bands on four workers, each frame at sizes of its own, with a
// held-font limit low enough that trims come while workers draw: the frames
// come out as one thread paints them.
TEST_F(HeldFontTrim, TrimmedWhileWorkersDrawTheFramesAreDirectPainting)
{
	ziz::text::SetHeldFontLimit(64);
	constexpr int kWidth = 320, kHeight = 200, kLabels = 2400, kFrames = 6, kSizesPerFrame = 16;
	const auto paint = [&](ziz::ImageDevice& image, int frame) {
		image.BeginFrame();
		ziz::DrawState state;
		state.bkOpaque = false;
		for (int i = 0; i < kLabels; ++i)
		{
			const int k = i + frame * 17;
			state.font.heightPixels = 7 + (frame * kSizesPerFrame + k % kSizesPerFrame) * 0.05;
			state.font.escapement = k % 3 == 0 ? 300 : 0;
			state.textColour = static_cast<ziz::Colour>(k * 2654435761u) & 0x7F7F7F;
			ziz::TextRun run;
			run.utf8 = run.ansi = "第12跨 kN·m";
			run.origin = {double(k * 37 % kWidth), double(k * 53 % kHeight)};
			image.Text(run, state);
		}
		image.EndFrame();
	};
	// Banded first, so that the workers make each frame's fonts.
	const unsigned trimsBefore = ziz::text::HeldFontTrims();
	std::vector<std::vector<ziz::Colour>> banded;
	ziz::SetPaintWorkers(4);
	for (int frame = 0; frame < kFrames; ++frame)
	{
		ziz::ImageDevice image(kWidth, kHeight);
		paint(image, frame);
		banded.emplace_back();
		for (int y = 0; y < kHeight; ++y)
			for (int x = 0; x < kWidth; ++x)
				banded.back().push_back(image.PixelAt(x, y));
	}
	const unsigned trims = ziz::text::HeldFontTrims() - trimsBefore;
	ziz::SetPaintWorkers(1);
	for (int frame = 0; frame < kFrames; ++frame)
	{
		ziz::ImageDevice image(kWidth, kHeight);
		paint(image, frame);
		long differ = 0;
		for (int y = 0; y < kHeight; ++y)
			for (int x = 0; x < kWidth; ++x)
				differ += image.PixelAt(x, y) != banded[std::size_t(frame)][std::size_t(y * kWidth + x)];
		EXPECT_EQ(differ, 0) << "frame " << frame;
	}
	ziz::SetPaintWorkers(0);
	EXPECT_GT(trims, 0u) << "no trim while the workers drew";
}

} // namespace
