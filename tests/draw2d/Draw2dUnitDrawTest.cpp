// CDB2dUnit::Draw on the record device: the primitives of each kind with
// their logical coordinates and the state in force, and the DC state after
// the call.
#include "Draw2dTestSupport.h"

#include <climits>
#include <memory>

using ziz::PrimitiveKind;

namespace
{

// Red and yellow are the colours Draw itself gives to a member's number and to its end numbers.
// kLine and kText are colours the tests hand to the unit, distinct from those so that a mix-up
// shows.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLine = RGB(10, 120, 30);
constexpr COLORREF kText = RGB(200, 0, 150);

// A record DC with state a drawing call must not disturb: a pen of its own,
// text colour, alignment and transparent background.
class Draw2dUnitDraw : public ::testing::Test
{
protected:
	// The pen, text colour, alignment and background mode differ from what the units set, so a
	// value that Draw does not put back shows in the comparison. The pen belongs to the fixture
	// and so outlives the DC it is selected into.
	std::unique_ptr<CRecordDC> MakeDC(BOOL bPrinting = FALSE, int nLogPixels = 96)
	{
		auto pDC = std::make_unique<CRecordDC>(800, 600, nLogPixels, bPrinting);
		pDC->SelectObject(&m_penHost);
		pDC->SetTextColor(RGB(1, 2, 3));
		pDC->SetTextAlign(TA_BASELINE);
		pDC->SetBkMode(TRANSPARENT);
		return pDC;
	}

	// Draws the unit and checks that the DC is left as it was found.
	void DrawKeepingState(CDB2dUnit& unit, CRecordDC& dc, CPen* pPen = nullptr, CPen* pEffectPens = nullptr)
	{
		// The comparison comes after Draw returns, so an exception would skip it. The test that
		// expects exceptions therefore takes its own snapshot.
		const DcState before = DcState::Of(dc);
		unit.Draw(&dc, pPen, pEffectPens, &m_view);
		EXPECT_TRUE(DcState::Of(dc) == before);
	}

	CPen m_penHost{PS_DOT, 0, RGB(9, 9, 9)};
	CDraw2dTestView m_view;
};

// A member from (0, 0) to (100, 0) numbered 7 with end numbers 1 and 2 and
// two diagrams: (10, 20), and (-4, -6) with type code 3 (other side).
void MakeMember(CDB2dUnit& unit)
{
	unit.SetUnitType(UNIT2D_MEMBER);
	unit.SetUnitCoord(0, 0, 100, 0);
	unit.SetUnitNumber(7, 1, 2, 1, 0, 1);
	// The three arrays run in parallel, one element per diagram. The effect pens passed to Draw
	// are indexed the same way, so a member with these two diagrams needs an array of two pens.
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(10);
	arrR.Add(20);
	arrType.Add(0);
	arrL.Add(-4);
	arrR.Add(-6);
	arrType.Add(3);
	unit.SetUnitEffect(arrL, arrR, arrType);
}

} // namespace

