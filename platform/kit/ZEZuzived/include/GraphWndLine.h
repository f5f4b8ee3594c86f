// CGraphWndLine: a straight segment.
//   m_ptStart, m_ptEnd   CDblPoint   end points, document coordinates
#pragma once

#include "GraphWndObject.h"

class ZIZ_API CGraphWndLine : public CGraphWndObject
{
	DECLARE_DYNAMIC(CGraphWndLine)

public:
	CGraphWndLine();
	CGraphWndLine(const CGraphWndLine& src) = default;

	CGraphWndObject* Clone() override;
	void Draw(CDC* pDC, const XxPageDeviceTransform& xf) override;
	CDblRect GetBoundingBox() override;
	bool SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap) override;

	CDblPoint m_ptStart;
	CDblPoint m_ptEnd;
};
