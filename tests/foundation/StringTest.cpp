/*
 * Pins down CString as its callers see it: searching and case changes under several code pages,
 * clamped and checked positions, formatting, direct buffer access, comparisons, loaded text and
 * the length limit. Searches and edits must step by whole characters, so many strings contain
 * double-byte characters whose second byte looks like ASCII. The code page and the string loader
 * are shared settings, so tests that change them hold a scope object or put the previous hook
 * back.
 */
#include "CodePageScope.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

namespace
{

TEST(FoundationString, SearchesGoByCharactersOfPage936)
{
	CCodePageScope scope(936);
	// Two double-byte characters whose second bytes are '\\' and 'a'.
	const CString str("x\x81\x5C\x81"
	                  "a\\");
	// Results are byte offsets. The bytes are x, 81 5C, 81 61 and a backslash, so the 5C at offset
	// 2 is skipped as a second byte and the real backslash is at 5.
	EXPECT_EQ(str.Find('\\'), 5);
	EXPECT_EQ(str.ReverseFind('\\'), 5);
	// The only 0x61 is the second half of a character, so there is no letter a to find.
	EXPECT_EQ(str.Find('a'), -1);
	EXPECT_EQ(str.Find("\\"), 5);
	EXPECT_EQ(str.Find('x', 1), -1);
	EXPECT_EQ(str.FindOneOf("a\\"), 5);

	const CString strLeadAtEnd("ab\x81");
	// A lead byte with nothing after it counts as one character, and the search must not step over
	// the terminator.
	EXPECT_EQ(strLeadAtEnd.ReverseFind('\\'), -1);
	EXPECT_EQ(strLeadAtEnd.Find('\x81'), 2);
}

TEST(FoundationString, SearchesInUtf8AndWestern)
{
	CCodePageScope scope(65001);
	const CString str("\xE4\xB8\xAD/\xE6\x96\x87.txt");
	// The first character takes three bytes, which puts the slash at offset 3; three more bytes
	// put the dot at 7.
	EXPECT_EQ(str.ReverseFind('/'), 3);
	EXPECT_EQ(str.Find('.'), 7);
	// The start position is included in the search, so text beginning exactly there is found.
	EXPECT_EQ(str.Find("txt", 8), 8);
	EXPECT_EQ(str.Find('/', 4), -1);

	ziz::SetAnsiCodePage(1252);
	EXPECT_EQ(CString("\x81\x5C").ReverseFind('\\'), 1); // no double-byte characters
}

TEST(FoundationString, CaseTrimAndReplaceLeaveTrailBytesAlone)
{
	CCodePageScope scope(936);
	CString str(" \x81"
	            "a\x81\\ Ab ");
	// Only the outer spaces go; the one before Ab stays.
	str.Trim();
	EXPECT_EQ(str, "\x81"
	               "a\x81\\ Ab");
	// Only the b changes. The 0x61 after 0x81 is a second byte, and upper-casing it would turn it
	// into a different character.
	str.MakeUpper();
	EXPECT_EQ(str, "\x81"
	               "a\x81\\ AB");
	// Replace returns the number of replacements, 0 here because the only 0x5C belongs to a
	// character.
	EXPECT_EQ(str.Replace('\\', '/'), 0);
	EXPECT_EQ(str.Replace("a", "z"), 0);
	EXPECT_EQ(str.Replace("AB", "c"), 1);
	EXPECT_EQ(str, "\x81"
	               "a\x81\\ c");
	// Second bytes are compared without case folding, so 0x61 against 0x41 gives a positive
	// result.
	EXPECT_EQ(CString("\x81"
	                  "a")
	              .CompareNoCase("\x81"
	                             "A"),
	          1);
}

TEST(FoundationString, LeftRightMidClampTheirArguments)
{
	const CString str("abcdef");
	// A negative start in Mid becomes 0 without shortening the count, so Mid(-1, 2) gives ab and
	// not a. A negative count gives an empty string, and so does a start at or beyond the end.
	const struct
	{
		CString strResult;
		const char* pszExpected;
	} cases[] = {
	    {str.Left(2), "ab"},  {str.Left(-1), ""},        {str.Left(99), "abcdef"}, {str.Right(2), "ef"},
	    {str.Right(-3), ""},  {str.Right(99), "abcdef"}, {str.Mid(2), "cdef"},     {str.Mid(-2), "abcdef"},
	    {str.Mid(9), ""},     {str.Mid(1, 2), "bc"},     {str.Mid(4, 99), "ef"},   {str.Mid(-1, 2), "ab"},
	    {str.Mid(2, -1), ""}, {str.Mid(6, 1), ""},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.strResult, c.pszExpected);
}

TEST(FoundationString, FormatAppendsAndReplaces)
{
	CString str("old");
	str.Format("%.3f|%d|%s", 1.23456, -7, "x");
	EXPECT_EQ(str, "1.235|-7|x");
	str.AppendFormat("+%05d", 42);
	EXPECT_EQ(str, "1.235|-7|x+00042");
	// Long enough to show that the formatted result is not held to a small fixed buffer.
	std::string strLong(5000, 'q');
	str.Format("%s", strLong.c_str());
	EXPECT_EQ(str.GetLength(), 5000);
}

TEST(FoundationString, EmbeddedNulsCountInLengthAndComparison)
{
	const CString str("a\0b", 3);
	EXPECT_EQ(str.GetLength(), 3);
	EXPECT_EQ(str.GetAt(1), '\0');
	EXPECT_EQ(str.Find('b'), 2);
	EXPECT_NE(str, CString("a"));
	// The left side contributes its stored length of 3, embedded nul included, and the literal is
	// measured up to its terminator, so the result has 4 characters.
	EXPECT_EQ(str + "c", CString("a\0bc", 4));
	EXPECT_EQ(str.GetAt(3), '\0'); // the terminator
	EXPECT_EQ(str[INT_PTR{2}], 'b');
	EXPECT_EQ(str[2u], 'b');
}

TEST(FoundationString, GetBufferReleaseBufferAndEditing)
{
	CString str("ab");
	// Asks for room for at least 10 characters. The text is then written behind the string's back,
	// so its length is stale until ReleaseBuffer.
	char* p = str.GetBuffer(10);
	std::strcpy(p, "hello");
	// Without an argument the length is measured up to the terminator, giving 5.
	str.ReleaseBuffer();
	EXPECT_EQ(str, "hello");
	// Cuts the string to hel, and the write at index 2 makes it heX. The explicit length given to
	// ReleaseBuffer then needs no terminator search.
	p = str.GetBufferSetLength(3);
	p[2] = 'X';
	str.ReleaseBuffer(3);
	EXPECT_EQ(str, "heX");

	// A position past the end appends and a negative one inserts at the front; the return value is
	// the new length.
	EXPECT_EQ(str.Insert(99, "!"), 4);
	EXPECT_EQ(str.Insert(-5, '<'), 5);
	EXPECT_EQ(str, "<heX!");
	// The count is cut to what remains, leaving one character. Deleting from a position past the
	// end changes nothing and returns the current length.
	EXPECT_EQ(str.Delete(1, 99), 1);
	EXPECT_EQ(str.Delete(5, 1), 1);
	EXPECT_EQ(str, "<");

	CString strSelf("ab");
	// The inserted text is the string's own buffer, so it must survive the shifting: a, then ab,
	// then b gives aabb.
	strSelf.Insert(1, strSelf);
	EXPECT_EQ(strSelf, "aabb");
	// Pattern and target are the same string, so the pattern must stay readable while the target
	// is rewritten.
	strSelf.Replace(strSelf, "x");
	EXPECT_EQ(strSelf, "x");
}

TEST(FoundationString, ComparisonsAndConcatenation)
{
	const CString a("abc"), b("abd");
	EXPECT_TRUE(a < b);
	EXPECT_TRUE(a == "abc");
	EXPECT_TRUE("abc" == a);
	EXPECT_TRUE(a != b);
	EXPECT_LT(a.Compare("abd"), 0);
	// As a signed char 0xE9 would be negative and sort before e; unsigned it is 233 against 101.
	EXPECT_GT(CString("\xE9").Compare("e"), 0); // bytes compare unsigned
	EXPECT_EQ(a.CompareNoCase("ABC"), 0);
	EXPECT_EQ('<' + a + '>' + "!", "<abc>!");
	EXPECT_EQ(CString('-', 3), "---");
	EXPECT_EQ(CString(static_cast<LPCSTR>(nullptr)), "");
}

TEST(FoundationString, EveryComparisonInEveryOperandOrderFollowsCompare)
{
	// Spelled-out operators: a slip in one of them (a swapped operand, a
	// wrong sign) shows against the sign of Compare.
	struct Case
	{
		const char* pszLeft;
		const char* pszRight;
	};
	// The rows cover less, greater, equal, an empty side, a byte above 0x7F and a prefix of the
	// other string.
	const Case cases[] = {{"abc", "abd"}, {"abd", "abc"}, {"abc", "abc"}, {"", "a"}, {"\xE9", "e"}, {"ab", "abc"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.pszLeft) + " vs " + c.pszRight);
		const CString strLeft(c.pszLeft), strRight(c.pszRight);
		const int n = strLeft.Compare(c.pszRight);
		const LPCSTR lpszLeft = c.pszLeft, lpszRight = c.pszRight;
		// One row for each operand order: two strings, string with pointer, pointer with string.
		// The columns follow the same operator order as expected.
		const bool results[][6] = {
		    {strLeft == strRight, strLeft != strRight, strLeft<strRight, strLeft> strRight, strLeft <= strRight,
		     strLeft >= strRight},
		    {strLeft == lpszRight, strLeft != lpszRight, strLeft<lpszRight, strLeft> lpszRight, strLeft <= lpszRight,
		     strLeft >= lpszRight},
		    {lpszLeft == strRight, lpszLeft != strRight, lpszLeft<strRight, lpszLeft> strRight, lpszLeft <= strRight,
		     lpszLeft >= strRight},
		};
		const bool expected[6] = {n == 0, n != 0, n<0, n> 0, n <= 0, n >= 0};
		for (const auto& row : results)
			for (int i = 0; i < 6; ++i)
				EXPECT_EQ(expected[i], row[i]) << "operator " << i;
	}
}

