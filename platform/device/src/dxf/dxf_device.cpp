// The DXF device: turns the device-space primitives a DC hands it into
// entities in drawing units, and writes them out on Finish.
//
//   DxfDevice(), SetLayer, SetDrawingMapping   the drawing and its options
//   EntitySink                                 the look an entity takes from the pen and brush
//   Polyline ... FillRect                      lines, closed shapes and curves
//   Text, StyleFor                             texts with their TrueType styles
//   SetPixel, Finish                           dots; the file written
// The mapping to drawing units and the curves are in dxf_geometry.cpp, the
// names, line types and weights in dxf_look.cpp.
#include <ziz/dxf_device.h>

#include "../cairo/text_engine.h"
#include "dxf_drawing.h"
#include "dxf_geometry.h"
#include "dxf_look.h"
#include "file/atomic_file.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace ziz
{
namespace
{

using dxf::Area;
using dxf::ColourLayerName;
using dxf::Corners;
using dxf::Curve;
using dxf::Distinct;
using dxf::DrawingBox;
using dxf::Holdable;
using dxf::kSmallest;
using dxf::LineTypeName;
using dxf::NearestLineWeight;
using dxf::SafeName;
using dxf::SafeText;

dxf::HorizontalJust HorizontalOf(const TextAlign& align)
{
	switch (align.horizontal)
	{
	case HorizontalAlign::Center:
		return dxf::HorizontalJust::Centre;
	case HorizontalAlign::Right:
		return dxf::HorizontalJust::Right;
	case HorizontalAlign::Left:
		break;
	}
	return dxf::HorizontalJust::Left;
}

dxf::VerticalJust VerticalOf(const TextAlign& align)
{
	switch (align.vertical)
	{
	case VerticalAlign::Baseline:
		return dxf::VerticalJust::Baseline;
	case VerticalAlign::Bottom:
		return dxf::VerticalJust::Bottom;
	case VerticalAlign::Top:
		break;
	}
	return dxf::VerticalJust::Top;
}

// The distance of a hatched brush's lines: its 8 × 8 pixel tile.
constexpr double kHatchPixels = 8;

bool Fills(const BrushState& brush)
{
	return brush.style == BrushStyle::Solid || brush.style == BrushStyle::Hatched;
}

} // namespace

DxfDevice::DxfDevice(const std::string& path, int width, int height, const DxfOptions& options)
    : m_path(path)
    , m_options(options)
    , m_drawing(std::make_unique<dxf::Drawing>())
{
	m_caps.widthPixels = std::max(1, width);
	m_caps.heightPixels = std::max(1, height);
	m_caps.logPixelsX = m_caps.logPixelsY = std::max(1, options.dpi);
	m_caps.technology = Technology::RasterDisplay;
	m_drawing->units = options.units;
	m_drawing->trueColours = options.trueColours;
	m_drawing->aspect = static_cast<double>(m_caps.widthPixels) / m_caps.heightPixels;
	text::DeviceCreated();
}

DxfDevice::~DxfDevice()
{
	Finish();
	text::DeviceDestroyed();
}

void DxfDevice::SetLayer(const std::string& name)
{
	m_layer = SafeName(name);
}

void DxfDevice::SetDrawingMapping(const PageTransform& page)
{
	m_pinned = page;
}

void DxfDevice::ClearDrawingMapping()
{
	m_pinned.reset();
}

DxfDevice::Mapper DxfDevice::MapperFor(const DrawState& state) const
{
	return Mapper{state.page, m_pinned ? *m_pinned : state.page, m_pinned.has_value(), m_options.scale};
}

namespace
{

// The text style of a font drawing `utf8`: named after the host's face when
// the face's installed equivalent draws it, after the fallback font when that
// one does, with the weight and slant in the name.
std::string StyleFor(dxf::Drawing& drawing, const FontState& font, const std::string& utf8)
{
	const text::FontFile file = text::FontFileFor(font, utf8);
	const text::FontFile primary = text::FontFileFor(font, {});
	const bool bold = font.weight >= 600, italic = font.italic;
	const bool own = file.path == primary.path;
	std::string name =
	    own ? (font.face.empty() ? std::string("Standard") : SafeName(font.face)) : SafeName(file.family);
	if (bold)
		name += " Bold";
	if (italic)
		name += " Italic";
	dxf::TextStyle style;
	// A CAD program finds a TrueType font by its family first: the host's
	// face where it is the one meant, so that the CAD user's own Arial draws
	// an "Arial" text; the file is the one that draws it here.
	style.family = SafeText(own && !font.face.empty() ? font.face : file.family);
	style.file = SafeText(file.path.substr(file.path.find_last_of('/') + 1));
	style.bold = bold;
	style.italic = italic;
	drawing.styles.emplace(name, style);
	return name;
}

// Gathers the entities of one primitive with the look they share.
class EntitySink
{
public:
	EntitySink(dxf::Drawing& drawing, const std::string& hostLayer)
	    : m_drawing(drawing)
	    , m_hostLayer(hostLayer)
	{
	}

	dxf::Look PenLook(const PenState& pen, double unitsPerPixel, int dpi) const
	{
		dxf::Look look = Plain(pen.colour);
		dxf::LineTypeDef def;
		look.lineType = LineTypeName(pen, &def);
		if (!def.pattern.empty())
		{
			m_drawing.lineTypes.emplace(look.lineType, def);
			// A mapping without a size (singular) leaves the pattern as defined.
			look.lineTypeScale = Holdable(unitsPerPixel) && unitsPerPixel > kSmallest ? unitsPerPixel : 1.0;
		}
		look.lineWeight = NearestLineWeight(pen.width * 2540.0 / dpi);
		return look;
	}

	dxf::Look Plain(Colour colour) const
	{
		dxf::Look look;
		look.colour = colour & 0x00FFFFFF;
		look.lineWeight = -1; // by layer: a fill, text or dot has no pen
		look.layer = m_hostLayer.empty() ? ColourLayerName(look.colour) : m_hostLayer;
		return look;
	}

	void Add(dxf::Geometry geometry, const dxf::Look& look)
	{
		m_drawing.entities.push_back({std::move(geometry), look});
	}

	// The fill in the brush colour (if the brush fills) and the outline with
	// the pen (unless it is null).
	void Shape(const dxf::Geometry& outline, dxf::Fill fill, const DrawState& state, double unitsPerPixel, int dpi)
	{
		if (Fills(state.brush))
			AddFill(std::move(fill), state.brush, unitsPerPixel);
		if (!state.pen.IsNull())
			Add(outline, PenLook(state.pen, unitsPerPixel, dpi));
	}

	void AddFill(dxf::Fill fill, const BrushState& brush, double unitsPerPixel)
	{
		if (brush.style == BrushStyle::Hatched)
		{
			fill.hatch = static_cast<int>(brush.hatch); // the file's patterns in HS_* order
			fill.spacing = kHatchPixels * unitsPerPixel;
			if (!Holdable(fill.spacing) || fill.spacing <= kSmallest)
				return; // lines no reader can space
		}
		Add(std::move(fill), Plain(brush.colour));
	}

private:
	dxf::Drawing& m_drawing;
	const std::string& m_hostLayer;
};

// The open figure through distinct points: a LINE for two, a polyline for
// more; nothing for a figure of no length.
void AddPath(EntitySink& sink, const std::vector<dxf::Point>& points, const dxf::Look& look)
{
	const std::vector<dxf::Point> p = Distinct(points, false);
	if (p.size() == 2)
		sink.Add(dxf::Line{p[0], p[1]}, look);
	else if (p.size() > 2)
		sink.Add(dxf::Polyline{p, false}, look);
}

} // namespace

void DxfDevice::Polyline(const Figure& points, const DrawState& state)
{
	if (!Accepting() || state.pen.IsNull() || points.device.size() < 2)
		return;
	const Mapper mapper = MapperFor(state);
	std::vector<dxf::Point> p;
	if (!mapper.Map(points, p))
		return Skip();
	EntitySink sink(*m_drawing, m_layer);
	AddPath(sink, p, sink.PenLook(state.pen, mapper.UnitsPerPixel(), m_caps.logPixelsY));
}

// A closed figure: the fill (when it has an area) and the outline (when it
// has a length: a polygon flattened to a line is that line).
void DxfDevice::ClosedShape(const std::vector<dxf::Point>& points, const DrawState& state, const Mapper& mapper)
{
	const std::vector<dxf::Point> p = Distinct(points, true);
	EntitySink sink(*m_drawing, m_layer);
	const double unitsPerPixel = mapper.UnitsPerPixel();
	const double extent = std::max(1.0, std::fabs(p.empty() ? 0.0 : p[0].x) + std::fabs(p.empty() ? 0.0 : p[0].y));
	if (p.size() >= 3 && Fills(state.brush) && std::fabs(Area(p)) > 1e-12 * extent * extent)
		sink.AddFill(dxf::Fill{dxf::Polyline{p, true}}, state.brush, unitsPerPixel);
	if (state.pen.IsNull())
		return;
	const dxf::Look look = sink.PenLook(state.pen, unitsPerPixel, m_caps.logPixelsY);
	if (p.size() >= 3)
		sink.Add(dxf::Polyline{p, true}, look);
	else
		AddPath(sink, p, look);
}

void DxfDevice::Polygon(const Figure& points, const DrawState& state)
{
	if (!Accepting() || points.device.size() < 3)
		return;
	const Mapper mapper = MapperFor(state);
	std::vector<dxf::Point> p;
	if (!mapper.Map(points, p))
		return Skip();
	ClosedShape(p, state, mapper);
}

void DxfDevice::Rectangle(const Figure& corners, const DrawState& state)
{
	if (!Accepting() || corners.device.size() < 2)
		return;
	const Mapper mapper = MapperFor(state);
	std::vector<dxf::Point> p;
	if (!mapper.Map(Corners(corners), p))
		return Skip();
	ClosedShape(p, state, mapper);
}

namespace
{

// The fill of a whole curve; none for an ellipse flattened to a line.
std::optional<dxf::Fill> FillOf(const dxf::Geometry& curve)
{
	if (const auto* circle = std::get_if<dxf::Circle>(&curve))
		return dxf::Fill{*circle};
	if (const auto* ellipse = std::get_if<dxf::Ellipse>(&curve))
		return dxf::Fill{*ellipse};
	return std::nullopt;
}

} // namespace

void DxfDevice::Ellipse(const Figure& box, const DrawState& state)
{
	if (!Accepting() || box.device.size() < 2)
		return;
	const Mapper mapper = MapperFor(state);
	const DrawingBox b = mapper.Box(box);
	if (!b.IsHoldable())
		return Skip();
	if (std::max(b.rx, b.ry) < kSmallest)
		return; // nothing a reader can draw
	EntitySink sink(*m_drawing, m_layer);
	const dxf::Geometry curve = Curve(b, 0, 0);
	const double unitsPerPixel = mapper.UnitsPerPixel();
	if (std::optional<dxf::Fill> fill = FillOf(curve); fill && Fills(state.brush))
		sink.AddFill(std::move(*fill), state.brush, unitsPerPixel);
	if (!state.pen.IsNull())
		sink.Add(curve, sink.PenLook(state.pen, unitsPerPixel, m_caps.logPixelsY));
}

void DxfDevice::Arc(const ArcFigure& arc, const DrawState& state)
{
	if (!Accepting() || state.pen.IsNull() || arc.box.device.size() < 2)
		return;
	const Mapper mapper = MapperFor(state);
	const DrawingBox b = mapper.Box(arc.box);
	if (!b.IsHoldable())
		return Skip();
	if (std::max(b.rx, b.ry) < kSmallest)
		return;
	const dxf::Point start = mapper.Point(arc.start, &arc.logicalStart), end = mapper.Point(arc.end, &arc.logicalEnd);
	if (!Holdable(start) || !Holdable(end))
		return Skip();
	// A flat box turns the rays into its axis: the parameters of the ends
	// are those of the round box's.
	DrawingBox round = b;
	round.rx = round.ry = std::max(b.rx, b.ry);
	double from = Mapper::Parameter(std::min(b.rx, b.ry) > 0 ? b : round, start);
	double to = Mapper::Parameter(std::min(b.rx, b.ry) > 0 ? b : round, end);
	// DXF arcs run counter-clockwise; a clockwise arc from A to B is the
	// counter-clockwise one from B to A.
	if (arc.clockwise)
		std::swap(from, to);
	EntitySink sink(*m_drawing, m_layer);
	sink.Add(Curve(b, from, to), sink.PenLook(state.pen, mapper.UnitsPerPixel(), m_caps.logPixelsY));
}

// A fill of the whole surface erases the background (a window's paper); a
// CAD drawing has a background of its own, so it is no entity.
bool DxfDevice::IsBackground(const Figure& corners) const
{
	const DevicePoint& a = corners.device[0];
	const DevicePoint& b = corners.device[1];
	return std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= m_caps.widthPixels &&
	       std::max(a.y, b.y) >= m_caps.heightPixels;
}

void DxfDevice::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	if (!Accepting() || corners.device.size() < 2 || !Fills(brush) || IsBackground(corners))
		return;
	const Mapper mapper = MapperFor(state);
	std::vector<dxf::Point> p;
	if (!mapper.Map(Corners(corners), p))
		return Skip();
	DrawState filled = state;
	filled.brush = brush;
	filled.pen = PenState{};
	filled.pen.style = PenStyle::Null;
	ClosedShape(p, filled, mapper);
}

