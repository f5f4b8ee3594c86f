// CDB3dUnit::Draw on the record device: the primitives of every kind with
// their points and colours, the printing colours, and the DC left as found.
#include "Draw3dTestSupport.h"

#include <afx.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A COLORREF keeps its bytes as 0x00BBGGRR, with red in the low byte, so 0x0000FF is red and
// 0xFF0000 is blue.
const COLORREF kRed = 0x0000FF;
const COLORREF kYellow = 0x00FFFF;
const COLORREF kCyan = 0xFFFF00;
const COLORREF kMagenta = 0xFF00FF;
const COLORREF kBlue = 0xFF0000;
const COLORREF kWhite = 0xFFFFFF;
// Differs from every colour above, so a segment in this colour shows that Draw used the pen it was
// given.
const COLORREF kAxisPen = RGB(10, 20, 30);

// A record DC with a known pen and text colour, the axis pen and a view.
class Draw3dUnit : public ::testing::Test
{
protected:
	explicit Draw3dUnit(BOOL bPrinting = FALSE)
	    : dc(800, 600, 96, bPrinting)
	    , penAxis(PS_SOLID, 0, kAxisPen)
	    , penBefore(PS_DASH, 0, RGB(1, 2, 3))
	{
		// The pen and text colour differ from those the expected records use, so a Draw that left
		// its own selected would leave the DC changed.
		dc.SelectObject(&penBefore);
		dc.SetTextColor(RGB(4, 5, 6));
		// Scale 1 leaves the component offsets as given and 0 asks for no bound lines. Tests that
		// need other values call SetEffect again before they draw.
		view.SetEffect(1.0, 0);
	}

	// Draws and checks that the DC comes back as it was.
	void Draw(CDB3dUnit& unit, CPen* pPen = NULL)
	{
		const DCSnapshot before = Snapshot(dc);
		// Tests that pass no pen get the axis pen. The check after the call is not fatal, so a
		// test still goes on to compare its records when the DC state differs.
		unit.Draw(&dc, pPen != NULL ? pPen : &penAxis, NULL, NULL, &view);
		EXPECT_EQ(Snapshot(dc), before);
	}

	CRecordDC dc;
	CPen penAxis;
	CPen penBefore;
	CDrawTestView view;
};

class Draw3dUnitPrinting : public Draw3dUnit
{
protected:
	// Only the printing flag differs from the base fixture, so any other colour expected below is
	// an effect of printing.
	Draw3dUnitPrinting()
	    : Draw3dUnit(TRUE)
	{
	}
};
} // namespace

TEST_F(Draw3dUnit, MemberWithoutComponentsDrawsItsAxisAndNumberLabels)
{
	CDB3dUnit unit;
	// The odd coordinates make the integer halving visible: 3/2 + 5/2 is 1 + 2 = 3, where the real
	// midpoint would be 4. The unit number therefore lands on the start point, together with the
	// left number.
	SetUnit(unit, UNIT3D_MEMBER, 3, 5, 0, 5, 7, 0);
	unit.SetUnitNumber(12, 3, 4);
	unit.m_bDrawK = unit.m_bDrawHL = unit.m_bDrawHR = 1;
	Draw(unit);

	EXPECT_THAT(Segments(dc), ElementsAre(Segment{{3, 5}, {5, 7}, kAxisPen}));
	// The unit number sits at the halved midpoint: 3/2 + 5/2, 5/2 + 7/2.
	EXPECT_THAT(Labels(dc),
	            ElementsAre(Label{"12", {3, 5}, kRed}, Label{"3", {3, 5}, kYellow}, Label{"4", {5, 7}, kYellow}));
}

