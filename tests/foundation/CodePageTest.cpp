/*
 * Runs byte strings through the code page functions of ziz and the Windows calls that go with
 * them, and compares sizes, positions, converted bytes and error codes. Functions that take a page
 * as an argument are called directly. Those that read the process's ANSI page, such as CharNextA
 * and AnsiToUtf8, are tested under a CCodePageScope, which puts the former page back when the test
 * ends. The choice of the first page from the locale can be seen only once in a process, so that
 * test starts child processes.
 */
#include "CodePageScope.h"

#include <windows.h>
#include <ziz/codepage.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// "中文路径" in both encodings.
const std::string kGbkText = "\xD6\xD0\xCE\xC4\xC2\xB7\xBE\xB6";
// Four characters take eight bytes in GBK and twelve in UTF-8. The escapes keep the test
// independent of the encoding of the source.
const std::string kUtf8Text = "\xE4\xB8\xAD\xE6\x96\x87\xE8\xB7\xAF\xE5\xBE\x84";

TEST(FoundationCodePage, CodesetNamesMapToPages)
{
	// Case and hyphens do not matter, gb2312 is treated as GBK, and a name that is unknown or
	// empty falls back to UTF-8.
	const struct
	{
		const char* pszCodeset;
		UINT nPage;
	} cases[] = {
	    {"UTF-8", 65001},      {"utf8", 65001},    {"GBK", 936},        {"gb2312", 936},
	    {"CP936", 936},        {"GB18030", 54936}, {"gb-18030", 54936}, {"ANSI_X3.4-1968", 65001},
	    {"ISO-8859-1", 65001}, {"", 65001},
	};
	for (const auto& c : cases)
		EXPECT_EQ(ziz::CodePageFromCodeset(c.pszCodeset), c.nPage) << c.pszCodeset;
}

TEST(FoundationCodePage, HostSetsOnlySupportedPages)
{
	CCodePageScope scope(936);
	EXPECT_EQ(GetACP(), 936u);
	// A refused page leaves the current one in force, as the next check shows.
	EXPECT_FALSE(ziz::SetAnsiCodePage(932));
	EXPECT_EQ(GetACP(), 936u);
	EXPECT_TRUE(IsDBCSLeadByte(0x81));
	// 0x5C can follow a lead byte in GBK but cannot be one. UTF-8 and 1252 have no lead bytes in
	// this sense, whatever the byte.
	EXPECT_FALSE(IsDBCSLeadByte(0x5C));
	EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, 0xE4));
	EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0x81));
}

TEST(FoundationCodePage, CharacterSizesNeverReachPastTheEnd)
{
	// A broken or incomplete character counts as one byte, so a loop that adds the size still
	// moves on; 0 comes back only at the end. The string with the NUL is built with its length, as
	// the literal alone would end there.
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
	// The characters start at offsets 0, 1, 3 and 4, with the NUL at 5. The literal is split
	// because b is a hexadecimal digit and would otherwise become part of the escape before it.
	const char* psz = "a\x81\x5C"
	                  "b\x81";
	EXPECT_EQ(CharNextA(psz), psz + 1);
	EXPECT_EQ(CharNextA(psz + 1), psz + 3);
	EXPECT_EQ(CharNextA(psz + 4), psz + 5); // lead byte before the NUL
	EXPECT_EQ(CharNextA(psz + 5), psz + 5); // stays on the NUL
	EXPECT_EQ(CharPrevA(psz, psz + 4), psz + 3);
	// One step back from offset 3 must reach 1 and not 2, where the trail byte 0x5C looks like a
	// backslash.
	EXPECT_EQ(CharPrevA(psz, psz + 3), psz + 1);
	EXPECT_EQ(CharPrevA(psz, psz), psz);
	EXPECT_STREQ(CharNextExA(CP_UTF8, "\xE4\xB8\xADx", 0), "x");
}

TEST(FoundationCodePage, ChineseTextRoundTripsBetweenGbkAndUtf8)
{
	EXPECT_EQ(ziz::ConvertCodePage(kGbkText, 936, CP_UTF8), kUtf8Text);
	EXPECT_EQ(ziz::ConvertCodePage(kUtf8Text, CP_UTF8, 936), kGbkText);

	// The next two calls name no page and take the ANSI one from the process, so it has to be GBK
	// here.
	CCodePageScope scope(936);
	EXPECT_EQ(ziz::AnsiToUtf8(kGbkText), kUtf8Text);
	EXPECT_EQ(ziz::Utf8ToAnsi(kUtf8Text), kGbkText);
}

TEST(FoundationCodePage, UnconvertibleTextDegradesToReplacements)
{
	// Chinese has no place in page 1252; a lone lead byte is no GBK text.
	EXPECT_EQ(ziz::ConvertCodePage(kUtf8Text.substr(0, 3) + "a", CP_UTF8, 1252), "?a");
	// EF BF BD is U+FFFD in UTF-8, the replacement for bytes that cannot be read. Towards a page
	// such as 1252 the replacement is one "?" for each character, not for each byte.
	EXPECT_EQ(ziz::ConvertCodePage("a\x81", 936, CP_UTF8), "a\xEF\xBF\xBD");
	EXPECT_EQ(ziz::ConvertCodePage("\xE9", 1252, CP_UTF8), "\xC3\xA9");
	// With an unsupported page the whole result is empty, even for plain ASCII.
	EXPECT_EQ(ziz::ConvertCodePage("x", 932, CP_UTF8), "");
}

