#include "CodePageScope.h"

#include <windows.h>
#include <ziz/codepage.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

// "中文路径" in both encodings.
const std::string kGbkText = "\xD6\xD0\xCE\xC4\xC2\xB7\xBE\xB6";
const std::string kUtf8Text = "\xE4\xB8\xAD\xE6\x96\x87\xE8\xB7\xAF\xE5\xBE\x84";

TEST(FoundationCodePage, CodesetNamesMapToPages)
{
	const struct
	{
		const char* pszCodeset;
		UINT nPage;
	} cases[] = {
	    {"UTF-8", 65001}, {"utf8", 65001},           {"GBK", 936},          {"gb2312", 936},
	    {"GB18030", 936}, {"ANSI_X3.4-1968", 65001}, {"ISO-8859-1", 65001}, {"", 65001},
	};
	for (const auto& c : cases)
		EXPECT_EQ(ziz::CodePageFromCodeset(c.pszCodeset), c.nPage) << c.pszCodeset;
}

TEST(FoundationCodePage, HostSetsOnlySupportedPages)
{
	CCodePageScope scope(936);
	EXPECT_EQ(GetACP(), 936u);
	EXPECT_FALSE(ziz::SetAnsiCodePage(932));
	EXPECT_EQ(GetACP(), 936u);
	EXPECT_TRUE(IsDBCSLeadByte(0x81));
	EXPECT_FALSE(IsDBCSLeadByte(0x5C));
	EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, 0xE4));
	EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0x81));
}

TEST(FoundationCodePage, CharacterSizesNeverReachPastTheEnd)
{
	const struct
	{
		UINT nPage;
		std::string strText;
		std::size_t nPos, nExpected;
	} cases[] = {
	    {936, "\x81\x5C", 0, 2},               // trail byte 0x5C belongs to the lead
	    {936, "a\x81", 1, 1},                  // lead byte at the very end
	    {936, std::string("\x81\0", 2), 0, 1}, // NUL is no trail byte
	    {936, "\x81/", 0, 1},                  // nor is '/'
	    {936, "ab", 2, 0},                     // at the end
	    {65001, "\xE4\xB8\xAD", 0, 3},
	    {65001, "\xE4\xB8", 0, 1}, // truncated sequence
	    {65001, "\xC0\xAF", 0, 1}, // overlong '/'
	    {65001, "\xF0\x9F\x98\x80", 0, 4},
	    {1252, "\xE9t", 0, 1},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(ziz::CharSize(c.strText, c.nPos, c.nPage), c.nExpected) << "page " << c.nPage << " pos " << c.nPos;
	}
}

TEST(FoundationCodePage, CharNextAndPrevStepByCharacters)
{
	CCodePageScope scope(936);
	const char* psz = "a\x81\x5C"
	                  "b\x81";
	EXPECT_EQ(CharNextA(psz), psz + 1);
	EXPECT_EQ(CharNextA(psz + 1), psz + 3);
	EXPECT_EQ(CharNextA(psz + 4), psz + 5); // lead byte before the NUL
	EXPECT_EQ(CharNextA(psz + 5), psz + 5); // stays on the NUL
	EXPECT_EQ(CharPrevA(psz, psz + 4), psz + 3);
	EXPECT_EQ(CharPrevA(psz, psz + 3), psz + 1);
	EXPECT_EQ(CharPrevA(psz, psz), psz);
	EXPECT_STREQ(CharNextExA(CP_UTF8, "\xE4\xB8\xADx", 0), "x");
}

TEST(FoundationCodePage, ChineseTextRoundTripsBetweenGbkAndUtf8)
{
	EXPECT_EQ(ziz::ConvertCodePage(kGbkText, 936, CP_UTF8), kUtf8Text);
	EXPECT_EQ(ziz::ConvertCodePage(kUtf8Text, CP_UTF8, 936), kGbkText);

	CCodePageScope scope(936);
	EXPECT_EQ(ziz::AnsiToUtf8(kGbkText), kUtf8Text);
	EXPECT_EQ(ziz::Utf8ToAnsi(kUtf8Text), kGbkText);
}

TEST(FoundationCodePage, UnconvertibleTextDegradesToReplacements)
{
	// Chinese has no place in page 1252; a lone lead byte is no GBK text.
	EXPECT_EQ(ziz::ConvertCodePage(kUtf8Text.substr(0, 3) + "a", CP_UTF8, 1252), "?a");
	EXPECT_EQ(ziz::ConvertCodePage("a\x81", 936, CP_UTF8), "a\xEF\xBF\xBD");
	EXPECT_EQ(ziz::ConvertCodePage("\xE9", 1252, CP_UTF8), "\xC3\xA9");
	EXPECT_EQ(ziz::ConvertCodePage("x", 932, CP_UTF8), "");
}

TEST(FoundationCodePage, MultiByteToWideCharCountsConvertsAndFails)
{
	const int nNeeded = MultiByteToWideChar(936, 0, kGbkText.c_str(), -1, nullptr, 0);
	EXPECT_EQ(nNeeded, 5); // four characters and the NUL

	wchar_t sz[8] = {};
	ASSERT_EQ(MultiByteToWideChar(936, 0, kGbkText.c_str(), -1, sz, 8), 5);
	EXPECT_EQ(std::wstring(sz), L"\u4E2D\u6587\u8DEF\u5F84");

	SetLastError(0);
	EXPECT_EQ(MultiByteToWideChar(936, 0, kGbkText.c_str(), -1, sz, 2), 0);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
	EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, sz, 8), 0);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
	EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF", 2, sz, 8), 2);
	EXPECT_EQ(sz[1], L'\uFFFD');
	EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, sz, 8), 0);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FoundationCodePage, WideCharToMultiByteUsesTheDefaultCharacter)
{
	char sz[16] = {};
	ASSERT_EQ(WideCharToMultiByte(936, 0, L"\u4E2D\u6587", 2, sz, sizeof sz, nullptr, nullptr), 4);
	EXPECT_EQ(std::string(sz, 4), kGbkText.substr(0, 4));

	BOOL bUsedDefault = FALSE;
	ASSERT_EQ(WideCharToMultiByte(1252, 0, L"a\u4E2D", -1, sz, sizeof sz, "#", &bUsedDefault), 3);
	EXPECT_STREQ(sz, "a#");
	EXPECT_TRUE(bUsedDefault);

	EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, sz, sizeof sz, "#", nullptr), 0);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
