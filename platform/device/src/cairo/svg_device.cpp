// The SVG device: one drawing written as an SVG document, one pixel per user
// unit. This file holds the document's life and the figures; the markup is
// in svg_markup.cpp, the texts in svg_text.cpp.
//
// Geometry follows the cairo devices' rules (figure_geometry.h): strokes run
// through pixel centres, cosmetic pens keep their GDI dash patterns, wide
// pens have round ends and joins, FillRect covers whole pixels, and figures
// reaching far off the surface are cut to the same guard band first.
#include "figure_geometry.h"
#include "guard_band.h"
#include "svg_document.h"
#include "svg_markup.h"

#include <ziz/cairo_device.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ziz
{

using namespace figure;
using namespace svg;

namespace
{

DeviceCaps SvgCaps(int width, int height)
{
	DeviceCaps caps;
	caps.widthPixels = std::max(1, width);
	caps.heightPixels = std::max(1, height);
	caps.technology = Technology::RasterDisplay;
	return caps;
}

} // namespace

SvgDevice::SvgDevice(const std::string& path, int width, int height)
    : CairoDevice(SvgCaps(width, height))
    , m_document(std::make_unique<Document>(path))
{
	if (!m_document->IsOk())
	{
		Fail(m_document->File().Error(), m_document->File().ErrorNumber());
		m_document.reset();
		return;
	}
	const std::string w = std::to_string(m_caps.widthPixels), h = std::to_string(m_caps.heightPixels);
	m_document->Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
	                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
	                w + "px\" height=\"" + h + "px\" viewBox=\"0 0 " + w + " " + h +
	                "\" stroke-miterlimit=\"10\" fill-rule=\"evenodd\">\n");
}

SvgDevice::~SvgDevice()
{
	Finish();
}

bool SvgDevice::Finish()
{
	if (!m_document)
		return IsOk();
	const bool written = m_document->Close();
	if (!written)
		Fail(m_document->File().Error(), m_document->File().ErrorNumber());
	m_document.reset();
	return written;
}

std::string SvgDevice::Fill(const BrushState& brush, const DrawState& state)
{
	switch (brush.style)
	{
	case BrushStyle::Hollow:
		return "none";
	case BrushStyle::Solid:
		return Hex(brush.colour);
	case BrushStyle::Hatched:
		return "url(#" + m_document->Hatch(brush, state) + ")";
	}
	return "none";
}

// One figure with a fill and the state's pen: a styled pen in OPAQUE mode
// first strokes its gaps in the background colour, as GDI fills them.
void SvgDevice::Shape(const std::string& geometry, const std::string& fill, const DrawState& state, double dashOffset)
{
	const PenState& pen = state.pen;
	const std::string fillAttribute = " fill=\"" + fill + "\"";
	if (pen.IsNull())
	{
		if (fill != "none")
			m_document->Put(geometry + fillAttribute + "/>\n");
		return;
	}
	const bool styled = IsStyled(pen);
	if (styled && state.bkOpaque)
	{
		m_document->Put(geometry + fillAttribute + StrokeAttributes(pen, state.bkColour, false, 0) + "/>\n");
		m_document->Put(geometry + " fill=\"none\"" + StrokeAttributes(pen, pen.colour, true, dashOffset) + "/>\n");
		return;
	}
	m_document->Put(geometry + fillAttribute + StrokeAttributes(pen, pen.colour, styled, dashOffset) + "/>\n");
}

void SvgDevice::Polyline(const Figure& points, const DrawState& state)
{
	if (!m_document || points.device.size() < 2 || !AllFinite(points.device) || state.pen.IsNull())
		return;
	const guard::Band band = guard::Around(m_caps.widthPixels, m_caps.heightPixels, state.pen.width);
	if (guard::Contains(band, points.device))
		return Shape(PathElement(PathData(points.device, false)), "none", state);
	const guard::Outline outline = guard::OutlineInBand(points.device, false, band, DashPeriod(state.pen));
	if (!outline.points.empty())
		Shape(PathElement(PathData(outline.points, outline.closed)), "none", state, outline.dashStart);
}

void SvgDevice::Polygon(const Figure& points, const DrawState& state)
{
	if (!m_document || points.device.size() < 2 || !AllFinite(points.device))
		return;
	const std::string fill = Fill(state.brush, state);
	const std::string rule = state.polyFillWinding ? " fill-rule=\"nonzero\"" : "";
	const guard::Band band = guard::Around(m_caps.widthPixels, m_caps.heightPixels, state.pen.width);
	if (guard::Contains(band, points.device))
		return Shape(PathElement(PathData(points.device, true)) + rule, fill, state);
	// The fill from the polygon cut to the band, the outline from its edges,
	// so that a dashed pen keeps its phase.
	if (fill != "none")
		m_document->Put(PathElement(PathData(guard::ClipPolygon(points.device, band), true)) + rule + " fill=\"" +
		                fill + "\"/>\n");
	const guard::Outline outline = guard::OutlineInBand(points.device, true, band, DashPeriod(state.pen));
	if (!outline.points.empty())
		Shape(PathElement(PathData(outline.points, outline.closed)), "none", state, outline.dashStart);
}

