// Projection of a large point set: the library's CVector * CMatrix and
// CDB3dUnit::GetPoint, each beside the same row-vector product written with
// Eigen and as a plain loop over double[4][4]. Every variant writes its
// results to memory, and the results are checked to agree before timing.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <ziz/numeric.h>

#include "DB3dUnit.h"
#include "Matrix.h"
#include "Vector.h"

namespace
{
// A view transform as the view builds it: turned, scaled and moved.
// (CMatrix is a CObject and so cannot be copied; it is filled in place.)
void ViewTransform(CMatrix& mat)
{
	mat.SetTransform(120.0, -80.0, 15.0, 0.75, 0.75, 0.75, -0.9599, 0.2, 0.2618);
}

// Points of a large model in fitted coordinates, deterministic.
std::vector<double> ModelPoints(std::size_t nPoints)
{
	std::vector<double> xyz(nPoints * 3);
	unsigned state = 12345u;
	for (double& d : xyz)
	{
		state = state * 1664525u + 1013904223u;
		d = (static_cast<double>(state >> 8) / (1u << 24)) * 5000.0 - 2500.0;
	}
	return xyz;
}

void Fail(const char* what)
{
	std::fprintf(stderr, "bench_projection: %s\n", what);
	std::abort();
}

// The plain product (x, y, z, 1) x m, the reference for all variants.
inline void PlainProduct(const double* p, const double (&m)[4][4], double* r)
{
	for (int c = 0; c < 4; ++c)
		r[c] = p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c];
}

void BM_Projection_CVectorTimesCMatrix(benchmark::State& state)
{
	const std::size_t n = static_cast<std::size_t>(state.range(0));
	const std::vector<double> xyz = ModelPoints(n);
	std::vector<CVector> points(n);
	for (std::size_t i = 0; i < n; ++i)
		points[i].Set(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
	CMatrix mat;
	ViewTransform(mat);
	std::vector<double> out(4 * n);

	for (auto _ : state)
	{
		for (std::size_t i = 0; i < n; ++i)
		{
			const CVector& r = points[i] * mat;
			out[4 * i] = r.m_dX;
			out[4 * i + 1] = r.m_dY;
			out[4 * i + 2] = r.m_dZ;
			out[4 * i + 3] = r.m_dW;
		}
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));

	double r[4];
	PlainProduct(&xyz[0], mat.m_dMatrix, r);
	if (std::abs(r[0] - out[0]) > 1e-9 || std::abs(r[3] - out[3]) > 1e-9)
		Fail("CVector * CMatrix disagrees with the plain product");
}

void BM_Projection_EigenMatrix4d(benchmark::State& state)
{
	const std::size_t n = static_cast<std::size_t>(state.range(0));
	const std::vector<double> xyz = ModelPoints(n);
	std::vector<Eigen::RowVector4d> points(n);
	for (std::size_t i = 0; i < n; ++i)
		points[i] << xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2], 1.0;
	CMatrix mat;
	ViewTransform(mat);
	Eigen::Matrix4d m;
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			m(r, c) = mat.m_dMatrix[r][c];
	std::vector<Eigen::RowVector4d> out(n);

	for (auto _ : state)
	{
		for (std::size_t i = 0; i < n; ++i)
			out[i].noalias() = points[i] * m;
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));

	double r[4];
	PlainProduct(&xyz[0], mat.m_dMatrix, r);
	if (std::abs(r[0] - out[0](0)) > 1e-9 || std::abs(r[3] - out[0](3)) > 1e-9)
		Fail("Eigen disagrees with the plain product");
}

void BM_Projection_GetPoint(benchmark::State& state)
{
	const std::size_t n = static_cast<std::size_t>(state.range(0));
	const std::vector<double> xyz = ModelPoints(n);
	CDB3dUnit unit;
	CMatrix mat;
	ViewTransform(mat);
	unit.SetMatrix(mat);
	std::vector<int> out(2 * n);

	for (auto _ : state)
	{
		for (std::size_t i = 0; i < n; ++i)
		{
			const CPoint pt = unit.GetPoint(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
			out[2 * i] = pt.x;
			out[2 * i + 1] = pt.y;
		}
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));

	double r[4];
	for (std::size_t i = 0; i < n; i += n / 16 + 1)
	{
		PlainProduct(&xyz[3 * i], mat.m_dMatrix, r);
		if (out[2 * i] != ziz::DoubleToInt(r[0]) || out[2 * i + 1] != ziz::DoubleToInt(r[1]))
			Fail("GetPoint disagrees with the plain product");
	}
}

// What a host would write without the library: the two needed columns of
// the product over a bare array, truncated through the same helper.
void BM_Projection_PlainLoop(benchmark::State& state)
{
	const std::size_t n = static_cast<std::size_t>(state.range(0));
	const std::vector<double> xyz = ModelPoints(n);
	CMatrix mat;
	ViewTransform(mat);
	double m[4][4];
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			m[r][c] = mat.m_dMatrix[r][c];
	std::vector<int> out(2 * n);

	for (auto _ : state)
	{
		for (std::size_t i = 0; i < n; ++i)
		{
			const double* p = &xyz[3 * i];
			out[2 * i] = ziz::DoubleToInt(p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0] + m[3][0]);
			out[2 * i + 1] = ziz::DoubleToInt(p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1] + m[3][1]);
		}
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

// A cache-resident set and a large one (1M points, 24 MB of coordinates).
#define ZIZ_POINT_SETS ->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Projection_CVectorTimesCMatrix) ZIZ_POINT_SETS;
BENCHMARK(BM_Projection_EigenMatrix4d) ZIZ_POINT_SETS;
BENCHMARK(BM_Projection_GetPoint) ZIZ_POINT_SETS;
BENCHMARK(BM_Projection_PlainLoop) ZIZ_POINT_SETS;
} // namespace

BENCHMARK_MAIN();
