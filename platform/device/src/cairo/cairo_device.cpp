// GDI primitives on a cairo context.
//
// Device pixel (x, y) is the square [x, x+1) × [y, y+1); GDI lights the pixel
// a line passes through, so strokes run through pixel centres (x + 0.5) while
// FillRect covers whole pixels from edge to edge.
#include "cairo_surface.h"
#include "glyph_compositor.h"
#include "glyph_turn.h"
#include "text_engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ziz
{
namespace
{

constexpr unsigned kTaCenter = 6, kTaRight = 2, kTaHorizontal = 6;
constexpr unsigned kTaBottom = 8, kTaBaseline = 24, kTaVertical = 24;

// The thread's own solid pattern of the colour: making one per primitive
// goes through cairo's pool of freed patterns, which all threads share.
void SetColour(cairo_t* cr, Colour c)
{
	cairo_set_source(cr, text::SolidPattern(c));
}

double Centre(double v)
{
	return v + 0.5;
}

bool Finite(const DevicePoint& p)
{
	return std::isfinite(p.x) && std::isfinite(p.y);
}

bool AllFinite(const std::vector<DevicePoint>& points)
{
	return std::all_of(points.begin(), points.end(), Finite);
}

// The two corners of a box, ordered: a mapping with a flipped axis hands
// them over in either order.
struct Box
{
	double left, top, right, bottom;
};

bool MakeBox(const Figure& figure, Box& box)
{
	if (figure.device.size() < 2 || !AllFinite(figure.device))
		return false;
	const DevicePoint& a = figure.device[0];
	const DevicePoint& b = figure.device[1];
	box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
	return true;
}

// Styled lines keep their pattern only as cosmetic pens, one pixel wide;
// wider pens with a dash style draw solid, as GDI draws them.
bool IsStyled(const PenState& pen)
{
	switch (pen.style)
	{
	case PenStyle::Dash:
	case PenStyle::Dot:
	case PenStyle::DashDot:
	case PenStyle::DashDotDot:
		return pen.width < 1.5;
	default:
		return false;
	}
}

void SetDash(cairo_t* cr, PenStyle style)
{
	static constexpr double kDash[] = {18, 6};
	static constexpr double kDot[] = {3, 3};
	static constexpr double kDashDot[] = {9, 6, 3, 6};
	static constexpr double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
	switch (style)
	{
	case PenStyle::Dash:
		cairo_set_dash(cr, kDash, 2, 0);
		break;
	case PenStyle::Dot:
		cairo_set_dash(cr, kDot, 2, 0);
		break;
	case PenStyle::DashDot:
		cairo_set_dash(cr, kDashDot, 4, 0);
		break;
	case PenStyle::DashDotDot:
		cairo_set_dash(cr, kDashDotDot, 6, 0);
		break;
	default:
		cairo_set_dash(cr, nullptr, 0, 0);
		break;
	}
}

// Strokes and clears the current path. Wide pens have round ends and joins,
// the default of CreatePen; the gaps of a styled pen take the background
// colour in OPAQUE mode.
void StrokePath(cairo_t* cr, const DrawState& state)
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
		SetDash(cr, pen.style);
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

// The outline a pen follows for a figure inside `box`: through the centres of
// the outermost pixels, or for an inside-frame pen shrunk so that the whole
// pen stays within the box.
Box PenOutline(const Box& box, const PenState& pen)
{
	if (pen.style == PenStyle::InsideFrame && pen.width > 1)
	{
		const double inset = pen.width / 2;
		return {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
	}
	return {Centre(box.left), Centre(box.top), Centre(box.right - 1), Centre(box.bottom - 1)};
}

// Centre and radii of the ellipse a pen follows; false when it is flat.
struct EllipseGeometry
{
	double cx, cy, rx, ry;
};

bool MakeEllipse(const Box& outline, EllipseGeometry& e)
{
	e = {(outline.left + outline.right) / 2, (outline.top + outline.bottom) / 2, (outline.right - outline.left) / 2,
	     (outline.bottom - outline.top) / 2};
	return e.rx > 0 && e.ry > 0;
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

bool CairoDevice::IsOk() const
{
	return m_error.empty() && (!m_surface || m_surface->Status() == CAIRO_STATUS_SUCCESS);
}

std::string CairoDevice::Status() const
{
	if (!m_error.empty())
		return m_error;
	return cairo_status_to_string(m_surface ? m_surface->Status() : CAIRO_STATUS_SUCCESS);
}

void CairoDevice::Polyline(const Figure& points, const DrawState& state)
{
	if (!m_surface || points.device.size() < 2 || !AllFinite(points.device))
		return;
	cairo_t* cr = m_surface->cr;
	cairo_new_path(cr);
	for (const DevicePoint& p : points.device)
		cairo_line_to(cr, Centre(p.x), Centre(p.y));
	StrokePath(cr, state);
}

void CairoDevice::Polygon(const Figure& points, const DrawState& state)
{
	if (!m_surface || points.device.size() < 2 || !AllFinite(points.device))
		return;
	cairo_t* cr = m_surface->cr;
	cairo_new_path(cr);
	for (const DevicePoint& p : points.device)
		cairo_line_to(cr, Centre(p.x), Centre(p.y));
	cairo_close_path(cr);
	cairo_set_fill_rule(cr, state.polyFillWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
	FillPath(cr, state.brush, state);
	StrokePath(cr, state);
}

void CairoDevice::Rectangle(const Figure& corners, const DrawState& state)
{
	Box box;
	if (!m_surface || !MakeBox(corners, box))
		return;
	cairo_t* cr = m_surface->cr;
	cairo_new_path(cr);
	if (state.pen.IsNull())
	{
		// Without a pen GDI's rectangle is one pixel smaller each way.
		cairo_rectangle(cr, box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1);
		FillPath(cr, state.brush, state);
		cairo_new_path(cr);
		return;
	}
	const Box o = PenOutline(box, state.pen);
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
	cairo_new_path(cr);
	AddEllipseArc(cr, e, from, to, arc.clockwise);
	StrokePath(cr, state);
}

void CairoDevice::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	Box box;
	if (!m_surface || !MakeBox(corners, box))
		return;
	cairo_t* cr = m_surface->cr;
	cairo_new_path(cr);
	cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
	FillPath(cr, brush, state);
	cairo_new_path(cr);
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

// How a text run sits in text space: x along the baseline, y down, the
// reference point at the origin, units of the font's size.
struct TextPlacement
{
	double em = 0;
	double xScale = 1; // lfWidth against the face's natural average width
	text::LineMetrics metrics;
};

TextPlacement Place(const FontState& font, double size, double widthUnits)
{
	TextPlacement p;
	p.em = text::EmSize(font, size);
	p.metrics = text::Metrics(font, p.em);
	if (widthUnits > 0 && p.metrics.aveCharWidth > 0)
		p.xScale = widthUnits / p.metrics.aveCharWidth;
	return p;
}

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead)
{
	return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The code points of a UTF-8 text, each as its own string.
std::vector<std::string> Characters(const std::string& utf8)
{
	std::vector<std::string> out;
	for (std::size_t i = 0; i < utf8.size();)
	{
		const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
		out.push_back(utf8.substr(i, n));
		i += n;
	}
	return out;
}

// ExtTextOut's advances come one per byte of the host's text; a character
// of several bytes advances by the sum of its bytes' entries. The bytes are
// UTF-8 when they equal the UTF-8 text, otherwise a double-byte page whose
// lead bytes are 0x81-0xFE (one byte per character when the counts agree).
std::vector<double> CharacterAdvances(const TextRun& run, std::size_t characters)
{
	if (run.dx.size() == characters)
		return run.dx;
	std::vector<double> out;
	const bool utf8 = run.ansi == run.utf8;
	const bool doubleByte = !utf8 && run.ansi.size() > characters;
	std::size_t byte = 0;
	while (out.size() < characters && byte < run.dx.size())
	{
		const auto lead = static_cast<unsigned char>(byte < run.ansi.size() ? run.ansi[byte] : 0);
		const std::size_t n = utf8 ? Utf8Length(lead) : doubleByte && lead >= 0x81 && lead <= 0xFE ? 2 : 1;
		double sum = 0;
		for (std::size_t k = 0; k < n && byte < run.dx.size(); ++k)
			sum += run.dx[byte++];
		out.push_back(sum);
	}
	return out;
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
	if (!(size > 0) || !std::isfinite(size))
		return;
	const TextPlacement place = Place(font, size, widthUnits);
	const double escapement = -font.escapement * std::numbers::pi / 1800;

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
		for (double d : CharacterAdvances(run, characters.size()))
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

	const unsigned horizontal = state.textAlign & kTaHorizontal;
	const unsigned vertical = state.textAlign & kTaVertical;
	const double x0 = horizontal == kTaCenter ? -width / 2 : horizontal == kTaRight ? -width : 0;
	const double baseline = vertical == kTaBaseline ? 0
	                        : vertical == kTaBottom ? -place.metrics.descent
	                                                : place.metrics.ascent;

	cairo_t* cr = m_surface->cr;
	// Upright labels of printable ASCII at their natural width, without a clip
	// box, are drawn in place, without a saved state: the glyph positions carry
	// the origin, and the label font stays selected for the next label.
	if (ascii && !advanced && escapement == 0 && place.xScale == 1 && !run.clipped)
	{
		cairo_new_path(cr);
		if (run.opaqueBox)
		{
			Box box;
			const Figure boxFigure{{run.box[0], run.box[1]}, {}};
			if (MakeBox(boxFigure, box))
			{
				cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
				SetColour(cr, state.bkColour);
				cairo_fill(cr);
			}
		}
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
		for (const text::ShapedRun::Stretch& stretch : whole->stretches)
		{
			glyphs.clear();
			for (std::size_t i = stretch.first; i < stretch.first + stretch.count; ++i)
				glyphs.push_back({whole->glyphs[i].index, whole->glyphs[i].x + left, whole->glyphs[i].y + top});
			const int count = static_cast<int>(glyphs.size());
			if (CompositeGlyphs(cr, stretch.font, glyphs.data(), count, state.textColour))
				continue;
			SetColour(cr, state.textColour);
			cairo_set_scaled_font(cr, stretch.font);
			m_surface->labelFont = stretch.font;
			const GlyphTurn turn;
			cairo_show_glyphs(cr, glyphs.data(), count);
		}
		return;
	}

	cairo_save(cr);
	cairo_new_path(cr);
	Box box;
	if ((run.opaqueBox || run.clipped) && MakeBox(Figure{{run.box[0], run.box[1]}, {}}, box))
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
		for (const text::ShapedRun::Stretch& stretch : whole->stretches)
		{
			cairo_set_scaled_font(cr, stretch.font);
			const GlyphTurn turn;
			cairo_show_glyphs(cr, whole->glyphs.data() + stretch.first, static_cast<int>(stretch.count));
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
