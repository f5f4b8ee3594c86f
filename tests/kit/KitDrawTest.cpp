// How the drawing objects paint through a transform, read back from a
// record DC.
#include <gtest/gtest.h>

#include <GraphWndArc.h>
#include <GraphWndCircle.h>
#include <GraphWndFixedText.h>
#include <GraphWndLine.h>
#include <GraphWndPolyline.h>
#include <GraphWndText.h>
#include <ziz/record_device.h>

#include <climits>
#include <cmath>

namespace
{

using ziz::PrimitiveKind;
using ziz::Record;

// Scale 2, document origin at device (100, 200), y up.
const XxPageDeviceTransform kTransform(2.0, 100.0, 200.0);

// The checks here are the non-fatal kind because gtest's ASSERT macros need a function returning
// void; at(0) then throws on an empty list instead of reading past its end. The result refers into
// the DC's records, so the DC must outlive it.
const Record& OnlyRecord(const CRecordDC& dc, PrimitiveKind kind)
{
	const auto& records = dc.GetRecords();
	EXPECT_EQ(records.size(), 1u);
	EXPECT_EQ(records.at(0).kind, kind);
	return records.at(0);
}

void ExpectDevice(const ziz::DevicePoint& pt, double x, double y)
{
	EXPECT_DOUBLE_EQ(pt.x, x);
	EXPECT_DOUBLE_EQ(pt.y, y);
}

} // namespace

TEST(KitTransform, MapsDocumentToDeviceWithYUpAndBack)
{
	// x is 100 + 10 * 2 = 120 and y is 200 - 20 * 2 = 160: the scaled y is subtracted because
	// document y grows upward and device y downward.
	const CPoint pt = kTransform.PageToDevice(CDblPoint(10, 20));
	EXPECT_EQ(pt.x, 120);
	EXPECT_EQ(pt.y, 160);
	// Rounded to the nearest pixel, halves away from the left/top.
	EXPECT_EQ(kTransform.PageToDevice(CDblPoint(0.25, 0.3)).x, 101);
	// Before rounding x is 100.5, which goes up to 101, and y is 200 - 0.6 = 199.4, which goes
	// down to 199.
	EXPECT_EQ(kTransform.PageToDevice(CDblPoint(0.25, 0.3)).y, 199);
	const CDblPoint back = kTransform.DeviceToPage(120, 160);
	EXPECT_DOUBLE_EQ(back.x, 10);
	EXPECT_DOUBLE_EQ(back.y, 20);
	// The overload for a single number converts a length: 3.5 is scaled by 2 and no origin is
	// added.
	EXPECT_DOUBLE_EQ(kTransform.PageToDevice(3.5), 7.0);
	// Far outside the int range a pixel saturates instead of overflowing.
	EXPECT_EQ(XxPageDeviceTransform(1e300, 0, 0).PageToDevice(CDblPoint(1, -1)).x, INT_MAX);
}

TEST(KitDraw, LineUsesItsColourAndStyleWithAOnePixelPen)
{
	CRecordDC dc;
	CGraphWndLine line;
	line.m_ptStart = CDblPoint(10, 20);
	line.m_ptEnd = CDblPoint(-5, 0);
	line.m_clrColor = RGB(10, 20, 30);
	line.m_nLineStyle = PS_DASH;
	line.Draw(&dc, kTransform);
	const Record& r = OnlyRecord(dc, PrimitiveKind::Polyline);
	ASSERT_EQ(r.points.device.size(), 2u);
	// The start gives (100 + 20, 200 - 40) and the end (100 - 10, 200 - 0).
	ExpectDevice(r.points.device[0], 120, 160);
	ExpectDevice(r.points.device[1], 90, 200);
	EXPECT_EQ(r.state.pen.colour, RGB(10, 20, 30));
	EXPECT_EQ(r.state.pen.style, ziz::PenStyle::Dash);
	// GDI draws a pen of width 0 one pixel wide under any mapping, so the line does not thicken
	// with the zoom.
	EXPECT_EQ(r.state.pen.logicalWidth, 0);
}

TEST(KitDraw, PolylineFlagZeroIsOpenAndNonZeroIsClosed)
{
	for (int nFlag : {0, 1})
	{
		CRecordDC dc;
		CGraphWndPolyline polyline;
		polyline.m_arrPoints.Add(CDblPoint(0, 0));
		polyline.m_arrPoints.Add(CDblPoint(10, 0));
		polyline.m_arrPoints.Add(CDblPoint(10, 10));
		polyline.m_nPolylineFlag = nFlag;
		polyline.Draw(&dc, kTransform);
		const Record& r = OnlyRecord(dc, PrimitiveKind::Polyline);
		// Closing repeats the first point at the end of the same polyline, so three corners give
		// four device points. The last is then (0, 0), at device (100, 200), and otherwise (10,
		// 10), at (120, 180).
		ASSERT_EQ(r.points.device.size(), nFlag ? 4u : 3u);
		ExpectDevice(r.points.device[2], 120, 180);
		ExpectDevice(r.points.device.back(), nFlag ? 100 : 120, nFlag ? 200 : 180);
	}

	CRecordDC dc;
	CGraphWndPolyline empty;
	empty.Draw(&dc, kTransform);
	EXPECT_TRUE(dc.GetRecords().empty());
}

