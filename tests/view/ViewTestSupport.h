// Shared pieces of the view tests: a view that shows its protected state, a
// desktop window for it, and small unit builders.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include "Component2DGraphView.h"
#include "DB2dUnit.h"
#include "DB3dUnit.h"

// The library keeps the view's state protected so that a host's own view can
// present it; the tests are such a host.
class CTestView : public CComponent2DGraphView
{
public:
	CTestView() {}

	using CComponent2DGraphView::m_arr2DUnits;
	using CComponent2DGraphView::m_arr3DUnits;
	using CComponent2DGraphView::m_arrText;
	using CComponent2DGraphView::m_clrPaper;
	using CComponent2DGraphView::m_d3DScale;
	using CComponent2DGraphView::m_dAngleX;
	using CComponent2DGraphView::m_dAngleY;
	using CComponent2DGraphView::m_dAngleZ;
	using CComponent2DGraphView::m_dEffectScale;
	using CComponent2DGraphView::m_dExtMinX;
	using CComponent2DGraphView::m_dExtMinY;
	using CComponent2DGraphView::m_dExtMinZ;
	using CComponent2DGraphView::m_dExtScale;
	using CComponent2DGraphView::m_dFactor;
	using CComponent2DGraphView::m_dLastFactor;
	using CComponent2DGraphView::m_dLastMouseX;
	using CComponent2DGraphView::m_dLastMouseY;
	using CComponent2DGraphView::m_dRefX;
	using CComponent2DGraphView::m_dRefY;
	using CComponent2DGraphView::m_dRefZ;
	using CComponent2DGraphView::m_matRotation;
	using CComponent2DGraphView::m_matTransform;
	using CComponent2DGraphView::m_nCenterX;
	using CComponent2DGraphView::m_nCenterY;
	using CComponent2DGraphView::m_nLeft;
	using CComponent2DGraphView::m_nTop;
	using CComponent2DGraphView::m_ptLastOffset;
	using CComponent2DGraphView::m_ptOffset;
	using CComponent2DGraphView::m_ptWindowOrg;
	using CComponent2DGraphView::m_sizePage;
	using CComponent2DGraphView::m_sizeWindowExt;
	using CComponent2DGraphView::m_strCoord;
	using CComponent2DGraphView::m_strTitle;

	using CComponent2DGraphView::Is3D;
	using CComponent2DGraphView::IsAxis;
	using CComponent2DGraphView::OnBeginPrinting;
	using CComponent2DGraphView::OnEndPrinting;
	using CComponent2DGraphView::OnInitialUpdate;
	using CComponent2DGraphView::OnPreparePrinting;
	using CComponent2DGraphView::OnPrint;
	using CComponent2DGraphView::Set3DFlag;
	using CComponent2DGraphView::Set3DUnitsPosition;
	using CComponent2DGraphView::SetAxisFlag;
	using CComponent2DGraphView::SetExtScale;
};

// Creates pWnd as a visible top-level window whose client area is cx x cy
// pixels, with the focus, so that injected keys reach it.
void CreateTestWindow(CWnd* pWnd, int cx, int cy);

// Destroys the window (if any) and deletes the object.
void DestroyTestWindow(CWnd* pWnd);

// A polyline unit through the given points (x0, y0, x1, y1, ...).
CDB2dUnit* NewPolylineUnit(std::initializer_list<double> xy);

// A member unit from (0, 0) to (10, 0) with one diagram per value pair.
CDB2dUnit* NewMemberWithEffects(double dEffectL, double dEffectR);

// A 3D member unit between two points.
CDB3dUnit* NewMember3D(double x1, double y1, double z1, double x2, double y2, double z2);

// Element-wise comparison of two matrices within dTolerance.
::testing::AssertionResult MatricesNear(const CMatrix& a, const CMatrix& b, double dTolerance);

// Rx(ax) x Ry(ay) x Rz(az) for row vectors, from the rotation formulas
// multiplied out, without CMatrix's rotation or product: equal to the view's
// matrix within rounding (compare with a tolerance of about 1e-15).
void ExpectedRotation(double ax, double ay, double az, CMatrix& mat);
