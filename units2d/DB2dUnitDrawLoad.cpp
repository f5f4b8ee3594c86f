// CDB2dUnit: loads as arrows and supports. Arrows have a fixed size on the
// screen: their lengths are given in device pixels (hundredths of an inch on
// paper) and converted to logical units on every call, so they keep their
// size under any zoom.
#include "DB2dUnit.h"

#include "draw/DCScope.h"
#include "draw/DeviceUnits.h"
#include "draw/Finite.h"
#include "draw/LabelTags.h"
#include "draw/Lines.h"
#include "draw/WindowCoords.h"

#include <ziz/numeric.h>

#include <cmath>

using namespace ZizDraw;

namespace
{

constexpr COLORREF kBlue = RGB(0, 0, 255);

// Arrow length, arrowhead length and arrowhead half width, in pixels.
constexpr int kArrowPixels = 20;
constexpr int kHeadLengthPixels = 8;
constexpr int kHeadHalfWidthPixels = 3;

// A load value counts only beyond this magnitude.
constexpr double kLoadEpsilon = 1e-6;

enum ArrowDirection
{
	ARROW_TO_MINUS_X = 0,
	ARROW_TO_PLUS_X = 1,
	ARROW_TO_PLUS_Y = 2,
	ARROW_TO_MINUS_Y = 3
};

bool Counts(double dValue)
{
	return std::fabs(dValue) > kLoadEpsilon;
}

// Draws the lines, heads and values of one load with the sizes of one call.
class CLoadPainter
{
public:
	explicit CLoadPainter(CDC* pDC)
	    : m_pDC(pDC)
	    , m_nArrow(PixelsToLogical(pDC, kArrowPixels))
	    , m_nHeadLength(PixelsToLogical(pDC, kHeadLengthPixels))
	    , m_nHeadHalfWidth(PixelsToLogical(pDC, kHeadHalfWidthPixels))
	{
	}

	int ArrowLength() const { return m_nArrow; }

	void Line(CPoint ptFrom, CPoint ptTo) { LineBetween(m_pDC, ptFrom, ptTo); }

	// An open V with its tip at ptTip.
	void Head(CPoint ptTip, ArrowDirection nDirection)
	{
		const int s8 = m_nHeadLength;
		const int s3 = m_nHeadHalfWidth;
		CPoint ptWing1, ptWing2;
		switch (nDirection)
		{
		case ARROW_TO_MINUS_X:
			ptWing1 = OffsetPoint(ptTip, s8, s3);
			ptWing2 = OffsetPoint(ptTip, s8, -s3);
			break;
		case ARROW_TO_PLUS_X:
			ptWing1 = OffsetPoint(ptTip, -s8, s3);
			ptWing2 = OffsetPoint(ptTip, -s8, -s3);
			break;
		case ARROW_TO_PLUS_Y:
			ptWing1 = OffsetPoint(ptTip, s3, -s8);
			ptWing2 = OffsetPoint(ptTip, -s3, -s8);
			break;
		case ARROW_TO_MINUS_Y:
			ptWing1 = OffsetPoint(ptTip, s3, s8);
			ptWing2 = OffsetPoint(ptTip, -s3, s8);
			break;
		}
		m_pDC->MoveTo(ptWing1);
		m_pDC->LineTo(ptTip);
		m_pDC->LineTo(ptWing2);
	}

	// The value truncated toward zero, as "%d"; a value that is not a number
	// of the int range's kind reads as the C library prints it ("nan",
	// "inf", "-inf").
	void Label(CPoint pt, double dValue)
	{
		CString strValue;
		if (AllFinite(dValue))
			strValue.Format("%d", ziz::DoubleToInt(dValue));
		else
			strValue.Format("%f", dValue);
		ZizDraw::TagLabel(m_pDC, ZizDraw::ELabelRole::Load);
		m_pDC->TextOut(pt.x, pt.y, strValue);
	}

	// A concentrated force from ptBase along +/-x or +/-y, its value at the tip.
	void Force(CPoint ptBase, double dValue, int dx, int dy, ArrowDirection nDirection)
	{
		const CPoint ptTip = OffsetPoint(ptBase, dx, dy);
		Line(ptBase, ptTip);
		Head(ptTip, nDirection);
		Label(ptTip, dValue);
	}

