// Where a frame's bands are cut: at rows of equal estimated work, the
// estimate learnt from the frames before (the time each band took, spread
// evenly over its rows). A window's frames are mostly alike from one to the
// next, so the bands follow where the drawing is: a model that fills the
// middle of the picture gets thin bands there and wide ones above and below.
#pragma once

#include <vector>

namespace ziz
{

// The rows [top, bottom) of one band, the seconds it spent drawing, and how
// late in the frame its last work came: the share of the frame's chunks
// handed over until then (1: with the last chunk).
struct BandLoad
{
	int top, bottom;
	double seconds;
	double late = 0;
};

class BandCuts
{
public:
	// The first row of each of at most `bands` bands over [top, bottom),
	// rising, then `bottom`; no band thinner than `minRows` unless the rows
	// are fewer. Equal rows while nothing is known of these rows.
	std::vector<int> Cut(int top, int bottom, int bands, int minRows) const;
	// Takes in a frame's bands, which together cover [top, bottom).
	void Learn(int top, int bottom, const std::vector<BandLoad>& loads);

private:
	int m_top = 0, m_bottom = 0;
	std::vector<double> m_work; // seconds per row from m_top
};

} // namespace ziz
