// Text placement shared by the devices that draw with the text engine.
#include "text_placement.h"

#include <algorithm>
#include <cmath>

namespace ziz::text
{
namespace
{

TextPlacement PlaceAt(const FontState& font, double size, double widthUnits)
{
	TextPlacement p;
	p.em = EmSize(font, size);
	p.metrics = Metrics(font, p.em);
	if (widthUnits > 0 && p.metrics.aveCharWidth > 0)
		p.xScale = widthUnits / p.metrics.aveCharWidth;
	return p;
}

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead)
{
	return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// How many of the host's bytes stand behind each character of `characters`
// when those are the bytes as UTF-8, each invalid byte made one U+FFFD (what
// the DC makes of text in the UTF-8 page); empty when they are not.
std::vector<std::size_t> Utf8Sources(const std::string& ansi, const std::vector<std::string>& characters)
{
	static const std::string kReplacement = "\xEF\xBF\xBD";
	std::vector<std::size_t> counts;
	std::size_t byte = 0;
	for (const std::string& character : characters)
	{
		if (ansi.compare(byte, character.size(), character) == 0)
			counts.push_back(character.size());
		else if (character == kReplacement && byte < ansi.size())
			counts.push_back(1);
		else
			return {};
		byte += counts.back();
	}
	return byte == ansi.size() ? counts : std::vector<std::size_t>{};
}

// Bytes of the character at `byte` of a text in a Chinese page: a lead byte
// 0x81-0xFE takes a second byte, or three more for GB18030's four-byte form
// (lead, digit, lead, digit; a digit is never a GBK trail byte).
std::size_t ChineseCharLength(const std::string& ansi, std::size_t byte)
{
	const auto at = [&ansi](std::size_t i) {
		return i < ansi.size() ? static_cast<unsigned char>(ansi[i]) : 0;
	};
	const auto lead = [](unsigned char b) {
		return b >= 0x81 && b <= 0xFE;
	};
	const auto digit = [](unsigned char b) {
		return b >= '0' && b <= '9';
	};
	if (!lead(at(byte)))
		return 1;
	return digit(at(byte + 1)) && lead(at(byte + 2)) && digit(at(byte + 3)) ? 4 : 2;
}

} // namespace

TextPlacement Place(const FontState& font, double size, double widthUnits, double scale)
{
	const TextPlacement p = PlaceAt(font, size, widthUnits);
	const double reach = p.em * std::max(1.0, p.xScale) * std::max(1.0, scale);
	if (!(reach > kMaxEm))
		return p;
	const double shrink = kMaxEm / reach;
	return PlaceAt(font, size * shrink, widthUnits * shrink);
}

double Baseline(unsigned textAlign, const LineMetrics& metrics)
{
	const unsigned vertical = textAlign & kTaVertical;
	return vertical == kTaBaseline ? 0 : vertical == kTaBottom ? -metrics.descent : metrics.ascent;
}

double AlignedStart(unsigned textAlign, double width)
{
	const unsigned horizontal = textAlign & kTaHorizontal;
	return horizontal == kTaCenter ? -width / 2 : horizontal == kTaRight ? -width : 0;
}

double LargestStretch(double xx, double yx, double xy, double yy)
{
	const double half = (xx * xx + xy * xy + yx * yx + yy * yy) / 2;
	const double det = xx * yy - xy * yx;
	return std::sqrt(half + std::sqrt(std::max(0.0, half * half - det * det)));
}

std::vector<std::string> Characters(const std::string& utf8)
{
	std::vector<std::string> out;
	for (std::size_t i = 0; i < utf8.size();)
	{
		const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
		out.push_back(utf8.substr(i, n));
		i += n;
	}
	return out;
}

std::vector<double> CharacterAdvances(const TextRun& run, const std::vector<std::string>& characters)
{
	if (run.dx.size() == characters.size())
		return run.dx;
	const std::vector<std::size_t> utf8 = Utf8Sources(run.ansi, characters);
	const bool chinese = utf8.empty() && run.ansi.size() > characters.size();
	std::vector<double> out;
	std::size_t byte = 0;
	while (out.size() < characters.size() && byte < run.dx.size())
	{
		const std::size_t n = !utf8.empty() ? utf8[out.size()] : chinese ? ChineseCharLength(run.ansi, byte) : 1;
		double sum = 0;
		for (std::size_t k = 0; k < n && byte < run.dx.size(); ++k)
			sum += run.dx[byte++];
		out.push_back(sum);
	}
	return out;
}

} // namespace ziz::text
