// Load arrows, the arrowhead and the pixel-to-logical length: the arrows'
// points on the record device, their colour, and the DC left as found.
#include "Draw3dTestSupport.h"

#include <memory>

using ::testing::IsEmpty;

namespace
{
const COLORREF kBlue = 0xFF0000;

// Logical units per device pixel nScale across, one down, y down.
void ScaleAcross(CDC& dc, int nScale)
{
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(100 * nScale, 100);
	dc.SetViewportExt(100, 100);
}

// The three lines of an arrow from (x1, y1) to (x2, y2) with barbs w1, w2.
std::vector<Segment> Arrow(CPoint pt1, CPoint pt2, CPoint ptW1, CPoint ptW2, COLORREF clr = kBlue)
{
	return {{pt1, pt2, clr}, {pt2, ptW1, clr}, {pt2, ptW2, clr}};
}

void Append(std::vector<Segment>& to, const std::vector<Segment>& more)
{
	to.insert(to.end(), more.begin(), more.end());
}

CDB3dUnit* NewLoad(int nType, double x1, double x2, double dLoad1, double dLoad2, double dLoad3)
{
	CDB3dUnit* pUnit = new CDB3dUnit;
	pUnit->m_nUnitType = UNIT3D_LOAD;
	pUnit->SetUnitLoad(nType, x1, 100, 0, x2, 100, 0, dLoad1, dLoad2, dLoad3, 7, 8, 9, 0.0);
	return pUnit;
}
} // namespace

TEST(Draw3dLoad, LogicalLengthConvertsPixelsOrHundredthsOfAnInch)
{
	struct Case
	{
		BOOL bPrinting;
		int nLogPixels;
		int nScale;
		int n;
		int nExpected;
	};
	const Case cases[] = {
	    {FALSE, 96, 1, 50, 50},  {FALSE, 96, 3, 20, 60}, // 3 logical units a pixel
	    {FALSE, 300, 1, 50, 50},                         // the screen's resolution does not matter
	    {TRUE, 600, 1, 50, 300},                         // half an inch at 600 dpi
	    {TRUE, 150, 1, 20, 30},  {TRUE, 150, 2, 10, 30}, // 10 * 150 / 100 = 15 dots, 30 units
	    {TRUE, 96, 1, 1, 0},                             // 0.96 dots truncate to 0
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.bPrinting << " " << c.nLogPixels << " " << c.nScale << " " << c.n);
		CRecordDC dc(800, 600, c.nLogPixels, c.bPrinting);
		ScaleAcross(dc, c.nScale);
		EXPECT_EQ(LogicalLength(&dc, c.n), c.nExpected);
	}
}

TEST(Draw3dLoad, ArrowBarbsThirtyDegreesEachSideTruncatedTowardZero)
{
	struct Case
	{
		int nScale;
		CPoint ptFrom, ptTo;
		CPoint ptW1, ptW2;
	};
	const Case cases[] = {
	    // Head 20: 20 cos 30 = 17.3 and 20 sin 30 just below 10.
	    {1, {0, 0}, {100, 0}, {83, 9}, {83, -9}},
	    {1, {100, 0}, {0, 0}, {17, -9}, {17, 9}},
	    {1, {0, 0}, {0, 100}, {-9, 83}, {9, 83}},
	    // Head 40 logical units: 34.6 and 19.99.
	    {2, {0, 0}, {100, 0}, {66, 19}, {66, -19}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.nScale << " " << c.ptTo.x << " " << c.ptTo.y);
		CRecordDC dc;
		ScaleAcross(dc, c.nScale);
		CPen pen(PS_SOLID, 0, kBlue);
		dc.SelectObject(&pen);
		DrawArrow(&dc, c.ptFrom.x, c.ptFrom.y, c.ptTo.x, c.ptTo.y);
		EXPECT_EQ(Segments(dc), Arrow(c.ptFrom, c.ptTo, c.ptW1, c.ptW2));
	}
}