TEST_F(Draw2dUnitDraw, HiddenUnitsAndLabelUnitsWithLabelsOffDrawNothing)
{
	struct Case
	{
		const char* pszName;
		UNIT2DTYPE nType;
		int bDrawUnit;
		int bLabelUnit;
		int bLabelsOn;
		bool bDraws;
	};
	// A unit draws when its draw flag is set and it is either no label or the view has labels on.
	// The label flag alone does not hide it: the same text with label flag 1 is left out with
	// labels off and drawn with labels on.
	const Case cases[] = {
	    {"hidden line", UNIT2D_LINE, 0, 0, 1, false},
	    {"hidden label text", UNIT2D_TEXT, 0, 1, 1, false},
	    {"label text, labels off", UNIT2D_TEXT, 1, 1, 0, false},
	    {"label circle, labels off", UNIT2D_CIRCLETEXT, 1, 1, 0, false},
	    {"label text, labels on", UNIT2D_TEXT, 1, 1, 1, true},
	    {"plain text, labels off", UNIT2D_TEXT, 1, 0, 0, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CDB2dUnit unit;
		unit.SetUnitType(c.nType);
		// The unit gets both coordinates and a text, so an empty record can only come from the
		// flags and not from a unit without content.
		unit.SetUnitCoord(0, 0, 10, 10);
		unit.SetTextAttr(5, 5, "A", kText, 0);
		unit.SetUnitDrawFlag(c.bDrawUnit);
		unit.SetUnitLabelFlag(c.bLabelUnit);
		m_view.EnableLabel(c.bLabelsOn);
		auto pDC = MakeDC();
		DrawKeepingState(unit, *pDC);
		EXPECT_EQ(!pDC->GetRecords().empty(), c.bDraws);
	}
}

// Shown units that have nothing to show, each left with the DC as found.
TEST_F(Draw2dUnitDraw, UnitsWithNothingToShowDrawNothing)
{
	struct Case
	{
		const char* pszName;
		// The lambdas capture nothing and so convert to a plain function pointer. Each one fills a
		// new unit, so no case sees the settings of another.
		void (*pfnFill)(CDB2dUnit& unit);
	};
	const Case cases[] = {
	    {"line without shape",
	     [](CDB2dUnit& unit) {
		     // No kind is set here because a new unit is a line. The 0 as last argument of
		     // SetUnitNumber is what takes the shape away; MakeMember passes 1 there and gets its
		     // axis.
		     unit.SetUnitCoord(0, 0, 10, 10);
		     unit.SetUnitNumber(0, 0, 0, 1, 0, 0);
	     }},
	    {"polyline without points",
	     [](CDB2dUnit& unit) {
		     unit.SetUnitType(UNIT2D_POLYLINE);
		     unit.SetLineAttr(PS_SOLID, 0, kLine);
	     }},
	    {"text without characters",
	     [](CDB2dUnit& unit) {
		     unit.SetUnitType(UNIT2D_TEXT);
	     }},
	    {"circle without shape",
	     [](CDB2dUnit& unit) {
		     unit.SetUnitType(UNIT2D_CIRCLETEXT);
		     unit.SetTextAttr(10, 20, "3", kText, 0);
		     unit.SetUnitNumber(0, 0, 0, 1, 0, 0);
	     }},
	    {"support",
	     [](CDB2dUnit& unit) {
		     unit.SetUnitType(UNIT2D_SUPPORT);
	     }},
	    {"kind 6",
	     [](CDB2dUnit& unit) {
		     unit.SetUnitType(static_cast<UNIT2DTYPE>(6));
	     }},
	    {"kind 9",
	     [](CDB2dUnit& unit) {
		     unit.SetUnitType(static_cast<UNIT2DTYPE>(9));
	     }},
	    {"kind -1",
	     [](CDB2dUnit& unit) {
		     unit.SetUnitType(static_cast<UNIT2DTYPE>(-1));
	     }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CDB2dUnit unit;
		// Gives every case coordinates for both a line and a point, so that kinds such as the
		// support stay empty because of their kind and not for want of a position.
		unit.SetUnitCoord(0, 0, 10, 10);
		unit.SetUnitCoord(5, 5);
		c.pfnFill(unit);
		auto pDC = MakeDC();
		DrawKeepingState(unit, *pDC);
		EXPECT_TRUE(pDC->GetRecords().empty());
	}
}

TEST_F(Draw2dUnitDraw, UnitsThatAreNoLabelsNeedNoView)
{
	CDB2dUnit unit;
	unit.SetUnitCoord(1, 2, 3, 4);
	auto pDC = MakeDC();
	// With no label flag the view is not asked whether labels are on, and a line brings its own
	// pen, so all three pointers may be null.
	unit.Draw(pDC.get(), nullptr, nullptr, nullptr);
	EXPECT_EQ(Segments(*pDC), (std::vector<Points>{Seg(1, 2, 3, 4)}));
}

TEST_F(Draw2dUnitDraw, LineTakesTheUnitPenBlackOnPaper)
{
	for (BOOL bPrinting : {FALSE, TRUE})
	{
		SCOPED_TRACE(bPrinting ? "printing" : "screen");
		CDB2dUnit unit;
		// Coordinates are truncated towards zero, not rounded or floored: 1.9 gives 1, -2.9 gives
		// -2 and 40.99 gives 40.
		unit.SetUnitCoord(1.9, -2.9, 30.5, 40.99);
		unit.SetLineAttr(PS_DASH, 3, kLine);
		auto pDC = MakeDC(bPrinting);
		DrawKeepingState(unit, *pDC);
		ASSERT_EQ(Segments(*pDC), (std::vector<Points>{Seg(1, -2, 30, 40)}));
		const ziz::PenState& pen = pDC->GetRecords()[0].state.pen;
		EXPECT_EQ(pen.style, ziz::PenStyle::Dash);
		EXPECT_EQ(pen.logicalWidth, 3);
		// Printing changes only the colour of the pen; its style and width stay as the unit has
		// them.
		EXPECT_EQ(pen.colour, bPrinting ? kBlack : kLine);
	}
}

TEST_F(Draw2dUnitDraw, MemberDrawsAxisDiagramsAndLabels)
{
	CDB2dUnit unit;
	MakeMember(unit);
	m_view.SetEffectScale(2);
	CPen penMember(PS_SOLID, 2, RGB(0, 128, 0));
	CPen penEffects[2] = {CPen(PS_SOLID, 0, RGB(0, 0, 200)), CPen(PS_SOLID, 0, RGB(150, 0, 150))};
	auto pDC = MakeDC();
	DrawKeepingState(unit, *pDC, &penMember, penEffects);

	// The axis, then per diagram P -> A -> B -> Q at effect / scale from the
	// member: (10, 20) / 2 on the left, (-4, -6) / -2 mirrored.
	EXPECT_EQ(Segments(*pDC),
	          (std::vector<Points>{Seg(0, 0, 100, 0), Seg(0, 0, 0, 5), Seg(0, 5, 100, 10), Seg(100, 10, 100, 0),
	                               Seg(0, 0, 0, 2), Seg(0, 2, 100, 3), Seg(100, 3, 100, 0)}));
	// Record 0 is the axis in the member pen. Each diagram then adds three segments, so effect pen
	// 0 has drawn records 1 to 3 and effect pen 1 records 4 to 6.
	const auto lines = RecordsOfKind(*pDC, PrimitiveKind::Polyline);
	EXPECT_EQ(lines[0].state.pen.colour, RGB(0, 128, 0));
	EXPECT_EQ(lines[0].state.pen.logicalWidth, 2);
	for (int i = 1; i <= 3; i++)
		EXPECT_EQ(lines[i].state.pen.colour, RGB(0, 0, 200));
	for (int i = 4; i <= 6; i++)
		EXPECT_EQ(lines[i].state.pen.colour, RGB(150, 0, 150));

	// The labels give the effects as stored, with three decimals, while their places are the
	// scaled corners of the diagram: 10 is written at (0, 5) because 10 / 2 = 5. Each value takes
	// the colour of its diagram's pen. The member number and the two end numbers follow the
	// diagrams.
	EXPECT_EQ(Texts(*pDC), (std::vector<DrawnText>{{"10.000", 0, 5, RGB(0, 0, 200)},
	                                               {"20.000", 100, 10, RGB(0, 0, 200)},
	                                               {"-4.000", 0, 2, RGB(150, 0, 150)},
	                                               {"-6.000", 100, 3, RGB(150, 0, 150)},
	                                               {"7", 50, 0, kRed},
	                                               {"1", 0, 0, kYellow},
	                                               {"2", 100, 0, kYellow}}));
	// Texts keep the DC's own alignment and background.
	for (const ziz::Record& r : RecordsOfKind(*pDC, PrimitiveKind::Text))
	{
		// TA_BASELINE is what MakeDC set, so a member writes its labels without an alignment of
		// its own, unlike the text and circle kinds.
		EXPECT_EQ(ziz::TextAlignFlags(r.state.textAlign), static_cast<unsigned>(TA_BASELINE));
		EXPECT_FALSE(r.state.bkOpaque);
	}
}

TEST_F(Draw2dUnitDraw, MemberLabelsAreBlackOnPaperWhileTheCallersPensStay)
{
	CDB2dUnit unit;
	MakeMember(unit);
	CPen penMember(PS_SOLID, 0, RGB(0, 128, 0));
	CPen penEffects[2] = {CPen(PS_SOLID, 0, RGB(0, 0, 200)), CPen(PS_SOLID, 0, RGB(150, 0, 150))};
	auto pDC = MakeDC(TRUE);
	DrawKeepingState(unit, *pDC, &penMember, penEffects);

	const auto texts = Texts(*pDC);
	// Two values for each of the two diagrams, the member number and two end numbers make seven.
	// The effect scale is left at the view's default here, so colours and counts are checked but
	// not the diagram's places.
	ASSERT_EQ(texts.size(), 7u);
	for (const DrawnText& t : texts)
		EXPECT_EQ(t.clr, kBlack) << t.strText;
	const auto lines = RecordsOfKind(*pDC, PrimitiveKind::Polyline);
	ASSERT_EQ(lines.size(), 7u);
	// Pens passed in by the caller are used as they are, also on paper. Only the colours that Draw
	// chooses for the labels turn black.
	EXPECT_EQ(lines[0].state.pen.colour, RGB(0, 128, 0));
	EXPECT_EQ(lines[6].state.pen.colour, RGB(150, 0, 150));
}

TEST_F(Draw2dUnitDraw, MemberNumberStandsAtTheSumOfTheHalvedEnds)
{
	struct Case
	{
		double x1, y1, x2, y2;
		int nX, nY;
	};
	// Each end is halved and truncated on its own before the sum, so the number can stand beside
	// the true middle. Ends 3 and 3 give 1 + 1 = 2 rather than 3, and 0.9 and 5.9 give 0 + 2 = 2,
	// where the middle, 3.4, would truncate to 3. Negative ends go towards zero: 0 and -11 give
	// -5.
	const Case cases[] = {
	    {3, 0, 3, 10, 2, 5},
	    {-3, 0, -3, -11, -2, -5},
	    {0.9, 1.9, 5.9, 7.9, 2, 3},
	};
	for (const Case& c : cases)
	{
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_MEMBER);
		unit.SetUnitCoord(c.x1, c.y1, c.x2, c.y2);
		unit.SetUnitNumber(9, 0, 0, 1, 0, 1);
		// Both end numbers are switched off, which leaves the member number as the only text to
		// compare.
		unit.SetHLDrawFlag(0);
		unit.SetHRDrawFlag(0);
		CPen penMember(PS_SOLID, 0, kLine);
		auto pDC = MakeDC();
		// Without diagrams neither effect pens nor a view are needed.
		unit.Draw(pDC.get(), &penMember, nullptr, nullptr);
		EXPECT_EQ(Texts(*pDC), (std::vector<DrawnText>{{"9", c.nX, c.nY, kRed}}));
		EXPECT_EQ(Segments(*pDC).size(), 1u);
	}
}

TEST_F(Draw2dUnitDraw, MemberLabelSwitchesLeaveTheirTextsOut)
{
	CDB2dUnit unit;
	MakeMember(unit);
	// These four switches take out the four diagram values, the member number and the second end
	// number. The first end number keeps its switch and is the one text left. The switches govern
	// texts only: the axis and both diagrams still give 1 + 2 * 3 = 7 segments.
	unit.SetELDrawFlag(0);
	unit.SetERDrawFlag(0);
	unit.SetKDrawFlag(0);
	unit.SetHRDrawFlag(0);
	CPen penMember(PS_SOLID, 0, kLine);
	CPen penEffects[2] = {CPen(PS_SOLID, 0, kLine), CPen(PS_SOLID, 0, kLine)};
	auto pDC = MakeDC();
	DrawKeepingState(unit, *pDC, &penMember, penEffects);
	EXPECT_EQ(Segments(*pDC).size(), 7u);
	EXPECT_EQ(Texts(*pDC), (std::vector<DrawnText>{{"1", 0, 0, kYellow}}));
}

TEST_F(Draw2dUnitDraw, QuadrilateralIsFilledOrOutlined)
{
	struct Case
	{
		int bFilled;
		BOOL bPrinting;
	};
	for (const Case& c : {Case{1, FALSE}, Case{1, TRUE}, Case{0, FALSE}, Case{0, TRUE}})
	{
		SCOPED_TRACE(testing::Message() << "filled " << c.bFilled << " printing " << c.bPrinting);
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_QUAD);
		// The array holds x, y pairs in drawing order. Truncation towards zero makes 40.5 into 40,
		// 30.7 into 30 and -0.9 into 0, so the figure becomes a plain 40 by 30 rectangle.
		double corners[8] = {0, 0, 40.5, 0, 40, 30.7, -0.9, 30};
		unit.SetUnitCoord(corners);
		unit.SetLineAttr(PS_SOLID, 0, kLine);
		unit.EnableFilled(c.bFilled);
		auto pDC = MakeDC(c.bPrinting);
		DrawKeepingState(unit, *pDC);

		const COLORREF clrPen = c.bPrinting ? kBlack : kLine;
		if (c.bFilled)
		{
			// Filled, the quadrilateral is a single polygon that the device closes. On paper the
			// outline turns black while the brush keeps the line colour.
			const auto polygons = RecordsOfKind(*pDC, PrimitiveKind::Polygon);
			ASSERT_EQ(polygons.size(), 1u);
			ASSERT_EQ(pDC->GetRecords().size(), 1u);
			EXPECT_EQ(LogicalPoints(polygons[0]), (Points{{0, 0}, {40, 0}, {40, 30}, {0, 30}}));
			EXPECT_EQ(polygons[0].state.brush.style, ziz::BrushStyle::Solid);
			EXPECT_EQ(polygons[0].state.brush.colour, kLine); // also on paper
			EXPECT_EQ(polygons[0].state.pen.colour, clrPen);
		}
		else
		{
			// Outlined, it is four separate segments, the last of which must lead back to the
			// first corner to close the figure.
			ASSERT_EQ(Segments(*pDC), (std::vector<Points>{Seg(0, 0, 40, 0), Seg(40, 0, 40, 30), Seg(40, 30, 0, 30),
			                                               Seg(0, 30, 0, 0)}));
			ASSERT_EQ(pDC->GetRecords().size(), 4u);
			EXPECT_EQ(pDC->GetRecords()[0].state.pen.colour, clrPen);
		}
	}
}

