// GDI primitives on a cairo context.
//
// Device pixel (x, y) is the square [x, x+1) × [y, y+1); GDI lights the pixel
// a line passes through, so strokes run through pixel centres (x + 0.5) while
// FillRect covers whole pixels from edge to edge.
#include "cairo_surface.h"
#include "figure_geometry.h"
#include "glyph_compositor.h"
#include "glyph_turn.h"
#include "guard_band.h"
#include "text_engine.h"
#include "text_placement.h"
#include "thin_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numbers>

namespace ziz
{
namespace
{

using namespace figure;
using text::Baseline;
using text::CharacterAdvances;
using text::Characters;
using text::Place;
using text::TextPlacement;

// The thread's own solid pattern of the colour: making one per primitive
// goes through cairo's pool of freed patterns, which all threads share.
void SetColour(cairo_t* cr, Colour c)
{
	cairo_set_source(cr, text::SolidPattern(c));
}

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

// Strokes and clears the current path, its dash pattern `dashOffset` pixels
// on. Wide pens have round ends and joins, the default of CreatePen; the gaps
// of a styled pen take the background colour in OPAQUE mode.
void StrokePath(cairo_t* cr, const DrawState& state, double dashOffset = 0)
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
		SetDash(cr, pen.style, dashOffset, PatternScale(pen));
	}
	else
	{
		SetDash(cr, PenStyle::Solid);
	}
	SetColour(cr, pen.colour);
	cairo_stroke(cr);
	SetDash(cr, PenStyle::Solid);
}

// An 8 × 8 tile of a hatch style, aligned to the device origin.
cairo_pattern_t* HatchPattern(const BrushState& brush, const DrawState& state)
{
	cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
	cairo_t* cr = cairo_create(tile);
	if (state.bkOpaque)
	{
		SetColour(cr, state.bkColour);
		cairo_paint(cr);
	}
	SetColour(cr, brush.colour);
	const auto dot = [cr](int x, int y) {
		cairo_rectangle(cr, x, y, 1, 1);
	};
	for (int i = 0; i < 8; ++i)
	{
		switch (brush.hatch)
		{
		case 0:
			dot(i, 0);
			break; // HS_HORIZONTAL
		case 1:
			dot(0, i);
			break; // HS_VERTICAL
		case 2:
			dot(i, i);
			break; // HS_FDIAGONAL
		case 3:
			dot(7 - i, i);
			break; // HS_BDIAGONAL
		case 4:
			dot(i, 0);
			dot(0, i);
			break; // HS_CROSS
		default:
			dot(i, i);
			dot(7 - i, i);
			break; // HS_DIAGCROSS
		}
	}
	cairo_fill(cr);
	cairo_destroy(cr);
	cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
	cairo_surface_destroy(tile);
	cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
	cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
	return pattern;
}

// Fills the current path with a brush and keeps the path for the pen.
void FillPath(cairo_t* cr, const BrushState& brush, const DrawState& state)
{
	switch (brush.style)
	{
	case BrushStyle::Hollow:
		return;
	case BrushStyle::Solid:
		SetColour(cr, brush.colour);
		cairo_fill_preserve(cr);
		return;
	case BrushStyle::Hatched: {
		cairo_pattern_t* pattern = HatchPattern(brush, state);
		cairo_set_source(cr, pattern);
		cairo_fill_preserve(cr);
		cairo_pattern_destroy(pattern);
		return;
	}
	}
}

