// Primitives that cannot be drawn (coordinates that are not finite, fonts
// that cannot be made, transforms that cannot be inverted) leave the same
// picture and the same device status in a banded frame as drawn at once, and
// a window's paint is one frame. Devices sharing a window's back buffer keep
// the order of their drawings when one of them holds a frame.
#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>
#include <ziz/desktop.h>

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "PaintPicture.h"
#include "PaintThreads.h"

namespace
{

using painttest::Threads;

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

ziz::Figure Points(std::initializer_list<ziz::DevicePoint> points)
{
	return ziz::Figure{points, {}};
}

ziz::TextRun Label(const char* pszUtf8, double x, double y)
{
	ziz::TextRun run;
	run.utf8 = run.ansi = pszUtf8;
	run.origin = {x, y};
	return run;
}

// Enough lines, shapes and labels across every band for a frame of one
// backdrop to be painted in bands (a frame of fewer primitives is drawn at
// once).
constexpr int kBackdropItems = 1100;

void Backdrop(ziz::Device& device, int nFrom)
{
	ziz::DrawState state;
	state.bkOpaque = false;
	for (int i = nFrom; i < nFrom + kBackdropItems; ++i)
	{
		state.pen.colour = RGB(i * 37 % 256, i * 11 % 256, 90);
		const double t = i % 200;
		device.Polyline(Points({{t * 1.7, 0.3}, {kWidth - t * 1.3, kHeight - 0.6}, {t * 0.5, kHeight / 2.0}}), state);
		state.textColour = RGB(0, i % 200, 0);
		device.Text(Label(i % 2 ? "Span 12" : "第12跨 kN·m", t * 1.9, t * 1.45), state);
	}
	// Every other kind of primitive, across band seams.
	state.brush.colour = RGB(0, 0, 200);
	device.Ellipse(Points({{20.5, 30}, {200, 280.25}}), state);
	state.pen.width = 3;
	device.Rectangle(Points({{150, 20}, {390, 140.5}}), state);
	state.brush.style = ziz::BrushStyle::Hatched;
	state.brush.hatch = ziz::HatchStyle::DiagonalCross;
	device.Polygon(Points({{300, 10}, {390, 290}, {210, 150.5}}), state);
	ziz::ArcFigure arc;
	arc.box = Points({{40, 60}, {360, 250}});
	arc.start = {360, 0};
	arc.end = {0, 300};
	arc.clockwise = true;
	device.Arc(arc, state);
	device.FillRect(Points({{5.5, 100.25}, {60, 220}}), ziz::BrushState{ziz::BrushStyle::Solid, RGB(250, 200, 0)},
	                state);
	for (int y = 0; y < kHeight; y += 7)
		device.SetPixel(Points({{y * 1.3, y + 0.5}}), RGB(255, 0, 255), state);
}

struct BadCase
{
	const char* pszName;
	std::function<void(ziz::Device&)> draw;
};

ziz::DrawState WithFont(const std::function<void(ziz::FontState&)>& change)
{
	ziz::DrawState state;
	change(state.font);
	return state;
}

const BadCase kBadCases[] = {
    {"NaNLine",
     [](ziz::Device& d) {
	     d.Polyline(Points({{10, 10}, {kNaN, 200}}), {});
     }},
    {"InfinitePolygon",
     [](ziz::Device& d) {
	     d.Polygon(Points({{10, 10}, {kInf, 200}, {30, -kInf}}), {});
     }},
    {"NaNRectangle",
     [](ziz::Device& d) {
	     d.Rectangle(Points({{kNaN, kNaN}, {40, 40}}), {});
     }},
    {"NaNEllipse",
     [](ziz::Device& d) {
	     d.Ellipse(Points({{10, 10}, {kNaN, 50}}), {});
     }},
    {"NaNArcRay",
     [](ziz::Device& d) {
	     ziz::ArcFigure arc;
	     arc.box = Points({{10, 10}, {300, 200}});
	     arc.start = {kNaN, 0};
	     arc.end = {0, 0};
	     d.Arc(arc, {});
     }},
    {"NaNFillRect",
     [](ziz::Device& d) {
	     d.FillRect(Points({{kNaN, 1}, {100, 100}}), ziz::BrushState{}, {});
     }},
    {"NaNPixel",
     [](ziz::Device& d) {
	     d.SetPixel(Points({{kNaN, kInf}}), RGB(255, 0, 0), {});
     }},
    {"NaNTextOrigin",
     [](ziz::Device& d) {
	     d.Text(Label("第12跨", kNaN, 20), {});
     }},
    {"NaNFontHeight",
     [](ziz::Device& d) {
	     d.Text(Label("第12跨", 50, 50), WithFont([](ziz::FontState& f) { f.heightPixels = kNaN; }));
     }},
    {"InfiniteFontHeight",
     [](ziz::Device& d) {
	     d.Text(Label("Span", 50, 50), WithFont([](ziz::FontState& f) { f.heightPixels = kInf; }));
     }},
    {"NegativeFontHeight",
     [](ziz::Device& d) {
	     d.Text(Label("Span", 50, 50), WithFont([](ziz::FontState& f) { f.heightPixels = -12; }));
     }},
    {"NoSuchFace",
     [](ziz::Device& d) {
	     d.Text(Label("第12跨 Span", 50, 150), WithFont([](ziz::FontState& f) { f.face = "No Such Face \x01"; }));
     }},
    {"MalformedUtf8",
     [](ziz::Device& d) {
	     d.Text(Label("\xE7\xAC\xAC\xFF\xFE 12", 50, 150), {});
     }},
    {"NaNWidth",
     [](ziz::Device& d) {
	     d.Text(Label("第12跨", 50, 150), WithFont([](ziz::FontState& f) { f.widthPixels = kNaN; }));
     }},
    {"SingularPageTransform",
     [](ziz::Device& d) {
	     ziz::DrawState state;
	     state.graphicsMode = ziz::GraphicsMode::Advanced;
	     state.page.m11 = state.page.m22 = 0;
	     d.Text(Label("第12跨", 50, 150), state);
     }},
    {"OverflowingPageTransform",
     [](ziz::Device& d) {
	     ziz::DrawState state;
	     state.graphicsMode = ziz::GraphicsMode::Advanced;
	     state.page.m11 = 1e300;
	     state.page.m22 = 1e-300;
	     state.font.height = -1;
	     state.font.width = 2000000000;
	     d.Text(Label("第12跨", 50, 150), state);
     }},
    // Ellipses and arcs far beyond the picture, cut in double before cairo:
    // what they show is the same in bands, and they take no longer than a
    // line.
    {"EllipseReachingTheLowestRow",
     [](ziz::Device& d) {
	     ziz::DrawState state;
	     state.brush.style = ziz::BrushStyle::Hatched;
	     state.brush.hatch = ziz::HatchStyle::ForwardDiagonal;
	     d.Ellipse(Points({{-1e5, -2147483648.0}, {4e5, 200.5}}), state);
     }},
    {"EllipseReachingTheLargestDouble",
     [](ziz::Device& d) {
	     d.Ellipse(Points({{17, 211.5}, {362.75, std::numeric_limits<double>::max()}}), {});
     }},
    {"LineFromTheLargestDouble",
     [](ziz::Device& d) {
	     d.Polyline(Points({{186, 1e308}, {53, 271.75}}), {});
     }},
    {"DashedEllipseAtDeepZoom",
     [](ziz::Device& d) {
	     ziz::DrawState state;
	     state.pen.style = ziz::PenStyle::Dash;
	     state.brush.style = ziz::BrushStyle::Hollow;
	     d.Ellipse(Points({{-2e9, 150}, {2e9 + 400, 4e9 + 150}}), state);
     }},
    {"ArcOfRadius1e15",
     [](ziz::Device& d) {
	     ziz::ArcFigure arc;
	     arc.box = Points({{-1e15, 120}, {1e15, 2e15 + 120}});
	     arc.start = {1e15, 0};
	     arc.end = {-1e15, 0};
	     ziz::DrawState state;
	     state.pen.width = 5;
	     d.Arc(arc, state);
     }},
    {"FlatArc1e50Wide",
     [](ziz::Device& d) {
	     ziz::ArcFigure arc;
	     arc.box = Points({{-1e50, 100}, {1e50, 103}});
	     arc.start = {0, 0};
	     arc.end = {1, 300};
	     arc.clockwise = true;
	     d.Arc(arc, {});
     }},
};

std::unique_ptr<ziz::ImageDevice> PaintCase(const BadCase& bad, int nWorkers)
{
	ziz::SetPaintWorkers(nWorkers);
	auto pImage = std::make_unique<ziz::ImageDevice>(kWidth, kHeight);
	pImage->BeginFrame();
	Backdrop(*pImage, 0);
	bad.draw(*pImage);
	Backdrop(*pImage, kBackdropItems);
	pImage->EndFrame();
	return pImage;
}

long Differences(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	long n = 0;
	for (int y = 0; y < kHeight; ++y)
		for (int x = 0; x < kWidth; ++x)
			n += a.PixelAt(x, y) != b.PixelAt(x, y);
	return n;
}

class BandedBadPrimitive : public ::testing::TestWithParam<BadCase>
{
protected:
	void TearDown() override { ziz::SetPaintWorkers(0); }
};

TEST_P(BandedBadPrimitive, LeavesThePictureAndStatusOfDirectPainting)
{
	const std::unique_ptr<ziz::ImageDevice> pDirect = PaintCase(GetParam(), 1);
	const std::unique_ptr<ziz::ImageDevice> pBanded = PaintCase(GetParam(), 4);
	EXPECT_GE(Threads(), 5) << "the frame was not painted in bands";
	EXPECT_EQ(Differences(*pDirect, *pBanded), 0);
	EXPECT_EQ(pBanded->IsOk(), pDirect->IsOk());
	EXPECT_EQ(pBanded->Status(), pDirect->Status());
	// What comes after the frame draws alike too: a frame, and a primitive.
	ziz::SetPaintWorkers(1);
	pDirect->BeginFrame();
	Backdrop(*pDirect, 0);
	pDirect->EndFrame();
	ziz::SetPaintWorkers(4);
	pBanded->BeginFrame();
	Backdrop(*pBanded, 0);
	pBanded->EndFrame();
	EXPECT_EQ(Differences(*pDirect, *pBanded), 0);
	for (ziz::ImageDevice* p : {pDirect.get(), pBanded.get()})
		p->FillRect(Points({{0, 0}, {kWidth / 2.0, kHeight / 2.0}}),
		            ziz::BrushState{ziz::BrushStyle::Solid, RGB(9, 9, 9)}, {});
	EXPECT_EQ(Differences(*pDirect, *pBanded), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandedBadPrimitive, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& param) { return param.param.pszName; });

// Reading, saving or clearing the picture in the middle of a frame sees
// everything drawn so far; the frame goes on after it.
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
	ziz::SetPaintWorkers(1);
	ziz::ImageDevice direct(kWidth, kHeight);
	CurvesAcrossSeams(direct);
	for (int nWorkers : {2, 3, 5, 8})
	{
		ziz::SetPaintWorkers(nWorkers);
		ziz::ImageDevice banded(kWidth, kHeight);
		banded.BeginFrame();
		CurvesAcrossSeams(banded);
		banded.EndFrame();
		EXPECT_EQ(Differences(direct, banded), 0) << nWorkers << " workers";
	}
	ziz::SetPaintWorkers(0);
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
	ziz::SetPaintWorkers(1);
	ziz::ImageDevice direct(kWidth, kHeight);
	JoinsAwayFromSeams(direct);
	for (int nWorkers : {2, 3, 4, 5, 8})
	{
		ziz::SetPaintWorkers(nWorkers);
		ziz::ImageDevice banded(kWidth, kHeight);
		banded.BeginFrame();
		JoinsAwayFromSeams(banded);
		banded.EndFrame();
		EXPECT_EQ(Differences(direct, banded), 0) << nWorkers << " workers";
	}
	ziz::SetPaintWorkers(0);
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

TEST(BandedFrame, ReadingInTheMiddleDrawsWhatIsHeld)
{
	ziz::SetPaintWorkers(4);
	ziz::ImageDevice image(kWidth, kHeight);
	ziz::ImageDevice direct(kWidth, kHeight);
	image.BeginFrame();
	image.BeginFrame(); // nested: only the outer end draws
	for (ziz::ImageDevice* p : {&image, &direct})
		Backdrop(*p, 0);
	image.EndFrame();
	EXPECT_EQ(Differences(image, direct), 0);
	for (ziz::ImageDevice* p : {&image, &direct})
	{
		p->Clear(RGB(250, 240, 230));
		Backdrop(*p, kBackdropItems);
	}
	image.EndFrame();
	image.EndFrame(); // one end too many changes nothing
	EXPECT_EQ(Differences(image, direct), 0);
	ziz::SetPaintWorkers(0);
}

// Two pictures painted in frames at the same time, primitive by primitive:
// the workers draw the bands of one, the other is drawn at once, and both
// are the direct pictures, read in the middle and at the end.
TEST(BandedFrame, TwoFramesAtOnceDrawTheirPicturesAlike)
{
	ziz::SetPaintWorkers(4);
	ziz::ImageDevice first(kWidth, kHeight), second(kWidth, kHeight), direct(kWidth, kHeight);
	first.BeginFrame();
	second.BeginFrame();
	for (int nFrom : {0, kBackdropItems, 0})
	{
		for (ziz::ImageDevice* p : {&first, &second, &direct})
			Backdrop(*p, nFrom);
		EXPECT_EQ(Differences(second, direct), 0);
	}
	EXPECT_EQ(Differences(first, direct), 0);
	second.EndFrame();
	first.EndFrame();
	EXPECT_EQ(Differences(first, direct), 0);
	EXPECT_EQ(Differences(second, direct), 0);
	ziz::SetPaintWorkers(0);
}

// Two windows' devices over one back buffer, overlapping: while one holds a
// frame, the other's drawing makes it draw what it holds and the rest of
// the frame at once, and a device that goes with its frame open draws it.
// The buffer is the one drawn without frames.
TEST(BandedFrame, DevicesOnOneTargetKeepTheOrderOfTheirDrawings)
{
	ziz::SetPaintWorkers(4);
	ziz::SurfaceArea whole;
	whole.width = kWidth;
	whole.height = kHeight;
	whole.clip = {0, 0, kWidth, kHeight};
	ziz::SurfaceArea child = whole;
	child.originX = 30;
	child.originY = 20;
	child.clip = {30, 20, kWidth - 10, kHeight - 40};
	auto paint = [&](cairo_surface_t* target, bool bFrames) {
		ziz::SurfaceAreaDevice parent(target, whole), inner(target, child);
		if (bFrames)
			parent.BeginFrame();
		Backdrop(parent, 0);
		Backdrop(inner, kBackdropItems);
		Backdrop(parent, kBackdropItems);
		if (bFrames)
			parent.EndFrame();
		ziz::SurfaceAreaDevice last(target, child);
		if (bFrames)
			last.BeginFrame();
		Backdrop(last, 0);
	};
	painttest::Picture framed(kWidth, kHeight, 1, 1, 1), direct(kWidth, kHeight, 1, 1, 1);
	paint(framed.surface, true);
	paint(direct.surface, false);
	EXPECT_TRUE(framed.Pixels() == direct.Pixels());
	ziz::SetPaintWorkers(0);
}

// The worker count changed while a frame's bands are drawing takes effect
// when they are done: the frame neither waits for itself nor loses a band.
TEST(BandedFrame, ChangingTheWorkersInTheMiddleTakesEffectAfterTheBands)
{
	ziz::SetPaintWorkers(4);
	ziz::ImageDevice image(kWidth, kHeight), direct(kWidth, kHeight);
	image.BeginFrame();
	for (int nFrom : {0, kBackdropItems})
		for (ziz::ImageDevice* p : {&image, &direct})
			Backdrop(*p, nFrom);
	ziz::SetPaintWorkers(3);
	EXPECT_EQ(ziz::PaintWorkers(), 4) << "the bands running now are four workers'";
	for (ziz::ImageDevice* p : {&image, &direct})
		Backdrop(*p, 0);
	image.EndFrame();
	EXPECT_EQ(ziz::PaintWorkers(), 3);
	EXPECT_EQ(Differences(image, direct), 0);
	image.BeginFrame();
	for (int nFrom : {0, kBackdropItems})
		for (ziz::ImageDevice* p : {&image, &direct})
			Backdrop(*p, nFrom);
	image.EndFrame();
	EXPECT_EQ(Differences(image, direct), 0);
	ziz::SetPaintWorkers(0);
}

// A window with a picture surface paints each WM_PAINT as one frame: the
// picture is the one the same drawing through GetDC gives.
constexpr int kWindowLines = 2500;

LRESULT CALLBACK FrameWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
	if (msg != WM_PAINT)
		return DefWindowProc(hWnd, msg, wParam, lParam);
	PAINTSTRUCT ps;
	HDC hdc = BeginPaint(hWnd, &ps);
	for (int i = 0; i < kWindowLines; ++i)
	{
		MoveToEx(hdc, i % kWidth, 0, nullptr);
		LineTo(hdc, kWidth - i % 97, kHeight);
	}
	TextOut(hdc, 20, 40, "第12跨主梁", static_cast<int>(std::string("第12跨主梁").size()));
	EndPaint(hWnd, &ps);
	return 0;
}

