// The coverage of one thin quad, pixel by pixel, as cairo's rasteriser
// takes it.
//
// - RowCover: a pixel row's coverage gathered from its sample rows.
// - EdgeInRow: the exact share right of an edge in a row without corners.
// - SampledRows: the rows cairo samples (those with a corner inside).
// - RasterQuad: any convex quad; RasterBox: an upright or level one.
#pragma once

#include "thin_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory_resource>
#include <vector>

namespace ziz::thin
{

// Rows of a pixel sampled where a line is not upright or level, as cairo
// samples them: at each row's middle, with the exact width covered there.
constexpr int kSampleRows = 15;

// The coverage of one pixel row, gathered sample row by sample row: each
// sample's ends in `part`, the whole pixels between them as steps in `whole`.
struct RowCover
{
	explicit RowCover(std::pmr::memory_resource* memory)
	    : part(memory)
	    , whole(memory)
	{
	}

	std::pmr::vector<double> part, whole;
	int from = 0; // the column of element 0

	void Reset(int left, int right)
	{
		from = left;
		const std::size_t n = static_cast<std::size_t>(right - left) + 1;
		if (part.size() < n)
		{
			part.assign(n, 0);
			whole.assign(n, 0);
		}
	}
	void Add(double xl, double xr)
	{
		const int c0 = FloorInt(xl), c1 = FloorInt(xr);
		const std::size_t i0 = static_cast<std::size_t>(c0 - from), i1 = static_cast<std::size_t>(c1 - from);
		if (c0 == c1)
		{
			part[i0] += xr - xl;
			return;
		}
		part[i0] += c0 + 1 - xl;
		if (xr > c1)
			part[i1] += xr - c1;
		whole[i0 + 1] += 1;
		whole[i1] -= 1;
	}
	// Adds the span cut to the clip and widens [c0, c1] to the columns it touches.
	void AddWithin(double xl, double xr, double clipLeft, double clipRight, int& c0, int& c1)
	{
		xl = std::max(xl, clipLeft), xr = std::min(xr, clipRight);
		if (!(xl < xr))
			return;
		Add(xl, xr);
		c0 = std::min(c0, FloorInt(xl));
		c1 = std::max(c1, FloorInt(xr));
	}
	// Hands over the columns [c0, c1] and clears them.
	template <class Sink>
	void Emit(int row, int c0, int c1, Sink& sink)
	{
		double steps = 0;
		for (int c = c0; c <= c1; ++c)
		{
			const std::size_t i = static_cast<std::size_t>(c - from);
			steps += whole[i];
			const double cover = (part[i] + steps) / kSampleRows;
			part[i] = whole[i] = 0;
			if (cover > 0)
				sink(c, row, cover);
		}
		whole[static_cast<std::size_t>(c1 + 1 - from)] = 0;
	}
};

// An edge crossing the whole of a pixel row from x = a at one side to x = b
// at the other, and the share of each pixel of the row right of it, as cairo
// takes it for a row without corners: exact, but for the heights at which
// the edge crosses the pixels' sides, which it rounds down to fifteenths of
// the row, and the ends, which it keeps to 256ths of a pixel.
class EdgeInRow
{
public:
	EdgeInRow(double a, double b)
	    : m_x1(FloorInt(std::min(a, b) * 256) / 256.0)
	    , m_x2(FloorInt(std::max(a, b) * 256) / 256.0)
	    , m_c1(FloorInt(m_x1))
	    , m_c2(FloorInt(m_x2))
	    , m_f1(m_x1 - m_c1)
	    , m_f2(m_x2 - m_c2)
	    , m_perPixel(m_c1 == m_c2 ? 0 : kSampleRows / (m_x2 - m_x1))
	{
	}
	double First() const { return m_c1; }
	double Last() const { return m_c2; }

	double RightOf(int column) const
	{
		if (column < m_c1)
			return 0;
		if (column > m_c2)
			return 1;
		if (m_c1 == m_c2)
			return 1 - (m_f1 + m_f2) / 2;
		if (column == m_c1)
			return Height(column + 1) * (1 - m_f1) / 2;
		const double below = Height(column);
		if (column == m_c2)
			return 1 - (1 - below) * m_f2 / 2;
		return (Height(column + 1) + below) / 2;
	}

private:
	// Where the edge crosses the pixel side at x, from the row's side where
	// the edge is farther left.
	double Height(double x) const { return FloorInt((x - m_x1) * m_perPixel) / double(kSampleRows); }

