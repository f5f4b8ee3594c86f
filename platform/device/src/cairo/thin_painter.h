// The pixels a thin line is drawn on, and the blending of its coverage onto
// them as pixman's span compositor blends a stroke's.
#pragma once

#include <ziz/device.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ziz::thin
{

struct Point
{
	double x, y;
};

// The pixels the fast path writes and the device pixels they show.
struct Target
{
	std::uint32_t* pixels;
	std::ptrdiff_t stride;        // in pixels
	int originX, originY;         // the surface pixel of device pixel (0, 0)
	int left, top, right, bottom; // the device pixels [left, right) × [top, bottom)
};

// x a / 255, rounded as pixman's span compositor rounds it.
inline std::uint32_t Scale(std::uint32_t x, std::uint32_t a)
{
	const std::uint32_t t = x * a + 0x7F;
	return (t + (t >> 8)) >> 8;
}

// A colour's pixel (x8r8g8b8) blended by coverage onto the image.
class Painter
{
public:
	Painter(const Target& target, Colour colour)
	    : m_t(target)
	    , m_pixel(0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF))
	{
	}

	void Blend(int x, int y, double coverage) const
	{
		if (x < m_t.left || x >= m_t.right || y < m_t.top || y >= m_t.bottom)
			return;
		const int alpha = static_cast<int>(std::min(1.0, coverage) * 255 + 0.5);
		if (alpha <= 0)
			return;
		std::uint32_t& d = m_t.pixels[(y + m_t.originY) * m_t.stride + x + m_t.originX];
		if (alpha >= 255)
		{
			d = m_pixel;
			return;
		}
		const std::uint32_t a = static_cast<std::uint32_t>(alpha), rest = 255 - a;
		std::uint32_t out = 0;
		for (int shift = 0; shift < 32; shift += 8)
		{
			const std::uint32_t c =
			    std::min<std::uint32_t>(255, Scale(m_pixel >> shift & 0xFF, a) + Scale(d >> shift & 0xFF, rest));
			out |= c << shift;
		}
		d = out;
	}

private:
	const Target& m_t;
	std::uint32_t m_pixel;
};

} // namespace ziz::thin
