// Text on the cairo device.
//
// Contents: TextGeometry, where a run goes (its size and page, the DC's
// advances, width, alignment and the guard band's verdict); the glyph-vector
// builder; the four ways a run is drawn, from the cheapest up:
//   DrawLabel        upright printable ASCII at its natural width, unclipped,
//                    from the font's glyph table, in place;
//   DrawShapedLabel  other upright runs on a transparent background, from the
//                    glyphs of their shaped layout, in place;
//   DrawTransformed  everything else, in a saved state turned and scaled to
//                    text space: glyph table, shaped glyphs, the layout, or
//                    one layout per character at the DC's advances;
// and Text, which chooses; then the label reach the banded device plans
// with, and the measuring queries.
#include "cairo_strokes.h"
#include "cairo_surface.h"
#include "figure_geometry.h"
#include "glyph_compositor.h"
#include "glyph_turn.h"
#include "label_reach.h"
#include "text_engine.h"
#include "text_placement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace ziz
{
namespace
{

using namespace figure;
using stroke::SetColour;
using text::Place;
using text::TextPlacement;

// Room around a label's ink for antialiasing and for glyph positions rounded
// to whole pixels.
constexpr double kLabelInkMargin = 3;

// The largest factor by which a matrix stretches any direction.
double LargestStretch(const cairo_matrix_t& m)
{
	return text::LargestStretch(m.xx, m.yx, m.xy, m.yy);
}

// Where a run goes, in text space: x along the baseline from the reference
// point, y down.
struct TextGeometry
{
	bool advanced = false;                    // GM_ADVANCED: glyphs through the page transform
	cairo_matrix_t page{};                    // text space to device, but for the origin
	double stretch = 1;                       // the device's enlargement of text space
	TextPlacement place;                      // em, metrics and lfWidth's scale
	double escapement = 0;                    // radians, clockwise on the device
	text::SpacedRun spaced;                   // the characters at the DC's advances, when it gave them
	const text::AsciiGlyphs* ascii = nullptr; // plain ASCII from the glyph table
	const text::ShapedRun* whole = nullptr;   // or the shaped run, when no advances
	double width = 0;                         // the run's advance
	double x0 = 0;                            // where it starts from the reference point
	double baseline = 0;                      // the baseline below the reference point
	Box box{};                                // ExtTextOut's rectangle within the guard band
	bool boxInSight = false;                  // ... and any of it left
	bool textInSight = false;

	bool Upright() const { return !advanced && escapement == 0 && place.xScale == 1; }
};

// Sizes and the page of a run; false when it has no size to be drawn at.
// GM_COMPATIBLE: sizes in device pixels, upright on the device.
// GM_ADVANCED: sizes in logical units, glyphs through the page transform.
bool Size(cairo_t* cr, const DrawState& state, TextGeometry& g, double& size, double& widthUnits)
{
	const FontState& font = state.font;
	g.advanced = state.graphicsMode == GraphicsMode::Advanced;
	cairo_matrix_init_identity(&g.page);
	size = font.heightPixels;
	widthUnits = font.widthPixels;
	if (g.advanced)
	{
		const double det = state.page.Determinant();
		if (!std::isfinite(det) || det == 0)
			return false;
		cairo_matrix_init(&g.page, state.page.m11, state.page.m12, state.page.m21, state.page.m22, 0, 0);
		size = font.height != 0 ? std::abs(double(font.height)) : font.heightPixels / std::sqrt(std::abs(det));
		widthUnits = std::abs(double(font.width));
	}
	cairo_matrix_t toDevice;
	cairo_get_matrix(cr, &toDevice);
	cairo_matrix_multiply(&toDevice, &g.page, &toDevice);
	g.stretch = LargestStretch(toDevice);
	if (g.advanced)
	{
		// Logical units may be any size on the device. Counted in units of
		// the page's largest stretch instead, text space has the device's
		// scale, and Pango makes the font at about its size there: a text
		// a billionth of a unit high on a page that enlarges a billion times
		// is an ordinary label.
		if (!(g.stretch > 0) || !std::isfinite(g.stretch))
			return false;
		cairo_matrix_scale(&g.page, 1 / g.stretch, 1 / g.stretch);
		size *= g.stretch;
		widthUnits *= g.stretch;
		g.stretch = 1;
	}
	return size > 0 && std::isfinite(size);
}

// Per-character advances arrive in device pixels; in text space they are
// shorter or longer by the transform's scale along the baseline.
double BaselineScale(const TextGeometry& g)
{
	if (!g.advanced)
		return 1;
	double ux = std::cos(g.escapement), uy = std::sin(g.escapement);
	cairo_matrix_transform_distance(&g.page, &ux, &uy);
	return std::hypot(ux, uy);
}

// Everything Text needs to choose and draw; false for a run that shows
// nothing at all.
bool Measure(cairo_t* cr, const TextRun& run, const DrawState& state, const DeviceCaps& caps, TextGeometry& g)
{
	const FontState& font = state.font;
	double size = 0, widthUnits = 0;
	if (!Size(cr, state, g, size, widthUnits))
		return false;
	g.place = Place(font, size, widthUnits, g.stretch);
	// Whole turns make no difference; taken off first, the negation cannot
	// overflow (INT_MIN).
	g.escapement = -(font.escapement % 3600) * std::numbers::pi / 1800;

	// Plain ASCII labels come from the font's glyph table; other texts from
	// the glyphs of a layout of the whole run, shaped once per font and text
	// and drawn as measured (valid until the next text::Shaped call).
	if (!run.dx.empty())
	{
		g.spaced = text::Spaced(run, font, g.place, BaselineScale(g));
		g.width = g.spaced.width;
	}
	else if (text::IsPrintableAscii(run.utf8) && (g.ascii = text::Ascii(font, g.place.em)))
	{
		g.width = text::AsciiAdvance(*g.ascii, run.utf8) * g.place.xScale;
	}
	else
	{
		g.whole = &text::Shaped(font, g.place.em, run.utf8);
		g.width = g.whole->advance * g.place.xScale;
	}
	g.x0 = text::AlignedStart(state.textAlign, g.width);
	g.baseline = text::Baseline(state.textAlign, g.place.metrics);

	// Text and its box are cut to the guard band as lines are: the box keeps
	// the part that can show, and a run wholly beyond the band is out of sight
	// (drawn, cairo's fixed point would bring it back in elsewhere). No ink
	// lies farther from the reference point than the run's width, height and
	// one em for overhangs, however it is aligned and turned.
	const guard::Band band = stroke::GuardBand(caps, PenState{});
	const bool hasBox = (run.opaqueBox || run.clipped) && MakeBox(Figure{{run.box[0], run.box[1]}, {}}, g.box);
	g.boxInSight = hasBox && CutToBand(g.box, band);
	if (run.clipped && hasBox && !g.boxInSight)
		return false;
	const TextPlacement& p = g.place;
	const double reach =
	    (std::abs(g.x0) + g.width + p.metrics.ascent + p.metrics.descent + p.em) * std::max(1.0, g.stretch);
	g.textInSight = band.Reaches(run.origin, reach);
	return true;
}

// What the drawing functions use of the device's surface: the context, and
// the glyph buffer and label font kept between labels (see cairo_surface.h).
struct Canvas
{
	cairo_t* cr;
	std::vector<cairo_glyph_t>& glyphs;
	cairo_scaled_font_t*& labelFont;
};

// The glyph vector of a run of printable ASCII from the font's table, the
// first glyph's origin at (x, y).
void AsciiGlyphVector(const text::AsciiGlyphs& ascii, std::string_view utf8, double x, double y,
                      std::vector<cairo_glyph_t>& glyphs)
{
	glyphs.clear();
	for (char c : utf8)
	{
		const int i = c - text::AsciiGlyphs::kFirst;
		glyphs.push_back({ascii.glyph[i], x, y});
		x += ascii.advance[i];
	}
}

// Shows glyphs of one font in the text colour: composited straight into an
// image when the context allows it, else through cairo, in turn with the
// other painting threads.
void ShowGlyphs(cairo_t* cr, cairo_scaled_font_t* font, const std::vector<cairo_glyph_t>& glyphs, Colour colour,
                cairo_scaled_font_t*& labelFont)
{
	const int count = static_cast<int>(glyphs.size());
	if (CompositeGlyphs(cr, font, glyphs.data(), count, colour))
		return;
	SetColour(cr, colour);
	const bool newFont = labelFont != font;
	if (newFont)
	{
		cairo_set_scaled_font(cr, font);
		cairo_scaled_font_destroy(labelFont);
		labelFont = cairo_scaled_font_reference(font);
	}
	const GlyphTurn turn;
	if (newFont)
		text::KeepShownFont(cr);
	cairo_show_glyphs(cr, glyphs.data(), count);
}

// Upright labels of printable ASCII at their natural width, without a clip
// box, are drawn in place, without a saved state: the glyph positions carry
// the origin, and the label font stays selected for the next label. So is
// the box alone of a run out of sight.
void DrawLabel(const Canvas& s, const TextRun& run, const DrawState& state, const TextGeometry& g)
{
	cairo_t* cr = s.cr;
	cairo_new_path(cr);
	if (run.opaqueBox && g.boxInSight)
	{
		cairo_rectangle(cr, g.box.left, g.box.top, g.box.right - g.box.left, g.box.bottom - g.box.top);
		SetColour(cr, state.bkColour);
		cairo_fill(cr);
	}
	if (!g.textInSight)
		return;
	const double left = run.origin.x + g.x0;
	const double y = run.origin.y + g.baseline;
	const text::LineMetrics& m = g.place.metrics;
	if (state.bkOpaque)
	{
		cairo_rectangle(cr, left, y - m.ascent, g.width, m.ascent + m.descent);
		SetColour(cr, state.bkColour);
		cairo_fill(cr);
	}
	AsciiGlyphVector(*g.ascii, run.utf8, left, y, s.glyphs);
	ShowGlyphs(cr, g.ascii->font, s.glyphs, state.textColour, s.labelFont);
}

// Other upright labels shaped into glyphs, on a transparent background, are
// drawn in place alike, at the positions the layout's origin gives them.
void DrawShapedLabel(const Canvas& s, const TextRun& run, const DrawState& state, const TextGeometry& g)
{
	cairo_new_path(s.cr);
	const double left = run.origin.x + g.x0;
	const double top = run.origin.y + (g.baseline - g.whole->baseline);
	for (const text::ShapedRun::Stretch& piece : g.whole->stretches)
	{
		s.glyphs.clear();
		for (std::size_t i = piece.first; i < piece.first + piece.count; ++i)
			s.glyphs.push_back({g.whole->glyphs[i].index, g.whole->glyphs[i].x + left, g.whole->glyphs[i].y + top});
		ShowGlyphs(s.cr, piece.font, s.glyphs, state.textColour, s.labelFont);
	}
}

// A surface that keeps the text besides its glyphs (PDF) gets it from the
// layout, not from glyphs alone.
bool KeepsText(cairo_t* cr)
{
	return cairo_surface_has_show_text_glyphs(cairo_get_target(cr));
}

// Shows a layout with its logical left at x on the baseline.
void ShowLayout(cairo_t* cr, PangoLayout* layout, double x, const TextGeometry& g)
{
	cairo_save(cr);
	cairo_translate(cr, x, g.baseline - pango_layout_get_baseline(layout) / double(PANGO_SCALE));
	cairo_scale(cr, g.place.xScale, 1);
	cairo_move_to(cr, 0, 0);
	const GlyphTurn turn;
	text::KeepFontsShownBy(cr, layout);
	pango_cairo_show_layout(cr, layout);
	cairo_restore(cr);
}

// The run's glyphs in text space, scaled by lfWidth along the baseline.
void ShowTextSpaceGlyphs(const Canvas& s, const TextRun& run, const TextGeometry& g)
{
	cairo_t* cr = s.cr;
	cairo_save(cr);
	cairo_translate(cr, g.x0, g.ascii ? g.baseline : g.baseline - g.whole->baseline);
	cairo_scale(cr, g.place.xScale, 1);
	if (g.ascii)
	{
		AsciiGlyphVector(*g.ascii, run.utf8, 0, 0, s.glyphs);
		cairo_set_scaled_font(cr, g.ascii->font);
		const GlyphTurn turn;
		text::KeepShownFont(cr);
		cairo_show_glyphs(cr, s.glyphs.data(), static_cast<int>(s.glyphs.size()));
	}
	else
	{
		for (const text::ShapedRun::Stretch& piece : g.whole->stretches)
		{
			cairo_set_scaled_font(cr, piece.font);
			const GlyphTurn turn;
			text::KeepShownFont(cr);
			cairo_show_glyphs(cr, g.whole->glyphs.data() + piece.first, static_cast<int>(piece.count));
		}
	}
	cairo_restore(cr);
}

// Any run: in a saved state with the box (filled, or the clip), turned and
// scaled into text space, its background, and the glyphs by the cheapest
// way that draws them.
void DrawTransformed(const Canvas& s, const TextRun& run, const DrawState& state, const TextGeometry& g)
{
	cairo_t* cr = s.cr;
	const FontState& font = state.font;
	cairo_save(cr);
	cairo_new_path(cr);
	if (g.boxInSight)
	{
		cairo_rectangle(cr, g.box.left, g.box.top, g.box.right - g.box.left, g.box.bottom - g.box.top);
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
	cairo_transform(cr, &g.page);
	cairo_rotate(cr, g.escapement);
	const text::LineMetrics& m = g.place.metrics;
	if (state.bkOpaque)
	{
		cairo_rectangle(cr, g.x0, g.baseline - m.ascent, g.width, m.ascent + m.descent);
		SetColour(cr, state.bkColour);
		cairo_fill(cr);
	}
	SetColour(cr, state.textColour);
	if (g.ascii || (g.whole && g.whole->drawable && !KeepsText(cr)))
	{
		ShowTextSpaceGlyphs(s, run, g);
	}
	else if (g.whole)
	{
		ShowLayout(cr, text::Layout(font, g.place.em, run.utf8), g.x0, g);
	}
	else
	{
		double x = g.x0;
		for (std::size_t i = 0; i < g.spaced.characters.size(); ++i)
		{
			ShowLayout(cr, text::Layout(font, g.place.em, g.spaced.characters[i]), x, g);
			x += g.spaced.advances[i];
		}
	}
	cairo_restore(cr);
}

} // namespace

void CairoDevice::Text(const TextRun& run, const DrawState& state)
{
	if (!m_surface || !Finite(run.origin))
		return;
	const text::TextScope scope;
	const Canvas canvas{m_surface->cr, m_surface->glyphs, m_surface->labelFont};
	TextGeometry g;
	if (!Measure(canvas.cr, run, state, m_caps, g))
		return;
	if ((g.ascii && g.Upright() && !run.clipped) || !g.textInSight)
		DrawLabel(canvas, run, state, g);
	else if (g.whole && g.whole->drawable && g.Upright() && !run.clipped && !run.opaqueBox && !state.bkOpaque &&
	         !KeepsText(canvas.cr))
		DrawShapedLabel(canvas, run, state, g);
	else
		DrawTransformed(canvas, run, state, g);
}

bool CairoDevice::PlainLabelReach(const DrawState& state, LabelReach& reach) const
{
	const FontState& font = state.font;
	const double size = font.heightPixels;
	if (!m_surface || state.graphicsMode == GraphicsMode::Advanced || font.escapement % 3600 != 0 || !(size > 0) ||
	    !std::isfinite(size))
		return false;
	const text::TextScope scope;
	cairo_matrix_t toDevice;
	cairo_get_matrix(m_surface->cr, &toDevice);
	const TextPlacement place = Place(font, size, font.widthPixels, LargestStretch(toDevice));
	const text::AsciiGlyphs* ascii = text::Ascii(font, place.em);
	if (!ascii || place.xScale != 1)
		return false;
	// The glyphs' ink, and the background an OPAQUE mode fills behind them.
	const double baseline = text::Baseline(state.textAlign, place.metrics);
	static_assert(LabelReach::kFirst == text::AsciiGlyphs::kFirst &&
	              sizeof(LabelReach::advance) == sizeof(text::AsciiGlyphs::advance));
	reach.top = baseline + std::min(ascii->inkTop, -place.metrics.ascent) - kLabelInkMargin;
	reach.bottom = baseline + std::max(ascii->inkBottom, place.metrics.descent) + kLabelInkMargin;
	std::copy(std::begin(ascii->advance), std::end(ascii->advance), reach.advance.begin());
	reach.leftShare = text::LeftShare(state.textAlign);
	// No glyph's ink stands an em beyond its advance.
	reach.margin = place.em + kLabelInkMargin;
	return true;
}

TextExtent CairoDevice::MeasureText(std::string_view utf8, const FontState& font) const
{
	if (!(font.heightPixels > 0) || !std::isfinite(font.heightPixels))
		return {};
	const text::TextScope scope;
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
	const text::TextScope scope;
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