	double m_x1, m_x2, m_c1, m_c2, m_f1, m_f2, m_perPixel;
};

// The rows in which some corner of a line's quads lies inside, not on the
// row's edge as cairo rounds it (to fifteenths of a pixel): cairo samples
// those rows, and takes the exact area in the others.
class SampledRows
{
public:
	explicit SampledRows(std::pmr::memory_resource* memory)
	    : m_rows(memory)
	{
	}
	void AddCorner(double y)
	{
		const double grid = std::floor(y * kSampleRows + 0.5);
		if (!(std::abs(grid) < 1e15))
			return;
		const long long g = static_cast<long long>(grid);
		if (g % kSampleRows != 0)
			m_rows.push_back(g >= 0 ? g / kSampleRows : -((-g + kSampleRows - 1) / kSampleRows));
	}
	void Done()
	{
		std::sort(m_rows.begin(), m_rows.end());
		m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
	}
	bool Has(int row) const { return std::binary_search(m_rows.begin(), m_rows.end(), static_cast<long long>(row)); }

private:
	std::pmr::vector<long long> m_rows;
};

// The box [x0, x1] × [y0, y1] round a quad.
struct Bounds
{
	double x0, x1, y0, y1;
};
inline Bounds BoundsOf(const Point (&q)[4])
{
	Bounds b{q[0].x, q[0].x, q[0].y, q[0].y};
	for (const Point& p : q)
	{
		b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
		b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
	}
	return b;
}

// Calls sink(column, row, coverage) for every pixel of the columns [left,
// right) and rows [top, bottom) that the convex quad covers: the mean over
// the pixel's sample rows of the width of the quad in the pixel there.
template <class Sink>
void RasterQuad(const Point (&q)[4], const SampledRows& sampled, RowCover& cover, int left, int right, int top,
                int bottom, Sink&& sink)
{
	const auto [xmin, xmax, ymin, ymax] = BoundsOf(q);
	const int rowFirst = std::max(top, static_cast<int>(std::floor(ymin)));
	const int rowLast = std::min(bottom - 1, static_cast<int>(std::ceil(ymax)) - 1);
	const double clipLeft = std::max<double>(left, xmin), clipRight = std::min<double>(right, xmax);
	if (rowFirst > rowLast || !(clipLeft < clipRight))
		return;
	cover.Reset(static_cast<int>(std::floor(clipLeft)), static_cast<int>(std::floor(clipRight)) + 1);
	// The edges that are not level, as x = x0 + (y - y0) g over [y0, y1).
	struct Edge
	{
		double y0, y1, x0, g;
	} edges[4];
	int nEdges = 0;
	for (int e = 0; e < 4; ++e)
	{
		const Point& a = q[e];
		const Point& b = q[(e + 1) % 4];
		if (a.y == b.y)
			continue;
		const Point& upper = a.y < b.y ? a : b;
		const Point& lower = a.y < b.y ? b : a;
		edges[nEdges++] = {upper.y, lower.y, upper.x, (lower.x - upper.x) / (lower.y - upper.y)};
	}
	for (int row = rowFirst; row <= rowLast; ++row)
	{
		if (!sampled.Has(row))
		{
			// No corner inside: one edge on either side over the whole row,
			// as the row's middle finds them, and the exact area between.
			const double middle = row + 0.5;
			const Edge* sides[2] = {nullptr, nullptr};
			double xm[2] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
			for (int e = 0; e < nEdges; ++e)
				if (middle >= edges[e].y0 && middle < edges[e].y1)
				{
					const double x = edges[e].x0 + (middle - edges[e].y0) * edges[e].g;
					if (x < xm[0])
						xm[0] = x, sides[0] = &edges[e];
					if (x > xm[1])
						xm[1] = x, sides[1] = &edges[e];
				}
			if (!sides[0] || sides[0] == sides[1])
				continue;
			const auto at = [](const Edge& e, double y) {
				return e.x0 + (y - e.y0) * e.g;
			};
			const double l0 = at(*sides[0], row), l1 = at(*sides[0], row + 1);
			const double r0 = at(*sides[1], row), r1 = at(*sides[1], row + 1);
			// Sides that meet at the row's end cross just after it, where
			// cairo looks whether they do: it samples such a row too.
			const double next = row + 1 + 0.5 / kSampleRows;
			if (std::round(at(*sides[0], next) * 256) <= std::round(at(*sides[1], next) * 256))
			{
				const EdgeInRow leftSide(l0, l1), rightSide(r0, r1);
				const int c0 = std::max(left, static_cast<int>(leftSide.First()));
				const int c1 = std::min(right - 1, static_cast<int>(rightSide.Last()));
				for (int c = c0; c <= c1; ++c)
				{
					const double v = leftSide.RightOf(c) - rightSide.RightOf(c);
					if (v > 0)
						sink(c, row, v);
				}
				continue;
			}
		}
		int c0 = std::numeric_limits<int>::max(), c1 = std::numeric_limits<int>::min();
		for (int sample = 0; sample < kSampleRows; ++sample)
		{
			const double y = row + (sample + 0.5) / kSampleRows;
			double xl = std::numeric_limits<double>::infinity(), xr = -xl;
			for (int e = 0; e < nEdges; ++e)
				if (y >= edges[e].y0 && y < edges[e].y1)
				{
					const double x = edges[e].x0 + (y - edges[e].y0) * edges[e].g;
					xl = std::min(xl, x), xr = std::max(xr, x);
				}
			cover.AddWithin(xl, xr, clipLeft, clipRight, c0, c1);
		}
		if (c0 <= c1)
			cover.Emit(row, c0, std::min(c1, right - 1), sink);
	}
}

// The same for an upright or level quad (a box), with the exact area, as
// cairo draws a line made of such segments alone.
template <class Sink>
void RasterBox(const Point (&q)[4], int left, int right, int top, int bottom, Sink&& sink)
{
	const auto [x0, x1, y0, y1] = BoundsOf(q);
	const int cFirst = std::max(left, static_cast<int>(std::floor(x0)));
	const int cLast = std::min(right - 1, static_cast<int>(std::ceil(x1)) - 1);
	const int rFirst = std::max(top, static_cast<int>(std::floor(y0)));
	const int rLast = std::min(bottom - 1, static_cast<int>(std::ceil(y1)) - 1);
	for (int row = rFirst; row <= rLast; ++row)
	{
		const double h = std::min<double>(row + 1, y1) - std::max<double>(row, y0);
		for (int column = cFirst; column <= cLast; ++column)
			sink(column, row, h * (std::min<double>(column + 1, x1) - std::max<double>(column, x0)));
	}
}

} // namespace ziz::thin