TEST_F(Draw2dUnitDraw, PolylineRunsThroughItsPoints)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_POLYLINE);
	unit.SetLineAttr(PS_SOLID, 0, kLine);
	// The two arrays are read in parallel, one x and one y per point. Three points give two
	// segments and the line is not closed; 20.5 and -5.5 are truncated to 20 and -5.
	CArray<double, double> arrX, arrY;
	for (double d : {0.0, 10.0, 20.5})
		arrX.Add(d);
	for (double d : {0.0, -5.5, 5.0})
		arrY.Add(d);
	unit.SetUnitCoord(arrX, arrY);
	auto pDC = MakeDC();
	DrawKeepingState(unit, *pDC);
	EXPECT_EQ(Segments(*pDC), (std::vector<Points>{Seg(0, 0, 10, -5), Seg(10, -5, 20, 5)}));
}

TEST_F(Draw2dUnitDraw, LoadUnitDrawsItsLoad)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_LOAD);
	// A single force of 5 along x at the origin. Its arrow is 20 pixels long, which is 20 units in
	// the default mapping, so the value stands at the tip (20, 0), in the blue that loads use
	// instead of the unit's line colour.
	unit.SetUnitLoad(0, 0, 0, 0, 0, 5, 0, 0, 0);
	auto pDC = MakeDC();
	DrawKeepingState(unit, *pDC);
	EXPECT_EQ(Texts(*pDC), (std::vector<DrawnText>{{"5", 20, 0, RGB(0, 0, 255)}}));
}

