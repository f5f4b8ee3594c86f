// The record device: each primitive with the state in force.
#include <afxwin.h>

#include <gtest/gtest.h>

namespace
{

using ziz::PrimitiveKind;
using ziz::Record;

// Fetches the single record of a DC that has drawn once. The reference points into the DC's own
// list, so use it while the DC lives and before drawing more.
const Record& Only(const CRecordDC& dc)
{
	EXPECT_EQ(dc.GetRecords().size(), 1u);
	return dc.GetRecords().back();
}

TEST(GdiRecord, EachPrimitiveKeepsItsPointsAndKind)
{
	CRecordDC dc;
	const POINT tri[3] = {{0, 0}, {10, 0}, {5, 8}};
	// Moving records nothing; it only sets the start of the next line. That is why ten calls give
	// nine records, and why LineTo shows up as a polyline of two points.
	dc.MoveTo(1, 2);
	dc.LineTo(3, 4);
	dc.Polyline(tri, 3);
	dc.Polygon(tri, 3);
	dc.Rectangle(0, 0, 20, 10);
	dc.Ellipse(CRect(5, 5, 15, 25));
	// The first four numbers are the bounding box, the rest the start point (10, 5) and the end
	// point (0, 5).
	dc.Arc(0, 0, 10, 10, 10, 5, 0, 5);
	// The arguments are position and size, not two corners: 1 + 4 puts the second recorded corner
	// at (5, 5).
	dc.FillSolidRect(1, 1, 4, 4, RGB(9, 8, 7));
	dc.TextOut(7, 8, CString("hi"));
	dc.SetPixel(2, 2, RGB(1, 1, 1));

	const auto& r = dc.GetRecords();
	const PrimitiveKind kinds[] = {PrimitiveKind::Polyline,  PrimitiveKind::Polyline, PrimitiveKind::Polygon,
	                               PrimitiveKind::Rectangle, PrimitiveKind::Ellipse,  PrimitiveKind::Arc,
	                               PrimitiveKind::FillRect,  PrimitiveKind::Text,     PrimitiveKind::Pixel};
	// This must stop the test on a mismatch, since the loop and the fixed indices below rely on
	// the count.
	ASSERT_EQ(r.size(), std::size(kinds));
	for (std::size_t i = 0; i < r.size(); ++i)
		EXPECT_EQ(r[i].kind, kinds[i]) << ziz::ToString(r[i].kind);
	EXPECT_EQ(r[0].points.logical, (std::vector<ziz::LogicalPoint>{{1, 2}, {3, 4}}));
	EXPECT_EQ(r[2].points.logical.size(), 3u);
	EXPECT_EQ(r[6].points.logical, (std::vector<ziz::LogicalPoint>{{1, 1}, {5, 5}}));
	EXPECT_EQ(r[6].state.brush.colour, RGB(9, 8, 7));
	EXPECT_EQ(r[7].text, "hi");
	EXPECT_EQ(r[7].points.logical[0], (ziz::LogicalPoint{7, 8}));
	EXPECT_EQ(r[8].pixelColour, RGB(1, 1, 1));
	// Of the calls above only MoveTo and LineTo move the current position; Polyline, the shapes
	// and plain text leave it alone.
	EXPECT_EQ(dc.GetCurrentPosition(), CPoint(3, 4));
	// The colour fill leaves the background colour alone.
	EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
}

TEST(GdiRecord, PrimitivesCarryThePenBrushAndColoursInForce)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(1, 1);
	// With the origin below, device x is 2x and device y is 100 - 2y, so the corners (0, 0) and
	// (10, 10) land on (0, 100) and (20, 80).
	dc.SetViewportExt(2, -2); // two pixels per unit, y up
	dc.SetViewportOrg(0, 100);
	CPen thick(PS_DASH, 3, RGB(255, 0, 0));
	CBrush fill(RGB(0, 0, 255));
	CPen* oldPen = dc.SelectObject(&thick);
	CBrush* oldBrush = dc.SelectObject(&fill);
	dc.Rectangle(0, 0, 10, 10);
	// The rectangle's record must not change with these later selections: each record keeps the
	// state of its own moment.
	dc.SelectObject(oldPen);
	dc.SelectStockObject(HOLLOW_BRUSH);
	dc.Ellipse(0, 0, 10, 10);
	dc.SelectObject(oldBrush);

	const auto& r = dc.GetRecords();
	ASSERT_EQ(r.size(), 2u);
	EXPECT_EQ(r[0].state.pen.style, ziz::PenStyle::Dash);
	EXPECT_EQ(r[0].state.pen.logicalWidth, 3);
	EXPECT_DOUBLE_EQ(r[0].state.pen.width, 6.0); // logical units through the mapping
	EXPECT_EQ(r[0].state.pen.colour, RGB(255, 0, 0));
	EXPECT_EQ(r[0].state.brush.style, ziz::BrushStyle::Solid);
	EXPECT_EQ(r[0].state.brush.colour, RGB(0, 0, 255));
	EXPECT_EQ(r[0].points.device, (std::vector<ziz::DevicePoint>{{0, 100}, {20, 80}}));
	EXPECT_EQ(r[0].state.mapMode, MM_ANISOTROPIC);
	// The scales 2 and -2 multiply to a negative value, which marks a mirrored page.
	EXPECT_LT(r[0].state.page.Determinant(), 0);
	EXPECT_DOUBLE_EQ(r[1].state.pen.width, 1.0); // stock pen, width 0: one pixel
	EXPECT_TRUE(r[1].state.brush.IsHollow());
}

