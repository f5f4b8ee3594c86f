#include "glyph_compositor.h"

#include "glyph_turn.h"
#include "paint_resources.h"
#include "text_engine.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ziz
{
namespace
{

// Beyond this, positions leave pixman's coordinates; cairo's own path draws them.
constexpr double kMaxPosition = 1 << 24;
// Glyphs larger than this, in pixels either way, are left to cairo's own path:
// the cache is for label-sized glyphs, and an image surface of a huge one
// cannot be made at all.
constexpr long kMaxGlyphPixels = 2048;
// Room around a glyph's box when its image is rendered, for antialiasing.
constexpr int kGlyphMargin = 2;
constexpr int kPixelBytes = 4; // of an RGB24 surface
// The box of no glyph yet, as cairo starts it.
constexpr long kNoBox = 0x7FFFFFFF;

// cairo's rounding of glyph positions: halves go up.
int Round(double v)
{
	return static_cast<int>(std::floor(v + 0.5));
}

// cairo's 24.8 fixed point, rounded to nearest, halves away from zero as
// std::lround does; within the positions kept to, without its library call
// (the fraction is exact there).
long Fixed(double v)
{
	const double scaled = v * 256;
	if (!(std::fabs(scaled) < 0x1p52))
		return std::lround(scaled);
	const long whole = static_cast<long>(scaled);
	const double fraction = scaled - static_cast<double>(whole);
	return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

// The glyph's ink box as cairo keeps it for deciding whether glyphs overlap,
// kept by the thread: asking cairo each time would take the font's lock,
// which the workers share.
paint::GlyphBox BoxOf(cairo_scaled_font_t* font, unsigned long index)
{
	paint::GlyphBox& box = paint::GlyphBoxOf(font, index);
	if (!box.known)
	{
		cairo_glyph_t glyph{index, 0, 0};
		cairo_text_extents_t e;
		cairo_scaled_font_glyph_extents(font, &glyph, 1, &e);
		box = {Fixed(e.x_bearing), Fixed(e.y_bearing), Fixed(e.x_bearing + e.width), Fixed(e.y_bearing + e.height),
		       true};
	}
	return box;
}

// The columns [left, right) and rows [top, bottom) of an A8 image that hold
// ink; one pixel at the corner for an image without any.
struct InkBounds
{
	int left, top, right, bottom;
};

InkBounds InkOf(const unsigned char* pixels, int width, int height, int stride)
{
	InkBounds ink{width, height, 0, 0};
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			if (pixels[static_cast<std::ptrdiff_t>(y) * stride + x] != 0)
			{
				ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
				       std::max(ink.bottom, y + 1)};
			}
	return ink.left < ink.right ? ink : InkBounds{0, 0, 1, 1};
}

// Renders one glyph through cairo into an A8 image whose origin point is a
// whole pixel, and hands it to the cache: the image holds exactly the mask
// cairo composites for the glyph.
const void* InsertGlyph(pixman_glyph_cache_t* cache, cairo_scaled_font_t* font, unsigned long index)
{
	cairo_glyph_t glyph{index, 0, 0};
	cairo_text_extents_t e;
	cairo_scaled_font_glyph_extents(font, &glyph, 1, &e);
	const int originX = kGlyphMargin - static_cast<int>(std::floor(e.x_bearing));
	const int originY = kGlyphMargin - static_cast<int>(std::floor(e.y_bearing));
	const int width = std::max(1, static_cast<int>(std::ceil(e.width)) + 2 * kGlyphMargin + 1);
	const int height = std::max(1, static_cast<int>(std::ceil(e.height)) + 2 * kGlyphMargin + 1);
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
	cairo_t* cr = cairo_create(surface);
	cairo_set_scaled_font(cr, font);
	glyph.x = originX;
	glyph.y = originY;
	{
		const GlyphTurn turn;
		text::KeepShownFont(cr);
		cairo_show_glyphs(cr, &glyph, 1);
	}
	cairo_destroy(cr);
	cairo_surface_flush(surface);
	const InkBounds ink =
	    InkOf(cairo_image_surface_get_data(surface), width, height, cairo_image_surface_get_stride(surface));
	pixman_image_t* rendered = pixman_image_create_bits(
	    PIXMAN_a8, width, height, reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
	    cairo_image_surface_get_stride(surface));
	// Only the rows and columns with ink are kept: composited, the others
	// change no pixel, and every glyph of every label would pass over them.
	pixman_image_t* image =
	    pixman_image_create_bits(PIXMAN_a8, ink.right - ink.left, ink.bottom - ink.top, nullptr, -1);
	pixman_image_composite32(PIXMAN_OP_SRC, rendered, nullptr, image, ink.left, ink.top, 0, 0, 0, 0,
	                         ink.right - ink.left, ink.bottom - ink.top);
	const void* inserted = pixman_glyph_cache_insert(cache, font, reinterpret_cast<void*>(index), originX - ink.left,
	                                                 originY - ink.top, image);
	pixman_image_unref(image);
	pixman_image_unref(rendered);
	cairo_surface_destroy(surface);
	return inserted;
}

const cairo_user_data_key_t kWindowKey{};

bool Covered(cairo_t* cr, cairo_scaled_font_t* font, const GlyphWindow& window)
{
	cairo_matrix_t m;
	cairo_get_matrix(cr, &m);
	if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || m.x0 != 0 || m.y0 != 0)
		return false;
	cairo_scaled_font_get_ctm(font, &m);
	if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1)
		return false;
	return ClipHoldsWindow(cr, window);
}

} // namespace

