// Fitting units into the common frame: scale, centre, effect scale and the
// logical window.
#include "ViewTestSupport.h"

#include <memory>
#include <vector>

namespace
{
// A view with a window of the given client size; owns the units it is given.
class ViewFitting : public ::testing::Test
{
protected:
	void TearDown() override
	{
		if (m_pView != nullptr)
			DestroyTestWindow(m_pView);
	}

	CTestView& MakeView(int cx, int cy)
	{
		if (m_pView != nullptr)
			DestroyTestWindow(m_pView);
		m_pView = new CTestView;
		CreateTestWindow(m_pView, cx, cy);
		return *m_pView;
	}

	CDB2dUnit* Keep(CDB2dUnit* pUnit)
	{
		m_units2D.emplace_back(pUnit);
		return pUnit;
	}

	CDB3dUnit* Keep(CDB3dUnit* pUnit)
	{
		m_units3D.emplace_back(pUnit);
		return pUnit;
	}

	CTestView* m_pView = nullptr;
	std::vector<std::unique_ptr<CDB2dUnit>> m_units2D;
	std::vector<std::unique_ptr<CDB3dUnit>> m_units3D;
};
} // namespace

TEST_F(ViewFitting, EmptyFitResetsTheFactorsAndNothingElse)
{
	for (bool b3D : {false, true})
	{
		CTestView& view = MakeView(800, 600);
		view.SetExtScale(2.0, 3.0, 4.0, 5.0);
		view.m_dEffectScale = 7.0;
		view.m_ptWindowOrg = CPoint(9, 8);
		view.m_dFactor = 3.0;
		view.m_dLastFactor = 6.0;
		view.m_ptOffset = CPoint(4, 4);
		view.m_ptLastOffset = CPoint(1, 1);

		if (b3D)
			view.Prepare3DData(1);
		else
			view.Prepare2DData(1);

		SCOPED_TRACE(b3D ? "3D" : "2D");
		EXPECT_EQ(CSize(0, 0), view.m_sizeWindowExt);
		EXPECT_EQ(1.0, view.m_dFactor);
		EXPECT_EQ(1.0, view.m_dLastFactor);
		EXPECT_EQ(CPoint(0, 0), view.m_ptOffset);
		EXPECT_EQ(CPoint(0, 0), view.m_ptLastOffset);
		EXPECT_EQ(2.0, view.m_dExtScale);
		EXPECT_EQ(3.0, view.m_dExtMinX);
		EXPECT_EQ(4.0, view.m_dExtMinY);
		EXPECT_EQ(5.0, view.m_dExtMinZ);
		EXPECT_EQ(7.0, view.m_dEffectScale);
		EXPECT_EQ(CPoint(9, 8), view.m_ptWindowOrg);
	}
}

TEST_F(ViewFitting, SingleUnitIsCentredAndScaledToTheSpanAndWindowed)
{
	CTestView& view = MakeView(800, 600);
	CDB2dUnit* pUnit = Keep(NewPolylineUnit({0, 0, 100, 1}));
	view.Add2DObject(pUnit);
	view.SetExtScale(9, 9, 9, 9); // a 2D fit sets the Z offset to 0

	view.Prepare2DData(1);

	EXPECT_DOUBLE_EQ(50.0, view.m_dExtScale);
	EXPECT_DOUBLE_EQ(50.0, view.m_dExtMinX);
	EXPECT_DOUBLE_EQ(0.5, view.m_dExtMinY);
	EXPECT_EQ(0.0, view.m_dExtMinZ);
	// The unit now spans 5000 x 50 fitted units about the origin.
	EXPECT_DOUBLE_EQ(-2500.0, pUnit->GetMinX());
	EXPECT_DOUBLE_EQ(2500.0, pUnit->GetMaxX());
	EXPECT_DOUBLE_EQ(-25.0, pUnit->GetMinY());
	EXPECT_DOUBLE_EQ(25.0, pUnit->GetMaxY());
	// 4/3 box (6666, -66); the width binds, so y widens to -4999.
	EXPECT_EQ(CSize(6666, -4999), view.m_sizeWindowExt);
	EXPECT_EQ(CPoint(-3333, 2499), view.m_ptWindowOrg);
	EXPECT_EQ(0, view.m_nCenterX);
	EXPECT_EQ(0, view.m_nCenterY);
	EXPECT_EQ(25, view.m_nTop);
	EXPECT_EQ(-2500, view.m_nLeft);
}

