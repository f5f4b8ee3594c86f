// Lines drawn with the DC's current pen. The three-dimensional load arrow,
// DrawArrow, is public and declared with the 3D unit; it is made here, from
// these lines.
#pragma once

#include <afxwin.h>

// A line from ptFrom to ptTo; the current position ends at ptTo.
inline void LineBetween(CDC* pDC, CPoint ptFrom, CPoint ptTo)
{
	pDC->MoveTo(ptFrom);
	pDC->LineTo(ptTo);
}
