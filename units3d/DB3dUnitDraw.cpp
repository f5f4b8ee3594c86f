// CDB3dUnit: painting every kind of unit with GDI through the unit's
// transform. Each pen made here is a solid one-pixel pen that lives for one
// kind or one diagram component; every change to the DC is undone by a scope
// guard, so the DC comes back with the pen and text colour it had, also when
// a short array makes an element access throw halfway. A primitive with a
// non-finite coordinate (model point or diagram offset) is left out.
#include "DB3dUnit.h"

#include "Component2DGraphView.h"
#include "draw/DCScope.h"
#include "draw/DeviceUnits.h"
#include "draw/Finite.h"
#include "draw/LabelTags.h"
#include "draw/Lines.h"
#include "draw/NumberText.h"
#include "draw/WindowCoords.h"

#include <ziz/numeric.h>

using namespace ZizDraw;

namespace
{
const COLORREF kRed = 0x0000FF;
const COLORREF kYellow = 0x00FFFF;
const COLORREF kCyan = 0xFFFF00;
const COLORREF kMagenta = 0xFF00FF;
const COLORREF kBlue = 0xFF0000;

const int kBarWidth = 3;          // logical units beside the bar's vertical
const double kCaptionDrop = 10.0; // the general caption sits this far below

// The integer mean of four coordinates without overflowing the sum.
int Mean(int a, int b, int c, int d)
{
	return static_cast<int>((static_cast<long long>(a) + b + c + d) / 4);
}

void TextAt(CDC* pDC, CPoint pt, const CString& str)
{
	pDC->TextOut(pt.x, pt.y, str);
}

// A diagram component from its start corner to its end corner, closed
// against the member's ends when the view asks for bounded effects. A corner
// without a place leaves out the lines that reach it.
void DiagramEdge(CDC* pDC, CPoint pt1, CPoint pt2, CPoint ptS, CPoint ptE, bool bPlacedS, bool bPlacedE, int bBound)
{
	if (bPlacedS && bPlacedE)
		LineBetween(pDC, ptS, ptE);
	if (bBound)
	{
		if (bPlacedS)
			LineBetween(pDC, pt1, ptS);
		if (bPlacedE)
			LineBetween(pDC, pt2, ptE);
	}
}

// Whether an offset vector divided by the effect scale has a place.
bool IsPlacedOffset(double dx, double dy, double dz, double dScale)
{
	return AllFinite(dx / dScale, dy / dScale, dz / dScale);
}
} // namespace

void CDB3dUnit::Draw(CDC* pDC, CPen* pPen, CPen* /*pPen2*/, CPen* /*pPen3*/, CComponent2DGraphView* pView)
{
	if (pDC == NULL)
		return;
	CLabelUnitScope labelUnit(pDC, this);
	CDCSelectScope<CPen> selection(pDC, pPen);
	const CPoint pt1 = GetPoint(m_dX1, m_dY1, m_dZ1);
	const CPoint pt2 = GetPoint(m_dX2, m_dY2, m_dZ2);
	// What stands on the two ends has no place without both.
	const bool bEnds = AllFinite(m_dX1, m_dY1, m_dZ1, m_dX2, m_dY2, m_dZ2);

	// Every kind shows its caption; on paper too in its own colour.
	if (m_bDrawUnitText && bEnds)
	{
		CDCTextColorScope color(pDC, m_clrText);
		const int x = Midpoint(pt1, pt2).x;
		const int y = ziz::DoubleToInt((static_cast<double>(pt1.y) + pt2.y) / 2.0 + kCaptionDrop);
		TagLabel(pDC, ELabelRole::Name);
		pDC->TextOut(x, y, m_strUnitText);
	}

	switch (m_nUnitType)
	{
	case UNIT3D_LINE:
		if (bEnds)
			DrawLine(pDC, pt1, pt2);
		break;
	case UNIT3D_MEMBER:
		if (bEnds)
			DrawMember(pDC, pt1, pt2, pView);
		break;
	case UNIT3D_BAR:
		DrawBars(pDC, pView);
		break;
	case UNIT3D_QUAD:
		DrawQuad(pDC);
		break;
	case UNIT3D_POLYLINE:
		DrawPolyline(pDC);
		break;
	case UNIT3D_SUPPORT:
		DrawSupport(pDC);
		break;
	case UNIT3D_LOAD:
		DrawLoad(pDC);
		break;
	case UNIT3D_ORDINATEMEMBER:
		if (bEnds)
			DrawOrdinateMember(pDC, pPen, pt1, pt2, pView);
		break;
	default:
		break; // a unit without a kind shows its caption only
	}
}

