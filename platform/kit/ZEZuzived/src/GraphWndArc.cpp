#include "GraphWndArc.h"

#include <algorithm>
#include <cmath>

#include "KitGeometry.h"
#include "KitPixels.h"

IMPLEMENT_DYNAMIC(CGraphWndArc, CGraphWndObject)

namespace
{

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// The sweep of the arc in degrees, 0 < sweep <= 360 (equal angles are a full
// circle, as GDI draws them).
double SweepDegrees(double dStart, double dEnd)
{
	double dSweep = std::fmod(dEnd - dStart, 360.0);
	if (dSweep <= 0.0)
		dSweep += 360.0;
	return dSweep;
}

CDblPoint PointAt(const CDblPoint& ptCenter, double dRadius, double dDegrees)
{
	return CDblPoint(ptCenter.x + dRadius * std::cos(dDegrees * kDegreesToRadians),
	                 ptCenter.y + dRadius * std::sin(dDegrees * kDegreesToRadians));
}

} // namespace

CGraphWndArc::CGraphWndArc()
    : m_dRadius(1.0)
    , m_dStartAngle(0.0)
    , m_dEndAngle(90.0)
{
}

CGraphWndObject* CGraphWndArc::Clone()
{
	return new CGraphWndArc(*this);
}

CDblPoint CGraphWndArc::GetStartPoint() const
{
	return PointAt(m_ptCenter, m_dRadius, m_dStartAngle);
}

CDblPoint CGraphWndArc::GetEndPoint() const
{
	return PointAt(m_ptCenter, m_dRadius, m_dEndAngle);
}

void CGraphWndArc::Draw(CDC* pDC, const XxPageDeviceTransform& xf)
{
	CPen pen(m_nLineStyle, 0, m_clrColor);
	ziz::ScopedSelect selectPen(pDC, &pen);
	const CDblPoint ptCenter = xf.PageToDeviceExact(m_ptCenter);
	const double dRadius = xf.PageToDevice(m_dRadius);
	// The document's counter-clockwise (y up) is counter-clockwise on the
	// y-down device as well, which is GDI's default arc direction.
	const CPoint ptStart = xf.PageToDevice(GetStartPoint());
	const CPoint ptEnd = xf.PageToDevice(GetEndPoint());
	const int nOldDirection = pDC->SetArcDirection(AD_COUNTERCLOCKWISE);
	pDC->Arc(ziz::RoundToPixel(ptCenter.x - dRadius), ziz::RoundToPixel(ptCenter.y - dRadius),
	         ziz::RoundToPixel(ptCenter.x + dRadius), ziz::RoundToPixel(ptCenter.y + dRadius), ptStart.x, ptStart.y,
	         ptEnd.x, ptEnd.y);
	pDC->SetArcDirection(nOldDirection);
}

CDblRect CGraphWndArc::GetBoundingBox()
{
	CDblRect rect(GetStartPoint(), GetEndPoint());
	rect.NormalizeRect();
	// Every axis direction the arc passes through widens the box to the
	// circle on that side.
	const double dSweep = SweepDegrees(m_dStartAngle, m_dEndAngle);
	for (int nQuadrant = 0; nQuadrant < 4; nQuadrant++)
	{
		const double dAxis = 90.0 * nQuadrant;
		if (SweepDegrees(m_dStartAngle, dAxis) > dSweep)
			continue;
		rect = ziz::UnionRect(rect,
		                      CDblRect(PointAt(m_ptCenter, m_dRadius, dAxis), PointAt(m_ptCenter, m_dRadius, dAxis)));
	}
	return rect;
}

bool CGraphWndArc::SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap)
{
	return ziz::SnapToNearest(pt, dTolerance, {GetStartPoint(), GetEndPoint(), m_ptCenter}, dDistance, ptSnap);
}
