// CDB2dUnit: painting a unit directly on a device context. This is the only
// way members with their effect diagrams and labels, filled quadrilaterals
// and loads reach the screen; the kit conversion covers the simple kinds.
//
// Every double coordinate is truncated toward zero before it reaches GDI;
// a primitive with a non-finite coordinate is left out. Each piece of DC
// state a kind changes is held by a scope guard, so the DC is left as it was
// found also when an exception leaves the call.
#include "DB2dUnit.h"

#include "Component2DGraphView.h"
#include "draw/DCScope.h"
#include "draw/DeviceUnits.h"
#include "draw/Finite.h"
#include "draw/LabelTags.h"
#include "draw/Lines.h"
#include "draw/NumberText.h"

#include <ziz/numeric.h>

#include <cmath>

using namespace ZizDraw;

namespace
{

constexpr COLORREF kBlack = RGB(0, 0, 0);

// Texts of kinds 7 and 8 stand 12 points high on the device.
constexpr int kTextPoints = 12;
constexpr const char* kTextFace = "Arial";

// The circle of a circle-with-text unit is 16 device pixels across.
constexpr int kCircleDiameterPixels = 16;

CPoint TruncatedPoint(double dX, double dY)
{
	return CPoint(ziz::DoubleToInt(dX), ziz::DoubleToInt(dY));
}

// The colour of a caller's pen; black when the pen tells none.
COLORREF PenColor(const CPen& pen)
{
	LOGPEN logPen{};
	if (pen.GetLogPen(&logPen) == 0)
		return kBlack;
	return logPen.lopnColor;
}

} // namespace

void CDB2dUnit::Draw(CDC* pDC, CPen* pPen, CPen* pEffectPens, CComponent2DGraphView* pView)
{
	// Without a count the host's array is taken to hold a pen per diagram.
	Draw(pDC, pPen, pEffectPens, m_arrEffectL.GetSize(), pView);
}

void CDB2dUnit::Draw(CDC* pDC, CPen* pPen, CPen* pEffectPens, INT_PTR nEffectPens, CComponent2DGraphView* pView)
{
	if (pDC == NULL || !IsDrawUnit())
		return;
	// Whether a label unit shows is the view's to say; without a view it
	// does not.
	if (m_bLabelUnit && (pView == NULL || !pView->LabelEnabled()))
		return;
	CLabelUnitScope labelUnit(pDC, this);

	switch (m_nUnitType)
	{
	case UNIT2D_LINE:
		DrawLineUnit(pDC);
		break;
	case UNIT2D_MEMBER:
		DrawMember(pDC, pPen, pEffectPens, nEffectPens, pView);
		break;
	case UNIT2D_QUAD:
		DrawQuad(pDC);
		break;
	case UNIT2D_POLYLINE:
		DrawPolyline(pDC);
		break;
	case UNIT2D_SUPPORT:
		DrawSupport(pDC);
		break;
	case UNIT2D_LOAD:
		DrawLoad(pDC);
		break;
	case UNIT2D_TEXT:
		DrawTextUnit(pDC);
		break;
	case UNIT2D_CIRCLETEXT:
		DrawCircleText(pDC);
		break;
	default:
		break;
	}
}

// The pen of lines, quadrilaterals and polylines.
void CDB2dUnit::CreateUnitPen(CDC* pDC, CPen& pen) const
{
	pen.CreatePen(m_nLineStyle, m_nLineWidth, ColorForDC(pDC, m_clrLine));
}

void CDB2dUnit::DrawLineUnit(CDC* pDC)
{
	if (!m_bDrawShape || !AllFinite(m_dX1, m_dY1, m_dX2, m_dY2))
		return;
	CPen pen;
	CreateUnitPen(pDC, pen);
	CDCSelectScope<CPen> selectPen(pDC, &pen);
	LineBetween(pDC, TruncatedPoint(m_dX1, m_dY1), TruncatedPoint(m_dX2, m_dY2));
}

