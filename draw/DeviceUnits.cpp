/*
 * Converts pixel lengths to logical units through DPtoLP, so the results follow the mapping set on
 * the DC at the call.
 */
#include "draw/DeviceUnits.h"

#include <ziz/numeric.h>

int PixelsToLogical(CDC* pDC, int nPixels)
{
	// At 600 dots per inch, 5 pixels become 600 * 5 / 100 = 30 device dots.
	if (pDC->IsPrinting())
		nPixels = ziz::DoubleToInt(static_cast<double>(pDC->GetDeviceCaps(LOGPIXELSX)) * nPixels / 100.0);
	CSize size(nPixels, nPixels);
	pDC->DPtoLP(&size);
	return size.cx;
}

double DeviceSpanToLogical(CDC* pDC, int nPixels)
{
	CRect rc(0, 0, nPixels, 0);
	pDC->DPtoLP(&rc);
	return static_cast<double>(rc.right) - rc.left;
}