void CDB3dUnit::DrawSupport(CDC* /*pDC*/) {}

void CDB3dUnit::DrawLine(CDC* pDC, CPoint pt1, CPoint pt2)
{
	CSolidPenScope pen(pDC, ColorForDC(pDC, m_clrLine));
	LineBetween(pDC, pt1, pt2);
	if (m_bDrawLineText)
	{
		CDCTextColorScope color(pDC, ColorForDC(pDC, m_clrText));
		SendLabelTag(pDC, MemberLabelTag(pDC, ELabelRole::Name, pt1, pt2));
		TextAt(pDC, Midpoint(pt1, pt2), m_strLineText);
	}
}

void CDB3dUnit::DrawMember(CDC* pDC, CPoint pt1, CPoint pt2, CComponent2DGraphView* pView)
{
	LineBetween(pDC, pt1, pt2);

	// The diagrams need the view's effect scale: without a view the member
	// shows its axis and numbers only.
	const INT_PTR nComponents = pView != NULL ? m_arrEffectType.GetSize() : 0;
	for (INT_PTR i = 0; i < nComponents; ++i)
	{
		const double dScale = pView->GetEffectScale();
		const COLORREF clr = ColorForDC(pDC, m_arrColor.GetAt(i));
		CSolidPenScope pen(pDC, clr);

		// Component i's offset vectors are elements 3i .. 3i+2 of each side.
		const INT_PTR n = 3 * i;
		const double dSX = m_arrEffectL.GetAt(n), dSY = m_arrEffectL.GetAt(n + 1), dSZ = m_arrEffectL.GetAt(n + 2);
		const double dEX = m_arrEffectR.GetAt(n), dEY = m_arrEffectR.GetAt(n + 1), dEZ = m_arrEffectR.GetAt(n + 2);
		const bool bPlacedS = IsPlacedOffset(dSX, dSY, dSZ, dScale);
		const bool bPlacedE = IsPlacedOffset(dEX, dEY, dEZ, dScale);
		const CPoint ptS = GetPoint(dSX, dSY, dSZ, TRUE, dScale);
		const CPoint ptE = GetPoint(dEX, dEY, dEZ, FALSE, dScale);
		DiagramEdge(pDC, pt1, pt2, ptS, ptE, bPlacedS, bPlacedE, pView->IsEffectBound());

		if (m_bDrawEL || m_bDrawER)
		{
			CDCTextColorScope color(pDC, clr);
			const int k = m_arrEffectType.GetAt(i); // the coordinate printed
			if (m_bDrawEL && bPlacedS)
			{
				const double dValue = m_arrEffectL.GetAt(n + k) * m_dValueFactor;
				TagDiagramValue(pDC, pt1, pt2, static_cast<int>(i), dValue, true);
				TextAt(pDC, ptS, DoubleToString(dValue));
			}
			if (m_bDrawER && bPlacedE)
			{
				const double dValue = m_arrEffectR.GetAt(n + k) * m_dValueFactor;
				TagDiagramValue(pDC, pt1, pt2, static_cast<int>(i), dValue, false);
				TextAt(pDC, ptE, DoubleToString(dValue));
			}
		}
	}

	DrawNumberLabels(pDC, pt1, pt2);
}

