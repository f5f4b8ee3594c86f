// Pango font descriptions, metrics and cached layouts for the cairo devices.
#include "text_engine.h"

#include "font_check.h"

#include <ziz/fonts.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <pthread.h>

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
// More distinct texts than this (a few megabytes of glyphs per thread: the
// names of the members and nodes of a large model) and the cache of shaped
// runs starts afresh.
constexpr std::size_t kMaxCachedRuns = 16384;
// Solid sources kept per thread: more colours than a drawing's pens and
// labels use at once.
constexpr std::size_t kSolidPatterns = 32;

// Objects made for a colour, kept for the next that asks for it; a new
// colour takes the slots in turn, releasing what was in its slot (a context
// still using a pattern keeps its own reference).
template <typename Object>
class ColourCache
{
public:
	template <typename Make, typename Release>
	Object* Get(Colour colour, Make make, Release release)
	{
		for (const Slot& slot : m_slots)
			if (slot.object && slot.colour == colour)
				return slot.object;
		Slot& slot = m_slots[m_next++ % kSolidPatterns];
		if (slot.object)
			release(slot.object);
		slot = {colour, make(colour)};
		return slot.object;
	}

	template <typename Release>
	void ReleaseAll(Release release)
	{
		for (const Slot& slot : m_slots)
			if (slot.object)
				release(slot.object);
	}

private:
	struct Slot
	{
		Colour colour = 0;
		Object* object = nullptr;
	};
	Slot m_slots[kSolidPatterns];
	std::size_t m_next = 0;
};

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

// A glyph of a scaled font.
struct GlyphKey
{
	cairo_scaled_font_t* font;
	unsigned long index;
	bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash
{
	std::size_t operator()(const GlyphKey& k) const
	{
		return std::hash<const void*>()(k.font) ^ (std::hash<unsigned long>()(k.index) * 0x9E3779B97F4A7C15ull);
	}
};

// One Pango context for all devices. Hinting is off so that measurements
// scale linearly and agree between the image, SVG and PDF surfaces.
struct Engine
{
	Engine()
	    : fontMap(pango_cairo_font_map_new())
	    , context(pango_font_map_create_context(fontMap))
	{
		cairo_font_options_t* options = cairo_font_options_create();
		cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
		cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
		cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
		pango_cairo_context_set_font_options(context, options);
		cairo_font_options_destroy(options);
		pango_context_set_round_glyph_positions(context, FALSE);
		pango_context_set_language(context, pango_language_from_string("en"));
	}

	~Engine()
	{
		solids.ReleaseAll(cairo_pattern_destroy);
		solidFills.ReleaseAll(pixman_image_unref);
		if (pixels.image)
			pixman_image_unref(pixels.image);
		ReleaseRuns();
		for (auto& [unused, glyphs] : ascii)
			if (glyphs)
				cairo_scaled_font_destroy(glyphs->font);
		for (auto& [unused, layout] : layouts)
			g_object_unref(layout);
		g_object_unref(context);
		g_object_unref(fontMap);
	}
	Engine(const Engine&) = delete;
	Engine& operator=(const Engine&) = delete;

	// The glyph images are keyed by font: they go whenever fonts may.
	void ResetGlyphs()
	{
		if (glyphCache)
			pixman_glyph_cache_destroy(glyphCache);
		glyphCache = nullptr;
		glyphBoxes.clear();
	}

	void ReleaseRuns()
	{
		ResetGlyphs();
		for (auto& [unused, run] : runs)
			for (const ShapedRun::Stretch& stretch : run.stretches)
				cairo_scaled_font_destroy(stretch.font);
		runs.clear();
	}

