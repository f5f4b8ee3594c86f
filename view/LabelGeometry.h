// The geometry the label placement tests its places with: boxes, lines
// clipped to them, a grid of cells over the device surface holding what
// reaches each cell, and a mask of the cells the frame's lines pass through.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "LabelPlacement.h"

namespace ZizLabels
{

struct SBox
{
	double l = 0, t = 0, r = 0, b = 0;
	double Width() const { return r - l; }
	double Height() const { return b - t; }
	SBox Moved(double dx, double dy) const { return {l + dx, t + dy, r + dx, b + dy}; }
	bool Intersects(const SBox& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
	bool Inside(double dWidth, double dHeight) const { return l >= 0 && t >= 0 && r <= dWidth && b <= dHeight; }
};

// Clips p-q to the box; false when nothing of it is inside (Liang-Barsky).
bool ClipSegment(ziz::DevicePoint& p, ziz::DevicePoint& q, const SBox& box);

// Whether the segment a-b passes through the inside of the box.
bool SegmentCrosses(const ziz::DevicePoint& a, const ziz::DevicePoint& b, const SBox& box);

// Cells of a uniform grid over the device surface, each listing what reaches
// it (the boxes of the texts placed, or the indices of the lines), so that
// testing a box looks at its neighbourhood only. The cells at the sides take
// what lies beyond the surface.
template <typename T>
class CCellGrid
{
public:
	CCellGrid(double dWidth, double dHeight, double dCell)
	    : m_dCell(dCell)
	    , m_nColumns(std::max(1, static_cast<int>(std::ceil(dWidth / dCell)) + 2))
	    , m_nRows(std::max(1, static_cast<int>(std::ceil(dHeight / dCell)) + 2))
	    , m_cells(static_cast<size_t>(m_nColumns) * m_nRows)
	{
	}

	void Add(const SBox& box, const T& entry)
	{
		ForCells(box, [&](int x, int y) { m_cells[Index(x, y)].push_back(entry); });
	}

	template <typename F>
	void ForCells(const SBox& box, F f) const
	{
		const int x0 = Column(box.l), x1 = Column(box.r), y0 = Row(box.t), y1 = Row(box.b);
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				f(x, y);
	}

	const std::vector<T>& At(int x, int y) const { return m_cells[Index(x, y)]; }

private:
	int Column(double x) const { return std::clamp(static_cast<int>(std::floor(x / m_dCell)) + 1, 0, m_nColumns - 1); }
	int Row(double y) const { return std::clamp(static_cast<int>(std::floor(y / m_dCell)) + 1, 0, m_nRows - 1); }
	size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_nColumns + x; }

	double m_dCell;
	int m_nColumns, m_nRows;
	std::vector<std::vector<T>> m_cells;
};

// The frame's lines on a fine grid of the surface: each cell knows whether
// lines pass through it and of which unit, so that whether a box meets a
// line of another unit takes a few words of two bitmaps (cells with lines,
// cells with lines of several units or of the host) and, only for a box on
// the lines of one unit, four lookups in summed-area tables of those cells
// and of their units' hashes. A cell a line only grazes counts: texts keep
// a cell's width off other units' lines.
class CLineMask
{
	// The tables side by side: a box's test reads four corners, each once.
	// Counts of cells fit 32 bits (a surface has fewer cells than that), and
	// the tables' differences are exact in their modular arithmetic.
	struct SSums
	{
		std::uint32_t nSingle = 0;
		std::uint64_t nHashes = 0;
	};

public:
	CLineMask(const std::vector<SSegment>& segments, double dWidth, double dHeight, double dCell);

	// Whether no line but those of nUnit passes through the box (0: no line).
	// Most boxes of a crowded frame meet lines: the bitmaps, a bit a cell,
	// stay in the caches where the tables would not.
	bool Free(const SBox& box, std::uint64_t nUnit) const
	{
		const int x0 = Column(box.l), x1 = Column(box.r);
		const int y0 = Row(box.t), y1 = Row(box.b);
		if (!AnyIn(m_lined, x0, y0, x1, y1))
			return true;
		if (nUnit == 0 || AnyIn(m_mixed, x0, y0, x1, y1))
			return false;
		// Every cell with lines is nUnit's exactly when their hashes add up
		// to as many of its hash.
		const std::uint64_t nSingle = Sum(&SSums::nSingle, x0, y0, x1 + 1, y1 + 1);
		return Sum(&SSums::nHashes, x0, y0, x1 + 1, y1 + 1) == nSingle * Hash(nUnit + 1);
	}

