// CDB2dUnit: conversion into the graph-window kit's drawing objects, for the
// view that hands them to its kit window.
#include "DB2dUnit.h"

#include <GraphWndCircle.h>
#include <GraphWndFixedText.h>
#include <GraphWndLine.h>
#include <GraphWndPolyline.h>

namespace
{

// Fixed texts of units are drawn at this size (points) in this face.
constexpr int kTextSize = 10;
constexpr const char* kTextFace = "Arial";

// The circle of a circle-with-text unit, in document units.
constexpr double kCircleRadius = 1.0;

// Allocates an object of kind T and appends it at once, so that it belongs
// to the caller's array even if filling it in fails.
template <typename T>
T* AppendNew(CTypedPtrArray<CObArray, CGraphWndObject*>& arrObjects)
{
	T* pObject = new T;
	try
	{
		arrObjects.Add(pObject);
	}
	catch (...)
	{
		delete pObject;
		throw;
	}
	return pObject;
}

void AppendFixedText(const CDB2dUnit& unit, double dY, CTypedPtrArray<CObArray, CGraphWndObject*>& arrObjects)
{
	CGraphWndFixedText* pText = AppendNew<CGraphWndFixedText>(arrObjects);
	pText->m_strText = unit.m_strText;
	pText->m_ptPosition = CDblPoint(unit.m_dTextX, dY);
	pText->m_nSize = kTextSize;
	pText->m_nEscapement = unit.m_nEscapement;
	pText->m_nOrientation = unit.m_nOrientation;
	pText->m_bUnderline = unit.m_bUnderline != 0;
	pText->m_strFaceName = kTextFace;
	pText->m_nAlign = unit.m_nTextAlign;
	pText->m_clrColor = unit.m_clrText;
}

// An open polyline (flag 0) in the unit's line colour and style, through
// nPoints points that PointAt(i) gives.
template <typename FnPointAt>
void AppendPolyline(const CDB2dUnit& unit, INT_PTR nPoints, FnPointAt PointAt,
                    CTypedPtrArray<CObArray, CGraphWndObject*>& arrObjects)
{
	CGraphWndPolyline* pPolyline = AppendNew<CGraphWndPolyline>(arrObjects);
	pPolyline->m_nPolylineFlag = 0;
	pPolyline->m_clrColor = unit.m_clrLine;
	pPolyline->m_nLineStyle = unit.m_nLineStyle;
	// One block for all the points (a long profile has many), taken as the
	// first growth; then the array's own growth again. A point that cannot
	// be read leaves the points before it.
	CArray<CDblPoint, const CDblPoint&>& arrPoints = pPolyline->m_arrPoints;
	arrPoints.SetSize(0, nPoints);
	for (INT_PTR i = 0; i < nPoints; i++)
		arrPoints.Add(PointAt(i));
	arrPoints.SetSize(nPoints, 0);
}

} // namespace

void CDB2dUnit::CreateGraphWndObject(CTypedPtrArray<CObArray, CGraphWndObject*>& arrObjects) const
{
	switch (m_nUnitType)
	{
	case UNIT2D_LINE:
		if (m_bDrawShape)
		{
			CGraphWndLine* pLine = AppendNew<CGraphWndLine>(arrObjects);
			pLine->m_ptStart = CDblPoint(m_dX1, m_dY1);
			pLine->m_ptEnd = CDblPoint(m_dX2, m_dY2);
			pLine->m_clrColor = m_clrLine;
			pLine->m_nLineStyle = m_nLineStyle;
		}
		break;
	case UNIT2D_QUAD:
		// The closed outline: the four corners and corner 0 again.
		AppendPolyline(
		    *this, 5, [this](INT_PTR i) { return CDblPoint(m_dQuadX[i % 4], m_dQuadY[i % 4]); }, arrObjects);
		break;
	case UNIT2D_POLYLINE:
		// Checked access: a y array shorter than the x array raises the
		// invalid-argument exception, the polyline staying with the caller.
		AppendPolyline(
		    *this, m_arrPolyX.GetSize(), [this](INT_PTR i) { return CDblPoint(m_arrPolyX[i], m_arrPolyY[i]); },
		    arrObjects);
		break;
	case UNIT2D_TEXT:
		if (!m_strText.IsEmpty())
			AppendFixedText(*this, m_dTextY, arrObjects);
		break;
	case UNIT2D_CIRCLETEXT:
		if (m_bDrawShape)
		{
			CGraphWndCircle* pCircle = AppendNew<CGraphWndCircle>(arrObjects);
			pCircle->m_ptCenter = CDblPoint(m_dTextX, m_dTextY);
			pCircle->m_dRadius = kCircleRadius;
			pCircle->m_clrColor = m_clrText;
			// The text sits on top of the circle, also when it is empty.
			AppendFixedText(*this, m_dTextY + kCircleRadius, arrObjects);
		}
		break;
	default:
		// Members, supports, loads and the kinds without drawing have no kit
		// counterpart; they reach the screen through their own drawing.
		break;
	}
}
