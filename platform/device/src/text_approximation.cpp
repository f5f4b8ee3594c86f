// The deterministic text measure of devices that render no glyphs.
#include <ziz/device.h>

#include <cmath>

namespace ziz
{
namespace
{

// Decodes one UTF-8 code point starting at `i`, advancing `i`. A malformed
// byte counts as one character of its own.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
	const auto lead = static_cast<unsigned char>(s[i++]);
	int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
	char32_t cp = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
	for (; extra > 0 && i < s.size(); --extra)
	{
		const auto c = static_cast<unsigned char>(s[i]);
		if ((c & 0xC0) != 0x80)
			break;
		cp = (cp << 6) | (c & 0x3Fu);
		++i;
	}
	return cp;
}

// East Asian wide ranges: CJK radicals through Hangul, compatibility
// ideographs and forms, full-width forms, supplementary ideographs.
bool IsWide(char32_t cp)
{
	return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
	       (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) ||
	       (cp >= 0x20000 && cp <= 0x3FFFD);
}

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
	for (std::size_t i = 0; i < utf8.size();)
		e.cx += IsWide(NextCodePoint(utf8, i)) ? 2 * narrow : narrow;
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