TEST(GdiRecord, TextKeepsFontColoursAlignmentAndModes)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(10, 10);
	// Two pixels per unit with y up: the text point (5, 5) becomes (10, -10), height 12 becomes 24
	// pixels and width 5 becomes 10.
	dc.SetViewportExt(20, -20);
	CFont font;
	font.CreateFont(-12, 5, 450, 450, FW_BOLD, FALSE, TRUE, FALSE, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
	CFont* oldFont = dc.SelectObject(&font);
	dc.SetTextColor(RGB(0, 0, 255));
	dc.SetBkMode(TRANSPARENT);
	dc.SetBkColor(RGB(1, 2, 3));
	dc.SetTextAlign(TA_CENTER | TA_BASELINE);
	::SetGraphicsMode(dc, GM_ADVANCED);
	dc.TextOut(5, 5, "12.500", 6);
	// The font leaves the DC before its destructor runs. The record is read afterwards, so it
	// carries its own font description.
	dc.SelectObject(oldFont);

	const Record& t = Only(dc);
	EXPECT_EQ(t.text, "12.500");
	EXPECT_EQ(t.points.device[0], (ziz::DevicePoint{10, -10}));
	EXPECT_EQ(t.state.font.face, "Arial");
	EXPECT_EQ(t.state.font.height, -12);
	EXPECT_EQ(t.state.font.width, 5);
	EXPECT_DOUBLE_EQ(t.state.font.heightPixels, 24.0);
	EXPECT_DOUBLE_EQ(t.state.font.widthPixels, 10.0);
	EXPECT_EQ(t.state.font.escapement, 450);
	EXPECT_EQ(t.state.font.orientation, 450);
	EXPECT_EQ(t.state.font.weight, FW_BOLD);
	EXPECT_TRUE(t.state.font.underline);
	EXPECT_EQ(t.state.textColour, RGB(0, 0, 255));
	EXPECT_FALSE(t.state.bkOpaque);
	EXPECT_EQ(t.state.bkColour, RGB(1, 2, 3));
	EXPECT_EQ(ziz::TextAlignFlags(t.state.textAlign), UINT(TA_CENTER | TA_BASELINE));
	EXPECT_EQ(t.state.graphicsMode, ziz::GraphicsMode::Advanced);
	EXPECT_EQ(t.state.mapMode, MM_ANISOTROPIC);
}

TEST(GdiRecord, StockFontKeepsItsPixelSizeUnderZoom)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(1000, 1000);
	// One pixel now covers 100 logical units. The stock font stays 16 pixels high and 8 wide per
	// character, so two characters measure 16 by 16 pixels, or 1600 by 1600 units.
	dc.SetViewportExt(10, 10);
	dc.TextOut(0, 0, "x", 1);
	EXPECT_DOUBLE_EQ(Only(dc).state.font.heightPixels, 16.0);
	// Its extent in logical units grows as the zoom shrinks.
	EXPECT_EQ(dc.GetTextExtent("ab", 2), CSize(1600, 1600));
}

// The measure of devices without glyphs: a narrow character is half the
// font height wide, an East Asian wide or full-width one twice that, and a
// byte that starts no whole UTF-8 character one narrow width.
TEST(GdiRecord, ApproximateWidthsFollowEastAsianWidth)
{
	ziz::FontState font;
	// Only the height is set, so a narrow character counts 10 and a wide one 20. The mixed last
	// case adds up to 10 + 20 + 10 = 40.
	font.heightPixels = 20;
	const struct
	{
		const char* pszText;
		double cx;
	} cases[] = {
	    {"abc", 30},
	    {"\xE4\xB8\xAD\xE6\x96\x87", 40}, // two ideographs
	    {"\xED\x95\x9C", 20},             // a Hangul syllable
	    {"\xE1\x84\x80", 20},             // a leading Hangul jamo
	    {"\xEF\xBC\xA1", 20},             // full-width A
	    {"\xEF\xBD\xB1", 10},             // half-width katakana
	    {"\xE3\x80\x80", 20},             // ideographic space
	    {"\xC2\xB7", 10},                 // middle dot
	    {"\xF0\x9F\x98\x80", 20},         // an emoji shown wide
	    {"\xF0\xA0\x80\x80", 20},         // a supplementary ideograph
	    {"\x80", 10},                     // a lone continuation byte
	    {"\xE4\xB8", 20},                 // a character cut short: two bytes
	    {"a\xE4\xB8\xAD"
	     "b",
	     40},
	};
	for (const auto& c : cases)
		EXPECT_DOUBLE_EQ(ziz::ApproximateTextExtent(c.pszText, font).cx, c.cx) << c.pszText;
}

