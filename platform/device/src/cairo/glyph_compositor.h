// Glyphs composited onto an image surface without cairo's process-wide
// glyph cache.
//
// cairo's image compositor draws each run of glyphs under one lock for the
// whole process, which makes paint workers take turns at every label. These
// functions make the same pixman calls that cairo makes for a run of glyphs
// (each glyph at its rounded device position, one after another, or through
// a mask of their sum when their boxes overlap), with glyph images rendered
// once by cairo itself and kept in the calling thread's own pixman cache.
#pragma once

#include <ziz/device.h>

#include <cairo.h>

namespace ziz
{

// Draws `count` glyphs of `font` (positions in user space) in `colour` on the
// image surface behind `cr` and returns true; false, having drawn nothing,
// when the context is not one this covers: a target other than an RGB24
// image, a transformation, a clip, a font that is not upright and unscaled
// on the device, or positions too far out.
bool CompositeGlyphs(cairo_t* cr, cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count, Colour colour);

// The pixels [left, right) × [top, bottom) of an image surface that contexts
// on it may change, when that is not all of them: a band of a larger image
// whose surface keeps the image's device coordinates, clipped to its rows.
// Glyphs are composited there only, as cairo's clip would have them; with an
// empty window, never.
struct GlyphWindow
{
	int left = 0, top = 0, right = 0, bottom = 0;
};
void SetGlyphWindow(cairo_surface_t* surface, const GlyphWindow& window);
// The pixels of an image surface that glyphs, and the device's own thin
// lines, may change: those its window gives, or all of them.
GlyphWindow WindowOf(cairo_surface_t* surface);

// Whether the surface is an RGB24 image with pixels to write, as the fast
// paths of glyphs and thin lines write them.
bool IsRgb24Image(cairo_surface_t* surface);
// Whether the window is not empty and the clip of `cr` holds all of it, so
// that writing the window's pixels is what cairo's clip would allow. Its
// extents, unlike a copy of it, are had without making clip objects, which
// cairo pools for the process.
bool ClipHoldsWindow(cairo_t* cr, const GlyphWindow& window);

} // namespace ziz
