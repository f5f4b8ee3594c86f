/// \file
/// The UTF-8 form of a code point, for the layers that turn code points into
/// the UTF-8 the devices take.
#pragma once

#include <string>

namespace ziz
{

/// Appends the UTF-8 form of the code point `ch` to `strOut`; a value that
/// is no Unicode scalar value (a surrogate, or beyond U+10FFFF) is written
/// as U+FFFD.
inline void AppendUtf8(std::string& strOut, char32_t ch)
{
	if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
		ch = U'\xFFFD';
	if (ch < 0x80)
	{
		strOut += static_cast<char>(ch);
		return;
	}
	if (ch < 0x800)
	{
		strOut += static_cast<char>(0xC0 | (ch >> 6));
	}
	else if (ch < 0x10000)
	{
		strOut += static_cast<char>(0xE0 | (ch >> 12));
		strOut += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
	}
	else
	{
		strOut += static_cast<char>(0xF0 | (ch >> 18));
		strOut += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
		strOut += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
	}
	strOut += static_cast<char>(0x80 | (ch & 0x3F));
}

} // namespace ziz
