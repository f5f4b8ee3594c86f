// The AutoCAD colour index: the 255 colours an entity names with group 62,
// which every CAD program shows even when it ignores true colours.
//
// Indices 1..9 are named colours; 10..249 run through 24 hues 15 degrees
// apart, each in five brightnesses (255, 165, 127, 76, 38), first at full
// saturation and then half way to grey; 250..255 are greys.
#include <ziz/dxf_device.h>

#include <array>
#include <cmath>
#include <limits>

namespace ziz
{
namespace
{

constexpr Colour Rgb(int r, int g, int b)
{
	return static_cast<Colour>(r | (g << 8) | (b << 16));
}

// One colour of the hue wheel: hue in degrees, brightness as the largest
// channel, half saturated when `pale`. Channels truncate as the table does.
Colour WheelColour(double hue, double value, bool pale)
{
	const double low = pale ? value / 2 : 0;
	const double sector = hue / 60.0;
	const int i = static_cast<int>(sector);
	const double f = sector - i;
	const double rising = low + (value - low) * f;
	const double falling = value - (value - low) * f;
	double r = 0, g = 0, b = 0;
	switch (i)
	{
	case 0:
		r = value, g = rising, b = low;
		break;
	case 1:
		r = falling, g = value, b = low;
		break;
	case 2:
		r = low, g = value, b = rising;
		break;
	case 3:
		r = low, g = falling, b = value;
		break;
	case 4:
		r = rising, g = low, b = value;
		break;
	default:
		r = value, g = low, b = falling;
		break;
	}
	return Rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

std::array<Colour, 256> MakePalette()
{
	std::array<Colour, 256> palette{};
	const Colour named[] = {Rgb(0, 0, 0),       Rgb(255, 0, 0),    Rgb(255, 255, 0), Rgb(0, 255, 0),
	                        Rgb(0, 255, 255),   Rgb(0, 0, 255),    Rgb(255, 0, 255), Rgb(255, 255, 255),
	                        Rgb(128, 128, 128), Rgb(192, 192, 192)};
	for (int i = 0; i < 10; ++i)
		palette[i] = named[i];
	static constexpr double kValues[] = {255, 165, 127, 76, 38};
	for (int i = 10; i < 250; ++i)
	{
		const int step = (i - 10) % 10;
		palette[i] = WheelColour(((i - 10) / 10) * 15.0, kValues[step / 2], step % 2 == 1);
	}
	static constexpr int kGreys[] = {51, 80, 105, 130, 190, 255};
	for (int i = 0; i < 6; ++i)
		palette[250 + i] = Rgb(kGreys[i], kGreys[i], kGreys[i]);
	return palette;
}

const std::array<Colour, 256>& Palette()
{
	static const std::array<Colour, 256> palette = MakePalette();
	return palette;
}

int Distance(Colour a, Colour b)
{
	int sum = 0;
	for (int shift = 0; shift < 24; shift += 8)
	{
		const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
		sum += d * d;
	}
	return sum;
}

} // namespace

Colour AciColour(int index)
{
	return index >= 1 && index <= 255 ? Palette()[index] : 0;
}

int NearestAci(Colour colour)
{
	colour &= 0x00FFFFFF;
	if (colour == Rgb(0, 0, 0) || colour == Rgb(255, 255, 255))
		return 7;
	int best = 1;
	int bestDistance = std::numeric_limits<int>::max();
	for (int i = 1; i <= 255; ++i)
	{
		if (i == 7)
			continue; // black or white by the background: never a match for a colour
		const int d = Distance(colour, Palette()[i]);
		if (d < bestDistance)
			best = i, bestDistance = d;
	}
	return best;
}

} // namespace ziz