void CDB3dUnit::DrawBars(CDC* pDC, CComponent2DGraphView* pView)
{
	// The bars' heights need the view's effect scale.
	const INT_PTR nComponents = pView != NULL ? m_arrEffectType.GetSize() : 0;
	for (INT_PTR i = 0; i < nComponents; ++i)
	{
		const double dScale = pView->GetEffectScale();
		const COLORREF clr = ColorForDC(pDC, i == 0 ? kCyan : kMagenta);
		CSolidPenScope pen(pDC, clr);

		// Only the bar's height comes from the vector: its top is moved onto
		// the vertical through the foot.
		const INT_PTR n = 3 * i;
		const double dX = m_arrEffectR.GetAt(n), dY = m_arrEffectR.GetAt(n + 1), dZ = m_arrEffectR.GetAt(n + 2);
		// A bar without a place for its foot or its top is left out.
		if (!AllFinite(m_dX2, m_dY2, m_dZ2, m_dBarBaseY) || !IsPlacedOffset(dX, dY, dZ, dScale))
			continue;
		const CPoint ptA = GetPoint(m_dX2, m_dBarBaseY, m_dZ2);
		CPoint ptD = GetPoint(dX, dY, dZ, FALSE, dScale);
		ptD.x = ptA.x;

		// The first bar stands left of the vertical, the others right of it.
		const int nSide = (i == 0) ? -kBarWidth : kBarWidth;
		const CPoint ptB(OffsetCoord(ptA.x, nSide), ptA.y);
		const CPoint ptC(OffsetCoord(ptD.x, nSide), ptD.y);
		if (i == 0)
		{
			pDC->MoveTo(ptB);
			pDC->LineTo(ptA);
			pDC->LineTo(ptD);
			pDC->LineTo(ptC);
			pDC->LineTo(ptB);
		}
		else
		{
			pDC->MoveTo(ptA);
			pDC->LineTo(ptB);
			pDC->LineTo(ptC);
			pDC->LineTo(ptD);
			pDC->LineTo(ptA);
		}

		if (m_bDrawEL || m_bDrawER)
		{
			CDCTextColorScope color(pDC, clr);
			// The value is printed at the bar's top; the end flag alone
			// prints nothing.
			if (m_bDrawEL)
			{
				const int k = m_arrEffectType.GetAt(i);
				TagLabel(pDC, ELabelRole::Load);
				TextAt(pDC, Midpoint(ptC, ptD), DoubleToString(m_arrEffectR.GetAt(n + k)));
			}
		}
	}
}

void CDB3dUnit::DrawQuad(CDC* pDC)
{
	for (int i = 0; i < 4; ++i)
	{
		if (!AllFinite(m_dQuadX[i], m_dQuadY[i], m_dQuadZ[i]))
			return;
	}
	CPoint pt[4];
	for (int i = 0; i < 4; ++i)
		pt[i] = GetPoint(m_dQuadX[i], m_dQuadY[i], m_dQuadZ[i]);

	pDC->MoveTo(pt[0]);
	for (int i = 1; i < 4; ++i)
		pDC->LineTo(pt[i]);
	pDC->LineTo(pt[0]);

	// The numbers may move along the edge from the start side to the end.
	const CLabelTag tag = MemberLabelTag(pDC, ELabelRole::Number, pt[0], pt[1]);
	CDCTextColorScope color(pDC, ColorForDC(pDC, kRed));
	if (m_bDrawK)
	{
		SendLabelTag(pDC, tag);
		TextAt(pDC, CPoint(Mean(pt[0].x, pt[1].x, pt[2].x, pt[3].x), Mean(pt[0].y, pt[1].y, pt[2].y, pt[3].y)),
		       DWordToString(m_dwUnitNo));
	}

	// The edge Q0-Q3 is the start side, Q1-Q2 the end side.
	pDC->SetTextColor(ColorForDC(pDC, kYellow));
	if (m_bDrawHL)
	{
		SendLabelTag(pDC, tag);
		TextAt(pDC, Midpoint(pt[0], pt[3]), DWordToString(m_dwLeftNo));
	}
	if (m_bDrawHR)
	{
		SendLabelTag(pDC, tag);
		TextAt(pDC, Midpoint(pt[1], pt[2]), DWordToString(m_dwRightNo));
	}
}

void CDB3dUnit::DrawPolyline(CDC* pDC)
{
	const INT_PTR nPoints = m_arrPolyX.GetSize();
	if (nPoints == 0)
		return;

	CSolidPenScope pen(pDC, ColorForDC(pDC, kRed));
	// A point without a place breaks the line: the segments on either side
	// of it are left out, the line goes on from the next point.
	bool bPenDown = false;
	for (INT_PTR i = 0; i < nPoints; ++i)
	{
		const double x = m_arrPolyX.GetAt(i), y = m_arrPolyY.GetAt(i), z = m_arrPolyZ.GetAt(i);
		if (!AllFinite(x, y, z))
		{
			bPenDown = false;
			continue;
		}
		if (bPenDown)
			pDC->LineTo(GetPoint(x, y, z));
		else
			pDC->MoveTo(GetPoint(x, y, z));
		bPenDown = true;
	}
}

