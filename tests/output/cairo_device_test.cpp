// The cairo devices render GDI semantics: probed by pixels and ink boxes of a
// reference scene, plus the same scene as SVG and PDF.
#include "image_probe.h"

#include "align_flags.h"

#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{

using output_test::FindInk;
using output_test::InkInRow;
using output_test::InkNear;
using output_test::kBlack;
using output_test::kBlue;
using output_test::kGreen;
using output_test::kMagenta;
using output_test::kRed;
using output_test::kWhite;
using output_test::kYellow;
using output_test::Points;
using ziz::Colour;
using ziz::DevicePoint;
using ziz::DrawState;
using ziz::Figure;

using namespace ziz_test; // the alignment flags

// Written as UTF-8 bytes, three to a character, so the text does not depend on the compiler's
// source character set.
constexpr const char* kChinese = "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\x80"; // 中文一

// A state for outlines with a transparent background, so the gaps of a styled pen leave the page
// as it is unless a caller sets bkOpaque.
DrawState Pen(ziz::PenStyle style, Colour colour, double width = 1)
{
	DrawState s;
	s.pen.style = style;
	s.pen.colour = colour;
	s.pen.width = width;
	s.bkOpaque = false;
	return s;
}

// Fixes the face to Arial; the pixel metrics the alignment and escapement tests expect hold for
// that face.
DrawState Font(int height, unsigned align, Colour colour = kBlack)
{
	return ziz_test::Font("Arial", height, align, colour);
}

// Places in the scene that the probes look at.
constexpr int kLineX0 = 20, kLineX1 = 220;
constexpr int kPenRows[] = {20, 30, 40, 50, 60, 70}; // solid, dash, dot, dash-dot, dash-dot-dot, null
constexpr int kOpaqueDashRow = 80, kWideDashRow = 92;
constexpr DevicePoint kEvenOddStar{300, 70}, kWindingStar{400, 70};
constexpr double kStarRadius = 45;
// Boxes are given as left, top, right, bottom.
constexpr int kEllipse[] = {460, 20, 620, 120};
constexpr int kArcCcw[] = {20, 130, 120, 230}, kArcCw[] = {140, 130, 240, 230};
// Columns stand for left, centre and right alignment, rows for top, baseline and bottom, in the
// order of the flag arrays in DrawScene.
constexpr int kAlignX[] = {330, 450, 570}, kAlignY[] = {140, 200, 260};
constexpr DevicePoint kEscaped{40, 420};
constexpr DevicePoint kChineseAt{100, 300};
constexpr DevicePoint kCompatibleAt{300, 360}, kAdvancedAt{400, 360};
constexpr DevicePoint kOpaqueTextAt{500, 300};

// Five vertices on a circle, each 144 degrees on from the last, so that the edges cross as a
// pentagram. It starts at the top, because y grows downward: around (300, 70) vertex 0 is (300,
// 25), vertex 2 is (257, 56) and vertex 3 is (343, 56). Rounding puts the vertices on whole
// pixels.
std::vector<DevicePoint> Star(DevicePoint c)
{
	std::vector<DevicePoint> v;
	for (int k = 0; k < 5; ++k)
	{
		const double a = (-90 + 144 * k) * 3.14159265358979 / 180;
		v.push_back({std::round(c.x + kStarRadius * std::cos(a)), std::round(c.y + kStarRadius * std::sin(a))});
	}
	return v;
}

