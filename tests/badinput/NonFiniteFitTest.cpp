// Non-finite values in the units are skipped by every running extreme: the
// fitted frame and the effect scale are finite and the same whatever the
// order of the units.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <ziz/desktop.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Component2DGraphView.h"
#include "DB2dUnit.h"
#include "DB3dUnit.h"

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A host's view that presents what the fit computed.
class CFitView : public CComponent2DGraphView
{
public:
	using CComponent2DGraphView::m_dExtMinX;
	using CComponent2DGraphView::m_dExtMinY;
	using CComponent2DGraphView::m_dExtMinZ;
	using CComponent2DGraphView::m_dExtScale;
	using CComponent2DGraphView::m_ptWindowOrg;
	using CComponent2DGraphView::m_sizeWindowExt;
	using CComponent2DGraphView::Set3DFlag;
};

// What one fit produced.
struct FitResult
{
	// The field order matters: Result() fills the struct by position, and two swapped doubles
	// would still compile.
	double dEffectScale, dExtScale, dMinX, dMinY, dMinZ;
	CSize sizeExt;
	CPoint ptOrg;
};

void ExpectSameAndFinite(const FitResult& a, const FitResult& b)
{
	// Only the first result is tested for being finite; the exact comparisons below carry that
	// over to the second. They allow no tolerance, because the order of the units must not change
	// even the last bit.
	for (double d : {a.dEffectScale, a.dExtScale, a.dMinX, a.dMinY, a.dMinZ})
		EXPECT_TRUE(std::isfinite(d)) << d;
	EXPECT_EQ(a.dEffectScale, b.dEffectScale);
	EXPECT_EQ(a.dExtScale, b.dExtScale);
	EXPECT_EQ(a.dMinX, b.dMinX);
	EXPECT_EQ(a.dMinY, b.dMinY);
	EXPECT_EQ(a.dMinZ, b.dMinZ);
	EXPECT_EQ(a.sizeExt, b.sizeExt);
	EXPECT_EQ(a.ptOrg, b.ptOrg);
}

// Each test gets a fresh 400 by 300 view. The tests keep the units in their own smart pointers and
// lend the view raw ones, so Clear() has to run before those units go out of scope.
class NonFiniteFit : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_pView = new CFitView;
		ASSERT_TRUE(m_pView->CreateEx(0, NULL, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), NULL, 0));
	}
	void TearDown() override
	{
		// The window is destroyed first, while its object still exists; the view does not delete
		// itself, so the fixture does.
		m_pView->DestroyWindow();
		delete m_pView;
		ziz::ResetDesktop();
		CWnd::DeleteTempMap();
	}
	FitResult Result() const
	{
		return {m_pView->GetEffectScale(), m_pView->m_dExtScale,     m_pView->m_dExtMinX,   m_pView->m_dExtMinY,
		        m_pView->m_dExtMinZ,       m_pView->m_sizeWindowExt, m_pView->m_ptWindowOrg};
	}
	CFitView* m_pView = nullptr;
};

// Builds a member with a single diagram. The three arrays run in parallel, one entry each for the
// left value, the right value and the type.
std::unique_ptr<CDB2dUnit> Member2D(double x1, double y1, double x2, double y2, double dEffectL, double dEffectR)
{
	auto pUnit = std::make_unique<CDB2dUnit>();
	pUnit->SetUnitType(UNIT2D_MEMBER);
	pUnit->SetUnitCoord(x1, y1, x2, y2);
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(dEffectL);
	arrR.Add(dEffectR);
	arrType.Add(0);
	pUnit->SetUnitEffect(arrL, arrR, arrType);
	return pUnit;
}

