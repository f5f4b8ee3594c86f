// CDB2dUnit::DrawLoad and DrawSupport on the record device: arrows of a
// fixed on-screen size with their values, and the DC state after the call.
#include "Draw2dTestSupport.h"

#include <memory>

using ziz::PrimitiveKind;

namespace
{

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Sizes
{
	int q, s8, s3;
};
constexpr Sizes kScreen{20, 8, 3};

// The two strokes of an open arrowhead at tip (x, y), pointing to -x (0),
// +x (1), +y (2) or -y (3).
std::vector<Points> Head(int x, int y, int nDirection, Sizes s = kScreen)
{
	struct Wings
	{
		int dx1, dy1, dx2, dy2;
	};
	const Wings w[4] = {
	    {s.s8, s.s3, s.s8, -s.s3}, {-s.s8, s.s3, -s.s8, -s.s3}, {s.s3, -s.s8, -s.s3, -s.s8}, {s.s3, s.s8, -s.s3, s.s8}};
	const Wings& d = w[nDirection];
	return {Seg(x + d.dx1, y + d.dy1, x, y), Seg(x, y, x + d.dx2, y + d.dy2)};
}

void Append(std::vector<Points>& to, const std::vector<Points>& from)
{
	to.insert(to.end(), from.begin(), from.end());
}

class Draw2dLoad : public ::testing::Test
{
protected:
	std::unique_ptr<CRecordDC> MakeDC(BOOL bPrinting = FALSE, int nLogPixels = 96)
	{
		auto pDC = std::make_unique<CRecordDC>(800, 600, nLogPixels, bPrinting);
		pDC->SelectObject(&m_penHost);
		pDC->SetTextColor(RGB(1, 2, 3));
		return pDC;
	}

	void DrawKeepingState(CDB2dUnit& unit, CRecordDC& dc)
	{
		const DcState before = DcState::Of(dc);
		unit.DrawLoad(&dc);
		EXPECT_TRUE(DcState::Of(dc) == before);
	}

	CPen m_penHost{PS_DOT, 0, RGB(9, 9, 9)};
};

void FillLoad(CDB2dUnit& unit, int nLoadType, double x1, double y1, double x2, double y2, double d1, double d2,
              double d3, double d4)
{
	unit.SetUnitType(UNIT2D_LOAD);
	unit.SetUnitLoad(nLoadType, x1, y1, x2, y2, d1, d2, d3, d4);
}

} // namespace