TEST_F(ViewFitting, WindowExtentIsLimitedOnNarrowAndFlatClients)
{
	struct Case
	{
		int cx, cy;
		CSize sizeExt;
		CPoint ptOrg;
	};
	const Case cases[] = {
	    {1, 1000, CSize(3100, -3100000), CPoint(-1550, 1550000)}, // width binds
	    {1000, 1, CSize(3100000, -3100), CPoint(-1550000, 1550)}, // height binds
	    {600, 600, CSize(6666, -6666), CPoint(-3333, 3333)},      // square: no widening
	};
	for (const Case& c : cases)
	{
		CTestView& view = MakeView(c.cx, c.cy);
		// Already in fitted coordinates: a square of 5000.
		view.Add2DObject(Keep(NewPolylineUnit({-2500, -2500, 2500, 2500})));
		view.SetUnitRect();
		EXPECT_EQ(c.sizeExt, view.m_sizeWindowExt) << c.cx << " x " << c.cy;
		EXPECT_EQ(c.ptOrg, view.m_ptWindowOrg) << c.cx << " x " << c.cy;
	}
}

TEST_F(ViewFitting, ZeroHeightClientKeepsTheBoxAndTheOrigin)
{
	CTestView& view = MakeView(800, 0);
	view.Add2DObject(Keep(NewPolylineUnit({-2500, -25, 2500, 25})));
	view.m_ptWindowOrg = CPoint(11, 12);
	view.SetUnitRect();
	EXPECT_EQ(CSize(6666, -66), view.m_sizeWindowExt);
	EXPECT_EQ(CPoint(11, 12), view.m_ptWindowOrg);
	EXPECT_EQ(25, view.m_nTop);
	EXPECT_EQ(-2500, view.m_nLeft);
}

TEST_F(ViewFitting, UnitsAtOnePointGetTheLargestScaleAndAnEmptyWindow)
{
	CTestView& view = MakeView(800, 600);
	CDB2dUnit* pUnit = Keep(NewPolylineUnit({3, 3, 3, 3}));
	view.Add2DObject(pUnit);
	view.Prepare2DData(1);
	EXPECT_DOUBLE_EQ(5e9, view.m_dExtScale);
	EXPECT_EQ(0.0, pUnit->GetMaxX());
	EXPECT_EQ(0.0, pUnit->GetMinY());
	EXPECT_EQ(CSize(0, 0), view.m_sizeWindowExt);
}

TEST_F(ViewFitting, EffectScaleIsATwentiethOfTheRangeOverTheDivisor)
{
	struct Case
	{
		double dLow, dHigh;
		DWORD dwDivisor;
		double dExpected;
	};
	const Case cases[] = {
	    {-30, 10, 1, 2.0},                  // range 40
	    {5, 30, 1, 1.5},                    // one sign: the larger magnitude
	    {-5, -30, 1, 1.5}, {0, 30, 1, 1.5}, // product 0: the range
	    {0, 0, 1, 0.05},                    // no range counts as 1
	    {-30, 10, 4, 0.5},
	};
	for (const Case& c : cases)
	{
		CTestView& view = MakeView(800, 600);
		// The extremes come from different units.
		CDB2dUnit* pLow = Keep(NewMemberWithEffects(c.dLow, c.dLow));
		CDB2dUnit* pHigh = Keep(NewMemberWithEffects(c.dHigh, c.dHigh));
		view.Add2DObject(pLow);
		view.Add2DObject(pHigh);
		view.Prepare2DData(c.dwDivisor);
		EXPECT_DOUBLE_EQ(c.dExpected, view.GetEffectScale()) << c.dLow << " .. " << c.dHigh;
		EXPECT_EQ(view.GetEffectScale(), pLow->m_dEffectScale);
		EXPECT_EQ(view.GetEffectScale(), pHigh->m_dEffectScale);
	}
}

TEST_F(ViewFitting, ThreeDFitMeasuresTheProjectedBoxBeforeHandingOutTheMatrix)
{
	CTestView& view = MakeView(800, 600);
	view.Set3DFlag(1);
	CDB3dUnit* pUnit = Keep(NewMember3D(0, 0, 0, 100, 50, 20));
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-30);
	arrR.Add(10);
	arrType.Add(0);
	pUnit->SetUnitEffect(arrL, arrR, arrType, TRUE);
	view.Add3DObject(pUnit);

	view.Prepare3DData(1);

	// The smallest of 5000/100, 5000/50, 5000/20, about the mid-range centre.
	EXPECT_DOUBLE_EQ(50.0, view.m_dExtScale);
	EXPECT_DOUBLE_EQ(50.0, view.m_dExtMinX);
	EXPECT_DOUBLE_EQ(25.0, view.m_dExtMinY);
	EXPECT_DOUBLE_EQ(10.0, view.m_dExtMinZ);
	EXPECT_DOUBLE_EQ(-500.0, pUnit->GetMinZ());
	EXPECT_DOUBLE_EQ(500.0, pUnit->GetMaxZ());
	// Measured through the unit's own identity matrix, not the view's turn.
	EXPECT_EQ(-2500, view.m_nLeft);
	EXPECT_EQ(1250, view.m_nTop);
	EXPECT_TRUE(MatricesNear(view.m_matTransform, pUnit->m_matTransform, 0));
	EXPECT_DOUBLE_EQ(2.0, view.GetEffectScale());
	EXPECT_EQ(view.GetEffectScale(), pUnit->m_dEffectScale);
}

