/// \file
/// Code-page services for the platform's own code: the process page, stepping
/// by characters, and conversions between narrow encodings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "../windef.h"
#include "../winnls.h"

namespace ziz
{

/// The process's ANSI page. At start-up it comes from the C library's locale
/// codeset (UTF-8 -> 65001, GBK/GB2312 -> 936, GB18030 -> 54936), 65001
/// otherwise.
ZIZ_API UINT GetAnsiCodePage();
/// Lets a host choose the page; returns false (and keeps the page) for a page
/// other than 65001, 936, 54936 and 1252.
ZIZ_API bool SetAnsiCodePage(UINT nCodePage);

/// True for 65001, 936, 54936 and 1252, the pages SetAnsiCodePage takes.
ZIZ_API bool IsSupportedCodePage(UINT nCodePage);
/// CP_ACP, CP_OEMCP and CP_THREAD_ACP name the ANSI page; others stand.
ZIZ_API UINT ResolveCodePage(UINT nCodePage);

/// The code page a codeset name of the C library stands for, 65001 when it
/// names none of the supported ones.
ZIZ_API UINT CodePageFromCodeset(std::string_view strCodeset);

/// Bytes of the character that starts at nPos: never past the end of strText,
/// 0 at or past the end. A lead byte without a valid following byte is a
/// character of one byte. In 936 characters have one or two bytes; in 54936
/// (GB18030) one, two, or four (lead, 0x30-0x39, lead, 0x30-0x39); in 65001
/// one to four, and every byte of a malformed sequence is one character.
ZIZ_API std::size_t CharSize(std::string_view strText, std::size_t nPos, UINT nCodePage = CP_ACP);

/// Position of the last character equal to the single byte ch, or npos.
ZIZ_API std::size_t ReverseFindChar(std::string_view strText, char ch, UINT nCodePage = CP_ACP);

/// Converts between two supported pages. Bytes that are invalid in the source
/// page and characters the target cannot hold become '?' (U+FFFD in UTF-8),
/// one for each invalid byte. Text in the same page is returned as it is,
/// except that UTF-8 comes back valid (its invalid bytes replaced likewise);
/// an unsupported page gives an empty result.
ZIZ_API std::string ConvertCodePage(std::string_view strText, UINT nFromCodePage, UINT nToCodePage);
/// ConvertCodePage from the process's ANSI code page to UTF-8.
ZIZ_API std::string AnsiToUtf8(std::string_view strAnsi);
/// ConvertCodePage from UTF-8 to the process's ANSI code page.
ZIZ_API std::string Utf8ToAnsi(std::string_view strUtf8);

} // namespace ziz
