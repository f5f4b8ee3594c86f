// Text through Pango for the cairo devices: font descriptions from the DC's
// font state, metrics, measuring, and laying out runs on a cairo context.
//
// Layouts are cached per font (family list, weight, style, decorations and
// size), so short labels in a font already seen reuse one layout and only
// change its text.
#pragma once

#include <ziz/device.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ziz::text
{

// The primary font's vertical metrics at one em size (units of the caller).
struct LineMetrics
{
	double ascent = 0;
	double descent = 0;
	double lineGap = 0;
	double aveCharWidth = 0;
	double maxCharWidth = 0;
	double capHeight = 0; // the top of "H" above the baseline
};

// The largest em size in device pixels a font is made at. FreeType keeps a
// size's pixels per em in 16 bits and refuses a font beyond them; Pango then
// warns, and leaks the font, at every paint. A margin below 65535 leaves room
// for rounding.
constexpr double kMaxEm = 65000;

// Cairo devices report their lifetime, so that fonts are released at unload
// only when no device can still use them.
void DeviceCreated();
void DeviceDestroyed();

// Every thread draws text with an engine of its own (font map, layouts,
// glyph tables), made at its first text. A host's thread keeps it until the
// thread ends; a thread of the library's own, between BeginWorker and
// EndWorker, releases it at EndWorker, so that joining the thread leaves
// nothing of it behind.
void BeginWorker();
void EndWorker();

// Every use of the text engine, and every drawing with the fonts it gives,
// is within a TextScope of the calling thread (scopes nest): between scopes
// the held scaled fonts (see KeepShownFont) may be trimmed, and a trim waits
// until no thread is in one.
class TextScope
{
public:
	TextScope();
	~TextScope();
	TextScope(const TextScope&) = delete;
	TextScope& operator=(const TextScope&) = delete;
};

// The em size for a font height: a negative height is the em size itself,
// a positive one the cell height (ascent + descent), converted by the face's
// own proportions. `size` is the magnitude in the caller's units.
double EmSize(const FontState& font, double size);

LineMetrics Metrics(const FontState& font, double em);

// The installed font that draws a text: the primary face of `font`, or, for
// a text with characters the primary face lacks (Chinese in a Latin face),
// the first fallback that draws them. Empty when fontconfig names no file.
struct FontFile
{
	std::string family;
	std::string path;
	int index = 0; // the face within a collection (.ttc)
};
FontFile FontFileFor(const FontState& font, std::string_view utf8);

// The scaled fonts cairo draws with are held like the fonts of the layouts:
// cairo makes them itself, at the show, from the selected font, the
// context's matrix and the surface's options (so even an upright label on
// an image is drawn with a font of cairo's making, not Pango's), and lets
// one go at the next restore or change of font. A font whose last reference
// goes on one thread while another thread takes it up from cairo's font map
// aborts the process (cache_frozen), so every font a context shows with is
// held before the show.
// KeepShownFont holds the font `cr` shows glyphs with now; KeepFontsShownBy
// those that showing `layout` at the context's matrix will use, and leaves
// the last of them selected.
void KeepShownFont(cairo_t* cr);
void KeepFontsShownBy(cairo_t* cr, PangoLayout* layout);

// How many scaled fonts are held, whether `font` is one of them, and how
// many trims have let held fonts go.
std::size_t HeldFonts();
bool IsHeld(cairo_scaled_font_t* font);
unsigned HeldFontTrims();
// The number of held fonts past which they are trimmed (2048; tests set
// fewer), and half of which the shaped runs may use before they start afresh.
void SetHeldFontLimit(std::size_t limit);

// A layout of `utf8` in `font` at `em`, owned by the cache: valid until the
// next call of Layout.
PangoLayout* Layout(const FontState& font, double em, std::string_view utf8);

// The advance width of a laid-out text in the layout's units.
double Advance(PangoLayout* layout);

// A text laid out once per font and size and kept as its glyphs, so that a
// repeated label in any script is drawn as an ASCII one is. The glyphs are
// the layout's own, placed as Pango's renderer places them: x and y in text
// space from the line's origin at the layout's baseline, and the cairo font
// of each stretch of glyphs. Drawing them with cairo_show_glyphs at the
// layout's origin gives what pango_cairo_show_layout gives.
struct ShapedRun
{
	struct Stretch
	{
		cairo_scaled_font_t* font; // owned by the engine's cache
		std::size_t first;         // into glyphs
		std::size_t count;
	};
	std::vector<cairo_glyph_t> glyphs;
	std::vector<Stretch> stretches;
	double advance = 0;    // as Advance() of the layout
	double baseline = 0;   // pango_layout_get_baseline, in the layout's units
	bool drawable = false; // false when only the layout can draw it (unknown glyphs, several lines)
};

// The run of `utf8` in `font` at `em`, owned by the cache: valid until the
// next call of Shaped.
const ShapedRun& Shaped(const FontState& font, double em, std::string_view utf8);

// Printable ASCII in one font, shaped once per font: labels of digits and
// Latin letters are drawn from this table without shaping them again. Like
// GDI's TextOut, neither this table nor the layouts kern or form ligatures,
// so both measure a text alike.
struct AsciiGlyphs
{
	static constexpr char kFirst = 0x20, kLast = 0x7E;
	cairo_scaled_font_t* font = nullptr; // owned by the engine's font cache
	unsigned glyph[kLast - kFirst + 1] = {};
	double advance[kLast - kFirst + 1] = {};
	// The highest and lowest ink of any of the glyphs, y down from the
	// baseline in pixels: no label of the table reaches beyond them.
	double inkTop = 0, inkBottom = 0;
};

// The table for `font` at `em`, or null when the font needs the full path
// (underline, strike-out, or a character the primary face lacks).
const AsciiGlyphs* Ascii(const FontState& font, double em);

// True for a text of printable ASCII characters only.
bool IsPrintableAscii(std::string_view text);

// The advance of `text` from the table; the text must be printable ASCII.
double AsciiAdvance(const AsciiGlyphs& glyphs, std::string_view text);

} // namespace ziz::text
