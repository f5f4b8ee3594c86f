/*
 * Writes one string with a temporary font and restores the DC settings it changed.
 */
#include "KitText.h"

#include "KitPixels.h"

void ziz::DrawKitText(CDC* pDC, CPoint ptDevice, const CString& strText, const KitTextStyle& style)
{
	// GDI takes a height of 0 as a request for its default size, so text scaled down to nothing
	// has to stop here.
	if (strText.IsEmpty() || style.nHeightPixels <= 0)
		return;

	CFont font;
	// A negative height asks for the character height rather than the cell.
	if (!font.CreateFont(-style.nHeightPixels, 0, style.nEscapement, style.nOrientation, FW_NORMAL, FALSE,
	                     style.bUnderline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
	                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, style.pszFaceName))
		return;

	// Declared after font and so destroyed first: the old font is back in the DC before this one
	// is deleted.
	ScopedSelect selectFont(pDC, &font);
	const COLORREF clrOld = pDC->SetTextColor(style.clrText);
	const UINT nOldAlign = pDC->SetTextAlign(style.nAlign);
	const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
	pDC->TextOut(ptDevice.x, ptDevice.y, strText);
	pDC->SetBkMode(nOldBkMode);
	pDC->SetTextAlign(nOldAlign);
	pDC->SetTextColor(clrOld);
}