// Adds the ellipse's outline (from..to in its angle parameter) to the path;
// the scale is undone before stroking so it never touches the pen width.
void AddEllipseArc(cairo_t* cr, const EllipseGeometry& e, double from, double to, bool clockwise)
{
	cairo_save(cr);
	cairo_translate(cr, e.cx, e.cy);
	cairo_scale(cr, e.rx, e.ry);
	// Cairo's angles grow from +x towards +y: clockwise on a y-down device.
	if (clockwise)
		cairo_arc(cr, 0, 0, 1, from, to);
	else
		cairo_arc_negative(cr, 0, 0, 1, from, to);
	cairo_restore(cr);
	// Flattened here, as cairo would flatten it to draw: a stroke of the
	// curves themselves takes the chord for every piece outside the
	// surface, which moves the pixels at a band's top or bottom edge by a
	// level; the same lines on every surface keep a band's rows exact.
	cairo_path_t* flat = cairo_copy_path_flat(cr);
	cairo_new_path(cr);
	if (flat->status == CAIRO_STATUS_SUCCESS)
		cairo_append_path(cr, flat);
	cairo_path_destroy(flat);
}

} // namespace

CairoDevice::CairoDevice(const DeviceCaps& caps)
    : m_caps(caps)
{
	text::DeviceCreated();
}

CairoDevice::~CairoDevice()
{
	m_surface.reset();
	text::DeviceDestroyed();
}

void CairoDevice::Attach(std::unique_ptr<Surface> surface)
{
	m_surface = std::move(surface);
	if (m_surface && m_surface->Status() != CAIRO_STATUS_SUCCESS)
	{
		m_error = cairo_status_to_string(m_surface->Status());
		m_surface.reset();
	}
}

std::unique_ptr<CairoDevice::Surface> CairoDevice::Detach()
{
	return std::move(m_surface);
}

void CairoDevice::Fail(std::string why, int errorNumber)
{
	m_surface.reset();
	m_error = std::move(why);
	m_errorNumber = errorNumber;
}

bool CairoDevice::IsOk() const
{
	return m_error.empty() && (!m_surface || m_surface->Status() == CAIRO_STATUS_SUCCESS);
}

std::string CairoDevice::Status() const
{
	if (!m_error.empty())
		return m_error;
	if (m_surface && m_surface->Status() != CAIRO_STATUS_SUCCESS)
		return cairo_status_to_string(m_surface->Status());
	if (!m_outputError.empty())
		return m_outputError;
	return cairo_status_to_string(CAIRO_STATUS_SUCCESS);
}

Device::Failure CairoDevice::LastFailure() const
{
	if (!m_error.empty())
		return {m_errorNumber, m_error};
	if (m_surface && m_surface->Status() != CAIRO_STATUS_SUCCESS)
		return {m_surface->Status() == CAIRO_STATUS_NO_MEMORY ? ENOMEM : 0, Status()};
	if (!m_outputError.empty())
		return {m_outputErrorNumber, m_outputError};
	return {};
}