// Draws through the base class so that the image, SVG and PDF devices get the identical scene.
// Probes tell the shapes apart by colour and place, so a shape that is added or moved must stay
// out of the search windows of the others.
void DrawScene(ziz::Device& d)
{
	using ziz::PenStyle;
	// In the order of kPenRows, so index i picks both the style and its row.
	const PenStyle styles[] = {PenStyle::Solid,   PenStyle::Dash,       PenStyle::Dot,
	                           PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::Null};
	for (int i = 0; i < 6; ++i)
		d.Polyline(Points({{kLineX0, double(kPenRows[i])}, {kLineX1, double(kPenRows[i])}}), Pen(styles[i], kBlue));
	DrawState opaque = Pen(PenStyle::Dash, kBlue);
	opaque.bkOpaque = true;
	opaque.bkColour = kYellow;
	d.Polyline(Points({{kLineX0, kOpaqueDashRow}, {kLineX1, kOpaqueDashRow}}), opaque);
	d.Polyline(Points({{kLineX0, kWideDashRow}, {kLineX1, kWideDashRow}}), Pen(PenStyle::Dash, kBlue, 5));

	// Pentagrams: even-odd leaves the middle open, winding fills it.
	for (bool winding : {false, true})
	{
		DrawState s = Pen(PenStyle::Solid, kRed);
		s.brush.colour = kGreen;
		s.polyFillWinding = winding;
		Figure star;
		star.device = Star(winding ? kWindingStar : kEvenOddStar);
		// The device points carry the geometry; the logical list just gets the matching number of
		// points, left at their default values.
		star.logical.resize(5);
		d.Polygon(star, s);
	}

	DrawState ellipse = Pen(PenStyle::Solid, kRed, 3);
	ellipse.brush.colour = kBlue;
	d.Ellipse(Points({{double(kEllipse[0]), double(kEllipse[1])}, {double(kEllipse[2]), double(kEllipse[3])}}),
	          ellipse);

	// Arcs from 3 o'clock to 12 o'clock: a quarter counter-clockwise, three
	// quarters clockwise.
	for (bool clockwise : {false, true})
	{
		const int* b = clockwise ? kArcCw : kArcCcw;
		ziz::ArcFigure arc;
		arc.box = Points({{double(b[0]), double(b[1])}, {double(b[2]), double(b[3])}});
		// Start is the middle of the box's right edge and end the middle of its top edge. For the
		// box 20, 130, 120, 230 these are (120, 180) and (70, 130).
		arc.start = {double(b[2]), (b[1] + b[3]) / 2.0};
		arc.end = {(b[0] + b[2]) / 2.0, double(b[1])};
		arc.clockwise = clockwise;
		d.Arc(arc, Pen(PenStyle::Solid, kMagenta, 3));
	}

	const unsigned horizontal[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
	const unsigned vertical[] = {TA_TOP, TA_BASELINE, TA_BOTTOM};
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			d.Text(TextAt("Ex", kAlignX[i], kAlignY[j]), Font(-24, horizontal[i] | vertical[j]));

	DrawState escaped = Font(-24, TA_LEFT | TA_BASELINE, kRed);
	// Escapement counts tenths of a degree counter-clockwise, so 900 turns the baseline to run
	// straight up.
	escaped.font.escapement = 900;
	d.Text(TextAt("ESCAPED", kEscaped.x, kEscaped.y), escaped);

	DrawState chinese = Font(-40, TA_LEFT | TA_TOP);
	chinese.font.face = "\xE5\xAE\x8B\xE4\xBD\x93"; // 宋体
	d.Text(TextAt(kChinese, kChineseAt.x, kChineseAt.y), chinese);

	// The same text under a y-up page transform: upright when compatible,
	// mirrored when advanced.
	for (bool advanced : {false, true})
	{
		DrawState s = Font(-40, TA_LEFT | TA_TOP, kBlue);
		s.graphicsMode = advanced ? ziz::GraphicsMode::Advanced : ziz::GraphicsMode::Compatible;
		// Maps a logical y to 480 - y, which makes the logical y axis point up.
		s.page = {1, 0, 0, -1, 0, 480};
		const DevicePoint at = advanced ? kAdvancedAt : kCompatibleAt;
		ziz::TextRun run = TextAt("L", at.x, at.y);
		// The logical origin has to lead to the same place as the device origin: y 360 on the
		// device is 120 here, and the page transform turns 120 back into 360.
		run.logicalOrigin = {int(at.x), int(480 - at.y)};
		d.Text(run, s);
	}

	DrawState opaqueText = Font(-24, TA_LEFT | TA_TOP);
	opaqueText.bkOpaque = true;
	opaqueText.bkColour = kYellow;
	d.Text(TextAt("--", kOpaqueTextAt.x, kOpaqueTextAt.y), opaqueText);
}

// Draws the scene once for the whole suite and shares the image among the tests, which only read
// pixels from it and so do not depend on their order. The picture is also written to the output
// folder as a PNG.
class OutputScene : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		image = new ziz::ImageDevice(640, 480);
		DrawScene(*image);
		std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
		image->SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/output_reference_scene.png");
	}
	static void TearDownTestSuite()
	{
		delete image;
		image = nullptr;
	}
	static ziz::ImageDevice* image;
};
ziz::ImageDevice* OutputScene::image = nullptr;