// The text font is Arial 12 points on the device, its height in logical units.
TEST_F(Draw2dUnitDraw, TextFontIsTwelvePointArial)
{
	struct Case
	{
		int nLogPixels;
		int nWindowExt, nViewportExt; // 0: MM_TEXT
		int nHeight;
	};
	// Twelve points are a sixth of an inch, so the height in pixels is dpi / 6, then converted to
	// logical units. 96 dpi gives 16 pixels, which are 8 units at two pixels a unit; 600 dpi gives
	// 100; 72 dpi gives 12 pixels, or 120 units at ten units a pixel.
	const Case cases[] = {{96, 0, 0, 16}, {96, 1, 2, 8}, {600, 0, 0, 100}, {72, 10, 1, 120}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.nLogPixels << " dpi, " << c.nWindowExt << ":" << c.nViewportExt);
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_TEXT);
		unit.SetTextAttr(0, 0, "Abc", kText, TA_CENTER | TA_BOTTOM);
		// Escapement and orientation, in tenths of a degree, get different values so that swapping
		// them would show. The third argument switches the underline on.
		unit.SetFontAttr(450, 300, 1);
		auto pDC = MakeDC(FALSE, c.nLogPixels);
		if (c.nWindowExt != 0)
			SetYUpMapping(*pDC, c.nWindowExt, c.nViewportExt);
		DrawKeepingState(unit, *pDC);
		const auto texts = RecordsOfKind(*pDC, PrimitiveKind::Text);
		ASSERT_EQ(texts.size(), 1u);
		const ziz::FontState& font = texts[0].state.font;
		EXPECT_EQ(font.height, c.nHeight);
		EXPECT_EQ(font.width, 0);
		EXPECT_EQ(font.face, "Arial");
		EXPECT_EQ(font.escapement, 450);
		EXPECT_EQ(font.orientation, 300);
		EXPECT_EQ(font.weight, FW_NORMAL);
		EXPECT_FALSE(font.italic);
		EXPECT_TRUE(font.underline);
		EXPECT_FALSE(font.strikeOut);
		EXPECT_EQ(font.charSet, ANSI_CHARSET);
		EXPECT_EQ(font.pitchAndFamily, FF_SWISS);
	}
}

