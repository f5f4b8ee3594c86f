// Lines, shapes and fills: each call turns its logical coordinates into
// device points and hands them to the device with the state in force.
#include "draw_state.h"
#include "mapping.h"

using namespace ziz::gdi;

namespace
{

bool ValidPoints(const POINT* points, long long count, long long minimum)
{
	return points && count >= minimum && count <= 0x7FFFFFFF;
}

// The box of a Rectangle/Ellipse/Arc/FillRect as a two-point figure.
ziz::Figure Box(const DcState& s, int left, int top, int right, int bottom)
{
	const POINT corners[2] = {{left, top}, {right, bottom}};
	return FigureOf(s, corners, 2);
}

// The same in the DC's own figure.
const ziz::Figure& Box(Dc& dc, int left, int top, int right, int bottom)
{
	const POINT corners[2] = {{left, top}, {right, bottom}};
	return FigureOf(dc, corners, 2);
}

} // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	if (lppt)
		*lppt = dc->state.position;
	SetPosition(*dc, {x, y});
	return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	const POINT line[2] = {dc->state.position, {x, y}};
	Output(*dc).Polyline(FigureOf(*dc, line, 2), StateFor(*dc));
	SetPosition(*dc, {x, y});
	return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !ValidPoints(apt, cpt, 2))
		return FALSE;
	Output(*dc).Polyline(FigureOf(*dc, apt, cpt), StateFor(*dc));
	return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !ValidPoints(apt, cpt, 1))
		return FALSE;
	std::vector<POINT> points{dc->state.position};
	points.insert(points.end(), apt, apt + cpt);
	Output(*dc).Polyline(FigureOf(dc->state, points.data(), static_cast<int>(points.size())), StateFor(*dc));
	SetPosition(*dc, apt[cpt - 1]);
	return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !ValidPoints(apt, cpt, 2))
		return FALSE;
	Output(*dc).Polygon(FigureOf(*dc, apt, cpt), StateFor(*dc));
	return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	Output(*dc).Rectangle(Box(*dc, left, top, right, bottom), StateFor(*dc));
	return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	Output(*dc).Ellipse(Box(*dc, left, top, right, bottom), StateFor(*dc));
	return TRUE;
}

// In GM_COMPATIBLE the arc direction holds on the device whatever the
// mapping; in GM_ADVANCED it holds in logical space, so a mapping that
// mirrors the page turns it over on the device.
BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	const DcState& s = dc->state;
	ziz::ArcFigure arc;
	arc.box = Box(s, x1, y1, x2, y2);
	const POINT radial[2] = {{x3, y3}, {x4, y4}};
	const ziz::Figure ends = FigureOf(s, radial, 2);
	arc.start = ends.device[0];
	arc.end = ends.device[1];
	arc.logicalStart = ends.logical[0];
	arc.logicalEnd = ends.logical[1];
	const bool mirrored = s.graphicsMode == GM_ADVANCED && PageOf(s).Determinant() < 0;
	arc.clockwise = (s.arcDirection == AD_CLOCKWISE) != mirrored;
	Output(*dc).Arc(arc, StateFor(*dc));
	return TRUE;
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
	Dc* dc = FindDc(hDC);
	auto brush = FindObject(hbr);
	if (!dc || !lprc || !brush || brush->kind != ObjectKind::Brush)
		return 0;
	Output(*dc).FillRect(Box(dc->state, lprc->left, lprc->top, lprc->right, lprc->bottom), BrushFor(*brush),
	                     StateFor(*dc));
	return 1;
}

// The pattern fills: the selected brush, black or white. Raster operations
// that combine with what is already on the device are not supported.
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	ziz::BrushState brush;
	switch (rop)
	{
	case PATCOPY:
		brush = BrushFor(*dc->state.brushObj);
		break;
	case BLACKNESS:
		brush.colour = RGB(0, 0, 0);
		break;
	case WHITENESS:
		brush.colour = RGB(255, 255, 255);
		break;
	default:
		return FALSE;
	}
	const long long right = static_cast<long long>(x) + w, bottom = static_cast<long long>(y) + h;
	Output(*dc).FillRect(Box(dc->state, x, y, RoundToInt(double(right)), RoundToInt(double(bottom))), brush,
	                     StateFor(*dc));
	return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return CLR_INVALID;
	const POINT p{x, y};
	Output(*dc).SetPixel(FigureOf(dc->state, &p, 1), color & 0x00FFFFFFu, StateFor(*dc));
	return color & 0x00FFFFFFu;
}

BOOL GdiComment(HDC hdc, UINT nSize, const BYTE* lpData)
{
	Dc* dc = FindDc(hdc);
	if (!dc || (!lpData && nSize != 0))
		return FALSE;
	Output(*dc).Comment(std::string_view(reinterpret_cast<const char*>(lpData), nSize));
	return TRUE;
}
