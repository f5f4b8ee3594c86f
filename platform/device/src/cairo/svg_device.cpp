// The SVG device: one drawing written as an SVG document, one pixel per user
// unit.
//
// [SECTION] Numbers, colours and text for XML
// [SECTION] The document file
// [SECTION] Lines and fills, as the cairo devices draw them
// [SECTION] Texts as <text>, or as glyph outlines
//
// Geometry follows the cairo devices' rules (cairo_device.cpp): strokes run
// through pixel centres, cosmetic pens keep their GDI dash patterns, wide
// pens have round ends and joins, FillRect covers whole pixels, and figures
// reaching far off the surface are cut to the same guard band first.
#include "file/atomic_file.h"
#include "figure_geometry.h"
#include "font_check.h"
#include "guard_band.h"
#include "text_engine.h"
#include "text_placement.h"

#include <ziz/cairo_device.h>
#include <ziz/fonts.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>

namespace ziz
{
namespace
{

using namespace figure;
// [SECTION] Numbers, colours and text for XML

// A coordinate to a thousandth of a pixel, without trailing zeros.
std::string Num(double v)
{
	char buffer[64];
	if (std::abs(v) < 1e9)
	{
		std::snprintf(buffer, sizeof buffer, "%.3f", v);
		std::string s(buffer);
		s.erase(s.find_last_not_of('0') + 1);
		if (s.back() == '.')
			s.pop_back();
		return s == "-0" ? "0" : s;
	}
	std::snprintf(buffer, sizeof buffer, "%.9g", v);
	return buffer;
}

std::string Hex(Colour colour)
{
	char buffer[8];
	std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
	return buffer;
}

// The code point of the UTF-8 sequence at `i`, and its length; a byte that
// starts no valid sequence is U+FFFD of length 1.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length)
{
	const auto byte = [&s](std::size_t k) {
		return static_cast<unsigned char>(s[k]);
	};
	const unsigned char lead = byte(i);
	length = 1;
	if (lead < 0x80)
		return lead;
	const std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
	if (n == 0 || (lead >= 0xF0 && lead > 0xF4) || i + n > s.size())
		return 0xFFFD;
	char32_t c = lead & (0x7F >> n);
	for (std::size_t k = 1; k < n; ++k)
	{
		if ((byte(i + k) & 0xC0) != 0x80)
			return 0xFFFD;
		c = (c << 6) | (byte(i + k) & 0x3F);
	}
	static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
	if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
		return 0xFFFD;
	length = n;
	return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
	if (c < 0x80)
	{
		out += static_cast<char>(c);
		return;
	}
	if (c < 0x800)
	{
		out += static_cast<char>(0xC0 | (c >> 6));
	}
	else if (c < 0x10000)
	{
		out += static_cast<char>(0xE0 | (c >> 12));
		out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
	}
	else
	{
		out += static_cast<char>(0xF0 | (c >> 18));
		out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
	}
	out += static_cast<char>(0x80 | (c & 0x3F));
}

// Text as XML character data or an attribute value: markup characters
// escaped, and what XML cannot hold (invalid UTF-8, control characters)
// replaced by U+FFFD, as a font shows a character it lacks.
std::string Escaped(std::string_view utf8)
{
	std::string out;
	out.reserve(utf8.size());
	for (std::size_t i = 0; i < utf8.size();)
	{
		std::size_t length = 1;
		char32_t c = Decode(utf8, i, length);
		i += length;
		if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF)
			c = 0xFFFD;
		switch (c)
		{
		case '&':
			out += "&amp;";
			break;
		case '<':
			out += "&lt;";
			break;
		case '>':
			out += "&gt;";
			break;
		case '"':
			out += "&quot;";
			break;
		default:
			AppendUtf8(out, c);
		}
	}
	return out;
}

// A family name as a CSS string.
std::string CssString(std::string_view family)
{
	std::string out = "'";
	for (char c : family)
	{
		if (c == '\'' || c == '\\')
			out += '\\';
		out += c;
	}
	return out + "'";
}

// The font-family list of a face: the host's name, then the families it is
// drawn with here, then the generic family of its kind.
std::string FamilyList(const std::string& face)
{
	std::vector<std::string> names;
	if (!face.empty())
		names.push_back(face);
	const std::string installed = FontFamiliesForFace(face);
	for (std::size_t at = 0; at <= installed.size();)
	{
		std::size_t comma = installed.find(',', at);
		if (comma == std::string::npos)
			comma = installed.size();
		names.push_back(installed.substr(at, comma - at));
		at = comma + 1;
	}
	const std::string& primary = names[face.empty() ? 0 : 1];
	const char* generic = primary.find("Mono") != std::string::npos    ? "monospace"
	                      : primary.find("Serif") != std::string::npos ? "serif"
	                                                                   : "sans-serif";
	std::string out;
	for (std::size_t i = 0; i < names.size(); ++i)
	{
		if (i > 0 && names[i] == names[i - 1])
			continue;
		out += CssString(names[i]) + ",";
	}
	return out + generic;
}

// True when fontconfig has a font of this very family: one that a reader
// elsewhere may lack, unlike the standard faces. Asked once per face.
bool InstalledHere(const std::string& face)
{
	static std::mutex mutex;
	static std::map<std::string, bool> known;
	const std::lock_guard lock(mutex);
	const auto found = known.find(face);
	return found != known.end() ? found->second : known.emplace(face, IsInstalledFamily(face)).first->second;
}

// A reader shows the face as here when it is a standard face, or when it is
// not installed here either, so that both fall back to the same families.
bool ReadersHaveFace(const std::string& face)
{
	return IsStandardFace(face) || !InstalledHere(face);
}

// [SECTION] Lines and fills, as the cairo devices draw them

// The dash array of a styled pen, its pattern as many times longer as a
// widened pen is wide, and the pattern's period.
std::string DashArray(const PenState& pen, double& period)
{
	static constexpr double kDash[] = {18, 6};
	static constexpr double kDot[] = {3, 3};
	static constexpr double kDashDot[] = {9, 6, 3, 6};
	static constexpr double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
	const double scale = pen.widened ? pen.width : 1;
	const auto list = [scale, &period](const double* dashes, int count) {
		std::string out;
		period = 0;
		for (int i = 0; i < count; ++i)
		{
			out += (i ? " " : "") + Num(dashes[i] * scale);
			period += dashes[i] * scale;
		}
		return out;
	};
	switch (pen.style)
	{
	case PenStyle::Dash:
		return list(kDash, 2);
	case PenStyle::Dot:
		return list(kDot, 2);
	case PenStyle::DashDot:
		return list(kDashDot, 4);
	default:
		return list(kDashDotDot, 6);
	}
}

double DashPeriod(const PenState& pen)
{
	double period = 0;
	if (IsStyled(pen))
		DashArray(pen, period);
	return period;
}

// Path data through the pixel centres of device points.
std::string PathData(const std::vector<DevicePoint>& points, bool closed)
{
	std::string d;
	for (std::size_t i = 0; i < points.size(); ++i)
		d += (i == 0 ? "M" : " L") + Num(Centre(points[i].x)) + " " + Num(Centre(points[i].y));
	if (closed)
		d += " Z";
	return d;
}

std::string PathElement(const std::string& d)
{
	return "<path d=\"" + d + "\"";
}

std::string RectElement(const Box& b)
{
	return "<rect x=\"" + Num(b.left) + "\" y=\"" + Num(b.top) + "\" width=\"" + Num(b.right - b.left) +
	       "\" height=\"" + Num(b.bottom - b.top) + "\"";
}

// The stroke of a pen in a colour: width, ends and joins, dashes.
std::string StrokeAttributes(const PenState& pen, Colour colour, bool dashed, double dashOffset)
{
	std::string out = " stroke=\"" + Hex(colour) + "\"";
	if (pen.width >= 1.5)
		out += " stroke-width=\"" + Num(pen.width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
	if (dashed)
	{
		double period = 0;
		out += " stroke-dasharray=\"" + DashArray(pen, period) + "\"";
		const double offset = std::isfinite(dashOffset) ? std::fmod(dashOffset, period) : 0;
		if (offset != 0)
			out += " stroke-dashoffset=\"" + Num(offset) + "\"";
	}
	return out;
}

} // namespace

// [SECTION] The document file

// The file the document is written to (see AtomicFile: complete under its
// name or not at all), and the ids of the definitions (hatch patterns, clip
// paths) written so far.
class SvgDevice::Document
{
public:
	explicit Document(const std::string& path)
	    : m_file(path, AtomicFile::Sync::ToDisk)
	{
	}

