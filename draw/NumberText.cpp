#include "draw/NumberText.h"

#include "draw/DCScope.h"
#include "draw/DeviceUnits.h"
#include "draw/LabelTags.h"
#include "draw/WindowCoords.h"

#include <langinfo.h>

#include <cmath>
#include <cstring>

namespace ZizDraw
{
namespace
{
constexpr COLORREF kUnitNumberColor = RGB(255, 0, 0);
constexpr COLORREF kEndNumberColor = RGB(255, 255, 0);

void TextAt(CDC* pDC, CPoint pt, const CString& str)
{
	pDC->TextOut(pt.x, pt.y, str);
}

// The decimal digits of `n` from `p` on; returns the end. (std::to_chars
// would do, but its templates would be exported with the library.)
char* WriteDecimal(char* p, unsigned long long n)
{
	char digits[20];
	int nDigits = 0;
	do
	{
		digits[nDigits++] = static_cast<char>('0' + n % 10);
		n /= 10;
	} while (n != 0);
	while (nDigits > 0)
		*p++ = digits[--nDigits];
	return p;
}

// A finite value as "%.3f" spells it, in `buffer`; false for values of more
// than 18 digits. The value times 1000 is exact in long double (53 bits of
// the value and 10 of 1000 fit its 64), so rounding that to a whole number
// in the current rounding mode is printf's rounding of the exact value
// (halves to even by default).
bool ThousandthsText(double dValue, char (&buffer)[32], int& nLength)
{
	const long double thousandths = std::rint(static_cast<long double>(dValue) * 1000);
	if (!(std::fabs(thousandths) < 1e18L))
		return false;
	const auto n = static_cast<unsigned long long>(std::fabs(thousandths));
	char* p = buffer;
	if (std::signbit(dValue))
		*p++ = '-';
	p = WriteDecimal(p, n / 1000);
	const unsigned nFraction = static_cast<unsigned>(n % 1000);
	*p++ = '.';
	*p++ = static_cast<char>('0' + nFraction / 100);
	*p++ = static_cast<char>('0' + nFraction / 10 % 10);
	*p++ = static_cast<char>('0' + nFraction % 10);
	nLength = static_cast<int>(p - buffer);
	return true;
}
} // namespace

// Labels are formatted by the thousand in every paint, so the common case
// does not go through printf. Values printf spells out ("nan", "inf"), very
// large ones and locales whose decimal point is not "." still do.
CString ValueText(double dValue)
{
	char buffer[32];
	int nLength = 0;
	if (std::isfinite(dValue) && std::strcmp(nl_langinfo(RADIXCHAR), ".") == 0 &&
	    ThousandthsText(dValue, buffer, nLength))
		return CString(buffer, nLength);
	CString str;
	str.Format("%.3f", dValue);
	return str;
}

CString NumberText(DWORD dwValue)
{
	char buffer[16];
	const int nValue = static_cast<int>(dwValue);
	char* p = buffer;
	if (nValue < 0)
		*p++ = '-';
	// The magnitude in 64 bits: INT_MIN has none in int.
	const long long nMagnitude = nValue < 0 ? -static_cast<long long>(nValue) : nValue;
	p = WriteDecimal(p, static_cast<unsigned long long>(nMagnitude));
	return CString(buffer, static_cast<int>(p - buffer));
}

void DrawMemberNumbers(CDC* pDC, CPoint pt1, CPoint pt2, const CMemberNumbers& numbers)
{
	CDCTextColorScope textColor(pDC, ColorForDC(pDC, kUnitNumberColor));
	// Each number is tagged with its member, along which a placing view
	// may move it.
	auto numberAt = [&](CPoint pt, DWORD dwNumber) {
		SendLabelTag(pDC, MemberLabelTag(pDC, ELabelRole::Number, pt1, pt2));
		TextAt(pDC, pt, NumberText(dwNumber));
	};
	if (numbers.bDrawUnit)
		numberAt(HalvedMidpoint(pt1, pt2), numbers.dwUnitNo);

	pDC->SetTextColor(ColorForDC(pDC, kEndNumberColor));
	if (numbers.bDrawLeft)
		numberAt(pt1, numbers.dwLeftNo);
	if (numbers.bDrawRight)
		numberAt(pt2, numbers.dwRightNo);
}

} // namespace ZizDraw
