// Small pieces shared by the 3D unit and axis painters, on top of the DC
// scope guards of DCScope.h: a pen that lives for one drawing step, the
// printing colour rule, and overflow-safe window arithmetic.
#pragma once

#include <afxwin.h>

#include <ziz/numeric.h>

#include "DCScope.h"

using CDCBkModeScope = CDCValueScope<&CDC::SetBkMode, 0>;

// A solid pen of one device pixel, made and selected for the scope's
// lifetime; it is deselected (the previous pen put back) before it is
// destroyed, since members go in reverse order.
class CSolidPenScope
{
public:
	CSolidPenScope(CDC* pDC, COLORREF clr)
	    : m_pen(PS_SOLID, 0, clr)
	    , m_selection(pDC, &m_pen)
	{
	}
	CSolidPenScope(const CSolidPenScope&) = delete;
	CSolidPenScope& operator=(const CSolidPenScope&) = delete;

private:
	CPen m_pen;
	CDCSelectScope<CPen> m_selection;
};

// The colour the drawing code chose, or black on paper.
inline COLORREF ColorForDC(CDC* pDC, COLORREF clr)
{
	return pDC->IsPrinting() ? RGB(0, 0, 0) : clr;
}

// n + d for window coordinates, saturating at the int range instead of
// overflowing; both are exact in a double.
inline int OffsetCoord(int n, int d)
{
	return ziz::DoubleToInt(static_cast<double>(n) + d);
}

// A line with the DC's pen.
inline void LineBetween(CDC* pDC, CPoint ptFrom, CPoint ptTo)
{
	pDC->MoveTo(ptFrom);
	pDC->LineTo(ptTo);
}
