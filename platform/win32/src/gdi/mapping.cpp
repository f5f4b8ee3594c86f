// Mapping modes, window and viewport, conversions.
#include "mapping.h"

#include <ziz/dc.h>
#include <ziz/numeric.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ziz::gdi
{

// Every coordinate of every primitive passes here. Within the int range the
// rounding is done on the value's whole and fractional parts (the
// subtraction is exact there), sparing the library call of std::round.
int RoundToInt(double v)
{
	// Below this bound the rounded result still fits an int: 2147483646.7 gives 2147483647. NaN
	// fails the comparison too and so takes the DoubleToInt path.
	if (std::fabs(v) < 2147483647.0)
	{
		const long long whole = static_cast<long long>(v);
		const double fraction = v - static_cast<double>(whole);
		// The cast truncates toward zero, so the fraction has the sign of v: 2.5 gives 2 + 1 = 3,
		// and -2.5 gives -2 - 1 = -3.
		return static_cast<int>(whole + (fraction >= 0.5) - (fraction <= -0.5));
	}
	return DoubleToInt(std::round(v));
}

double ScaleX(const DcState& s)
{
	// The divisor must not be zero: SetExtent refuses zero extents and ApplyFixedExtents writes
	// none.
	return double(s.viewportExt.cx) / double(s.windowExt.cx);
}
double ScaleY(const DcState& s)
{
	return double(s.viewportExt.cy) / double(s.windowExt.cy);
}

POINT ToDevice(const DcState& s, POINT p)
{
	// Converting to double before subtracting keeps far-apart coordinates from overflowing, and
	// rounding happens once, at the end. With window origin 100, viewport origin 10 and extents
	// 254 to 96, x = 354 gives 254 * 96 / 254 + 10 = 106.
	return {RoundToInt((double(p.x) - s.windowOrg.x) * ScaleX(s) + s.viewportOrg.x),
	        RoundToInt((double(p.y) - s.windowOrg.y) * ScaleY(s) + s.viewportOrg.y)};
}

POINT ToLogical(const DcState& s, POINT p)
{
	// Inverse of ToDevice, except that rounding loses detail: at 96 pixels to 2540 units one pixel
	// spans about 26 units, so a round trip may not return the same point.
	return {RoundToInt((double(p.x) - s.viewportOrg.x) / ScaleX(s) + s.windowOrg.x),
	        RoundToInt((double(p.y) - s.viewportOrg.y) / ScaleY(s) + s.windowOrg.y)};
}

PageTransform PageOf(const DcState& s)
{
	PageTransform t;
	t.m11 = ScaleX(s);
	t.m22 = ScaleY(s);
	// Multiplies out the formula of ToDevice into scale * p + offset. The offset stays unrounded,
	// as rounding it here would shift the results.
	t.dx = s.viewportOrg.x - s.windowOrg.x * t.m11;
	t.dy = s.viewportOrg.y - s.windowOrg.y * t.m22;
	return t;
}

namespace
{

// Logical units per inch of the metric modes; 0 for the others.
int UnitsPerInch(int mapMode)
{
	switch (mapMode)
	{
	case MM_LOMETRIC:
		return 254;
	case MM_HIMETRIC:
		return 2540;
	case MM_LOENGLISH:
		return 100;
	case MM_HIENGLISH:
		return 1000;
	case MM_TWIPS:
		return 1440;
	// MM_TEXT and MM_ANISOTROPIC end here, as would MM_ISOTROPIC if ApplyFixedExtents did not
	// replace it first.
	default:
		return 0;
	}
}

int Positive(int v)
{
	// A resolution of zero or less falls back to 96, so that extents and divisors built from it
	// are never zero.
	return v > 0 ? v : 96;
}

} // namespace

void ApplyFixedExtents(DcState& s, const DeviceCaps& caps)
{
	const int units = UnitsPerInch(s.mapMode == MM_ISOTROPIC ? MM_LOMETRIC : s.mapMode);
	if (units == 0)
	{
		// One unit is one pixel, with y growing downward.
		s.windowExt = {1, 1};
		s.viewportExt = {1, 1};
		return;
	}
	// y grows upward in the metric modes.
	s.windowExt = {units, units};
	// One inch is `units` logical units and logPixels pixels, so at 96 pixels per inch MM_LOMETRIC
	// maps 254 units to 96 pixels.
	s.viewportExt = {Positive(caps.logPixelsX), -Positive(caps.logPixelsY)};
}

void AdjustIsotropic(DcState& s, const DeviceCaps& caps)
{
	// Physical size of one logical unit along each axis, in inches.
	const double lpx = Positive(caps.logPixelsX), lpy = Positive(caps.logPixelsY);
	// Pixels per unit divided by pixels per inch leaves inches per unit. The magnitude is taken
	// because an axis may be flipped.
	const double ux = std::fabs(ScaleX(s)) / lpx;
	const double uy = std::fabs(ScaleY(s)) / lpy;
	auto shrink = [](LONG& ext, double magnitude) {
		// At least one pixel remains, since a zero viewport extent would make the scale zero and
		// ToLogical divides by it. The sign, and with it the axis direction, is kept.
		const int m = std::max(1, RoundToInt(magnitude));
		ext = ext < 0 ? -m : m;
	};
	// With window 100 x 100, viewport 200 x 100 and equal resolutions, ux is twice uy and the
	// viewport's cx shrinks to 100. Equal sizes leave both extents alone.
	if (ux > uy)
		shrink(s.viewportExt.cx, std::fabs(double(s.windowExt.cx)) * uy * lpx);
	else if (uy > ux)
		shrink(s.viewportExt.cy, std::fabs(double(s.windowExt.cy)) * ux * lpy);
}

} // namespace ziz::gdi

