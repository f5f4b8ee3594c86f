// What the drawing code asks of the DC it paints on: the colour a choice
// becomes there, and how long a screen distance is in its logical units.
#pragma once

#include <afxwin.h>

// The colour the drawing code chose, or black on a printing DC.
inline COLORREF ColorForDC(CDC* pDC, COLORREF clr)
{
	return pDC->IsPrinting() ? RGB(0, 0, 0) : clr;
}

// nPixels screen pixels in the DC's logical units, horizontally. On paper a
// pixel is far too small: nPixels is read as hundredths of an inch there.
int PixelsToLogical(CDC* pDC, int nPixels);

// A device distance along x in logical units, as the width of the rectangle
// (0, 0, nPixels, 0) converted to logical coordinates, the same on screen
// and paper. The width is taken in double: under far window origins or huge
// extents the corners sit at the ends of the int range, where an int
// difference would overflow.
double DeviceSpanToLogical(CDC* pDC, int nPixels);
