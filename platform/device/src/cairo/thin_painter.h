// The pixels a thin line is drawn on, and the blending of its coverage onto
// them as pixman's span compositor blends a stroke's.
#pragma once

#include <ziz/device.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace ziz::thin
{

struct Point
{
	double x, y;
};

// The largest integer not above v, for the device's coordinates (well
// inside an int): without the library call std::floor makes on this target.
inline int FloorInt(double v)
{
	const int i = static_cast<int>(v);
	return i - (v < i);
}

// A coordinate kept to cairo's 24.8 fixed point, as cairo takes a path:
// rounded half away from zero, as std::round rounds, without its call.
inline double Fixed(double v)
{
	if (!(std::abs(v) < (1 << 22)))
		return v;
	const double x = v * 256;
	const double t = static_cast<double>(static_cast<long long>(x));
	const double f = x - t;
	return (f >= 0.5 ? t + 1 : f <= -0.5 ? t - 1 : t) / 256;
}

// The pixels the fast path writes and the device pixels they show.
struct Target
{
	std::uint32_t* pixels;
	std::ptrdiff_t stride;        // in pixels
	int originX, originY;         // the surface pixel of device pixel (0, 0)
	int left, top, right, bottom; // the device pixels [left, right) × [top, bottom)
};

// x a / 255 of the two channels in bits 0-7 and 16-23 of x, rounded as
// pixman's span compositor rounds it: neither channel's product reaches
// into the other's half.
inline std::uint32_t ScaleTwo(std::uint32_t x, std::uint32_t a)
{
	std::uint32_t t = x * a + 0x007F007Fu;
	t += (t >> 8) & 0x00FF00FFu;
	return (t >> 8) & 0x00FF00FFu;
}

// The sum of two such pairs, each channel saturated at 255.
inline std::uint32_t AddTwo(std::uint32_t x, std::uint32_t y)
{
	std::uint32_t t = x + y;
	t |= 0x01000100u - ((t >> 8) & 0x00010001u);
	return t & 0x00FF00FFu;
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

	// A pixel's coverage as the alpha it is blended with.
	static int Alpha(double coverage) { return static_cast<int>(std::min(1.0, coverage) * 255 + 0.5); }

	void Blend(int x, int y, double coverage) const { BlendAlpha(x, y, Alpha(coverage)); }

	void BlendAlpha(int x, int y, int alpha) const
	{
		if (x < m_t.left || x >= m_t.right || y < m_t.top || y >= m_t.bottom)
			return;
		if (alpha <= 0)
			return;
		std::uint32_t& d = m_t.pixels[(y + m_t.originY) * m_t.stride + x + m_t.originX];
		if (alpha >= 255)
		{
			d = m_pixel;
			return;
		}
		// Two channels at a time: blue and red, then green and the top byte.
		const std::uint32_t a = static_cast<std::uint32_t>(alpha), rest = 255 - a;
		const std::uint32_t low = AddTwo(ScaleTwo(m_pixel & 0x00FF00FFu, a), ScaleTwo(d & 0x00FF00FFu, rest));
		const std::uint32_t high =
		    AddTwo(ScaleTwo(m_pixel >> 8 & 0x00FF00FFu, a), ScaleTwo(d >> 8 & 0x00FF00FFu, rest));
		d = low | high << 8;
	}

private:
	const Target& m_t;
	std::uint32_t m_pixel;
};

} // namespace ziz::thin