void DxfDevice::Text(const TextRun& run, const DrawState& state)
{
	if (!Accepting() || run.utf8.empty())
		return;
	const text::TextScope scope;
	const Mapper mapper = MapperFor(state);
	const dxf::Point at = mapper.Point(run.origin, &run.logicalOrigin);
	const double unitsPerPixel = mapper.UnitsPerPixel();
	const double em = text::EmSize(state.font, state.font.heightPixels);
	// CAD's text height is the height of the capitals.
	const double height = text::Metrics(state.font, em).capHeight * unitsPerPixel;
	if (!Holdable(at) || !Holdable(height) || height <= 0)
		return Skip();
	if (height < kSmallest)
		return;
	const std::string content = SafeText(run.utf8);
	dxf::Text text;
	text.at = at;
	text.height = height;
	text.rotationDegrees = state.font.escapement / 10.0;
	text.horizontal = HorizontalOf(state.textAlign);
	text.vertical = VerticalOf(state.textAlign);
	// Measured at a size Pango makes exactly, then scaled.
	constexpr double kMeasureEm = 1000;
	text.width = text::Advance(text::Layout(state.font, kMeasureEm, content)) * em / kMeasureEm * unitsPerPixel;
	if (!Holdable(text.width))
		return Skip();
	text.style = StyleFor(*m_drawing, state.font, content);
	text.content = content;
	EntitySink sink(*m_drawing, m_layer);
	sink.Add(std::move(text), sink.Plain(state.textColour));
}

void DxfDevice::SetPixel(const Figure& point, Colour colour, const DrawState& state)
{
	if (!Accepting() || point.device.empty())
		return;
	const dxf::Point at = MapperFor(state).Point(point.device[0], point.logical.empty() ? nullptr : &point.logical[0]);
	if (!Holdable(at))
		return Skip();
	EntitySink sink(*m_drawing, m_layer);
	sink.Add(dxf::Dot{at}, sink.Plain(colour));
}

bool DxfDevice::Finish()
{
	if (m_finished)
		return IsOk();
	m_finished = true;
	// dxflib writes the temporary by its name; it replaces the file once complete.
	AtomicFile file(m_path);
	std::string error;
	try
	{
		if (!file.IsOk())
			m_error = "cannot write " + file.Error();
		else if (!dxf::WriteDrawing(*m_drawing, file.WritePath(), error))
			m_error = "cannot write " + m_path + ": " + error;
		else if (!file.Commit())
			m_error = "cannot write " + file.Error();
	}
	catch (const std::exception& e)
	{
		m_error = "cannot write " + m_path + ": " + e.what(); // the temporary goes with `file`
	}
	return IsOk();
}

} // namespace ziz
