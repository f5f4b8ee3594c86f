// Translation of the DC state for the device.
#include "draw_state.h"

#include "mapping.h"

#include <ziz/codepage.h>
#include <ziz/dc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace ziz::gdi
{
namespace
{

// Colours reach the device as plain 0x00BBGGRR, without palette flags.
Colour Plain(COLORREF c)
{
	return c & 0x00FFFFFFu;
}

PenStyle StyleOf(UINT style)
{
	switch (style & PS_STYLE_MASK)
	{
	case PS_DASH:
		return PenStyle::Dash;
	case PS_DOT:
		return PenStyle::Dot;
	case PS_DASHDOT:
		return PenStyle::DashDot;
	case PS_DASHDOTDOT:
		return PenStyle::DashDotDot;
	case PS_NULL:
		return PenStyle::Null;
	case PS_INSIDEFRAME:
		return PenStyle::InsideFrame;
	default:
		return PenStyle::Solid;
	}
}

PenState PenFor(const GdiObject& pen, const DcState& s, double minimumPixels, int paperStyle)
{
	PenState p;
	p.style = StyleOf(pen.pen.lopnStyle);
	p.logicalWidth = pen.pen.lopnWidth.x;
	p.colour = Plain(pen.pen.lopnColor);
	// Width 0 (and a cosmetic pen) is one device pixel; other widths are
	// logical units along x.
	const double w = pen.cosmetic ? 1.0 : pen.pen.lopnWidth.x * std::fabs(ScaleX(s));
	p.width = std::isfinite(w) ? std::max(1.0, w) : 1.0;
	// On paper no line is thinner than the printer's minimum.
	if (p.width < minimumPixels && !p.IsNull())
	{
		p.width = minimumPixels;
		p.widened = true;
		// A host may have such solid pens drawn dashed, to tell parts apart.
		if (p.style == PenStyle::Solid)
			p.style = StyleOf(static_cast<UINT>(paperStyle));
	}
	return p;
}

// The cell height a font of height 0 gets.
constexpr double kDefaultFontPixels = 16;

} // namespace

BrushState BrushFor(const GdiObject& brush)
{
	BrushState b;
	b.colour = Plain(brush.brush.lbColor);
	switch (brush.brush.lbStyle)
	{
	case BS_NULL:
		b.style = BrushStyle::Hollow;
		break;
	case BS_HATCHED:
		b.style = BrushStyle::Hatched;
		// CreateBrushIndirect takes HS_HORIZONTAL .. HS_DIAGCROSS only.
		b.hatch = static_cast<HatchStyle>(std::min<ULONG_PTR>(brush.brush.lbHatch, HS_DIAGCROSS));
		break;
	default:
		b.style = BrushStyle::Solid;
		break;
	}
	return b;
}

// Stock fonts keep their nominal pixel size under any mapping, as the
// original's raster system fonts do; created fonts scale with the mapping.
FontState FontFor(const DcState& s)
{
	const LOGFONTA& lf = s.fontObj->font;
	const GdiObject& font = *s.fontObj;
	const UINT codePage = GetAnsiCodePage();
	if (font.faceCodePage != codePage)
	{
		font.faceUtf8 = AnsiToUtf8(lf.lfFaceName);
		font.faceCodePage = codePage;
	}
	FontState f;
	f.face = font.faceUtf8;
	f.height = lf.lfHeight;
	f.width = lf.lfWidth;
	f.escapement = lf.lfEscapement;
	f.orientation = lf.lfOrientation;
	f.weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
	f.italic = lf.lfItalic != 0;
	f.underline = lf.lfUnderline != 0;
	f.strikeOut = lf.lfStrikeOut != 0;
	f.charSet = lf.lfCharSet;
	f.pitchAndFamily = lf.lfPitchAndFamily;
	const double sx = s.fontObj->stock ? 1.0 : std::fabs(ScaleX(s));
	const double sy = s.fontObj->stock ? 1.0 : std::fabs(ScaleY(s));
	const double h = std::fabs(double(lf.lfHeight)) * sy;
	f.heightPixels = lf.lfHeight == 0 || !std::isfinite(h) ? kDefaultFontPixels : h;
	const double w = std::fabs(double(lf.lfWidth)) * sx;
	f.widthPixels = std::isfinite(w) ? w : 0;
	return f;
}

namespace
{

bool Same(POINT a, POINT b)
{
	return a.x == b.x && a.y == b.y;
}

bool Same(SIZE a, SIZE b)
{
	return a.cx == b.cx && a.cy == b.cy;
}

// Whether two selected objects translate alike: the same object, or objects
// made alike (a drawing that makes its pens and fonts afresh each time it
// draws selects new objects of the same kind).
bool SamePen(const GdiObject& a, const GdiObject& b)
{
	return &a == &b || (a.pen.lopnStyle == b.pen.lopnStyle && a.pen.lopnWidth.x == b.pen.lopnWidth.x &&
	                    a.pen.lopnColor == b.pen.lopnColor && a.cosmetic == b.cosmetic);
}

bool SameBrush(const GdiObject& a, const GdiObject& b)
{
	return &a == &b || (a.brush.lbStyle == b.brush.lbStyle && a.brush.lbColor == b.brush.lbColor &&
	                    a.brush.lbHatch == b.brush.lbHatch);
}

bool SameFont(const GdiObject& a, const GdiObject& b)
{
	return &a == &b || (a.stock == b.stock && std::memcmp(&a.font, &b.font, sizeof a.font) == 0);
}

// Whether `memo` was made from what `s` holds now.
bool MadeFrom(const DrawStateMemo& memo, const DcState& s, UINT codePage)
{
	return memo.valid && memo.textColour == s.textColour && SamePen(*memo.penObj, *s.penObj) &&
	       SameFont(*memo.fontObj, *s.fontObj) && SameBrush(*memo.brushObj, *s.brushObj) &&
	       memo.bkColour == s.bkColour && memo.bkMode == s.bkMode && memo.textAlign == s.textAlign &&
	       memo.graphicsMode == s.graphicsMode && memo.mapMode == s.mapMode && memo.polyFillMode == s.polyFillMode &&
	       memo.codePage == codePage && Same(memo.windowOrg, s.windowOrg) && Same(memo.viewportOrg, s.viewportOrg) &&
	       Same(memo.windowExt, s.windowExt) && Same(memo.viewportExt, s.viewportExt);
}

DrawState Translate(const DcState& s, double minimumPenPixels, int paperPenStyle)
{
	DrawState d;
	d.pen = PenFor(*s.penObj, s, minimumPenPixels, paperPenStyle);
	d.brush = BrushFor(*s.brushObj);
	d.font = FontFor(s);
	d.textColour = Plain(s.textColour);
	d.bkColour = Plain(s.bkColour);
	d.bkOpaque = s.bkMode == OPAQUE;
	d.textAlign = TextAlignOf(s.textAlign);
	d.graphicsMode = s.graphicsMode == GM_ADVANCED ? GraphicsMode::Advanced : GraphicsMode::Compatible;
	d.mapMode = s.mapMode;
	d.polyFillWinding = s.polyFillMode == WINDING;
	d.page = PageOf(s);
	return d;
}

} // namespace

const DrawState& StateFor(Dc& dc)
{
	const DcState& s = dc.state;
	const UINT codePage = GetAnsiCodePage();
	// Runs of primitives in one state are the common case: nothing changed
	// since the last primitive's (the code page is the process's, not the
	// DC's).
	const DrawStateMemo& last = dc.drawStates[dc.lastDrawState];
	if (!dc.stateChanged && last.valid && last.codePage == codePage)
		return last.state;
	dc.stateChanged = false;
	for (std::size_t i = 0; i < dc.drawStates.size(); ++i)
		if (MadeFrom(dc.drawStates[i], s, codePage))
		{
			dc.lastDrawState = i;
			return dc.drawStates[i].state;
		}
	dc.lastDrawState = dc.nextDrawState;
	dc.nextDrawState = (dc.nextDrawState + 1) % dc.drawStates.size();
	DrawStateMemo& memo = dc.drawStates[dc.lastDrawState];
	// Each state made gets a number of its own, for as long as the process
	// runs, whichever thread paints.
	static std::atomic<unsigned long long> lastIdentity = 0;
	memo.state = Translate(s, dc.minimumPenPixels, dc.paperPenStyle);
	memo.state.identity = ++lastIdentity;
	memo.valid = true;
	memo.penObj = s.penObj;
	memo.brushObj = s.brushObj;
	memo.fontObj = s.fontObj;
	memo.textColour = s.textColour;
	memo.bkColour = s.bkColour;
	memo.bkMode = s.bkMode;
	memo.textAlign = s.textAlign;
	memo.graphicsMode = s.graphicsMode;
	memo.mapMode = s.mapMode;
	memo.polyFillMode = s.polyFillMode;
	memo.codePage = codePage;
	memo.windowOrg = s.windowOrg;
	memo.viewportOrg = s.viewportOrg;
	memo.windowExt = s.windowExt;
	memo.viewportExt = s.viewportExt;
	return memo.state;
}

namespace
{

void FillFigure(const DcState& s, const POINT* points, int count, Figure& f)
{
	f.device.clear();
	f.logical.clear();
	f.device.reserve(static_cast<std::size_t>(count));
	f.logical.reserve(static_cast<std::size_t>(count));
	for (int i = 0; i < count; ++i)
	{
		const POINT d = ToDevice(s, points[i]);
		f.device.push_back({double(d.x), double(d.y)});
		f.logical.push_back({points[i].x, points[i].y});
	}
}

} // namespace

Figure FigureOf(const DcState& s, const POINT* points, int count)
{
	Figure f;
	FillFigure(s, points, count, f);
	return f;
}

const Figure& FigureOf(Dc& dc, const POINT* points, int count)
{
	FillFigure(dc.state, points, count, dc.figure);
	return dc.figure;
}

} // namespace ziz::gdi

