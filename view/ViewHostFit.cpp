// CComponent2DGraphView: fitting for hosts that lay their drawing out in
// their own units (millimetres, say). Prepare2DData moves only some kinds of
// unit into its fitted frame, while the kit's objects keep the coordinates
// their units had when added; these helpers leave every unit where it is and
// fit the kit's zoom and pan to all of them instead.
#include "Component2DGraphView.h"

#include <algorithm>
#include <cmath>

#include <FiniteBox.h>

#include "DB2dUnit.h"

namespace
{

// Whether a unit's extents say where it is: some kinds measure 0 in every
// direction, which would pull the box towards the origin.
bool HasExtent(CDB2dUnit& unit)
{
	switch (unit.GetUnitType())
	{
	case UNIT2D_LINE:
	case UNIT2D_MEMBER:
	case UNIT2D_QUAD:
	case UNIT2D_SUPPORT:
	case UNIT2D_TEXT:
	case UNIT2D_CIRCLETEXT:
		return true;
	case UNIT2D_POLYLINE:
		return unit.m_arrPolyX.GetSize() > 0 && unit.m_arrPolyY.GetSize() > 0;
	case UNIT2D_LOAD:
		return unit.m_nLoadType >= 0 && unit.m_nLoadType <= 2;
	default:
		return false;
	}
}

} // namespace

BOOL CComponent2DGraphView::FitAllUnits(int nMargin)
{
	if (GetSafeHwnd() == NULL || nMargin < 0)
		return FALSE;
	CRect rcClient;
	GetClientRect(&rcClient);
	const double dUsableX = rcClient.Width() - 2.0 * nMargin;
	const double dUsableY = rcClient.Height() - 2.0 * nMargin;
	if (dUsableX <= 0 || dUsableY <= 0)
		return FALSE;

	// Each side the extreme of its finite values, so that a unit measuring
	// NaN or infinite is skipped wherever it is listed (as the fitted frame
	// skips it).
	CFiniteBox box;
	for (INT_PTR i = 0; i < m_arr2DUnits.GetSize(); ++i)
	{
		CDB2dUnit& unit = *m_arr2DUnits.GetAt(i);
		if (!HasExtent(unit))
			continue;
		box.TakeX(unit.GetMinX(), unit.GetMaxX());
		box.TakeY(unit.GetMinY(), unit.GetMaxY());
	}
	if (box.IsEmpty())
		return FALSE;

	// A box without width or height is fitted along its other side; a single
	// point keeps the zoom and is only centred.
	const XxPageDeviceTransform xf =
	    XxPageDeviceTransform::FitBox(box, rcClient.Width(), rcClient.Height(), dUsableX, dUsableY, m_dScale);
	m_dScale = xf.GetScale();
	m_dOriginX = xf.GetOriginX();
	m_dOriginY = xf.GetOriginY();
	m_bFitted = true;
	m_nFitMargin = nMargin;
	Invalidate();
	return TRUE;
}

BOOL CComponent2DGraphView::SetDiagramHeight(int nPixels)
{
	if (nPixels <= 0)
		return FALSE;
	double dLargest = 0;
	for (INT_PTR i = 0; i < m_arr2DUnits.GetSize(); ++i)
	{
		CDB2dUnit* pUnit = m_arr2DUnits.GetAt(i);
		dLargest = std::max({dLargest, std::fabs(pUnit->GetMaxEffect()), std::fabs(pUnit->GetMinEffect())});
	}
	if (!(dLargest > 0) || !std::isfinite(dLargest))
		return FALSE;

	// A value v is drawn v / scale document units from its member, which
	// the zoom makes v / scale * zoom pixels.
	m_dEffectScale = dLargest * m_dScale / nPixels;
	for (INT_PTR i = 0; i < m_arr2DUnits.GetSize(); ++i)
		m_arr2DUnits.GetAt(i)->m_dEffectScale = m_dEffectScale;
	if (GetSafeHwnd() != NULL)
		Invalidate();
	return TRUE;
}