TEST(BandedFrame, AWindowsPaintIsOneFrame)
{
	ziz::SetPaintWorkers(4);
	WNDCLASS wc{};
	wc.lpfnWndProc = FrameWndProc;
	wc.lpszClassName = "BandedFrameWindow";
	ASSERT_TRUE(RegisterClass(&wc));
	HWND hWnd = CreateWindowEx(0, "BandedFrameWindow", "frame", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, NULL,
	                           NULL, NULL, NULL);
	ASSERT_NE(hWnd, nullptr);
	auto pPicture = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	ASSERT_TRUE(ziz::SetWindowSurface(hWnd, pPicture));
	InvalidateRect(hWnd, nullptr, FALSE);
	UpdateWindow(hWnd);
	EXPECT_GE(Threads(), 5) << "the paint was not one banded frame";

	auto pDirect = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	ASSERT_TRUE(ziz::SetWindowSurface(hWnd, pDirect));
	HDC hdc = GetDC(hWnd);
	for (int i = 0; i < kWindowLines; ++i)
	{
		MoveToEx(hdc, i % kWidth, 0, nullptr);
		LineTo(hdc, kWidth - i % 97, kHeight);
	}
	TextOut(hdc, 20, 40, "第12跨主梁", static_cast<int>(std::string("第12跨主梁").size()));
	ReleaseDC(hWnd, hdc);
	EXPECT_EQ(Differences(*pPicture, *pDirect), 0);
	EXPECT_NE(pPicture->PixelAt(kWidth - 1, kHeight - 1), RGB(255, 255, 255));
	DestroyWindow(hWnd);
	ziz::SetPaintWorkers(0);
}

} // namespace