TEST(FoundationCodePage, MultiByteToWideCharCountsConvertsAndFails)
{
	const int nNeeded = MultiByteToWideChar(936, 0, kGbkText.c_str(), -1, nullptr, 0);
	EXPECT_EQ(nNeeded, 5); // four characters and the NUL

	wchar_t sz[8] = {};
	ASSERT_EQ(MultiByteToWideChar(936, 0, kGbkText.c_str(), -1, sz, 8), 5);
	EXPECT_EQ(std::wstring(sz), L"\u4E2D\u6587\u8DEF\u5F84");

	// Cleared so that the code read below must come from the call that fails.
	SetLastError(0);
	EXPECT_EQ(MultiByteToWideChar(936, 0, kGbkText.c_str(), -1, sz, 2), 0);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
	// The flag turns an invalid byte into a failure. Without it the same input succeeds, and the
	// byte becomes U+FFFD.
	EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, sz, 8), 0);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
	EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF", 2, sz, 8), 2);
	EXPECT_EQ(sz[1], L'\uFFFD');
	// A length of 0 is an error, unlike -1, which means up to and including the NUL.
	EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, sz, 8), 0);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FoundationCodePage, WideCharToMultiByteUsesTheDefaultCharacter)
{
	char sz[16] = {};
	// With an explicit length of 2 no NUL is written, so the result is read back by its count of
	// four bytes.
	ASSERT_EQ(WideCharToMultiByte(936, 0, L"\u4E2D\u6587", 2, sz, sizeof sz, nullptr, nullptr), 4);
	EXPECT_EQ(std::string(sz, 4), kGbkText.substr(0, 4));

	BOOL bUsedDefault = FALSE;
	// The count is 3 because -1 includes the NUL: the a, the # that stands for the Chinese
	// character, and the end.
	ASSERT_EQ(WideCharToMultiByte(1252, 0, L"a\u4E2D", -1, sz, sizeof sz, "#", &bUsedDefault), 3);
	EXPECT_STREQ(sz, "a#");
	EXPECT_TRUE(bUsedDefault);

	// UTF-8 allows no default character, so passing one makes the call fail.
	EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, sz, sizeof sz, "#", nullptr), 0);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// GB18030 text: one-byte ASCII, two-byte 桥 (C7 C5, as in GBK), four-byte
// U+0080 (81 30 81 30), € as GB18030 has it (A2 E3) and four-byte 𠀀 (U+20000,
// 95 32 82 36), whose second and fourth bytes are digits.
const std::string kGb18030Text = "a\xC7\xC5\x81\x30\x81\x30\xA2\xE3\x95\x32\x82\x36";
// In the GB18030 text the characters start at offsets 0, 1, 3, 7 and 9, and it ends at 13; the
// tests below use these numbers.
const std::string kGb18030Utf8 = "a\xE6\xA1\xA5\xC2\x80\xE2\x82\xAC\xF0\xA0\x80\x80";

