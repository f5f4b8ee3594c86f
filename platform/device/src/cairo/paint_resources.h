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
GlyphBox& GlyphBoxOf(cairo_scaled_font_t* font, unsigned long index);

// Forgets the calling thread's glyph images and boxes: the text engine calls
// it whenever the fonts they are keyed by may go.
void ForgetGlyphs();

} // namespace ziz::paint

#pragma GCC visibility pop
