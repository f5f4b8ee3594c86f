// The hosts' fit: every unit kind inside the client area with a margin in
// pixels, diagrams sized in pixels, and a fit without a window refused.
#include "ViewTestSupport.h"

#include <ziz/record_device.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{

// With the margin on both sides, 740 x 540 pixels remain for the units. The sides differ, so a fit
// bound by the width gives another scale than one bound by the height.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kMargin = 30;

// The using declarations make the zoom and the origin public, so that the tests can compare them
// before and after a fit.
class CFitView : public CTestView
{
public:
	using CTestView::m_dOriginX;
	using CTestView::m_dOriginY;
	using CTestView::m_dScale;
};

// One scene in millimetres: units of one kind far from the origin, so that a
// fit which ignored them (or counted the origin) would show it.
struct Scene
{
	const char* pszName;
	std::function<void(std::vector<std::unique_ptr<CDB2dUnit>>&)> build;
};

// Sets the type before the caller sets coordinates on the returned unit. The vector owns the unit;
// the pointer stays valid when the vector grows, since only the unique_ptrs move.
CDB2dUnit* Add(std::vector<std::unique_ptr<CDB2dUnit>>& units, UNIT2DTYPE nType)
{
	units.push_back(std::make_unique<CDB2dUnit>());
	units.back()->SetUnitType(nType);
	return units.back().get();
}

// `xy` lists x, y pairs and must have an even length: the loop takes two values at a time and
// stops only on meeting the end exactly.
void AddPolyline(std::vector<std::unique_ptr<CDB2dUnit>>& units, std::initializer_list<double> xy)
{
	CArray<double, double> arrX, arrY;
	for (auto it = xy.begin(); it != xy.end(); it += 2)
	{
		arrX.Add(it[0]);
		arrY.Add(it[1]);
	}
	Add(units, UNIT2D_POLYLINE)->SetUnitCoord(arrX, arrY);
}

// The order matters: MovesNoUnit takes the loads by their index, 5. The coordinates that count
// span 12000 to 18000 by 3000 to 7000 in each scene.
const Scene kScenes[] = {
    {"lines",
     [](auto& u) {
	     Add(u, UNIT2D_LINE)->SetUnitCoord(12000.0, 3000.0, 18000.0, 7000.0);
     }},
    {"members",
     [](auto& u) {
	     Add(u, UNIT2D_MEMBER)->SetUnitCoord(12000.0, 3000.0, 12000.0, 7000.0);
	     Add(u, UNIT2D_MEMBER)->SetUnitCoord(12000.0, 7000.0, 18000.0, 7000.0);
     }},
    {"quadrilateral",
     [](auto& u) {
	     double quad[8] = {12000, 3000, 18000, 3000, 18000, 7000, 12000, 7000};
	     Add(u, UNIT2D_QUAD)->SetUnitCoord(quad);
     }},
    {"polyline",
     [](auto& u) {
	     AddPolyline(u, {12000, 3000, 15000, 7000, 18000, 3000});
     }},
    {"supports",
     [](auto& u) {
	     Add(u, UNIT2D_SUPPORT)->SetUnitCoord(12000.0, 3000.0);
	     Add(u, UNIT2D_SUPPORT)->SetUnitCoord(18000.0, 7000.0);
     }},
    {"loads",
     [](auto& u) {
	     // One load of each type from 0 to 2, the types that the margin test measures; it skips
	     // higher ones.
	     Add(u, UNIT2D_LOAD)->SetUnitLoad(0, 12000, 3000, 0, 0, 0, -50, 0, 0);
	     Add(u, UNIT2D_LOAD)->SetUnitLoad(1, 13000, 7000, 18000, 7000, 0, -10, 0, 0);
	     Add(u, UNIT2D_LOAD)->SetUnitLoad(2, 14000, 5000, 16000, 5000, 0, -5, 0, -20);
     }},
    {"texts",
     [](auto& u) {
	     Add(u, UNIT2D_TEXT)->SetTextAttr(12000, 3000, "A", 0, TA_LEFT);
	     Add(u, UNIT2D_CIRCLETEXT)->SetTextAttr(18000, 7000, "1", 0, TA_LEFT);
     }},
    {"mixed, with units that measure nothing",
     [](auto& u) {
	     Add(u, UNIT2D_MEMBER)->SetUnitCoord(12000.0, 3000.0, 18000.0, 3000.0);
	     Add(u, UNIT2D_TEXT)->SetTextAttr(15000, 7000, "title", 0, TA_LEFT);
	     Add(u, static_cast<UNIT2DTYPE>(6));
	     // This load lies at 0, 0: if it counted, the box would reach from 0 to 18000 instead of
	     // from 12000, and the other units would no longer touch the margins.
	     Add(u, UNIT2D_LOAD)->SetUnitLoad(9, 0, 0, 0, 0, 0, 0, 0, 0);
	     Add(u, UNIT2D_POLYLINE);
     }},
};

