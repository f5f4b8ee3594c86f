// The per-thread paint resources.
#include "paint_resources.h"

#include "cairo_handles.h"
#include "per_thread.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace ziz::paint
{
namespace
{

// Solid sources kept per thread: more colours than a drawing's pens and
// labels use at once.
constexpr std::size_t kColourSlots = 32;

// Objects made for a colour, kept for the next that asks for it; a new
// colour takes the slots in turn, releasing what was in its slot (a context
// still using a pattern keeps its own reference).
template <typename Object, auto Release>
class ColourCache
{
public:
	template <typename Make>
	Object* Get(Colour colour, Make make)
	{
		for (const Slot& slot : m_slots)
			if (slot.object && slot.colour == colour)
				return slot.object.get();
		Slot& slot = m_slots[m_next++ % kColourSlots];
		slot.colour = colour;
		slot.object.reset(make(colour));
		return slot.object.get();
	}

private:
	struct Slot
	{
		Colour colour = 0;
		std::unique_ptr<Object, handle::Releaser<Release>> object;
	};
	Slot m_slots[kColourSlots];
	std::size_t m_next = 0;
};

using GlyphImages = std::unique_ptr<pixman_glyph_cache_t, handle::Releaser<pixman_glyph_cache_destroy>>;
using Image = std::unique_ptr<pixman_image_t, handle::Releaser<pixman_image_unref>>;

struct Resources
{
	ColourCache<cairo_pattern_t, cairo_pattern_destroy> solids;
	ColourCache<pixman_image_t, pixman_image_unref> solidFills;
	struct Pixels
	{
		void* data = nullptr;
		int width = 0, height = 0, stride = 0;
		Image image;
	} pixels;
	GlyphImages glyphCache;
	std::vector<pixman_glyph_t> placedGlyphs;
	// Each font's boxes where a new entry moves none of them, and the
	// font last asked for, as runs of one font follow each other.
	std::unordered_map<cairo_scaled_font_t*, std::unique_ptr<FontGlyphBoxes>> glyphBoxes;
	cairo_scaled_font_t* lastBoxFont = nullptr;
	FontGlyphBoxes* lastBoxes = nullptr;
};

PerThread<Resources> theResources;

inline Resources& Mine()
{
	return theResources.Mine();
}

} // namespace

void BeginWorker()
{
	PerThread<Resources>::BeginWorker();
}

void EndWorker()
{
	theResources.EndWorker();
}

cairo_pattern_t* SolidPattern(Colour colour)
{
	return Mine().solids.Get(colour, [](Colour c) {
		return cairo_pattern_create_rgb((c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
	});
}

pixman_image_t* SolidImage(Colour colour)
{
	return Mine().solidFills.Get(colour, [](Colour c) {
		const auto channel = [c](int shift) {
			return static_cast<uint16_t>(((c >> shift) & 0xFF) * 257);
		};
		const pixman_color_t solid{channel(0), channel(8), channel(16), 0xFFFF};
		return pixman_image_create_solid_fill(&solid);
	});
}

pixman_image_t* PixelsImage(void* pixels, int width, int height, int stride)
{
	Resources::Pixels& kept = Mine().pixels;
	if (kept.image && kept.data == pixels && kept.width == width && kept.height == height && kept.stride == stride)
		return kept.image.get();
	kept.image.reset(pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, static_cast<uint32_t*>(pixels), stride));
	kept.data = pixels;
	kept.width = width;
	kept.height = height;
	kept.stride = stride;
	return kept.image.get();
}

pixman_glyph_cache_t* GlyphCache()
{
	Resources& mine = Mine();
	if (!mine.glyphCache)
		mine.glyphCache.reset(pixman_glyph_cache_create());
	return mine.glyphCache.get();
}

std::vector<pixman_glyph_t>& GlyphScratch()
{
	return Mine().placedGlyphs;
}

GlyphBox& FontGlyphBoxes::Unpaged(unsigned long index)
{
	if (index >= kPagedGlyphs)
		return m_beyond[index];
	const unsigned long page = index / kPageGlyphs;
	if (page >= m_pages.size())
		m_pages.resize(page + 1);
	if (!m_pages[page])
		m_pages[page] = std::make_unique<Page>();
	return (*m_pages[page])[index % kPageGlyphs];
}

FontGlyphBoxes& GlyphBoxesOf(cairo_scaled_font_t* font)
{
	Resources& mine = Mine();
	if (mine.lastBoxes && mine.lastBoxFont == font)
		return *mine.lastBoxes;
	std::unique_ptr<FontGlyphBoxes>& boxes = mine.glyphBoxes[font];
	if (!boxes)
		boxes = std::make_unique<FontGlyphBoxes>();
	mine.lastBoxFont = font;
	mine.lastBoxes = boxes.get();
	return *boxes;
}

void ForgetGlyphs()
{
	Resources* mine = PerThread<Resources>::IfMade();
	if (!mine)
		return;
	mine->glyphCache.reset();
	mine->glyphBoxes.clear();
	mine->lastBoxFont = nullptr;
	mine->lastBoxes = nullptr;
}

} // namespace ziz::paint
