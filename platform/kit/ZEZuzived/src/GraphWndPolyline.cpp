#include "GraphWndPolyline.h"

#include <algorithm>
#include <vector>

#include "KitGeometry.h"
#include "KitPixels.h"

IMPLEMENT_DYNAMIC(CGraphWndPolyline, CGraphWndObject)

CGraphWndPolyline::CGraphWndPolyline()
    : m_nPolylineFlag(0)
{
}

CGraphWndPolyline::CGraphWndPolyline(const CGraphWndPolyline& src)
    : CGraphWndObject(src)
    , m_nPolylineFlag(src.m_nPolylineFlag)
{
	m_arrPoints.Copy(src.m_arrPoints);
}

CGraphWndObject* CGraphWndPolyline::Clone()
{
	return new CGraphWndPolyline(*this);
}

void CGraphWndPolyline::Draw(CDC* pDC, const XxPageDeviceTransform& xf)
{
	if (m_arrPoints.GetSize() == 0)
		return;
	std::vector<POINT> points;
	points.reserve(static_cast<std::size_t>(m_arrPoints.GetSize()) + 1);
	for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
		points.push_back(xf.PageToDevice(m_arrPoints[i]));
	if (m_nPolylineFlag != 0)
		points.push_back(points.front());
	CPen pen(m_nLineStyle, 0, m_clrColor);
	ziz::ScopedSelect selectPen(pDC, &pen);
	pDC->Polyline(points.data(), static_cast<int>(points.size()));
}

CDblRect CGraphWndPolyline::GetBoundingBox()
{
	if (m_arrPoints.GetSize() == 0)
		return CDblRect();
	CDblRect rect(m_arrPoints[0], m_arrPoints[0]);
	for (INT_PTR i = 1; i < m_arrPoints.GetSize(); i++)
	{
		const CDblPoint& pt = m_arrPoints[i];
		rect.left = std::min(rect.left, pt.x);
		rect.right = std::max(rect.right, pt.x);
		rect.top = std::min(rect.top, pt.y);
		rect.bottom = std::max(rect.bottom, pt.y);
	}
	return rect;
}

bool CGraphWndPolyline::SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap)
{
	return ziz::SnapToNearest(pt, dTolerance, m_arrPoints.GetData(), m_arrPoints.GetSize(), dDistance, ptSnap);
}