TEST(GdiRecord, TextExtentAndMetricsFollowTheFontHeight)
{
	CRecordDC dc;
	CFont font;
	font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
	dc.SelectObject(&font);
	EXPECT_EQ(dc.GetTextExtent(CString("abc")), CSize(30, 20));
	// An empty string has no width but still the height of a line.
	EXPECT_EQ(dc.GetTextExtent(CString("")), CSize(0, 20));
	// Wide characters take a full em.
	EXPECT_EQ(dc.GetTextExtent(CString("\xE4\xB8\xAD")).cx, 20);
	TEXTMETRIC tm{};
	ASSERT_TRUE(dc.GetTextMetrics(&tm));
	EXPECT_EQ(tm.tmHeight, 20);
	// Ascent and descent split the height four to one and add up to it again: 16 + 4 = 20.
	EXPECT_EQ(tm.tmAscent, 16);
	EXPECT_EQ(tm.tmDescent, 4);
	EXPECT_EQ(tm.tmAveCharWidth, 10);
	dc.SelectStockObject(SYSTEM_FONT);
}

TEST(GdiRecord, UpdateCpWritesAtAndAdvancesTheCurrentPosition)
{
	CRecordDC dc;
	dc.SetTextAlign(TA_UPDATECP);
	dc.MoveTo(100, 50);
	// With TA_UPDATECP the coordinates passed here are ignored and the text starts at the current
	// position; afterwards x is 100 + 4 * 8 = 132.
	dc.TextOut(0, 0, "abcd", 4); // the system font: 8 pixels per character
	EXPECT_EQ(dc.GetRecords()[0].points.logical[0], (ziz::LogicalPoint{100, 50}));
	EXPECT_EQ(dc.GetCurrentPosition(), CPoint(132, 50));
	dc.SetTextAlign(TA_UPDATECP | TA_RIGHT);
	dc.TextOut(0, 0, "ab", 2);
	// Right-aligned text ends at the current position, so the position moves back by the text's
	// width: 132 - 2 * 8 = 116.
	EXPECT_EQ(dc.GetCurrentPosition(), CPoint(116, 50));
}

TEST(GdiRecord, ArcDirectionOnTheDevice)
{
	// In compatible mode the direction holds as seen on the device, whatever the mapping. In
	// advanced mode it holds in logical space, so a flipped y axis reverses it on the device.
	struct Case
	{
		int graphicsMode, direction;
		bool yUp, clockwise;
	} cases[] = {
	    {GM_COMPATIBLE, AD_COUNTERCLOCKWISE, false, false}, {GM_COMPATIBLE, AD_CLOCKWISE, false, true},
	    {GM_COMPATIBLE, AD_COUNTERCLOCKWISE, true, false},  {GM_ADVANCED, AD_COUNTERCLOCKWISE, false, false},
	    {GM_ADVANCED, AD_COUNTERCLOCKWISE, true, true},     {GM_ADVANCED, AD_CLOCKWISE, true, false},
	};
	for (const Case& c : cases)
	{
		// Each case needs a fresh DC, because the helper expects exactly one record.
		CRecordDC dc;
		if (c.yUp)
		{
			dc.SetMapMode(MM_ANISOTROPIC);
			dc.SetViewportExt(1, -1);
		}
		::SetGraphicsMode(dc, c.graphicsMode);
		dc.SetArcDirection(c.direction);
		dc.Arc(CRect(0, 0, 40, 40), CPoint(40, 20), CPoint(20, 0));
		const Record& a = Only(dc);
		EXPECT_EQ(a.clockwise, c.clockwise) << c.graphicsMode << " " << c.direction << " " << c.yUp;
		EXPECT_EQ(a.logicalArcStart, (ziz::LogicalPoint{40, 20}));
		// The end point has y = 0, so it maps to the same device point with and without the flip,
		// and one expected value serves every case.
		EXPECT_EQ(a.arcEnd, (ziz::DevicePoint{20, 0}));
	}
}

TEST(GdiRecord, NullDeviceCountsPrimitives)
{
	CNullDC dc;
	dc.MoveTo(0, 0);
	dc.LineTo(1, 1);
	dc.Rectangle(0, 0, 1, 1);
	dc.TextOut(0, 0, CString("a"));
	// The line, the rectangle and the text count; the move does not.
	EXPECT_EQ(dc.GetPrimitiveCount(), 3u);
}

TEST(GdiRecord, DocumentHooksReachTheDevice)
{
	CRecordDC dc(100, 100, 300, TRUE);
	EXPECT_GT(dc.StartDoc("report"), 0);
	EXPECT_GT(dc.StartPage(), 0);
	EXPECT_GT(dc.EndPage(), 0);
	EXPECT_GT(dc.StartPage(), 0);
	EXPECT_GT(dc.EndPage(), 0);
	EXPECT_GT(dc.EndDoc(), 0);
	// The count covers the whole document, one for each StartPage, and is still readable after
	// EndDoc.
	EXPECT_EQ(dc.GetDevice().PagesStarted(), 2);
}

} // namespace
