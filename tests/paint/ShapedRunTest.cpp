// A shaped run drawn from its kept glyphs gives the pixels of Pango drawing
// the layout it came from, for labels in several scripts, sizes, places and
// widths; the cache answers repeated texts with the same run.
#include "cairo/text_engine.h"

#include "PaintPicture.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 320;
constexpr int kHeight = 80;

struct RunCase
{
	const char* pszText;
	const char* pszFace;
	double dEm;
	double dX, dY;  // where the layout's origin goes
	double dXScale; // widening of a font with lfWidth
};

const RunCase kRuns[] = {
    {"第12跨主梁", "", 11, 10, 20, 1},
    {"第12跨主梁", "Arial", 15.5, 10.25, 20.75, 1},
    {"kN·m", "Arial", 11, 3.5, 7.125, 1},
    {"①②③ 节点", "Arial", 23, 5, 4, 1},
    {"Ünïcødé e\xCC\x81 ligature ffi", "Times New Roman", 13, 0.4, 30.6, 1},
    {"混合 Mixed 文字", "", 40, -3, 1, 0.8},
    {"שלום 12 مرحبا", "Arial", 14, 20, 10, 1.3},
};

// A white picture, drawn on in dark blue.
struct Picture : painttest::Picture
{
	Picture()
	    : painttest::Picture(kWidth, kHeight, 1, 1, 1)
	{
		cairo_set_source_rgb(cr, 0.1, 0.2, 0.6);
	}
};

class ShapedRun : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(ShapedRun, DrawsThePixelsOfItsLayout)
{
	const RunCase& c = GetParam();
	ziz::FontState font;
	font.face = c.pszFace;

	Picture byLayout;
	PangoLayout* layout = ziz::text::Layout(font, c.dEm, c.pszText);
	cairo_translate(byLayout.cr, c.dX, c.dY);
	cairo_scale(byLayout.cr, c.dXScale, 1);
	cairo_move_to(byLayout.cr, 0, 0);
	pango_cairo_show_layout(byLayout.cr, layout);
	const double dLayoutAdvance = ziz::text::Advance(layout);
	const double dLayoutBaseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);

	Picture byGlyphs;
	const ziz::text::ShapedRun& run = ziz::text::Shaped(font, c.dEm, c.pszText);
	ASSERT_TRUE(run.drawable);
	EXPECT_EQ(run.advance, dLayoutAdvance);
	EXPECT_EQ(run.baseline, dLayoutBaseline);
	cairo_translate(byGlyphs.cr, c.dX, c.dY);
	cairo_scale(byGlyphs.cr, c.dXScale, 1);
	for (const ziz::text::ShapedRun::Stretch& stretch : run.stretches)
	{
		cairo_set_scaled_font(byGlyphs.cr, stretch.font);
		cairo_show_glyphs(byGlyphs.cr, run.glyphs.data() + stretch.first, static_cast<int>(stretch.count));
	}

	const std::vector<unsigned char> expected = byLayout.Pixels();
	const std::vector<unsigned char> actual = byGlyphs.Pixels();
	EXPECT_NE(expected, Picture().Pixels()) << "the layout drew nothing";
	EXPECT_TRUE(expected == actual) << "glyphs and layout differ";
	// Asked again, the cache gives the same run.
	EXPECT_EQ(&ziz::text::Shaped(font, c.dEm, c.pszText), &run);
}

INSTANTIATE_TEST_SUITE_P(Labels, ShapedRun, ::testing::ValuesIn(kRuns));

// Underlined and struck-out texts, and texts of several lines, are left to
// the layout, which draws their decorations and line breaks.
TEST(ShapedRunCache, LeavesDecoratedAndMultilineTextsToTheLayout)
{
	ziz::FontState underlined;
	underlined.underline = true;
	EXPECT_FALSE(ziz::text::Shaped(underlined, 12, "第12跨").drawable);
	ziz::FontState struck;
	struck.strikeOut = true;
	EXPECT_FALSE(ziz::text::Shaped(struck, 12, "第12跨").drawable);
	EXPECT_FALSE(ziz::text::Shaped({}, 12, "第一行\n第二行").drawable);
	EXPECT_TRUE(ziz::text::Shaped({}, 12, "第一行").drawable);
}

} // namespace
