/*
 * A circle drawn as an outline from a centre and a radius in document units. Draw maps both to
 * device pixels through the transform it is given, while the bounding box and snapping work on the
 * document values alone.
 */
#include "GraphWndCircle.h"

#include "KitGeometry.h"
#include "KitPixels.h"

IMPLEMENT_DYNAMIC(CGraphWndCircle, CGraphWndObject)

CGraphWndCircle::CGraphWndCircle()
    : m_dRadius(1.0)
{
}

CGraphWndObject* CGraphWndCircle::Clone()
{
	return new CGraphWndCircle(*this);
}

void CGraphWndCircle::Draw(CDC* pDC, const XxPageDeviceTransform& xf)
{
	if (!ziz::IsFinitePoint(m_ptCenter) || !std::isfinite(m_dRadius))
		return;
	CPen pen(m_nLineStyle, 0, m_clrColor);
	ziz::ScopedSelect selectPen(pDC, &pen);
	ziz::ScopedSelect selectBrush(pDC, HOLLOW_BRUSH);
	const CDblPoint ptCenter = xf.PageToDeviceExact(m_ptCenter);
	const double dRadius = xf.PageToDevice(m_dRadius);
	// The corners are rounded from the exact centre and radius, so rounding errors do not add up:
	// 10.4 and 5.3 give 5 and 16.
	pDC->Ellipse(ziz::RoundToPixel(ptCenter.x - dRadius), ziz::RoundToPixel(ptCenter.y - dRadius),
	             ziz::RoundToPixel(ptCenter.x + dRadius), ziz::RoundToPixel(ptCenter.y + dRadius));
}

CDblRect CGraphWndCircle::GetBoundingBox()
{
	return CDblRect(m_ptCenter.x - m_dRadius, m_ptCenter.y - m_dRadius, m_ptCenter.x + m_dRadius,
	                m_ptCenter.y + m_dRadius);
}

bool CGraphWndCircle::SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap)
{
	return ziz::SnapToNearest(pt, dTolerance, {m_ptCenter}, dDistance, ptSnap);
}