void SvgDevice::Rectangle(const Figure& corners, const DrawState& state)
{
	Box box;
	if (!m_document || !MakeBox(corners, box))
		return;
	const guard::Band band = guard::Around(m_caps.widthPixels, m_caps.heightPixels, state.pen.width);
	const std::string fill = Fill(state.brush, state);
	if (state.pen.IsNull())
	{
		// Without a pen GDI's rectangle is one pixel smaller each way.
		Box inner{box.left, box.top, box.right - 1, box.bottom - 1};
		if (fill != "none" && CutToBand(inner, band))
			m_document->Put(RectElement(inner) + " fill=\"" + fill + "\"/>\n");
		return;
	}
	Box o = PenOutline(box, state.pen);
	const std::vector<DevicePoint> ring = {{o.left - 0.5, o.top - 0.5},
	                                       {o.right - 0.5, o.top - 0.5},
	                                       {o.right - 0.5, o.bottom - 0.5},
	                                       {o.left - 0.5, o.bottom - 0.5}};
	if (guard::Contains(band, ring))
		return Shape(RectElement(o), fill, state);
	if (fill != "none" && CutToBand(o, band))
		m_document->Put(RectElement(o) + " fill=\"" + fill + "\"/>\n");
	const guard::Outline outline = guard::OutlineInBand(ring, true, band, DashPeriod(state.pen));
	if (!outline.points.empty())
		Shape(PathElement(PathData(outline.points, outline.closed)), "none", state, outline.dashStart);
}

void SvgDevice::Ellipse(const Figure& box, const DrawState& state)
{
	Box b;
	EllipseGeometry e;
	if (!m_document || !MakeBox(box, b) || !MakeEllipse(PenOutline(b, state.pen), e))
		return;
	Shape("<ellipse cx=\"" + Num(e.cx) + "\" cy=\"" + Num(e.cy) + "\" rx=\"" + Num(e.rx) + "\" ry=\"" + Num(e.ry) +
	          "\"",
	      Fill(state.brush, state), state);
}

void SvgDevice::Arc(const ArcFigure& arc, const DrawState& state)
{
	Box b;
	EllipseGeometry e;
	if (!m_document || state.pen.IsNull() || !MakeBox(arc.box, b) || !Finite(arc.start) || !Finite(arc.end) ||
	    !MakeEllipse(PenOutline(b, state.pen), e))
		return;
	// The angle parameter of the ellipse point on each ray from the centre,
	// growing clockwise on the device as cairo's angles do.
	const auto angle = [&e](const DevicePoint& p) {
		return std::atan2((Centre(p.y) - e.cy) / e.ry, (Centre(p.x) - e.cx) / e.rx);
	};
	const double from = angle(arc.start);
	const double to = angle(arc.end);
	double sweep = arc.clockwise ? to - from : from - to;
	while (sweep <= 0)
		sweep += 2 * std::numbers::pi; // both rays alike: the whole ellipse, as GDI draws it
	const double step = (arc.clockwise ? sweep : -sweep) / 2;
	const auto point = [&e](double t) {
		return Num(e.cx + e.rx * std::cos(t)) + " " + Num(e.cy + e.ry * std::sin(t));
	};
	// Two halves, each at most half a turn, so no arc flag is ever in doubt.
	const std::string radii = " A" + Num(e.rx) + " " + Num(e.ry) + " 0 0 " + (arc.clockwise ? "1 " : "0 ");
	Shape(PathElement("M" + point(from) + radii + point(from + step) + radii + point(from + 2 * step)), "none", state);
}

void SvgDevice::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	Box box;
	if (!m_document || !MakeBox(corners, box))
		return;
	const std::string fill = Fill(brush, state);
	if (fill != "none" && CutToBand(box, guard::Around(m_caps.widthPixels, m_caps.heightPixels, state.pen.width)))
		m_document->Put(RectElement(box) + " fill=\"" + fill + "\"/>\n");
}

void SvgDevice::SetPixel(const Figure& point, Colour colour, const DrawState&)
{
	if (!m_document || point.device.empty() || !Finite(point.device[0]))
		return;
	const double x = std::floor(point.device[0].x), y = std::floor(point.device[0].y);
	m_document->Put(RectElement({x, y, x + 1, y + 1}) + " fill=\"" + Hex(colour) + "\"/>\n");
}

} // namespace ziz