	// A moment as an arc over the base point, its value at the top.
	void Moment(CPoint ptBase, double dValue)
	{
		const int q = m_nArrow;
		const CPoint ptTop = OffsetPoint(ptBase, 0, OffsetCoord(q, q));
		const CRect rcBox(OffsetCoord(ptBase.x, -q), ptTop.y, OffsetCoord(ptBase.x, q), ptBase.y);
		if (dValue > 0)
		{
			m_pDC->Arc(&rcBox, ptBase, ptTop);
			Head(ptTop, ARROW_TO_MINUS_X);
		}
		else
		{
			m_pDC->Arc(&rcBox, ptTop, ptBase);
			Head(ptTop, ARROW_TO_PLUS_X);
		}
		Label(ptTop, dValue);
	}

private:
	CDC* m_pDC;
	int m_nArrow;
	int m_nHeadLength;
	int m_nHeadHalfWidth;
};

// The four arrows of one direction of a distributed load: from each station
// to its tail at (dx, dy), the head at the station or at the tail, then the
// lines through the stations and through the tails.
void DrawDistributedPart(CLoadPainter& painter, const CPoint (&ptStations)[4], int dx, int dy, bool bHeadAtTail,
                         ArrowDirection nDirection, CPoint (&ptTails)[4])
{
	for (int i = 0; i < 4; i++)
	{
		ptTails[i] = OffsetPoint(ptStations[i], dx, dy);
		painter.Line(ptStations[i], ptTails[i]);
		painter.Head(bHeadAtTail ? ptTails[i] : ptStations[i], nDirection);
	}
	painter.Line(ptStations[0], ptStations[3]);
	painter.Line(ptTails[0], ptTails[3]);
}

// One direction of a uniform (bVarying false) or linearly varying load with
// its start and end value; a uniform load writes its value once in the middle.
void DrawDistributedDirection(CLoadPainter& painter, const CPoint (&ptStations)[4], bool bAlongX, bool bVarying,
                              double dStart, double dEnd)
{
	const bool bDrawn = Counts(dStart) || (bVarying && Counts(dEnd));
	if (!bDrawn)
		return;
	const bool bPositive = dStart > 0 || (bVarying && dEnd > 0);
	const int q = painter.ArrowLength();
	CPoint ptTails[4];
	if (bAlongX)
		DrawDistributedPart(painter, ptStations, -q, 0, !bPositive, bPositive ? ARROW_TO_PLUS_X : ARROW_TO_MINUS_X,
		                    ptTails);
	else
		DrawDistributedPart(painter, ptStations, 0, q, bPositive, bPositive ? ARROW_TO_PLUS_Y : ARROW_TO_MINUS_Y,
		                    ptTails);
	if (bVarying)
	{
		painter.Label(ptTails[0], dStart);
		painter.Label(ptTails[3], dEnd);
	}
	else
	{
		painter.Label(Midpoint(ptTails[0], ptTails[3]), dStart);
	}
}

} // namespace

void CDB2dUnit::DrawSupport(CDC* pDC)
{
	(void)pDC;
}

void CDB2dUnit::DrawLoad(CDC* pDC)
{
	if (pDC == NULL)
		return;
	// A load is drawn from its points; without a place for them it is left
	// out.
	const bool bPlaced = m_nLoadType == 0 ? AllFinite(m_dX1, m_dY1) : AllFinite(m_dX1, m_dY1, m_dX2, m_dY2);
	if (!bPlaced)
		return;
	const COLORREF clrLoad = ColorForDC(pDC, kBlue);
	CPen pen(PS_SOLID, 0, clrLoad);
	CDCSelectScope<CPen> selectPen(pDC, &pen);
	CDCTextColorScope textColor(pDC, clrLoad);
	CLoadPainter painter(pDC);
	const int q = painter.ArrowLength();

	if (m_nLoadType == 0)
	{
		const CPoint ptBase(ziz::DoubleToInt(m_dX1), ziz::DoubleToInt(m_dY1));
		if (Counts(m_dLoad1))
		{
			if (m_dLoad1 > 0)
				painter.Force(ptBase, m_dLoad1, q, 0, ARROW_TO_PLUS_X);
			else
				painter.Force(ptBase, m_dLoad1, -q, 0, ARROW_TO_MINUS_X);
		}
		if (Counts(m_dLoad2))
		{
			if (m_dLoad2 > 0)
				painter.Force(ptBase, m_dLoad2, 0, q, ARROW_TO_PLUS_Y);
			else
				painter.Force(ptBase, m_dLoad2, 0, -q, ARROW_TO_MINUS_Y);
		}
		if (Counts(m_dLoad3))
			painter.Moment(ptBase, m_dLoad3);
	}
	else if (m_nLoadType == 1 || m_nLoadType == 2)
	{
		const bool bVarying = m_nLoadType == 2;
		const CPoint ptStations[4] = {
		    CPoint(ziz::DoubleToInt(m_dX1), ziz::DoubleToInt(m_dY1)),
		    CPoint(ziz::DoubleToInt(m_dX1 + (m_dX2 - m_dX1) / 3), ziz::DoubleToInt(m_dY1 + (m_dY2 - m_dY1) / 3)),
		    CPoint(ziz::DoubleToInt(m_dX1 + 2 * (m_dX2 - m_dX1) / 3),
		           ziz::DoubleToInt(m_dY1 + 2 * (m_dY2 - m_dY1) / 3)),
		    CPoint(ziz::DoubleToInt(m_dX2), ziz::DoubleToInt(m_dY2))};
		DrawDistributedDirection(painter, ptStations, true, bVarying, m_dLoad1, m_dLoad3);
		DrawDistributedDirection(painter, ptStations, false, bVarying, m_dLoad2, m_dLoad4);
	}
}
