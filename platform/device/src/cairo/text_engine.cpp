// Pango font descriptions, metrics and cached layouts for the cairo devices.
//
// Contents: the per-thread Engine (Pango context, layouts, shaped runs,
// ASCII glyph tables) and what all threads share (face metrics, fonts kept
// until unload); face metrics at a reference size; the installed font file
// behind a text; cached layouts; shaped runs (shaped_run.cpp makes them);
// the ASCII glyph tables.
#include "text_engine.h"

#include "cairo_handles.h"
#include "font_check.h"
#include "per_thread.h"
#include "shaped_run.h"
#include "paint_resources.h"

#include <ziz/fonts.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace ziz::text
{
namespace
{

// Metrics are taken once per face at this em size and scaled.
constexpr double kReferenceEm = 1000;
// Smaller sizes are clamped: Pango sizes are ints in 1/1024 units. Larger
// ones stop at kMaxEm, which FreeType still accepts.
constexpr double kMinEm = 0.05;
// More distinct fonts than this and the layout cache starts afresh.
constexpr std::size_t kMaxCachedLayouts = 256;
// More held scaled fonts than this (a few kilobytes each, besides their
// glyphs: far more than a drawing uses at once) and the next thread to leave
// text lets those go that nothing else uses; then again at twice as many as
// were left.
constexpr std::size_t kHeldFontLimit = 2048;
// More distinct texts than this (a few megabytes of glyphs per thread: the
// names of the members and nodes of a large model) and the cache of shaped
// runs starts afresh.
constexpr std::size_t kMaxCachedRuns = 16384;
// ... and so it does when its runs use more than half the held-font limit
// (a zoom through many sizes), so that fonts no label uses any more can be
// trimmed.
// Labels come in runs of one font: the last face and the last ASCII table
// looked up answer again without building their keys. Entries of the metrics
// table never move or go; the ASCII table's last entry is forgotten whenever
// that table starts afresh.
struct LastFace
{
	std::string face;
	int weight = 0;
	bool italic = false;
	const LineMetrics* metrics = nullptr;
};
struct LastAscii
{
	FontState font;
	long size = 0; // the em size as the key has it, 1/1024 units
	const AsciiGlyphs* glyphs = nullptr;
	bool valid = false;
};

// One Pango context for all devices. Hinting is off so that measurements
// scale linearly and agree between the image, SVG and PDF surfaces.
struct Engine
{
	Engine()
	    : fontMap(pango_cairo_font_map_new())
	    , context(pango_font_map_create_context(fontMap.get()))
	{
		const handle::FontOptions options(cairo_font_options_create());
		cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
		cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
		cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
		pango_cairo_context_set_font_options(context.get(), options.get());
		pango_context_set_round_glyph_positions(context.get(), FALSE);
		pango_context_set_language(context.get(), pango_language_from_string("en"));
	}

	~Engine()
	{
		ReleaseRuns();
		ReleaseAscii();
	}
	Engine(const Engine&) = delete;
	Engine& operator=(const Engine&) = delete;

	// The glyph images the compositor keeps are keyed by font: they go
	// whenever fonts may.
	void ReleaseRuns()
	{
		paint::ForgetGlyphs();
		for (auto& [unused, run] : runs)
			for (const ShapedRun::Stretch& stretch : run.stretches)
				cairo_scaled_font_destroy(stretch.font);
		runs.clear();
		runFonts.clear();
	}

	void ReleaseAscii()
	{
		paint::ForgetGlyphs();
		for (auto& [unused, glyphs] : ascii)
			if (glyphs)
				cairo_scaled_font_destroy(glyphs->font);
		ascii.clear();
		lastAscii.valid = false;
	}

	// The context goes after the layouts made on it, the font map after it.
	handle::GObject<PangoFontMap> fontMap;
	handle::GObject<PangoContext> context;
	std::unordered_map<std::string, handle::GObject<PangoLayout>> layouts;
	// Per font and size; null entries remember fonts without the ASCII path.
	std::unordered_map<std::string, std::unique_ptr<AsciiGlyphs>> ascii;
	std::unordered_map<std::string, ShapedRun> runs;   // per font, size and text
	std::unordered_set<cairo_scaled_font_t*> runFonts; // the fonts of their stretches
	LastFace lastFace;
	LastAscii lastAscii;
	std::unordered_set<cairo_scaled_font_t*> kept; // the fonts this engine has given to Keep
	unsigned keptRound = 0;                        // the trim `kept` was last cleared for
	int scopes = 0;                                // TextScopes open on the engine's thread
	std::atomic<bool> inText = false;              // while one is: the trim waits for it
};

// Every thread that draws text has an engine of its own: Pango's font maps,
// contexts and layouts and HarfBuzz's fonts are not made
// to be shared between threads. A worker's engine goes at its
// EndWorker, a host thread's when the thread ends; what is left is
// released when the library is unloaded, if no cairo device is left then.
// Fontconfig is not shut down: cairo's font caches still hold its patterns at
// that point, and FcFini asserts on them. What fontconfig keeps until exit is
// listed in the leak checker's suppressions instead.
//
// What the threads do share is kept read-only: the metrics of each face,
// computed once under a lock, and every cairo scaled font an engine has
// met, held by one reference. cairo's scaled fonts are the same objects for
// all threads (cairo finds them by face, matrix and options); one whose last
// reference goes on a thread while another thread takes it up again from
// cairo's font map trips cairo's own checks (cache_frozen), so none is let go
// while threads may draw. A font goes only in a trim (TrimHeldFonts): while
// no thread is in text, and only when nothing but the hold refers to it.
struct Shared
{
	std::recursive_mutex mutex;                           // guards metrics and fonts; a face's metrics lay out texts
	std::unordered_map<std::string, LineMetrics> metrics; // per face at kReferenceEm; entries never move
	std::unordered_set<cairo_scaled_font_t*> fonts;       // one reference each
	std::atomic<std::size_t> held = 0;                    // fonts.size(), read without the lock
	std::atomic<std::size_t> limit = kHeldFontLimit;
	std::atomic<std::size_t> trimAt = kHeldFontLimit;
	std::atomic<unsigned> trims = 0;    // trims done: engines' `kept` older than that is stale
	std::atomic<bool> trimming = false; // no TextScope opens while set
	std::atomic<int> liveDevices = 0;   // band devices come and go on the workers

	~Shared()
	{
		if (liveDevices > 0)
			return;
		for (cairo_scaled_font_t* font : fonts)
			cairo_scaled_font_destroy(font);
	}
};
Shared theShared;

// Made after theShared, so gone before it: the engines go before the fonts.
PerThread<Engine> theEngines([] { return theShared.liveDevices == 0; });

Engine& TheEngine()
{
	return theEngines.Mine();
}

// Holds `font` until a trim lets it go, once per engine and once in all.
void Keep(Engine& engine, cairo_scaled_font_t* font)
{
	if (const unsigned trims = theShared.trims; engine.keptRound != trims)
	{ // a font this engine held may be gone since, and another made at its address
		engine.kept.clear();
		engine.keptRound = trims;
	}
	if (!font || !engine.kept.insert(font).second)
		return;
	std::lock_guard lock(theShared.mutex);
	if (theShared.fonts.insert(font).second)
	{
		cairo_scaled_font_reference(font);
		theShared.held = theShared.fonts.size();
	}
}

// Lets the held fonts go that only the hold refers to, while every other
// thread waits outside text: none can then be making one of them again in
// cairo's font map, nor be letting go of a reference of its own (it has none),
// so each one's last reference goes here with no other thread in cairo's
// fonts. The fonts in use stay: those of live contexts, layouts, shaped runs
// and glyph tables, and cairo's most recently used one.
void TrimHeldFonts()
{
	if (theShared.trimming.exchange(true))
		return; // another thread trims
	theEngines.WithAll([](const std::unordered_set<Engine*>& engines) {
		for (const Engine* engine : engines)
			while (engine->inText.load())
				std::this_thread::yield();
		std::lock_guard lock(theShared.mutex);
		for (auto font = theShared.fonts.begin(); font != theShared.fonts.end();)
			if (cairo_scaled_font_get_reference_count(*font) == 1)
			{
				cairo_scaled_font_destroy(*font);
				font = theShared.fonts.erase(font);
			}
			else
				++font;
		theShared.held = theShared.fonts.size();
		theShared.trimAt = std::max(theShared.limit.load(), 2 * theShared.fonts.size());
		++theShared.trims;
	});
	theShared.trimming = false;
}

// Holds every font a laid-out text uses.
void KeepFontsOf(Engine& engine, PangoLayout* layout)
{
	for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
		for (GSList* item = static_cast<PangoLayoutLine*>(line->data)->runs; item; item = item->next)
			if (PangoFont* font = static_cast<const PangoGlyphItem*>(item->data)->item->analysis.font)
				Keep(engine, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)));
}

} // namespace