// On a y-up mapping the text is written in the advanced mode under a window
// extent with y turned over, at the device place of its anchor.
TEST_F(Draw2dUnitDraw, TextStandsAtItsAnchorUnderTheTurnedExtent)
{
	for (BOOL bPrinting : {FALSE, TRUE})
	{
		SCOPED_TRACE(bPrinting ? "printing" : "screen");
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_TEXT);
		unit.SetTextAttr(10.7, 20.9, "Span 1", kText, TA_RIGHT | TA_TOP);
		auto pDC = MakeDC(bPrinting);
		SetYUpMapping(*pDC, 1, 2);
		DrawKeepingState(unit, *pDC);

		const auto texts = RecordsOfKind(*pDC, PrimitiveKind::Text);
		ASSERT_EQ(texts.size(), 1u);
		ASSERT_EQ(pDC->GetRecords().size(), 1u);
		const ziz::Record& r = texts[0];
		EXPECT_EQ(r.text, "Span 1");
		// The anchor is truncated to (10, 20). With two pixels a unit and the origin at device
		// (400, 300), that is x = 400 + 2 * 10 = 420 and y = 300 - 2 * 20 = 260.
		EXPECT_EQ(r.points.device.at(0).x, 420);
		EXPECT_EQ(r.points.device.at(0).y, 260);
		// Under the turned extent y grows downwards, so the same device row needs the opposite
		// sign: 300 + 2 * (-20) = 260. Passing 20 here would put the text at row 340, on the other
		// side of the origin.
		EXPECT_EQ(r.points.logical.at(0), (ziz::LogicalPoint{10, -20}));
		EXPECT_EQ(r.state.graphicsMode, ziz::GraphicsMode::Advanced);
		EXPECT_GT(r.state.page.Determinant(), 0); // y down while the text is written
		EXPECT_EQ(r.state.textColour, kText);     // also on paper
		EXPECT_EQ(ziz::TextAlignFlags(r.state.textAlign), static_cast<unsigned>(TA_RIGHT | TA_TOP));
	}
}

