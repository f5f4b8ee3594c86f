// CDC's mapping: the mapping mode, window and viewport, and the conversions
// between logical and device units.
#include <afxgdi.h>

#include "dc_both.h"

#include <climits>
#include <cstdlib>

using ziz::afx::OnBoth;

// Reads and changes a device context's mapping and converts coordinates through it. The getters
// and conversions ask m_hAttribDC, while the setters hand their GDI call to OnBoth as a lambda
// taking the DC handle. Points and rectangles go to GDI's own conversion; sizes are scaled here
// from the current extents, because a size has no position and the origins must not affect it.
int CDC::GetMapMode() const
{
	return ::GetMapMode(m_hAttribDC);
}
int CDC::SetMapMode(int nMapMode)
{
	return OnBoth(*this, [=](HDC h) { return ::SetMapMode(h, nMapMode); });
}

CPoint CDC::GetViewportOrg() const
{
	CPoint point;
	::GetViewportOrgEx(m_hAttribDC, &point);
	return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
	CPoint point;
	// The call writes the earlier origin into the local through the reference capture, so OnBoth
	// must run the lambda before it returns. The other origin and extent setters rely on the same.
	OnBoth(*this, [&](HDC h) { return ::SetViewportOrgEx(h, x, y, &point); });
	return point;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
	CPoint point;
	OnBoth(*this, [&](HDC h) { return ::OffsetViewportOrgEx(h, nWidth, nHeight, &point); });
	return point;
}

CSize CDC::GetViewportExt() const
{
	CSize size;
	::GetViewportExtEx(m_hAttribDC, &size);
	return size;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
	CSize size;
	OnBoth(*this, [&](HDC h) { return ::SetViewportExtEx(h, cx, cy, &size); });
	return size;
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
	CSize size;
	OnBoth(*this, [&](HDC h) { return ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, &size); });
	return size;
}

CPoint CDC::GetWindowOrg() const
{
	CPoint point;
	::GetWindowOrgEx(m_hAttribDC, &point);
	return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
	CPoint point;
	OnBoth(*this, [&](HDC h) { return ::SetWindowOrgEx(h, x, y, &point); });
	return point;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
	CPoint point;
	OnBoth(*this, [&](HDC h) { return ::OffsetWindowOrgEx(h, nWidth, nHeight, &point); });
	return point;
}

CSize CDC::GetWindowExt() const
{
	CSize size;
	::GetWindowExtEx(m_hAttribDC, &size);
	return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
	CSize size;
	OnBoth(*this, [&](HDC h) { return ::SetWindowExtEx(h, cx, cy, &size); });
	return size;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
	CSize size;
	OnBoth(*this, [&](HDC h) { return ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, &size); });
	return size;
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
	::DPtoLP(m_hAttribDC, lpPoints, nCount);
}
// A RECT's four LONGs lie in memory like two POINTs, so a count of 2 converts both corners. Under
// a mapping that flips an axis, top can come back greater than bottom.
void CDC::DPtoLP(LPRECT lpRect) const
{
	::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
	::LPtoDP(m_hAttribDC, lpPoints, nCount);
}
void CDC::LPtoDP(LPRECT lpRect) const
{
	::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

namespace
{

// value * |num| / |den| rounded half away from zero, with MulDiv's -1 for a
// zero divisor or a result outside the int range. The magnitudes are taken in
// 64 bits: an extent of INT_MIN has no int magnitude.
int ScaleByMagnitudes(int value, int num, int den)
{
	const long long n = std::llabs(static_cast<long long>(num));
	const long long d = std::llabs(static_cast<long long>(den));
	if (d == 0)
		return -1;
	// Neither factor exceeds 2^31 in magnitude, so the product stays within 2^62.
	const long long product = static_cast<long long>(value) * n;
	// Adding half the divisor first rounds to nearest: for -5 * 1 / 2 this is (5 + 1) / 2 = 3, and
	// the sign put back below makes it -3.
	long long quotient = (std::llabs(product) + d / 2) / d;
	if (product < 0)
		quotient = -quotient;
	if (quotient > INT_MAX || quotient < INT_MIN)
		return -1;
	return static_cast<int>(quotient);
}

} // namespace

// Scales by window over viewport extent: with extents 1000 and 500, a width of 3 becomes 6. A
// negative extent doesn't change the size's sign.
void CDC::DPtoLP(LPSIZE lpSize) const
{
	if (!lpSize)
		return;
	const CSize window = GetWindowExt(), viewport = GetViewportExt();
	lpSize->cx = ScaleByMagnitudes(lpSize->cx, window.cx, viewport.cx);
	lpSize->cy = ScaleByMagnitudes(lpSize->cy, window.cy, viewport.cy);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
	if (!lpSize)
		return;
	const CSize window = GetWindowExt(), viewport = GetViewportExt();
	lpSize->cx = ScaleByMagnitudes(lpSize->cx, viewport.cx, window.cx);
	lpSize->cy = ScaleByMagnitudes(lpSize->cy, viewport.cy, window.cy);
}
