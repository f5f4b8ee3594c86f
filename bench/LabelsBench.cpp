// Placing the labels of a frame: the 10k-member 2D and 3D scenes (each
// member with its axis, two diagrams and seven labels) painted as frames on
// the cairo image device, the view's label placement on and off. A frame is
// what a window's paint is: the view prepares the DC, the units draw, the
// frame ends (and with placement the kept texts are drawn).
#include <benchmark/benchmark.h>

#include <ziz/dc.h>

#include "BenchScene.h"
#include "DrawTargets.h"

namespace
{

struct CScene2D
{
	explicit CScene2D(int n)
	    : units(bench::Make2DMembers(n))
	{
		bench::Fit2D(holder.View(), units);
	}
	void Draw(CDC& dc)
	{
		for (auto& pUnit : units)
			pUnit->Draw(&dc, &penAxis, penEffect, &holder.View());
	}
	bench::CViewHolder holder;
	bench::Units2D units;
	CPen penAxis{PS_SOLID, 0, bench::kAxisColour};
	CPen penEffect[2] = {{PS_SOLID, 0, bench::kDiagramColour[0]}, {PS_SOLID, 0, bench::kDiagramColour[1]}};
};

struct CScene3D
{
	explicit CScene3D(int n)
	    : units(bench::Make3DMembers(n))
	{
		bench::Fit3D(holder.View(), units);
	}
	void Draw(CDC& dc)
	{
		for (auto& pUnit : units)
			pUnit->Draw(&dc, &penAxis, nullptr, nullptr, &holder.View());
	}
	bench::CViewHolder holder;
	bench::Units3D units;
	CPen penAxis{PS_SOLID, 0, bench::kAxisColour};
};

// One frame of the scene on the target.
template <class Scene>
void Frame(Scene& scene, bench::CImageTarget& target)
{
	target.Clear();
	scene.holder.View().OnPrepareDC(&target.DC());
	scene.Draw(target.DC());
	// The end of the frame: the filter, when there is one, draws its texts.
	ziz::SetDeviceFilter(target.DC().GetSafeHdc(), nullptr);
}

template <class Scene>
void RunFrames(benchmark::State& state, bool bPlaced, const char* pictureName)
{
	Scene scene(static_cast<int>(state.range(0)));
	bench::CImageTarget target;
	bench::PrepareHostDC(target.DC(), scene.holder);
	scene.holder.View().SetLabelPlacement(bPlaced ? UINT(CComponent2DGraphView::LABELS_PLACED)
	                                              : UINT(CComponent2DGraphView::LABELS_PLAIN));
	for (auto _ : state)
		Frame(scene, target);
	state.SetItemsProcessed(state.iterations() * state.range(0));
	if (!bench::PictureFolder().empty())
		target.SavePng(bench::PictureFolder() + "/" + pictureName);
}

// Both scenes, one frame each: the figure the ratio reads.
template <bool bPlaced>
void BM_Labels_Frames(benchmark::State& state)
{
	CScene2D scene2D(static_cast<int>(state.range(0)));
	CScene3D scene3D(static_cast<int>(state.range(0)));
	bench::CImageTarget target2D, target3D;
	bench::PrepareHostDC(target2D.DC(), scene2D.holder);
	bench::PrepareHostDC(target3D.DC(), scene3D.holder);
	const UINT nFlags =
	    bPlaced ? UINT(CComponent2DGraphView::LABELS_PLACED) : UINT(CComponent2DGraphView::LABELS_PLAIN);
	scene2D.holder.View().SetLabelPlacement(nFlags);
	scene3D.holder.View().SetLabelPlacement(nFlags);
	for (auto _ : state)
	{
		Frame(scene2D, target2D);
		Frame(scene3D, target3D);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_Labels_Plain2D(benchmark::State& state)
{
	RunFrames<CScene2D>(state, false, "labels_plain_2d.png");
}
void BM_Labels_Placed2D(benchmark::State& state)
{
	RunFrames<CScene2D>(state, true, "labels_placed_2d.png");
}
void BM_Labels_Plain3D(benchmark::State& state)
{
	RunFrames<CScene3D>(state, false, "labels_plain_3d.png");
}
void BM_Labels_Placed3D(benchmark::State& state)
{
	RunFrames<CScene3D>(state, true, "labels_placed_3d.png");
}

} // namespace

BENCHMARK(BM_Labels_Frames<false>)->Name("BM_Labels_PlainFrames")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels_Frames<true>)->Name("BM_Labels_PlacedFrames")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels_Plain2D)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels_Placed2D)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels_Plain3D)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels_Placed3D)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