	// Whether a line other than those of nUnit (any line, for 0) surely
	// passes through the box: a cell well inside it holds one. False says
	// nothing; it spares the exact test of the lines most boxes of a
	// crowded frame would need.
	bool SurelyCrossed(const SBox& box, std::uint64_t nUnit) const
	{
		// Cells clear of the box's edges by a margin far above the cell
		// walk's rounding, and of the cells at the sides, which take what
		// lies beyond the surface.
		if (!(box.l < box.r && box.t < box.b))
			return false;
		const double dMargin = m_dCell / 8;
		const auto cell = [](double c, int nFirst, int nLast) {
			return static_cast<int>(std::clamp(c, static_cast<double>(nFirst), static_cast<double>(nLast)));
		};
		const int x0 = cell(std::ceil((box.l + dMargin) / m_dCell) + 1, 1, m_nColumns);
		const int x1 = cell(std::floor((box.r - dMargin) / m_dCell), 0, m_nColumns - 2);
		const int y0 = cell(std::ceil((box.t + dMargin) / m_dCell) + 1, 1, m_nRows);
		const int y1 = cell(std::floor((box.b - dMargin) / m_dCell), 0, m_nRows - 2);
		if (x0 > x1 || y0 > y1)
			return false;
		if (nUnit == 0)
			return AnyIn(m_lined, x0, y0, x1, y1);
		if (AnyIn(m_mixed, x0, y0, x1, y1))
			return true;
		// Hashes that do not add up to as many of nUnit's: a cell of another.
		const std::uint64_t nSingle = Sum(&SSums::nSingle, x0, y0, x1 + 1, y1 + 1);
		return Sum(&SSums::nHashes, x0, y0, x1 + 1, y1 + 1) != nSingle * Hash(nUnit + 1);
	}

private:
	static constexpr std::uint64_t kMixed = ~std::uint64_t(0);

	// A 64-bit mix of a unit's mark (splitmix64's finaliser).
	static std::uint64_t Hash(std::uint64_t x)
	{
		x += 0x9E3779B97F4A7C15ull;
		x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
		x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
		return x ^ (x >> 31);
	}

	template <typename T>
	T Sum(T SSums::*pField, int x0, int y0, int x1, int y1) const
	{
		const size_t nStride = static_cast<size_t>(m_nColumns) + 1;
		return m_sums[y1 * nStride + x1].*pField - m_sums[y0 * nStride + x1].*pField -
		       m_sums[y1 * nStride + x0].*pField + m_sums[y0 * nStride + x0].*pField;
	}

	// Whether a bit is set in the cells x0..x1, y0..y1 (inclusive).
	bool AnyIn(const std::vector<std::uint64_t>& bits, int x0, int y0, int x1, int y1) const
	{
		const int w0 = x0 >> 6, w1 = x1 >> 6;
		const std::uint64_t first = ~std::uint64_t(0) << (x0 & 63);
		const std::uint64_t last = ~std::uint64_t(0) >> (63 - (x1 & 63));
		for (int y = y0; y <= y1; ++y)
		{
			const std::uint64_t* pRow = bits.data() + static_cast<size_t>(y) * m_nWords;
			if (w0 == w1)
			{
				if ((pRow[w0] & first & last) != 0)
					return true;
				continue;
			}
			if ((pRow[w0] & first) != 0 || (pRow[w1] & last) != 0)
				return true;
			for (int w = w0 + 1; w < w1; ++w)
				if (pRow[w] != 0)
					return true;
		}
		return false;
	}

	int Column(double x) const { return std::clamp(static_cast<int>(std::floor(x / m_dCell)) + 1, 0, m_nColumns - 1); }
	int Row(double y) const { return std::clamp(static_cast<int>(std::floor(y / m_dCell)) + 1, 0, m_nRows - 1); }

	// Calls f with the index of every cell the segment p-q passes through.
	template <typename F>
	void ForCellsOn(const ziz::DevicePoint& p, const ziz::DevicePoint& q, F f) const;

	double m_dCell;
	int m_nColumns, m_nRows;
	int m_nWords; // a bitmap's words a row
	std::vector<std::uint64_t> m_lined, m_mixed;
	std::vector<SSums> m_sums;
};

} // namespace ZizLabels
