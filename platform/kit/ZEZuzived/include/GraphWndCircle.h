// CGraphWndCircle: a circle outline, its radius in document units.
//   m_ptCenter   CDblPoint
//   m_dRadius    double   (default 1.0)
#pragma once

#include "GraphWndObject.h"

class ZIZ_API CGraphWndCircle : public CGraphWndObject
{
	DECLARE_DYNAMIC(CGraphWndCircle)

public:
	CGraphWndCircle();
	CGraphWndCircle(const CGraphWndCircle& src) = default;

	CGraphWndObject* Clone() override;
	void Draw(CDC* pDC, const XxPageDeviceTransform& xf) override;
	CDblRect GetBoundingBox() override;
	bool SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap) override;

	CDblPoint m_ptCenter;
	double m_dRadius;
};
