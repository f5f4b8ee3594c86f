// Fitting and orientation of large 3D models: Prepare3DData followed by
// Set3DUnitsPosition, for 1,000, 10,000 and 100,000 members with two
// components each. The time per unit should not grow with the model.
//
// Fitting moves the units into the fitted frame in place; fitting them again
// measures, moves and scales them the same way (the frame is then its own
// fit), so every iteration does the same work without rebuilding the model.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

namespace
{
void BM_Fit3D_PrepareAndPosition(benchmark::State& state)
{
	const int n = static_cast<int>(state.range(0));
	bench::CViewHolder holder;
	bench::CBenchView& view = holder.View();
	bench::Units3D units = bench::Make3DMembers(n);
	view.Set3DFlag(1);
	for (auto& pUnit : units)
		view.Add3DObject(pUnit.get());

	for (auto _ : state)
	{
		view.Prepare3DData(1);
		view.Set3DUnitsPosition();
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * n);
}

// Turning alone, as each arrow key does: the transform handed to every unit.
void BM_Fit3D_PositionOnly(benchmark::State& state)
{
	const int n = static_cast<int>(state.range(0));
	bench::CViewHolder holder;
	bench::CBenchView& view = holder.View();
	bench::Units3D units = bench::Make3DMembers(n);
	bench::Fit3D(view, units);

	for (auto _ : state)
	{
		view.Set3DUnitsPosition();
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_Fit3D_PrepareAndPosition)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fit3D_PositionOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
