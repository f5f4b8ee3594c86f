// CComponent2DGraphView: fitting the units into a common frame, the effect
// scale, and the logical window that shows the fitted data.
#include "Component2DGraphView.h"

#include <cmath>
#include <cstddef>

#include <ziz/numeric.h>

#include "DB2dUnit.h"
#include "DB3dUnit.h"
#include "draw/Finite.h"

namespace
{
// The largest extent of the data spans this many fitted units.
const double kFittedSpan = 5000.0;
// Extents below this count as this, so a single point still gives a scale.
const double kMinExtent = 1e-6;
// No window extent beyond this many logical units (keeps GDI coordinates sane).
const int kMaxWindowExtent = 3100000;

// Running extremes over the units: each side keeps the largest (smallest)
// finite value, so a unit that measures NaN or infinite is skipped wherever
// it is listed. Without any finite value a side is 0.
template <class T>
struct CRange
{
	T tMax{};
	T tMin{};

	void Take(T tNewMax, T tNewMin)
	{
		m_max.Take(tNewMax);
		m_min.Take(tNewMin);
		tMax = m_max.GetValue();
		tMin = m_min.GetValue();
	}

private:
	CFiniteExtreme<T> m_max{true};
	CFiniteExtreme<T> m_min{false};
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

// Units are far apart in memory and each walk over them reads a few cache
// lines of every unit: ask for the lines of a unit some steps ahead so that
// they arrive while the units before it are worked on. Only a hint: what is
// read and written stays the same.
const INT_PTR kPrefetchAhead = 16;

// The stored points, the kind and the effect arrays' headers, and the data
// of the effect arrays (their headers were asked for a walk step earlier).
void PrefetchForExtents(const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, INT_PTR i)
{
	if (i + 2 * kPrefetchAhead < arrUnits.GetSize())
	{
		const CDB3dUnit* pFar = arrUnits.GetAt(i + 2 * kPrefetchAhead);
		__builtin_prefetch(&pFar->m_nUnitType);
		__builtin_prefetch(&pFar->m_dZ2);
		__builtin_prefetch(&pFar->m_arrEffectL);
		__builtin_prefetch(&pFar->m_arrEffectR);
	}
	if (i + kPrefetchAhead < arrUnits.GetSize())
	{
		const CDB3dUnit* pNear = arrUnits.GetAt(i + kPrefetchAhead);
		__builtin_prefetch(pNear->m_arrEffectL.GetData());
		__builtin_prefetch(pNear->m_arrEffectR.GetData());
	}
}

// The matrix (read by the projection, then replaced) and the stored points.
void PrefetchForFit(const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, INT_PTR i)
{
	if (i + kPrefetchAhead >= arrUnits.GetSize())
		return;
	const CDB3dUnit* pUnit = arrUnits.GetAt(i + kPrefetchAhead);
	const char* pMatrix = reinterpret_cast<const char*>(&pUnit->m_matTransform);
	for (std::size_t n = 0; n < sizeof(CMatrix); n += 64)
		__builtin_prefetch(pMatrix + n, 1);
	__builtin_prefetch(&pUnit->m_dZ2, 1);
	__builtin_prefetch(&pUnit->m_dEffectScale, 1);
}

// The view's members that the window fit writes.
struct CWindowFit
{
	CSize& sizeWindowExt;
	CPoint& ptWindowOrg;
	int& nCenterX;
	int& nCenterY;
	int& nTop;
	int& nLeft;
};

// A 3D unit's box as projected with its matrix, in integer coordinates.
void TakeProjectedBox(CDB3dUnit& unit, CRange<int>& rngX, CRange<int>& rngY)
{
	rngX.Take(ziz::DoubleToInt(unit.GetMaxX(1)), ziz::DoubleToInt(unit.GetMinX(1)));
	rngY.Take(ziz::DoubleToInt(unit.GetMaxY(1)), ziz::DoubleToInt(unit.GetMinY(1)));
}

// The logical window that shows the box of the data in a client area.
void FitWindowToBox(const CRange<int>& rngX, const CRange<int>& rngY, CRect rcClient, const CWindowFit& fit)
{
	const int nRight = rngX.tMax;
	const int nLeft = rngX.tMin;
	const int nTop = rngY.tMax;
	const int nBottom = rngY.tMin;

	// The box fills three quarters of the window each way; y points up. The
	// differences are taken in double: saturated extremes must not overflow.
	int cx = ziz::DoubleToInt((static_cast<double>(nRight) - nLeft) * 4 / 3);
	int cy = ziz::DoubleToInt((static_cast<double>(nBottom) - nTop) * 4 / 3);
	fit.sizeWindowExt = CSize(cx, cy);

	fit.nCenterX = nLeft / 2 + nRight / 2;
	fit.nCenterY = nTop / 2 + nBottom / 2;
	fit.nTop = nTop;
	fit.nLeft = nLeft;

	rcClient.NormalizeRect();
	const int w = rcClient.Width();
	const int h = rcClient.Height();
	if (w == 0 || h == 0)
		return; // minimised: keep the box, the origin stays where it was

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

	fit.sizeWindowExt = CSize(cx, cy);
	fit.ptWindowOrg = CPoint(ziz::DoubleToInt(ziz::DoubleToInt(-cx / 2.0) + static_cast<double>(fit.nCenterX)),
	                         ziz::DoubleToInt(ziz::DoubleToInt(-cy / 2.0) + static_cast<double>(fit.nCenterY)));
}
} // namespace

void CComponent2DGraphView::ResetEmptyFit()
{
	m_dLastFactor = 1.0;
	m_dFactor = 1.0;
	m_ptOffset = CPoint(0, 0);
	m_ptLastOffset = m_ptOffset;
	m_sizeWindowExt = CSize(0, 0);
}

void CComponent2DGraphView::Prepare2DData(DWORD dwEffectDivisor)
{
	const INT_PTR nUnits = m_arr2DUnits.GetSize();
	if (nUnits == 0)
	{
		ResetEmptyFit();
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
		ResetEmptyFit();
		return;
	}

	// Two walks over the units, which at scale no longer fit in the caches.
	// First the data box in model coordinates and the range of the effect
	// values (the effects are not moved by the fit), each in unit order.
	CRange<double> rngX, rngY, rngZ, rngEffect;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		PrefetchForExtents(m_arr3DUnits, i);
		CDB3dUnit* pUnit = m_arr3DUnits.GetAt(i);
		rngX.Take(pUnit->GetMaxX(0), pUnit->GetMinX(0));
		rngY.Take(pUnit->GetMaxY(0), pUnit->GetMinY(0));
		rngZ.Take(pUnit->GetMaxZ(), pUnit->GetMinZ());
		rngEffect.Take(pUnit->GetMaxEffect(), pUnit->GetMinEffect());
	}

