// Listing units with the view and converting long polylines into kit
// objects: Add2DObject for 250k, 1M and 2M plain lines, and the conversion
// of one polyline of 250k, 1M and 2M points. Both should take time in
// proportion to the count (the arrays grow geometrically and the conversion
// is sized once).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchScene.h"
#include "GraphWndObject.h"

namespace
{
void BM_List2D_Add2DObject(benchmark::State& state)
{
	const int n = static_cast<int>(state.range(0));
	std::vector<std::unique_ptr<CDB2dUnit>> units;
	units.reserve(static_cast<size_t>(n));
	for (int i = 0; i < n; ++i)
	{
		auto pUnit = std::make_unique<CDB2dUnit>();
		pUnit->SetUnitType(UNIT2D_LINE);
		pUnit->SetUnitCoord(i, 0.0, i + 1.0, 1.0);
		units.push_back(std::move(pUnit));
	}
	for (auto _ : state)
	{
		// Making and taking down the view is not listing.
		state.PauseTiming();
		auto pHolder = std::make_unique<bench::CViewHolder>();
		state.ResumeTiming();
		for (auto& pUnit : units)
			pHolder->View().Add2DObject(pUnit.get());
		benchmark::ClobberMemory();
		state.PauseTiming();
		pHolder.reset();
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * n);
}

void BM_Convert2D_Polyline(benchmark::State& state)
{
	const int n = static_cast<int>(state.range(0));
	CArray<double, double> arrX, arrY;
	arrX.SetSize(n);
	arrY.SetSize(n);
	for (int i = 0; i < n; ++i)
	{
		arrX[i] = i;
		arrY[i] = i % 7;
	}
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_POLYLINE);
	unit.SetUnitCoord(arrX, arrY);
	for (auto _ : state)
	{
		CTypedPtrArray<CObArray, CGraphWndObject*> arrObjects;
		unit.CreateGraphWndObject(arrObjects);
		benchmark::ClobberMemory();
		for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i)
			delete arrObjects[i];
	}
	state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_List2D_Add2DObject)->Arg(250000)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert2D_Polyline)->Arg(250000)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
