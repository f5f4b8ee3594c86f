// Markup of the SVG device: numbers, colours and text for XML, families for
// CSS, and the strokes, paths and boxes of its figures.
#include "svg_markup.h"

#include "font_check.h"
#include "text_engine.h"

#include <ziz/fonts.h>
#include <ziz/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace ziz::svg
{

using figure::Centre;
using figure::IsStyled;

// A coordinate to a thousandth of a pixel, without trailing zeros.
std::string Num(double v)
{
	char buffer[64];
	if (std::abs(v) < 1e9)
	{
		std::snprintf(buffer, sizeof buffer, "%.3f", v);
		std::string s(buffer);
		s.erase(s.find_last_not_of('0') + 1);
		if (s.back() == '.')
			s.pop_back();
		return s == "-0" ? "0" : s;
	}
	std::snprintf(buffer, sizeof buffer, "%.9g", v);
	return buffer;
}

std::string Hex(Colour colour)
{
	char buffer[8];
	std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
	return buffer;
}

namespace
{

// The code point of the UTF-8 sequence at `i`, and its length; a byte that
// starts no valid sequence is U+FFFD of length 1.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length)
{
	const auto byte = [&s](std::size_t k) {
		return static_cast<unsigned char>(s[k]);
	};
	const unsigned char lead = byte(i);
	length = 1;
	if (lead < 0x80)
		return lead;
	const std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
	if (n == 0 || (lead >= 0xF0 && lead > 0xF4) || i + n > s.size())
		return 0xFFFD;
	char32_t c = lead & (0x7F >> n);
	for (std::size_t k = 1; k < n; ++k)
	{
		if ((byte(i + k) & 0xC0) != 0x80)
			return 0xFFFD;
		c = (c << 6) | (byte(i + k) & 0x3F);
	}
	static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
	if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
		return 0xFFFD;
	length = n;
	return c;
}

} // namespace

// Text as XML character data or an attribute value: markup characters
// escaped, and what XML cannot hold (invalid UTF-8, control characters)
// replaced by U+FFFD, as a font shows a character it lacks.
std::string Escaped(std::string_view utf8)
{
	std::string out;
	out.reserve(utf8.size());
	for (std::size_t i = 0; i < utf8.size();)
	{
		std::size_t length = 1;
		char32_t c = Decode(utf8, i, length);
		i += length;
		if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF)
			c = 0xFFFD;
		switch (c)
		{
		case '&':
			out += "&amp;";
			break;
		case '<':
			out += "&lt;";
			break;
		case '>':
			out += "&gt;";
			break;
		case '"':
			out += "&quot;";
			break;
		default:
			AppendUtf8(out, c);
		}
	}
	return out;
}

namespace
{

// A family name as a CSS string.
std::string CssString(std::string_view family)
{
	std::string out = "'";
	for (char c : family)
	{
		if (c == '\'' || c == '\\')
			out += '\\';
		out += c;
	}
	return out + "'";
}

} // namespace

// The font-family list of a face: the host's name, then the families it is
// drawn with here, then the generic family of its kind.
std::string FamilyList(const std::string& face)
{
	std::vector<std::string> names;
	if (!face.empty())
		names.push_back(face);
	const std::string installed = FontFamiliesForFace(face);
	for (std::size_t at = 0; at <= installed.size();)
	{
		std::size_t comma = installed.find(',', at);
		if (comma == std::string::npos)
			comma = installed.size();
		names.push_back(installed.substr(at, comma - at));
		at = comma + 1;
	}
	const std::string& primary = names[face.empty() ? 0 : 1];
	const char* generic = primary.find("Mono") != std::string::npos    ? "monospace"
	                      : primary.find("Serif") != std::string::npos ? "serif"
	                                                                   : "sans-serif";
	std::string out;
	for (std::size_t i = 0; i < names.size(); ++i)
	{
		if (i > 0 && names[i] == names[i - 1])
			continue;
		out += CssString(names[i]) + ",";
	}
	return out + generic;
}

namespace
{

// True when fontconfig has a font of this very family: one that a reader
// elsewhere may lack, unlike the standard faces. Asked once per face.
bool InstalledHere(const std::string& face)
{
	static std::mutex mutex;
	static std::map<std::string, bool> known;
	const std::lock_guard lock(mutex);
	const auto found = known.find(face);
	return found != known.end() ? found->second : known.emplace(face, IsInstalledFamily(face)).first->second;
}

} // namespace

// A reader shows the face as here when it is a standard face, or when it is
// not installed here either, so that both fall back to the same families.
bool ReadersHaveFace(const std::string& face)
{
	return IsStandardFace(face) || !InstalledHere(face);
}

namespace
{

// The dash array of a styled pen, its pattern as many times longer as a
// widened pen is wide, and the pattern's period.
std::string DashArray(const PenState& pen, double& period)
{
	static constexpr double kDash[] = {18, 6};
	static constexpr double kDot[] = {3, 3};
	static constexpr double kDashDot[] = {9, 6, 3, 6};
	static constexpr double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
	const double scale = pen.widened ? pen.width : 1;
	const auto list = [scale, &period](const double* dashes, int count) {
		std::string out;
		period = 0;
		for (int i = 0; i < count; ++i)
		{
			out += (i ? " " : "") + Num(dashes[i] * scale);
			period += dashes[i] * scale;
		}
		return out;
	};
	switch (pen.style)
	{
	case PenStyle::Dash:
		return list(kDash, 2);
	case PenStyle::Dot:
		return list(kDot, 2);
	case PenStyle::DashDot:
		return list(kDashDot, 4);
	default:
		return list(kDashDotDot, 6);
	}
}

} // namespace

double DashPeriod(const PenState& pen)
{
	double period = 0;
	if (IsStyled(pen))
		DashArray(pen, period);
	return period;
}

// Path data through the pixel centres of device points.
std::string PathData(const std::vector<DevicePoint>& points, bool closed)
{
	std::string d;
	for (std::size_t i = 0; i < points.size(); ++i)
		d += (i == 0 ? "M" : " L") + Num(Centre(points[i].x)) + " " + Num(Centre(points[i].y));
	if (closed)
		d += " Z";
	return d;
}

std::string PathElement(const std::string& d)
{
	return "<path d=\"" + d + "\"";
}

std::string RectElement(const Box& b)
{
	return "<rect x=\"" + Num(b.left) + "\" y=\"" + Num(b.top) + "\" width=\"" + Num(b.right - b.left) +
	       "\" height=\"" + Num(b.bottom - b.top) + "\"";
}

// The stroke of a pen in a colour: width, ends and joins, dashes.
std::string StrokeAttributes(const PenState& pen, Colour colour, bool dashed, double dashOffset)
{
	std::string out = " stroke=\"" + Hex(colour) + "\"";
	if (pen.width >= 1.5)
		out += " stroke-width=\"" + Num(pen.width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
	if (dashed)
	{
		double period = 0;
		out += " stroke-dasharray=\"" + DashArray(pen, period) + "\"";
		const double offset = std::isfinite(dashOffset) ? std::fmod(dashOffset, period) : 0;
		if (offset != 0)
			out += " stroke-dashoffset=\"" + Num(offset) + "\"";
	}
	return out;
}

} // namespace ziz::svg
