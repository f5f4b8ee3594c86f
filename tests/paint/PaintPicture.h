// An image for the paint tests to draw on and compare byte for byte.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

namespace painttest
{

// An RGB24 image filled with one colour, its origin moved by a band's device
// offset.
class Picture
{
public:
	Picture(int nWidth, int nHeight, double dRed, double dGreen, double dBlue, double dOffsetY = 0)
	    : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight))
	    , cr(nullptr)
	    , m_nHeight(nHeight)
	{
		cairo_surface_set_device_offset(surface, 0, dOffsetY);
		cr = cairo_create(surface);
		cairo_set_source_rgb(cr, dRed, dGreen, dBlue);
		cairo_paint(cr);
	}
	~Picture()
	{
		cairo_destroy(cr);
		cairo_surface_destroy(surface);
	}
	Picture(const Picture&) = delete;
	Picture& operator=(const Picture&) = delete;

	std::vector<unsigned char> Pixels()
	{
		cairo_surface_flush(surface);
		const unsigned char* data = cairo_image_surface_get_data(surface);
		return {data, data + static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * m_nHeight};
	}

	cairo_surface_t* surface;
	cairo_t* cr;

private:
	int m_nHeight;
};

} // namespace painttest
