// CGraphWndPolyline: a chain of segments through its points.
//   m_arrPoints      CArray<CDblPoint, const CDblPoint&>  document coordinates
//   m_nPolylineFlag  int   0: open chain as given; non-zero: the last point
//                          is joined back to the first
#pragma once

#include "GraphWndObject.h"

class ZIZ_API CGraphWndPolyline : public CGraphWndObject
{
	DECLARE_DYNAMIC(CGraphWndPolyline)

public:
	CGraphWndPolyline();
	CGraphWndPolyline(const CGraphWndPolyline& src);

	CGraphWndObject* Clone() override;
	void Draw(CDC* pDC, const XxPageDeviceTransform& xf) override;
	// The box of the finite points (a polyline breaks at a non-finite one);
	// the default rectangle when there are no points, a NaN box when none of
	// them is finite.
	CDblRect GetBoundingBox() override;
	bool SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap) override;

	CArray<CDblPoint, const CDblPoint&> m_arrPoints;
	int m_nPolylineFlag;
};
