// The SVG device: one drawing written to a file, one pixel per user unit.
#include "cairo_surface.h"

#include <cairo-svg.h>

#include <algorithm>

namespace ziz
{
namespace
{

DeviceCaps SvgCaps(int width, int height)
{
	DeviceCaps caps;
	caps.widthPixels = std::max(1, width);
	caps.heightPixels = std::max(1, height);
	caps.technology = Technology::RasterDisplay;
	return caps;
}

} // namespace

SvgDevice::SvgDevice(const std::string& path, int width, int height)
    : CairoDevice(SvgCaps(width, height))
{
	cairo_surface_t* svg = cairo_svg_surface_create(path.c_str(), m_caps.widthPixels, m_caps.heightPixels);
	cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
	Attach(std::make_unique<Surface>(svg));
}

SvgDevice::~SvgDevice()
{
	Finish();
}

bool SvgDevice::Finish()
{
	std::unique_ptr<Surface> s = Detach();
	if (!s)
		return IsOk();
	cairo_surface_finish(s->surface);
	const bool ok = s->Status() == CAIRO_STATUS_SUCCESS;
	if (!ok)
		Attach(std::move(s)); // keeps the error for Status()
	return ok;
}

} // namespace ziz