// Pixels along each styled line, as offsets from its start: on (pen colour)
// or off (background) by the GDI patterns dash 18/6, dot 3/3, dash-dot
// 9/6/3/6 and dash-dot-dot 9/3/3/3/3/3.
TEST_F(OutputScene, PenStylesFollowTheGdiPatterns)
{
	struct Probe
	{
		int row;
		int offset;
		bool on;
	};
	// Each probe sits inside a dash or a gap. The dash pattern repeats after 24 pixels: offset 20
	// is in the gap from 18 to 23, and 30 is 6 pixels into the next dash. For dash-dot the runs
	// are 0 to 8 on, 9 to 14 off, 15 to 17 on and 18 to 23 off, so 12 is off, 16 on and 21 off.
	const Probe probes[] = {
	    {kPenRows[0], 20, true}, {kPenRows[0], 150, true}, {kPenRows[1], 10, true},  {kPenRows[1], 20, false},
	    {kPenRows[1], 30, true}, {kPenRows[2], 1, true},   {kPenRows[2], 4, false},  {kPenRows[2], 7, true},
	    {kPenRows[3], 5, true},  {kPenRows[3], 12, false}, {kPenRows[3], 16, true},  {kPenRows[3], 21, false},
	    {kPenRows[4], 5, true},  {kPenRows[4], 10, false}, {kPenRows[4], 13, true},  {kPenRows[4], 16, false},
	    {kPenRows[4], 19, true}, {kPenRows[4], 22, false}, {kPenRows[5], 10, false}, {kPenRows[5], 100, false},
	};
	for (const Probe& p : probes)
	{
		const Colour expected = p.on ? kBlue : kWhite;
		EXPECT_EQ(image->PixelAt(kLineX0 + p.offset, p.row), expected) << "row " << p.row << " offset " << p.offset;
	}
}

TEST_F(OutputScene, OpaqueBackgroundFillsDashGapsAndWideDashedPensDrawSolid)
{
	// Offset 10 lies in the first dash and 20 in the gap after it, which now shows the background
	// colour.
	EXPECT_EQ(image->PixelAt(kLineX0 + 10, kOpaqueDashRow), kBlue);
	EXPECT_EQ(image->PixelAt(kLineX0 + 20, kOpaqueDashRow), kYellow);
	// A 5-pixel pen with a dash style is solid: no gap at offset 20.
	for (int dy = -2; dy <= 2; ++dy)
		EXPECT_EQ(image->PixelAt(kLineX0 + 20, kWideDashRow + dy), kBlue) << dy;
	// The 5-pixel pen covers the rows from -2 to +2 around its centre, so row +4 is clear of it.
	EXPECT_EQ(image->PixelAt(kLineX0 + 20, kWideDashRow + 4), kWhite);
}

TEST_F(OutputScene, PolygonFillRuleAndOutline)
{
	// Tips are filled with either rule; the middle only with winding.
	for (DevicePoint c : {kEvenOddStar, kWindingStar})
		EXPECT_EQ(image->PixelAt(int(c.x), int(c.y - 0.75 * kStarRadius)), kGreen);
	// The outline winds twice around the middle: an even count, which the even-odd rule leaves
	// open, but not zero, so the winding rule fills it.
	EXPECT_EQ(image->PixelAt(int(kEvenOddStar.x), int(kEvenOddStar.y)), kWhite);
	EXPECT_EQ(image->PixelAt(int(kWindingStar.x), int(kWindingStar.y)), kGreen);
	// The red outline spans the star's vertices.
	const auto outline = FindInk(*image, kRed, 250, 15, 349, 125);
	// The search window ends at column 349, before the second star's leftmost vertex at 357, so
	// the box found is that of the even-odd star alone.
	ASSERT_TRUE(outline);
	const std::vector<DevicePoint> v = Star(kEvenOddStar);
	EXPECT_NEAR(outline->top, v[0].y, 1.5);
	EXPECT_NEAR(outline->left, v[2].x, 2.5);  // the vertex at 198°
	EXPECT_NEAR(outline->right, v[3].x, 2.5); // the vertex at 342°
}