	const double dx = FloorExtent(std::fabs(rngX.tMax - rngX.tMin));
	const double dy = FloorExtent(std::fabs(rngY.tMax - rngY.tMin));
	const double dz = FloorExtent(std::fabs(rngZ.tMax - rngZ.tMin));
	const double dScale = std::fmin(std::fmin(kFittedSpan / dx, kFittedSpan / dy), kFittedSpan / dz);
	const double dCenterX = (rngX.tMin + rngX.tMax) / 2;
	const double dCenterY = (rngY.tMin + rngY.tMax) / 2;
	const double dCenterZ = (rngZ.tMin + rngZ.tMax) / 2;
	const double dEffectScale = EffectScale(rngEffect, dwEffectDivisor);

	SetExtScale(dScale, dCenterX, dCenterY, dCenterZ);

	// Then each unit is moved into the fitted frame, measured as projected
	// with the matrix it holds now (from before this fit), and only then
	// given the view's matrix and the new effect scale. A unit's projected
	// box depends on that unit alone, so this is the box of the whole data
	// as if all units were moved first and measured after.
	const bool bMeasure3D = m_b3D != 0;
	CRange<int> rngProjectedX, rngProjectedY;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		PrefetchForFit(m_arr3DUnits, i);
		CDB3dUnit* pUnit = m_arr3DUnits.GetAt(i);
		pUnit->NormalizeCoord(dScale, dCenterX, dCenterY, dCenterZ);
		if (bMeasure3D)
			TakeProjectedBox(*pUnit, rngProjectedX, rngProjectedY);
		pUnit->SetMatrix(m_matTransform);
		pUnit->m_dEffectScale = dEffectScale;
	}

	// Without the 3D flag the window is fitted to the 2D units, as ever.
	if (bMeasure3D)
	{
		CRect rcClient;
		GetClientRect(&rcClient);
		FitWindowToBox(rngProjectedX, rngProjectedY, rcClient,
		               {m_sizeWindowExt, m_ptWindowOrg, m_nCenterX, m_nCenterY, m_nTop, m_nLeft});
	}
	else
		SetUnitRect();
	m_dEffectScale = dEffectScale;
}

void CComponent2DGraphView::SetUnitRect()
{
	// The data box in integer fitted coordinates (3D units as projected).
	CRange<int> rngX, rngY;
	if (m_b3D != 0)
	{
		for (INT_PTR i = 0; i < m_arr3DUnits.GetSize(); ++i)
			TakeProjectedBox(*m_arr3DUnits.GetAt(i), rngX, rngY);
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
	CRect rcClient;
	GetClientRect(&rcClient);
	FitWindowToBox(rngX, rngY, rcClient, {m_sizeWindowExt, m_ptWindowOrg, m_nCenterX, m_nCenterY, m_nTop, m_nLeft});
}
