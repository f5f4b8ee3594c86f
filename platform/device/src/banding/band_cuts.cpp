#include "band_cuts.h"

#include <algorithm>
#include <numeric>

namespace ziz
{
namespace
{

// Rows without drawing still cost a band something (its surface, reading
// the chunks): a small share of the mean, so empty rows gather in wide bands
// rather than in none.
constexpr double kEmptyRowShare = 0.02;
// How much of the estimate the newest frame makes: frames differ a little,
// and one frame's timings are noisy.
constexpr double kNewWeight = 0.5;
// Work that comes with the frame's last chunks cannot start before them, and
// the frame ends when it is drawn: it counts up to this many times more, so
// that the bands it falls in are thinner (a drawing made row after row would
// otherwise end with its last rows' bands drawing alone).
constexpr double kLateWeight = 2;

std::vector<int> EqualRows(int top, int bottom, int bands)
{
	std::vector<int> cuts;
	const long long rows = bottom - top;
	for (int band = 0; band <= bands; ++band)
		cuts.push_back(top + static_cast<int>(rows * band / bands));
	return cuts;
}

} // namespace

std::vector<int> BandCuts::Cut(int top, int bottom, int bands, int minRows) const
{
	const int rows = bottom - top;
	if (rows <= 0)
		return {top, top};
	const int n = std::clamp(std::min(bands, rows / std::max(1, minRows)), 1, rows);
	const double known = std::accumulate(m_work.begin(), m_work.end(), 0.0);
	if (m_top != top || m_bottom != bottom || !(known > 0))
		return EqualRows(top, bottom, n);

	const double floor = kEmptyRowShare * known / rows;
	const double total = known + floor * rows;
	std::vector<int> cuts{top};
	double done = 0;
	for (int row = top; row < bottom && static_cast<int>(cuts.size()) < n; ++row)
	{
		done += m_work[row - top] + floor;
		const int band = static_cast<int>(cuts.size()); // the band the row is in, from 1
		// Work far down the rows may leave fewer bands than asked for, never
		// one band with the work of several.
		const bool enough = done >= total * band / n;
		const bool wideEnough = row + 1 - cuts.back() >= minRows;
		const bool roomLeft = bottom - (row + 1) >= minRows;
		if (enough && wideEnough && roomLeft)
			cuts.push_back(row + 1);
	}
	cuts.push_back(bottom);
	return cuts;
}

void BandCuts::Learn(int top, int bottom, const std::vector<BandLoad>& loads)
{
	const bool same = m_top == top && m_bottom == bottom;
	if (!same)
	{
		m_top = top;
		m_bottom = bottom;
		m_work.assign(static_cast<std::size_t>(std::max(0, bottom - top)), 0.0);
	}
	for (const BandLoad& load : loads)
	{
		const int from = std::max(load.top, top), to = std::min(load.bottom, bottom);
		if (to <= from)
			continue;
		const double perRow = load.seconds * (1 + kLateWeight * load.late) / (to - from);
		for (int row = from; row < to; ++row)
		{
			double& work = m_work[row - top];
			work = same ? (1 - kNewWeight) * work + kNewWeight * perRow : perRow;
		}
	}
}

} // namespace ziz
