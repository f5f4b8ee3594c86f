// Lines drawn with the DC's current pen (the 3D units' public DrawArrow is
// made of them).
#pragma once

#include <afxwin.h>

namespace ZizDraw
{

// A line from ptFrom to ptTo; the current position ends at ptTo.
inline void LineBetween(CDC* pDC, CPoint ptFrom, CPoint ptTo)
{
	pDC->MoveTo(ptFrom);
	pDC->LineTo(ptTo);
}

} // namespace ZizDraw
