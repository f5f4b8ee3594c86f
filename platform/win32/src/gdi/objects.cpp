// Pens, brushes, fonts and bitmaps: creation, selection, queries, deletion.
#include "gdi_table.h"

#include <algorithm>
#include <cstring>

using namespace ziz::gdi;

namespace
{

bool ValidPenStyle(UINT style)
{
	// Only the style bits are compared, so type, cap and join bits pass. Styles numbered above
	// PS_INSIDEFRAME are refused.
	return (style & PS_STYLE_MASK) <= PS_INSIDEFRAME;
}

// The caller must have set `kind`: SelectObject, GetObject and GetObjectType go by it, not by the
// C++ type of the handle.
template <typename Handle>
Handle Add(const GdiObject& o)
{
	return static_cast<Handle>(AddObject(o));
}

} // namespace

HGDIOBJ GetStockObject(int i)
{
	return StockObject(i);
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
	// The sign is tested before the cast, because INT32_MIN as a UINT has no style bits set and
	// would pass as a solid pen.
	if (iStyle < 0 || !ValidPenStyle(static_cast<UINT>(iStyle)))
		return nullptr;
	GdiObject o;
	o.kind = ObjectKind::Pen;
	o.pen.lopnStyle = static_cast<UINT>(iStyle);
	// A negative width is taken as its magnitude.
	o.pen.lopnWidth = {cWidth == INT32_MIN ? INT32_MAX : std::abs(cWidth), 0};
	o.pen.lopnColor = color;
	return Add<HPEN>(o);
}

HPEN CreatePenIndirect(const LOGPEN* plpen)
{
	if (!plpen)
		return nullptr;
	// A style above INT32_MAX turns negative in the cast and is refused by CreatePen. Only the x
	// part of the width counts.
	return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

// Pattern brushes and user styles are not supported: the pen takes the
// brush's colour with the basic style.
HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle, const DWORD* pstyle)
{
	(void)cStyle;
	(void)pstyle;
	if (!plbrush || !ValidPenStyle(iPenStyle))
		return nullptr;
	const bool cosmetic = (iPenStyle & PS_TYPE_MASK) == PS_COSMETIC;
	// A cosmetic pen is accepted only with a width of 1.
	if (cosmetic && cWidth != 1)
		return nullptr;
	GdiObject o;
	o.kind = ObjectKind::Pen;
	// A null brush paints nothing, so its pen becomes PS_NULL whatever style was asked for. The
	// type bits are masked off here and live on in the `cosmetic` flag.
	o.pen.lopnStyle = plbrush->lbStyle == BS_NULL ? PS_NULL : (iPenStyle & PS_STYLE_MASK);
	// The cap keeps a large unsigned width from turning negative: 0xFFFFFFFF becomes 2147483647.
	o.pen.lopnWidth = {static_cast<LONG>(std::min<DWORD>(cWidth, INT32_MAX)), 0};
	o.pen.lopnColor = plbrush->lbColor;
	o.cosmetic = cosmetic;
	return Add<HPEN>(o);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush)
{
	if (!plbrush)
		return nullptr;
	if (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL && plbrush->lbStyle != BS_HATCHED)
		return nullptr;
	// lbHatch is unsigned, so this one bound covers the whole range.
	if (plbrush->lbStyle == BS_HATCHED && plbrush->lbHatch > HS_DIAGCROSS)
		return nullptr;
	GdiObject o;
	o.kind = ObjectKind::Brush;
	o.brush = *plbrush;
	// The hatch field means nothing for the other styles; clearing it keeps a caller's leftover
	// value out of what GetObject returns.
	if (o.brush.lbStyle != BS_HATCHED)
		o.brush.lbHatch = 0;
	return Add<HBRUSH>(o);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
	LOGBRUSH lb{BS_SOLID, color, 0};
	// Going through CreateBrushIndirect keeps the checks and the object's set-up in one place.
	return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color)
{
	if (iHatch < 0)
		return nullptr;
	LOGBRUSH lb{BS_HATCHED, color, static_cast<ULONG_PTR>(iHatch)};
	return CreateBrushIndirect(&lb);
}

HFONT CreateFontIndirect(const LOGFONTA* lplf)
{
	if (!lplf)
		return nullptr;
	GdiObject o;
	o.kind = ObjectKind::Font;
	o.font = *lplf;
	o.font.lfFaceName[LF_FACESIZE - 1] = '\0'; // a face name without terminator is cut
	return Add<HFONT>(o);
}

HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                 DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
	// Zeroing the structure also ends the face name: strncpy below writes at most LF_FACESIZE - 1
	// characters. A null name leaves the face empty.
	LOGFONTA lf{};
	lf.lfHeight = cHeight;
	lf.lfWidth = cWidth;
	lf.lfEscapement = cEscapement;
	lf.lfOrientation = cOrientation;
	lf.lfWeight = cWeight;
	// Comparing with 0 before narrowing matters: 0x100 cast straight to BYTE would be 0 and lose
	// the flag.
	lf.lfItalic = static_cast<BYTE>(bItalic != 0);
	lf.lfUnderline = static_cast<BYTE>(bUnderline != 0);
	lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
	lf.lfCharSet = static_cast<BYTE>(iCharSet);
	lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
	lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
	lf.lfQuality = static_cast<BYTE>(iQuality);
	lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
	if (pszFaceName)
		std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
	return CreateFontIndirect(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
	Dc* dc = FindDc(hdc);
	// Zero sizes are accepted, negative ones are not.
	if (!dc || cx < 0 || cy < 0)
		return nullptr;
	GdiObject o;
	o.kind = ObjectKind::Bitmap;
	o.bitmap.bmWidth = cx;
	o.bitmap.bmHeight = cy;
	o.bitmap.bmPlanes = 1;
	o.bitmap.bmBitsPixel = static_cast<WORD>(dc->device->Caps().bitsPixel);
	// Rows are padded to whole 16-bit words: 3 pixels of 24 bits are 72 bits, (72 + 15) / 16 = 5
	// words, 10 bytes. The product is taken in long long because cx times the depth can exceed an
	// int.
	o.bitmap.bmWidthBytes = static_cast<LONG>(((static_cast<long long>(cx) * o.bitmap.bmBitsPixel + 15) / 16) * 2);
	return Add<HBITMAP>(o);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
	Dc* dc = FindDc(hdc);
	auto o = FindObject(h);
	if (!dc || !o)
		return nullptr;
	// Each case replaces the handle and the object together. They must stay a pair:
	// GetCurrentObject answers the handle, while readers such as GetTextFace use the object.
	DcState& s = dc->state;
	HGDIOBJ previous = nullptr;
	StateChanged(*dc);
	switch (o->kind)
	{
	case ObjectKind::Pen:
		previous = s.pen;
		s.pen = h;
		s.penObj = o;
		break;
	case ObjectKind::Brush:
		previous = s.brush;
		s.brush = h;
		s.brushObj = o;
		break;
	case ObjectKind::Font:
		previous = s.font;
		s.font = h;
		s.fontObj = o;
		break;
	case ObjectKind::Bitmap:
		if (!dc->memory)
			return nullptr; // only a memory DC holds a bitmap
		previous = s.bitmap;
		s.bitmap = h;
		s.bitmapObj = o;
		break;
	}
	// Runs once the new selection is in the state; a refused bitmap returns earlier and leaves the
	// selection as it was.
	PublishSelection(*dc);
	return previous;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return nullptr;
	switch (type)
	{
	case OBJ_PEN:
		return dc->state.pen;
	case OBJ_BRUSH:
		return dc->state.brush;
	case OBJ_FONT:
		return dc->state.font;
	case OBJ_BITMAP:
		return dc->state.bitmap;
	default:
		return nullptr;
	}
}

// Stock objects need no deletion: the call succeeds and keeps them. An object
// selected into a DC is not deleted and the call fails.
BOOL DeleteObject(HGDIOBJ ho)
{
	auto o = FindObject(ho);
	if (!o)
		return FALSE;
	// Stock objects are answered before RemoveObject, so they are never taken out of the table
	// here.
	if (o->stock)
		return TRUE;
	return RemoveObject(ho) ? TRUE : FALSE;
}

// Copies at most `c` bytes of the object's description; without a buffer it
// answers the size the description needs.
int GetObject(HGDIOBJ h, int c, LPVOID pv)
{
	auto o = FindObject(h);
	if (!o)
		return 0;
	const void* data = nullptr;
	int size = 0;
	switch (o->kind)
	{
	case ObjectKind::Pen:
		data = &o->pen;
		size = sizeof(LOGPEN);
		break;
	case ObjectKind::Brush:
		data = &o->brush;
		size = sizeof(LOGBRUSH);
		break;
	case ObjectKind::Font:
		data = &o->font;
		size = sizeof(LOGFONTA);
		break;
	case ObjectKind::Bitmap:
		data = &o->bitmap;
		size = sizeof(BITMAP);
		break;
	}
	// Without a buffer `c` is ignored, so a caller can ask for the size first and allocate
	// afterwards.
	if (!pv)
		return size;
	if (c <= 0)
		return 0;
	// A short buffer gets a truncated description, and the result is the number of bytes written:
	// 4 for a pen when `c` is 4.
	const int n = std::min(c, size);
	std::memcpy(pv, data, static_cast<std::size_t>(n));
	return n;
}

DWORD GetObjectType(HGDIOBJ h)
{
	// DCs are looked up separately because they have no ObjectKind; a handle that is neither a DC
	// nor an object gives 0.
	if (FindDc(static_cast<HDC>(h)))
		return OBJ_DC;
	auto o = FindObject(h);
	if (!o)
		return 0;
	switch (o->kind)
	{
	case ObjectKind::Pen:
		return OBJ_PEN;
	case ObjectKind::Brush:
		return OBJ_BRUSH;
	case ObjectKind::Font:
		return OBJ_FONT;
	case ObjectKind::Bitmap:
		return OBJ_BITMAP;
	}
	return 0;
}