TEST(Draw3dLoad, ConcentratedArrowsFollowTheSignOfEachValue)
{
	struct Case
	{
		double dLoad1, dLoad2, dLoad3;
		std::vector<CPoint> tips; // in the order load 1, 2, 3
	};
	// Seen from above (identity): load 1 along x, load 2 along y, load 3 along
	// z projects onto the load point. A value needs |v| > 1e-6 to be drawn,
	// and any such value draws the full 50 units.
	const Case cases[] = {
	    {5, 0, 0, {{150, 100}}}, {-5, 0, 0, {{50, 100}}},      {0, 3, 0, {{100, 150}}},
	    {0, -3, 0, {{99, 50}}}, // cos of the quarter turn leaves -1.6e-6 in x
	    {1e-6, -1e-6, 0, {}},    {1.1e-6, 0, 0, {{150, 100}}}, {2, -2, 9, {{150, 100}, {99, 50}, {100, 100}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.dLoad1 << " " << c.dLoad2 << " " << c.dLoad3);
		CRecordDC dc;
		CDrawTestView view;
		CPen penAxis(PS_SOLID, 0, RGB(9, 9, 9));
		std::unique_ptr<CDB3dUnit> pUnit(NewLoad(0, 100, 300, c.dLoad1, c.dLoad2, c.dLoad3));
		const DCSnapshot before = Snapshot(dc);
		pUnit->Draw(&dc, &penAxis, NULL, NULL, &view);
		EXPECT_EQ(Snapshot(dc), before);

		const std::vector<Segment> segments = Segments(dc);
		ASSERT_EQ(segments.size(), 3 * c.tips.size());
		for (size_t i = 0; i < c.tips.size(); ++i)
		{
			EXPECT_EQ(segments[3 * i].ptFrom, CPoint(100, 100)) << i;
			EXPECT_EQ(segments[3 * i].ptTo, c.tips[i]) << i;
			EXPECT_EQ(segments[3 * i].clrPen, kBlue) << i;
		}
		EXPECT_THAT(Labels(dc), IsEmpty());
	}
}

TEST(Draw3dLoad, VerticalLoadSeenFromTheFrontAndTheAngleTurnsThePlanDirections)
{
	CRecordDC dc;
	CDB3dUnit unit;
	unit.m_nUnitType = UNIT3D_LOAD;
	unit.SetUnitLoad(0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0.0);
	ViewFromFront(unit);
	unit.DrawLoad(&dc);
	ASSERT_EQ(Segments(dc).size(), 3u);
	EXPECT_EQ(Segments(dc)[0].ptTo, CPoint(0, -50));

	// A quarter turn makes load 1 point along +y and load 2 along -x.
	dc.ClearRecords();
	unit.SetUnitLoad(0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1.5707963);
	unit.SetMatrix(CMatrix());
	unit.DrawLoad(&dc);
	const std::vector<Segment> segments = Segments(dc);
	ASSERT_EQ(segments.size(), 6u);
	EXPECT_EQ(segments[0].ptTo, CPoint(0, 49));
	EXPECT_EQ(segments[3].ptTo, CPoint(-49, 0));
}

TEST(Draw3dLoad, DistributedArrowsAtTheThirdsJoinedAtBaseAndTop)
{
	CRecordDC dc;
	std::unique_ptr<CDB3dUnit> pUnit(NewLoad(1, 0, 10, 0, 4, 0));
	pUnit->DrawLoad(&dc);

	// Bases at 0, 10/3 and 20/3 (truncated) and 10; tops 50 along +y. Each
	// base gets its shaft, then the arrow drawn over it.
	std::vector<Segment> expected;
	for (int x : {0, 3, 6, 10})
	{
		expected.push_back({{x, 100}, {x, 150}, kBlue});
		Append(expected, Arrow({x, 100}, {x, 150}, {x - 9, 133}, {x + 9, 133}));
	}
	expected.push_back({{0, 100}, {10, 100}, kBlue});
	expected.push_back({{0, 150}, {10, 150}, kBlue});
	EXPECT_EQ(Segments(dc), expected);
}

TEST(Draw3dLoad, DistributedLoadRepeatsTheBaseLineForEveryValueShown)
{
	CRecordDC dc;
	std::unique_ptr<CDB3dUnit> pUnit(NewLoad(1, 0, 90, 1, -1, 0));
	pUnit->DrawLoad(&dc);
	const std::vector<Segment> segments = Segments(dc);
	ASSERT_EQ(segments.size(), 36u);
	EXPECT_EQ(segments[16], (Segment{{0, 100}, {90, 100}, kBlue}));
	EXPECT_EQ(segments[17], (Segment{{50, 100}, {140, 100}, kBlue}));
	EXPECT_EQ(segments[34], (Segment{{0, 100}, {90, 100}, kBlue}));
	EXPECT_EQ(segments[35], (Segment{{0, 50}, {89, 50}, kBlue})); // 90 - 1.6e-6
}

TEST(Draw3dLoad, OtherLoadTypesDrawNothing)
{
	for (int nType : {2, -1})
	{
		SCOPED_TRACE(nType);
		CRecordDC dc;
		std::unique_ptr<CDB3dUnit> pUnit(NewLoad(nType, 0, 10, 1, 1, 1));
		const DCSnapshot before = Snapshot(dc);
		pUnit->DrawLoad(&dc);
		EXPECT_EQ(Snapshot(dc), before);
		EXPECT_TRUE(dc.GetRecords().empty());
	}
}

TEST(Draw3dLoad, PrintingDrawsBlackArrowsSizedInHundredthsOfAnInch)
{
	CRecordDC dc(4000, 4000, 200, TRUE);
	std::unique_ptr<CDB3dUnit> pUnit(NewLoad(0, 0, 0, 1, 0, 0));
	pUnit->DrawLoad(&dc);
	// 50 hundredths of an inch at 200 dpi are 100 dots; the head 40.
	EXPECT_EQ(Segments(dc), Arrow({0, 100}, {100, 100}, {66, 119}, {66, 81}, 0));
}
