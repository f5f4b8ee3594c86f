/*
 * Cuts segments to boxes and builds the mask of a frame's lines that label boxes are tested
 * against. The mask's constructor clips each segment to the surface and a cell around it, walks
 * the cells it passes through and notes in a temporary grid whose lines each cell holds. That grid
 * is then reduced to the bitmaps and summed tables that Free and SurelyCrossed read.
 */
#include "LabelGeometry.h"

#include <limits>

namespace ZizLabels
{

bool ClipSegment(ziz::DevicePoint& p, ziz::DevicePoint& q, const SBox& box)
{
	// t0 to t1 is the part of p-q still inside, as fractions of its length; each side can only
	// narrow it. On false, p and q are left as they were.
	double t0 = 0, t1 = 1;
	const double dx = q.x - p.x, dy = q.y - p.y;
	const double pp[4] = {-dx, dx, -dy, dy};
	const double qq[4] = {p.x - box.l, box.r - p.x, p.y - box.t, box.b - p.y};
	for (int i = 0; i < 4; ++i)
	{
		// A NaN would slip through the comparisons below and count as inside.
		if (!std::isfinite(qq[i]) || !std::isfinite(pp[i]))
			return false;
		if (pp[i] == 0)
		{
			if (qq[i] < 0)
				return false;
			continue;
		}
		const double r = qq[i] / pp[i];
		if (pp[i] < 0)
			t0 = std::max(t0, r);
		else
			t1 = std::min(t1, r);
		if (t0 > t1)
			return false;
	}
	// q is worked out from the old p, so p is overwritten last.
	const ziz::DevicePoint start{p.x + t0 * dx, p.y + t0 * dy};
	q = {p.x + t1 * dx, p.y + t1 * dy};
	p = start;
	return true;
}

bool SegmentCrosses(const ziz::DevicePoint& a, const ziz::DevicePoint& b, const SBox& box)
{
	// Most segments a box is tested against pass it by: their bounds tell
	// without clipping.
	if (std::max(a.x, b.x) < box.l || std::min(a.x, b.x) > box.r || std::max(a.y, b.y) < box.t ||
	    std::min(a.y, b.y) > box.b)
		return false;
	ziz::DevicePoint p = a, q = b;
	return box.l < box.r && box.t < box.b && ClipSegment(p, q, box);
}

template <typename F>
void CLineMask::ForCellsOn(const ziz::DevicePoint& p, const ziz::DevicePoint& q, F f) const
{
	int cx = Column(p.x), cy = Row(p.y);
	const int ex = Column(q.x), ey = Row(q.y);
	const double dx = q.x - p.x, dy = q.y - p.y;
	const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
	// tMaxX and tMaxY are the fractions of p-q at which it reaches the next column and row. With
	// cells of 4, p.x = 10 and dx = 20, column 3 ends at 12: tMaxX starts at 0.1 and grows by 0.2
	// a column.
	const double inf = std::numeric_limits<double>::infinity();
	// Cell c spans [(c - 1) * m_dCell, c * m_dCell).
	double tMaxX = dx != 0 ? ((cx - 1 + (sx > 0 ? 1 : 0)) * m_dCell - p.x) / dx : inf;
	double tMaxY = dy != 0 ? ((cy - 1 + (sy > 0 ? 1 : 0)) * m_dCell - p.y) / dy : inf;
	const double tDeltaX = dx != 0 ? m_dCell / std::fabs(dx) : inf;
	const double tDeltaY = dy != 0 ? m_dCell / std::fabs(dy) : inf;
	// One step to spare; the bound ends the walk even if rounding makes it miss the last cell.
	int nSteps = std::abs(ex - cx) + std::abs(ey - cy) + 2;
	while (nSteps-- > 0)
	{
		f(static_cast<size_t>(cy) * m_nColumns + cx);
		if (cx == ex && cy == ey)
			break;
		if (tMaxX < tMaxY)
		{
			tMaxX += tDeltaX;
			cx = std::clamp(cx + sx, 0, m_nColumns - 1);
		}
		else
		{
			tMaxY += tDeltaY;
			cy = std::clamp(cy + sy, 0, m_nRows - 1);
		}
	}
}

CLineMask::CLineMask(const std::vector<SSegment>& segments, double dWidth, double dHeight, double dCell)
    : m_dCell(dCell)
    , m_nColumns(std::max(1, static_cast<int>(std::ceil(dWidth / dCell)) + 2))
    , m_nRows(std::max(1, static_cast<int>(std::ceil(dHeight / dCell)) + 2))
    , m_nWords((m_nColumns + 63) / 64)
{
	const size_t nCells = static_cast<size_t>(m_nColumns) * m_nRows;
	std::vector<std::uint64_t> owner(nCells, 0); // 0 none, kMixed several, else unit + 1
	const SBox surface{-dCell, -dCell, dWidth + dCell, dHeight + dCell};
	for (const SSegment& segment : segments)
	{
		ziz::DevicePoint p = segment.a, q = segment.b;
		if (!ClipSegment(p, q, surface))
			continue;
		ForCellsOn(p, q, [&](size_t n) {
			std::uint64_t& o = owner[n];
			// Lines of no unit block every unit, so they count as mixed at once. Unit 7 marks 8; a
			// line of unit 9 then turns the cell to kMixed, which no later line undoes.
			const std::uint64_t mark = segment.nUnit == 0 ? kMixed : segment.nUnit + 1;
			o = (o == 0 || o == mark) ? mark : kMixed;
		});
	}
	// The bitmaps, and tables of (m_nColumns + 1) x (m_nRows + 1): cells
	// with lines of one unit and the sum of their units' hashes.
	m_lined.assign(static_cast<size_t>(m_nWords) * m_nRows, 0);
	m_mixed.assign(m_lined.size(), 0);
	const size_t nStride = static_cast<size_t>(m_nColumns) + 1;
	m_sums.assign(nStride * (m_nRows + 1), SSums{});
	for (int y = 0; y < m_nRows; ++y)
		for (int x = 0; x < m_nColumns; ++x)
		{
			const std::uint64_t o = owner[static_cast<size_t>(y) * m_nColumns + x];
			const size_t nWord = static_cast<size_t>(y) * m_nWords + (x >> 6);
			const std::uint64_t bit = std::uint64_t(1) << (x & 63);
			if (o != 0)
				m_lined[nWord] |= bit;
			if (o == kMixed)
				m_mixed[nWord] |= bit;
			const size_t n = (y + 1) * nStride + (x + 1);
			const size_t up = y * nStride + (x + 1), left = (y + 1) * nStride + x, diag = y * nStride + x;
			const bool bSingle = o != 0 && o != kMixed;
			SSums& sums = m_sums[n];
			// The cells above and to the left overlap in the diagonal part, so it is taken off
			// once: 3 + 2 - 1 + 1 = 5.
			sums.nSingle = m_sums[up].nSingle + m_sums[left].nSingle - m_sums[diag].nSingle + (bSingle ? 1u : 0u);
			sums.nHashes = m_sums[up].nHashes + m_sums[left].nHashes - m_sums[diag].nHashes + (bSingle ? Hash(o) : 0);
		}
}

} // namespace ZizLabels
