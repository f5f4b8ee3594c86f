// The image device: a pixel surface kept in memory and saved as PNG.
#include "cairo_surface.h"
#include "file/atomic_file.h"
#include "png_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace ziz
{
namespace
{

DeviceCaps ImageCaps(int width, int height, int dpi)
{
	DeviceCaps caps;
	caps.widthPixels = std::max(0, width);
	caps.heightPixels = std::max(0, height);
	caps.logPixelsX = caps.logPixelsY = dpi > 0 ? dpi : 96;
	caps.technology = Technology::RasterDisplay;
	caps.bitsPixel = 24;
	return caps;
}

cairo_status_t WriteTo(void* closure, const unsigned char* data, unsigned int length)
{
	return static_cast<AtomicFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

ImageDevice::ImageDevice(int width, int height, int dpi)
    : BandedDevice(ImageCaps(width, height, dpi))
{
	if (width <= 0 || height <= 0)
	{
		Fail("an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels has no area");
		return;
	}
	Attach(std::make_unique<Surface>(
	    cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_caps.widthPixels, m_caps.heightPixels)));
	Clear(0x00FFFFFF);
}

ImageDevice::~ImageDevice() = default;

void ImageDevice::Clear(Colour colour)
{
	DrawHeld();
	Surface* s = Current();
	if (!s)
		return;
	cairo_save(s->cr);
	cairo_set_source_rgb(s->cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
	                     ((colour >> 16) & 0xFF) / 255.0);
	cairo_paint(s->cr);
	cairo_restore(s->cr);
}

Colour ImageDevice::PixelAt(int x, int y) const
{
	Surface* s = Current();
	if (!s || x < 0 || y < 0 || x >= Width() || y >= Height())
		return 0x00FFFFFF;
	// Reading a pixel sees the frame so far: the held primitives are drawn.
	const_cast<ImageDevice*>(this)->DrawHeld();
	cairo_surface_flush(s->surface);
	const unsigned char* data = cairo_image_surface_get_data(s->surface);
	if (!data)
		return 0x00FFFFFF;
	const int stride = cairo_image_surface_get_stride(s->surface);
	// RGB24 keeps each pixel as a native 32-bit 0x00RRGGBB.
	std::uint32_t rgb;
	std::copy_n(data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4,
	            reinterpret_cast<unsigned char*>(&rgb));
	return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

bool ImageDevice::SavePng(const std::string& path)
{
	DrawHeld();
	Surface* s = Current();
	if (!s)
		return false;
	cairo_surface_flush(s->surface);
	// cairo's own writer compresses at zlib's default level, many times slower
	// than drawing the picture; ours is made for lines and labels.
	const unsigned char* data = cairo_image_surface_get_data(s->surface);
	const int width = cairo_image_surface_get_width(s->surface);
	const int height = cairo_image_surface_get_height(s->surface);
	// A picture is not synced to the disk: see AtomicFile.
	AtomicFile out(path, AtomicFile::Sync::Unsynced);
	const bool written =
	    data && width > 0 && height > 0 && cairo_image_surface_get_format(s->surface) == CAIRO_FORMAT_RGB24
	        ? png::WriteRgb24(out, data, width, height, cairo_image_surface_get_stride(s->surface))
	        : cairo_surface_write_to_png_stream(s->surface, &WriteTo, &out) == CAIRO_STATUS_SUCCESS;
	if (!written || !out.Commit())
	{
		// A picture that cannot be compressed has run out of memory.
		const int error = out.IsOk() ? ENOMEM : out.ErrorNumber();
		OutputFailed(path + ": " + std::strerror(error), error);
		return false;
	}
	OutputSucceeded();
	return true;
}

void ImageDevice::DrawImage(const ImageDevice& source, int x, int y)
{
	Surface* s = Current();
	Surface* from = source.Current();
	if (!s || !from || &source == this)
		return;
	// Both pictures as painted so far: what either frame holds is drawn first.
	DrawHeld();
	const_cast<ImageDevice&>(source).DrawHeld();
	cairo_surface_flush(from->surface);
	cairo_save(s->cr);
	cairo_reset_clip(s->cr);
	cairo_identity_matrix(s->cr);
	cairo_set_source_surface(s->cr, from->surface, x, y);
	cairo_paint(s->cr);
	cairo_restore(s->cr);
}

} // namespace ziz