void CDB2dUnit::DrawMember(CDC* pDC, CPen* pPen, CPen* pEffectPens, INT_PTR nEffectPens, CComponent2DGraphView* pView)
{
	// Diagrams and numbers stand on the axis: without a place for both ends
	// nothing of the member has one.
	if (!AllFinite(m_dX1, m_dY1, m_dX2, m_dY2))
		return;
	const CPoint pt1 = TruncatedPoint(m_dX1, m_dY1);
	const CPoint pt2 = TruncatedPoint(m_dX2, m_dY2);
	{
		CDCSelectScope<CPen> selectMemberPen(pDC, pPen);
		LineBetween(pDC, pt1, pt2);
		// The diagrams need their pens and the view's effect scale.
		if (pEffectPens != NULL && nEffectPens > 0 && pView != NULL)
			DrawDiagrams(pDC, pt1, pt2, pEffectPens, nEffectPens, pView->GetEffectScale());
	}
	DrawMemberLabels(pDC, pt1, pt2);
}

void CDB2dUnit::DrawDiagrams(CDC* pDC, CPoint pt1, CPoint pt2, CPen* pEffectPens, INT_PTR nEffectPens, double dScale)
{
	for (INT_PTR i = 0; i < m_arrEffectL.GetSize(); i++)
	{
		// Diagrams beyond the pens the host gave take its last one.
		CPen* pEffectPen = &pEffectPens[i < nEffectPens ? i : nEffectPens - 1];
		CDCSelectScope<CPen> selectEffectPen(pDC, pEffectPen);
		const double dEffectL = m_arrEffectL.GetAt(i);
		const double dEffectR = m_arrEffectR.GetAt(i);
		const int nEffectType = m_arrEffectType.GetAt(i);
		// A corner lies at effect / scale from its end of the axis.
		const bool bPlacedA = AllFinite(dEffectL / dScale);
		const bool bPlacedB = AllFinite(dEffectR / dScale);
		const CPoint ptA = GetPoint(dEffectL, nEffectType, 1, dScale);
		const CPoint ptB = GetPoint(dEffectR, nEffectType, 0, dScale);
		if (bPlacedA && bPlacedB)
		{
			pDC->MoveTo(pt1);
			pDC->LineTo(ptA);
			pDC->LineTo(ptB);
			pDC->LineTo(pt2);
		}

		CDCTextColorScope textColor(pDC, ColorForDC(pDC, PenColor(*pEffectPen)));
		if (IsDrawEL() && bPlacedA)
		{
			TagDiagramValue(pDC, pt1, pt2, static_cast<int>(i), dEffectL, true);
			pDC->TextOut(ptA.x, ptA.y, DoubleToString(dEffectL));
		}
		if (IsDrawER() && bPlacedB)
		{
			TagDiagramValue(pDC, pt1, pt2, static_cast<int>(i), dEffectR, false);
			pDC->TextOut(ptB.x, ptB.y, DoubleToString(dEffectR));
		}
	}
}

void CDB2dUnit::DrawMemberLabels(CDC* pDC, CPoint pt1, CPoint pt2)
{
	DrawMemberNumbers(pDC, pt1, pt2, {m_bDrawK, m_dwUnitNo, m_bDrawHL, m_dwLeftNo, m_bDrawHR, m_dwRightNo});
}

void CDB2dUnit::DrawQuad(CDC* pDC)
{
	if (!AllFinite(m_dQuadX[0], m_dQuadX[1], m_dQuadX[2], m_dQuadX[3], m_dQuadY[0], m_dQuadY[1], m_dQuadY[2],
	               m_dQuadY[3]))
		return;
	POINT corners[4];
	for (int i = 0; i < 4; i++)
		corners[i] = TruncatedPoint(m_dQuadX[i], m_dQuadY[i]);

	CPen pen;
	CreateUnitPen(pDC, pen);
	CDCSelectScope<CPen> selectPen(pDC, &pen);
	if (m_bFilled)
	{
		// The fill keeps its colour on paper.
		CBrush brush(m_clrLine);
		CDCSelectScope<CBrush> selectBrush(pDC, &brush);
		pDC->Polygon(corners, 4);
	}
	else
	{
		pDC->MoveTo(corners[0]);
		for (int i = 1; i <= 4; i++)
			pDC->LineTo(corners[i % 4]);
	}
}

