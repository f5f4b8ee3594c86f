/*
 * A straight segment between two document points. Draw maps each end to a pixel of its own, while
 * the box and the snap candidates are computed from the unrounded document coordinates.
 */
#include "GraphWndLine.h"

#include "KitGeometry.h"
#include "KitPixels.h"

IMPLEMENT_DYNAMIC(CGraphWndLine, CGraphWndObject)

CGraphWndLine::CGraphWndLine() = default;

CGraphWndObject* CGraphWndLine::Clone()
{
	return new CGraphWndLine(*this);
}

void CGraphWndLine::Draw(CDC* pDC, const XxPageDeviceTransform& xf)
{
	if (!ziz::IsFinitePoint(m_ptStart) || !ziz::IsFinitePoint(m_ptEnd))
		return;
	CPen pen(m_nLineStyle, 0, m_clrColor);
	ziz::ScopedSelect selectPen(pDC, &pen);
	const CPoint ptStart = xf.PageToDevice(m_ptStart);
	const CPoint ptEnd = xf.PageToDevice(m_ptEnd);
	pDC->MoveTo(ptStart);
	pDC->LineTo(ptEnd);
}

CDblRect CGraphWndLine::GetBoundingBox()
{
	CDblRect rect(m_ptStart, m_ptEnd);
	// The ends may come in either order, so left and right or top and bottom can be swapped until
	// this call.
	rect.NormalizeRect();
	return rect;
}

bool CGraphWndLine::SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap)
{
	const CDblPoint ptMiddle((m_ptStart.x + m_ptEnd.x) / 2, (m_ptStart.y + m_ptEnd.y) / 2);
	return ziz::SnapToNearest(pt, dTolerance, {m_ptStart, m_ptEnd, ptMiddle}, dDistance, ptSnap);
}
