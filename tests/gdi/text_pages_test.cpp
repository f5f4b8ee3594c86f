// Text a host passes in its ANSI page reaches the device as valid UTF-8,
// whatever the bytes, while the host's own bytes are kept as they were.
#include <afxwin.h>
#include <ziz/codepage.h>
#include <ziz/dc.h>
#include <ziz/record_device.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// A record device that keeps the last text run as the device received it.
class CRunDevice : public ziz::RecordDevice
{
public:
	void Text(const ziz::TextRun& run, const ziz::DrawState& state) override
	{
		m_run = run;
		ziz::RecordDevice::Text(run, state);
	}
	ziz::TextRun m_run;
};

// The code points of valid UTF-8.
std::u32string CodePoints(const std::string& utf8)
{
	std::u32string out;
	for (std::size_t i = 0; i < utf8.size();)
	{
		const auto lead = static_cast<unsigned char>(utf8[i]);
		const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
		char32_t c = n == 1 ? lead : lead & (0x7F >> n);
		for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
			c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
		out += c;
		i += n;
	}
	return out;
}

struct DecodeCase
{
	const char* pszWhat;
	UINT nPage;
	std::string strHost;
	std::u32string codePoints; // empty: only the invariants are checked
	std::vector<double> advances;
};

// ExtTextOut in the host's page: the device gets one code point per
// character and the sum of that character's per-byte advances with it.
// Every byte is 2^i pixels wide, so each sum names the bytes behind it.
// Bytes that form no character become U+FFFD one by one, ASCII bytes stay,
// and nothing is lost: the advances add up to the host's.
TEST(GdiTextPages, ExtTextOutGivesTheDeviceOneAdvancePerCodePoint)
{
	const DecodeCase cases[] = {
	    {"GBK pair",
	     936,
	     "A\xC7\xC5"
	     "B",
	     U"A\x6865"
	     U"B",
	     {1, 6, 8}},
	    {"GBK lead without a trail", 936, "\x81 x", U"\xFFFD x", {1, 2, 4}},
	    {"GBK cut short", 936, "a\xC7", U"a\xFFFD", {1, 2}},
	    {"GB18030 two and four bytes", 54936, "\xC7\xC5\x95\x32\x82\x36", U"\x6865\U00020000", {3, 60}},
	    {"GB18030 four bytes cut short",
	     54936,
	     "\x95\x32\x82",
	     U"\xFFFD"
	     U"2\xFFFD",
	     {1, 2, 4}},
	    {"GB18030 digit after a lead, no second lead",
	     54936,
	     "\x81\x30 0",
	     U"\xFFFD"
	     U"0 0",
	     {1, 2, 4, 8}},
	    {"GB18030 four bytes past the last code point", 54936, "\xFE\x39\xFE\x39", U"", {}},
	    {"GB18030 lone 0x80 and 0xFF", 54936, "\x80\xFF", U"\xFFFD\xFFFD", {1, 2}},
	    {"UTF-8", CP_UTF8, "a\xE6\xA1\xA5", U"a\x6865", {1, 14}},
	    {"UTF-8 cut short", CP_UTF8, "\xE6\xA1", U"\xFFFD\xFFFD", {1, 2}},
	    {"UTF-8 overlong", CP_UTF8, "\xC0\xAF", U"\xFFFD\xFFFD", {1, 2}},
	    {"1252", 1252, "caf\xE9", U"caf\xE9", {1, 2, 4, 8}},
	    {"1252 unassigned byte", 1252, "\x81", U"\xFFFD", {1}},
	};
	for (const DecodeCase& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		const CAnsiPage page(c.nPage);
		auto device = std::make_shared<CRunDevice>();
		HDC hdc = ziz::CreateDeviceDC(device);
		ASSERT_NE(hdc, nullptr);
		std::vector<INT> dx;
		double total = 0;
		for (std::size_t i = 0; i < c.strHost.size(); ++i)
		{
			dx.push_back(1 << i);
			total += dx.back();
		}
		ASSERT_TRUE(
		    ExtTextOut(hdc, 0, 0, 0, nullptr, c.strHost.data(), static_cast<UINT>(c.strHost.size()), dx.data()));
		DeleteDC(hdc);
		const ziz::TextRun& run = device->m_run;
		EXPECT_EQ(run.ansi, c.strHost);
		const std::u32string got = CodePoints(run.utf8);
		ASSERT_EQ(run.dx.size(), got.size());
		double sum = 0;
		for (double d : run.dx)
			sum += d;
		EXPECT_EQ(sum, total);
		if (c.codePoints.empty())
			continue;
		EXPECT_EQ(got, c.codePoints);
		EXPECT_EQ(run.dx, c.advances);
	}
}

} // namespace
