// The deterministic text measure of devices that render no glyphs.
#include <ziz/device.h>

#include <glib.h>

#include <cmath>

namespace ziz
{
namespace
{

double NarrowWidth(const FontState& font)
{
	return font.widthPixels > 0 ? font.widthPixels : font.heightPixels / 2;
}

} // namespace

FontMetrics ApproximateFontMetrics(const FontState& font)
{
	FontMetrics m;
	m.height = font.heightPixels;
	m.ascent = std::round(font.heightPixels * 0.8);
	m.descent = m.height - m.ascent;
	m.aveCharWidth = NarrowWidth(font);
	m.maxCharWidth = 2 * m.aveCharWidth;
	return m;
}

TextExtent ApproximateTextExtent(std::string_view utf8, const FontState& font)
{
	const double narrow = NarrowWidth(font);
	TextExtent e;
	const char* p = utf8.data();
	const char* const end = p + utf8.size();
	while (p < end)
	{
		// East Asian wide and full-width characters take two narrow widths; a
		// byte that starts no whole character counts as one narrow character.
		const gunichar c = g_utf8_get_char_validated(p, end - p);
		if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2))
		{
			e.cx += narrow;
			++p;
			continue;
		}
		e.cx += g_unichar_iswide(c) ? 2 * narrow : narrow;
		p = g_utf8_next_char(p);
	}
	e.cy = font.heightPixels;
	return e;
}

TextExtent Device::MeasureText(std::string_view utf8, const FontState& font) const
{
	return ApproximateTextExtent(utf8, font);
}

FontMetrics Device::GetFontMetrics(const FontState& font) const
{
	return ApproximateFontMetrics(font);
}

namespace
{
int MillimetresFor(int pixels, int perInch)
{
	return perInch > 0 ? static_cast<int>(std::lround(pixels * 25.4 / perInch)) : 0;
}
} // namespace

int DeviceCaps::HorzSizeMm() const
{
	return widthMm > 0 ? widthMm : MillimetresFor(widthPixels, logPixelsX);
}
int DeviceCaps::VertSizeMm() const
{
	return heightMm > 0 ? heightMm : MillimetresFor(heightPixels, logPixelsY);
}

} // namespace ziz
