/*
 * Table tests for ParseFileName, which cuts a path into folder, name and extension. Each row goes
 * through one helper that compares the three outputs. Rows with multi-byte text first select a
 * code page with CCodePageScope, because the page decides whether byte 0x5C is a backslash or the
 * second half of a character.
 */
#include "CodePageScope.h"

#include "ZIZevovoUtil.h"

#include <gtest/gtest.h>

namespace
{

struct SplitCase
{
	const char* pszPath;
	const char* pszFolder;
	const char* pszName;
	const char* pszExt;
};

void ExpectSplits(const SplitCase& c)
{
	// The outputs start non-empty so that one left unwritten shows up as a mismatch.
	CString strFolder("stale"), strName("stale"), strExt("stale");
	EXPECT_EQ(ParseFileName(CString(c.pszPath), strFolder, strName, strExt), 1);
	EXPECT_EQ(strFolder, c.pszFolder) << c.pszPath;
	EXPECT_EQ(strName, c.pszName) << c.pszPath;
	EXPECT_EQ(strExt, c.pszExt) << c.pszPath;
}

TEST(FoundationParseFileName, SplitsFolderNameAndExtension)
{
	// a/b\c.txt is cut at the slash although a backslash follows, leaving b\c as the name. A dot
	// in the folder part, as in dir.d\file, starts no extension, and the colon of C:file.txt is no
	// separator.
	const SplitCase cases[] = {
	    {"", "", "", ""},
	    {"C:\\Data\\bridge.dat", "C:\\Data\\", "bridge", "dat"},
	    {"a/b\\c.txt", "a/", "b\\c", "txt"},
	    {"file", "", "file", ""},
	    {"dir\\", "dir\\", "", ""},
	    {"archive.tar.gz", "", "archive.tar", "gz"},
	    {".profile", "", "", "profile"},
	    {"dir.d\\file", "dir.d\\", "file", ""},
	    {"name.", "", "name", ""},
	    {"C:file.txt", "", "C:file", "txt"},
	    {"D:\\a.b\\c.d\\e.f", "D:\\a.b\\c.d\\", "e", "f"},
	    {"a//b.c", "a//", "b", "c"},
	};
	for (const SplitCase& c : cases)
		ExpectSplits(c);
}

TEST(FoundationParseFileName, PathPassedAsAnOutputComesBackEmpty)
{
	CString strPath("C:\\Data\\bridge.dat"), strName, strExt;
	// The path is also the folder output, so the result is that of an empty path. A caller who
	// needs the parts must pass separate strings.
	EXPECT_EQ(ParseFileName(strPath, strPath, strName, strExt), 1);
	EXPECT_EQ(strPath, "");
	EXPECT_EQ(strName, "");
	EXPECT_EQ(strExt, "");

	CString strPath2("dir\\x.y"), strFolder;
	ParseFileName(strPath2, strFolder, strName, strPath2);
	EXPECT_EQ(strFolder, "");
	EXPECT_EQ(strName, "");
	EXPECT_EQ(strPath2, "");
}

TEST(FoundationParseFileName, DoubleByteCharactersOfPage936)
{
	CCodePageScope scope(936);
	// Some literals are split in two because a hex escape takes in as many hex digits as follow:
	// \x5C directly before a would read as one longer escape.
	const SplitCase cases[] = {
	    // 0x81 0x5C is one character, not a backslash.
	    {"\x81\x5C"
	     "a.txt",
	     "",
	     "\x81\x5C"
	     "a",
	     "txt"},
	    {"d\\\x81\x5C.x", "d\\", "\x81\x5C", "x"},
	    // A lead byte at the very end stands alone.
	    {"d\\f\x81", "d\\", "f\x81", ""},
	    {"d.e\\\x81", "d.e\\", "\x81", ""},
	    // "中文\路径.dat"
	    {"\xD6\xD0\xCE\xC4\\\xC2\xB7\xBE\xB6.dat", "\xD6\xD0\xCE\xC4\\", "\xC2\xB7\xBE\xB6", "dat"},
	};
	for (const SplitCase& c : cases)
		ExpectSplits(c);
}

TEST(FoundationParseFileName, OneTwoAndFourByteCharactersOfGb18030)
{
	CCodePageScope scope(54936);
	// 𠀀 is 95 32 82 36; 0x81 0x5C is one double-byte character.
	const SplitCase cases[] = {
	    {"\x95\x32\x82\x36\\\x95\x32\x82\x36.\x95\x32\x82\x36", "\x95\x32\x82\x36\\", "\x95\x32\x82\x36",
	     "\x95\x32\x82\x36"},
	    {"d/\x81\x30\x81\x30\x81\x5C.t", "d/", "\x81\x30\x81\x30\x81\x5C", "t"},
	    {"a.b\\\x81\x5C", "a.b\\", "\x81\x5C", ""},
	    // A four-byte sequence cut short: 0x95 and '2' stand alone, and
	    // 0x82 0x5C is a double-byte character, not a separator.
	    {"\x95\x32\x82\\x.y", "", "\x95\x32\x82\\x", "y"},
	};
	for (const SplitCase& c : cases)
		ExpectSplits(c);
}

TEST(FoundationParseFileName, TrailBytesAreSeparatorsOnlyInSingleBytePages)
{
	CCodePageScope scope(1252);
	// The same bytes as the first row for page 936, but here 0x5C is a real backslash and ends the
	// folder.
	ExpectSplits({"\x81\x5C"
	              "a.txt",
	              "\x81\x5C", "a", "txt"});
}

} // namespace