namespace ziz
{

TextAlign TextAlignOf(UINT flags)
{
	TextAlign a;
	const UINT horizontal = flags & (TA_LEFT | TA_RIGHT | TA_CENTER);
	a.horizontal = horizontal == TA_CENTER  ? HorizontalAlign::Center
	               : horizontal == TA_RIGHT ? HorizontalAlign::Right
	                                        : HorizontalAlign::Left;
	const UINT vertical = flags & (TA_TOP | TA_BOTTOM | TA_BASELINE);
	a.vertical = vertical == TA_BASELINE ? VerticalAlign::Baseline
	             : vertical == TA_BOTTOM ? VerticalAlign::Bottom
	                                     : VerticalAlign::Top;
	return a;
}

UINT TextAlignFlags(const TextAlign& align)
{
	const UINT horizontal = align.horizontal == HorizontalAlign::Center  ? TA_CENTER
	                        : align.horizontal == HorizontalAlign::Right ? TA_RIGHT
	                                                                     : TA_LEFT;
	const UINT vertical = align.vertical == VerticalAlign::Baseline ? TA_BASELINE
	                      : align.vertical == VerticalAlign::Bottom ? TA_BOTTOM
	                                                                : TA_TOP;
	return horizontal | vertical;
}

} // namespace ziz
