// CComponent2DGraphView: fitting the units into a common frame, the effect
// scale, and the logical window that shows the fitted data.
#include "Component2DGraphView.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <ziz/numeric.h>
#include <ziz/record_device.h>

#include "DB2dUnit.h"
#include "DB3dUnit.h"
#include <FiniteBox.h>

namespace
{
// The largest extent of the data spans this many fitted units.
const double kFittedSpan = 5000.0;
// Extents below this count as this, so a single point still gives a scale.
const double kMinExtent = 1e-6;
// No window extent beyond this many logical units (keeps GDI coordinates sane).
const int kMaxWindowExtent = 3100000;

// The units' extents are taken into CFiniteRange and CFiniteBoxOf: each
// side keeps the largest (smallest) finite value, so a unit that measures
// NaN or infinite is skipped wherever it is listed. Without any finite value
// a side is 0.
using CIntBox = CFiniteBoxOf<int>;

double FloorExtent(double dExtent)
{
	return dExtent < kMinExtent ? kMinExtent : dExtent;
}

// One effect scale for all units: a twentieth of the range of the effect
// values (or of the larger magnitude when they all share one sign).
double EffectScale(const CFiniteRange<double>& rngEffect, DWORD dwEffectDivisor)
{
	const double dMax = rngEffect.GetMax();
	const double dMin = rngEffect.GetMin();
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

// The unit kPrefetchAhead steps after i, or NULL near the end of the list.
const CDB3dUnit* UnitAhead(const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, INT_PTR i)
{
	return i + kPrefetchAhead < arrUnits.GetSize() ? arrUnits.GetAt(i + kPrefetchAhead) : NULL;
}

// Every cache line of the unit's matrix, to be read (nWrite 0) or written.
template <int nWrite>
void PrefetchMatrix(const CDB3dUnit* pUnit)
{
	const char* pMatrix = reinterpret_cast<const char*>(&pUnit->m_matTransform);
	for (std::size_t n = 0; n < sizeof(CMatrix); n += 64)
		__builtin_prefetch(pMatrix + n, nWrite);
}

// The stored points, moved in place by the fit.
void PrefetchForNormalize(const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, INT_PTR i)
{
	if (const CDB3dUnit* pUnit = UnitAhead(arrUnits, i))
	{
		__builtin_prefetch(&pUnit->m_nUnitType, 1);
		__builtin_prefetch(&pUnit->m_dZ2, 1);
	}
}

// The matrix and the points, read by the projection.
void PrefetchForMeasure(const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, INT_PTR i)
{
	if (const CDB3dUnit* pUnit = UnitAhead(arrUnits, i))
	{
		PrefetchMatrix<0>(pUnit);
		__builtin_prefetch(&pUnit->m_dZ2);
	}
}

// The matrix (read by the projection, then replaced), the stored points and
// the effect scale, for the walk that moves, measures and hands out at once.
void PrefetchForFit(const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, INT_PTR i)
{
	if (const CDB3dUnit* pUnit = UnitAhead(arrUnits, i))
	{
		PrefetchMatrix<1>(pUnit);
		__builtin_prefetch(&pUnit->m_dZ2, 1);
		__builtin_prefetch(&pUnit->m_dEffectScale, 1);
	}
}

// The matrix and the effect scale, replaced by the fit's last pass.
void PrefetchForHandOut(const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, INT_PTR i)
{
	if (const CDB3dUnit* pUnit = UnitAhead(arrUnits, i))
	{
		PrefetchMatrix<1>(pUnit);
		__builtin_prefetch(&pUnit->m_dEffectScale, 1);
	}
}

// Whether some unit stands in the list more than once: a set of the units'
// addresses, open addressing in twice the list's size, filled in one walk
// over the pointers that reads none of the units.
bool ListsAUnitTwice(const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits)
{
	int nBits = 1;
	while ((INT_PTR(1) << nBits) < 2 * arrUnits.GetSize())
		++nBits;
	std::vector<std::uintptr_t> arrSlots(std::size_t(1) << nBits, 0);
	const std::size_t nMask = arrSlots.size() - 1;
	for (INT_PTR i = 0; i < arrUnits.GetSize(); ++i)
	{
		const auto nAddress = reinterpret_cast<std::uintptr_t>(arrUnits.GetAt(i));
		// Fibonacci hashing: the high bits of the product spread the aligned
		// addresses over the table.
		std::size_t n = static_cast<std::size_t>((nAddress * 0x9E3779B97F4A7C15ull) >> (64 - nBits));
		while (arrSlots[n] != 0)
		{
			if (arrSlots[n] == nAddress)
				return true;
			n = (n + 1) & nMask;
		}
		arrSlots[n] = nAddress;
	}
	return false;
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
void TakeProjectedBox(CDB3dUnit& unit, CIntBox& box)
{
	box.TakeX(ziz::DoubleToInt(unit.GetMinX(1)), ziz::DoubleToInt(unit.GetMaxX(1)));
	box.TakeY(ziz::DoubleToInt(unit.GetMinY(1)), ziz::DoubleToInt(unit.GetMaxY(1)));
}

// Every logical point of what the units drew: the vertices of lines and
// figures, the boxes of ellipses and arcs, the anchors of texts.
void TakeRecordedBox(const std::vector<ziz::Record>& arrRecords, CIntBox& box)
{
	for (const ziz::Record& record : arrRecords)
		for (const ziz::LogicalPoint& pt : record.points.logical)
			box.TakePoint(pt.x, pt.y);
}

// The logical window that shows the box of the data in a client area.
void FitWindowToBox(const CIntBox& box, CRect rcClient, const CWindowFit& fit)
{
	const int nRight = box.GetRight();
	const int nLeft = box.GetLeft();
	const int nTop = box.GetTop();
	const int nBottom = box.GetBottom();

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
	// The fit moves the units: the picking index no longer holds.
	InvalidatePickIndex();
	const INT_PTR nUnits = m_arr2DUnits.GetSize();
	if (nUnits == 0)
	{
		ResetEmptyFit();
		return;
	}

	CFiniteBox box;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		CDB2dUnit* pUnit = m_arr2DUnits.GetAt(i);
		box.TakeX(pUnit->GetMinX(), pUnit->GetMaxX());
		box.TakeY(pUnit->GetMinY(), pUnit->GetMaxY());
	}

	const double dx = FloorExtent(std::fabs(box.GetRight() - box.GetLeft()));
	const double dy = FloorExtent(std::fabs(box.GetTop() - box.GetBottom()));
	const double dScale = std::fmin(kFittedSpan / dx, kFittedSpan / dy);
	const double dCenterX = (box.GetLeft() + box.GetRight()) / 2;
	const double dCenterY = (box.GetTop() + box.GetBottom()) / 2;

	SetExtScale(dScale, dCenterX, dCenterY, 0);
	for (INT_PTR i = 0; i < nUnits; ++i)
		m_arr2DUnits.GetAt(i)->SetUnitScale(dScale, dCenterX, dCenterY);

	SetUnitRect();

	CFiniteRange<double> rngEffect;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		CDB2dUnit* pUnit = m_arr2DUnits.GetAt(i);
		rngEffect.Take(pUnit->GetMinEffect(), pUnit->GetMaxEffect());
	}
	m_dEffectScale = EffectScale(rngEffect, dwEffectDivisor);
	for (INT_PTR i = 0; i < nUnits; ++i)
		m_arr2DUnits.GetAt(i)->m_dEffectScale = m_dEffectScale;
}

void CComponent2DGraphView::Prepare3DData(DWORD dwEffectDivisor)
{
	// The fit moves the units: the picking index no longer holds.
	InvalidatePickIndex();
	const INT_PTR nUnits = m_arr3DUnits.GetSize();
	if (nUnits == 0)
	{
		ResetEmptyFit();
		return;
	}

	// First the data box in model coordinates and the range of the effect
	// values, each in unit order.
	CFiniteBox box;
	CFiniteRange<double> rngZ, rngEffect;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		PrefetchForExtents(m_arr3DUnits, i);
		CDB3dUnit* pUnit = m_arr3DUnits.GetAt(i);
		box.TakeX(pUnit->GetMinX(0), pUnit->GetMaxX(0));
		box.TakeY(pUnit->GetMinY(0), pUnit->GetMaxY(0));
		rngZ.Take(pUnit->GetMinZ(), pUnit->GetMaxZ());
		rngEffect.Take(pUnit->GetMinEffect(), pUnit->GetMaxEffect());
	}

