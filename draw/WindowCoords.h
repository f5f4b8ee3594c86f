// Integer arithmetic on window coordinates that cannot overflow: far models
// and huge zooms put truncated coordinates at the ends of the int range.
#pragma once

#include <afxwin.h>

#include <ziz/numeric.h>

// n + d, saturating at the int range; both are exact in a double.
inline int OffsetCoord(int n, int d)
{
	return ziz::DoubleToInt(static_cast<double>(n) + d);
}

inline CPoint OffsetPoint(CPoint pt, int dx, int dy)
{
	return CPoint(OffsetCoord(pt.x, dx), OffsetCoord(pt.y, dy));
}

// The mean of two coordinates, the sum taken wide and halved with truncation
// toward zero.
inline int MeanCoord(int a, int b)
{
	return static_cast<int>((static_cast<long long>(a) + b) / 2);
}

// The middle of two points, each coordinate by MeanCoord.
inline CPoint Midpoint(CPoint pt1, CPoint pt2)
{
	return CPoint(MeanCoord(pt1.x, pt2.x), MeanCoord(pt1.y, pt2.y));
}

// Each coordinate p / 2 + q / 2, both halves truncated toward zero: where a
// member's number stands, one unit off the middle for odd sums. Halving each
// end first cannot overflow.
inline CPoint HalvedMidpoint(CPoint pt1, CPoint pt2)
{
	return CPoint(pt1.x / 2 + pt2.x / 2, pt1.y / 2 + pt2.y / 2);
}