TEST_F(ViewFitting, ThreeDFitIn2DModeWindowsThe2DList)
{
	CTestView& view = MakeView(800, 600);
	view.Add3DObject(Keep(NewMember3D(0, 0, 0, 100, 50, 20)));
	view.Add2DObject(Keep(NewPolylineUnit({-2500, -25, 2500, 25})));
	view.Prepare3DData(1);
	EXPECT_DOUBLE_EQ(50.0, view.m_dExtScale);
	EXPECT_EQ(CSize(6666, -4999), view.m_sizeWindowExt);
	EXPECT_EQ(-2500, view.m_nLeft);
}

TEST_F(ViewFitting, ThreeDFitMovesEveryListingBeforeMeasuringAndHandsOutTheMatrixLast)
{
	// A member listed twice is moved into the frame twice: s = 50 about
	// (50, 25, 0), so x = 0 goes to -2500 and then to -127500. The box is
	// measured only after both moves, through the unit's identity matrix.
	// Members of the same place listed once are moved once.
	struct Case
	{
		const char* pszName;
		int nOthersBetween; // distinct members between the two listings
		int nOthersAfter;
	};
	const Case cases[] = {
	    {"listed twice in a row", 0, 0},
	    {"with one other between", 1, 0},
	    {"among many others", 300, 300},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CTestView& view = MakeView(800, 600);
		view.Set3DFlag(1);
		CDB3dUnit* pTwice = Keep(NewMember3D(0, 0, 0, 100, 50, 0));
		std::vector<CDB3dUnit*> others;
		view.Add3DObject(pTwice);
		for (int i = 0; i < c.nOthersBetween + c.nOthersAfter; ++i)
		{
			if (i == c.nOthersBetween)
				view.Add3DObject(pTwice);
			others.push_back(Keep(NewMember3D(0, 0, 0, 100, 50, 0)));
			view.Add3DObject(others.back());
		}
		if (c.nOthersAfter == 0)
			view.Add3DObject(pTwice);

		view.Prepare3DData(1);

		EXPECT_DOUBLE_EQ(50.0, view.m_dExtScale);
		EXPECT_DOUBLE_EQ(-127500.0, pTwice->m_dX1);
		EXPECT_DOUBLE_EQ(122500.0, pTwice->m_dX2);
		EXPECT_DOUBLE_EQ(-63750.0, pTwice->m_dY1);
		EXPECT_DOUBLE_EQ(61250.0, pTwice->m_dY2);
		for (CDB3dUnit* pOther : others)
		{
			EXPECT_DOUBLE_EQ(-2500.0, pOther->m_dX1);
			EXPECT_DOUBLE_EQ(1250.0, pOther->m_dY2);
			EXPECT_TRUE(MatricesNear(view.m_matTransform, pOther->m_matTransform, 0));
		}
		EXPECT_EQ(-127500, view.m_nLeft);
		EXPECT_EQ(61250, view.m_nTop);
		EXPECT_TRUE(MatricesNear(view.m_matTransform, pTwice->m_matTransform, 0));
	}
}

TEST_F(ViewFitting, SecondThreeDFitMeasuresTheFittedUnitsThroughTheFirstFitsMatrix)
{
	CTestView& view = MakeView(800, 600);
	view.Set3DFlag(1);
	CDB3dUnit* pUnit = Keep(NewMember3D(0, 0, 0, 100, 50, 0));
	view.Add3DObject(pUnit);
	view.Prepare3DData(1);
	// First fit: through the identity, the box is the fitted member itself.
	EXPECT_EQ(-2500, view.m_nLeft);
	EXPECT_EQ(1250, view.m_nTop);

	view.Prepare3DData(1);

	// The fitted member spans 5000 x 2500 about the origin: scale 1, centre 0,
	// the points stay. It now holds the view's default turn of -90 degrees
	// about y, which takes x (and z = 0) to about 0 and leaves y.
	EXPECT_DOUBLE_EQ(1.0, view.m_dExtScale);
	EXPECT_DOUBLE_EQ(0.0, view.m_dExtMinX);
	EXPECT_DOUBLE_EQ(0.0, view.m_dExtMinY);
	EXPECT_DOUBLE_EQ(0.0, view.m_dExtMinZ);
	EXPECT_DOUBLE_EQ(-2500.0, pUnit->m_dX1);
	EXPECT_DOUBLE_EQ(2500.0, pUnit->m_dX2);
	EXPECT_EQ(0, view.m_nLeft);
	EXPECT_EQ(1250, view.m_nTop);
	EXPECT_TRUE(MatricesNear(view.m_matTransform, pUnit->m_matTransform, 0));
}