	PangoFontMap* fontMap;
	PangoContext* context;
	std::unordered_map<std::string, PangoLayout*> layouts;
	// Per font and size; null entries remember fonts without the ASCII path.
	std::unordered_map<std::string, std::unique_ptr<AsciiGlyphs>> ascii;
	std::unordered_map<std::string, ShapedRun> runs; // per font, size and text
	pixman_glyph_cache_t* glyphCache = nullptr;
	std::vector<pixman_glyph_t> placedGlyphs;
	std::unordered_map<GlyphKey, GlyphBox, GlyphKeyHash> glyphBoxes;
	ColourCache<cairo_pattern_t> solids;
	ColourCache<pixman_image_t> solidFills;
	struct Pixels
	{
		void* data = nullptr;
		int width = 0, height = 0, stride = 0;
		pixman_image_t* image = nullptr;
	} pixels;
	LastFace lastFace;
	LastAscii lastAscii;
	std::unordered_set<cairo_scaled_font_t*> kept; // the fonts this engine has given to Keep
};

// Every thread that draws text has an engine of its own: Pango's font maps,
// contexts and layouts, HarfBuzz's fonts and pixman's images are not made
// to be shared between threads. A worker's engine goes with its
// WorkerScope, a host thread's when the thread ends; what is left is
// released when the library is unloaded, if no cairo device is left then.
// Fontconfig is not shut down: cairo's font caches still hold its patterns at
// that point, and FcFini asserts on them. What fontconfig keeps until exit is
// listed in the leak checker's suppressions instead.
//
// What the threads do share is kept read-only: the metrics of each face,
// computed once under a lock, and every cairo scaled font an engine has
// met, held by one reference until unload. cairo's scaled fonts are the same
// objects for all threads (cairo finds them by face and size); one whose last
// reference goes on a thread while another thread takes it up again from
// cairo's font map trips cairo's own checks (cache_frozen), so none is let go
// while threads may draw.
void ReleaseThreadEngine(void* engine);

struct Shared
{
	std::recursive_mutex mutex; // guards all below; a face's metrics lay out texts
	std::unordered_set<Engine*> engines;
	std::unordered_map<std::string, LineMetrics> metrics; // per face at kReferenceEm; entries never move
	std::unordered_set<cairo_scaled_font_t*> fonts;       // one reference each
	pthread_key_t threadKey{};
	bool keyMade = false;
	std::atomic<int> liveDevices = 0; // band devices come and go on the workers

	Shared() { keyMade = pthread_key_create(&threadKey, ReleaseThreadEngine) == 0; }
	~Shared()
	{
		// The key's destructor is this library's code: no thread may call it
		// after the library is gone.
		if (keyMade)
			pthread_key_delete(threadKey);
		if (liveDevices > 0)
			return;
		for (Engine* engine : engines)
			delete engine;
		for (cairo_scaled_font_t* font : fonts)
			cairo_scaled_font_destroy(font);
	}
};
Shared theShared;

thread_local Engine* t_engine = nullptr;

Engine* NewThreadEngine()
{
	auto* engine = new Engine();
	std::lock_guard lock(theShared.mutex);
	theShared.engines.insert(engine);
	return engine;
}

void DeleteThreadEngine(Engine* engine)
{
	{
		std::lock_guard lock(theShared.mutex);
		theShared.engines.erase(engine);
	}
	delete engine;
}

// Called by the thread library as a host thread that drew text ends.
void ReleaseThreadEngine(void* engine)
{
	if (engine == t_engine)
		t_engine = nullptr;
	DeleteThreadEngine(static_cast<Engine*>(engine));
}

thread_local bool t_worker = false; // the engine goes with the WorkerScope, not the thread

Engine& TheEngine()
{
	if (!t_engine)
	{
		t_engine = NewThreadEngine();
		if (!t_worker && theShared.keyMade)
			pthread_setspecific(theShared.threadKey, t_engine);
	}
	return *t_engine;
}

// Holds `font` until unload, once per engine and once in all.
void Keep(Engine& engine, cairo_scaled_font_t* font)
{
	if (!font || !engine.kept.insert(font).second)
		return;
	std::lock_guard lock(theShared.mutex);
	if (theShared.fonts.insert(font).second)
		cairo_scaled_font_reference(font);
}

// Holds every font a laid-out text uses.
void KeepFontsOf(Engine& engine, PangoLayout* layout)
{
	for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
		for (GSList* item = static_cast<PangoLayoutLine*>(line->data)->runs; item; item = item->next)
			if (PangoFont* font = static_cast<const PangoGlyphItem*>(item->data)->item->analysis.font)
				Keep(engine, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)));
}

int WeightOf(const FontState& font)
{
	const int weight = font.weight <= 0 ? 400 : font.weight;
	return std::clamp(weight, 100, 1000);
}