namespace
{

void AddPath(cairo_t* cr, const std::vector<DevicePoint>& points)
{
	cairo_new_path(cr);
	for (const DevicePoint& p : points)
		cairo_line_to(cr, Centre(p.x), Centre(p.y));
}

// The length of a styled pen's pattern, 0 for a pen that draws solid.
double DashPeriod(const PenState& pen)
{
	if (!IsStyled(pen))
		return 0;
	return (pen.style == PenStyle::Dot ? 6 : 24) * PatternScale(pen);
}

// Strokes a polyline (or a closed outline) that reaches past the guard band
// as the path within it: one path, so joins, overlaps and the dash phase
// come out as the whole line would draw them.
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

// Fills the part of a box in the guard band.
void FillBoxInBand(cairo_t* cr, Box box, const guard::Band& band, const BrushState& brush, const DrawState& state)
{
	cairo_new_path(cr);
	if (CutToBand(box, band))
		cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
	FillPath(cr, brush, state);
	cairo_new_path(cr);
}

// Ellipses within this many pixels of the surface are left to cairo; beyond
// it cairo would flatten (and dash) their whole length, however little of
// it is in sight, or fail in its fixed point.
constexpr double kEllipseReach = 1 << 16;
// The most an ellipse's flattened outline strays from it in the band.
constexpr double kEllipseTolerance = 0.05;
// Halvings of a quarter of the ellipse at most: as far as a double's angle
// can tell.
constexpr int kEllipseDepth = 60;

bool NearSurface(const DeviceCaps& caps, const EllipseGeometry& e)
{
	return e.cx - e.rx >= -kEllipseReach && e.cx + e.rx <= caps.widthPixels + kEllipseReach &&
	       e.cy - e.ry >= -kEllipseReach && e.cy + e.ry <= caps.heightPixels + kEllipseReach;
}

// The ellipse's coordinate along one axis, measured from the edge of its
// outline nearer to the point (`low` or `high` as c, the cosine or sine of
// the parameter, is negative or not), inwards by 2 r sin²(halfAngle): from
// the centre, a radius near the largest double would round the point away
// by more than the picture, out of the outline and into rows the ellipse
// does not reach. The squared sine is 1 -+ c, kept precise near the edge.
double EllipseCoordinate(double low, double high, double radius, double c, double halfAngle)
{
	const double s = std::sin(halfAngle);
	const double depth = 2 * radius * s * s;
	return c >= 0 ? high - depth : low + depth;
}

DevicePoint EllipsePoint(const EllipseGeometry& e, double t)
{
	const double c = std::cos(t), s = std::sin(t);
	// From x = cx + rx cos t: 1 - cos t = 2 sin²(t/2), 1 + cos t = 2 cos²(t/2);
	// from y = cy + ry sin t: 1 -+ sin t = 2 sin²(pi/4 -+ t/2).
	const Box& o = e.outline;
	const double x = EllipseCoordinate(o.left, o.right, e.rx, c, c >= 0 ? t / 2 : t / 2 - std::numbers::pi / 2);
	const double y = EllipseCoordinate(o.top, o.bottom, e.ry, s,
	                                   s >= 0 ? std::numbers::pi / 4 - t / 2 : std::numbers::pi / 4 + t / 2);
	// Device points: the path puts the half pixel back.
	return {x - 0.5, y - 0.5};
}

// Adds the points of the ellipse after t0 up to t1: close together where the
// stretch may be in the band, its chord alone where no part of it can be
// (the chord lies between the stretch and its centre, as far out).
void FlattenStretch(const EllipseGeometry& e, double t0, double t1, const DevicePoint& p0, const guard::Band& band,
                    int depth, std::vector<DevicePoint>& out)
{
	const DevicePoint p1 = EllipsePoint(e, t1);
	// How far the stretch strays from its chord, at most.
	const double sag = std::max(e.rx, e.ry) * (1 - std::cos((t1 - t0) / 2));
	const bool inBand = std::max(p0.x, p1.x) + sag >= band.left && std::min(p0.x, p1.x) - sag <= band.right &&
	                    std::max(p0.y, p1.y) + sag >= band.top && std::min(p0.y, p1.y) - sag <= band.bottom;
	const double tm = (t0 + t1) / 2;
	if (!inBand || sag <= kEllipseTolerance || depth == 0 || tm == t0 || tm == t1)
	{
		out.push_back(p1);
		return;
	}
	FlattenStretch(e, t0, tm, p0, band, depth - 1, out);
	FlattenStretch(e, tm, t1, out.back(), band, depth - 1, out);
}

// The ellipse from `from` to `to` in its angle parameter (rising when
// clockwise, falling otherwise, as cairo's arcs go) as points in double,
// exact within the band only.
std::vector<DevicePoint> FlattenEllipse(const EllipseGeometry& e, double from, double to, bool clockwise,
                                        const guard::Band& band)
{
	if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(e.cx) || !std::isfinite(e.cy) ||
	    !std::isfinite(e.rx) || !std::isfinite(e.ry))
		return {};
	if (clockwise)
		while (to < from)
			to += 2 * std::numbers::pi;
	else
		while (to > from)
			to -= 2 * std::numbers::pi;
	std::vector<DevicePoint> out{EllipsePoint(e, from)};
	const int quarters = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / (std::numbers::pi / 2))));
	for (int i = 0; i < quarters; ++i)
	{
		const double t0 = from + (to - from) * i / quarters;
		const double t1 = i + 1 == quarters ? to : from + (to - from) * (i + 1) / quarters;
		FlattenStretch(e, t0, t1, out.back(), band, kEllipseDepth, out);
	}
	return out;
}

} // namespace