namespace
{

// The default count: ZIZ_PAINT_WORKERS when it is a positive number (at most
// 16), else the cores the process may use (at most 16).
TEST(PaintWorkerCount, ComesFromTheEnvironmentOrTheCores)
{
	cpu_set_t set;
	ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
	const int nCores = std::min(CPU_COUNT(&set), 16);
	const struct
	{
		const char* pszValue;
		int nExpected;
	} kCases[] = {{"3", 3},       {"1", 1},      {"40", 16},     {"0", nCores},
	              {"-2", nCores}, {"x", nCores}, {"4x", nCores}, {"", nCores}};
	for (const auto& c : kCases)
	{
		setenv("ZIZ_PAINT_WORKERS", c.pszValue, 1);
		ziz::SetPaintWorkers(0);
		EXPECT_EQ(ziz::PaintWorkers(), c.nExpected) << "ZIZ_PAINT_WORKERS=" << c.pszValue;
	}
	unsetenv("ZIZ_PAINT_WORKERS");
	ziz::SetPaintWorkers(0);
	EXPECT_EQ(ziz::PaintWorkers(), nCores);
	ziz::SetPaintWorkers(40);
	EXPECT_EQ(ziz::PaintWorkers(), 16);
	ziz::SetPaintWorkers(0);
}

} // namespace