// Only x and the effects vary; y runs from 0 to 50 and z from 0 to 20 in each member, so those
// axes stay finite even in the worst case.
std::unique_ptr<CDB3dUnit> Member3D(double x1, double x2, double dEffectL, double dEffectR)
{
	auto pUnit = std::make_unique<CDB3dUnit>();
	pUnit->m_nUnitType = UNIT3D_MEMBER;
	pUnit->SetUnitCoord(x1, 0.0, 0.0, x2, 50.0, 20.0);
	pUnit->m_arrEffectL.Add(dEffectL);
	pUnit->m_arrEffectR.Add(dEffectR);
	pUnit->m_arrEffectType.Add(0);
	return pUnit;
}

// Each case: a spoiled unit and a sound one, fitted in both orders.
struct SpoiledCase
{
	const char* pszName;
	double x1, x2, dEffectL, dEffectR;
};
// "Nothing finite" applies to x and the effects. The 2D test still gives that unit y = 10, inside
// the sound unit's 0 to 40.
const SpoiledCase kSpoiled[] = {
    {"NaN effect", 0, 100, kNaN, 3}, {"infinite effect", 0, 100, -kInf, 3},      {"NaN end", kNaN, 100, 2, 3},
    {"infinite end", 0, kInf, 2, 3}, {"nothing finite", kNaN, kInf, kNaN, kInf},
};

TEST_F(NonFiniteFit, TwoDimensionalFitDoesNotDependOnWhereTheSpoiledUnitIsListed)
{
	for (const SpoiledCase& c : kSpoiled)
	{
		SCOPED_TRACE(c.pszName);
		FitResult results[2];
		// Order 0 lists the spoiled unit first, where a bad value could become the starting
		// extreme; order 1 lists it last, where it could overwrite a good one.
		for (int nOrder = 0; nOrder < 2; ++nOrder)
		{
			auto pSpoiled = Member2D(c.x1, 10, c.x2, 10, c.dEffectL, c.dEffectR);
			auto pSound = Member2D(0, 0, 200, 40, 10, -5);
			m_pView->Clear();
			m_pView->Add2DObject(nOrder == 0 ? pSpoiled.get() : pSound.get());
			m_pView->Add2DObject(nOrder == 0 ? pSound.get() : pSpoiled.get());
			m_pView->Prepare2DData(1);
			results[nOrder] = Result();
			// The units die at the end of this pass, so the view must let go of their pointers
			// now.
			m_pView->Clear();
		}
		ExpectSameAndFinite(results[0], results[1]);
	}
}

TEST_F(NonFiniteFit, ThreeDimensionalFitDoesNotDependOnWhereTheSpoiledUnitIsListed)
{
	// The same 3D units are fitted with the flag off and on, so both modes must skip the bad
	// values.
	for (BOOL b3D : {FALSE, TRUE})
	{
		for (const SpoiledCase& c : kSpoiled)
		{
			SCOPED_TRACE(c.pszName);
			FitResult results[2];
			for (int nOrder = 0; nOrder < 2; ++nOrder)
			{
				auto pSpoiled = Member3D(c.x1, c.x2, c.dEffectL, c.dEffectR);
				auto pSound = Member3D(-40, 300, 10, -5);
				m_pView->Clear();
				m_pView->Set3DFlag(b3D);
				m_pView->Add3DObject(nOrder == 0 ? pSpoiled.get() : pSound.get());
				m_pView->Add3DObject(nOrder == 0 ? pSound.get() : pSpoiled.get());
				m_pView->Prepare3DData(1);
				results[nOrder] = Result();
				m_pView->Clear();
			}
			ExpectSameAndFinite(results[0], results[1]);
		}
	}
}

TEST_F(NonFiniteFit, TheSoundUnitAloneGivesTheSameEffectScale)
{
	auto pSound = Member2D(0, 0, 200, 40, 10, -5);
	m_pView->Add2DObject(pSound.get());
	m_pView->Prepare2DData(1);
	const double dAlone = m_pView->GetEffectScale();
	m_pView->Clear();

	// Listed first, so its NaN is the first effect met. Its coordinates lie within the sound
	// unit's, so it does not widen the frame either.
	auto pSpoiled = Member2D(0, 0, 100, 0, kNaN, kNaN);
	auto pSound2 = Member2D(0, 0, 200, 40, 10, -5);
	m_pView->Add2DObject(pSpoiled.get());
	m_pView->Add2DObject(pSound2.get());
	m_pView->Prepare2DData(1);
	EXPECT_EQ(dAlone, m_pView->GetEffectScale());
	// The effects 10 and -5 span 15, and a twentieth of that is 0.75.
	EXPECT_DOUBLE_EQ(15.0 / 20, dAlone);
	m_pView->Clear();
}

