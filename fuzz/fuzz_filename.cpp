// ParseFileName on arbitrary bytes in the code pages 936, 54936, 65001 and 1252:
// invalid sequences, a lead byte at the end, embedded NULs.
//
// Input: one byte choosing the page and whether the path is also passed as
// an output, then the path bytes. Besides running clean under the
// sanitizers, the split must put the path back together and must agree with
// a character walk written here independently of the platform's: in pages
// 936 and 54936 a trail byte is never a separator or a dot; in 65001 and 1252 the
// ASCII bytes '/', '\\' and '.' never occur inside a character.
#include "FuzzInput.h"

#include <iterator>
#include <string>
#include <string_view>

#include <afx.h>
#include <ziz/codepage.h>

#include "ZIZevovoUtil.h"

namespace
{
const unsigned s_aPages[] = {936, 65001, 1252, 54936};

// Byte positions where characters start, by the GBK double-byte rule (lead
// 0x81-0xFE, trail 0x40-0xFE except 0x7F), GB18030's four-byte rule on top
// of it (lead, digit, lead, digit) or one byte per character.
std::string CharStarts(std::string_view str, unsigned nPage)
{
	std::string strStarts(str.size(), '\0');
	const auto byte = [str](std::size_t i) {
		return i < str.size() ? static_cast<unsigned char>(str[i]) : 0;
	};
	const auto lead = [](unsigned char b) {
		return b >= 0x81 && b <= 0xFE;
	};
	const auto digit = [](unsigned char b) {
		return b >= '0' && b <= '9';
	};
	const bool bGbk = nPage == 936 || nPage == 54936;
	for (std::size_t i = 0; i < str.size();)
	{
		strStarts[i] = 1;
		const bool bDouble = bGbk && lead(byte(i)) && byte(i + 1) >= 0x40 && byte(i + 1) <= 0xFE && byte(i + 1) != 0x7F;
		const bool bFour =
		    nPage == 54936 && lead(byte(i)) && digit(byte(i + 1)) && lead(byte(i + 2)) && digit(byte(i + 3));
		i += bFour ? 4 : bDouble ? 2 : 1;
	}
	return strStarts;
}

// Last position of the character ch at or after nFrom, or npos.
std::size_t LastChar(std::string_view str, const std::string& strStarts, char ch, std::size_t nFrom = 0)
{
	std::size_t nFound = std::string_view::npos;
	for (std::size_t i = nFrom; i < str.size(); ++i)
		if (strStarts[i] && str[i] == ch)
			nFound = i;
	return nFound;
}

std::string_view View(const CString& str)
{
	return str.View();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
	CFuzzInput in(pData, nSize);
	const std::uint8_t nMode = in.Byte();
	const unsigned nPage = s_aPages[(nMode & 0x7F) % std::size(s_aPages)];
	const bool bAliased = (nMode & 0x80) != 0;
	ziz::SetAnsiCodePage(nPage);

	const std::string strBytes = in.Rest();
	CString strPath(strBytes.data(), static_cast<int>(strBytes.size()));
	FUZZ_CHECK(View(strPath) == strBytes);

	CString strFolder = "old folder", strName = "old name", strExt = "old ext";
	if (bAliased)
	{
		// The outputs are emptied before the path is read.
		FUZZ_CHECK(ParseFileName(strPath, strPath, strName, strExt) == 1);
		FUZZ_CHECK(strPath.IsEmpty() && strName.IsEmpty() && strExt.IsEmpty());
		return 0;
	}
	FUZZ_CHECK(ParseFileName(strPath, strFolder, strName, strExt) == 1);

	// The independent split.
	const std::string strStarts = CharStarts(strBytes, nPage);
	std::size_t nSep = LastChar(strBytes, strStarts, '/');
	if (nSep == std::string_view::npos)
		nSep = LastChar(strBytes, strStarts, '\\');
	const std::size_t nFile = nSep == std::string_view::npos ? 0 : nSep + 1;
	const std::size_t nDot = LastChar(strBytes, strStarts, '.', nFile);

	const std::string_view path(strBytes);
	FUZZ_CHECK(View(strFolder) == path.substr(0, nFile));
	if (nDot == std::string_view::npos)
	{
		FUZZ_CHECK(View(strName) == path.substr(nFile));
		FUZZ_CHECK(strExt.IsEmpty());
	}
	else
	{
		FUZZ_CHECK(View(strName) == path.substr(nFile, nDot - nFile));
		FUZZ_CHECK(View(strExt) == path.substr(nDot + 1));
	}

	// The same bytes through the page conversions the platform offers for
	// such paths: defined results for every byte sequence, and a round trip
	// through UTF-8 never grows a string without bound.
	for (unsigned nTo : s_aPages)
	{
		const std::string strConverted = ziz::ConvertCodePage(strBytes, nPage, nTo);
		FUZZ_CHECK(strConverted.size() <= 4 * strBytes.size());
	}
	const std::string strUtf8 = ziz::AnsiToUtf8(strBytes);
	ziz::Utf8ToAnsi(strUtf8);
	return 0;
}
