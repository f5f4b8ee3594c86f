// CGraphWndArc: a circular arc in document units, running counter-clockwise
// (y up) from the start angle to the end angle.
//   m_ptCenter      CDblPoint
//   m_dRadius       double   (default 1.0)
//   m_dStartAngle   double   degrees, 0 along +x (default 0)
//   m_dEndAngle     double   degrees (default 90)
#pragma once

#include "GraphWndObject.h"

class ZIZ_API CGraphWndArc : public CGraphWndObject
{
	DECLARE_DYNAMIC(CGraphWndArc)

public:
	CGraphWndArc();
	CGraphWndArc(const CGraphWndArc& src) = default;

	CGraphWndObject* Clone() override;
	void Draw(CDC* pDC, const XxPageDeviceTransform& xf) override;
	CDblRect GetBoundingBox() override;
	bool SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap) override;

	// The arc's end points.
	CDblPoint GetStartPoint() const;
	CDblPoint GetEndPoint() const;

	CDblPoint m_ptCenter;
	double m_dRadius;
	double m_dStartAngle;
	double m_dEndAngle;
};