TEST(FoundationString, SubscriptTakesAnyIntegerTypeAndRefusesWhatAnIntCannotHold)
{
	const CString str("abc");
	EXPECT_EQ('b', str[1]);
	EXPECT_EQ('c', str[static_cast<INT_PTR>(2)]);
	EXPECT_EQ('a', str[static_cast<unsigned char>(0)]);
	EXPECT_EQ('\0', str[static_cast<size_t>(3)]);
	// Beyond the int range the index is not wrapped into the string.
	for (long long nIndex : {(1LL << 32) + 1, -(1LL << 32) + 1})
	{
		// Both indexes have 1 in their low 32 bits, so a narrowing to int would quietly return b
		// instead of raising.
		bool bThrown = false;
		try
		{
			(void)str[nIndex];
		}
		catch (CException* e)
		{
			bThrown = true;
			e->Delete();
		}
		EXPECT_TRUE(bThrown) << nIndex;
	}
}

TEST(FoundationString, OutOfRangeAccessRaisesInvalidArgument)
{
	CString str("ab");
	// For a string of length 2, index 2 reads the terminator and 3 is the first one refused. The
	// last value has zero low 32 bits and would become index 0 if narrowed.
	for (INT_PTR nIndex : {INT_PTR{-1}, INT_PTR{3}, INT_PTR{1} << 40})
	{
		bool bCaught = false;
		try
		{
			(void)str[nIndex];
		}
		catch (CException* e)
		{
			bCaught = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
			e->Delete();
		}
		EXPECT_TRUE(bCaught) << nIndex;
	}
	bool bCaught = false;
	try
	{
		// Index 2 may be read but not written, because overwriting the terminator would leave the
		// string without an end.
		str.SetAt(2, 'x');
	}
	catch (CInvalidArgException* e)
	{
		bCaught = true;
		e->Delete();
	}
	EXPECT_TRUE(bCaught);
}

