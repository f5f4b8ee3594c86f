// The DXF device: turns the device-space primitives a DC hands it into
// entities in drawing units, and writes them out on Finish.
#include <ziz/dxf_device.h>

#include "../cairo/text_engine.h"
#include "dxf_drawing.h"
#include "file/atomic_file.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

namespace ziz
{
namespace
{

constexpr double kPi = 3.14159265358979323846;

// The largest magnitude of a coordinate or size written. A double still
// holds an eighth of a unit there, CAD programs take 1e20 for "no extents",
// and beyond it readers part ways (dxflib's own number buffer overflows
// near 1e238).
constexpr double kLargest = 1e15;
// The smallest radius written: the file holds 16 decimals, and CAD programs
// drop curves of (nearly) no size.
constexpr double kSmallest = 1e-9;
// The flattest ellipse, minor over major axis, that CAD programs take.
constexpr double kFlattest = 1e-6;

bool Holdable(double value)
{
	return std::isfinite(value) && std::fabs(value) < kLargest;
}

bool Holdable(const dxf::Point& p)
{
	return Holdable(p.x) && Holdable(p.y);
}

bool SamePoint(const dxf::Point& a, const dxf::Point& b)
{
	const double tolerance = 1e-12 * std::max({1.0, std::fabs(a.x), std::fabs(a.y)});
	return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The points without repeats of the one before; a closed figure also drops
// a last point that repeats the first.
std::vector<dxf::Point> Distinct(const std::vector<dxf::Point>& points, bool closed)
{
	std::vector<dxf::Point> out;
	for (const dxf::Point& p : points)
		if (out.empty() || !SamePoint(out.back(), p))
			out.push_back(p);
	if (closed && out.size() > 1 && SamePoint(out.front(), out.back()))
		out.pop_back();
	return out;
}

// Valid UTF-8, each control character (C0 and DEL) replaced: a group value
// ends at the line's end, so a line break would cut the file's structure.
std::string CleanUtf8(const std::string& text, char replacement)
{
	std::string clean = text;
	for (char& c : clean)
		if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
			c = replacement;
	if (g_utf8_validate(clean.data(), static_cast<gssize>(clean.size()), nullptr))
		return clean;
	gchar* valid = g_utf8_make_valid(clean.data(), static_cast<gssize>(clean.size()));
	clean = valid;
	g_free(valid);
	return clean;
}

// DXF names may not hold these characters (nor control characters).
std::string SafeName(const std::string& name)
{
	std::string safe = CleanUtf8(name, '_');
	for (char& c : safe)
		if (std::strchr("<>/\\\":;?*|=`", c) != nullptr)
			c = '_';
	return safe;
}

std::string SafeText(const std::string& text)
{
	return CleanUtf8(text, ' ');
}

std::string ColourLayerName(Colour colour)
{
	char name[16];
	std::snprintf(name, sizeof name, "COLOUR-%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
	return name;
}

// The standard line weights, hundredths of a millimetre.
int NearestLineWeight(double hundredths)
{
	static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
	                                   53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
	int best = kWeights[0];
	for (int weight : kWeights)
		if (std::fabs(weight - hundredths) < std::fabs(best - hundredths))
			best = weight;
	return best;
}

// The line type of a pen, with its pattern in device pixels. Only one-pixel
// pens keep their dashes, as on the other devices.
const char* LineTypeName(const PenState& pen, dxf::LineTypeDef* def)
{
	if (pen.width >= 1.5)
		return "CONTINUOUS";
	switch (pen.style)
	{
	case PenStyle::Dash:
		*def = {"Dashed __ __ __", {18, -6}};
		return "DASHED";
	case PenStyle::Dot:
		*def = {"Dotted . . . .", {3, -3}};
		return "DOT";
	case PenStyle::DashDot:
		*def = {"Dash dot __ . __ .", {9, -6, 3, -6}};
		return "DASHDOT";
	case PenStyle::DashDotDot:
		*def = {"Divide __ . . __ . .", {9, -3, 3, -3, 3, -3}};
		return "DIVIDE";
	default:
		return "CONTINUOUS";
	}
}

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

double NormalisedRadians(double angle)
{
	angle = std::fmod(angle, 2 * kPi);
	return angle < 0 ? angle + 2 * kPi : angle;
}

// The centre and half axes of a device bounding box in drawing units.
struct DrawingBox
{
	dxf::Point centre;
	double rx = 0, ry = 0;
	bool IsHoldable() const { return Holdable(centre) && Holdable(rx) && Holdable(ry); }
};

// The distance of a hatched brush's lines: its 8 × 8 pixel tile.
constexpr double kHatchPixels = 8;

bool Fills(const BrushState& brush)
{
	return brush.style == BrushStyle::Solid || brush.style == BrushStyle::Hatched;
}

} // namespace

// Drawing coordinates of one primitive. The frame is the logical → device
// mapping whose logical units are the drawing's: the primitive's own DC
// mapping, or the one the host pinned. Points come from the exact logical
// coordinates the host drew with (through the device only when the frame is
// another mapping), and from device points only for a primitive that has no
// logical ones. The result is scaled by the host's factor and has y turned
// up when the frame's logical y runs down the device, so the drawing stands
// as the picture did.
struct DxfDevice::Mapper
{
	PageTransform own;
	PageTransform frame;
	bool pinned = false;
	double scale = 1;

	static DevicePoint Apply(const PageTransform& p, double x, double y)
	{
		return {p.m11 * x + p.m21 * y + p.dx, p.m12 * x + p.m22 * y + p.dy};
	}

	dxf::Point Scaled(double lx, double ly) const { return {lx * scale, (frame.Determinant() > 0 ? -ly : ly) * scale}; }

	dxf::Point FromDevice(const DevicePoint& d) const
	{
		const double det = frame.Determinant();
		if (det == 0 || !std::isfinite(det) || !std::isfinite(d.x) || !std::isfinite(d.y))
			return {std::nan(""), std::nan("")};
		const double x = d.x - frame.dx, y = d.y - frame.dy;
		return Scaled((frame.m22 * x - frame.m21 * y) / det, (-frame.m12 * x + frame.m11 * y) / det);
	}

	dxf::Point FromLogical(const LogicalPoint& l) const
	{
		if (!pinned)
			return Scaled(l.x, l.y);
		return FromDevice(Apply(own, l.x, l.y));
	}

	// A point the DC handed over: its device coordinates must be finite.
	dxf::Point Point(const DevicePoint& d, const LogicalPoint* l) const
	{
		if (!std::isfinite(d.x) || !std::isfinite(d.y))
			return {std::nan(""), std::nan("")};
		return l ? FromLogical(*l) : FromDevice(d);
	}

	// Drawing units that one device pixel up the device covers.
	double UnitsPerPixel() const { return std::hypot(frame.m21, frame.m11) / std::fabs(frame.Determinant()) * scale; }

	// The points of a figure; false when one is not finite.
	bool Map(const Figure& figure, std::vector<dxf::Point>& out) const
	{
		const bool logical = figure.logical.size() == figure.device.size();
		out.clear();
		for (std::size_t i = 0; i < figure.device.size(); ++i)
		{
			out.push_back(Point(figure.device[i], logical ? &figure.logical[i] : nullptr));
			if (!Holdable(out.back()))
				return false;
		}
		return true;
	}

	// The box between two corners; a DC's mapping has no rotation, so the box
	// stays axis-aligned in the drawing.
	DrawingBox Box(const Figure& corners) const
	{
		std::vector<dxf::Point> p;
		if (!Map(corners, p))
			return {{std::nan(""), std::nan("")}};
		return {{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2},
		        std::fabs(p[0].x - p[1].x) / 2,
		        std::fabs(p[0].y - p[1].y) / 2};
	}

	// The ellipse parameter of the point where the ray from the box's centre
	// through `p` (drawing units) meets the ellipse.
	static double Parameter(const DrawingBox& box, const dxf::Point& p)
	{
		return std::atan2((p.y - box.centre.y) / box.ry, (p.x - box.centre.x) / box.rx);
	}
};

namespace
{

// The points along the major axis that an ellipse too flat for CAD passes
// from parameter `from` counter-clockwise to `to` (radians from the major
// axis): its ends and the axis' ends it turns at.
dxf::Polyline FlatCurve(const dxf::Point& centre, const dxf::Point& major, double from, double to)
{
	const auto at = [&](double t) {
		return dxf::Point{centre.x + major.x * std::cos(t), centre.y + major.y * std::cos(t)};
	};
	from = NormalisedRadians(from);
	to = NormalisedRadians(to);
	if (to <= from)
		to += 2 * kPi;
	dxf::Polyline line;
	line.points.push_back(at(from));
	for (double turn = std::ceil(from / kPi) * kPi; turn < to; turn += kPi)
		if (turn > from)
			line.points.push_back(at(turn));
	line.points.push_back(at(to));
	return line;
}

// The ellipse (or circle) of a box, from parameter `from` counter-clockwise
// to `to`; a whole ellipse when from == to. An ellipse too flat for CAD is
// the stretch of its major axis it covers.
dxf::Geometry Curve(const DrawingBox& b, double from, double to)
{
	const bool whole = from == to;
	if (std::min(b.rx, b.ry) < kFlattest * std::max(b.rx, b.ry))
	{
		const dxf::Point major = b.rx >= b.ry ? dxf::Point{b.rx, 0} : dxf::Point{0, b.ry};
		const double shift = b.rx >= b.ry ? 0 : kPi / 2;
		if (whole)
			return dxf::Line{{b.centre.x - major.x, b.centre.y - major.y},
			                 {b.centre.x + major.x, b.centre.y + major.y}};
		return FlatCurve(b.centre, major, from - shift, to - shift);
	}
	if (std::fabs(b.rx - b.ry) <= 1e-9 * std::max(b.rx, b.ry))
	{
		if (whole)
			return dxf::Circle{b.centre, b.rx};
		return dxf::Arc{b.centre, b.rx, NormalisedRadians(from) * 180 / kPi, NormalisedRadians(to) * 180 / kPi};
	}
	dxf::Ellipse e{b.centre, {b.rx, 0}, b.ry / b.rx, 0, 2 * kPi};
	double shift = 0;
	if (b.ry > b.rx)
	{
		e.majorAxis = {0, b.ry};
		e.ratio = b.rx / b.ry;
		shift = kPi / 2; // parameters count from the major axis, now along y
	}
	if (!whole)
	{
		e.startParameter = NormalisedRadians(from - shift);
		e.endParameter = NormalisedRadians(to - shift);
	}
	return e;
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

// The four corners of a rectangle given by two opposite corners, device and
// logical alike.
Figure Corners(const Figure& corners)
{
	Figure out;
	const DevicePoint& a = corners.device[0];
	const DevicePoint& b = corners.device[1];
	out.device = {a, {b.x, a.y}, b, {a.x, b.y}};
	if (corners.logical.size() == 2)
	{
		const LogicalPoint& la = corners.logical[0];
		const LogicalPoint& lb = corners.logical[1];
		out.logical = {la, {lb.x, la.y}, lb, {la.x, lb.y}};
	}
	return out;
}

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

double Area(const std::vector<dxf::Point>& p)
{
	double twice = 0;
	for (std::size_t i = 0; i < p.size(); ++i)
	{
		const dxf::Point& next = p[(i + 1) % p.size()];
		twice += p[i].x * next.y - next.x * p[i].y;
	}
	return twice / 2;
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