TEST_F(OutputScene, EllipseIsFilledAndOutlinedInsideItsBox)
{
	const int cx = (kEllipse[0] + kEllipse[2]) / 2, cy = (kEllipse[1] + kEllipse[3]) / 2;
	EXPECT_EQ(image->PixelAt(cx, cy), kBlue);
	EXPECT_EQ(image->PixelAt(cx, kEllipse[1]), kRed);
	EXPECT_EQ(image->PixelAt(kEllipse[0] + 3, kEllipse[1] + 3), kWhite); // corner of the box
	const auto ink = FindInk(*image, kRed, kEllipse[0] - 5, kEllipse[1] - 5, kEllipse[2] + 5, kEllipse[3] + 5);
	ASSERT_TRUE(ink);
	// The 3-pixel pen is centred on the outline and reaches one pixel outside the box: from 460
	// out to 459 on the left, and to 620 on the right, where the box's last own column is 619.
	EXPECT_NEAR(ink->left, kEllipse[0] - 1, 1.5);
	EXPECT_NEAR(ink->right, kEllipse[2], 1.5);
	EXPECT_NEAR(ink->top, kEllipse[1] - 1, 1.5);
	EXPECT_NEAR(ink->bottom, kEllipse[3], 1.5);
}

// Both arcs go from 3 o'clock to 12 o'clock; only the direction differs.
TEST_F(OutputScene, ArcsRunInTheirDirection)
{
	// Gives the pixel position of an angle on the arc. The radius is half the box width less half
	// a pixel, 49.5 here, and the sine is subtracted because y grows downward: 45 degrees in the
	// box 20, 130, 120, 230 comes to about (105, 145).
	const auto onArc = [](const int* b, double degrees) {
		const double cx = (b[0] + b[2]) / 2.0, cy = (b[1] + b[3]) / 2.0, r = (b[2] - b[0]) / 2.0 - 0.5;
		const double a = degrees * 3.14159265358979 / 180;
		return DevicePoint{cx + r * std::cos(a), cy - r * std::sin(a)}; // counter-clockwise degrees on screen
	};
	struct Probe
	{
		const int* box;
		double degrees;
		bool inked;
	};
	// One probe in the middle of each quadrant. The counter-clockwise arc inks the first quadrant
	// alone and the clockwise one the other three, so a swapped direction fails at all eight
	// probes.
	const Probe probes[] = {
	    {kArcCcw, 45, true}, {kArcCcw, 135, false}, {kArcCcw, 225, false}, {kArcCcw, 315, false},
	    {kArcCw, 45, false}, {kArcCw, 135, true},   {kArcCw, 225, true},   {kArcCw, 315, true},
	};
	for (const Probe& p : probes)
	{
		const DevicePoint at = onArc(p.box, p.degrees);
		EXPECT_EQ(InkNear(*image, int(at.x), int(at.y), kMagenta, 1), p.inked)
		    << (p.box == kArcCw ? "clockwise" : "counter-clockwise") << " at " << p.degrees;
	}
}

TEST_F(OutputScene, TextAlignmentPlacesTheBoxAroundTheReferencePoint)
{
	// "Ex" has no descender: its ink ends on the baseline. Cap height of a
	// 24-pixel Arial em is about 17 pixels, the descent 5, the ascent 22.
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
		{
			// The rows are 60 pixels apart and the window below is 51 high, so it holds no ink
			// from the rows above or below.
			const int x = kAlignX[i], y = kAlignY[j];
			const auto ink = FindInk(*image, kBlack, x - 60, y - 26, x + 60, y + 24);
			ASSERT_TRUE(ink) << i << "," << j;
			SCOPED_TRACE(testing::Message() << "alignment " << i << "," << j);
			// Picks the part of the ink that the alignment pins to x: the left edge, the centre or
			// the right edge. The one-pixel shift allows for the blank margin beside the glyphs.
			const double dInkX[] = {ink->left - 1.0, ink->CentreX(), ink->right + 1.0};
			EXPECT_NEAR(dInkX[i], x, 2);
			// Turns the reference point into the expected baseline: an ascent below it for top, on
			// it for baseline, a descent above it for bottom. For y = 260 and bottom alignment
			// that is 255, and the last inked row is 254.
			const int baseline = j == 0 ? y + 22 : j == 1 ? y : y - 5;
			EXPECT_NEAR(ink->bottom, baseline - 1, 1.5);
			EXPECT_NEAR(ink->Height(), 17, 2);
		}
}