// A window extent of INT_MIN has no int negation; the turned extent is
// INT_MAX instead, so the text still stands upright and the DC comes back.
TEST_F(Draw2dUnitDraw, TextUnderTheMostNegativeWindowExtentStillTurns)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_TEXT);
	unit.SetTextAttr(0, 0, "Span 1", kText, TA_LEFT | TA_TOP);
	auto pDC = MakeDC();
	pDC->SetMapMode(MM_ANISOTROPIC);
	// With positive viewport extents the negative window extent alone makes this mapping y-up. The
	// x extent is positive, so the sign of the determinant below depends only on whether y was
	// turned.
	pDC->SetWindowExt(INT_MAX, INT_MIN);
	pDC->SetViewportExt(1, 1);
	DrawKeepingState(unit, *pDC);

	const auto texts = RecordsOfKind(*pDC, PrimitiveKind::Text);
	ASSERT_EQ(texts.size(), 1u);
	EXPECT_GT(texts[0].state.page.Determinant(), 0);
	EXPECT_EQ(pDC->GetWindowExt(), CSize(INT_MAX, INT_MIN));
}

// Under a window origin at INT_MIN with a logical unit per pixel of INT_MAX,
// the 16-pixel span runs from INT_MIN to INT_MAX: the text height saturates
// and the circle's radius is half of 2^32 - 1 (truncated at both sides)
// instead of half an overflowed width.
TEST_F(Draw2dUnitDraw, TextAndCircleSizesSaturateAtTheEndsOfTheIntRange)
{
	for (UNIT2DTYPE nType : {UNIT2D_TEXT, UNIT2D_CIRCLETEXT})
	{
		SCOPED_TRACE(nType);
		CDB2dUnit unit;
		unit.SetUnitType(nType);
		unit.SetTextAttr(0, 0, "3", kText, TA_LEFT | TA_TOP);
		auto pDC = MakeDC();
		pDC->SetMapMode(MM_ANISOTROPIC);
		pDC->SetWindowExt(INT_MAX, 1);
		pDC->SetViewportExt(1, 1);
		// Device x 0 is logical INT_MIN here, and 16 pixels further the exact value lies far
		// beyond INT_MAX, so the conversion stops there. The difference of the two ends, 2^32 - 1,
		// does not fit an int and has to be taken in a wider type.
		pDC->SetWindowOrg(INT_MIN, 0);
		DrawKeepingState(unit, *pDC);

		const auto texts = RecordsOfKind(*pDC, PrimitiveKind::Text);
		ASSERT_EQ(texts.size(), 1u);
		EXPECT_EQ(texts[0].state.font.height, INT_MAX);
		if (nType == UNIT2D_CIRCLETEXT)
		{
			const auto ellipses = RecordsOfKind(*pDC, PrimitiveKind::Ellipse);
			ASSERT_EQ(ellipses.size(), 1u);
			// Half of 2^32 - 1 is 2147483647.5, truncated to INT_MAX. The anchor is at 0, so
			// adding and subtracting the radius both stay inside the int range.
			EXPECT_EQ(LogicalPoints(ellipses[0]), (Points{{-INT_MAX, INT_MAX}, {INT_MAX, -INT_MAX}}));
		}
	}
}

