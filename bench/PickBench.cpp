// Picking: CComponent2DGraphView::HitTest on the 2D and the 3D scene of
// 100,000 members, its index already built (as after the first pointer move
// following a frame), half the points on members and half anywhere; each
// call is timed on its own, and the counter p99_ns gives the 99th
// percentile. Beside it the cost of the index to a frame: a frame of 10,000
// 2D members on the cairo device, with and without building the index after
// it, and the index built alone for 100,000 members.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "BenchScene.h"
#include "DrawTargets.h"

namespace
{
// Points to test: the middle of every member in turn, and as many points
// drawn evenly over the picture, from a fixed seed.
std::vector<CPoint> TestPoints(bench::CBenchView& view, bool b3D)
{
	CClientDC dc(&view);
	view.OnPrepareDC(&dc);
	std::vector<CPoint> arrPoints;
	std::mt19937 random(12345);
	std::uniform_int_distribution<int> x(0, bench::kImageWidth - 1), y(0, bench::kImageHeight - 1);
	const INT_PTR nUnits = b3D ? view.m_arr3DUnits.GetSize() : view.m_arr2DUnits.GetSize();
	const INT_PTR nStep = std::max<INT_PTR>(1, nUnits / 2048);
	for (INT_PTR i = 0; i < nUnits; i += nStep)
	{
		CPoint pt;
		if (b3D)
		{
			CDB3dUnit* pUnit = view.m_arr3DUnits.GetAt(i);
			pt = pUnit->GetPoint((pUnit->m_dX1 + pUnit->m_dX2) / 2, (pUnit->m_dY1 + pUnit->m_dY2) / 2,
			                     (pUnit->m_dZ1 + pUnit->m_dZ2) / 2);
		}
		else
		{
			CDB2dUnit* pUnit = view.m_arr2DUnits.GetAt(i);
			pt = CPoint(static_cast<int>((pUnit->m_dX1 + pUnit->m_dX2) / 2),
			            static_cast<int>((pUnit->m_dY1 + pUnit->m_dY2) / 2));
		}
		dc.LPtoDP(&pt);
		arrPoints.push_back(pt);
		arrPoints.push_back(CPoint(x(random), y(random)));
	}
	return arrPoints;
}

void RunHitTests(benchmark::State& state, bench::CBenchView& view, bool b3D)
{
	const std::vector<CPoint> arrPoints = TestPoints(view, b3D);
	view.UpdatePickIndex();
	std::vector<std::int64_t> arrNanoseconds;
	arrNanoseconds.reserve(1 << 20);
	std::size_t nNext = 0, nHits = 0, nTests = 0;
	for (auto _ : state)
	{
		const CPoint pt = arrPoints[nNext];
		nNext = (nNext + 1) % arrPoints.size();
		VIEWHITINFO hit;
		const auto tStart = std::chrono::steady_clock::now();
		const BOOL bHit = view.HitTest(pt, &hit);
		const auto tEnd = std::chrono::steady_clock::now();
		benchmark::DoNotOptimize(hit);
		nHits += bHit ? 1 : 0;
		++nTests;
		if (arrNanoseconds.size() < arrNanoseconds.capacity())
			arrNanoseconds.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(tEnd - tStart).count());
	}
	state.SetItemsProcessed(state.iterations());
	if (!arrNanoseconds.empty())
	{
		const std::size_t n99 = arrNanoseconds.size() * 99 / 100;
		std::nth_element(arrNanoseconds.begin(), arrNanoseconds.begin() + n99, arrNanoseconds.end());
		state.counters["p99_ns"] = static_cast<double>(arrNanoseconds[n99]);
	}
	state.counters["hit_share"] = nTests != 0 ? static_cast<double>(nHits) / nTests : 0.0;
}

// Named by the scene, not by an argument: the report divides a run's time
// by an argument, and a hit test's time is its own.
void BM_HitTest(benchmark::State& state, bool b3D, int n)
{
	bench::CViewHolder holder;
	if (b3D)
	{
		bench::Units3D units = bench::Make3DMembers(n);
		bench::Fit3D(holder.View(), units);
		RunHitTests(state, holder.View(), true);
	}
	else
	{
		bench::Units2D units = bench::Make2DMembers(n);
		bench::Fit2D(holder.View(), units);
		RunHitTests(state, holder.View(), false);
	}
}

// A frame of the 2D scene on the cairo device; with bIndex the picking
// index is built after it, as the first pointer move after a frame does.
void RunFrame2D(benchmark::State& state, bool bIndex)
{
	bench::CViewHolder holder;
	bench::Units2D units = bench::Make2DMembers(static_cast<int>(state.range(0)));
	bench::CBenchView& view = holder.View();
	bench::Fit2D(view, units);
	bench::CImageTarget target;
	bench::PrepareHostDC(target.DC(), holder);
	CPen penAxis(PS_SOLID, 0, bench::kAxisColour);
	CPen penEffect[2] = {{PS_SOLID, 0, bench::kDiagramColour[0]}, {PS_SOLID, 0, bench::kDiagramColour[1]}};
	for (auto _ : state)
	{
		target.Clear();
		for (auto& pUnit : units)
			pUnit->Draw(&target.DC(), &penAxis, penEffect, &view);
		if (bIndex)
		{
			view.InvalidatePickIndex();
			view.UpdatePickIndex();
		}
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Frame2D_Plain(benchmark::State& state)
{
	RunFrame2D(state, false);
}

void BM_Frame2D_WithPickIndex(benchmark::State& state)
{
	RunFrame2D(state, true);
}

// The index alone, rebuilt for every iteration.
void BM_PickIndex(benchmark::State& state, bool b3D)
{
	bench::CViewHolder holder;
	const int n = static_cast<int>(state.range(0));
	bench::Units2D units2D;
	bench::Units3D units3D;
	if (b3D)
	{
		units3D = bench::Make3DMembers(n);
		bench::Fit3D(holder.View(), units3D);
	}
	else
	{
		units2D = bench::Make2DMembers(n);
		bench::Fit2D(holder.View(), units2D);
	}
	for (auto _ : state)
	{
		holder.View().InvalidatePickIndex();
		holder.View().UpdatePickIndex();
	}
	state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK_CAPTURE(BM_HitTest, 2D_100k, false, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, 3D_100k, true, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame2D_Plain)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2D_WithPickIndex)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PickIndex, 2D, false)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PickIndex, 3D, true)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
