// CComponent2DGraphView: fitting the units into a common frame, the effect
// scale, and the logical window that shows the fitted data.
#include "Component2DGraphView.h"

#include <cmath>

#include <ziz/numeric.h>

#include "DB2dUnit.h"
#include "DB3dUnit.h"

namespace
{
// The largest extent of the data spans this many fitted units.
const double kFittedSpan = 5000.0;
// Extents below this count as this, so a single point still gives a scale.
const double kMinExtent = 1e-6;
// No window extent beyond this many logical units (keeps GDI coordinates sane).
const int kMaxWindowExtent = 3100000;

// Running extremes: the first value seeds them; ties replace, so the last of
// equal values wins (matters only for which unit is "the" extreme).
template <class T>
struct CRange
{
	T tMax{};
	T tMin{};
	bool bSeeded = false;

	void Take(T tNewMax, T tNewMin)
	{
		if (!bSeeded)
		{
			tMax = tNewMax;
			tMin = tNewMin;
			bSeeded = true;
			return;
		}
		if (tNewMax >= tMax)
			tMax = tNewMax;
		if (tNewMin <= tMin)
			tMin = tNewMin;
	}
};

double FloorExtent(double dExtent)
{
	return dExtent < kMinExtent ? kMinExtent : dExtent;
}

// One effect scale for all units: a twentieth of the range of the effect
// values (or of the larger magnitude when they all share one sign).
double EffectScale(const CRange<double>& rngEffect, DWORD dwEffectDivisor)
{
	const double dMax = rngEffect.tMax;
	const double dMin = rngEffect.tMin;
	double dRange = std::fabs(dMax - dMin);
	if (dMax * dMin > 0)
		dRange = std::fmax(std::fabs(dMax), std::fabs(dMin));
	if (dRange < 1e-12)
		dRange = 1;
	// A divisor of 0 is the caller's error; in double it gives infinity.
	return (dRange / 20) / static_cast<double>(dwEffectDivisor);
}
} // namespace

void CComponent2DGraphView::Prepare2DData(DWORD dwEffectDivisor)
{
	const INT_PTR nUnits = m_arr2DUnits.GetSize();
	if (nUnits == 0)
	{
		m_dLastFactor = 1.0;
		m_dFactor = 1.0;
		m_ptOffset = CPoint(0, 0);
		m_ptLastOffset = m_ptOffset;
		m_sizeWindowExt = CSize(0, 0);
		return;
	}

	CRange<double> rngX, rngY;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		CDB2dUnit* pUnit = m_arr2DUnits.GetAt(i);
		rngX.Take(pUnit->GetMaxX(), pUnit->GetMinX());
		rngY.Take(pUnit->GetMaxY(), pUnit->GetMinY());
	}

	const double dx = FloorExtent(std::fabs(rngX.tMax - rngX.tMin));
	const double dy = FloorExtent(std::fabs(rngY.tMax - rngY.tMin));
	const double dScale = std::fmin(kFittedSpan / dx, kFittedSpan / dy);
	const double dCenterX = (rngX.tMin + rngX.tMax) / 2;
	const double dCenterY = (rngY.tMax + rngY.tMin) / 2;

	SetExtScale(dScale, dCenterX, dCenterY, 0);
	for (INT_PTR i = 0; i < nUnits; ++i)
		m_arr2DUnits.GetAt(i)->SetUnitScale(dScale, dCenterX, dCenterY);

	SetUnitRect();

	CRange<double> rngEffect;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		CDB2dUnit* pUnit = m_arr2DUnits.GetAt(i);
		rngEffect.Take(pUnit->GetMaxEffect(), pUnit->GetMinEffect());
	}
	m_dEffectScale = EffectScale(rngEffect, dwEffectDivisor);
	for (INT_PTR i = 0; i < nUnits; ++i)
		m_arr2DUnits.GetAt(i)->m_dEffectScale = m_dEffectScale;
}