	bool IsOk() const { return m_file.IsOk(); }
	AtomicFile& File() { return m_file; }

	void Put(const std::string& text) { m_file.Write(text.data(), text.size()); }

	// Ends the document and puts it in the target's place; false, with the
	// target left as it was, when anything failed.
	bool Close()
	{
		Put("</svg>\n");
		return m_file.Commit();
	}

	// The id of the 8 × 8 tile of a hatched brush, written before its first use.
	std::string Hatch(const BrushState& brush, const DrawState& state)
	{
		const auto key = std::make_tuple(brush.hatch, brush.colour, state.bkOpaque ? state.bkColour : ~Colour(0));
		auto found = m_hatches.find(key);
		if (found != m_hatches.end())
			return found->second;
		const std::string id = "hatch" + std::to_string(m_hatches.size() + 1);
		std::string tile;
		const auto dot = [&tile](int x, int y) {
			tile += "M" + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z";
		};
		for (int i = 0; i < 8; ++i)
		{
			switch (brush.hatch)
			{
			case 0: // HS_HORIZONTAL
				dot(i, 0);
				break;
			case 1: // HS_VERTICAL
				dot(0, i);
				break;
			case 2: // HS_FDIAGONAL
				dot(i, i);
				break;
			case 3: // HS_BDIAGONAL
				dot(7 - i, i);
				break;
			case 4: // HS_CROSS
				dot(i, 0);
				dot(0, i);
				break;
			default: // HS_DIAGCROSS
				dot(i, i);
				dot(7 - i, i);
				break;
			}
		}
		std::string def = "<defs><pattern id=\"" + id +
		                  "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\" shape-rendering=\"crispEdges\">";
		if (state.bkOpaque)
			def += "<rect width=\"8\" height=\"8\" fill=\"" + Hex(state.bkColour) + "\"/>";
		def += "<path d=\"" + tile + "\" fill=\"" + Hex(brush.colour) + "\"/></pattern></defs>\n";
		Put(def);
		m_hatches.emplace(key, id);
		return id;
	}