TextScope::TextScope()
{
	Engine& engine = TheEngine();
	if (engine.scopes++ > 0)
		return;
	for (;;)
	{ // announced first, then the trim looked for: a trim that starts later waits for this scope
		engine.inText = true;
		if (!theShared.trimming)
			break;
		engine.inText = false;
		while (theShared.trimming)
			std::this_thread::yield();
	}
}

TextScope::~TextScope()
{
	Engine& engine = TheEngine();
	if (--engine.scopes > 0)
		return;
	engine.inText = false;
	if (theShared.held > theShared.trimAt)
		TrimHeldFonts();
}

void KeepShownFont(cairo_t* cr)
{
	cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
	if (cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS)
		Keep(TheEngine(), font);
}

void KeepFontsShownBy(cairo_t* cr, PangoLayout* layout)
{
	for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
		for (GSList* item = static_cast<PangoLayoutLine*>(line->data)->runs; item; item = item->next)
			if (PangoFont* font = static_cast<const PangoGlyphItem*>(item->data)->item->analysis.font)
				if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)))
				{
					cairo_set_scaled_font(cr, scaled);
					KeepShownFont(cr);
				}
}

std::size_t HeldFonts()
{
	std::lock_guard lock(theShared.mutex);
	return theShared.fonts.size();
}