TEST(FoundationString, LoadStringGoesThroughTheInstalledLoader)
{
	CString str("kept");
	// With no loader that knows the id, LoadString fails and must leave the old text alone.
	EXPECT_FALSE(str.LoadString(1));
	EXPECT_EQ(str, "kept");

	// The previous hook is kept so that it can be put back at the end; otherwise later tests would
	// load strings through this lambda.
	const ziz::PFN_LOADSTRING pfnPrevious = ziz::SetLoadStringHook([](UINT nID, CString& strText) -> BOOL {
		if (nID != 7)
			return FALSE;
		strText = "seven";
		return TRUE;
	});
	EXPECT_TRUE(str.LoadString(7));
	EXPECT_EQ(str, "seven");
	// A pointer whose value is a small integer is taken as a string id and loaded, not read as an
	// address.
	EXPECT_EQ(CString(reinterpret_cast<LPCSTR>(7)), "seven"); // MAKEINTRESOURCE form
	ziz::SetLoadStringHook(pfnPrevious);
}

TEST(FoundationString, WideTextConvertsToTheAnsiPage)
{
	CCodePageScope scope(936);
	EXPECT_EQ(CString(L"\u4E2D\u6587"), "\xD6\xD0\xCE\xC4");
}

} // namespace

namespace
{

// Runs fnGrow and tells whether it raised CMemoryException.
bool RaisesMemory(const std::function<void()>& fnGrow)
{
	try
	{
		fnGrow();
	}
	catch (CException* e)
	{
		// Another CException kind gives false instead of escaping, so the caller's expectation
		// fails with the case name attached.
		const bool bMemory = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
		e->Delete();
		return bMemory;
	}
	return false;
}

} // namespace

