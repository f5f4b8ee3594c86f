// Text output shared by the scaled and the fixed-size text objects.
#pragma once

#include <afxwin.h>

namespace ziz
{

struct KitTextStyle
{
	int nHeightPixels; // character height on the device
	int nEscapement;   // tenths of a degree
	int nOrientation;  // tenths of a degree
	bool bUnderline;
	UINT nAlign; // GDI text-alignment flags
	COLORREF clrText;
	const char* pszFaceName;
};

// Writes strText at ptDevice (device coordinates) with a font made for this
// call, on a transparent background; the DC's font, colour, alignment and
// background mode are put back afterwards.
void DrawKitText(CDC* pDC, CPoint ptDevice, const CString& strText, const KitTextStyle& style);

} // namespace ziz