void CairoDevice::Polyline(const Figure& points, const DrawState& state)
{
	if (!m_surface || points.device.size() < 2 || !AllFinite(points.device))
		return;
	cairo_t* cr = m_surface->cr;
	const guard::Band band = GuardBand(m_caps, state.pen);
	if (!guard::Contains(band, points.device))
	{
		StrokeInBand(cr, points.device, false, band, state);
		return;
	}
	if (thin::Stroke(cr, points.device, false, state))
		return;
	AddPath(cr, points.device);
	StrokePath(cr, state);
}

void CairoDevice::Polygon(const Figure& points, const DrawState& state)
{
	if (!m_surface || points.device.size() < 2 || !AllFinite(points.device))
		return;
	cairo_t* cr = m_surface->cr;
	cairo_set_fill_rule(cr, state.polyFillWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
	const guard::Band band = GuardBand(m_caps, state.pen);
	if (!guard::Contains(band, points.device))
	{
		// The fill from the polygon cut to the band, the outline from its
		// edges, so that a dashed pen keeps its phase.
		AddPath(cr, guard::ClipPolygon(points.device, band));
		cairo_close_path(cr);
		FillPath(cr, state.brush, state);
		cairo_new_path(cr);
		StrokeInBand(cr, points.device, true, band, state);
		return;
	}
	AddPath(cr, points.device);
	cairo_close_path(cr);
	FillPath(cr, state.brush, state);
	StrokePath(cr, state);
}

void CairoDevice::Rectangle(const Figure& corners, const DrawState& state)
{
	Box box;
	if (!m_surface || !MakeBox(corners, box))
		return;
	cairo_t* cr = m_surface->cr;
	const guard::Band band = GuardBand(m_caps, state.pen);
	if (state.pen.IsNull())
	{
		// Without a pen GDI's rectangle is one pixel smaller each way.
		FillBoxInBand(cr, {box.left, box.top, box.right - 1, box.bottom - 1}, band, state.brush, state);
		return;
	}
	const Box o = PenOutline(box, state.pen);
	// The outline's corners as device points (the path puts the half pixel back).
	const std::vector<DevicePoint> ring = {{o.left - 0.5, o.top - 0.5},
	                                       {o.right - 0.5, o.top - 0.5},
	                                       {o.right - 0.5, o.bottom - 0.5},
	                                       {o.left - 0.5, o.bottom - 0.5}};
	if (!guard::Contains(band, ring))
	{
		FillBoxInBand(cr, o, band, state.brush, state);
		StrokeInBand(cr, ring, true, band, state);
		return;
	}
	cairo_new_path(cr);
	cairo_rectangle(cr, o.left, o.top, o.right - o.left, o.bottom - o.top);
	FillPath(cr, state.brush, state);
	StrokePath(cr, state);
}

void CairoDevice::Ellipse(const Figure& box, const DrawState& state)
{
	Box b;
	if (!m_surface || !MakeBox(box, b))
		return;
	EllipseGeometry e;
	if (!MakeEllipse(PenOutline(b, state.pen), e))
		return;
	cairo_t* cr = m_surface->cr;
	if (!NearSurface(m_caps, e))
	{ // cut in double as a polygon is
		const guard::Band band = GuardBand(m_caps, state.pen);
		const std::vector<DevicePoint> ring = FlattenEllipse(e, 0, 2 * std::numbers::pi, true, band);
		if (ring.size() < 2 || !AllFinite(ring))
			return;
		AddPath(cr, guard::ClipPolygon(ring, band));
		cairo_close_path(cr);
		FillPath(cr, state.brush, state);
		cairo_new_path(cr);
		StrokeInBand(cr, ring, true, band, state);
		return;
	}
	cairo_new_path(cr);
	AddEllipseArc(cr, e, 0, 2 * std::numbers::pi, true);
	cairo_close_path(cr);
	FillPath(cr, state.brush, state);
	StrokePath(cr, state);
}

void CairoDevice::Arc(const ArcFigure& arc, const DrawState& state)
{
	Box b;
	if (!m_surface || !MakeBox(arc.box, b) || !Finite(arc.start) || !Finite(arc.end))
		return;
	EllipseGeometry e;
	if (!MakeEllipse(PenOutline(b, state.pen), e))
		return;
	// The angle parameter of the ellipse point on each ray from the centre.
	const auto angle = [&e](const DevicePoint& p) {
		return std::atan2((Centre(p.y) - e.cy) / e.ry, (Centre(p.x) - e.cx) / e.rx);
	};
	const double from = angle(arc.start);
	double to = angle(arc.end);
	// Both rays alike: GDI draws the whole ellipse.
	if (to == from)
		to = from + (arc.clockwise ? 2 : -2) * std::numbers::pi;
	cairo_t* cr = m_surface->cr;
	if (!NearSurface(m_caps, e))
	{ // cut in double as a polyline is
		const guard::Band band = GuardBand(m_caps, state.pen);
		const std::vector<DevicePoint> points = FlattenEllipse(e, from, to, arc.clockwise, band);
		if (points.size() >= 2 && AllFinite(points))
			StrokeInBand(cr, points, false, band, state);
		return;
	}
	cairo_new_path(cr);
	AddEllipseArc(cr, e, from, to, arc.clockwise);
	StrokePath(cr, state);
}

void CairoDevice::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	Box box;
	if (!m_surface || !MakeBox(corners, box))
		return;
	FillBoxInBand(m_surface->cr, box, GuardBand(m_caps, state.pen), brush, state);
}