// 16 device pixels are 8 logical units: the circle has radius 4 about the
// anchor and the text stands on its top.
TEST_F(Draw2dUnitDraw, CircleIsSixteenPixelsAcrossWithItsTextOnTop)
{
	for (BOOL bPrinting : {FALSE, TRUE})
	{
		SCOPED_TRACE(bPrinting ? "printing" : "screen");
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_CIRCLETEXT);
		unit.SetTextAttr(10, 20, "3", kText, TA_CENTER | TA_BOTTOM);
		auto pDC = MakeDC(bPrinting);
		SetYUpMapping(*pDC, 1, 2);
		// Read before drawing, to compare with the mode in force while the text was written. A
		// circle's text does not switch to the advanced mode as a unit of the text kind does.
		const int nGraphicsMode = pDC->GetGraphicsMode();
		DrawKeepingState(unit, *pDC);

		const auto& records = pDC->GetRecords();
		ASSERT_EQ(records.size(), 2u);
		ASSERT_EQ(records[0].kind, PrimitiveKind::Ellipse);
		// The box is the anchor (10, 20) plus and minus 4. Its first corner has the larger y
		// because y points up in this mapping.
		EXPECT_EQ(LogicalPoints(records[0]), (Points{{6, 24}, {14, 16}}));
		EXPECT_EQ(records[0].state.pen.style, ziz::PenStyle::Solid);
		EXPECT_EQ(records[0].state.pen.logicalWidth, 1);
		EXPECT_EQ(records[0].state.pen.colour, bPrinting ? kBlack : kText);
		// A hollow brush leaves what lies under the circle visible. The check on the second record
		// below shows that the brush is already put back when the text is written.
		EXPECT_TRUE(records[0].state.brush.IsHollow());

		ASSERT_EQ(records[1].kind, PrimitiveKind::Text);
		EXPECT_EQ(records[1].text, "3");
		// The text's origin is the anchor moved up by the radius, 20 + 4 = 24. With TA_BOTTOM the
		// text then stands on the circle instead of inside it.
		EXPECT_EQ(records[1].points.logical.at(0), (ziz::LogicalPoint{10, 24}));
		EXPECT_EQ(records[1].state.textColour, kText); // also on paper
		EXPECT_EQ(ziz::TextAlignFlags(records[1].state.textAlign), static_cast<unsigned>(TA_CENTER | TA_BOTTOM));
		EXPECT_EQ(records[1].state.font.face, "Arial");
		// At 96 dpi twelve points are 16 pixels, which are 8 units at two pixels a unit.
		EXPECT_EQ(records[1].state.font.height, 8);
		EXPECT_FALSE(records[1].state.brush.IsHollow());
		EXPECT_EQ(static_cast<int>(records[1].state.graphicsMode), nGraphicsMode);
		EXPECT_LT(records[1].state.page.Determinant(), 0); // the view's own y-up mapping
	}
}