	const double dx = FloorExtent(std::fabs(box.GetRight() - box.GetLeft()));
	const double dy = FloorExtent(std::fabs(box.GetTop() - box.GetBottom()));
	const double dz = FloorExtent(std::fabs(rngZ.GetMax() - rngZ.GetMin()));
	const double dScale = std::fmin(std::fmin(kFittedSpan / dx, kFittedSpan / dy), kFittedSpan / dz);
	const double dCenterX = (box.GetLeft() + box.GetRight()) / 2;
	const double dCenterY = (box.GetBottom() + box.GetTop()) / 2;
	const double dCenterZ = (rngZ.GetMin() + rngZ.GetMax()) / 2;
	const double dEffectScale = EffectScale(rngEffect, dwEffectDivisor);

	SetExtScale(dScale, dCenterX, dCenterY, dCenterZ);

	// Then, in whole passes, each finished before the next begins: every unit
	// is moved into the fitted frame; the data box is measured (3D units as
	// projected with the matrix each holds from before this fit, or the 2D
	// list when the view is not in 3D mode); only then does every unit get
	// the view's matrix and the new effect scale. The effect range was taken
	// in the first walk: the fit moves no effect value.
	if (ListsAUnitTwice(m_arr3DUnits))
	{
		// A unit listed twice is moved twice before it is measured.
		for (INT_PTR i = 0; i < nUnits; ++i)
		{
			PrefetchForNormalize(m_arr3DUnits, i);
			m_arr3DUnits.GetAt(i)->NormalizeCoord(dScale, dCenterX, dCenterY, dCenterZ);
		}
		SetUnitRect();
		for (INT_PTR i = 0; i < nUnits; ++i)
		{
			PrefetchForHandOut(m_arr3DUnits, i);
			CDB3dUnit* pUnit = m_arr3DUnits.GetAt(i);
			pUnit->SetMatrix(m_matTransform);
			pUnit->m_dEffectScale = dEffectScale;
		}
	}
	else
	{
		// With every unit listed once the three passes share one walk, which
		// at scale saves two trips through memory: a unit's projected box
		// depends on that unit alone, and a running extreme on the values
		// only, so the box is the one of the passes.
		const bool bMeasure3D = m_b3D != 0;
		CIntBox boxProjected;
		for (INT_PTR i = 0; i < nUnits; ++i)
		{
			PrefetchForFit(m_arr3DUnits, i);
			CDB3dUnit* pUnit = m_arr3DUnits.GetAt(i);
			pUnit->NormalizeCoord(dScale, dCenterX, dCenterY, dCenterZ);
			if (bMeasure3D)
				TakeProjectedBox(*pUnit, boxProjected);
			pUnit->SetMatrix(m_matTransform);
			pUnit->m_dEffectScale = dEffectScale;
		}
		if (bMeasure3D)
		{
			CRect rcClient;
			GetClientRect(&rcClient);
			FitWindowToBox(boxProjected, rcClient,
			               {m_sizeWindowExt, m_ptWindowOrg, m_nCenterX, m_nCenterY, m_nTop, m_nLeft});
		}
		else
			SetUnitRect();
	}
	m_dEffectScale = dEffectScale;
}