TEST_F(Draw3dUnit, LineCaptionAtTheRealMidpointAndGeneralCaptionBelowIt)
{
	CDB3dUnit unit;
	SetUnit(unit, UNIT3D_LINE, 3, 5, 0, 5, 7, 0);
	unit.m_strUnitText = "unit";
	unit.m_bDrawUnitText = 1;
	unit.m_strLineText = "line";
	unit.m_bDrawLineText = 1;
	unit.m_clrText = RGB(0, 128, 0);
	Draw(unit);

	// White although the axis pen was passed: a line does not draw with the caller's pen as a
	// member does.
	EXPECT_THAT(Segments(dc), ElementsAre(Segment{{3, 5}, {5, 7}, kWhite}));
	// The real midpoint is ((3 + 5) / 2, (5 + 7) / 2) = (4, 6). The general caption adds 10 to y,
	// giving 16, and is recorded before the line caption.
	EXPECT_THAT(Labels(dc), ElementsAre(Label{"unit", {4, 16}, RGB(0, 128, 0)}, Label{"line", {4, 6}, RGB(0, 128, 0)}));
}

TEST_F(Draw3dUnit, MidpointsTruncateTowardZeroForNegativeCoordinates)
{
	// Real midpoint (-3 + 0) / 2.0 = -1.5 -> -1; halved -3/2 + 0/2 = -1;
	// (-3 + -3) / 2.0 = -3 against -1 + -1 = -2.
	CDB3dUnit unit;
	SetUnit(unit, UNIT3D_MEMBER, -3, -3, 0, 0, -3, 0);
	unit.m_strUnitText = "c";
	unit.m_bDrawUnitText = 1;
	unit.m_bDrawK = 1;
	Draw(unit);
	// The caption's y is the real midpoint -3 plus 10. It comes out red because m_clrText keeps
	// its initial value here, and the 0 is the number of a unit that was never given one.
	EXPECT_THAT(Labels(dc), ElementsAre(Label{"c", {-1, 7}, kRed}, Label{"0", {-1, -2}, kRed}));
}

TEST_F(Draw3dUnit, NewUnitDrawsAZeroLengthWhiteLineAtTheProjectedOrigin)
{
	CDB3dUnit unit;
	Draw(unit);
	// A unit that was given no kind draws as UNIT3D_LINE does, in white and not with the axis pen;
	// its ends both start at the origin.
	EXPECT_THAT(Segments(dc), ElementsAre(Segment{{0, 0}, {0, 0}, kWhite}));
	EXPECT_THAT(Labels(dc), IsEmpty());
}

