/*
 * A chain of document points, closed when the flag is not zero. Drawing, the bounding box and
 * snapping read the same point array, and the first two leave out points with a NaN or infinite
 * coordinate.
 */
#include "GraphWndPolyline.h"

#include "KitGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
	const INT_PTR nPoints = m_arrPoints.GetSize();
	if (nPoints == 0)
		return;
	CPen pen(m_nLineStyle, 0, m_clrColor);
	ziz::ScopedSelect selectPen(pDC, &pen);
	// A closed outline goes back to its first point.
	const INT_PTR nVisits = (m_nPolylineFlag != 0) ? nPoints + 1 : nPoints;
	// A point without a place breaks the line: each run of finite points is
	// drawn as one polyline, the segments next to the point are left out.
	std::vector<POINT> run;
	run.reserve(static_cast<std::size_t>(nVisits));
	auto flush = [&] {
		if (!run.empty())
			pDC->Polyline(run.data(), static_cast<int>(run.size()));
		run.clear();
	};
	for (INT_PTR i = 0; i < nVisits; i++)
	{
		// The remainder brings the extra visit of a closed outline back to point 0. With closed
		// points A, B, a NaN point, C and D there are 6 visits, drawn as the runs A-B and C-D-A.
		const CDblPoint& pt = m_arrPoints[i % nPoints];
		if (ziz::IsFinitePoint(pt))
			run.push_back(xf.PageToDevice(pt));
		else
			flush();
	}
	flush();
}

CDblRect CGraphWndPolyline::GetBoundingBox()
{
	if (m_arrPoints.GetSize() == 0)
		return CDblRect();
	const double dNaN = std::numeric_limits<double>::quiet_NaN();
	// NaN edges remain when there are points but no finite one; without points the default
	// rectangle has been returned above.
	CDblRect rect(dNaN, dNaN, dNaN, dNaN);
	bool bAny = false;
	for (INT_PTR i = 0; i < m_arrPoints.GetSize(); i++)
	{
		const CDblPoint& pt = m_arrPoints[i];
		if (!std::isfinite(pt.x) || !std::isfinite(pt.y))
			continue;
		// The first finite point has to replace the NaN edges, because std::min and std::max would
		// keep a NaN first argument.
		if (!bAny)
			rect = CDblRect(pt, pt);
		bAny = true;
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