	// A clip path of one box, written now; its id.
	std::string ClipBox(const Box& box)
	{
		const std::string id = "clip" + std::to_string(++m_clips);
		Put("<clipPath id=\"" + id + "\">" + RectElement(box) + "/></clipPath>\n");
		return id;
	}

private:
	AtomicFile m_file;
	std::map<std::tuple<int, Colour, Colour>, std::string> m_hatches;
	int m_clips = 0;
};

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

// [SECTION] Texts as <text>, or as glyph outlines

namespace
{

// The map from text space (x along the baseline, y down, the reference point
// at the origin) to the device: the origin, a linear part, the escapement.
struct TextSpace
{
	DevicePoint origin;
	double xx = 1, yx = 0, xy = 0, yy = 1; // x' = xx x + xy y, y' = yx x + yy y
	double degrees = 0;                    // clockwise on the device
	bool linear = false;                   // the linear part is not the identity

	// The SVG transform, empty when text space is the device's own shifted.
	std::string Transform() const
	{
		if (Shifted())
			return {};
		std::string out = "translate(" + Num(origin.x) + " " + Num(origin.y) + ")";
		if (linear)
			out += " matrix(" + Num(xx) + " " + Num(yx) + " " + Num(xy) + " " + Num(yy) + " 0 0)";
		if (degrees != 0)
			out += " rotate(" + Num(degrees) + ")";
		return out;
	}
	// A coordinate of text space as written inside Transform().
	double X(double x) const { return Shifted() ? origin.x + x : x; }
	double Y(double y) const { return Shifted() ? origin.y + y : y; }
	bool Shifted() const { return !linear && degrees == 0; }
};

// The outlines of a run's glyphs in device coordinates, as path data: what
// the cairo devices would fill for it.
std::string GlyphOutlines(const TextSpace& space, const FontState& font, const text::TextPlacement& place, double x0,
                          double baseline, const std::vector<std::string>& characters,
                          const std::vector<double>& advances, const std::string& utf8)
{
	cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
	cairo_t* cr = cairo_create(scratch);
	cairo_translate(cr, space.origin.x, space.origin.y);
	cairo_matrix_t linear;
	cairo_matrix_init(&linear, space.xx, space.yx, space.xy, space.yy, 0, 0);
	cairo_transform(cr, &linear);
	cairo_rotate(cr, space.degrees * std::numbers::pi / 180);
	const auto add = [&](PangoLayout* layout, double x) {
		cairo_save(cr);
		cairo_translate(cr, x, baseline - pango_layout_get_baseline(layout) / double(PANGO_SCALE));
		cairo_scale(cr, place.xScale, 1);
		cairo_move_to(cr, 0, 0);
		pango_cairo_layout_path(cr, layout);
		cairo_restore(cr);
	};
	if (characters.empty())
	{
		add(text::Layout(font, place.em, utf8), x0);
	}
	else
	{
		double x = x0;
		for (std::size_t i = 0; i < characters.size(); ++i)
		{
			PangoLayout* layout = text::Layout(font, place.em, characters[i]);
			const double natural = text::Advance(layout) * place.xScale;
			add(layout, x);
			x += i < advances.size() ? advances[i] : natural;
		}
	}
	cairo_identity_matrix(cr);
	cairo_path_t* path = cairo_copy_path(cr);
	std::string d;
	for (int i = 0; path->status == CAIRO_STATUS_SUCCESS && i < path->num_data; i += path->data[i].header.length)
	{
		const cairo_path_data_t* p = &path->data[i];
		const auto at = [p](int k) {
			return Num(p[k].point.x) + " " + Num(p[k].point.y);
		};
		switch (p->header.type)
		{
		case CAIRO_PATH_MOVE_TO:
			d += "M" + at(1);
			break;
		case CAIRO_PATH_LINE_TO:
			d += "L" + at(1);
			break;
		case CAIRO_PATH_CURVE_TO:
			d += "C" + at(1) + " " + at(2) + " " + at(3);
			break;
		case CAIRO_PATH_CLOSE_PATH:
			d += "Z";
			break;
		}
	}
	cairo_path_destroy(path);
	cairo_destroy(cr);
	cairo_surface_destroy(scratch);
	return d;
}

// The font attributes of a <text> element.
std::string FontAttributes(const FontState& font, double em)
{
	std::string out = " font-family=\"" + Escaped(FamilyList(font.face)) + "\" font-size=\"" + Num(em) + "\"";
	const int weight = font.weight == 0 ? 400 : std::clamp(font.weight, 1, 1000);
	if (weight != 400)
		out += " font-weight=\"" + std::to_string(weight) + "\"";
	if (font.italic)
		out += " font-style=\"italic\"";
	if (font.underline || font.strikeOut)
		out += std::string(" text-decoration=\"") + (font.underline ? "underline" : "") +
		       (font.underline && font.strikeOut ? " " : "") + (font.strikeOut ? "line-through" : "") + "\"";
	return out;
}

// A run as a <text> element in text space: its reference point, alignment
// and font, and the host's advances as one position per character.
std::string TextElement(const TextSpace& space, const DrawState& state, const text::TextPlacement& place, double x0,
                        double baseline, double width, const std::vector<std::string>& characters,
                        const std::vector<double>& advances, const std::string& utf8)
{
	const FontState& font = state.font;
	std::string out =
	    "<text xml:space=\"preserve\"" + FontAttributes(font, place.em) + " fill=\"" + Hex(state.textColour) + "\"";
	// Stretched or narrowed by lfWidth, the glyphs are scaled along the
	// baseline, and so are the positions the element names.
	const double xScale = place.xScale;
	if (xScale != 1)
		out += " transform=\"scale(" + Num(xScale) + " 1)\"";
	const auto x = [&](double at) {
		return Num(space.X(at) / xScale);
	};
	if (characters.empty())
	{
		const unsigned horizontal = state.textAlign & text::kTaHorizontal;
		if (horizontal == text::kTaCenter)
			out += " text-anchor=\"middle\"";
		else if (horizontal == text::kTaRight)
			out += " text-anchor=\"end\"";
		// The run's length as measured here: a reader whose font advances by
		// fractions of a pixel where ours rounds, or another font, spaces
		// the run to fill the room the host's layout gave it.
		out += " x=\"" + x(0) + "\" textLength=\"" + Num(width / xScale) + "\" lengthAdjust=\"spacing\"";
	}
	else
	{
		// A character beyond the BMP takes two positions, one per UTF-16 unit.
		out += " x=\"";
		double at = x0;
		for (std::size_t i = 0; i < characters.size(); ++i)
		{
			out += (i ? " " : "") + x(at);
			if (characters[i].size() == 4)
				out += " " + x(at);
			at +=
			    i < advances.size() ? advances[i] : text::Advance(text::Layout(font, place.em, characters[i])) * xScale;
		}
		out += "\"";
	}
	return out + " y=\"" + Num(space.Y(baseline)) + "\">" + Escaped(utf8) + "</text>";
}
} // namespace

void SvgDevice::Text(const TextRun& run, const DrawState& state)
{
	if (!m_document || !Finite(run.origin))
		return;
	const FontState& font = state.font;
	TextSpace space;
	space.origin = run.origin;
	// GM_COMPATIBLE: sizes in device pixels, upright on the device.
	// GM_ADVANCED: sizes in logical units, glyphs through the page transform,
	// counted in units of its largest stretch, as the cairo devices do.
	double size = font.heightPixels;
	double widthUnits = font.widthPixels;
	if (state.graphicsMode == GraphicsMode::Advanced)
	{
		const double det = state.page.Determinant();
		if (!std::isfinite(det) || det == 0)
			return;
		const PageTransform& m = state.page;
		const double stretch = text::LargestStretch(m.m11, m.m12, m.m21, m.m22);
		if (!(stretch > 0) || !std::isfinite(stretch))
			return;
		size = font.height != 0 ? std::abs(double(font.height)) : font.heightPixels / std::sqrt(std::abs(det));
		widthUnits = std::abs(double(font.width));
		space.xx = m.m11 / stretch;
		space.yx = m.m12 / stretch;
		space.xy = m.m21 / stretch;
		space.yy = m.m22 / stretch;
		space.linear = !(space.xx == 1 && space.yx == 0 && space.xy == 0 && space.yy == 1);
		size *= stretch;
		widthUnits *= stretch;
	}
	if (!(size > 0) || !std::isfinite(size))
		return;
	const text::TextPlacement place = text::Place(font, size, widthUnits);
	space.degrees = -(font.escapement % 3600) / 10.0;

	// Per-character advances arrive in device pixels; in text space they are
	// shorter or longer by the transform's scale along the baseline.
	const std::vector<std::string> characters =
	    run.dx.empty() ? std::vector<std::string>{} : text::Characters(run.utf8);
	std::vector<double> advances;
	if (!run.dx.empty())
	{
		const double turn = space.degrees * std::numbers::pi / 180;
		const double ux = std::cos(turn), uy = std::sin(turn);
		const double baselineScale = std::hypot(space.xx * ux + space.xy * uy, space.yx * ux + space.yy * uy);
		for (double d : text::CharacterAdvances(run, characters))
			advances.push_back(std::isfinite(d) ? d / baselineScale : 0);
	}
	double width = 0;
	if (characters.empty())
	{
		const text::AsciiGlyphs* ascii = text::IsPrintableAscii(run.utf8) ? text::Ascii(font, place.em) : nullptr;
		width = (ascii ? text::AsciiAdvance(*ascii, run.utf8) : text::Shaped(font, place.em, run.utf8).advance) *
		        place.xScale;
	}
	else
	{
		for (std::size_t i = 0; i < characters.size(); ++i)
			width += i < advances.size() ? advances[i]
			                             : text::Advance(text::Layout(font, place.em, characters[i])) * place.xScale;
	}
	const double x0 = text::AlignedStart(state.textAlign, width);
	const double baseline = text::Baseline(state.textAlign, place.metrics);

	// The box and the run are cut to the guard band as the cairo devices cut
	// them, so both formats show the same.
	const guard::Band band = guard::Around(m_caps.widthPixels, m_caps.heightPixels, 1);
	Box box{};
	const bool hasBox = (run.opaqueBox || run.clipped) && MakeBox(Figure{{run.box[0], run.box[1]}, {}}, box);
	const bool boxInSight = hasBox && CutToBand(box, band);
	if (run.clipped && hasBox && !boxInSight)
		return;
	if (run.opaqueBox && boxInSight)
		m_document->Put(RectElement(box) + " fill=\"" + Hex(state.bkColour) + "\"/>\n");
	const double reach = std::abs(x0) + width + place.metrics.ascent + place.metrics.descent + place.em;
	if (run.utf8.empty() || !band.Reaches(run.origin, reach))
		return;

	// In text space: the background of OPAQUE mode and the <text> element;
	// glyph outlines are in device space. A clip box is in device space too.
	std::string inTextSpace;
	if (state.bkOpaque)
		inTextSpace += "<rect x=\"" + Num(space.X(x0)) + "\" y=\"" + Num(space.Y(baseline - place.metrics.ascent)) +
		               "\" width=\"" + Num(width) + "\" height=\"" + Num(place.metrics.ascent + place.metrics.descent) +
		               "\" fill=\"" + Hex(state.bkColour) + "\"/>";
	std::string inDeviceSpace;
	if (ReadersHaveFace(font.face))
		inTextSpace += TextElement(space, state, place, x0, baseline, width, characters, advances, run.utf8);
	else
		inDeviceSpace = "<path d=\"" + GlyphOutlines(space, font, place, x0, baseline, characters, advances, run.utf8) +
		                "\" fill=\"" + Hex(state.textColour) + "\"/>";
	const std::string transform = space.Transform();
	std::string element = inTextSpace.empty() || transform.empty()
	                          ? inTextSpace
	                          : "<g transform=\"" + transform + "\">" + inTextSpace + "</g>";
	element += inDeviceSpace;
	if (run.clipped && boxInSight)
		element = "<g clip-path=\"url(#" + m_document->ClipBox(box) + ")\">" + element + "</g>";
	m_document->Put(element + "\n");
}

} // namespace ziz
