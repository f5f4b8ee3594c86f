// Text a host passes in its ANSI page reaches the device as valid UTF-8,
// whatever the bytes, while the host's own bytes are kept as they were.
#include <afxwin.h>
#include <ziz/codepage.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

// Sets the process's ANSI page for the length of a test.
class CAnsiPage
{
public:
	explicit CAnsiPage(UINT nPage)
	    : m_nSaved(GetACP())
	{
		ziz::SetAnsiCodePage(nPage);
	}
	~CAnsiPage() { ziz::SetAnsiCodePage(m_nSaved); }

private:
	UINT m_nSaved;
};

const std::string kReplacement = "\xEF\xBF\xBD";

struct TextCase
{
	const char* pszWhat;
	UINT nPage;
	std::string strAnsi, strUtf8;
};

TEST(GdiTextPages, DeviceTextIsValidUtf8AndTheHostsBytesStay)
{
	const TextCase cases[] = {
	    {"UTF-8 as it is", CP_UTF8, "span \xE6\xA1\xA5", "span \xE6\xA1\xA5"},
	    {"UTF-8 stray bytes", CP_UTF8,
	     "a\xFF\xFE"
	     "b",
	     "a" + kReplacement + kReplacement + "b"},
	    {"UTF-8 cut short", CP_UTF8, "L=\xE6\xA1", "L=" + kReplacement + kReplacement},
	    {"UTF-8 overlong", CP_UTF8, "\xC0\xAF", kReplacement + kReplacement},
	    {"GB18030 two and four bytes", 54936, "\xC7\xC5\x95\x32\x82\x36", "\xE6\xA1\xA5\xF0\xA0\x80\x80"},
	    {"GBK", 936, "\xC7\xC5", "\xE6\xA1\xA5"},
	};
	for (const TextCase& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		const CAnsiPage page(c.nPage);
		const CString strHost(c.strAnsi.data(), static_cast<int>(c.strAnsi.size()));
		CRecordDC dc;
		ASSERT_TRUE(dc.TextOut(10, 20, strHost));
		INT dx[8] = {5, 5, 5, 5, 5, 5, 5, 5};
		ASSERT_TRUE(dc.ExtTextOut(10, 40, 0, nullptr, strHost, dx));
		ASSERT_EQ(dc.GetRecords().size(), 2u);
		for (const ziz::Record& r : dc.GetRecords())
		{
			EXPECT_EQ(r.text, c.strUtf8);
			EXPECT_EQ(r.ansi, c.strAnsi);
		}
		EXPECT_EQ(strHost.View(), c.strAnsi);
		CSize size = dc.GetTextExtent(strHost);
		EXPECT_GT(size.cx, 0);
	}
}

} // namespace