bool IsHeld(cairo_scaled_font_t* font)
{
	std::lock_guard lock(theShared.mutex);
	return theShared.fonts.count(font) != 0;
}

unsigned HeldFontTrims()
{
	return theShared.trims;
}

void SetHeldFontLimit(std::size_t limit)
{
	std::lock_guard lock(theShared.mutex);
	theShared.limit = limit;
	theShared.trimAt = limit;
}

namespace
{

int WeightOf(const FontState& font)
{
	const int weight = font.weight <= 0 ? 400 : font.weight;
	return std::clamp(weight, 100, 1000);
}

handle::FontDescription Describe(const FontState& font, double em)
{
	handle::FontDescription owned(pango_font_description_new());
	PangoFontDescription* desc = owned.get();
	const std::string families = FontFamiliesForFace(font.face);
	pango_font_description_set_family(desc, families.c_str());
	pango_font_description_set_weight(desc, static_cast<PangoWeight>(WeightOf(font)));
	pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
	const double clamped = std::clamp(em, kMinEm, kMaxEm);
	pango_font_description_set_absolute_size(desc, std::round(clamped * PANGO_SCALE));
	return owned;
}

std::string FaceKey(const FontState& font)
{
	return font.face + '\x1f' + std::to_string(WeightOf(font)) + (font.italic ? "i" : "r");
}

double Width(const FontState& font, double em, const char* sample)
{
	return Advance(Layout(font, em, sample));
}

// The ink of "H" above the baseline at the reference size.
double CapHeight(const FontState& font)
{
	PangoLayout* layout = Layout(font, kReferenceEm, "H");
	PangoRectangle ink;
	pango_layout_get_extents(layout, &ink, nullptr);
	return (pango_layout_get_baseline(layout) - ink.y) / double(PANGO_SCALE);
}

// Computed by one thread at a time: HarfBuzz's lazily loaded tables behind
// Pango's metrics have come back empty (an average width of 0) when several
// threads asked at once.
const LineMetrics& FindReferenceMetrics(const FontState& font)
{
	Engine& engine = TheEngine();
	const std::string key = FaceKey(font);
	std::lock_guard lock(theShared.mutex);
	if (auto found = theShared.metrics.find(key); found != theShared.metrics.end())
		return found->second;

	LineMetrics m;
	if (const handle::GObject<PangoFont> primary{
	        pango_context_load_font(engine.context.get(), Describe(font, kReferenceEm).get())})
	{
		const handle::FontMetrics fm(pango_font_get_metrics(primary.get(), pango_language_from_string("en")));
		m.ascent = pango_font_metrics_get_ascent(fm.get()) / double(PANGO_SCALE);
		m.descent = pango_font_metrics_get_descent(fm.get()) / double(PANGO_SCALE);
		const double height = pango_font_metrics_get_height(fm.get()) / double(PANGO_SCALE);
		m.lineGap = std::max(0.0, height - m.ascent - m.descent);
		m.aveCharWidth = pango_font_metrics_get_approximate_char_width(fm.get()) / double(PANGO_SCALE);
		Keep(engine, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(primary.get())));
	}
	if (m.ascent + m.descent <= 0)
	{ // no font at all: the plain proportions
		m.ascent = 0.8 * kReferenceEm;
		m.descent = 0.2 * kReferenceEm;
	}
	FontState plain = font;
	plain.underline = plain.strikeOut = false;
	m.maxCharWidth = std::max({m.aveCharWidth, Width(plain, kReferenceEm, "W"), Width(plain, kReferenceEm, "M")});
	m.capHeight = CapHeight(plain);
	if (m.capHeight <= 0)
		m.capHeight = 0.7 * m.ascent; // a face without "H": the usual proportion
	return theShared.metrics.emplace(key, m).first->second;
}