PangoFontDescription* Describe(const FontState& font, double em)
{
	PangoFontDescription* desc = pango_font_description_new();
	const std::string families = FontFamiliesForFace(font.face);
	pango_font_description_set_family(desc, families.c_str());
	pango_font_description_set_weight(desc, static_cast<PangoWeight>(WeightOf(font)));
	pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
	const double clamped = std::clamp(em, kMinEm, kMaxEm);
	pango_font_description_set_absolute_size(desc, std::round(clamped * PANGO_SCALE));
	return desc;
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
	PangoFontDescription* desc = Describe(font, kReferenceEm);
	if (PangoFont* primary = pango_context_load_font(engine.context, desc))
	{
		PangoFontMetrics* fm = pango_font_get_metrics(primary, pango_language_from_string("en"));
		m.ascent = pango_font_metrics_get_ascent(fm) / double(PANGO_SCALE);
		m.descent = pango_font_metrics_get_descent(fm) / double(PANGO_SCALE);
		const double height = pango_font_metrics_get_height(fm) / double(PANGO_SCALE);
		m.lineGap = std::max(0.0, height - m.ascent - m.descent);
		m.aveCharWidth = pango_font_metrics_get_approximate_char_width(fm) / double(PANGO_SCALE);
		pango_font_metrics_unref(fm);
		Keep(engine, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(primary)));
		g_object_unref(primary);
	}
	pango_font_description_free(desc);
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

WorkerScope::WorkerScope()
{
	t_worker = true;
}

WorkerScope::~WorkerScope()
{
	if (t_engine)
		DeleteThreadEngine(t_engine);
	t_engine = nullptr;
	t_worker = false;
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
	PangoFontDescription* desc = Describe(font, kReferenceEm);
	PangoFont* primaryFont = pango_context_load_font(engine.context, desc);
	pango_font_description_free(desc);
	const FontFile primary = FileOf(primaryFont);
	if (primaryFont != nullptr)
		g_object_unref(primaryFont);
	if (utf8.empty())
		return primary;
	PangoLayoutIter* iter = pango_layout_get_iter(Layout(font, kReferenceEm, utf8));
	FontFile used = primary;
	do
	{
		const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
		if (run == nullptr)
			continue;
		FontFile file = FileOf(run->item->analysis.font);
		if (!file.path.empty() && file.path != primary.path)
		{
			used = std::move(file);
			break;
		}
	} while (pango_layout_iter_next_run(iter));
	pango_layout_iter_free(iter);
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
		{
			for (auto& [unused, layout] : engine.layouts)
				g_object_unref(layout);
			engine.layouts.clear();
		}
		NoteFaceDrawn(font.face);
		PangoLayout* layout = pango_layout_new(engine.context);
		PangoFontDescription* desc = Describe(font, em);
		pango_layout_set_font_description(layout, desc);
		pango_font_description_free(desc);
		PangoAttrList* attrs = pango_attr_list_new();
		pango_attr_list_insert(attrs, pango_attr_font_features_new("kern 0, liga 0, clig 0"));
		if (font.underline)
			pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
		if (font.strikeOut)
			pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
		pango_layout_set_attributes(layout, attrs);
		pango_attr_list_unref(attrs);
		found = engine.layouts.emplace(std::move(key), layout).first;
	}
	// Pango refuses malformed UTF-8; show replacement characters instead.
	if (g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr))
	{
		pango_layout_set_text(found->second, utf8.data(), static_cast<int>(utf8.size()));
	}
	else
	{
		gchar* valid = g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size()));
		pango_layout_set_text(found->second, valid, -1);
		g_free(valid);
	}
	KeepFontsOf(engine, found->second);
	return found->second;
}

