// The DXF device's texts: content, height at the capitals of the font that
// draws them, rotation, justification, and texts that would break a line.
#include "dxf_test_support.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace dxf_test;

// Texts: content (Chinese too, in a UTF-8 file version), height through the
// mapping, escapement as rotation, alignment as justification, face as style.
TEST_F(OutputDxf, TextsKeepContentHeightRotationAndJustification)
{
	Open();
	MillimetreMapping();
	const struct
	{
		UINT align;
		int escapement;
		const char* text;
		int halign, valign;
	} cases[] = {
	    {TA_LEFT | TA_TOP, 0, "M = 1250.000", 0, 3},
	    {TA_CENTER | TA_BASELINE, 900, "主梁 1", 1, 0},
	    {TA_RIGHT | TA_BOTTOM, 450, "支座 A", 2, 1},
	    {TA_LEFT | TA_BASELINE, 0, "V (kN)", 0, 0},
	};
	for (const auto& c : cases)
	{
		// A 12-pixel font: 360 model units at 30 units per pixel.
		HFONT font = CreateFont(-12 * 30, 0, c.escapement, c.escapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
		                        0, "Arial");
		HGDIOBJ old = SelectObject(hdc, font);
		SetTextAlign(hdc, c.align);
		SetTextColor(hdc, RGB(0, 0, 255));
		TextOut(hdc, 3000, 6000, c.text, lstrlen(c.text));
		SelectObject(hdc, old);
		DeleteObject(font);
	}
	const DxfDump dump = Finish();

	EXPECT_EQ(dump.Of("HEADER").at(0).Get("version"), "AC1021");
	// The file holds the texts as UTF-8 bytes, not as escapes.
	std::ifstream file(path, std::ios::binary);
	const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	EXPECT_NE(bytes.find("\n主梁 1\n"), std::string::npos);
	const auto texts = dump.Of("TEXT");
	ASSERT_EQ(texts.size(), std::size(cases));
	for (std::size_t i = 0; i < texts.size(); ++i)
	{
		SCOPED_TRACE(cases[i].text);
		EXPECT_EQ(texts[i].Get("text"), cases[i].text);
		EXPECT_NEAR(texts[i].Number("height"), 360 * kSansCapPerEm, 360 * kCapTolerance);
		ExpectNear(texts[i], "rotation", cases[i].escapement / 10.0);
		EXPECT_EQ(texts[i].Number("halign"), cases[i].halign);
		EXPECT_EQ(texts[i].Number("valign"), cases[i].valign);
		const bool aligned = cases[i].halign != 0 || cases[i].valign != 0;
		ExpectNear(texts[i], aligned ? "ax" : "x", 3000);
		ExpectNear(texts[i], aligned ? "ay" : "y", 6000);
		// Chinese goes to the style of the font that has it.
		const bool chinese = static_cast<unsigned char>(cases[i].text[0]) >= 0x80;
		EXPECT_EQ(texts[i].Get("style"), chinese ? "WenQuanYi Micro Hei" : "Arial");
		EXPECT_EQ(texts[i].Get("rgb"), "0000FF");
	}
	ASSERT_NE(dump.Find("STYLE", "name", "Arial"), nullptr);
	EXPECT_EQ(dump.Find("STYLE", "name", "Arial")->Get("face"), "Arial");
	EXPECT_EQ(dump.Find("STYLE", "name", "Arial")->Get("font"), "LiberationSans-Regular.ttf");
	ASSERT_NE(dump.Find("STYLE", "name", "WenQuanYi Micro Hei"), nullptr);
	EXPECT_EQ(dump.Find("STYLE", "name", "WenQuanYi Micro Hei")->Get("font"), "wqy-microhei.ttc");
}

// A text given with line breaks stays one TEXT and the file stays readable.
TEST_F(OutputDxf, ControlCharactersInTextsDoNotBreakTheFile)
{
	Open();
	const char text[] = "line 1\nline 2\r";
	TextOut(hdc, 10, 10, text, lstrlen(text));
	const DxfDump dump = Finish();
	const auto texts = dump.Of("TEXT");
	ASSERT_EQ(texts.size(), 1u);
	EXPECT_EQ(texts[0].Get("text"), "line 1 line 2 ");
}

// CAD measures a text by its capitals: the height is the cap height of the
// face that draws it (em or cell height alike), and the style names the
// TrueType file fontconfig draws it with, bold and italic included.
TEST_F(OutputDxf, TextsStandAtCapHeightInTheFontThatDrawsThem)
{
	Open();
	const struct
	{
		const char* face;
		int height; // lfHeight, pixels
		int weight;
		bool italic;
		const char* text;
		const char* style;
		const char* font;
		int bold;
	} cases[] = {
	    {"Arial", -100, FW_NORMAL, false, "M = 1250", "Arial", "LiberationSans-Regular.ttf", 0},
	    {"Arial", -100, FW_BOLD, false, "Span 2", "Arial Bold", "LiberationSans-Bold.ttf", 1},
	    {"Arial", -100, FW_NORMAL, true, "Span 3", "Arial Italic", "LiberationSans-Italic.ttf", 0},
	    {"Courier New", -100, FW_NORMAL, false, "A1", "Courier New", "LiberationMono-Regular.ttf", 0},
	    {"Arial", -100, FW_NORMAL, false, "地面线 Ground line", "WenQuanYi Micro Hei", "wqy-microhei.ttc", 0},
	    {"宋体", -100, FW_NORMAL, false, "主梁", "宋体", "wqy-microhei.ttc", 0},
	    // A cell height holds the internal leading: 2048 / (1854 + 434) of it is the em.
	    {"Arial", 100, FW_NORMAL, false, "V (kN)", "Arial", "LiberationSans-Regular.ttf", 0},
	};
	for (const auto& c : cases)
	{
		HFONT font = CreateFont(c.height, 0, 0, 0, c.weight, c.italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
		HGDIOBJ old = SelectObject(hdc, font);
		TextOut(hdc, 10, 10, c.text, lstrlen(c.text));
		SelectObject(hdc, old);
		DeleteObject(font);
	}
	const DxfDump dump = Finish();

	const auto texts = dump.Of("TEXT");
	ASSERT_EQ(texts.size(), std::size(cases));
	for (std::size_t i = 0; i < texts.size(); ++i)
	{
		SCOPED_TRACE(cases[i].text);
		EXPECT_EQ(texts[i].Get("style"), cases[i].style);
		const DxfRecord* style = dump.Find("STYLE", "name", cases[i].style);
		ASSERT_NE(style, nullptr);
		EXPECT_EQ(style->Get("font"), cases[i].font);
		EXPECT_EQ(style->Number("bold"), cases[i].bold);
		EXPECT_EQ(style->Number("italic"), cases[i].italic ? 1 : 0);
	}
	// Liberation Sans: capitals 1409 of 2048 units an em, a cell 2288.
	EXPECT_NEAR(texts[0].Number("height"), 100 * kSansCapPerEm, 100 * kCapTolerance);
	EXPECT_NEAR(texts[6].Number("height"), 100 * 1409.0 / 2288, 100 * kCapTolerance);
	// Each face by its own capitals: Liberation Mono's are lower than Sans'.
	EXPECT_LT(texts[3].Number("height"), texts[0].Number("height") - 100 * 0.02);
}

} // namespace