const LineMetrics& ReferenceMetrics(const FontState& font)
{
	LastFace& last = TheEngine().lastFace;
	if (last.metrics && last.weight == WeightOf(font) && last.italic == font.italic && last.face == font.face)
		return *last.metrics;
	const LineMetrics& m = FindReferenceMetrics(font);
	last.face = font.face;
	last.weight = WeightOf(font);
	last.italic = font.italic;
	last.metrics = &m;
	return m;
}

} // namespace

void DeviceCreated()
{
	++theShared.liveDevices;
}
void DeviceDestroyed()
{
	--theShared.liveDevices;
}

void BeginWorker()
{
	PerThread<Engine>::BeginWorker();
}

void EndWorker()
{
	theEngines.EndWorker();
}

double EmSize(const FontState& font, double size)
{
	if (!font.IsCellHeight())
		return size;
	const LineMetrics& m = ReferenceMetrics(font);
	return size * kReferenceEm / (m.ascent + m.descent);
}

LineMetrics Metrics(const FontState& font, double em)
{
	const double k = em / kReferenceEm;
	const LineMetrics& m = ReferenceMetrics(font);
	return {m.ascent * k, m.descent * k, m.lineGap * k, m.aveCharWidth * k, m.maxCharWidth * k, m.capHeight * k};
}

namespace
{

FontFile FileOf(PangoFont* font)
{
	FontFile file;
	if (font == nullptr || !PANGO_IS_FC_FONT(font))
		return file;
	FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
	FcChar8* value = nullptr;
	if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) == FcResultMatch)
		file.family = reinterpret_cast<const char*>(value);
	if (FcPatternGetString(pattern, FC_FILE, 0, &value) == FcResultMatch)
		file.path = reinterpret_cast<const char*>(value);
	FcPatternGetInteger(pattern, FC_INDEX, 0, &file.index);
	return file;
}

} // namespace

FontFile FontFileFor(const FontState& font, std::string_view utf8)
{
	Engine& engine = TheEngine();
	const handle::GObject<PangoFont> primaryFont{
	    pango_context_load_font(engine.context.get(), Describe(font, kReferenceEm).get())};
	const FontFile primary = FileOf(primaryFont.get());
	if (utf8.empty())
		return primary;
	const handle::LayoutIter iter(pango_layout_get_iter(Layout(font, kReferenceEm, utf8)));
	FontFile used = primary;
	do
	{
		const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter.get());
		if (run == nullptr)
			continue;
		FontFile file = FileOf(run->item->analysis.font);
		if (!file.path.empty() && file.path != primary.path)
		{
			used = std::move(file);
			break;
		}
	} while (pango_layout_iter_next_run(iter.get()));
	return used;
}

namespace
{

// The em size as Pango takes it, in 1/1024 units.
long PangoSize(double em)
{
	return std::lround(std::clamp(em, kMinEm, kMaxEm) * PANGO_SCALE);
}

std::string SizedKey(const FontState& font, double em)
{
	return FaceKey(font) + (font.underline ? "u" : "") + (font.strikeOut ? "s" : "") + '\x1f' +
	       std::to_string(PangoSize(em));
}

} // namespace

PangoLayout* Layout(const FontState& font, double em, std::string_view utf8)
{
	Engine& engine = TheEngine();
	std::string key = SizedKey(font, em);
	auto found = engine.layouts.find(key);
	if (found == engine.layouts.end())
	{
		if (engine.layouts.size() >= kMaxCachedLayouts)
			engine.layouts.clear();
		NoteFaceDrawn(font.face);
		handle::GObject<PangoLayout> layout(pango_layout_new(engine.context.get()));
		pango_layout_set_font_description(layout.get(), Describe(font, em).get());
		const handle::AttrList attrs(pango_attr_list_new());
		pango_attr_list_insert(attrs.get(), pango_attr_font_features_new("kern 0, liga 0, clig 0"));
		if (font.underline)
			pango_attr_list_insert(attrs.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
		if (font.strikeOut)
			pango_attr_list_insert(attrs.get(), pango_attr_strikethrough_new(TRUE));
		pango_layout_set_attributes(layout.get(), attrs.get());
		found = engine.layouts.emplace(std::move(key), std::move(layout)).first;
	}
	PangoLayout* layout = found->second.get();
	// Pango refuses malformed UTF-8; show replacement characters instead.
	if (g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr))
	{
		pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
	}
	else
	{
		gchar* valid = g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size()));
		pango_layout_set_text(layout, valid, -1);
		g_free(valid);
	}
	KeepFontsOf(engine, layout);
	return layout;
}