TEST(FoundationCodePage, Gb18030CharactersHaveOneTwoOrFourBytes)
{
	// A digit in second place announces the four-byte form, which then needs a lead byte third and
	// a digit fourth. If either is missing, the first byte counts alone.
	const struct
	{
		std::string strText;
		std::size_t nPos, nExpected;
	} cases[] = {
	    {kGb18030Text, 0, 1},
	    {kGb18030Text, 1, 2},
	    {kGb18030Text, 3, 4},
	    {kGb18030Text, 7, 2},
	    {kGb18030Text, 9, 4},
	    {"\x81\x5C", 0, 2},         // a backslash as trail byte belongs to the lead
	    {"\x81\x30\x81", 0, 1},     // four-byte sequence cut short
	    {"\x81\x30\x30\x30", 0, 1}, // no lead byte in third place
	    {"\x81\x30\x81\x7A", 0, 1}, // no digit in fourth place
	    {"\x80", 0, 1},
	    {"\xFF\x30\x81\x30", 0, 1},
	    {"ab", 2, 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(ziz::CharSize(c.strText, c.nPos, 54936), c.nExpected) << "pos " << c.nPos;

	CCodePageScope scope(54936);
	EXPECT_EQ(GetACP(), 54936u);
	EXPECT_TRUE(IsDBCSLeadByte(0x95));
	EXPECT_FALSE(IsDBCSLeadByte('5'));
	const char* psz = kGb18030Text.c_str();
	EXPECT_EQ(CharNextA(psz + 3), psz + 7);
	EXPECT_EQ(CharNextA(psz + 9), psz + 13);
	// The byte before offset 13 is the digit 6, which looks like a character of its own; the step
	// back must still find the start at 9.
	EXPECT_EQ(CharPrevA(psz, psz + 13), psz + 9);
	EXPECT_EQ(CharPrevA(psz, psz + 7), psz + 3);
	// The digits inside four-byte characters are no digits of the text.
	EXPECT_EQ(ziz::ReverseFindChar(kGb18030Text, '2'), std::string::npos);
	// Only the added 2 is a character by itself, at offset 13, the old size.
	EXPECT_EQ(ziz::ReverseFindChar(kGb18030Text + "2", '2'), kGb18030Text.size());
	// In GBK 0x30 cannot follow a lead byte, so the digits at offsets 4 and 6 stand alone and the
	// later one is found.
	EXPECT_EQ(ziz::ReverseFindChar(kGb18030Text, '0', 936), 6u); // GBK sees them
}

TEST(FoundationCodePage, Gb18030ConvertsEveryCharacterBothWays)
{
	EXPECT_EQ(ziz::ConvertCodePage(kGb18030Text, 54936, CP_UTF8), kGb18030Utf8);
	EXPECT_EQ(ziz::ConvertCodePage(kGb18030Utf8, CP_UTF8, 54936), kGb18030Text);
	// GBK keeps its own page: it has no four-byte characters.
	EXPECT_EQ(ziz::ConvertCodePage("\xF0\xA0\x80\x80", CP_UTF8, 936), "?");
	EXPECT_EQ(ziz::ConvertCodePage("\xC7\xC5", 936, CP_UTF8), "\xE6\xA1\xA5");

	wchar_t sz[8] = {};
	// One wchar_t is expected for U+20000, which relies on a wchar_t wider than 16 bits; as UTF-16
	// it would be a pair.
	ASSERT_EQ(MultiByteToWideChar(54936, 0, "\x95\x32\x82\x36", 4, sz, 8), 1);
	EXPECT_EQ(sz[0], static_cast<wchar_t>(0x20000));
	char out[8] = {};
	ASSERT_EQ(WideCharToMultiByte(54936, 0, sz, 1, out, sizeof out, nullptr, nullptr), 4);
	EXPECT_EQ(std::string(out, 4), "\x95\x32\x82\x36");

	CCodePageScope scope(54936);
	EXPECT_EQ(ziz::AnsiToUtf8(kGb18030Text), kGb18030Utf8);
	EXPECT_EQ(ziz::Utf8ToAnsi(kGb18030Utf8), kGb18030Text);
}

// The threadsafe style starts the test program again for each child, where a plain fork would
// inherit a page that is already chosen.
TEST(FoundationCodePage, PageComesFromTheLocaleCodeset)
{
	// Each locale in a fresh process: the page is taken once, at first use.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const struct
	{
		const char* pszLocale;
		const char* pszPage;
	} cases[] = {
	    {"zh_CN.GB18030", "page 54936"},
	    {"zh_CN.GBK", "page 936"},
	    {"C.UTF-8", "page 65001"},
	};
	// The locale is set in the child alone, so no case affects the next. The page goes to stderr,
	// because that is the output EXPECT_EXIT matches.
	for (const auto& c : cases)
	{
		EXPECT_EXIT(
		    {
			    ::setenv("LC_ALL", c.pszLocale, 1);
			    std::fprintf(stderr, "page %u\n", GetACP());
			    std::exit(0);
		    },
		    ::testing::ExitedWithCode(0), c.pszPage)
		    << c.pszLocale;
	}
}

TEST(FoundationCodePage, Utf8ComesBackValidWithOneReplacementPerInvalidByte)
{
	// Builds the expected text from n copies of U+FFFD, one for each invalid byte: the cut
	// sequence E4 B8 gives two, the surrogate ED A0 80 three.
	const auto replacements = [](int n) {
		std::string str;
		for (int i = 0; i < n; ++i)
			str += "\xEF\xBF\xBD";
		return str;
	};
	const struct
	{
		const char* pszWhat;
		std::string strText, strExpected;
	} cases[] = {
	    {"valid text stays", kUtf8Text + "a", kUtf8Text + "a"},
	    {"a stray byte",
	     "a\xFF"
	     "b",
	     "a" + replacements(1) + "b"},
	    {"a truncated sequence", "\xE4\xB8z", replacements(2) + "z"},
	    {"an overlong slash", "\xC0\xAF", replacements(2)},
	    {"a surrogate", "\xED\xA0\x80", replacements(3)},
	    {"beyond U+10FFFF", "\xF4\x90\x80\x80", replacements(4)},
	    {"a lone continuation", "\x80", replacements(1)},
	    {"cut short at the end", "x\xF0\x9F\x98", "x" + replacements(3)},
	    {"an embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
	};
	for (const auto& c : cases)
		EXPECT_EQ(ziz::ConvertCodePage(c.strText, CP_UTF8, CP_UTF8), c.strExpected) << c.pszWhat;
	// With UTF-8 as the ANSI page source and target are the same, yet the text is still checked
	// and repaired, not just copied.
	CCodePageScope scope(CP_UTF8);
	EXPECT_EQ(ziz::AnsiToUtf8("a\xFF"), "a" + replacements(1));
	// Other pages keep their bytes: only UTF-8 has a validity to restore.
	EXPECT_EQ(ziz::ConvertCodePage("a\x81", 936, 936), "a\x81");
}

} // namespace