void CDB2dUnit::DrawPolyline(CDC* pDC)
{
	const INT_PTR nPoints = m_arrPolyX.GetSize();
	if (nPoints == 0)
		return;
	CPen pen;
	CreateUnitPen(pDC, pen);
	CDCSelectScope<CPen> selectPen(pDC, &pen);
	// A point without a place breaks the line: the segments on either side
	// of it are left out, the line goes on from the next point.
	bool bPenDown = false;
	for (INT_PTR i = 0; i < nPoints; i++)
	{
		const double dX = m_arrPolyX.GetAt(i);
		const double dY = m_arrPolyY.GetAt(i);
		if (!AllFinite(dX, dY))
		{
			bPenDown = false;
			continue;
		}
		if (bPenDown)
			pDC->LineTo(TruncatedPoint(dX, dY));
		else
			pDC->MoveTo(TruncatedPoint(dX, dY));
		bPenDown = true;
	}
}

// Arial 12 points high on the device, with the unit's escapement,
// orientation and underline.
void CDB2dUnit::CreateTextFont(CDC* pDC, CFont& font) const
{
	const int nPixels = kTextPoints * pDC->GetDeviceCaps(LOGPIXELSY) / 72;
	const int nHeight = ziz::DoubleToInt(DeviceSpanToLogical(pDC, nPixels));
	font.CreateFont(nHeight, 0, m_nEscapement, m_nOrientation, FW_NORMAL, FALSE, static_cast<BYTE>(m_bUnderline), FALSE,
	                ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH,
	                kTextFace);
}

// The text is laid out in the advanced graphics mode under a window extent
// with y turned over, at the device place of its anchor: so it stands upright
// (escapement included) in the view's y-up mapping, where the compatible mode
// would ignore the mapping's turn and the advanced mode alone would mirror it.
void CDB2dUnit::DrawTextUnit(CDC* pDC)
{
	if (m_strText.IsEmpty() || !AllFinite(m_dTextX, m_dTextY))
		return;
	CFont font;
	CreateTextFont(pDC, font);
	CDCSelectScope<CFont> selectFont(pDC, &font);
	CDCGraphicsModeScope graphicsMode(pDC, GM_ADVANCED);
	CDCTextColorScope textColor(pDC, m_clrText);
	CDCTextAlignScope textAlign(pDC, m_nTextAlign);

	CPoint ptAnchor = TruncatedPoint(m_dTextX, m_dTextY);
	pDC->LPtoDP(&ptAnchor);
	const CSize sizeExt = pDC->GetWindowExt();
	// An extent of INT_MIN has no int negation: it turns into INT_MAX.
	CDCWindowExtScope flipY(pDC, sizeExt.cx, ziz::DoubleToInt(-static_cast<double>(sizeExt.cy)));
	pDC->DPtoLP(&ptAnchor);
	TagLabel(pDC, ELabelRole::Name);
	pDC->TextOut(ptAnchor.x, ptAnchor.y, m_strText);
}

void CDB2dUnit::DrawCircleText(CDC* pDC)
{
	if (!m_bDrawShape || !AllFinite(m_dTextX, m_dTextY))
		return;
	const double dX = m_dTextX;
	const double dY = m_dTextY;
	CPen pen(PS_SOLID, 1, ColorForDC(pDC, m_clrText));
	CDCSelectScope<CPen> selectPen(pDC, &pen);

	const double dRadius = std::fabs(DeviceSpanToLogical(pDC, kCircleDiameterPixels)) / 2.0;
	{
		CDCSelectScope<CGdiObject> selectBrush(pDC, HOLLOW_BRUSH);
		pDC->Ellipse(ziz::DoubleToInt(dX - dRadius), ziz::DoubleToInt(dY + dRadius), ziz::DoubleToInt(dX + dRadius),
		             ziz::DoubleToInt(dY - dRadius));
	}

	CDCTextAlignScope textAlign(pDC, m_nTextAlign);
	CFont font;
	CreateTextFont(pDC, font);
	CDCSelectScope<CFont> selectFont(pDC, &font);
	CDCTextColorScope textColor(pDC, m_clrText);
	const CPoint ptText = TruncatedPoint(dX, dY + dRadius);
	TagLabel(pDC, ELabelRole::Name);
	pDC->TextOut(ptText.x, ptText.y, m_strText);
}
