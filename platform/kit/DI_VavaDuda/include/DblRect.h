// CDblRect: an axis-parallel rectangle of the drawing plane in double
// precision.
//
// The edges follow the order of the four-value constructor: smaller x,
// smaller y, larger x, larger y, kept in left, top, right, bottom. A
// normalised rectangle therefore has left <= right and top <= bottom; in a
// y-up drawing "top" is the lower edge, exactly as in the device-space
// rectangles of the class library where the field with the smaller y is top.
#pragma once

#include "DblPoint.h"

class ZIZ_API CDblRect
{
public:
	// All four edges 0.
	CDblRect();
	// The rectangle with the two points as corners, as given (not normalised).
	CDblRect(CDblPoint ptFirst, CDblPoint ptSecond);
	CDblRect(double dLeft, double dTop, double dRight, double dBottom);
	CDblRect(const CDblRect& rect) = default;
	CDblRect& operator=(const CDblRect& rect) = default;

	// Swaps left and right when right < left, and top and bottom when
	// bottom < top.
	void NormalizeRect();

	double left;
	double top;
	double right;
	double bottom;
};