TEST_F(OutputScene, EscapedTextRunsUpward)
{
	// The other red shapes, the star outlines and the ellipse, lie above row 200, so the window
	// holds just this text.
	const auto ink = FindInk(*image, kRed, 0, 200, 200, 479);
	ASSERT_TRUE(ink);
	EXPECT_GT(ink->Height(), 3 * ink->Width());
	EXPECT_NEAR(ink->bottom, kEscaped.y - 1, 3); // starts at the reference point…
	EXPECT_LE(ink->right, kEscaped.x + 1);       // …with the glyph tops to the left
	// Turned by 90 degrees, the cap height of about 17 pixels is measured to the left of the
	// reference point.
	EXPECT_NEAR(ink->left, kEscaped.x - 17, 2);
}

// 一 is a single horizontal stroke: wide and flat. A missing glyph would
// show as a tall box instead.
TEST_F(OutputScene, ChineseTextRendersChineseGlyphs)
{
	const auto all = FindInk(*image, kBlack, int(kChineseAt.x) - 2, int(kChineseAt.y) - 2, 260, 360);
	ASSERT_TRUE(all);
	// Three glyphs one em (40 pixels) apart, their ink inside the advances.
	EXPECT_GE(all->left, kChineseAt.x);
	EXPECT_LE(all->left, kChineseAt.x + 8);
	// Three advances of 40 pixels make 120; the blank margins at both ends bring the ink to about
	// 110.
	EXPECT_NEAR(all->Width(), 110, 10);
	// The third glyph's cell starts 80 pixels in, so searching from 81 leaves out the first two.
	const auto one = FindInk(*image, kBlack, int(kChineseAt.x) + 81, int(kChineseAt.y) - 2, 260, 360);
	ASSERT_TRUE(one);
	EXPECT_GT(one->Width(), 30);
	EXPECT_LT(one->Height(), 8);
}

// "L": the foot is at the bottom when upright, at the top when mirrored.
TEST_F(OutputScene, AdvancedModeMirrorsTextUnderAFlippedAxis)
{
	// Each window is 50 columns wide and starts 5 before its own reference point, so the two
	// letters, 100 pixels apart, are measured separately. The rows reach 60 pixels to either side
	// of the reference row 360.
	const auto upright = FindInk(*image, kBlue, int(kCompatibleAt.x) - 5, 300, int(kCompatibleAt.x) + 45, 420);
	const auto mirrored = FindInk(*image, kBlue, int(kAdvancedAt.x) - 5, 300, int(kAdvancedAt.x) + 45, 420);
	ASSERT_TRUE(upright && mirrored);
	EXPECT_GE(upright->top, kCompatibleAt.y);   // below the reference point
	EXPECT_LE(mirrored->bottom, kAdvancedAt.y); // above it
	EXPECT_NEAR(upright->Height(), mirrored->Height(), 1);
	// Counts the inked pixels of one row across the letter: many in the foot of the L, few where
	// only the stem is.
	const auto footWidth = [](const output_test::InkBox& b, int row) {
		return InkInRow(*image, row, b.left, b.right);
	};
	// Both rows are taken one pixel inside the box, away from its outermost rows, where smoothing
	// may leave partial ink.
	EXPECT_GT(footWidth(*upright, upright->bottom - 1), 2 * footWidth(*upright, upright->top + 1));
	EXPECT_GT(footWidth(*mirrored, mirrored->top + 1), 2 * footWidth(*mirrored, mirrored->bottom - 1));
}

TEST_F(OutputScene, OpaqueBackgroundFillsTheTextCell)
{
	// The cell of "--" runs from the top (ascent above the baseline) to the
	// descent below it; the glyphs leave most of it to the background.
	EXPECT_EQ(image->PixelAt(int(kOpaqueTextAt.x) + 2, int(kOpaqueTextAt.y) + 2), kYellow);
	// Two pixels above the reference point is outside the cell, since top alignment starts the
	// cell at that point.
	EXPECT_EQ(image->PixelAt(int(kOpaqueTextAt.x) + 2, int(kOpaqueTextAt.y) - 2), kWhite);
	const auto cell = FindInk(*image, kYellow, int(kOpaqueTextAt.x) - 5, int(kOpaqueTextAt.y) - 5, 639, 360);
	ASSERT_TRUE(cell);
	EXPECT_NEAR(cell->Height(), 27, 1.5); // 1.117 × 24
}