void CDB3dUnit::DrawOrdinateMember(CDC* pDC, CPen* pPen, CPoint pt1, CPoint pt2, CComponent2DGraphView* pView)
{
	LineBetween(pDC, pt1, pt2);

	// Later components contrast with the axis: blue beside a black axis,
	// yellow beside any other. Without a pen of its own the axis was drawn
	// with the DC's pen, and that is the one to contrast with.
	CPen* pAxisPen = pPen != NULL ? pPen : pDC->GetCurrentPen();
	LOGPEN logPen = {};
	if (pAxisPen != NULL)
		pAxisPen->GetLogPen(&logPen);
	const COLORREF clrLater = (logPen.lopnColor == RGB(0, 0, 0)) ? kBlue : kYellow;

	// The diagrams need the view's effect scale.
	const INT_PTR nComponents = pView != NULL ? m_arrEffectType.GetSize() : 0;
	for (INT_PTR i = 0; i < nComponents; ++i)
	{
		const double dScale = pView->GetEffectScale();
		const COLORREF clr = ColorForDC(pDC, i == 0 ? kMagenta : clrLater);
		CSolidPenScope pen(pDC, clr);

		// Code 0 gives the component as offset vectors (3 values a side, the
		// third printed); any other code as one signed ordinate a side.
		const int t = m_arrEffectType.GetAt(i);
		CPoint ptS, ptE;
		bool bPlacedS, bPlacedE;
		INT_PTR nValue;
		if (t == 0)
		{
			const INT_PTR n = 3 * i;
			const double dSX = m_arrEffectL.GetAt(n), dSY = m_arrEffectL.GetAt(n + 1), dSZ = m_arrEffectL.GetAt(n + 2);
			const double dEX = m_arrEffectR.GetAt(n), dEY = m_arrEffectR.GetAt(n + 1), dEZ = m_arrEffectR.GetAt(n + 2);
			ptS = GetPoint(dSX, dSY, dSZ, TRUE, dScale);
			ptE = GetPoint(dEX, dEY, dEZ, FALSE, dScale);
			bPlacedS = IsPlacedOffset(dSX, dSY, dSZ, dScale);
			bPlacedE = IsPlacedOffset(dEX, dEY, dEZ, dScale);
			nValue = n + 2;
		}
		else
		{
			const double dS = m_arrEffectL.GetAt(i), dE = m_arrEffectR.GetAt(i);
			ptS = GetPoint(dS, t, TRUE, dScale);
			ptE = GetPoint(dE, t, FALSE, dScale);
			bPlacedS = AllFinite(dS / dScale);
			bPlacedE = AllFinite(dE / dScale);
			nValue = i;
		}

		DiagramEdge(pDC, pt1, pt2, ptS, ptE, bPlacedS, bPlacedE, pView->IsEffectBound());

		if (m_bDrawEL || m_bDrawER)
		{
			CDCTextColorScope color(pDC, clr);
			if (m_bDrawEL && bPlacedS)
			{
				TagDiagramValue(pDC, pt1, pt2, static_cast<int>(i), m_arrEffectL.GetAt(nValue), true);
				TextAt(pDC, ptS, DoubleToString(m_arrEffectL.GetAt(nValue)));
			}
			if (m_bDrawER && bPlacedE)
			{
				TagDiagramValue(pDC, pt1, pt2, static_cast<int>(i), m_arrEffectR.GetAt(nValue), false);
				TextAt(pDC, ptE, DoubleToString(m_arrEffectR.GetAt(nValue)));
			}
		}
	}

	DrawNumberLabels(pDC, pt1, pt2);
}

void CDB3dUnit::DrawNumberLabels(CDC* pDC, CPoint pt1, CPoint pt2)
{
	DrawMemberNumbers(pDC, pt1, pt2, {m_bDrawK, m_dwUnitNo, m_bDrawHL, m_dwLeftNo, m_bDrawHR, m_dwRightNo});
}
