// Pens on a cairo context.
//
// Device pixel (x, y) is the square [x, x+1) × [y, y+1); GDI lights the pixel
// a line passes through, so strokes run through pixel centres (x + 0.5).
#include "cairo_strokes.h"

#include "dash_path.h"
#include "figure_geometry.h"
#include "paint_resources.h"
#include "thin_line.h"

#include <algorithm>
#include <cmath>

namespace ziz::stroke
{
namespace
{

using figure::IsStyled;

// The line width a new cairo context has.
constexpr double kCairoLineWidth = 2;

// How many times longer than a one-pixel pen's a styled pen's pattern is.
double PatternScale(const PenState& pen)
{
	return pen.widened ? pen.width : 1;
}

// The pattern starts `offset` pixels into itself: a stretch of a longer line
// goes on with the phase the line has there. Whole periods are taken off in
// double first, so that even a far offset keeps its fraction.
void SetDash(cairo_t* cr, PenStyle style, double offset = 0, double scale = 1)
{
	static constexpr double kDash[] = {18, 6};
	static constexpr double kDot[] = {3, 3};
	static constexpr double kDashDot[] = {9, 6, 3, 6};
	static constexpr double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
	// A line too long for its length to be a double starts in phase.
	const auto set = [cr, offset, scale](const double* dashes, int count, double period) {
		double scaled[6];
		for (int i = 0; i < count; ++i)
			scaled[i] = dashes[i] * scale;
		period *= scale;
		cairo_set_dash(cr, scaled, count, std::isfinite(offset) ? std::fmod(offset, period) : 0);
	};
	switch (style)
	{
	case PenStyle::Dash:
		set(kDash, 2, 24);
		break;
	case PenStyle::Dot:
		set(kDot, 2, 6);
		break;
	case PenStyle::DashDot:
		set(kDashDot, 4, 24);
		break;
	case PenStyle::DashDotDot:
		set(kDashDotDot, 6, 24);
		break;
	default:
		cairo_set_dash(cr, nullptr, 0, 0);
		break;
	}
}

// The length of a styled pen's pattern, 0 for a pen that draws solid.
double DashPeriod(const PenState& pen)
{
	if (!IsStyled(pen))
		return 0;
	return (pen.style == PenStyle::Dot ? 6 : 24) * PatternScale(pen);
}

} // namespace

// Making a pattern per primitive goes through cairo's pool of freed
// patterns, which all threads share; the thread keeps its own.
void SetColour(cairo_t* cr, Colour colour)
{
	cairo_set_source(cr, paint::SolidPattern(colour));
}

void AddPath(cairo_t* cr, const std::vector<DevicePoint>& points)
{
	cairo_new_path(cr);
	for (const DevicePoint& p : points)
		cairo_line_to(cr, figure::Centre(p.x), figure::Centre(p.y));
}

// Wide pens have round ends and joins, the default of CreatePen; the gaps of
// a styled pen take the background colour in OPAQUE mode. The context's line
// is left as cairo starts it: what draws next on it (Pango's boxes for
// missing glyphs) must not depend on which pens drew before, which a band
// of the picture sees only in part.
void StrokePath(cairo_t* cr, const DrawState& state, double dashOffset)
{
	const PenState& pen = state.pen;
	if (pen.IsNull())
	{
		cairo_new_path(cr);
		return;
	}
	const bool wide = pen.width >= 1.5;
	cairo_set_line_width(cr, std::max(1.0, pen.width));
	cairo_set_line_cap(cr, wide ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
	cairo_set_line_join(cr, wide ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
	if (IsStyled(pen))
	{
		if (state.bkOpaque)
		{
			SetDash(cr, PenStyle::Solid);
			SetColour(cr, state.bkColour);
			cairo_stroke_preserve(cr);
		}
		if (DashesHere(cr))
			DashPath(cr, pen.style, PatternScale(pen), dashOffset);
		else
			SetDash(cr, pen.style, dashOffset, PatternScale(pen));
	}
	else
	{
		SetDash(cr, PenStyle::Solid);
	}
	SetColour(cr, pen.colour);
	cairo_stroke(cr);
	SetDash(cr, PenStyle::Solid);
	cairo_set_line_width(cr, kCairoLineWidth);
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
	cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
}

// One path, so joins, overlaps and the dash phase come out as the whole line
// would draw them.
void StrokeInBand(cairo_t* cr, const std::vector<DevicePoint>& points, bool closed, const guard::Band& band,
                  const DrawState& state)
{
	const guard::Outline outline = guard::OutlineInBand(points, closed, band, DashPeriod(state.pen));
	if (outline.points.empty() || thin::Stroke(cr, outline.points, outline.closed, state, outline.dashStart))
		return;
	AddPath(cr, outline.points);
	if (outline.closed)
		cairo_close_path(cr);
	StrokePath(cr, state, outline.dashStart);
}

guard::Band GuardBand(const DeviceCaps& caps, const PenState& pen)
{
	return guard::Around(caps.widthPixels, caps.heightPixels, pen.width);
}

} // namespace ziz::stroke
