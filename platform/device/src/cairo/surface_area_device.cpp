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

// Clips a context whose user space is the target's pixels to the area and
// moves its origin there. The clip is in target pixels, so it goes on before
// the offset. Holes for the excluded rectangles come from the even-odd rule.
void EnterArea(cairo_t* cr, const SurfaceArea& area)
{
	auto add = [cr](const PixelRect& r) {
		cairo_rectangle(cr, r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
	};
	add(area.clip);
	for (const PixelRect& r : area.exclude)
		add(r);
	cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
	cairo_clip(cr);
	cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
	cairo_translate(cr, area.originX, area.originY);
}

// The device holding a frame on a target, kept with the target.
const cairo_user_data_key_t kHolderKey{};

SurfaceAreaDevice* Holder(cairo_surface_t* target)
{
	return static_cast<SurfaceAreaDevice*>(cairo_surface_get_user_data(target, &kHolderKey));
}

} // namespace

SurfaceAreaDevice::SurfaceAreaDevice(cairo_surface_t* target, const SurfaceArea& area)
    : BandedDevice(AreaCaps(area))
{
	SetArea(target, area);
}

void SurfaceAreaDevice::SetArea(cairo_surface_t* target, const SurfaceArea& area)
{
	DrawHeld();
	Claim(false);
	Detach();
	m_caps = AreaCaps(area);
	m_area = area;
	m_target = target;
	if (!target)
		return;
	auto surface = std::make_unique<Surface>(cairo_surface_reference(target));
	EnterArea(surface->cr, m_area);
	Attach(std::move(surface));
}

// The target outlives the device: what a frame left unfinished still holds
// is drawn.
SurfaceAreaDevice::~SurfaceAreaDevice()
{
	DrawHeld();
	Claim(false);
}

void SurfaceAreaDevice::HoldingChanged(bool holding)
{
	Claim(holding);
}

// The bands draw the pixels of the clip only; nothing else may change.
SurfaceAreaDevice::BandArea SurfaceAreaDevice::Area() const
{
	return {m_area.clip.top, m_area.clip.bottom, m_area.originY, m_area.clip.left, m_area.clip.right, m_area.originX};
}

SurfaceAreaDevice::BandSetup SurfaceAreaDevice::BandContext() const
{
	return [area = m_area](cairo_t* cr) {
		EnterArea(cr, area);
	};
}

// Another device's frame on the same target is drawn, and ends holding,
// before this one draws over it.
void SurfaceAreaDevice::DrawingAtOnce()
{
	if (!m_target)
		return;
	SurfaceAreaDevice* holder = Holder(m_target);
	if (holder && holder != this)
	{
		holder->StopHolding();
		holder->Claim(false);
	}
}

void SurfaceAreaDevice::Claim(bool holding)
{
	if (!m_target || cairo_surface_status(m_target) != CAIRO_STATUS_SUCCESS)
		return;
	SurfaceAreaDevice* holder = Holder(m_target);
	if (holding && holder != this)
	{
		if (holder)
			holder->StopHolding();
		cairo_surface_set_user_data(m_target, &kHolderKey, this, nullptr);
	}
	else if (!holding && holder == this)
		cairo_surface_set_user_data(m_target, &kHolderKey, nullptr, nullptr);
}

} // namespace ziz