TEST_F(Draw3dUnit, MemberComponentsInTheirColoursWithValuesAndBounds)
{
	struct Case
	{
		int bBound;
		std::vector<Segment> expected;
	};
	// Offsets are halved by the effect scale 2; values are multiplied by
	// the factor 10 and printed in the component's colour.
	const Case cases[] = {
	    {0, {{{0, 0}, {100, 0}, kAxisPen}, {{0, 10}, {100, 20}, kCyan}, {{-2, -4}, {102, -6}, kMagenta}}},
	    {1,
	     {{{0, 0}, {100, 0}, kAxisPen},
	      {{0, 10}, {100, 20}, kCyan},
	      {{0, 0}, {0, 10}, kCyan},
	      {{100, 0}, {100, 20}, kCyan},
	      {{-2, -4}, {102, -6}, kMagenta},
	      {{0, 0}, {-2, -4}, kMagenta},
	      {{100, 0}, {102, -6}, kMagenta}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.bBound);
		// The record DC lives as long as the test, so without this the second case would also see
		// the segments and labels of the first.
		dc.ClearRecords();
		// With the bound flag set, each component's own line is followed by two more segments,
		// from the axis start and the axis end to the component's end on that side.
		view.SetEffect(2.0, c.bBound);
		CDB3dUnit unit;
		SetUnit(unit, UNIT3D_MEMBER, 0, 0, 0, 100, 0, 0);
		// The new colour joins the list behind the cyan that a unit starts with; the second
		// component needs it, as each component takes the colour at its own index.
		unit.AddEffectColor(kMagenta, FALSE); // cyan, then magenta
		// Code 1 selects the y element for the labels: 20 * 10 = 200 on the left and 40 * 10 = 400
		// on the right. The scale moves only the line, to y = 20 / 2 = 10 and 40 / 2 = 20.
		AddComponent(unit, {0, 20, 0}, {0, 40, 0}, 1);
		// Code 2 selects the third element, so 7 and 9 print as 70 and 90 although a z offset does
		// not show in this view. The x offsets do show: 0 - 4/2 = -2 and 100 + 4/2 = 102.
		AddComponent(unit, {-4, -8, 7}, {4, -12, 9}, 2);
		unit.m_dValueFactor = 10;
		unit.m_bDrawEL = unit.m_bDrawER = 1;
		Draw(unit);

		EXPECT_EQ(Segments(dc), c.expected);
		EXPECT_THAT(Labels(dc), ElementsAre(Label{"200.000", {0, 10}, kCyan}, Label{"400.000", {100, 20}, kCyan},
		                                    Label{"70.000", {-2, -4}, kMagenta}, Label{"90.000", {102, -6}, kMagenta}));
	}
}

TEST_F(Draw3dUnit, BarsStandLeftThenRightOfTheVerticalThroughTheFoot)
{
	// The foot A is (x2, base y) = (10, 0); each top is the end point
	// (10, 99) moved by the halved vector, then put onto x = 10.
	view.SetEffect(2.0, 0);
	CDB3dUnit unit;
	SetUnit(unit, UNIT3D_BAR, 0, 0, 0, 10, 99, 0);
	unit.m_dBarBaseY = 0;
	AddComponent(unit, {0, 0, 0}, {5, 20, 0}, 1); // top (12, 109) -> (10, 109)
	// The top is 99 + 40/2 = 119. Only the first bar stands left of the vertical, from x = 7 to
	// 10; this one takes 10 to 13.
	AddComponent(unit, {0, 0, 0}, {0, 40, 0}, 1);
	// The third bar uses the same strip and colour as the second and differs in height only, 99 -
	// 10/2 = 94. Its code 0 reads element 3 * 2 + 0 = 6, which is 0.
	AddComponent(unit, {0, 0, 0}, {0, -10, 0}, 0);
	// The values come from the right-hand vectors, since the left ones hold nothing but zeros. The
	// labels' x is truncated: (7 + 10) / 2 = 8.5 becomes 8 and (10 + 13) / 2 = 11.5 becomes 11.
	unit.m_bDrawEL = 1;
	Draw(unit);

	EXPECT_THAT(Segments(dc),
	            ElementsAre(Segment{{7, 0}, {10, 0}, kCyan}, Segment{{10, 0}, {10, 109}, kCyan},
	                        Segment{{10, 109}, {7, 109}, kCyan}, Segment{{7, 109}, {7, 0}, kCyan},
	                        Segment{{10, 0}, {13, 0}, kMagenta}, Segment{{13, 0}, {13, 119}, kMagenta},
	                        Segment{{13, 119}, {10, 119}, kMagenta}, Segment{{10, 119}, {10, 0}, kMagenta},
	                        Segment{{10, 0}, {13, 0}, kMagenta}, Segment{{13, 0}, {13, 94}, kMagenta},
	                        Segment{{13, 94}, {10, 94}, kMagenta}, Segment{{10, 94}, {10, 0}, kMagenta}));
	// The printed value is the unscaled element 3i + code, at the real
	// midpoint of the bar's top edge.
	EXPECT_THAT(Labels(dc), ElementsAre(Label{"20.000", {8, 109}, kCyan}, Label{"40.000", {11, 119}, kMagenta},
	                                    Label{"0.000", {11, 94}, kMagenta}));
}

TEST_F(Draw3dUnit, BarEndFlagAlonePrintsNoValue)
{
	CDB3dUnit unit;
	SetUnit(unit, UNIT3D_BAR, 0, 0, 0, 10, 0, 0);
	AddComponent(unit, {0, 0, 0}, {0, 20, 0}, 1);
	// For a bar the left flag alone decides whether the value is printed, as the test above shows;
	// the right flag still leaves the four edges of the outline.
	unit.m_bDrawER = 1;
	Draw(unit);
	EXPECT_EQ(Segments(dc).size(), 4u);
	EXPECT_THAT(Labels(dc), IsEmpty());
}

TEST_F(Draw3dUnit, QuadOutlineWithNumbersAtTheCentroidAndTheSideEdges)
{
	CDB3dUnit unit;
	unit.m_nUnitType = UNIT3D_QUAD;
	double dCorners[4][3] = {{0, 0, 0}, {11, 0, 0}, {11, 7, 0}, {0, 7, 0}};
	unit.SetUnitCoord(dCorners);
	unit.SetUnitNumber(5, 6, 7);
	// The left number goes to the middle of the edge between the first and last corners, the right
	// number to the middle of the edge between the second and third.
	unit.m_bDrawK = unit.m_bDrawHL = unit.m_bDrawHR = 1;
	Draw(unit);

	EXPECT_THAT(Segments(dc), ElementsAre(Segment{{0, 0}, {11, 0}, kAxisPen}, Segment{{11, 0}, {11, 7}, kAxisPen},
	                                      Segment{{11, 7}, {0, 7}, kAxisPen}, Segment{{0, 7}, {0, 0}, kAxisPen}));
	// Integer means: 22/4 = 5, 14/4 = 3, 7/2 = 3.
	EXPECT_THAT(Labels(dc),
	            ElementsAre(Label{"5", {5, 3}, kRed}, Label{"6", {0, 3}, kYellow}, Label{"7", {11, 3}, kYellow}));
}

TEST_F(Draw3dUnit, PolylineInRedThroughItsPoints)
{
	struct Case
	{
		std::vector<double> x;
		std::vector<Segment> expected;
	};
	const Case cases[] = {
	    {{}, {}},
	    {{4}, {}}, // a move only: nothing visible
	    {{4, 8, 15}, {{{4, 1}, {8, 2}, kRed}, {{8, 2}, {15, 3}, kRed}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.x.size());
		dc.ClearRecords();
		CArray<double, double> arrX, arrY, arrZ;
		// y counts up from 1, so x = 4, 8, 15 gives the points (4, 1), (8, 2) and (15, 3), which
		// make two segments.
		for (size_t i = 0; i < c.x.size(); ++i)
		{
			arrX.Add(c.x[i]);
			arrY.Add(static_cast<double>(i + 1));
			arrZ.Add(0);
		}
		CDB3dUnit unit;
		unit.m_nUnitType = UNIT3D_POLYLINE;
		unit.SetUnitCoord(arrX, arrY, arrZ);
		Draw(unit);
		EXPECT_EQ(Segments(dc), c.expected);
		EXPECT_THAT(Labels(dc), IsEmpty());
	}
}

TEST_F(Draw3dUnit, OrdinateMemberLaterComponentsContrastWithTheAxisPen)
{
	struct Case
	{
		COLORREF clrAxis;
		COLORREF clrLater;
	};
	// Black gives blue and white gives yellow. The nearly black RGB(0, 0, 1) gives yellow too, so
	// a merely dark pen is not enough to get blue.
	const Case cases[] = {{RGB(0, 0, 0), kBlue}, {RGB(255, 255, 255), kYellow}, {RGB(0, 0, 1), kYellow}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.clrAxis);
		dc.ClearRecords();
		CPen pen(PS_SOLID, 0, c.clrAxis);
		CDB3dUnit unit;
		SetUnit(unit, UNIT3D_ORDINATEMEMBER, 0, 0, 0, 10, 0, 0);
		AddComponent(unit, {1}, {1}, 3);
		AddComponent(unit, {1}, {1}, 3);
		AddComponent(unit, {1}, {1}, 3);
		Draw(unit, &pen);
		const std::vector<Segment> segments = Segments(dc);
		// Fatal, because the indexes below would run past the end of a shorter vector. The four
		// are the axis and one line for each component.
		ASSERT_EQ(segments.size(), 4u);
		EXPECT_EQ(segments[0].clrPen, c.clrAxis);
		EXPECT_EQ(segments[1].clrPen, kMagenta);
		EXPECT_EQ(segments[2].clrPen, c.clrLater);
		EXPECT_EQ(segments[3].clrPen, c.clrLater);
	}
}

TEST_F(Draw3dUnit, OrdinateMemberOrdinateAndVectorForms)
{
	// Seen from the front, so that the ordinates (which move in z) show.
	view.SetEffect(2.0, 1);
	CDB3dUnit unit;
	SetUnit(unit, UNIT3D_ORDINATEMEMBER, 0, 0, 0, 10, 0, 0);
	ViewFromFront(unit);
	// Ordinate form: code -1 flips the start only, so both tips end up on
	// the same side: start -(-8)/2 = +4, end 6/2 = 3.
	AddComponent(unit, {-8}, {6}, -1);
	unit.m_bDrawEL = unit.m_bDrawER = 1;
	Draw(unit);
	EXPECT_THAT(Segments(dc), ElementsAre(Segment{{0, 0}, {10, 0}, kAxisPen}, Segment{{0, 4}, {10, 3}, kMagenta},
	                                      Segment{{0, 0}, {0, 4}, kMagenta}, Segment{{10, 0}, {10, 3}, kMagenta}));
	// The labels keep the sign and size of the stored ordinates: the start is drawn at +4 but
	// still reads -8.
	EXPECT_THAT(Labels(dc), ElementsAre(Label{"-8.000", {0, 4}, kMagenta}, Label{"6.000", {10, 3}, kMagenta}));

	// Vector form: the z offset (element 3i + 2) is printed, unscaled.
	dc.ClearRecords();
	// Components add up in a unit, so the vector form needs a unit that does not already hold the
	// ordinate one.
	CDB3dUnit vectors;
	SetUnit(vectors, UNIT3D_ORDINATEMEMBER, 0, 0, 0, 10, 0, 0);
	ViewFromFront(vectors);
	// Here x moves as well: the ends are 0 + 2/2 = 1 and 10 - 2/2 = 9 across, and 8/2 = 4 and -6/2
	// = -3 in z.
	AddComponent(vectors, {2, 0, 8}, {-2, 0, -6}, 0);
	vectors.m_bDrawEL = vectors.m_bDrawER = 1;
	view.SetEffect(2.0, 0);
	Draw(vectors);
	EXPECT_THAT(Segments(dc), ElementsAre(Segment{{0, 0}, {10, 0}, kAxisPen}, Segment{{1, 4}, {9, -3}, kMagenta}));
	EXPECT_THAT(Labels(dc), ElementsAre(Label{"8.000", {1, 4}, kMagenta}, Label{"-6.000", {9, -3}, kMagenta}));
}

TEST_F(Draw3dUnit, KindsWithoutAPictureShowOnlyTheGeneralCaption)
{
	for (int nType : {int(UNIT3D_SUPPORT), 8, -1})
	{
		SCOPED_TRACE(nType);
		dc.ClearRecords();
		CDB3dUnit unit;
		SetUnit(unit, static_cast<UNIT3DTYPE>(nType), 0, 0, 0, 20, 30, 0);
		unit.m_strUnitText = "S";
		unit.m_bDrawUnitText = 1;
		Draw(unit);
		EXPECT_THAT(Segments(dc), IsEmpty());
		// The caption keeps its usual place whatever the kind: the midpoint (10, 15) with 10 added
		// to y.
		EXPECT_THAT(Labels(dc), ElementsAre(Label{"S", {10, 25}, kRed}));
	}
}

TEST_F(Draw3dUnit, AShortArrayLeavesDrawWithTheDCAsItWas)
{
	struct Case
	{
		const char* what;
		// A plain function pointer is enough, because the lambdas below capture nothing.
		void (*fill)(CDB3dUnit&);
	};
	const Case cases[] = {
	    {"no colour for the second component",
	     [](CDB3dUnit& u) {
		     // A new unit has a single effect colour, so the second component's index 1 lies
		     // outside the list.
		     AddComponent(u, {0, 0, 0}, {0, 0, 0}, 0);
		     AddComponent(u, {0, 0, 0}, {0, 0, 0}, 0);
	     }},
	    {"vectors shorter than three values",
	     [](CDB3dUnit& u) {
		     // One value stands where a member's component needs x, y and z.
		     CArray<double, double> arrL, arrR;
		     CArray<int, int> arrType;
		     arrL.Add(1);
		     arrR.Add(1);
		     arrType.Add(0);
		     u.SetUnitEffect(arrL, arrR, arrType, TRUE);
	     }},
	    {"value code beyond the vector",
	     [](CDB3dUnit& u) {
		     // Code 5 asks for element 5 of a vector of three. The flag is needed so that Draw
		     // looks the value up for a label.
		     AddComponent(u, {0, 0, 0}, {0, 0, 0}, 5);
		     u.m_bDrawEL = 1;
	     }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		CDB3dUnit unit;
		SetUnit(unit, UNIT3D_MEMBER, 0, 0, 0, 10, 0, 0);
		c.fill(unit);
		// The fixture's Draw cannot serve here: the exception would leave it before its
		// comparison, so the snapshot is kept outside the try block.
		const DCSnapshot before = Snapshot(dc);
		bool bThrown = false;
		try
		{
			unit.Draw(&dc, &penAxis, NULL, NULL, &view);
		}
		catch (CException* e)
		{
			// MFC throws a pointer, and Delete frees the object, so its class has to be asked for
			// first.
			bThrown = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
			e->Delete();
		}
		EXPECT_TRUE(bThrown);
		EXPECT_EQ(Snapshot(dc), before);
	}
}

TEST_F(Draw3dUnitPrinting, ChosenColoursTurnBlackButTheGeneralCaptionKeepsItsOwn)
{
	const COLORREF kCaption = RGB(0, 128, 0);
	CDB3dUnit line;
	SetUnit(line, UNIT3D_LINE, 0, 0, 0, 10, 0, 0);
	// On paper the line and its own caption turn black, while the general caption keeps this
	// colour. On the screen both captions use it.
	line.m_clrText = kCaption;
	line.m_strUnitText = "unit";
	line.m_bDrawUnitText = 1;
	line.m_strLineText = "line";
	line.m_bDrawLineText = 1;
	Draw(line);
	EXPECT_THAT(Segments(dc), ElementsAre(Segment{{0, 0}, {10, 0}, 0}));
	EXPECT_THAT(Labels(dc), ElementsAre(Label{"unit", {5, 10}, kCaption}, Label{"line", {5, 0}, 0}));

	// The caller's pen is used as it is; the unit's own colours go black.
	dc.ClearRecords();
	CDB3dUnit member;
	SetUnit(member, UNIT3D_MEMBER, 0, 0, 0, 10, 0, 0);
	AddComponent(member, {0, 2, 0}, {0, 2, 0}, 1);
	member.m_bDrawEL = member.m_bDrawK = member.m_bDrawHL = 1;
	Draw(member);
	EXPECT_THAT(Segments(dc), ElementsAre(Segment{{0, 0}, {10, 0}, kAxisPen}, Segment{{0, 2}, {10, 2}, 0}));
	EXPECT_THAT(Labels(dc), ElementsAre(Label{"2.000", {0, 2}, 0}, Label{"0", {5, 0}, 0}, Label{"0", {0, 0}, 0}));

	for (UNIT3DTYPE nType : {UNIT3D_BAR, UNIT3D_POLYLINE, UNIT3D_ORDINATEMEMBER})
	{
		SCOPED_TRACE(nType);
		dc.ClearRecords();
		CDB3dUnit unit;
		SetUnit(unit, nType, 0, 0, 0, 10, 0, 0);
		// The same set-up serves all three kinds: end points and components for the bar and the
		// ordinate member, and the point arrays below for the polyline.
		AddComponent(unit, {1, 2, 3}, {1, 2, 3}, 1);
		AddComponent(unit, {1, 2, 3}, {1, 2, 3}, 1);
		CArray<double, double> arrX, arrY, arrZ;
		for (double d : {0.0, 5.0})
		{
			arrX.Add(d);
			arrY.Add(d);
			arrZ.Add(0);
		}
		unit.SetUnitCoord(arrX, arrY, arrZ);
		// On the screen a white pen would make the later ordinate components yellow. White also
		// cannot be mistaken for the black that is expected, should the caller's pen be used by
		// error.
		CPen penWhite(PS_SOLID, 0, kWhite);
		Draw(unit, &penWhite);
		const std::vector<Segment> segments = Segments(dc);
		// Without any segments the loop below would pass without checking anything.
		ASSERT_FALSE(segments.empty());
		// The ordinate member's first segment is its axis, drawn with the caller's white pen, so
		// the check starts behind it.
		for (size_t i = (nType == UNIT3D_ORDINATEMEMBER) ? 1 : 0; i < segments.size(); ++i)
			EXPECT_EQ(segments[i].clrPen, 0u) << i;
	}
}
