/*
 * Distance, nearest-point and rectangle calculations in document coordinates. Both forms of
 * SnapToNearest end in the same search, which the list form reaches by passing its elements as an
 * array.
 */
#include "KitGeometry.h"

#include <algorithm>
#include <cmath>

double ziz::Distance(const CDblPoint& a, const CDblPoint& b)
{
	return std::hypot(a.x - b.x, a.y - b.y);
}

bool ziz::SnapToNearest(const CDblPoint& pt, double dTolerance, const CDblPoint* pCandidates, INT_PTR nCandidates,
                        double& dDistance, CDblPoint& ptSnap)
{
	INT_PTR nBest = -1;
	double dBest = 0.0;
	for (INT_PTR i = 0; i < nCandidates; i++)
	{
		const double d = Distance(pt, pCandidates[i]);
		// The strict comparison lets the earlier candidate win a tie, so the order of the
		// candidates matters.
		if (nBest < 0 || d < dBest)
		{
			nBest = i;
			dBest = d;
		}
	}
	if (nBest < 0 || !(dBest <= dTolerance))
		return false;
	dDistance = dBest;
	ptSnap = pCandidates[nBest];
	return true;
}

bool ziz::SnapToNearest(const CDblPoint& pt, double dTolerance, std::initializer_list<CDblPoint> candidates,
                        double& dDistance, CDblPoint& ptSnap)
{
	return SnapToNearest(pt, dTolerance, candidates.begin(), static_cast<INT_PTR>(candidates.size()), dDistance,
	                     ptSnap);
}

CDblRect ziz::UnionRect(const CDblRect& a, const CDblRect& b)
{
	CDblRect ra = a;
	CDblRect rb = b;
	// The minima and maxima below give the union only when left and top are the smaller edges in
	// both copies.
	ra.NormalizeRect();
	rb.NormalizeRect();
	return CDblRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
	                std::max(ra.bottom, rb.bottom));
}