void CairoDevice::SetPixel(const Figure& point, Colour colour, const DrawState&)
{
	if (!m_surface || point.device.empty() || !Finite(point.device[0]))
		return;
	cairo_t* cr = m_surface->cr;
	cairo_new_path(cr);
	cairo_rectangle(cr, std::floor(point.device[0].x), std::floor(point.device[0].y), 1, 1);
	SetColour(cr, colour);
	cairo_fill(cr);
}

namespace
{

// Room around a label's ink for antialiasing and for glyph positions rounded
// to whole pixels.
constexpr double kLabelInkMargin = 3;

// The largest factor by which a matrix stretches any direction.
double LargestStretch(const cairo_matrix_t& m)
{
	return text::LargestStretch(m.xx, m.yx, m.xy, m.yy);
}

} // namespace

void CairoDevice::Text(const TextRun& run, const DrawState& state)
{
	if (!m_surface || !Finite(run.origin))
		return;
	const FontState& font = state.font;
	const bool advanced = state.graphicsMode == GraphicsMode::Advanced;

	// GM_COMPATIBLE: sizes in device pixels, upright on the device.
	// GM_ADVANCED: sizes in logical units, glyphs through the page transform.
	cairo_matrix_t page;
	cairo_matrix_init_identity(&page);
	double size = font.heightPixels;
	double widthUnits = font.widthPixels;
	if (advanced)
	{
		const double det = state.page.Determinant();
		if (!std::isfinite(det) || det == 0)
			return;
		cairo_matrix_init(&page, state.page.m11, state.page.m12, state.page.m21, state.page.m22, 0, 0);
		size = font.height != 0 ? std::abs(double(font.height)) : font.heightPixels / std::sqrt(std::abs(det));
		widthUnits = std::abs(double(font.width));
	}
	cairo_t* cr = m_surface->cr;
	cairo_matrix_t toDevice;
	cairo_get_matrix(cr, &toDevice);
	cairo_matrix_multiply(&toDevice, &page, &toDevice);
	double stretch = LargestStretch(toDevice);
	if (advanced)
	{
		// Logical units may be any size on the device. Counted in units of
		// the page's largest stretch instead, text space has the device's
		// scale, and Pango makes the font at about its size there: a text
		// a billionth of a unit high on a page that enlarges a billion times
		// is an ordinary label.
		if (!(stretch > 0) || !std::isfinite(stretch))
			return;
		cairo_matrix_scale(&page, 1 / stretch, 1 / stretch);
		size *= stretch;
		widthUnits *= stretch;
		stretch = 1;
	}
	if (!(size > 0) || !std::isfinite(size))
		return;
	const TextPlacement place = Place(font, size, widthUnits, stretch);
	// Whole turns make no difference; taken off first, the negation cannot
	// overflow (INT_MIN).
	const double escapement = -(font.escapement % 3600) * std::numbers::pi / 1800;

	// Per-character advances arrive in device pixels; in text space they are
	// shorter or longer by the transform's scale along the baseline.
	const std::vector<std::string> characters = run.dx.empty() ? std::vector<std::string>{} : Characters(run.utf8);
	std::vector<double> advances;
	if (!run.dx.empty())
	{
		double baselineScale = 1;
		if (advanced)
		{
			double ux = std::cos(escapement), uy = std::sin(escapement);
			cairo_matrix_transform_distance(&page, &ux, &uy);
			baselineScale = std::hypot(ux, uy);
		}
		for (double d : CharacterAdvances(run, characters))
			advances.push_back(std::isfinite(d) ? d / baselineScale : 0);
	}
	// Plain ASCII labels come from the font's glyph table; other texts from
	// the glyphs of a layout of the whole run, shaped once per font and text
	// and drawn as measured (valid until the next text::Shaped call).
	const text::AsciiGlyphs* ascii =
	    advances.empty() && text::IsPrintableAscii(run.utf8) ? text::Ascii(font, place.em) : nullptr;
	const text::ShapedRun* whole = advances.empty() && !ascii ? &text::Shaped(font, place.em, run.utf8) : nullptr;
	double width = 0;
	if (ascii)
	{
		width = text::AsciiAdvance(*ascii, run.utf8) * place.xScale;
	}
	else if (whole)
	{
		width = whole->advance * place.xScale;
	}
	else
	{
		for (std::size_t i = 0; i < characters.size(); ++i)
			width += i < advances.size() ? advances[i]
			                             : text::Advance(text::Layout(font, place.em, characters[i])) * place.xScale;
	}

	const double x0 = text::AlignedStart(state.textAlign, width);
	const double baseline = Baseline(state.textAlign, place.metrics);

	// Text and its box are cut to the guard band as lines are: the box keeps
	// the part that can show, and a run wholly beyond the band is out of sight
	// (drawn, cairo's fixed point would bring it back in elsewhere). No ink
	// lies farther from the reference point than the run's width, height and
	// one em for overhangs, however it is aligned and turned.
	const guard::Band band = GuardBand(m_caps, PenState{});
	Box box{};
	const bool hasBox = (run.opaqueBox || run.clipped) && MakeBox(Figure{{run.box[0], run.box[1]}, {}}, box);
	const bool boxInSight = hasBox && CutToBand(box, band);
	if (run.clipped && hasBox && !boxInSight)
		return;
	const double reach =
	    (std::abs(x0) + width + place.metrics.ascent + place.metrics.descent + place.em) * std::max(1.0, stretch);
	const bool textInSight = band.Reaches(run.origin, reach);

	// Upright labels of printable ASCII at their natural width, without a clip
	// box, are drawn in place, without a saved state: the glyph positions carry
	// the origin, and the label font stays selected for the next label. So is
	// the box alone of a run out of sight.
	if ((ascii && !advanced && escapement == 0 && place.xScale == 1 && !run.clipped) || !textInSight)
	{
		cairo_new_path(cr);
		if (run.opaqueBox && boxInSight)
		{
			cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
			SetColour(cr, state.bkColour);
			cairo_fill(cr);
		}
		if (!textInSight)
			return;
		const double left = run.origin.x + x0;
		const double y = run.origin.y + baseline;
		if (state.bkOpaque)
		{
			cairo_rectangle(cr, left, y - place.metrics.ascent, width, place.metrics.ascent + place.metrics.descent);
			SetColour(cr, state.bkColour);
			cairo_fill(cr);
		}
		std::vector<cairo_glyph_t>& glyphs = m_surface->glyphs;
		glyphs.clear();
		double x = 0;
		for (char c : run.utf8)
		{
			const int i = c - text::AsciiGlyphs::kFirst;
			glyphs.push_back({ascii->glyph[i], left + x, y});
			x += ascii->advance[i];
		}
		if (CompositeGlyphs(cr, ascii->font, glyphs.data(), static_cast<int>(glyphs.size()), state.textColour))
			return;
		SetColour(cr, state.textColour);
		if (m_surface->labelFont != ascii->font)
		{
			cairo_set_scaled_font(cr, ascii->font);
			m_surface->labelFont = ascii->font;
		}
		const GlyphTurn turn;
		cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
		return;
	}

	// Other upright labels shaped into glyphs, on a transparent background, are
	// drawn in place alike, at the positions the layout's origin gives them.
	if (whole && whole->drawable && !advanced && escapement == 0 && place.xScale == 1 && !run.clipped &&
	    !run.opaqueBox && !state.bkOpaque && !cairo_surface_has_show_text_glyphs(cairo_get_target(cr)))
	{
		cairo_new_path(cr);
		const double left = run.origin.x + x0;
		const double top = run.origin.y + (baseline - whole->baseline);
		std::vector<cairo_glyph_t>& glyphs = m_surface->glyphs;
		for (const text::ShapedRun::Stretch& piece : whole->stretches)
		{
			glyphs.clear();
			for (std::size_t i = piece.first; i < piece.first + piece.count; ++i)
				glyphs.push_back({whole->glyphs[i].index, whole->glyphs[i].x + left, whole->glyphs[i].y + top});
			const int count = static_cast<int>(glyphs.size());
			if (CompositeGlyphs(cr, piece.font, glyphs.data(), count, state.textColour))
				continue;
			SetColour(cr, state.textColour);
			cairo_set_scaled_font(cr, piece.font);
			m_surface->labelFont = piece.font;
			const GlyphTurn turn;
			cairo_show_glyphs(cr, glyphs.data(), count);
		}
		return;
	}

	cairo_save(cr);
	cairo_new_path(cr);
	if (boxInSight)
	{
		cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
		if (run.opaqueBox)
		{
			SetColour(cr, state.bkColour);
			cairo_fill_preserve(cr);
		}
		if (run.clipped)
			cairo_clip(cr);
		cairo_new_path(cr);
	}
	cairo_translate(cr, run.origin.x, run.origin.y);
	cairo_transform(cr, &page);
	cairo_rotate(cr, escapement);
	if (state.bkOpaque)
	{
		cairo_rectangle(cr, x0, baseline - place.metrics.ascent, width, place.metrics.ascent + place.metrics.descent);
		SetColour(cr, state.bkColour);
		cairo_fill(cr);
	}
	SetColour(cr, state.textColour);
	const auto show = [&](PangoLayout* layout, double x) {
		cairo_save(cr);
		cairo_translate(cr, x, baseline - pango_layout_get_baseline(layout) / double(PANGO_SCALE));
		cairo_scale(cr, place.xScale, 1);
		cairo_move_to(cr, 0, 0);
		const GlyphTurn turn;
		pango_cairo_show_layout(cr, layout);
		cairo_restore(cr);
	};
	if (ascii)
	{
		std::vector<cairo_glyph_t>& glyphs = m_surface->glyphs;
		glyphs.clear();
		double x = 0;
		for (char c : run.utf8)
		{
			const int i = c - text::AsciiGlyphs::kFirst;
			glyphs.push_back({ascii->glyph[i], x, 0});
			x += ascii->advance[i];
		}
		cairo_save(cr);
		cairo_translate(cr, x0, baseline);
		cairo_scale(cr, place.xScale, 1);
		cairo_set_scaled_font(cr, ascii->font);
		{
			const GlyphTurn turn;
			cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
		}
		cairo_restore(cr);
	}
	else if (whole && whole->drawable && !cairo_surface_has_show_text_glyphs(cairo_get_target(cr)))
	{
		// A surface that keeps the text besides its glyphs (PDF) gets it from the layout.
		cairo_save(cr);
		cairo_translate(cr, x0, baseline - whole->baseline);
		cairo_scale(cr, place.xScale, 1);
		for (const text::ShapedRun::Stretch& piece : whole->stretches)
		{
			cairo_set_scaled_font(cr, piece.font);
			const GlyphTurn turn;
			cairo_show_glyphs(cr, whole->glyphs.data() + piece.first, static_cast<int>(piece.count));
		}
		cairo_restore(cr);
	}
	else if (whole)
	{
		show(text::Layout(font, place.em, run.utf8), x0);
	}
	else
	{
		double x = x0;
		for (std::size_t i = 0; i < characters.size(); ++i)
		{
			PangoLayout* layout = text::Layout(font, place.em, characters[i]);
			const double natural = text::Advance(layout) * place.xScale;
			show(layout, x);
			x += i < advances.size() ? advances[i] : natural;
		}
	}
	cairo_restore(cr);
}