using namespace ziz::gdi;

namespace
{

template <typename T>
void Store(T* out, const T& value)
{
	if (out)
		*out = value;
}

// The extents a DC's mode fixes ignore Set…ExtEx (which still succeeds), as
// documented for MM_TEXT and the metric modes.
BOOL SetExtent(HDC hdc, int x, int y, LPSIZE previous, bool window)
{
	Dc* dc = FindDc(hdc);
	// A zero extent is refused in every mode, even in those that would ignore the value.
	if (!dc || x == 0 || y == 0)
		return FALSE;
	StateChanged(*dc);
	DcState& s = dc->state;
	SIZE& ext = window ? s.windowExt : s.viewportExt;
	// The old extent is handed out before it is overwritten, and also when the mode then ignores
	// the new one.
	Store(previous, ext);
	if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC)
		return TRUE;
	ext = {x, y};
	// Even a new window extent adjusts the viewport here. The adjustment only shrinks, so a window
	// extent set after the viewport works on the already reduced viewport.
	if (s.mapMode == MM_ISOTROPIC)
		AdjustIsotropic(s, dc->device->Caps());
	return TRUE;
}

BOOL ScaleExtent(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE previous, bool window)
{
	Dc* dc = FindDc(hdc);
	if (!dc || xd == 0 || yd == 0)
		return FALSE;
	const SIZE ext = window ? dc->state.windowExt : dc->state.viewportExt;
	// Multiplying before dividing, in double, avoids overflow and early truncation: 150 * 1 / 100
	// is 1.5 and rounds to 2. A result that rounds to 0 makes SetExtent fail and leaves the
	// extents unchanged.
	const int x = RoundToInt(double(ext.cx) * xn / xd), y = RoundToInt(double(ext.cy) * yn / yd);
	// The fixed modes must answer before SetExtent is reached: an MM_TEXT extent of 1 scaled by
	// 1/3 rounds to 0, which SetExtent would refuse although the call has to succeed.
	if (dc->state.mapMode != MM_ISOTROPIC && dc->state.mapMode != MM_ANISOTROPIC)
	{
		Store(previous, ext);
		return TRUE;
	}
	return SetExtent(hdc, x, y, previous, window);
}

BOOL GetExtent(HDC hdc, LPSIZE out, bool window)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !out)
		return FALSE;
	*out = window ? dc->state.windowExt : dc->state.viewportExt;
	return TRUE;
}