TEST_F(Draw2dUnitDraw, CircleDrawsWithoutText)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_CIRCLETEXT);
	unit.SetTextAttr(10, 20, "", kText, 0);
	auto pDC = MakeDC();
	DrawKeepingState(unit, *pDC);
	// An empty text keeps a unit of the text kind from drawing at all, but here the circle must
	// still appear. Only ellipses are counted, so the test does not fix whether the empty text
	// leaves a record.
	EXPECT_EQ(RecordsOfKind(*pDC, PrimitiveKind::Ellipse).size(), 1u);
}

// Array elements that the caller's invariants promise but the unit lacks
// raise the invalid-argument exception; the DC is left as it was found.
TEST_F(Draw2dUnitDraw, ExceptionLeavesTheDcAsFound)
{
	CDB2dUnit member;
	MakeMember(member);
	// The first diagram stays complete while the second has no right-hand value, so Draw fails
	// only after the axis is drawn.
	member.m_arrEffectR.SetSize(1);
	CDB2dUnit polyline;
	polyline.SetUnitType(UNIT2D_POLYLINE);
	// Three x values meet two y values: the first segment can be drawn, and the third point then
	// has no y to read.
	for (double d : {0.0, 1.0, 2.0})
		polyline.m_arrPolyX.Add(d);
	for (double d : {0.0, 1.0})
		polyline.m_arrPolyY.Add(d);

	CPen penMember(PS_SOLID, 0, kLine);
	CPen penEffects[2] = {CPen(PS_SOLID, 0, kRed), CPen(PS_SOLID, 0, kRed)};
	m_view.SetEffectScale(1);
	for (CDB2dUnit* pUnit : {&member, &polyline})
	{
		auto pDC = MakeDC();
		const DcState before = DcState::Of(*pDC);
		bool bRaised = false;
		try
		{
			pUnit->Draw(pDC.get(), &penMember, penEffects, &m_view);
		}
		catch (CInvalidArgException* e)
		{
			// MFC throws its exceptions as pointers, and the handler that ends one has to free it
			// with Delete. That is why the test uses a try block and not EXPECT_THROW.
			e->Delete();
			bRaised = true;
		}
		EXPECT_TRUE(bRaised);
		EXPECT_TRUE(DcState::Of(*pDC) == before);
		EXPECT_FALSE(pDC->GetRecords().empty()); // it failed half way
	}
}
