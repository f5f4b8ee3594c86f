// The per-thread objects painting reuses from one primitive to the next:
// solid sources of the colours in use, pixman images for compositing glyphs,
// and the glyph images and boxes the compositor has rendered. Each thread
// keeps its own, made at first use: cairo's pool of freed patterns and
// pixman's images are shared or unsafe between threads. A host's thread keeps
// them until it ends; a thread of the library's own releases them with
// EndWorker, so that joining it leaves nothing behind.
#pragma once

#include <ziz/device.h>

#include <cairo.h>
#include <pixman.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

// Internal to the device library: called directly, never exported.
#pragma GCC visibility push(hidden)

namespace ziz::paint
{

// The calling thread is one of the library's own workers until EndWorker,
// which releases its resources.
void BeginWorker();
void EndWorker();

// The solid source of a colour (0x00BBGGRR), the pattern
// cairo_set_source_rgb would make.
cairo_pattern_t* SolidPattern(Colour colour);

// An opaque solid fill of a colour, and an x8r8g8b8 image over pixels in
// memory (the last one asked for is kept; it only points at them).
pixman_image_t* SolidImage(Colour colour);
pixman_image_t* PixelsImage(void* pixels, int width, int height, int stride);

// The cache of glyph images for compositing them (glyph_compositor.h),
// keyed by the text engine's scaled fonts, and a buffer of placed glyphs to
// go with it.
pixman_glyph_cache_t* GlyphCache();
std::vector<pixman_glyph_t>& GlyphScratch();

// A glyph's ink box in 24.8 fixed point, as the compositor last learnt it;
// `known` is false for a glyph not seen since the glyphs were last forgotten.
struct GlyphBox
{
	long left = 0, top = 0, right = 0, bottom = 0;
	bool known = false;
};

// The boxes of one font's glyphs, found once for a run of glyphs rather than
// hashed per glyph. A font's glyph indices are small and dense (a label's
// Latin letters within the first few hundred, a CJK font's below 65536), so
// they sit in pages of a flat table indexed by glyph, a page made when one of
// its glyphs is first asked for (a label font uses one or two); larger
// indices go to a map. A box stays where it is until the glyphs are
// forgotten.
class FontGlyphBoxes
{
public:
	GlyphBox& Of(unsigned long index)
	{
		const unsigned long page = index / kPageGlyphs;
		if (page < m_pages.size() && m_pages[page])
			return (*m_pages[page])[index % kPageGlyphs];
		return Unpaged(index);
	}

private:
	static constexpr unsigned long kPageGlyphs = 64;
	static constexpr unsigned long kPagedGlyphs = 65536;
	using Page = std::array<GlyphBox, kPageGlyphs>;

	GlyphBox& Unpaged(unsigned long index);

	std::vector<std::unique_ptr<Page>> m_pages;
	std::unordered_map<unsigned long, GlyphBox> m_beyond;
};

// The calling thread's boxes of a font's glyphs; they stay until the glyphs
// are forgotten.
FontGlyphBoxes& GlyphBoxesOf(cairo_scaled_font_t* font);

// Forgets the calling thread's glyph images and boxes: the text engine calls
// it whenever the fonts they are keyed by may go.
void ForgetGlyphs();

} // namespace ziz::paint

#pragma GCC visibility pop
