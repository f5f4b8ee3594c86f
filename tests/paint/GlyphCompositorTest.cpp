// Glyphs composited through the thread's own glyph cache give the pixels of
// cairo_show_glyphs: labels in several faces, sizes, colours and places,
// including glyphs whose boxes overlap (drawn through a mask of their sum).
#include "cairo/glyph_compositor.h"
#include "cairo/paint_resources.h"
#include "cairo/text_engine.h"

#include "PaintPicture.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 360;
constexpr int kHeight = 90;

constexpr ziz::Colour Rgb(unsigned r, unsigned g, unsigned b)
{
	return r | g << 8 | b << 16;
}

struct GlyphCase
{
	const char* pszText;
	const char* pszFace;
	double dEm;
	double dX, dY;
	ziz::Colour clr; // 0x00BBGGRR
	double dOffsetY; // a band's device offset
};

const GlyphCase kGlyphCases[] = {
    {"Span 12 girder", "", 11, 10, 20, Rgb(0, 96, 0), 0},
    {"-123.456", "Arial", 11, 10.5, 20.5, Rgb(200, 0, 0), 0},
    {"ffffjjjj////WWWW", "Times New Roman", 17, 3.25, 40.75, Rgb(0, 0, 200), 0},
    {"AVAVAV Ty Te", "Arial", 31, -5, 60, Rgb(0, 0, 0), 0},
    {"第12跨主梁", "", 15, 20, 30, Rgb(12, 34, 56), 0},
    {"W/W/W/", "Courier New", 40, 100.4999, 70.5001, Rgb(255, 255, 0), -37},
    {"clipped at the edge", "", 24, 250, 85, Rgb(9, 9, 9), 12},
};

// A picture on a light lilac ground.
struct Picture : painttest::Picture
{
	explicit Picture(double dOffsetY)
	    : painttest::Picture(kWidth, kHeight, 0.9, 0.8, 0.95, dOffsetY)
	{
	}
};

class GlyphCompositor : public ::testing::TestWithParam<GlyphCase>
{
};

TEST_P(GlyphCompositor, GivesThePixelsOfCairo)
{
	const GlyphCase& c = GetParam();
	ziz::FontState font;
	font.face = c.pszFace;
	const ziz::text::ShapedRun& run = ziz::text::Shaped(font, c.dEm, c.pszText);
	ASSERT_TRUE(run.drawable);

	Picture byCairo(c.dOffsetY), byUs(c.dOffsetY);
	for (const ziz::text::ShapedRun::Stretch& stretch : run.stretches)
	{
		std::vector<cairo_glyph_t> glyphs(run.glyphs.begin() + stretch.first,
		                                  run.glyphs.begin() + stretch.first + stretch.count);
		for (cairo_glyph_t& g : glyphs)
		{
			g.x += c.dX;
			g.y += c.dY;
		}
		cairo_set_source_rgb(byCairo.cr, (c.clr & 0xFF) / 255.0, ((c.clr >> 8) & 0xFF) / 255.0,
		                     ((c.clr >> 16) & 0xFF) / 255.0);
		cairo_set_scaled_font(byCairo.cr, stretch.font);
		cairo_show_glyphs(byCairo.cr, glyphs.data(), static_cast<int>(glyphs.size()));
		ASSERT_TRUE(ziz::CompositeGlyphs(byUs.cr, stretch.font, glyphs.data(), static_cast<int>(glyphs.size()), c.clr));
	}
	EXPECT_TRUE(byCairo.Pixels() == byUs.Pixels());
}

INSTANTIATE_TEST_SUITE_P(Labels, GlyphCompositor, ::testing::ValuesIn(kGlyphCases));

// What it does not cover it leaves to cairo, drawing nothing.
TEST(GlyphCompositorScope, LeavesTransformedAndClippedContextsToCairo)
{
	const ziz::text::ShapedRun& run = ziz::text::Shaped({}, 12, "Span");
	ASSERT_TRUE(run.drawable);
	cairo_scaled_font_t* font = run.stretches.front().font;
	const cairo_glyph_t* glyphs = run.glyphs.data();
	const int n = static_cast<int>(run.stretches.front().count);

	Picture translated(0);
	cairo_translate(translated.cr, 1, 1);
	EXPECT_FALSE(ziz::CompositeGlyphs(translated.cr, font, glyphs, n, 0));
	Picture clipped(0);
	cairo_rectangle(clipped.cr, 0, 0, 10, 10);
	cairo_clip(clipped.cr);
	EXPECT_FALSE(ziz::CompositeGlyphs(clipped.cr, font, glyphs, n, 0));
	Picture plain(0);
	const std::vector<unsigned char> before = plain.Pixels();
	std::vector<cairo_glyph_t> far(glyphs, glyphs + n);
	far.front().x = 1e9;
	EXPECT_FALSE(ziz::CompositeGlyphs(plain.cr, font, far.data(), n, 0));
	EXPECT_TRUE(plain.Pixels() == before);

	cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
	cairo_t* cr = cairo_create(argb);
	EXPECT_FALSE(ziz::CompositeGlyphs(cr, font, glyphs, n, 0));
	cairo_destroy(cr);
	cairo_surface_destroy(argb);
}

// The thread's glyph boxes: each glyph of a font has its own, whatever its
// index (the flat pages, their edges, and the indices beyond them), and
// forgetting the glyphs leaves none known, for a font made again at the same
// address.
TEST(GlyphBoxes, KeepOneBoxPerGlyphUntilForgotten)
{
	const ziz::text::ShapedRun& run = ziz::text::Shaped({}, 12, "Span");
	ASSERT_TRUE(run.drawable);
	cairo_scaled_font_t* font = run.stretches.front().font;
	const unsigned long kIndices[] = {0, 1, 63, 64, 65, 255, 256, 4095, 65535, 65536, 65537, 1ul << 40};
	for (const unsigned long index : kIndices)
	{
		ziz::paint::GlyphBox& box = ziz::paint::GlyphBoxesOf(font).Of(index);
		EXPECT_FALSE(box.known) << index;
		const long n = static_cast<long>(index % 100000);
		box = {n, n + 1, n + 2, n + 3, true};
	}
	for (const unsigned long index : kIndices)
	{
		const ziz::paint::GlyphBox& box = ziz::paint::GlyphBoxesOf(font).Of(index);
		const long n = static_cast<long>(index % 100000);
		EXPECT_TRUE(box.known && box.left == n && box.top == n + 1 && box.right == n + 2 && box.bottom == n + 3)
		    << index;
	}
	EXPECT_FALSE(ziz::paint::GlyphBoxesOf(font).Of(2).known);
	ziz::paint::ForgetGlyphs();
	for (const unsigned long index : kIndices)
		EXPECT_FALSE(ziz::paint::GlyphBoxesOf(font).Of(index).known) << index;
}

} // namespace
