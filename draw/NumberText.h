// The texts of the numbers the units print beside their drawings.
#pragma once

#include <afxwin.h>

// A value with three decimals, "%.3f".
CString ValueText(double dValue);

// A number as "%d" reads it: values of 2^31 and above print negative, as
// they always have; the conversion keeps the format argument an int.
CString NumberText(DWORD dwValue);

// Which of a member's three numbers are shown, and their values.
struct CMemberNumbers
{
	BOOL bDrawUnit;
	DWORD dwUnitNo;
	BOOL bDrawLeft;
	DWORD dwLeftNo;
	BOOL bDrawRight;
	DWORD dwRightNo;
};

// The unit number in red at the halved middle of pt1-pt2, the end numbers in
// yellow at the ends (black on paper), in the DC's font and alignment. The
// text colour is put back afterwards.
void DrawMemberNumbers(CDC* pDC, CPoint pt1, CPoint pt2, const CMemberNumbers& numbers);
