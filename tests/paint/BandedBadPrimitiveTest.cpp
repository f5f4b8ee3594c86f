// Primitives that cannot be drawn (coordinates that are not finite, fonts
// that cannot be made, transforms that cannot be inverted) leave the same
// picture and the same device status in a banded frame as drawn at once.
#include <windows.h>
#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BandedTestSupport.h"
#include "PaintThreads.h"

namespace
{

using namespace bandedtest;
using painttest::Threads;

// One row of the table: the name becomes part of the gtest test name, so it has to be unique and
// made of letters, digits or underscores. The callback makes the drawing calls on whichever device
// it is given, so direct and banded painting get the same ones.
struct BadCase
{
	const char* pszName;
	std::function<void(ziz::Device&)> draw;
};

// Applies the change to a default state, so a font case differs from default drawing in that one
// field alone.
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
	     // The box is finite here; only the ray that picks the starting angle is not a number.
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
	     // The first three bytes are a whole UTF-8 character; FF and FE can never occur in UTF-8,
	     // so decoding fails in the middle of the text.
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
	     // The two scales multiply to about 1, so their product gives no hint of trouble, but the
	     // font width below times this scale is 2e309, beyond the largest double (about 1.8e308).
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
	     // The lowest point, at 200.5, falls at x = 150000, the middle of the box and far to the
	     // right of the picture.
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
	     // The centre is at x = 200 and the radius about 2e9, so 200 pixels to either side the
	     // curve drops only 200 * 200 / 4e9 = 0.00001 pixel: a level dashed line at row 150.
	     d.Ellipse(Points({{-2e9, 150}, {2e9 + 400, 4e9 + 150}}), state);
     }},
    {"ArcOfRadius1e15",
     [](ziz::Device& d) {
	     ziz::ArcFigure arc;
	     // Doubles near 2e15 are still a quarter apart, so the 120 survives in the bottom edge.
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

// Paints the case between two backdrops, so that a primitive that upsets the device also shows in
// what is drawn after it. Both worker counts go through the same frame calls.
std::unique_ptr<ziz::ImageDevice> PaintCase(const BadCase& bad, int nWorkers)
{
	// Set before the frame begins, because a count changed while bands are drawing takes effect
	// only after them.
	ziz::SetPaintWorkers(nWorkers);
	auto pImage = std::make_unique<ziz::ImageDevice>(kWidth, kHeight);
	pImage->BeginFrame();
	Backdrop(*pImage, 0);
	bad.draw(*pImage);
	Backdrop(*pImage, kBackdropItems);
	pImage->EndFrame();
	return pImage;
}

class BandedBadPrimitive : public ::testing::TestWithParam<BadCase>
{
protected:
	// The worker count outlives a test; 0 brings back the default for the next one, even when an
	// assertion failed.
	void TearDown() override { ziz::SetPaintWorkers(0); }
};

TEST_P(BandedBadPrimitive, LeavesThePictureAndStatusOfDirectPainting)
{
	const std::unique_ptr<ziz::ImageDevice> pDirect = PaintCase(GetParam(), 1);
	const std::unique_ptr<ziz::ImageDevice> pBanded = PaintCase(GetParam(), 4);
	// Four workers and the calling thread make five. Without this check two directly painted
	// pictures would match and prove nothing about bands.
	EXPECT_GE(Threads(), 5) << "the frame was not painted in bands";
	EXPECT_EQ(Differences(*pDirect, *pBanded), 0);
	EXPECT_EQ(pBanded->IsOk(), pDirect->IsOk());
	// The statuses are compared with each other, not with success, since a case may leave an error
	// as long as both ways leave the same one.
	EXPECT_EQ(pBanded->Status(), pDirect->Status());
	// What comes after the frame draws alike too: a frame, and a primitive.
	ziz::SetPaintWorkers(1);
	// Neither picture is cleared, so this frame goes over the first on devices that have already
	// met the bad primitive.
	pDirect->BeginFrame();
	Backdrop(*pDirect, 0);
	pDirect->EndFrame();
	ziz::SetPaintWorkers(4);
	pBanded->BeginFrame();
	Backdrop(*pBanded, 0);
	pBanded->EndFrame();
	EXPECT_EQ(Differences(*pDirect, *pBanded), 0);
	// Drawn outside any frame, to show that the banded device also paints single primitives as
	// before once its frame has ended.
	for (ziz::ImageDevice* p : {pDirect.get(), pBanded.get()})
		p->FillRect(Points({{0, 0}, {kWidth / 2.0, kHeight / 2.0}}),
		            ziz::BrushState{ziz::BrushStyle::Solid, RGB(9, 9, 9)}, {});
	EXPECT_EQ(Differences(*pDirect, *pBanded), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandedBadPrimitive, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& param) { return param.param.pszName; });

} // namespace
