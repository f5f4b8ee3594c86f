// Repainting a 3D model: CDB3dUnit::Draw of N members with two components
// and all labels, on the null device (the library's and the DC's own cost)
// and through the cairo device onto a 1920 x 1080 image, beside the same
// lines and texts drawn with direct cairo calls; and the large model painted
// as one frame in bands on all cores (also with the units' own drawing on
// the workers: DrawUnits), beside the same painted directly.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "DirectCairo.h"
#include "DrawTargets.h"

namespace
{
// A fitted and turned model of n members in a view of the picture size.
struct CScene3D
{
	explicit CScene3D(int n)
	    : units(bench::Make3DMembers(n))
	{
		bench::Fit3D(holder.View(), units);
	}

	void Draw(CDC& dc)
	{
		bench::CBenchView& view = holder.View();
		for (auto& pUnit : units)
			pUnit->Draw(&dc, &penAxis, nullptr, nullptr, &view);
	}

	// The same with the view's DrawUnits, as the README's host paints.
	void DrawUnits(CDC& dc)
	{
		bench::CBenchView& view = holder.View();
		view.DrawUnits(&dc, view.m_arr3DUnits, &penAxis, nullptr, nullptr);
	}

	bench::CViewHolder holder;
	bench::Units3D units;
	CPen penAxis{PS_SOLID, 0, bench::kAxisColour};
};

void BM_Draw3D_NullDevice(benchmark::State& state)
{
	bench::RunOnNullDevice<CScene3D>(state);
}

void BM_Draw3D_Cairo(benchmark::State& state)
{
	bench::RunOnCairo<CScene3D>(state, "draw3d_cairo.png");
}

void BM_Draw3D_Recording(benchmark::State& state)
{
	bench::RunRecording<CScene3D>(state);
}

void BM_Draw3D_Banded(benchmark::State& state)
{
	bench::RunBanded<CScene3D>(state, "draw3d_banded.png");
}

void BM_Draw3D_ParallelUnits(benchmark::State& state)
{
	bench::RunParallelUnits<CScene3D>(state, "draw3d_parallel_units.png");
}

void BM_Draw3D_DirectCairo(benchmark::State& state)
{
	CScene3D scene(static_cast<int>(state.range(0)));
	bench::CDirectTarget target;
	const bench::CDirectFont font(bench::kLabelFamily, bench::kLabelEmPixels);
	const bench::Mapping map = bench::MappingOf(scene.holder.View());
	bench::CBenchView& view = scene.holder.View();
	for (auto _ : state)
	{
		target.Clear();
		bench::DrawDirect3D(target.Context(), font, map, scene.units, view.GetEffectScale(), view.IsEffectBound() != 0);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	if (!bench::PictureFolder().empty())
		target.SavePng(bench::PictureFolder() + "/draw3d_direct.png");
}

// The same frame's primitives, recorded once, replayed with plain cairo.
void BM_Draw3D_CairoReplay(benchmark::State& state)
{
	bench::RunCairoReplay<CScene3D>(state, "draw3d_cairo_replay.png");
}

BENCHMARK(BM_Draw3D_NullDevice)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw3D_Cairo)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw3D_Recording)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw3D_Banded)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
// Every worker, and one.
BENCHMARK(BM_Draw3D_ParallelUnits)->Args({10000, 0})->Args({10000, 1})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw3D_DirectCairo)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw3D_CairoReplay)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