namespace
{

// The glyphs of a layout where pango_cairo_show_layout puts them from the
// current point: the line from its logical left at its baseline, each run
// after the widths of those before it and at its own baseline shift, each
// glyph after the widths of those before it in its run, with its own offsets;
// empty glyphs are skipped. The same sums in the same order give the same
// positions.
ShapedRun ShapeRun(PangoLayout* layout, bool plain)
{
	ShapedRun out;
	out.advance = Advance(layout);
	out.baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
	if (!plain || pango_layout_get_line_count(layout) != 1)
		return out;
	PangoLayoutIter* iter = pango_layout_get_iter(layout);
	PangoRectangle logical;
	pango_layout_iter_get_line_extents(iter, nullptr, &logical);
	// Sums in 64 bits: widths of huge fonts overflow Pango's int units.
	const long long lineX = logical.x;
	const long long lineY = pango_layout_iter_get_baseline(iter);
	pango_layout_iter_free(iter);
	PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
	long long runX = 0;
	for (GSList* item = line ? line->runs : nullptr; item; item = item->next)
	{
		const auto* run = static_cast<const PangoGlyphItem*>(item->data);
		PangoFont* font = run->item->analysis.font;
		cairo_scaled_font_t* scaled = font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
		if (!scaled || run->start_x_offset != 0 || run->end_x_offset != 0)
			return out;
		// A run of a fallback face may sit off the line's baseline.
		const double baseX = 0.0 + double(lineX + runX) / PANGO_SCALE;
		const double baseY = 0.0 + double(lineY - run->y_offset) / PANGO_SCALE;
		const std::size_t first = out.glyphs.size();
		long long position = 0;
		for (int i = 0; i < run->glyphs->num_glyphs; ++i)
		{
			const PangoGlyphInfo& gi = run->glyphs->glyphs[i];
			if (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
				return out;
			if (gi.glyph != PANGO_GLYPH_EMPTY)
			{
				const double x = baseX + double(position + gi.geometry.x_offset) / PANGO_SCALE;
				const double y = gi.geometry.y_offset == 0 ? baseY : baseY + double(gi.geometry.y_offset) / PANGO_SCALE;
				out.glyphs.push_back({gi.glyph, x, y});
			}
			position += gi.geometry.width;
		}
		runX += position;
		out.stretches.push_back({cairo_scaled_font_reference(scaled), first, out.glyphs.size() - first});
	}
	out.drawable = true;
	return out;
}

} // namespace

const ShapedRun& Shaped(const FontState& font, double em, std::string_view utf8)
{
	Engine& engine = TheEngine();
	std::string key = SizedKey(font, em);
	key += '\x1f';
	key.append(utf8);
	if (auto found = engine.runs.find(key); found != engine.runs.end())
		return found->second;
	if (engine.runs.size() >= kMaxCachedRuns)
		engine.ReleaseRuns();
	ShapedRun run = ShapeRun(Layout(font, em, utf8), !font.underline && !font.strikeOut);
	if (!run.drawable)
	{ // a run only the layout draws holds no fonts
		for (const ShapedRun::Stretch& stretch : run.stretches)
			cairo_scaled_font_destroy(stretch.font);
		run.stretches.clear();
		run.glyphs.clear();
	}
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
		{
			engine.ResetGlyphs();
			for (auto& [unused, glyphs] : engine.ascii)
				if (glyphs)
					cairo_scaled_font_destroy(glyphs->font);
			engine.ascii.clear();
		}
		found = engine.ascii.emplace(std::move(key), ShapeAscii(font, em)).first;
	}
	last.font = font;
	last.size = size;
	last.glyphs = found->second.get();
	last.valid = true;
	return last.glyphs;
}

pixman_glyph_cache_t* GlyphCache()
{
	Engine& engine = TheEngine();
	if (!engine.glyphCache)
		engine.glyphCache = pixman_glyph_cache_create();
	return engine.glyphCache;
}

std::vector<pixman_glyph_t>& GlyphScratch()
{
	return TheEngine().placedGlyphs;
}

cairo_pattern_t* SolidPattern(Colour colour)
{
	return TheEngine().solids.Get(
	    colour,
	    [](Colour c) {
		    return cairo_pattern_create_rgb((c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
	    },
	    cairo_pattern_destroy);
}

pixman_image_t* SolidImage(Colour colour)
{
	return TheEngine().solidFills.Get(
	    colour,
	    [](Colour c) {
		    const auto channel = [c](int shift) {
			    return static_cast<uint16_t>(((c >> shift) & 0xFF) * 257);
		    };
		    const pixman_color_t solid{channel(0), channel(8), channel(16), 0xFFFF};
		    return pixman_image_create_solid_fill(&solid);
	    },
	    pixman_image_unref);
}

pixman_image_t* PixelsImage(void* pixels, int width, int height, int stride)
{
	Engine::Pixels& kept = TheEngine().pixels;
	if (kept.image && kept.data == pixels && kept.width == width && kept.height == height && kept.stride == stride)
		return kept.image;
	if (kept.image)
		pixman_image_unref(kept.image);
	kept = {pixels, width, height, stride,
	        pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, static_cast<uint32_t*>(pixels), stride)};
	return kept.image;
}

GlyphBox& GlyphBoxOf(cairo_scaled_font_t* font, unsigned long index)
{
	return TheEngine().glyphBoxes[GlyphKey{font, index}];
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
