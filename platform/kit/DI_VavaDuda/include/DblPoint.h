// CDblPoint: a point of the drawing plane in double precision.
#pragma once

#include <windef.h>

class ZIZ_API CDblPoint
{
public:
	// The origin; collections of points (CArray) construct their elements
	// before the values are assigned.
	CDblPoint();
	CDblPoint(double dX, double dY);
	CDblPoint(const CDblPoint& pt) = default;
	CDblPoint& operator=(const CDblPoint& pt) = default;

	double x;
	double y;
};
