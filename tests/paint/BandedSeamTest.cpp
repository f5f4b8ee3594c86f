// Primitives across the seams between bands: labels of one and of several
// lines, curves and outlines, miter joins and long level strokes come out of
// a banded frame as drawn at once.
#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <gtest/gtest.h>

#include <string>

#include "BandedTestSupport.h"

namespace
{

using namespace bandedtest;

// Plain labels and single segments reach only a few rows beyond their ink
// in a frame's list. Labels with ascenders and descenders in every vertical
// alignment, on a transparent and an opaque background, and segments of thin
// and wide pens, stepped by fractions of a pixel down the picture, come out
// as drawn at once, in the bands of a first frame and in the thinner bands
// cut by the work of the frames before.
struct LabelRowsCase
{
	const char* pszName;
	unsigned nAlign; // TA_TOP, TA_BASELINE, TA_BOTTOM
	bool bOpaque;
};

const LabelRowsCase kLabelRowsCases[] = {
    {"TopTransparent", 0, false}, {"BaselineTransparent", 24, false}, {"BottomTransparent", 8, false},
    {"TopOpaque", 0, true},       {"BaselineOpaque", 24, true},       {"BottomOpaque", 8, true},
};

void LabelsAndSegments(ziz::Device& device, const LabelRowsCase& c)
{
	ziz::DrawState state;
	state.textAlign = ziz::TextAlignOf(c.nAlign);
	state.bkOpaque = c.bOpaque;
	state.bkColour = RGB(255, 255, 0);
	for (int i = 0; i < 1200; ++i)
	{
		const double y = i * 0.2537;
		state.textColour = RGB(0, 0, i % 256);
		device.Text(Label(i % 3 ? "Agy|_^" : "QWj,'", (i * 37) % (kWidth - 40), y), state);
		state.pen.width = i % 3 == 0 ? 1 : i % 3 == 1 ? 3 : 7;
		state.pen.colour = RGB(i % 256, 0, 0);
		device.Polyline(Points({{(i * 53) % kWidth + 0.5, y}, {(i * 53 + 25) % kWidth + 0.5, y + (i % 5) * 0.75}}),
		                state);
	}
}

class BandedLabelRows : public ::testing::TestWithParam<LabelRowsCase>
{
protected:
	void TearDown() override { ziz::SetPaintWorkers(0); }
};

TEST_P(BandedLabelRows, PaintThePixelsOfDirectPaintingAcrossBandSeams)
{
	ziz::SetPaintWorkers(1);
	ziz::ImageDevice direct(kWidth, kHeight);
	LabelsAndSegments(direct, GetParam());

	ziz::SetPaintWorkers(8);
	ziz::ImageDevice banded(kWidth, kHeight);
	for (int nFrame = 0; nFrame < 3; ++nFrame)
	{
		banded.Clear(RGB(255, 255, 255));
		banded.BeginFrame();
		LabelsAndSegments(banded, GetParam());
		banded.EndFrame();
		EXPECT_EQ(Differences(direct, banded), 0) << "frame " << nFrame;
	}
}

INSTANTIATE_TEST_SUITE_P(Alignments, BandedLabelRows, ::testing::ValuesIn(kLabelRowsCases),
                         [](const ::testing::TestParamInfo<LabelRowsCase>& param) { return param.param.pszName; });

// Labels of several lines, broken by each of the separators that start a
// line, in every vertical alignment: in the bands of a frame each of their
// lines reaches its rows.
TEST(BandedFrame, LabelsOfSeveralLinesReachTheRowsOfAllTheirLines)
{
	const char* const kTexts[] = {"Pier 2\r\nM = 12.5\r\nV = 3.1\r\nN = 0",
	                              "A\nB\nC\nD\nE",
	                              "A\rB\rC\rD",
	                              "A\u2028B\u2028C\u2028D",
	                              "A\u2029B\u2029C\u2029D",
	                              "A\xC2\x85"
	                              "B\xC2\x85"
	                              "C"};
	auto draw = [&](ziz::Device& device, unsigned nAlign) {
		Backdrop(device, 0);
		ziz::DrawState state;
		state.textAlign = ziz::TextAlignOf(nAlign);
		state.font.heightPixels = 19;
		int i = 0;
		for (const char* pszText : kTexts)
			for (double y : {30.25, 150.5, 270.0})
				device.Text(Label(pszText, 20 + 60 * (i++ % 6), y), state);
	};
	for (unsigned nAlign : {0u, 24u, 8u})
	{
		ziz::SetPaintWorkers(1);
		ziz::ImageDevice direct(kWidth, kHeight);
		draw(direct, nAlign);
		ziz::SetPaintWorkers(8);
		ziz::ImageDevice banded(kWidth, kHeight);
		banded.BeginFrame();
		draw(banded, nAlign);
		banded.EndFrame();
		EXPECT_EQ(Differences(direct, banded), 0) << "alignment " << nAlign;
	}
	ziz::SetPaintWorkers(0);
}

// Curves and outlines across band seams: ellipses and arcs in pens of
// several widths and styles with solid, hatched and hollow brushes, hatched
// and hollow polygons with a one-pixel pen and wide polylines, at fractions
// of a pixel down the picture. On 2 to 8 workers they come out as drawn at
// once: a stroke is not antialiased differently where a band cuts it.
void CurvesAcrossSeams(ziz::Device& device)
{
	ziz::DrawState state;
	const ziz::PenStyle styles[] = {ziz::PenStyle::Solid, ziz::PenStyle::Dash, ziz::PenStyle::DashDot};
	const double widths[] = {1, 2, 3, 7};
	for (int i = 0; i < 2100; ++i)
	{
		const double x = (i * 37) % (kWidth - 60) + 0.25 * (i % 4);
		const double y = (i * 0.1373) - 20;
		state.pen.width = widths[i % 4];
		state.pen.style = styles[i % 3];
		state.pen.colour = RGB(i % 256, (i * 7) % 256, 120);
		state.brush.style = static_cast<ziz::BrushStyle>(i % 3);
		state.brush.hatch = static_cast<ziz::HatchStyle>(i % 6);
		state.brush.colour = RGB(30, (i * 3) % 256, 200);
		switch (i % 5)
		{
		case 0:
			device.Ellipse(Points({{x, y}, {x + 20 + i % 50, y + 15 + i % 70}}), state);
			break;
		case 1: {
			ziz::ArcFigure arc;
			arc.box = Points({{x, y}, {x + 60, y + 10 + i % 90}});
			arc.start = {x + 60, y};
			arc.end = {x, y + 100};
			arc.clockwise = i % 2;
			device.Arc(arc, state);
			break;
		}
		case 2:
		case 3:
			state.pen.width = 1;
			device.Polygon(Points({{x, y}, {x + 50, y + 30.5}, {x + 10, y + 61.25}, {x + 35, y + 5}}), state);
			break;
		default:
			state.pen.width = 3 + i % 12;
			device.Polyline(Points({{x, y}, {x + 40, y + 17.75}, {x + 5, y + 44.5}}), state);
			break;
		}
	}
}

TEST(BandedFrame, CurvesAndOutlinesAcrossSeamsAreDrawnAsAtOnce)
{
	ExpectBandedAsDirect(CurvesAcrossSeams, {2, 3, 5, 8});
}

// Thin polylines whose corners, miter-joined, lie rows away from the seams
// their next segments cross, some of them beyond the picture's left edge
// (as a fuzzed stream had one), at quarter pixels. cairo works a miter's
// point out from device coordinates, so a band that moved its origin to its
// first row shaded whole segments a level apart from direct painting.
void JoinsAwayFromSeams(ziz::Device& device)
{
	ziz::DrawState state;
	for (int i = 0; i < 2100; ++i)
	{
		const double x = (i * 53) % (kWidth + 40) - 40 + 0.25 * (i % 4);
		const double y = (i * 0.1371) - 10 + 0.25 * (i % 3);
		const double run = 30 + i % 150, rise = 8 + (i * 7) % 90;
		state.pen.colour = RGB((i * 5) % 256, (i * 11) % 256, 60);
		device.Polyline(Points({{x + (i % 2 ? 20 : -20), y + 40}, {x, y}, {x + run, y + rise}}), state);
	}
	state.pen.colour = RGB(0, 0, 0);
	device.Polyline(Points({{40, 60}, {460, 250}, {512, 0}, {-32, 288}, {-32, 224}, {96, 288}, {0, 224}}), state);
}

TEST(BandedFrame, MiterJoinsAwayFromSeamsShadeTheSegmentsAsDirectly)
{
	ExpectBandedAsDirect(JoinsAwayFromSeams, {2, 3, 4, 5, 8});
}

// Thin shapes whose edges come into bands from the rows above: narrow
// ellipses (as a fuzzed stream had one), slivers of polygons and thin boxes,
// their tops at every quarter pixel down the picture. cairo's scan converter
// samples the first row of its clip where edges come into it from above,
// rather than working out the coverage of a row they only pass through, so
// a band clipped at its first row shaded that row a few levels apart from
// direct painting.
void EdgesFromAbove(ziz::Device& device)
{
	Backdrop(device, 0);
	ziz::DrawState state;
	state.brush.style = ziz::BrushStyle::Hollow;
	for (int i = 0; i < 4 * kHeight; ++i)
	{
		const double top = i * 0.25 - 4, x = 3 + (i * 7) % (kWidth - 10);
		state.pen.colour = RGB(i % 200, 40, 120);
		device.Ellipse(Points({{x + 0.5, top}, {x + 2.5 + i % 3, top + 60 + i % 90}}), state);
		device.Polygon(Points({{x + 4, top}, {x + 5.75, top + 50}, {x + 3.5, top + 80}}), state);
		device.Rectangle(Points({{x + 1.25, top + 0.5}, {x + 3.5, top + 40}}), state);
	}
	// The fuzzed ellipse, as far above the seam at row 50 as it was above
	// the one at row 48 of its picture.
	device.Ellipse(Points({{45.5, 42.5}, {49, 209}}), state);
}

TEST(BandedFrame, EdgesFromAboveShadeABandsFirstRowAsDirectly)
{
	ExpectBandedAsDirect(EdgesFromAbove, {2, 3, 4, 5, 8});
}

// Widened pens' dashes longer than a band is high, on nearly upright lines
// from far above the picture to below it and on the fuzzed polygon of
// points far beyond it. cairo's dash stroker drops a dash whose ends both
// lie beyond its clip, so a band left out every dash that crossed it whole.
void LongDashes(ziz::Device& device)
{
	Backdrop(device, 0);
	ziz::DrawState state;
	state.bkOpaque = false;
	state.pen.widened = true;
	const ziz::PenStyle styles[] = {ziz::PenStyle::Dash, ziz::PenStyle::DashDot, ziz::PenStyle::DashDotDot};
	for (int i = 0; i < 60; ++i)
	{
		state.pen.width = 4 + i % 5 * 3;
		state.pen.style = styles[i % 3];
		state.pen.colour = RGB(40, i * 4, 200 - i * 3);
		const double x = 5 + i * 6.5;
		device.Polyline(Points({{x, -400.0 - i * 7.25}, {x + (i % 7 - 3) * 0.01, 700.0 + i}}), state);
	}
	state.pen.width = 12;
	state.pen.style = ziz::PenStyle::DashDotDot;
	device.Polygon(Points({{60, 102.75},
	                       {510.75, 131},
	                       {130.5, -16},
	                       {527.75, 195.75},
	                       {176.75, 7.2e6},
	                       {266.75, 20.25},
	                       {-1.405258776654402e+163, 79.25}}),
	               state);
}

TEST(BandedFrame, LongDashesAcrossBandsAreDrawnAsDirectly)
{
	ExpectBandedAsDirect(LongDashes, {2, 3, 4, 5, 8});
}

// Labels of characters no font has, drawn as boxes with their codes, in
// rows below where wide pens drew (as a fuzzed stream had them), before any
// other wide pen: the boxes' lines take the context's line ends, which the
// wide pens left round on the direct device and not on the bands that never
// drew them.
void BoxesAfterWidePens(ziz::Device& device)
{
	ziz::DrawState state;
	state.bkOpaque = false;
	for (int i = 0; i < 20; ++i)
	{
		state.pen.width = 2 + i % 4 * 3;
		device.Polyline(Points({{10.0 + i, 5.0 + i}, {390.0 - i, 12.0 + i}}), state);
		state.textColour = RGB(i * 10, 0, 90);
		device.Text(Label("\xEE\x80\x80\xEE\x80\x81 \xF4\x8F\xBF\xBD", 20 + i * 17, 120 + i * 8.25), state);
	}
	Backdrop(device, 0);
}

TEST(BandedFrame, LabelsAfterWidePensInOtherRowsAreDrawnAsDirectly)
{
	ExpectBandedAsDirect(BoxesAfterWidePens, {2, 3, 4, 8});
}

// Long, nearly level strokes drawn a few rows after another, so that each
// chunk reaches few bands of rows and the later frames are cut into columns:
// every stroke crosses every seam between columns at a shallow angle, in
// pens of several widths and styles. Frame after frame the pixels are those
// of direct painting.
void LevelStrokes(ziz::Device& device)
{
	constexpr int kStrokes = 40000;
	constexpr double kLength = 1600;
	ziz::DrawState state;
	state.bkColour = RGB(250, 240, 0);
	const ziz::PenStyle styles[] = {ziz::PenStyle::Solid, ziz::PenStyle::Dash, ziz::PenStyle::DashDot};
	for (int i = 0; i < kStrokes; ++i)
	{
		const double y = i * 0.02;
		state.pen.width = i % 4 == 3 ? 7 : i % 4 + 1;
		state.pen.style = styles[i % 3];
		state.bkOpaque = i % 5 == 0;
		state.pen.colour = RGB(i % 256, (i / 7) % 256, 200);
		device.Polyline(Points({{-20.0 + i % 13, y}, {kLength + 20 - i % 11, y + (i % 7 - 3) * 0.9}}), state);
	}
}

TEST(BandedFrame, ColumnsCutLongStrokesAsDirectPaintingDraws)
{
	constexpr int kWide = 1600, kHigh = 800;
	ziz::SetPaintWorkers(1);
	ziz::ImageDevice direct(kWide, kHigh);
	LevelStrokes(direct);
	ziz::SetPaintWorkers(8);
	ziz::ImageDevice banded(kWide, kHigh);
	for (int nFrame = 0; nFrame < 3; ++nFrame)
	{
		banded.Clear(RGB(255, 255, 255));
		banded.BeginFrame();
		LevelStrokes(banded);
		banded.EndFrame();
		long nDifferent = 0;
		for (int y = 0; y < kHigh; ++y)
			for (int x = 0; x < kWide; ++x)
				nDifferent += direct.PixelAt(x, y) != banded.PixelAt(x, y);
		EXPECT_EQ(nDifferent, 0) << "frame " << nFrame;
	}
	ziz::SetPaintWorkers(0);
}

} // namespace