const ShapedRun& Shaped(const FontState& font, double em, std::string_view utf8)
{
	Engine& engine = TheEngine();
	std::string key = SizedKey(font, em);
	key += '\x1f';
	key.append(utf8);
	if (auto found = engine.runs.find(key); found != engine.runs.end())
		return found->second;
	if (engine.runs.size() >= kMaxCachedRuns || engine.runFonts.size() >= theShared.limit / 2)
		engine.ReleaseRuns();
	ShapedRun run = ShapeRun(Layout(font, em, utf8), !font.underline && !font.strikeOut);
	if (!run.drawable)
	{ // a run only the layout draws holds no fonts
		for (const ShapedRun::Stretch& stretch : run.stretches)
			cairo_scaled_font_destroy(stretch.font);
		run.stretches.clear();
		run.glyphs.clear();
	}
	for (const ShapedRun::Stretch& stretch : run.stretches)
		engine.runFonts.insert(stretch.font);
	return engine.runs.emplace(std::move(key), std::move(run)).first->second;
}

namespace
{

// Shapes each printable ASCII character alone; every one must come from the
// same (primary) font for the table to stand in for the layout.
std::unique_ptr<AsciiGlyphs> ShapeAscii(const FontState& font, double em)
{
	auto glyphs = std::make_unique<AsciiGlyphs>();
	PangoFont* common = nullptr;
	for (char c = AsciiGlyphs::kFirst; c <= AsciiGlyphs::kLast; ++c)
	{
		PangoLayout* layout = Layout(font, em, std::string_view(&c, 1));
		PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
		if (!line || !line->runs || line->runs->next)
			return nullptr;
		const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
		if (run->glyphs->num_glyphs != 1)
			return nullptr;
		const PangoGlyphInfo& info = run->glyphs->glyphs[0];
		if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
			return nullptr;
		if (common && run->item->analysis.font != common)
			return nullptr;
		common = run->item->analysis.font;
		glyphs->glyph[c - AsciiGlyphs::kFirst] = info.glyph;
		glyphs->advance[c - AsciiGlyphs::kFirst] = info.geometry.width / double(PANGO_SCALE);
	}
	cairo_scaled_font_t* scaled = common ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(common)) : nullptr;
	if (!scaled)
		return nullptr;
	glyphs->font = cairo_scaled_font_reference(scaled);
	for (unsigned index : glyphs->glyph)
	{
		cairo_glyph_t glyph{index, 0, 0};
		cairo_text_extents_t e;
		cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &e);
		glyphs->inkTop = std::min(glyphs->inkTop, e.y_bearing);
		glyphs->inkBottom = std::max(glyphs->inkBottom, e.y_bearing + e.height);
	}
	return glyphs;
}

} // namespace

const AsciiGlyphs* Ascii(const FontState& font, double em)
{
	if (font.underline || font.strikeOut)
		return nullptr;
	Engine& engine = TheEngine();
	LastAscii& last = engine.lastAscii;
	const long size = PangoSize(em);
	// The key names the face, weight, style and size: the same for these.
	if (last.valid && last.size == size && last.font.weight == font.weight && last.font.italic == font.italic &&
	    last.font.face == font.face)
		return last.glyphs;
	std::string key = SizedKey(font, em);
	auto found = engine.ascii.find(key);
	if (found == engine.ascii.end())
	{
		if (engine.ascii.size() >= kMaxCachedLayouts)
			engine.ReleaseAscii();
		found = engine.ascii.emplace(std::move(key), ShapeAscii(font, em)).first;
	}
	last.font = font;
	last.size = size;
	last.glyphs = found->second.get();
	last.valid = true;
	return last.glyphs;
}

bool IsPrintableAscii(std::string_view text)
{
	return std::all_of(text.begin(), text.end(),
	                   [](char c) { return c >= AsciiGlyphs::kFirst && c <= AsciiGlyphs::kLast; });
}

double AsciiAdvance(const AsciiGlyphs& glyphs, std::string_view text)
{
	double width = 0;
	for (char c : text)
		width += glyphs.advance[c - AsciiGlyphs::kFirst];
	return width;
}

double Advance(PangoLayout* layout)
{
	PangoRectangle logical;
	pango_layout_get_extents(layout, nullptr, &logical);
	return logical.width / double(PANGO_SCALE);
}

} // namespace ziz::text