bool CompositeGlyphs(cairo_t* cr, cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count, Colour colour)
{
	if (count <= 0 || cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
	    cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
		return false;
	cairo_surface_t* target = cairo_get_target(cr);
	if (!IsRgb24Image(target))
		return false;
	const GlyphWindow window = WindowOf(target);
	if (!Covered(cr, font, window))
		return false;
	double offsetX = 0, offsetY = 0;
	cairo_surface_get_device_offset(target, &offsetX, &offsetY);

	pixman_glyph_cache_t* cache = paint::GlyphCache();
	std::vector<pixman_glyph_t>& placed = paint::GlyphScratch();
	placed.clear();
	pixman_glyph_cache_freeze(cache);
	// cairo takes the glyphs as overlapping when one's box meets the box of
	// all before it (at their unrounded positions); then their sum is
	// composited through a mask. Nothing is drawn before every glyph is known
	// to be one this covers.
	bool overlap = false;
	long left = kNoBox, top = kNoBox, right = -kNoBox, bottom = -kNoBox;
	for (int i = 0; i < count; ++i)
	{
		const double x = glyphs[i].x + offsetX, y = glyphs[i].y + offsetY;
		const paint::GlyphBox box = BoxOf(font, glyphs[i].index);
		if (!(std::abs(x) < kMaxPosition) || !(std::abs(y) < kMaxPosition) ||
		    box.right - box.left > kMaxGlyphPixels * 256 || box.bottom - box.top > kMaxGlyphPixels * 256)
		{
			pixman_glyph_cache_thaw(cache);
			return false;
		}
		void* key = reinterpret_cast<void*>(glyphs[i].index);
		const void* glyph = pixman_glyph_cache_lookup(cache, font, key);
		if (!glyph)
			glyph = InsertGlyph(cache, font, glyphs[i].index);
		// Rounded where the whole surface has them, then moved into the window.
		placed.push_back({Round(x) - window.left, Round(y) - window.top, glyph});
		const long fx = Fixed(x), fy = Fixed(y);
		const long l = box.left + fx, t = box.top + fy, r = box.right + fx, b = box.bottom + fy;
		if (!overlap && l != r && t != b)
			overlap = r > left && l < right && b > top && t < bottom;
		left = std::min(left, l);
		right = std::max(right, r);
		top = std::min(top, t);
		bottom = std::max(bottom, b);
	}

	cairo_surface_flush(target);
	const int stride = cairo_image_surface_get_stride(target);
	unsigned char* const first = cairo_image_surface_get_data(target) +
	                             static_cast<std::ptrdiff_t>(window.top) * stride + window.left * kPixelBytes;
	pixman_image_t* destination =
	    paint::PixelsImage(first, window.right - window.left, window.bottom - window.top, stride);
	pixman_image_t* source = paint::SolidImage(colour);
	const int n = static_cast<int>(placed.size());
	if (overlap)
	{
		pixman_box32_t extents;
		pixman_glyph_get_extents(cache, n, placed.data(), &extents);
		pixman_composite_glyphs(PIXMAN_OP_OVER, source, destination,
		                        pixman_glyph_get_mask_format(cache, n, placed.data()), extents.x1, extents.y1,
		                        extents.x1, extents.y1, extents.x1, extents.y1, extents.x2 - extents.x1,
		                        extents.y2 - extents.y1, cache, n, placed.data());
	}
	else
	{
		pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, source, destination, 0, 0, 0, 0, cache, n, placed.data());
	}
	pixman_glyph_cache_thaw(cache);
	cairo_surface_mark_dirty(target);
	return true;
}

GlyphWindow WindowOf(cairo_surface_t* target)
{
	if (const auto* window = static_cast<const GlyphWindow*>(cairo_surface_get_user_data(target, &kWindowKey)))
		return *window;
	return {0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
}

bool IsRgb24Image(cairo_surface_t* surface)
{
	return cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
	       cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 && cairo_image_surface_get_data(surface);
}

bool ClipHoldsWindow(cairo_t* cr, const GlyphWindow& window)
{
	if (window.right <= window.left || window.bottom <= window.top)
		return false;
	double offsetX = 0, offsetY = 0;
	cairo_surface_get_device_offset(cairo_get_target(cr), &offsetX, &offsetY);
	double x1, y1, x2, y2;
	cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
	return x1 <= window.left - offsetX && y1 <= window.top - offsetY && x2 >= window.right - offsetX &&
	       y2 >= window.bottom - offsetY;
}

void SetGlyphWindow(cairo_surface_t* surface, const GlyphWindow& window)
{
	auto* kept = new GlyphWindow(window);
	if (cairo_surface_set_user_data(surface, &kWindowKey, kept, [](void* p) { delete static_cast<GlyphWindow*>(p); }) !=
	    CAIRO_STATUS_SUCCESS)
		delete kept;
}

} // namespace ziz
