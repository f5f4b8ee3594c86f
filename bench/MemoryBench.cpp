// Heap bytes per unit, measured: this program replaces the global operator
// new and delete and counts what is live, by the allocator's own block sizes
// (malloc_usable_size), so CArray storage, CString buffers and the unit
// object itself all count, including the slack of each block. The numbers
// exclude only the allocator's per-block headers.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchScene.h"

namespace
{
std::atomic<long long> g_nLiveBytes{0};
std::atomic<long long> g_nAllocations{0};

void* Allocate(std::size_t nBytes)
{
	void* p = std::malloc(nBytes == 0 ? 1 : nBytes);
	if (p != nullptr)
	{
		g_nLiveBytes += static_cast<long long>(malloc_usable_size(p));
		++g_nAllocations;
	}
	return p;
}

void Release(void* p)
{
	if (p == nullptr)
		return;
	g_nLiveBytes -= static_cast<long long>(malloc_usable_size(p));
	std::free(p);
}
} // namespace

void* operator new(std::size_t n)
{
	if (void* p = Allocate(n))
		return p;
	throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
	if (void* p = Allocate(n))
		return p;
	throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
	return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
	return Allocate(n);
}
void operator delete(void* p) noexcept
{
	Release(p);
}
void operator delete[](void* p) noexcept
{
	Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
	Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
	Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
	Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
	Release(p);
}

namespace
{
// Live bytes and allocations made while building n units one after another.
template <class Units, class MakeOne>
void MeasureUnits(benchmark::State& state, MakeOne makeOne, std::size_t nObjectSize)
{
	const int n = static_cast<int>(state.range(0));
	const int nColumns = bench::GridColumns(n);
	double dBytes = 0, dAllocations = 0;
	for (auto _ : state)
	{
		Units units;
		units.reserve(n);
		const long long nBytesBefore = g_nLiveBytes;
		const long long nAllocationsBefore = g_nAllocations;
		for (int i = 0; i < n; ++i)
			units.push_back(makeOne(i, nColumns));
		dBytes = static_cast<double>(g_nLiveBytes - nBytesBefore) / n;
		dAllocations = static_cast<double>(g_nAllocations - nAllocationsBefore) / n;
		benchmark::DoNotOptimize(units.data());
	}
	state.counters["bytes_per_unit"] = dBytes;
	state.counters["allocs_per_unit"] = dAllocations;
	state.counters["sizeof_unit"] = static_cast<double>(nObjectSize);
}

void BM_Memory_2DMember(benchmark::State& state)
{
	MeasureUnits<bench::Units2D>(state, bench::Make2DMember, sizeof(CDB2dUnit));
}

void BM_Memory_3DMember(benchmark::State& state)
{
	MeasureUnits<bench::Units3D>(state, bench::Make3DMember, sizeof(CDB3dUnit));
}

BENCHMARK(BM_Memory_2DMember)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_3DMember)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