void CComponent2DGraphView::SetUnitRect()
{
	// The data box in integer fitted coordinates (3D units as projected).
	CIntBox box;
	if (m_b3D != 0)
	{
		for (INT_PTR i = 0; i < m_arr3DUnits.GetSize(); ++i)
		{
			PrefetchForMeasure(m_arr3DUnits, i);
			TakeProjectedBox(*m_arr3DUnits.GetAt(i), box);
		}
	}
	else
	{
		for (INT_PTR i = 0; i < m_arr2DUnits.GetSize(); ++i)
		{
			CDB2dUnit* pUnit = m_arr2DUnits.GetAt(i);
			box.TakeX(ziz::DoubleToInt(pUnit->GetMinX()), ziz::DoubleToInt(pUnit->GetMaxX()));
			box.TakeY(ziz::DoubleToInt(pUnit->GetMinY()), ziz::DoubleToInt(pUnit->GetMaxY()));
		}
	}
	CRect rcClient;
	GetClientRect(&rcClient);
	FitWindowToBox(box, rcClient, {m_sizeWindowExt, m_ptWindowOrg, m_nCenterX, m_nCenterY, m_nTop, m_nLeft});
}

BOOL CComponent2DGraphView::Fit3DDrawing()
{
	if (m_b3D == 0 || GetSafeHwnd() == NULL || m_arr3DUnits.GetSize() == 0)
		return FALSE;
	CRect rcClient;
	GetClientRect(&rcClient);
	if (rcClient.Width() <= 0 || rcClient.Height() <= 0)
		return FALSE;

	// The extents SetUnitRect fits, then what the units draw beyond them:
	// the diagrams stand off their members by the effect scale, which the
	// extents leave out, and turning brings them to the window's edge.
	CIntBox box;
	for (INT_PTR i = 0; i < m_arr3DUnits.GetSize(); ++i)
	{
		PrefetchForMeasure(m_arr3DUnits, i);
		TakeProjectedBox(*m_arr3DUnits.GetAt(i), box);
	}
	CRecordDC dc(rcClient.Width(), rcClient.Height());
	OnPrepareDC(&dc, NULL);
	Draw3DUnits(&dc);
	TakeRecordedBox(dc.GetRecords(), box);
	FitWindowToBox(box, rcClient, {m_sizeWindowExt, m_ptWindowOrg, m_nCenterX, m_nCenterY, m_nTop, m_nLeft});
	return TRUE;
}

void CComponent2DGraphView::Draw3DUnits(CDC* pDC)
{
	CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
	for (INT_PTR i = 0; i < m_arr3DUnits.GetSize(); ++i)
		m_arr3DUnits.GetAt(i)->Draw(pDC, &pen, NULL, NULL, this);
}
