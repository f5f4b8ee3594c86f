// The repaint baselines: the same lines and texts that the units draw through
// a DC and the cairo device, written directly against cairo for the benchmark.
// They read the units' data, do their own projection, mapping and number
// formatting, and draw with the settings the device uses: strokes one pixel
// wide through pixel centres with cairo's default antialiasing, text in the
// same face and size with grey antialiasing and no hinting, drawn with
// cairo_show_glyphs from glyphs looked up once per font.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "BenchScene.h"

namespace bench
{
// Logical -> device of the view's anisotropic mapping on the picture.
struct Mapping
{
	double dScaleX, dScaleY;
	double dOriginX, dOriginY; // the logical point at device (0, 0)

	double DeviceX(int x) const { return (x - dOriginX) * dScaleX; }
	double DeviceY(int y) const { return (y - dOriginY) * dScaleY; }
};
Mapping MappingOf(CBenchView& view, int cx = kImageWidth, int cy = kImageHeight);

// Printable ASCII of one font at one size, looked up once.
class CDirectFont
{
public:
	CDirectFont(const char* pszFamily, double dEmPixels);
	~CDirectFont();
	CDirectFont(const CDirectFont&) = delete;
	CDirectFont& operator=(const CDirectFont&) = delete;

	// Writes text with its top-left corner at (x, y), as TA_TOP | TA_LEFT.
	void Show(cairo_t* cr, double x, double y, const char* pszText) const;
	void Select(cairo_t* cr) const { cairo_set_scaled_font(cr, m_pFont); }

private:
	static constexpr char kFirst = 0x20, kLast = 0x7E;
	cairo_scaled_font_t* m_pFont;
	unsigned long m_glyph[kLast - kFirst + 1];
	double m_dAdvance[kLast - kFirst + 1];
	double m_dAscent;
};

// The face and size of the DC font the benchmarks select (DEFAULT_GUI_FONT).
constexpr const char* kLabelFamily = "Liberation Sans";
constexpr double kLabelEmPixels = 11.0;

// The scene of the units' Draw, drawn directly: every member's axis, its
// diagrams and its labels, in the units' order.
void DrawDirect2D(cairo_t* cr, const CDirectFont& font, const Mapping& map, const Units2D& units, double dEffectScale);
void DrawDirect3D(cairo_t* cr, const CDirectFont& font, const Mapping& map, const Units3D& units, double dEffectScale,
                  bool bEffectBound);
// The frame's primitives as the DC handed them to its device, recorded once
// and replayed with plain cairo calls, as a host that keeps the lines and
// texts of a frame could draw them: each line a path stroked one pixel wide
// through pixel centres, each text one cairo_show_text in the font selected
// once, placed by the text alignment the DC had.
class CCairoReplay
{
public:
	// Records what `draw` draws through a DC prepared as the host's.
	template <class Scene>
	explicit CCairoReplay(Scene& scene)
	{
		Record([&scene](CDC& dc) { scene.Draw(dc); }, scene.holder);
	}

	void Replay(cairo_t* cr) const;
	std::size_t Lines() const { return m_lines.size(); }
	std::size_t Texts() const { return m_texts.size(); }

private:
	struct Line
	{
		std::size_t first, count; // into m_points
		double r, g, b;
	};
	struct Text
	{
		double x, y;
		unsigned align;
		double r, g, b;
		std::string utf8;
	};
	void Record(const std::function<void(CDC&)>& draw, CViewHolder& holder);

	std::vector<double> m_points; // x, y pairs
	std::vector<Line> m_lines;
	std::vector<Text> m_texts;
	std::string m_face;
	double m_dEmPixels = 11;
};
} // namespace bench