TEST(KitDraw, CircleAndArcAreSizedInDocumentUnits)
{
	CRecordDC dc;
	CGraphWndCircle circle;
	circle.m_ptCenter = CDblPoint(10, 10);
	circle.m_dRadius = 5;
	circle.m_clrColor = RGB(0, 128, 0);
	circle.Draw(&dc, kTransform);
	const Record& r = OnlyRecord(dc, PrimitiveKind::Ellipse);
	// The centre falls on (120, 180) and the radius becomes 5 * 2 = 10 pixels, which gives the box
	// (110, 170) to (130, 190).
	ExpectDevice(r.points.device[0], 110, 170);
	ExpectDevice(r.points.device[1], 130, 190);
	// With a hollow brush the circle does not paint over what was drawn inside it before.
	EXPECT_TRUE(r.state.brush.IsHollow());
	EXPECT_EQ(r.state.pen.colour, RGB(0, 128, 0));

	CRecordDC dcArc;
	CGraphWndArc arc;
	arc.m_ptCenter = CDblPoint(0, 0);
	arc.m_dRadius = 10;
	arc.m_dStartAngle = 0;
	arc.m_dEndAngle = 90;
	arc.Draw(&dcArc, kTransform);
	const Record& a = OnlyRecord(dcArc, PrimitiveKind::Arc);
	// Angles are in degrees: 0 is document point (10, 0), at device (120, 200), and 90 is (0, 10),
	// at (100, 180).
	ExpectDevice(a.arcStart, 120, 200);
	ExpectDevice(a.arcEnd, 100, 180);
	// Counter-clockwise in the y-up document is counter-clockwise on screen.
	EXPECT_FALSE(a.clockwise);
	EXPECT_EQ(dcArc.GetArcDirection(), AD_COUNTERCLOCKWISE);
}

TEST(KitDraw, FixedTextKeepsItsPointSizeWhateverTheScale)
{
	const struct
	{
		double dScale;
		int nDpi;
		double dHeightPixels;
	} cases[] = {
	    {2.0, 96, 13}, // 10 pt at 96 dpi
	    {0.001, 96, 13},
	    {50.0, 96, 13},
	    {2.0, 600, 83}, // a printer page
	};
	for (const auto& c : cases)
	{
		// The last argument makes the 600 dpi case a printing DC. The point size stays at the
		// object's default of 10: 10 * 96 / 72 = 13.3 gives 13 pixels, 10 * 600 / 72 = 83.3 gives
		// 83.
		CRecordDC dc(800, 600, c.nDpi, c.nDpi != 96);
		CGraphWndFixedText text;
		text.m_ptPosition = CDblPoint(10, 20);
		text.m_strText = "Node 7";
		// GDI counts both angles in tenths of a degree, so 900 is a quarter turn.
		text.m_nEscapement = 900;
		text.m_nOrientation = 900;
		text.m_bUnderline = true;
		text.m_nAlign = TA_CENTER | TA_BOTTOM;
		text.m_clrColor = RGB(200, 10, 10);
		text.m_strFaceName = "Arial";
		text.Draw(&dc, XxPageDeviceTransform(c.dScale, 100, 200));
		const Record& r = OnlyRecord(dc, PrimitiveKind::Text);
		SCOPED_TRACE(testing::Message() << "scale " << c.dScale << " dpi " << c.nDpi);
		EXPECT_EQ(r.text, "Node 7");
		// The reference point follows the document, to the nearest pixel.
		ExpectDevice(r.points.device[0], std::floor(100 + 10 * c.dScale + 0.5), std::floor(200 - 20 * c.dScale + 0.5));
		EXPECT_DOUBLE_EQ(r.state.font.heightPixels, c.dHeightPixels);
		EXPECT_LT(r.state.font.height, 0); // character height
		EXPECT_EQ(r.state.font.face, "Arial");
		EXPECT_TRUE(r.state.font.underline);
		EXPECT_EQ(r.state.font.escapement, 900);
		EXPECT_EQ(r.state.font.orientation, 900);
		EXPECT_EQ(ziz::TextAlignFlags(r.state.textAlign), static_cast<unsigned>(TA_CENTER | TA_BOTTOM));
		EXPECT_EQ(r.state.textColour, RGB(200, 10, 10));
		EXPECT_FALSE(r.state.bkOpaque);
		// The DC gets its own settings back.
		EXPECT_EQ(dc.GetTextAlign(), 0u);
		// Draw sets alignment, background mode and text colour for its own text. These are a fresh
		// DC's defaults, so a setting left behind would show here.
		EXPECT_EQ(dc.GetBkMode(), OPAQUE);
		EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
	}
}

TEST(KitDraw, ScaledTextGrowsWithTheDocument)
{
	for (double dScale : {1.0, 3.0})
	{
		CRecordDC dc;
		CGraphWndText text;
		text.m_ptPosition = CDblPoint(0, 0);
		text.m_strText = "A";
		text.m_dHeight = 10;
		text.Draw(&dc, XxPageDeviceTransform(dScale, 0, 100));
		const Record& r = OnlyRecord(dc, PrimitiveKind::Text);
		// The height is in document units, unlike the point size of the fixed text: 10 units are
		// 10 pixels at scale 1 and 30 at scale 3.
		EXPECT_DOUBLE_EQ(r.state.font.heightPixels, 10 * dScale);
	}
}