// Arrow and head sizes are pixels converted on each call; on paper they are
// hundredths of an inch.
TEST_F(Draw2dLoad, ArrowSizesArePixelsOnScreenAndHundredthsOfAnInchOnPaper)
{
	struct Case
	{
		const char* pszName;
		BOOL bPrinting;
		int nLogPixels;
		int nWindowExt, nViewportExt; // 0: MM_TEXT
		Sizes sizes;
	};
	const Case cases[] = {
	    {"screen", FALSE, 96, 0, 0, {20, 8, 3}},
	    {"screen, 2 units a pixel", FALSE, 96, 2, 1, {40, 16, 6}},
	    {"paper at 600 dpi", TRUE, 600, 0, 0, {120, 48, 18}},
	    {"paper at 300 dpi, 2 units a pixel", TRUE, 300, 2, 1, {120, 48, 18}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CDB2dUnit unit;
		FillLoad(unit, 0, 100.9, 50.9, 0, 0, 5, 0, 0, 0);
		auto pDC = MakeDC(c.bPrinting, c.nLogPixels);
		if (c.nWindowExt != 0)
			SetYUpMapping(*pDC, c.nWindowExt, c.nViewportExt);
		DrawKeepingState(unit, *pDC);
		std::vector<Points> expected{Seg(100, 50, 100 + c.sizes.q, 50)};
		Append(expected, Head(100 + c.sizes.q, 50, 1, c.sizes));
		EXPECT_EQ(Segments(*pDC), expected);
	}
}

TEST_F(Draw2dLoad, PenAndTextAreBlueBlackOnPaper)
{
	for (BOOL bPrinting : {FALSE, TRUE})
	{
		SCOPED_TRACE(bPrinting ? "printing" : "screen");
		CDB2dUnit unit;
		FillLoad(unit, 1, 0, 0, 30, 0, 0, 2, 0, 0);
		auto pDC = MakeDC(bPrinting);
		DrawKeepingState(unit, *pDC);
		const COLORREF clr = bPrinting ? kBlack : kBlue;
		ASSERT_FALSE(pDC->GetRecords().empty());
		for (const ziz::Record& r : pDC->GetRecords())
		{
			if (r.kind == PrimitiveKind::Text)
			{
				EXPECT_EQ(r.state.textColour, clr);
				continue;
			}
			EXPECT_EQ(r.state.pen.style, ziz::PenStyle::Solid);
			EXPECT_EQ(r.state.pen.logicalWidth, 0);
			EXPECT_EQ(r.state.pen.colour, clr);
		}
	}
}

TEST_F(Draw2dLoad, ConcentratedForcesPointAlongTheirSign)
{
	struct Case
	{
		const char* pszName;
		double fx, fy;
		std::vector<Points> segments;
		std::vector<DrawnText> texts;
	};
	auto shaftAndHead = [](int x2, int y2, int nDirection) {
		std::vector<Points> v{Seg(100, 50, x2, y2)};
		Append(v, Head(x2, y2, nDirection));
		return v;
	};
	std::vector<Points> both = shaftAndHead(120, 50, 1);
	Append(both, shaftAndHead(100, 30, 3));
	const Case cases[] = {
	    {"+x", 12.7, 0, shaftAndHead(120, 50, 1), {{"12", 120, 50, kBlue}}},
	    {"-x: the head at the far end, pointing away", -3.9, 0, shaftAndHead(80, 50, 0), {{"-3", 80, 50, kBlue}}},
	    {"+y", 0, 0.4, shaftAndHead(100, 70, 2), {{"0", 100, 70, kBlue}}},
	    {"-y", 0, -2e-6, shaftAndHead(100, 30, 3), {{"0", 100, 30, kBlue}}},
	    {"x then y", 1, -8, both, {{"1", 120, 50, kBlue}, {"-8", 100, 30, kBlue}}},
	    {"values of 1e-6 do not count", 1e-6, -1e-6, {}, {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CDB2dUnit unit;
		FillLoad(unit, 0, 100, 50, 0, 0, c.fx, c.fy, 1e-7, 0);
		auto pDC = MakeDC();
		DrawKeepingState(unit, *pDC);
		EXPECT_EQ(Segments(*pDC), c.segments);
		EXPECT_EQ(Texts(*pDC), c.texts);
		EXPECT_EQ(pDC->GetRecords().size(), c.segments.size() + c.texts.size());
	}
}

// A moment is an arc on the circle of diameter 2q standing on the point,
// drawn from the point to the top (positive) or back, with a head at the top.
TEST_F(Draw2dLoad, MomentIsAnArcOverThePoint)
{
	struct Case
	{
		double m;
		ziz::LogicalPoint ptStart, ptEnd;
		int nDirection;
		const char* pszLabel;
	};
	const Case cases[] = {{3.5, {100, 50}, {100, 90}, 0, "3"}, {-2, {100, 90}, {100, 50}, 1, "-2"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.m);
		CDB2dUnit unit;
		FillLoad(unit, 0, 100, 50, 0, 0, 0, 0, c.m, 0);
		auto pDC = MakeDC();
		DrawKeepingState(unit, *pDC);
		const auto arcs = RecordsOfKind(*pDC, PrimitiveKind::Arc);
		ASSERT_EQ(arcs.size(), 1u);
		EXPECT_EQ(LogicalPoints(arcs[0]), (Points{{80, 90}, {120, 50}}));
		EXPECT_EQ(arcs[0].logicalArcStart, c.ptStart);
		EXPECT_EQ(arcs[0].logicalArcEnd, c.ptEnd);
		EXPECT_EQ(pDC->GetRecords()[0].kind, PrimitiveKind::Arc);
		EXPECT_EQ(Segments(*pDC), Head(100, 90, c.nDirection));
		EXPECT_EQ(Texts(*pDC), (std::vector<DrawnText>{{c.pszLabel, 100, 90, kBlue}}));
	}
}

// A distributed load draws, for each direction that counts, an arrow from
// each of four stations (0, 1/3, 2/3 and 1 of the way, truncated) to its
// tail, x tails q to the left and y tails q up, each with its head, then the
// line through the stations and the line through the tails. A uniform load
// writes its value once, in the middle of the tails' line (halved sums
// truncated); a varying one its start and end values at the end tails.
TEST_F(Draw2dLoad, DistributedLoadsDrawFourArrowsPerDirectionAndTheirValues)
{
	struct Part
	{
		int dx, dy;       // the tail from the station
		bool bHeadAtTail; // else at the station
		int nDirection;   // as Head takes it
	};
	struct Case
	{
		const char* pszName;
		int nLoadType;
		double x2, y2; // the load runs from (0, 0)
		double d1, d2, d3, d4;
		std::vector<CPoint> stations;
		std::vector<Part> parts;
		std::vector<DrawnText> texts;
	};
	const std::vector<CPoint> alongX{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
	const Case cases[] = {
	    {"uniform, +x and -y: heads at the stations",
	     1,
	     100,
	     -50,
	     4,
	     -2,
	     99,
	     99,
	     {{0, 0}, {33, -16}, {66, -33}, {100, -50}},
	     {{-20, 0, false, 1}, {0, 20, false, 3}},
	     {{"4", 30, -25, kBlue}, {"-2", 50, -5, kBlue}}},
	    {"uniform, -x: heads at the tails", 1, 30, 0, -1, 0, 0, 0, alongX, {{-20, 0, true, 0}}, {{"-1", -5, 0, kBlue}}},
	    {"varying y from 0 to 5: heads at the tails, pointing up",
	     2,
	     30,
	     0,
	     0,
	     0,
	     0,
	     5,
	     alongX,
	     {{0, 20, true, 2}},
	     {{"0", 0, 20, kBlue}, {"5", 30, 20, kBlue}}},
	    {"varying x from -5 to 3: one positive end points all heads to +x",
	     2,
	     30,
	     0,
	     -5,
	     0,
	     3,
	     0,
	     alongX,
	     {{-20, 0, false, 1}},
	     {{"-5", -20, 0, kBlue}, {"3", 10, 0, kBlue}}},
	    {"uniform: the end values are not its values", 1, 30, 0, 0, 0, 7, 7, alongX, {}, {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CDB2dUnit unit;
		FillLoad(unit, c.nLoadType, 0, 0, c.x2, c.y2, c.d1, c.d2, c.d3, c.d4);
		auto pDC = MakeDC();
		DrawKeepingState(unit, *pDC);

		std::vector<Points> expected;
		for (const Part& part : c.parts)
		{
			for (CPoint pt : c.stations)
			{
				const CPoint ptTail(pt.x + part.dx, pt.y + part.dy);
				expected.push_back(Seg(pt.x, pt.y, ptTail.x, ptTail.y));
				const CPoint ptHead = part.bHeadAtTail ? ptTail : pt;
				Append(expected, Head(ptHead.x, ptHead.y, part.nDirection));
			}
			const CPoint pt0 = c.stations.front();
			const CPoint pt3 = c.stations.back();
			expected.push_back(Seg(pt0.x, pt0.y, pt3.x, pt3.y));
			expected.push_back(Seg(pt0.x + part.dx, pt0.y + part.dy, pt3.x + part.dx, pt3.y + part.dy));
		}
		EXPECT_EQ(Segments(*pDC), expected);
		EXPECT_EQ(Texts(*pDC), c.texts);
		EXPECT_EQ(pDC->GetRecords().size(), expected.size() + c.texts.size());
	}
}

TEST_F(Draw2dLoad, NoLoadDrawsNothingAndKeepsPenAndTextColour)
{
	CDB2dUnit unset; // kind 0 line, load kind -1
	CDB2dUnit other;
	FillLoad(other, 3, 0, 0, 10, 10, 1, 1, 1, 1);
	CDB2dUnit defaultKind;
	FillLoad(defaultKind, -1, 0, 0, 10, 10, 1, 1, 1, 1);
	for (CDB2dUnit* pUnit : {&unset, &other, &defaultKind})
	{
		auto pDC = MakeDC();
		DrawKeepingState(*pUnit, *pDC);
		EXPECT_TRUE(pDC->GetRecords().empty());
	}
}

// DrawLoad looks at the load, not at the unit's kind or flags.
TEST_F(Draw2dLoad, DrawLoadIgnoresKindAndFlags)
{
	CDB2dUnit unit;
	FillLoad(unit, 0, 0, 0, 0, 0, 5, 0, 0, 0);
	unit.SetUnitType(UNIT2D_MEMBER);
	unit.SetUnitDrawFlag(0);
	unit.SetUnitLabelFlag(1);
	auto pDC = MakeDC();
	DrawKeepingState(unit, *pDC);
	EXPECT_EQ(Texts(*pDC), (std::vector<DrawnText>{{"5", 20, 0, kBlue}}));
}

TEST_F(Draw2dLoad, SupportHasNoSymbol)
{
	CDB2dUnit unit;
	FillLoad(unit, 0, 0, 0, 0, 0, 5, 5, 5, 0);
	unit.SetUnitType(UNIT2D_SUPPORT);
	unit.SetUnitCoord(10, 10);
	auto pDC = MakeDC();
	const DcState before = DcState::Of(*pDC);
	unit.DrawSupport(pDC.get());
	unit.Draw(pDC.get(), nullptr, nullptr, nullptr);
	EXPECT_TRUE(pDC->GetRecords().empty());
	EXPECT_TRUE(DcState::Of(*pDC) == before);
}
