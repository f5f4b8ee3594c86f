// Document-space helpers shared by the drawing objects.
#pragma once

#include <afxwin.h>
#include <DblPoint.h>
#include <DblRect.h>

#include <cmath>
#include <initializer_list>

namespace ziz
{

// A document point with a place on the page: NaN or an infinity in either
// coordinate has none, and an object drawn through it is left out (or, for
// a polyline, broken there) instead of being drawn at the origin.
inline bool IsFinitePoint(const CDblPoint& pt)
{
	return std::isfinite(pt.x) && std::isfinite(pt.y);
}

double Distance(const CDblPoint& a, const CDblPoint& b);

// The candidate nearest to pt; true when it lies within dTolerance, with its
// distance and position written out. Nothing is written otherwise.
bool SnapToNearest(const CDblPoint& pt, double dTolerance, const CDblPoint* pCandidates, INT_PTR nCandidates,
                   double& dDistance, CDblPoint& ptSnap);
bool SnapToNearest(const CDblPoint& pt, double dTolerance, std::initializer_list<CDblPoint> candidates,
                   double& dDistance, CDblPoint& ptSnap);

// The smallest normalised rectangle holding both rectangles.
CDblRect UnionRect(const CDblRect& a, const CDblRect& b);

} // namespace ziz
