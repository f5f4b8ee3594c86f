// Conversion between the supported code pages and UTF-32 through iconv.
#pragma once

#include <windef.h>

#include <string>
#include <string_view>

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

// What a page writes for a character it cannot hold: U+FFFD in UTF-8, '?'
// elsewhere.
std::string_view DefaultCharFor(UINT nCodePage);

} // namespace ziz
