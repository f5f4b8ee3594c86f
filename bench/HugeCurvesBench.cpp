// Ellipses and arcs far larger than the picture (deep zoom, radii of 1e15
// and beyond, a flat arc 1e50 wide) against the same figures at the size of
// the picture: cut to the guard band in double, the huge ones take a
// frame's normal time, not seconds or forever.
#include <ziz/cairo_device.h>

#include <benchmark/benchmark.h>

namespace
{

constexpr int kWidth = 800, kHeight = 600;

ziz::Figure Box(double left, double top, double right, double bottom)
{
	return ziz::Figure{{{left, top}, {right, bottom}}, {}};
}

// The ellipse of the picture's size, scaled by `zoom` about a point on its
// outline near the picture's middle: the part in sight stays in sight.
void BM_DashedEllipse(benchmark::State& state)
{
	const double zoom = static_cast<double>(state.range(0));
	ziz::ImageDevice image(kWidth, kHeight);
	ziz::DrawState pen;
	pen.pen.style = ziz::PenStyle::Dash;
	pen.brush.style = ziz::BrushStyle::Hollow;
	const double r = 250 * zoom;
	for (auto _ : state)
		image.Ellipse(Box(400 - r, 300, 400 + r, 300 + 2 * r), pen);
}
BENCHMARK(BM_DashedEllipse)->Arg(1)->Arg(100000000)->Arg(2000000000)->Unit(benchmark::kMillisecond);

// An arc of radius 10^range through the picture.
void BM_HugeArc(benchmark::State& state)
{
	double r = 1;
	for (int i = 0; i < state.range(0); ++i)
		r *= 10;
	ziz::ImageDevice image(kWidth, kHeight);
	ziz::ArcFigure arc;
	arc.box = Box(400 - r, 200, 400 + r, 200 + 2 * r);
	arc.start = {400 + r, 0};
	arc.end = {400 - r, 0};
	ziz::DrawState pen;
	pen.pen.width = 3;
	for (auto _ : state)
		image.Arc(arc, pen);
}
BENCHMARK(BM_HugeArc)->Arg(2)->Arg(15)->Arg(18)->Unit(benchmark::kMillisecond);

// A flat arc whose box is 10^range wide.
void BM_FlatArc(benchmark::State& state)
{
	double w = 1;
	for (int i = 0; i < state.range(0); ++i)
		w *= 10;
	ziz::ImageDevice image(kWidth, kHeight);
	ziz::ArcFigure arc;
	arc.box = Box(400 - w, 100, 400 + w, 103);
	arc.start = {0, 0};
	arc.end = {1, 600};
	arc.clockwise = true;
	for (auto _ : state)
		image.Arc(arc, {});
}
BENCHMARK(BM_FlatArc)->Arg(2)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