void CComponent2DGraphView::Prepare3DData(DWORD dwEffectDivisor)
{
	const INT_PTR nUnits = m_arr3DUnits.GetSize();
	if (nUnits == 0)
	{
		m_dLastFactor = 1.0;
		m_dFactor = 1.0;
		m_ptOffset = CPoint(0, 0);
		m_ptLastOffset = m_ptOffset;
		m_sizeWindowExt = CSize(0, 0);
		return;
	}

	// The data box in model coordinates.
	CRange<double> rngX, rngY, rngZ;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		CDB3dUnit* pUnit = m_arr3DUnits.GetAt(i);
		rngX.Take(pUnit->GetMaxX(0), pUnit->GetMinX(0));
		rngY.Take(pUnit->GetMaxY(0), pUnit->GetMinY(0));
		rngZ.Take(pUnit->GetMaxZ(), pUnit->GetMinZ());
	}

	const double dx = FloorExtent(std::fabs(rngX.tMax - rngX.tMin));
	const double dy = FloorExtent(std::fabs(rngY.tMax - rngY.tMin));
	const double dz = FloorExtent(std::fabs(rngZ.tMax - rngZ.tMin));
	const double dScale = std::fmin(std::fmin(kFittedSpan / dx, kFittedSpan / dy), kFittedSpan / dz);
	const double dCenterX = (rngX.tMin + rngX.tMax) / 2;
	const double dCenterY = (rngY.tMin + rngY.tMax) / 2;
	const double dCenterZ = (rngZ.tMin + rngZ.tMax) / 2;

	SetExtScale(dScale, dCenterX, dCenterY, dCenterZ);
	for (INT_PTR i = 0; i < nUnits; ++i)
		m_arr3DUnits.GetAt(i)->NormalizeCoord(dScale, dCenterX, dCenterY, dCenterZ);

	// Measured with the matrices the units hold now, i.e. from before this fit.
	SetUnitRect();

	for (INT_PTR i = 0; i < nUnits; ++i)
		m_arr3DUnits.GetAt(i)->SetMatrix(m_matTransform);

	CRange<double> rngEffect;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		CDB3dUnit* pUnit = m_arr3DUnits.GetAt(i);
		rngEffect.Take(pUnit->GetMaxEffect(), pUnit->GetMinEffect());
	}
	m_dEffectScale = EffectScale(rngEffect, dwEffectDivisor);
	for (INT_PTR i = 0; i < nUnits; ++i)
		m_arr3DUnits.GetAt(i)->m_dEffectScale = m_dEffectScale;
}

void CComponent2DGraphView::SetUnitRect()
{
	// The data box in integer fitted coordinates (3D units as projected).
	CRange<int> rngX, rngY;
	if (m_b3D != 0)
	{
		for (INT_PTR i = 0; i < m_arr3DUnits.GetSize(); ++i)
		{
			CDB3dUnit* pUnit = m_arr3DUnits.GetAt(i);
			rngX.Take(ziz::DoubleToInt(pUnit->GetMaxX(1)), ziz::DoubleToInt(pUnit->GetMinX(1)));
			rngY.Take(ziz::DoubleToInt(pUnit->GetMaxY(1)), ziz::DoubleToInt(pUnit->GetMinY(1)));
		}
	}
	else
	{
		for (INT_PTR i = 0; i < m_arr2DUnits.GetSize(); ++i)
		{
			CDB2dUnit* pUnit = m_arr2DUnits.GetAt(i);
			rngX.Take(ziz::DoubleToInt(pUnit->GetMaxX()), ziz::DoubleToInt(pUnit->GetMinX()));
			rngY.Take(ziz::DoubleToInt(pUnit->GetMaxY()), ziz::DoubleToInt(pUnit->GetMinY()));
		}
	}
	const int nRight = rngX.tMax;
	const int nLeft = rngX.tMin;
	const int nTop = rngY.tMax;
	const int nBottom = rngY.tMin;

	// The box fills three quarters of the window each way; y points up. The
	// differences are taken in double: saturated extremes must not overflow.
	int cx = ziz::DoubleToInt((static_cast<double>(nRight) - nLeft) * 4 / 3);
	int cy = ziz::DoubleToInt((static_cast<double>(nBottom) - nTop) * 4 / 3);
	m_sizeWindowExt = CSize(cx, cy);

	m_nCenterX = nLeft / 2 + nRight / 2;
	m_nCenterY = nTop / 2 + nBottom / 2;
	m_nTop = nTop;
	m_nLeft = nLeft;

	CRect rcClient;
	GetClientRect(&rcClient);
	rcClient.NormalizeRect();
	const int w = rcClient.Width();
	const int h = rcClient.Height();
	if (w == 0 || h == 0)
		return;	// minimised: keep the box, the origin stays where it was

	// Widen the binding direction so both axes get the same logical units per
	// pixel, within the extent limit.
	const double rx = static_cast<double>(cx) / w;
	const double ry = static_cast<double>(cy) / h;
	if (std::fabs(rx) <= std::fabs(ry))
	{
		const double g = w * std::fabs(ry);
		if (g > kMaxWindowExtent)
		{
			cx = kMaxWindowExtent;
			cy = -ziz::DoubleToInt(h * (static_cast<double>(kMaxWindowExtent) / w));
		}
		else
			cx = ziz::DoubleToInt(g);
	}
	else
	{
		const double f = -(h * rx);
		if (f < -kMaxWindowExtent)
		{
			cy = -kMaxWindowExtent;
			cx = ziz::DoubleToInt(w * (static_cast<double>(kMaxWindowExtent) / h));
		}
		else
			cy = ziz::DoubleToInt(f);
	}

	m_sizeWindowExt = CSize(cx, cy);
	m_ptWindowOrg = CPoint(
		ziz::DoubleToInt(ziz::DoubleToInt(-cx / 2.0) + static_cast<double>(m_nCenterX)),
		ziz::DoubleToInt(ziz::DoubleToInt(-cy / 2.0) + static_cast<double>(m_nCenterY)));
}
