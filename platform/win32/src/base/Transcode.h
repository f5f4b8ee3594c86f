// Conversion between the supported code pages and UTF-32 through iconv.
#pragma once

#include <windef.h>
#include <ziz/utf8.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ziz
{

// Decodes text in nCodePage (already resolved) into code points. Invalid
// bytes become U+FFFD one byte at a time, or make the call fail when
// bStrict. Returns false on failure (also for an unsupported page).
bool DecodeToUtf32(UINT nCodePage, std::string_view strText, std::u32string& strOut, bool bStrict);

// Encodes code points into nCodePage (already resolved). A code point the
// page cannot hold becomes strDefault and sets *pbUsedDefault, or makes the
// call fail when bStrict. Returns false on failure.
bool EncodeFromUtf32(UINT nCodePage, std::u32string_view strText, std::string& strOut, std::string_view strDefault,
                     bool* pbUsedDefault, bool bStrict);

// Decodes text in nCodePage (already resolved and supported) character by
// character as CharSize steps through it: a character the page maps becomes
// its code point; one it does not (an unassigned pair, a cut-off sequence)
// becomes one code point per byte, each byte decoded alone (U+FFFD for a byte
// that means nothing on its own). pStarts, when given, receives the offset
// of each code point's first byte, so that a caller can sum what the host
// gave per byte. Unlike DecodeToUtf32, the characters' boundaries are the
// ones the rest of the platform steps by.
void DecodeCharacters(UINT nCodePage, std::string_view strText, std::u32string& strOut,
                      std::vector<std::size_t>* pStarts);

// What a page writes for a character it cannot hold: U+FFFD in UTF-8, '?'
// elsewhere.
std::string_view DefaultCharFor(UINT nCodePage);

} // namespace ziz