// Unlike the extents, the origins can be set in every mapping mode. With `offset` the arguments
// are added to the current origin, and the sum saturates instead of wrapping.
BOOL SetOrigin(HDC hdc, int x, int y, LPPOINT previous, bool window, bool offset)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	StateChanged(*dc);
	POINT& org = window ? dc->state.windowOrg : dc->state.viewportOrg;
	Store(previous, org);
	if (offset)
		org = {RoundToInt(double(org.x) + x), RoundToInt(double(org.y) + y)};
	else
		org = {x, y};
	return TRUE;
}

BOOL GetOrigin(HDC hdc, LPPOINT out, bool window)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !out)
		return FALSE;
	*out = window ? dc->state.windowOrg : dc->state.viewportOrg;
	return TRUE;
}

template <typename Convert>
BOOL ConvertPoints(HDC hdc, LPPOINT points, int count, Convert convert)
{
	Dc* dc = FindDc(hdc);
	// An empty array may come with a null pointer and succeeds. Otherwise the points are converted
	// in place.
	if (!dc || count < 0 || (count > 0 && !points))
		return FALSE;
	for (int i = 0; i < count; ++i)
		points[i] = convert(dc->state, points[i]);
	return TRUE;
}

} // namespace

// The origins survive a mode change. Setting the current mode again is not a no-op: except in
// MM_ANISOTROPIC it resets the extents.
int SetMapMode(HDC hdc, int iMode)
{
	Dc* dc = FindDc(hdc);
	if (!dc || iMode < MM_MIN || iMode > MM_MAX)
		return 0;
	StateChanged(*dc);
	DcState& s = dc->state;
	const int previous = s.mapMode;
	s.mapMode = iMode;
	// MM_ANISOTROPIC keeps the extents in force; MM_ISOTROPIC starts from those
	// of MM_LOMETRIC; the other modes fix their own.
	if (iMode != MM_ANISOTROPIC)
		ApplyFixedExtents(s, dc->device->Caps());
	return previous;
}

int GetMapMode(HDC hdc)
{
	Dc* dc = FindDc(hdc);
	return dc ? dc->state.mapMode : 0;
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz)
{
	return SetExtent(hdc, x, y, lpsz, true);
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz)
{
	return SetExtent(hdc, x, y, lpsz, false);
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE lpsize)
{
	return GetExtent(hdc, lpsize, true);
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE lpsize)
{
	return GetExtent(hdc, lpsize, false);
}
BOOL ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz)
{
	return ScaleExtent(hdc, xn, xd, yn, yd, lpsz, true);
}
BOOL ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz)
{
	return ScaleExtent(hdc, xn, xd, yn, yd, lpsz, false);
}
// The first flag picks window or viewport, the second tells setting from offsetting.
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
	return SetOrigin(hdc, x, y, lppt, true, false);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
	return SetOrigin(hdc, x, y, lppt, false, false);
}
BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
	return SetOrigin(hdc, x, y, lppt, true, true);
}
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
	return SetOrigin(hdc, x, y, lppt, false, true);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppoint)
{
	return GetOrigin(hdc, lppoint, true);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint)
{
	return GetOrigin(hdc, lppoint, false);
}

BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c)
{
	return ConvertPoints(hdc, lppt, c, ToDevice);
}
BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c)
{
	return ConvertPoints(hdc, lppt, c, ToLogical);
}

int SetGraphicsMode(HDC hdc, int iMode)
{
	Dc* dc = FindDc(hdc);
	if (!dc || (iMode != GM_COMPATIBLE && iMode != GM_ADVANCED))
		return 0;
	// The mode is only recorded; ToDevice and ToLogical do not depend on it.
	const int previous = dc->state.graphicsMode;
	dc->state.graphicsMode = iMode;
	StateChanged(*dc);
	return previous;
}

int GetGraphicsMode(HDC hdc)
{
	Dc* dc = FindDc(hdc);
	return dc ? dc->state.graphicsMode : 0;
}
