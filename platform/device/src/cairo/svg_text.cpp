// Texts on the SVG device: a <text> element where readers have the face,
// the glyphs' outlines where they may not.
//
// Contents: TextSpace, the map from text space to the device; GlyphOutlines,
// the path cairo would fill for a run; the <text> element with its font
// attributes and positions; and SvgDevice::Text, which places the run as the
// cairo devices do and writes one of the two.
#include "cairo_handles.h"
#include "figure_geometry.h"
#include "guard_band.h"
#include "svg_document.h"
#include "svg_markup.h"
#include "text_engine.h"
#include "text_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ziz
{

using namespace figure;
using namespace svg;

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
	const handle::Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
	const handle::Context context(cairo_create(scratch.get()));
	cairo_t* cr = context.get();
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
			add(text::Layout(font, place.em, characters[i]), x);
			x += advances[i];
		}
	}
	cairo_identity_matrix(cr);
	const handle::Path path(cairo_copy_path(cr));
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
		if (state.textAlign.horizontal == HorizontalAlign::Center)
			out += " text-anchor=\"middle\"";
		else if (state.textAlign.horizontal == HorizontalAlign::Right)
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
			at += advances[i];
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
	const text::TextScope scope;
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
	text::SpacedRun spaced;
	double width = 0;
	if (!run.dx.empty())
	{
		const double turn = space.degrees * std::numbers::pi / 180;
		const double ux = std::cos(turn), uy = std::sin(turn);
		spaced =
		    text::Spaced(run, font, place, std::hypot(space.xx * ux + space.xy * uy, space.yx * ux + space.yy * uy));
		width = spaced.width;
	}
	else
	{
		const text::AsciiGlyphs* ascii = text::IsPrintableAscii(run.utf8) ? text::Ascii(font, place.em) : nullptr;
		width = (ascii ? text::AsciiAdvance(*ascii, run.utf8) : text::Shaped(font, place.em, run.utf8).advance) *
		        place.xScale;
	}
	const std::vector<std::string>& characters = spaced.characters;
	const std::vector<double>& advances = spaced.advances;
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