TEST(OutputText, FontAttributesChangeTheInk)
{
	// What is measured of one drawn sample, so that a changed font attribute can be compared with
	// the plain font.
	struct Ink
	{
		output_test::InkBox box;
		int pixels = 0;
		int slant = 0; // how much further right the top row starts than the bottom row
	};
	// Draws "HHHH" on a fresh image after adjust has changed the font, so each sample differs from
	// the plain one in a single attribute. The straight stems of the H make a slant easy to
	// measure.
	const auto draw = [](auto&& adjust) {
		ziz::ImageDevice image(200, 60);
		DrawState s = Font(-30, TA_LEFT | TA_BASELINE);
		adjust(s.font);
		image.Text(TextAt("HHHH", 10, 40), s);
		Ink ink;
		ink.box = *FindInk(image, kBlack, 0, 0, 199, 59);
		for (int y = 0; y < 60; ++y)
			ink.pixels += InkInRow(image, y, 0, 199);
		const auto top = FindInk(image, kBlack, 0, ink.box.top + 1, 199, ink.box.top + 1);
		// Row 39 is the last one above the baseline at 40. The bottom of the ink box would not do,
		// because an underline extends the box below the letters.
		const auto bottom = FindInk(image, kBlack, 0, 39, 199, 39);
		ink.slant = top->left - bottom->left;
		return ink;
	};
	const Ink plain = draw([](ziz::FontState&) {});
	const Ink bold = draw([](ziz::FontState& f) { f.weight = 700; });
	const Ink italic = draw([](ziz::FontState& f) { f.italic = true; });
	const Ink underlined = draw([](ziz::FontState& f) { f.underline = true; });
	// Integer arithmetic for a factor of 1.15: bold must have at least 15 percent more ink than
	// plain.
	EXPECT_GT(bold.pixels, plain.pixels * 23 / 20);
	EXPECT_NEAR(plain.slant, 0, 1);
	EXPECT_GT(italic.slant, 3);
	EXPECT_GT(underlined.box.bottom, plain.box.bottom + 1); // a rule below the baseline
	EXPECT_GT(underlined.pixels, plain.pixels);
}

TEST(OutputPrimitives, HollowAndHatchedBrushes)
{
	ziz::ImageDevice image(100, 50);
	DrawState s = Pen(ziz::PenStyle::Solid, kRed);
	// A hollow brush leaves the inside untouched, while the pen still draws the outline.
	s.brush.style = ziz::BrushStyle::Hollow;
	image.Rectangle(Points({{5, 5}, {45, 45}}), s);
	s.brush.style = ziz::BrushStyle::Hatched;
	s.brush.hatch = ziz::HatchStyle::Horizontal;
	s.brush.colour = kBlue;
	image.FillRect(Points({{55, 5}, {95, 45}}), s.brush, s);
	EXPECT_EQ(image.PixelAt(5, 20), kRed);    // outline on the first pixel column
	EXPECT_EQ(image.PixelAt(44, 20), kRed);   // and on the last inside the box
	EXPECT_EQ(image.PixelAt(45, 20), kWhite); // the right edge is exclusive
	EXPECT_EQ(image.PixelAt(25, 25), kWhite); // hollow
	// The hatch is anchored to the device origin and not to the rectangle: the rows are 8 and 16,
	// although the rectangle starts at 5.
	EXPECT_EQ(image.PixelAt(60, 8), kBlue);   // hatch rows every 8 pixels
	EXPECT_EQ(image.PixelAt(60, 9), kWhite);
	EXPECT_EQ(image.PixelAt(60, 16), kBlue);
}