// Equal, or both NaN.
bool SameValue(double dExpected, double dGot)
{
	// NaN never equals itself, so a plain comparison would fail even when NaN is the expected
	// answer.
	return std::isnan(dExpected) ? std::isnan(dGot) : dExpected == dGot;
}

// Three outcomes are kept apart: no values at all measure 0, some finite values measure their own
// extremes, and values that are all non-finite measure NaN. For infinity, 4, -infinity only the 4
// counts, so it is both maximum and minimum.
TEST(NonFiniteExtents, AUnitSkipsItsNonFiniteValuesAndWithoutAnyFiniteOneMeasuresNaN)
{
	struct Case
	{
		const char* pszName;
		std::vector<double> xs; // polyline x values
		double dMax, dMin;      // NaN: expect NaN
	} const cases[] = {
	    {"no points", {}, 0, 0},
	    {"NaN among points", {1, kNaN, 3}, 3, 1},
	    {"first point NaN", {kNaN, 5, -2}, 5, -2},
	    {"infinities among points", {kInf, 4, -kInf}, 4, 4},
	    {"finite beyond the limit is clamped", {2e9, 0}, 1e9, 0},
	    {"nothing finite", {kNaN, kInf}, kNaN, kNaN},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_POLYLINE);
		CArray<double, double> arrX, arrY;
		for (double x : c.xs)
		{
			arrX.Add(x);
			arrY.Add(0.0);
		}
		unit.SetUnitCoord(arrX, arrY);
		CDB3dUnit unit3;
		unit3.m_nUnitType = UNIT3D_POLYLINE;
		// The zero-filled y array serves as z too, so that x alone decides the case.
		unit3.SetUnitCoord(arrX, arrY, arrY);
		// The 3D unit has no clamp.
		const double dMax3 = c.dMax == 1e9 ? 2e9 : c.dMax;
		EXPECT_TRUE(SameValue(c.dMax, unit.GetMaxX())) << unit.GetMaxX();
		EXPECT_TRUE(SameValue(c.dMin, unit.GetMinX())) << unit.GetMinX();
		EXPECT_TRUE(SameValue(dMax3, unit3.GetMaxX(0))) << unit3.GetMaxX(0);
		EXPECT_TRUE(SameValue(c.dMin, unit3.GetMinX(0))) << unit3.GetMinX(0);
	}

	// One value kinds: a support at infinity has no place.
	CDB2dUnit support;
	support.SetUnitType(UNIT2D_SUPPORT);
	support.SetUnitCoord(kInf, 4.0);
	EXPECT_TRUE(std::isnan(support.GetMaxX()));
	// The axes are judged separately: an infinite x leaves the support's y usable.
	EXPECT_EQ(4.0, support.GetMaxY());

	// Effects: NaN skipped on both sides, none finite gives NaN, none at all 0.
	auto pMember = Member2D(0, 0, 1, 0, kNaN, -7);
	// The maximum is -7 and not 0, so the search must not start from zero when the left value is
	// skipped.
	EXPECT_EQ(-7.0, pMember->GetMaxEffect());
	EXPECT_EQ(-7.0, pMember->GetMinEffect());
	auto pAllNaN = Member2D(0, 0, 1, 0, kNaN, kNaN);
	EXPECT_TRUE(std::isnan(pAllNaN->GetMaxEffect()));
	CDB2dUnit line;
	EXPECT_EQ(0.0, line.GetMaxEffect());
}

} // namespace