class ViewHostFit : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_pView = new CFitView;
		CreateTestWindow(m_pView, kWidth, kHeight);
	}
	void TearDown() override { DestroyTestWindow(m_pView); }

	// Uses the view's current transform, so the result holds only until the next fit.
	CPoint ToClient(double x, double y) const { return m_pView->GetDocumentTransform().PageToDevice(CDblPoint(x, y)); }

	CFitView* m_pView = nullptr;
};

} // namespace

TEST_F(ViewHostFit, EveryKindLandsInsideTheClientAreaWithTheMargin)
{
	for (const Scene& scene : kScenes)
	{
		SCOPED_TRACE(scene.pszName);
		std::vector<std::unique_ptr<CDB2dUnit>> units;
		scene.build(units);
		// The view is shared by the scenes, while the units of the scene before went with their
		// vector; the list must be emptied before new ones are added.
		m_pView->Clear();
		for (auto& pUnit : units)
			m_pView->Add2DObject(pUnit.get());

		ASSERT_TRUE(m_pView->FitAllUnits(kMargin));

		// Every corner of every measuring unit inside the margins, and the
		// box touching them along the binding side (the fit is tight).
		int nLeft = kWidth, nRight = 0, nTop = kHeight, nBottom = 0;
		// The extremes start at the opposite sides of the client area, so that measured points
		// inside it replace them.
		for (auto& pUnit : units)
		{
			// Leaves out what has no extent, and the polylines, whose points are measured one by
			// one in the next loop.
			if (pUnit->GetUnitType() == 6 || pUnit->GetUnitType() == UNIT2D_POLYLINE ||
			    (pUnit->GetUnitType() == UNIT2D_LOAD && pUnit->m_nLoadType > 2))
				continue;
			// Two opposite corners are enough. Each goes into both the minimum and the maximum, so
			// it does not matter which way y runs on the screen.
			for (CPoint pt :
			     {ToClient(pUnit->GetMinX(), pUnit->GetMinY()), ToClient(pUnit->GetMaxX(), pUnit->GetMaxY())})
			{
				nLeft = std::min(nLeft, static_cast<int>(pt.x));
				nRight = std::max(nRight, static_cast<int>(pt.x));
				nTop = std::min(nTop, static_cast<int>(pt.y));
				nBottom = std::max(nBottom, static_cast<int>(pt.y));
			}
		}
		for (auto& pUnit : units)
		{
			CArray<double, double> arrX, arrY;
			if (pUnit->GetUnitType() != UNIT2D_POLYLINE || !pUnit->GetUnitCoord(arrX, arrY))
				continue;
			for (INT_PTR i = 0; i < arrX.GetSize(); ++i)
			{
				const CPoint pt = ToClient(arrX[i], arrY[i]);
				nLeft = std::min(nLeft, static_cast<int>(pt.x));
				nRight = std::max(nRight, static_cast<int>(pt.x));
				nTop = std::min(nTop, static_cast<int>(pt.y));
				nBottom = std::max(nBottom, static_cast<int>(pt.y));
			}
		}
		// One pixel of slack on each side for rounding to whole pixels: x may lie in 29 to 771 and
		// y in 29 to 571.
		EXPECT_GE(nLeft, kMargin - 1);
		EXPECT_LE(nRight, kWidth - kMargin + 1);
		EXPECT_GE(nTop, kMargin - 1);
		EXPECT_LE(nBottom, kHeight - kMargin + 1);
		// A side binds when the box reaches both of its margins. For the lines, 740 / 6000 = 0.123
		// is less than 540 / 4000 = 0.135, so the width binds and the height takes only about 493
		// of the 540 pixels.
		const bool bWidthBinds = nLeft <= kMargin + 1 && nRight >= kWidth - kMargin - 1;
		const bool bHeightBinds = nTop <= kMargin + 1 && nBottom >= kHeight - kMargin - 1;
		EXPECT_TRUE(bWidthBinds || bHeightBinds) << nLeft << " " << nRight << " " << nTop << " " << nBottom;
	}
}

TEST_F(ViewHostFit, MovesNoUnit)
{
	std::vector<std::unique_ptr<CDB2dUnit>> units;
	kScenes[5].build(units); // loads, which Prepare2DData would move
	CDB2dUnit* pMember = Add(units, UNIT2D_MEMBER);
	pMember->SetUnitCoord(12000.0, 3000.0, 18000.0, 3000.0);
	for (auto& pUnit : units)
		m_pView->Add2DObject(pUnit.get());
	ASSERT_TRUE(m_pView->FitAllUnits(kMargin));
	// Compared exactly: a fit may change the view's scale and origin, but must not write to a
	// unit's coordinates.
	EXPECT_EQ(12000.0, units[0]->m_dX1);
	EXPECT_EQ(3000.0, units[0]->m_dY1);
	EXPECT_EQ(18000.0, pMember->m_dX2);
}