TEST(OutputPrimitives, BadInputIsIgnoredAndErrorsAreKeptAsState)
{
	ziz::ImageDevice image(20, 20);
	const double nan = std::nan("");
	const DrawState s = Pen(ziz::PenStyle::Solid, kBlack);
	// Each of these calls has input that cannot be drawn as it stands: a coordinate that is not a
	// number, a polygon of one point, an ellipse without width, text at an undefined place and
	// bytes that are not UTF-8. A cairo error sticks to its context, so one that got through would
	// still show in IsOk.
	image.Polyline(Points({{0, 0}, {nan, 10}}), s);
	image.Polygon(Points({{1, 1}}), s);
	image.Ellipse(Points({{5, 5}, {5, 15}}), s);
	image.Text(TextAt("x", nan, 5), Font(-10, 0));
	image.Text(TextAt("bad \xFF\xFE utf-8", 10, 12), Font(-10, 0));
	EXPECT_TRUE(image.IsOk()) << image.Status();
	EXPECT_EQ(image.PixelAt(0, 5), kWhite);

	// 1048576 pixels a side is beyond the size cairo allows for an image surface, so the device
	// starts out in its error state.
	ziz::ImageDevice huge(1 << 20, 1 << 20);
	EXPECT_FALSE(huge.IsOk());
	// Drawing on a failed device must simply return; the failure is then read from SavePng and
	// Status.
	huge.Polyline(Points({{0, 0}, {10, 10}}), s);
	EXPECT_FALSE(huge.SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/never.png"));
	// This is cairo's own text for success, so any other text means the error was kept.
	EXPECT_NE(huge.Status(), "no error has occurred");

	ziz::PdfDevice pdf("/nonexistent-folder/x.pdf", {});
	// The folder does not exist, so the file cannot be created. StartPage must then fail too, as
	// no document is open.
	EXPECT_FALSE(pdf.StartDoc("x"));
	EXPECT_FALSE(pdf.StartPage());
	EXPECT_FALSE(pdf.IsOk());
}

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), {}};
}

// One field of pdfinfo's report, e.g. "Pages" → "2".
std::string PdfInfo(const std::string& path, const std::string& field)
{
	std::string out;
	// Runs pdfinfo through the shell, with the path in single quotes so that spaces survive. Error
	// output joins the normal output, and if the tool or the field is absent the result stays
	// empty and the caller's comparison fails.
	if (FILE* p = popen(("pdfinfo '" + path + "' 2>&1").c_str(), "r"))
	{
		char buffer[512];
		while (std::fgets(buffer, sizeof buffer, p))
		{
			std::string line(buffer);
			// Searching backwards from position 0 is a prefix test. The colon belongs to the
			// prefix, so "Page" would not match the line for "Pages".
			if (line.rfind(field + ":", 0) != 0)
				continue;
			// Cuts off the name and the colon, then the padding in front and the line end behind:
			// "Pages:     2" with its newline becomes "2".
			out = line.substr(field.size() + 1);
			out.erase(0, out.find_first_not_of(' '));
			out.erase(out.find_last_not_of(" \n") + 1);
		}
		pclose(p);
	}
	return out;
}

TEST(OutputVector, SceneAsSvgAndPdf)
{
	const std::string dir = ZIZ_TEST_OUTPUT_DIR;
	std::filesystem::create_directories(dir);
	const std::string svgPath = dir + "/output_reference_scene.svg";
	{
		ziz::SvgDevice svg(svgPath, 640, 480);
		DrawScene(svg);
		// Finish completes the file, so the closing tag can be looked for once the device's scope
		// has ended.
		EXPECT_TRUE(svg.Finish()) << svg.Status();
	}
	const std::string svgText = ReadAll(svgPath);
	EXPECT_NE(svgText.find("<svg"), std::string::npos);
	EXPECT_NE(svgText.find("width=\"640px\""), std::string::npos);
	EXPECT_NE(svgText.rfind("</svg>"), std::string::npos);

	// A page of 640 × 480 dots at 96 dpi.
	const std::string pdfPath = dir + "/output_reference_scene.pdf";
	// The page size is in millimetres: 640 dots at 96 dpi are 169.33 mm and 480 are 127 mm. One
	// device dot then equals one pixel of the image scene.
	ziz::PdfDevice pdf(pdfPath, {640 * 25.4 / 96, 480 * 25.4 / 96, 96});
	ASSERT_TRUE(pdf.StartDoc("Reference scene"));
	ASSERT_TRUE(pdf.StartPage());
	DrawScene(pdf);
	ASSERT_TRUE(pdf.EndPage());
	ASSERT_TRUE(pdf.EndDoc()) << pdf.Status();
	EXPECT_EQ(PdfInfo(pdfPath, "Pages"), "1");
	// In points of 1/72 inch, 640 dots at 96 dpi are 480 and 480 dots are 360.
	EXPECT_EQ(PdfInfo(pdfPath, "Page size"), "480 x 360 pts");
	EXPECT_EQ(PdfInfo(pdfPath, "Title"), "Reference scene");
}