// A string at the largest length takes no byte more, whatever adds it, and
// stays as it was: its length stays INT_MAX and its end stays its end.
TEST(FoundationString, GrowingPastTheIntRangeRaisesMemoryAndKeepsTheString)
{
	// Starts one below the limit so that the next append still succeeds and lands exactly on
	// INT_MAX. The string needs about 2 GB of memory.
	CString str('a', INT_MAX - 1);
	str += 'z';
	ASSERT_EQ(INT_MAX, str.GetLength());
	const CString strTwo("xy");
	// The lambdas capture the same string by reference, so each case also relies on the one before
	// having left it unchanged.
	const struct
	{
		const char* pszName;
		std::function<void()> fnGrow;
	} cases[] = {
	    {"+= char",
	     [&] {
		     str += 'b';
	     }},
	    {"+= text",
	     [&] {
		     str += "xy";
	     }},
	    {"+= CString",
	     [&] {
		     str += strTwo;
	     }},
	    {"Insert char",
	     [&] {
		     str.Insert(0, 'b');
	     }},
	    {"Insert text",
	     [&] {
		     str.Insert(5, "xy");
	     }},
	    {"AppendFormat",
	     [&] {
		     str.AppendFormat("%d", 42);
	     }},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		EXPECT_TRUE(RaisesMemory(c.fnGrow));
		EXPECT_EQ(INT_MAX, str.GetLength());
		// The z added last and the a at the front show that neither end was disturbed by the
		// failed call.
		EXPECT_STREQ("z", str.Right(1));
		EXPECT_EQ('a', str[0]);
	}
	// Editing that does not grow still works at the limit.
	EXPECT_EQ(INT_MAX - 1, str.Delete(0));
	// Delete freed one place at the front, so exactly one character fits again and follows the z.
	str += 'q';
	EXPECT_EQ(INT_MAX, str.GetLength());
	EXPECT_STREQ("zq", str.Right(2));
}
