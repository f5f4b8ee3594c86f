// The figures of the cairo device: polylines, polygons, rectangles, ellipses,
// arcs, filled boxes and pixels, with the brushes that fill them.
//
// Contents: brushes (hatch tiles, fills); ellipse outlines (near the surface
// cairo's arcs, flattened as cairo would; far beyond it flattened here in
// double, exact within the guard band); the primitives themselves, each cut
// to the guard band when it reaches past it.
//
// Device pixel (x, y) is the square [x, x+1) × [y, y+1): strokes run through
// pixel centres (x + 0.5) while FillRect covers whole pixels from edge to
// edge.
#include "cairo_handles.h"
#include "cairo_strokes.h"
#include "cairo_surface.h"
#include "figure_geometry.h"
#include "guard_band.h"
#include "thin_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ziz
{
namespace
{

using namespace figure;
using stroke::AddPath;
using stroke::GuardBand;
using stroke::SetColour;
using stroke::StrokeInBand;
using stroke::StrokePath;

// An 8 × 8 tile of a hatch style, aligned to the device origin.
handle::Pattern HatchPattern(const BrushState& brush, const DrawState& state)
{
	const handle::Surface tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
	const handle::Context context(cairo_create(tile.get()));
	cairo_t* cr = context.get();
	if (state.bkOpaque)
	{
		SetColour(cr, state.bkColour);
		cairo_paint(cr);
	}
	SetColour(cr, brush.colour);
	const auto dot = [cr](int x, int y) {
		cairo_rectangle(cr, x, y, 1, 1);
	};
	HatchTile(brush.hatch, dot);
	cairo_fill(cr);
	handle::Pattern pattern(cairo_pattern_create_for_surface(tile.get()));
	cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
	cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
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
	case BrushStyle::Hatched:
		cairo_set_source(cr, HatchPattern(brush, state).get());
		cairo_fill_preserve(cr);
		return;
	}
}

// Fills a closed outline with the brush and strokes it: a thin pen by the
// device's own rasteriser, from the same flattened points.
void DrawEllipseArc(cairo_t* cr, const cairo_path_t& flat, bool closed, const DrawState& state,
                    thin::OutlineMasks& masks)
{
	if (flat.status != CAIRO_STATUS_SUCCESS)
		return;
	const bool filled = closed && state.brush.style != BrushStyle::Hollow;
	if (filled)
	{
		cairo_append_path(cr, &flat);
		cairo_close_path(cr);
		FillPath(cr, state.brush, state);
	}
	if (thin::StrokeCurve(cr, flat, closed, state, &masks))
		return;
	if (!filled)
	{
		cairo_append_path(cr, &flat);
		if (closed)
			cairo_close_path(cr);
	}
	StrokePath(cr, state);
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
	DrawEllipseArc(cr, m_surface->ellipses.Flat(cr, e, 0, 2 * std::numbers::pi, true), true, state,
	               m_surface->curveMasks);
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
	DrawEllipseArc(cr, m_surface->ellipses.Flat(cr, e, from, to, arc.clockwise), false, state, m_surface->curveMasks);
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

} // namespace ziz
