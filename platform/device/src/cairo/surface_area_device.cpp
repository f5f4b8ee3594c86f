// A device over a rectangle of a shared pixel surface: a child window paints
// into its top-level window's back buffer at its offset, clipped to itself.
#include "cairo_surface.h"

#include <algorithm>

namespace ziz
{
namespace
{

DeviceCaps AreaCaps(const SurfaceArea& area)
{
	DeviceCaps caps;
	caps.widthPixels = std::max(0, area.width);
	caps.heightPixels = std::max(0, area.height);
	caps.logPixelsX = caps.logPixelsY = area.dpi > 0 ? area.dpi : 96;
	caps.technology = Technology::RasterDisplay;
	caps.bitsPixel = 24;
	return caps;
}

} // namespace

SurfaceAreaDevice::SurfaceAreaDevice(cairo_surface_t* target, const SurfaceArea& area)
    : CairoDevice(AreaCaps(area))
{
	if (!target)
		return;
	auto surface = std::make_unique<Surface>(cairo_surface_reference(target));
	// The clip is in target pixels, so it goes on before the offset. Holes
	// for the excluded rectangles come from the even-odd rule.
	cairo_t* cr = surface->cr;
	auto add = [cr](const PixelRect& r) {
		cairo_rectangle(cr, r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
	};
	add(area.clip);
	for (const PixelRect& r : area.exclude)
		add(r);
	cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
	cairo_clip(cr);
	cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
	cairo_translate(surface->cr, area.originX, area.originY);
	Attach(std::move(surface));
}

} // namespace ziz