bool CairoDevice::PlainLabelReach(const DrawState& state, LabelReach& reach) const
{
	const FontState& font = state.font;
	const double size = font.heightPixels;
	if (!m_surface || state.graphicsMode == GraphicsMode::Advanced || font.escapement % 3600 != 0 || !(size > 0) ||
	    !std::isfinite(size))
		return false;
	cairo_matrix_t toDevice;
	cairo_get_matrix(m_surface->cr, &toDevice);
	const TextPlacement place = Place(font, size, font.widthPixels, LargestStretch(toDevice));
	const text::AsciiGlyphs* ascii = text::Ascii(font, place.em);
	if (!ascii || place.xScale != 1)
		return false;
	// The glyphs' ink, and the background an OPAQUE mode fills behind them.
	const double baseline = Baseline(state.textAlign, place.metrics);
	reach.top = baseline + std::min(ascii->inkTop, -place.metrics.ascent) - kLabelInkMargin;
	reach.bottom = baseline + std::max(ascii->inkBottom, place.metrics.descent) + kLabelInkMargin;
	reach.advances = ascii->advance;
	const unsigned horizontal = state.textAlign & text::kTaHorizontal;
	reach.leftShare = horizontal == text::kTaCenter ? 0.5 : horizontal == text::kTaRight ? 1 : 0;
	// No glyph's ink stands an em beyond its advance.
	reach.margin = place.em + kLabelInkMargin;
	return true;
}

