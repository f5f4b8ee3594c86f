// The cairo surface and drawing context behind a CairoDevice.
#pragma once

#include "ellipse_paths.h"
#include "thin_outline.h"

#include <ziz/cairo_device.h>

#include <cairo.h>

#include <vector>

namespace ziz
{

struct CairoDevice::Surface
{
	// Takes ownership of `target` and draws on it through a fresh context.
	explicit Surface(cairo_surface_t* target)
	    : surface(target)
	    , cr(cairo_create(target))
	{
	}
	~Surface()
	{
		cairo_destroy(cr);
		cairo_scaled_font_destroy(labelFont);
		cairo_surface_destroy(surface);
	}
	Surface(const Surface&) = delete;
	Surface& operator=(const Surface&) = delete;

	cairo_status_t Status() const
	{
		const cairo_status_t own = cairo_surface_status(surface);
		return own != CAIRO_STATUS_SUCCESS ? own : cairo_status(cr);
	}

	cairo_surface_t* surface;
	cairo_t* cr;
	// The scaled font that plain labels left selected on `cr` outside any
	// saved state (a reference of its own: cairo holds the font it made from
	// it, not this one, and the pointer must stay unique), and their glyph
	// buffer, kept between labels.
	cairo_scaled_font_t* labelFont = nullptr;
	std::vector<cairo_glyph_t> glyphs;
	// The flattened outlines of the ellipses drawn last, and the coverage of
	// the small thin ones (numbered circles).
	figure::EllipsePaths ellipses;
	thin::OutlineMasks curveMasks;
};

} // namespace ziz