TEST_F(ViewHostFit, RefusesWhatItCannotFit)
{
	// A line that can be fitted, so that in its cases only the missing window or the margin can be
	// the reason for the refusal.
	CDB2dUnit line;
	line.SetUnitType(UNIT2D_LINE);
	line.SetUnitCoord(0.0, 0.0, 100.0, 50.0);
	CDB2dUnit nothing;
	nothing.SetUnitType(static_cast<UNIT2DTYPE>(6));

	struct Case
	{
		const char* pszName;
		bool bWindow;
		CDB2dUnit* pUnit;
		int nMargin;
	};
	// The margins are the limit cases: twice 400 takes all 800 pixels of the width; twice 300
	// takes all 600 of the height while 200 of the width remain.
	const Case cases[] = {
	    {"no window yet", false, &line, kMargin},
	    {"no units", true, nullptr, kMargin},
	    {"only units that measure nothing", true, &nothing, kMargin},
	    {"margins wider than the client area", true, &line, kWidth / 2},
	    {"margins taller than the client area", true, &line, kHeight / 2},
	    {"a negative margin", true, &line, -1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CFitView* pView = new CFitView;
		if (c.bWindow)
			CreateTestWindow(pView, kWidth, kHeight);
		if (c.pUnit != nullptr)
			pView->Add2DObject(c.pUnit);
		// A refused fit must leave the view as it was, so the values are kept from before the call
		// and compared exactly.
		const double dScale = pView->m_dScale, dOriginX = pView->m_dOriginX, dOriginY = pView->m_dOriginY;
		EXPECT_FALSE(pView->FitAllUnits(c.nMargin));
		EXPECT_EQ(dScale, pView->m_dScale);
		EXPECT_EQ(dOriginX, pView->m_dOriginX);
		EXPECT_EQ(dOriginY, pView->m_dOriginY);
		DestroyTestWindow(pView);
	}
}

TEST_F(ViewHostFit, DegenerateBoxesAreCentred)
{
	// A horizontal line fits by its width, a vertical one by its height, a
	// point keeps the zoom: each ends in the middle of the client area.
	struct Case
	{
		double x1, y1, x2, y2;
		double dExpectedScale; // 0: the zoom before the fit
	};
	// The scales are 740 / 2000 = 0.37 and 540 / 2000 = 0.27. The 2.0 makes the division one of
	// doubles; in integers it would give 0, which here stands for an unchanged zoom.
	const Case cases[] = {
	    {1000, 500, 3000, 500, (kWidth - 2.0 * kMargin) / 2000},
	    {1000, 500, 1000, 2500, (kHeight - 2.0 * kMargin) / 2000},
	    {1000, 500, 1000, 500, 0},
	};
	for (const Case& c : cases)
	{
		CDB2dUnit line;
		line.SetUnitType(UNIT2D_LINE);
		line.SetUnitCoord(c.x1, c.y1, c.x2, c.y2);
		m_pView->Clear();
		m_pView->Add2DObject(&line);
		// Read after Clear and just before the fit, so that it is the zoom the fit itself finds.
		const double dScaleBefore = m_pView->m_dScale;
		ASSERT_TRUE(m_pView->FitAllUnits(kMargin));
		EXPECT_DOUBLE_EQ(c.dExpectedScale == 0 ? dScaleBefore : c.dExpectedScale, m_pView->m_dScale);
		const CPoint ptMiddle = ToClient((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
		EXPECT_NEAR(kWidth / 2, ptMiddle.x, 1);
		EXPECT_NEAR(kHeight / 2, ptMiddle.y, 1);
	}
}

TEST_F(ViewHostFit, AUnitWithoutPlaceNeitherDecidesNorSpoilsTheFitWhereverListed)
{
	// The same two lines with a line at NaN listed first, in the middle and
	// last: each fit is the fit of the two lines alone.
	CDB2dUnit left, right, lost;
	for (CDB2dUnit* pUnit : {&left, &right, &lost})
		pUnit->SetUnitType(UNIT2D_LINE);
	left.SetUnitCoord(1000.0, 500.0, 3000.0, 1500.0);
	right.SetUnitCoord(5000.0, 800.0, 9000.0, 2500.0);
	const double dNaN = std::numeric_limits<double>::quiet_NaN();
	lost.SetUnitCoord(dNaN, dNaN, dNaN, dNaN);

	// The fit of the two lines alone is the reference; its box, 1000 to 9000 by 500 to 2500, needs
	// both of them.
	m_pView->Clear();
	m_pView->Add2DObject(&left);
	m_pView->Add2DObject(&right);
	ASSERT_TRUE(m_pView->FitAllUnits(kMargin));
	const double dScale = m_pView->m_dScale, dOriginX = m_pView->m_dOriginX, dOriginY = m_pView->m_dOriginY;

	// Comparisons with NaN are false, so a box started from the lost line could stay at NaN, while
	// one that meets it later might pass over it. Hence a try at each position.
	const std::vector<std::vector<CDB2dUnit*>> orders = {
	    {&lost, &left, &right}, {&left, &lost, &right}, {&left, &right, &lost}};
	for (const auto& order : orders)
	{
		m_pView->Clear();
		for (CDB2dUnit* pUnit : order)
			m_pView->Add2DObject(pUnit);
		ASSERT_TRUE(m_pView->FitAllUnits(kMargin));
		EXPECT_EQ(dScale, m_pView->m_dScale);
		EXPECT_EQ(dOriginX, m_pView->m_dOriginX);
		EXPECT_EQ(dOriginY, m_pView->m_dOriginY);
	}
}

TEST_F(ViewHostFit, DiagramsGetTheAskedHeightOnScreen)
{
	// A portal frame in millimetres: the largest value, -120 at the right
	// end of the beam, is drawn the asked number of pixels from the beam.
	CDB2dUnit beam, column;
	beam.SetUnitType(UNIT2D_MEMBER);
	beam.SetUnitCoord(0.0, 4000.0, 6000.0, 4000.0);
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	// The arrays run in parallel, one entry for each stretch of the diagram: here a single one
	// from 45 to -120. At 40 pixels for the 120, the left end gets 15, so the right end is the
	// farthest.
	arrL.Add(45.0);
	arrR.Add(-120.0);
	arrType.Add(0);
	beam.SetUnitEffect(arrL, arrR, arrType);
	column.SetUnitType(UNIT2D_MEMBER);
	column.SetUnitCoord(0.0, 0.0, 0.0, 4000.0);
	m_pView->Add2DObject(&beam);
	m_pView->Add2DObject(&column);
	ASSERT_TRUE(m_pView->FitAllUnits(kMargin));

	for (int nPixels : {10, 40, 120})
	{
		SCOPED_TRACE(nPixels);
		ASSERT_TRUE(m_pView->SetDiagramHeight(nPixels));
		// The new scale must have reached the listed unit, since the beam is drawn below by its
		// own Draw.
		EXPECT_EQ(m_pView->GetEffectScale(), beam.m_dEffectScale);

		// A new recording for each height, so that the search below finds only this drawing.
		CRecordDC dc(kWidth, kHeight);
		// The same mapping as in ToClient, without which the recorded points could not be compared
		// with yBeam.
		m_pView->ApplyDocumentMapping(&dc);
		CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
		// Red marks the diagram: the search below picks its polylines by this colour and passes
		// over the black axis.
		CPen penEffect(PS_SOLID, 0, RGB(255, 0, 0));
		beam.Draw(&dc, &penAxis, &penEffect, m_pView);

		const double yBeam = ToClient(0, 4000).y;
		double dFarthest = 0;
		for (const ziz::Record& r : dc.GetRecords())
			if (r.kind == ziz::PrimitiveKind::Polyline && r.state.pen.colour == RGB(255, 0, 0))
				for (const ziz::DevicePoint& pt : r.points.device)
					dFarthest = std::max(dFarthest, std::fabs(pt.y - yBeam));
		// The slack covers rounding of the beam's level and of the drawn points. If no red
		// polyline was recorded, the distance is still 0 and the check fails.
		EXPECT_NEAR(nPixels, dFarthest, 1.5);
	}
}

TEST_F(ViewHostFit, DiagramHeightNeedsAHeightAndValues)
{
	CDB2dUnit member;
	member.SetUnitType(UNIT2D_MEMBER);
	member.SetUnitCoord(0.0, 0.0, 100.0, 0.0);
	m_pView->Add2DObject(&member);
	// A value set by hand, to show at the end that none of the refused calls changed it.
	m_pView->m_dEffectScale = 3.0;
	EXPECT_FALSE(m_pView->SetDiagramHeight(40)); // no diagrams
	// From here on there are values to draw, so the height alone is the reason for the refusals.
	std::unique_ptr<CDB2dUnit> pWithEffects(NewMemberWithEffects(5.0, -5.0));
	m_pView->Add2DObject(pWithEffects.get());
	EXPECT_FALSE(m_pView->SetDiagramHeight(0));
	EXPECT_FALSE(m_pView->SetDiagramHeight(-10));
	EXPECT_EQ(3.0, m_pView->m_dEffectScale);
}