TextExtent CairoDevice::MeasureText(std::string_view utf8, const FontState& font) const
{
	if (!(font.heightPixels > 0) || !std::isfinite(font.heightPixels))
		return {};
	const TextPlacement place = Place(font, font.heightPixels, font.widthPixels);
	const text::AsciiGlyphs* ascii = text::IsPrintableAscii(utf8) ? text::Ascii(font, place.em) : nullptr;
	const double natural = utf8.empty() ? 0
	                       : ascii      ? text::AsciiAdvance(*ascii, utf8)
	                                    : text::Shaped(font, place.em, utf8).advance;
	const double width = natural * place.xScale;
	return {width, place.metrics.ascent + place.metrics.descent};
}

FontMetrics CairoDevice::GetFontMetrics(const FontState& font) const
{
	if (!(font.heightPixels > 0) || !std::isfinite(font.heightPixels))
		return {};
	const TextPlacement place = Place(font, font.heightPixels, font.widthPixels);
	const text::LineMetrics& m = place.metrics;
	FontMetrics out;
	out.ascent = m.ascent;
	out.descent = m.descent;
	out.height = m.ascent + m.descent;
	out.internalLeading = std::max(0.0, out.height - place.em);
	out.externalLeading = m.lineGap;
	out.aveCharWidth = m.aveCharWidth * place.xScale;
	out.maxCharWidth = m.maxCharWidth * place.xScale;
	return out;
}

} // namespace ziz
