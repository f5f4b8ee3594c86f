#include "draw/NumberText.h"

#include "draw/DCScope.h"
#include "draw/DeviceUnits.h"
#include "draw/WindowCoords.h"

namespace
{
constexpr COLORREF kUnitNumberColor = RGB(255, 0, 0);
constexpr COLORREF kEndNumberColor = RGB(255, 255, 0);

void TextAt(CDC* pDC, CPoint pt, const CString& str)
{
	pDC->TextOut(pt.x, pt.y, str);
}
} // namespace

CString ValueText(double dValue)
{
	CString str;
	str.Format("%.3f", dValue);
	return str;
}

CString NumberText(DWORD dwValue)
{
	CString str;
	str.Format("%d", static_cast<int>(dwValue));
	return str;
}

void DrawMemberNumbers(CDC* pDC, CPoint pt1, CPoint pt2, const CMemberNumbers& numbers)
{
	CDCTextColorScope textColor(pDC, ColorForDC(pDC, kUnitNumberColor));
	if (numbers.bDrawUnit)
		TextAt(pDC, HalvedMidpoint(pt1, pt2), NumberText(numbers.dwUnitNo));

	pDC->SetTextColor(ColorForDC(pDC, kEndNumberColor));
	if (numbers.bDrawLeft)
		TextAt(pDC, pt1, NumberText(numbers.dwLeftNo));
	if (numbers.bDrawRight)
		TextAt(pDC, pt2, NumberText(numbers.dwRightNo));
}
