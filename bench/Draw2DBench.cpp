// Repainting a 2D drawing: CDB2dUnit::Draw of N members, each with its axis,
// two diagrams and seven labels, on the null device (the library's and the
// DC's own cost) and through the cairo device onto a 1920 x 1080 image,
// beside the same lines and texts drawn with direct cairo calls. The PNG
// variant adds writing the picture, to compare with a plotting library that
// renders to a PNG file. A large drawing is also painted as one frame in
// bands on all cores (also with the units' own drawing on the workers:
// DrawUnits), and a drawing of names alone in ASCII beside the same
// in Chinese.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchScene.h"
#include "DirectCairo.h"
#include "DrawTargets.h"

namespace
{
// A fitted drawing of n members in a view of the picture size.
struct CScene2D
{
	explicit CScene2D(int n)
	    : units(bench::Make2DMembers(n))
	{
		bench::Fit2D(holder.View(), units);
	}

	void Draw(CDC& dc)
	{
		bench::CBenchView& view = holder.View();
		for (auto& pUnit : units)
			pUnit->Draw(&dc, &penAxis, penEffect, &view);
	}

	// The same with the view's DrawUnits, as the README's host paints.
	void DrawUnits(CDC& dc)
	{
		bench::CBenchView& view = holder.View();
		view.DrawUnits(&dc, view.m_arr2DUnits, &penAxis, penEffect, 2);
	}

	bench::CViewHolder holder;
	bench::Units2D units;
	CPen penAxis{PS_SOLID, 0, bench::kAxisColour};
	CPen penEffect[2] = {{PS_SOLID, 0, bench::kDiagramColour[0]}, {PS_SOLID, 0, bench::kDiagramColour[1]}};
};

void BM_Draw2D_NullDevice(benchmark::State& state)
{
	bench::RunOnNullDevice<CScene2D>(state);
}

void BM_Draw2D_Cairo(benchmark::State& state)
{
	bench::RunOnCairo<CScene2D>(state, "draw2d_cairo.png");
}

void BM_Draw2D_Recording(benchmark::State& state)
{
	bench::RunRecording<CScene2D>(state);
}

void BM_Draw2D_Banded(benchmark::State& state)
{
	bench::RunBanded<CScene2D>(state, "draw2d_banded.png");
}

void BM_Draw2D_ParallelUnits(benchmark::State& state)
{
	bench::RunParallelUnits<CScene2D>(state, "draw2d_parallel_units.png");
}

// N names of members as labels (numbered circles), all in one script.
template <bench::Script script>
struct CSceneNames
{
	explicit CSceneNames(int n)
	{
		bench::Add2DNames(units, n, script);
		bench::Fit2D(holder.View(), units);
	}

	void Draw(CDC& dc)
	{
		bench::CBenchView& view = holder.View();
		for (auto& pUnit : units)
			pUnit->Draw(&dc, nullptr, nullptr, &view);
	}

	bench::CViewHolder holder;
	bench::Units2D units;
};

void BM_Draw2D_NamesAscii(benchmark::State& state)
{
	bench::RunOnCairo<CSceneNames<bench::Script::Ascii>>(state, "draw2d_names_ascii.png");
}

void BM_Draw2D_NamesChinese(benchmark::State& state)
{
	bench::RunOnCairo<CSceneNames<bench::Script::Chinese>>(state, "draw2d_names_chinese.png");
}

void BM_Draw2D_CairoPng(benchmark::State& state)
{
	CScene2D scene(static_cast<int>(state.range(0)));
	bench::CImageTarget target;
	bench::PrepareHostDC(target.DC(), scene.holder);
	const std::string path =
	    (bench::PictureFolder().empty() ? std::string("/tmp") : bench::PictureFolder()) + "/draw2d_cairo_png.png";
	for (auto _ : state)
	{
		target.Clear();
		scene.Draw(target.DC());
		target.SavePng(path);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	if (bench::PictureFolder().empty())
		std::remove(path.c_str());
}

void BM_Draw2D_DirectCairo(benchmark::State& state)
{
	CScene2D scene(static_cast<int>(state.range(0)));
	bench::CDirectTarget target;
	const bench::CDirectFont font(bench::kLabelFamily, bench::kLabelEmPixels);
	const bench::Mapping map = bench::MappingOf(scene.holder.View());
	const double dEffectScale = scene.holder.View().GetEffectScale();
	for (auto _ : state)
	{
		target.Clear();
		bench::DrawDirect2D(target.Context(), font, map, scene.units, dEffectScale);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	if (!bench::PictureFolder().empty())
		target.SavePng(bench::PictureFolder() + "/draw2d_direct.png");
}

// The same frame's primitives, recorded once, replayed with plain cairo.
void BM_Draw2D_CairoReplay(benchmark::State& state)
{
	bench::RunCairoReplay<CScene2D>(state, "draw2d_cairo_replay.png");
}

BENCHMARK(BM_Draw2D_NullDevice)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2D_Cairo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2D_Recording)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2D_Banded)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
// Every worker, and one.
BENCHMARK(BM_Draw2D_ParallelUnits)->Args({10000, 0})->Args({10000, 1})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2D_NamesAscii)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2D_NamesChinese)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2D_CairoPng)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2D_DirectCairo)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2D_CairoReplay)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