TEST(OutputVector, PdfWritesOnePagePerPrintedPageAndAbortRemovesTheFile)
{
	const std::string path = std::string(ZIZ_TEST_OUTPUT_DIR) + "/output_three_pages.pdf";
	{
		ziz::PdfDevice pdf(path, {210, 297, 300});
		// 210 mm at 300 dpi are 210 / 25.4 * 300 = 2480.3 dots, cut to whole dots.
		EXPECT_EQ(pdf.Caps().widthPixels, 2480);
		EXPECT_EQ(pdf.Caps().HorzSizeMm(), 210);
		EXPECT_TRUE(pdf.Caps().printing);
		ASSERT_TRUE(pdf.StartDoc("three"));
		// A second StartDoc is refused while a document is open and leaves the open one usable, as
		// the three pages that follow show.
		EXPECT_FALSE(pdf.StartDoc("again"));
		for (int page = 0; page < 3; ++page)
		{
			ASSERT_TRUE(pdf.StartPage());
			pdf.Text(TextAt("Page " + std::to_string(page + 1), 300, 300), Font(-100, 0));
			ASSERT_TRUE(pdf.EndPage());
		}
		EXPECT_TRUE(pdf.EndDoc());
		EXPECT_EQ(pdf.PagesPrinted(), 3);
	}
	EXPECT_EQ(PdfInfo(path, "Pages"), "3");
	EXPECT_EQ(PdfInfo(path, "Page size"), "595.276 x 841.89 pts (A4)");

	const std::string aborted = std::string(ZIZ_TEST_OUTPUT_DIR) + "/output_aborted.pdf";
	ziz::PdfDevice pdf(aborted, {});
	ASSERT_TRUE(pdf.StartDoc("aborted"));
	pdf.StartPage();
	// Aborting with a page still open must work as well and leaves no file behind.
	pdf.AbortDoc();
	EXPECT_FALSE(std::filesystem::exists(aborted));
}

// A streamed document: the sink receives the whole PDF; a sink that refuses
// fails the document; after AbortDoc the sink hears nothing more.
TEST(OutputVector, PdfStreamsThroughItsSink)
{
	std::string received;
	int refuseAfter = -1; // calls the sink accepts; -1 for all
	int calls = 0;
	// Captures by reference, so setting refuseAfter or clearing received also affects devices that
	// were built earlier. Refused data is neither counted nor stored.
	const auto sink = [&](const unsigned char* data, std::size_t length) {
		if (refuseAfter >= 0 && calls >= refuseAfter)
			return false;
		++calls;
		received.append(reinterpret_cast<const char*>(data), length);
		return true;
	};
	// Prints one page from a clean log. Text and EndPage run even if the start failed, so a
	// refusing sink also tests that they cope; EndDoc is reached only if both earlier results were
	// good.
	const auto print = [&](ziz::PdfDevice& pdf) {
		received.clear();
		calls = 0;
		const bool started = pdf.StartDoc("streamed") && pdf.StartPage();
		pdf.Text(TextAt("Streamed", 100, 100), Font(-50, 0));
		const bool paged = pdf.EndPage();
		return started && paged && pdf.EndDoc();
	};

	ziz::PdfDevice pdf(sink, {210, 297, 300});
	ASSERT_TRUE(print(pdf)) << pdf.Status();
	EXPECT_EQ(received.rfind("%PDF-", 0), 0u);
	EXPECT_NE(received.find("%%EOF"), std::string::npos);
	const std::string path = std::string(ZIZ_TEST_OUTPUT_DIR) + "/output_streamed.pdf";
	// The temporary stream is destroyed at the end of the statement, which flushes and closes the
	// file before pdfinfo reads it.
	std::ofstream(path, std::ios::binary) << received;
	EXPECT_EQ(PdfInfo(path, "Pages"), "1");
	EXPECT_EQ(PdfInfo(path, "Title"), "streamed");

	// Zero accepted calls: the sink refuses the very first data, so the document has to fail and
	// nothing is received.
	refuseAfter = 0;
	ziz::PdfDevice refused(sink, {210, 297, 300});
	EXPECT_FALSE(print(refused));
	EXPECT_TRUE(received.empty());

	// The sink accepts data again, so an unchanged size after AbortDoc means that it was not given
	// any, and not that it refused.
	refuseAfter = -1;
	ziz::PdfDevice aborted(sink, {210, 297, 300});
	ASSERT_TRUE(aborted.StartDoc("aborted"));
	// Taken after StartDoc, because starting the document may already have sent data.
	const std::size_t before = received.size();
	aborted.AbortDoc();
	EXPECT_EQ(received.size(), before);
}

} // namespace
