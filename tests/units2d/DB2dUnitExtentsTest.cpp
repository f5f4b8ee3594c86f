// Extents, effect range, diagram corners, fitting and transforms of 2D units.
#include "Units2dTestSupport.h"

#include <cmath>
#include <functional>

namespace
{

struct Extents
{
	// The rows of expected values and Measure fill this struct by position, so the order (both x
	// limits, then both y limits) must stay the same in all three places.
	double dMinX, dMaxX, dMinY, dMaxY;
};

Extents Measure(CDB2dUnit& unit)
{
	return {unit.GetMinX(), unit.GetMaxX(), unit.GetMinY(), unit.GetMaxY()};
}

// A unit of every kind with distinct values in every geometry field, so
// that a kind reading the wrong field shows.
void FillAllFields(CDB2dUnit& unit, int nType)
{
	// The cast lets numbers through that belong to no named kind, so that the tests can also check
	// how such a unit behaves.
	unit.SetUnitType(static_cast<UNIT2DTYPE>(nType));
	// The smaller x is at the second point and the smaller y at the first, so an extent that took
	// one end for both minima would be wrong.
	unit.SetUnitCoord(1, 2, -3, 7);
	double quad[8] = {10, 11, 14, -11, 12, 15, 13, 16};
	unit.SetUnitCoord(quad);
	unit.SetUnitCoord(21, 22);
	CArray<double, double> arrX, arrY;
	unit.SetUnitCoord(*FillDoubles(arrX, {30, -31, 32}), *FillDoubles(arrY, {33, 34, -35}));
	unit.SetTextAttr(5, 7, CString("t"), 0, 0);
}

} // namespace

TEST(Units2dExtents, EachKindMeasuresItsOwnGeometry)
{
	const struct
	{
		int nType;
		int nLoadType;
		// For text at (5, 7) the expected box runs 100 to the right and 20 down from the anchor: x
		// 5 to 105, y -13 to 7. A load of type 0 has only its start point, types 1 and 2 span both
		// ends, and other load types measure zero, as do kinds without a name.
		Extents expected;
	} cases[] = {
	    {UNIT2D_LINE, -1, {-3, 1, 2, 7}},
	    {UNIT2D_MEMBER, -1, {-3, 1, 2, 7}},
	    {UNIT2D_QUAD, -1, {10, 14, -11, 16}},
	    {UNIT2D_POLYLINE, -1, {-31, 32, -35, 34}},
	    {UNIT2D_SUPPORT, -1, {21, 21, 22, 22}},
	    {UNIT2D_LOAD, 0, {1, 1, 2, 2}},
	    {UNIT2D_LOAD, 1, {-3, 1, 2, 7}},
	    {UNIT2D_LOAD, 2, {-3, 1, 2, 7}},
	    {UNIT2D_LOAD, -1, {0, 0, 0, 0}},
	    {UNIT2D_LOAD, 3, {0, 0, 0, 0}},
	    {6, -1, {0, 0, 0, 0}},
	    {UNIT2D_TEXT, -1, {5, 105, -13, 7}},
	    {UNIT2D_CIRCLETEXT, -1, {5, 105, -13, 7}},
	    {9, -1, {0, 0, 0, 0}},
	    {-1, -1, {0, 0, 0, 0}},
	};
	for (const auto& c : cases)
	{
		CDB2dUnit unit;
		FillAllFields(unit, c.nType);
		// The load type is written directly because SetUnitLoad would also replace the end points
		// that FillAllFields has just set.
		unit.m_nLoadType = c.nLoadType;
		const Extents e = Measure(unit);
		SCOPED_TRACE(testing::Message() << "kind " << c.nType << " load " << c.nLoadType);
		EXPECT_EQ(e.dMinX, c.expected.dMinX);
		EXPECT_EQ(e.dMaxX, c.expected.dMaxX);
		EXPECT_EQ(e.dMinY, c.expected.dMinY);
		EXPECT_EQ(e.dMaxY, c.expected.dMaxY);
	}
}

TEST(Units2dExtents, LoadAtItsStartPointIgnoresTheEndPoint)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_LOAD);
	// Were the end point (9, 9) counted, both maxima would be 9 instead of 3 and 4.
	unit.SetUnitLoad(0, 3, 4, 9, 9, 1, 0, 0, 0);
	const Extents e = Measure(unit);
	EXPECT_EQ(e.dMinX, 3);
	EXPECT_EQ(e.dMaxX, 3);
	EXPECT_EQ(e.dMinY, 4);
	EXPECT_EQ(e.dMaxY, 4);
}

TEST(Units2dExtents, EmptyPolylineMeasuresZeroAndHugeValuesAreClamped)
{
	CDB2dUnit polyline;
	polyline.SetUnitType(UNIT2D_POLYLINE);
	const Extents e = Measure(polyline);
	EXPECT_EQ(e.dMinX, 0);
	EXPECT_EQ(e.dMaxX, 0);
	EXPECT_EQ(e.dMinY, 0);
	EXPECT_EQ(e.dMaxY, 0);

	CDB2dUnit line;
	// Minimum and maximum are each limited to the range -1e9 to 1e9. Both x values lie above it
	// and both y values below it, so the box shrinks to the single point (1e9, -1e9), and its
	// width and height are 0.
	line.SetUnitCoord(2e9, -5e9, 3e9, -4e9);
	EXPECT_EQ(line.GetMaxX(), 1e9);
	EXPECT_EQ(line.GetMinX(), 1e9);
	EXPECT_EQ(line.GetMaxY(), -1e9);
	EXPECT_EQ(line.GetMinY(), -1e9);
}

TEST(Units2dExtents, EffectRangeComparesSignedValuesOfBothEnds)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_MEMBER);
	EXPECT_EQ(unit.GetMaxEffect(), 0.0);
	EXPECT_EQ(unit.GetMinEffect(), 0.0);

	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	// The largest value is the end value of the first diagram and the smallest the start value of
	// the second, so both arrays have to be searched in full.
	unit.SetUnitEffect(*FillDoubles(arrL, {2, -5}), *FillDoubles(arrR, {7, 1}), *FillInts(arrType, {0, 0}));
	EXPECT_EQ(unit.GetMaxEffect(), 7.0);
	EXPECT_EQ(unit.GetMinEffect(), -5.0);

	// All negative: the largest is the one nearest zero, not 0.
	unit.SetUnitEffect(*FillDoubles(arrL, {-2, -9}), *FillDoubles(arrR, {-3, -4}), *FillInts(arrType, {0, 0}));
	EXPECT_EQ(unit.GetMaxEffect(), -2.0);
	EXPECT_EQ(unit.GetMinEffect(), -9.0);
}

TEST(Units2dExtents, DiagramCornerLiesOnThePerpendicularAtTheChosenEnd)
{
	const struct
	{
		double x1, y1, x2, y2;
		double dEffect;
		int nType, bStart;
		// The scale divides the effect: 5 / 2 = 2.5 is cut to 2. The offset goes to the left of
		// the direction from start to end, so on the upward member effect 4 lands at x = -4. Type
		// 3 turns the side round, while types 0 and 1 keep it.
		double dScale;
		LONG nX, nY;
	} cases[] = {
	    {0, 0, 10, 0, 5, 0, 1, 2, 0, 2},
	    {0, 0, 10, 0, 5, 3, 1, 2, 0, -2},
	    {0, 0, 10, 0, 5, 0, 0, 2, 10, 2},
	    {0, 0, 10, 0, -5, 0, 0, 2, 10, -2},
	    {0, 0, 0, 10, 4, 0, 1, 1, -4, 0},
	    {0, 0, 10, 0, 5, 1, 1, 2, 0, 2},
	    // Truncation toward zero, not rounding: 7 / 2 = 3.5 gives 3.
	    {0, 0, 10, 0, 7, 0, 1, 2, 0, 3},
	    {0, 0, 10, 0, -7, 0, 1, 2, 0, -3},
	};
	for (const auto& c : cases)
	{
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_MEMBER);
		unit.SetUnitCoord(c.x1, c.y1, c.x2, c.y2);
		const CPoint pt = unit.GetPoint(c.dEffect, c.nType, c.bStart, c.dScale);
		EXPECT_EQ(pt.x, c.nX) << c.dEffect << " type " << c.nType << " start " << c.bStart;
		EXPECT_EQ(pt.y, c.nY) << c.dEffect << " type " << c.nType << " start " << c.bStart;
	}
}

TEST(Units2dExtents, ZeroScaleGivesADefinedCorner)
{
	// A zero scale is the caller's mistake; the corner saturates instead of
	// converting an infinite double.
	CDB2dUnit unit;
	unit.SetUnitCoord(0, 0, 10, 0);
	// The offset is 1 / 0, an infinity along y, which is held at INT_MAX; x stays at the member's
	// start.
	const CPoint pt = unit.GetPoint(1.0, 0, 1, 0.0);
	EXPECT_EQ(pt.x, 0);
	EXPECT_EQ(pt.y, INT_MAX);
}

TEST(Units2dExtents, FitScalesWhatEachKindKeepsFitted)
{
	// Scale 2 about (1, 1): v -> 2 (v - 1).
	auto fitted = [](double v) {
		return 2 * (v - 1);
	};
	for (int nType : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
	{
		CDB2dUnit unit;
		FillAllFields(unit, nType);
		unit.SetUnitScale(2, 1, 1);
		SCOPED_TRACE(testing::Message() << "kind " << nType);

		const bool bEnds = nType == UNIT2D_LOAD;
		// Only a load has its end points fitted; lines and members keep theirs. x1 and y2 are
		// checked because y1 is 2, which this fit maps to itself (2 * (2 - 1) = 2), so it could
		// not show whether it was scaled.
		EXPECT_EQ(unit.m_dX1, bEnds ? fitted(1) : 1);
		EXPECT_EQ(unit.m_dY2, bEnds ? fitted(7) : 7);

		// This covers each kind numbered up to UNIT2D_QUAD, not the quad alone, so it depends on
		// the numbering of the enum.
		const bool bQuad = nType <= UNIT2D_QUAD;
		EXPECT_EQ(unit.m_dQuadX[1], bQuad ? fitted(14) : 14);
		EXPECT_EQ(unit.m_dQuadY[3], bQuad ? fitted(16) : 16);

		const bool bPoly = nType == UNIT2D_POLYLINE;
		EXPECT_EQ(unit.m_arrPolyX[2], bPoly ? fitted(32) : 32);
		EXPECT_EQ(unit.m_arrPolyY[0], bPoly ? fitted(33) : 33);

		const bool bSupport = nType == UNIT2D_SUPPORT;
		EXPECT_EQ(unit.m_dSupportX, bSupport ? fitted(21) : 21);
		EXPECT_EQ(unit.m_dSupportY, bSupport ? fitted(22) : 22);

		// The text anchor is never fitted.
		EXPECT_EQ(unit.m_dTextX, 5);
		EXPECT_EQ(unit.m_dTextY, 7);
	}
}

TEST(Units2dExtents, TranslateAndScaleMoveEveryPointButNotTheSupport)
{
	CDB2dUnit unit;
	// The kind is text, yet the end points, corners and polyline are expected to move as well:
	// unlike SetUnitScale, Translate and LogicalScale do not choose fields by kind.
	FillAllFields(unit, UNIT2D_TEXT);
	unit.Translate(100, -100);
	EXPECT_EQ(unit.m_dX1, 101);
	EXPECT_EQ(unit.m_dY2, -93);
	EXPECT_EQ(unit.m_dQuadX[2], 112);
	EXPECT_EQ(unit.m_dQuadY[2], -85);
	EXPECT_EQ(unit.m_arrPolyX[1], 69);
	EXPECT_EQ(unit.m_arrPolyY[2], -135);
	EXPECT_EQ(unit.m_dTextX, 105);
	EXPECT_EQ(unit.m_dTextY, -93);
	EXPECT_EQ(unit.m_dSupportX, 21);
	EXPECT_EQ(unit.m_dSupportY, 22);

	// The factors apply about the origin to the values already shifted: x1 is 101 * 2 = 202 and y2
	// is -93 * -1 = 93. Scaling before the shift would give other numbers.
	unit.LogicalScale(2, -1);
	EXPECT_EQ(unit.m_dX1, 202);
	EXPECT_EQ(unit.m_dY2, 93);
	EXPECT_EQ(unit.m_arrPolyX[1], 138);
	EXPECT_EQ(unit.m_arrPolyY[2], 135);
	EXPECT_EQ(unit.m_dTextX, 210);
	EXPECT_EQ(unit.m_dSupportX, 21);
}

TEST(Units2dExtents, RotateTurnsCounterClockwiseWithTheTruncatedPi)
{
	CDB2dUnit unit;
	unit.SetUnitCoord(1, 0, 3, 1);
	unit.SetTextAttr(2, 1, CString(), 0, 0);
	unit.Rotate(0, 0, 90);
	// This must repeat the shortened constant that Rotate uses. It falls short of π by about
	// 5.4e-8, so the angle misses a right angle by about 2.7e-8 and x1 ends near that value:
	// within the 1e-7 tolerance, but far from the 6e-17 of cos(M_PI / 2).
	const double dAngle = 90 * 3.1415926 / 180;
	EXPECT_NEAR(unit.m_dX1, 0, 1e-7);
	EXPECT_NEAR(unit.m_dY1, 1, 1e-7);
	// The truncated π leaves a residue that the full constant would not.
	EXPECT_DOUBLE_EQ(unit.m_dX1, std::cos(dAngle));
	EXPECT_NE(unit.m_dX1, std::cos(M_PI / 2));
	EXPECT_NEAR(unit.m_dX2, -1, 1e-6);
	EXPECT_NEAR(unit.m_dY2, 3, 1e-6);
	EXPECT_NEAR(unit.m_dTextX, -1, 1e-6);
	EXPECT_NEAR(unit.m_dTextY, 2, 1e-6);

	// About another centre, followed by a shift.
	CDB2dUnit moved;
	moved.SetUnitCoord(2, 1, 0, 0);
	// The arguments are the centre, the angle in degrees and the shift, which is applied after the
	// turn: (2, 1) turns about (1, 1) to (0, 1) and then moves to (10, 21). Shifting first would
	// end elsewhere.
	moved.Transform(1, 1, 180, 10, 20);
	EXPECT_NEAR(moved.m_dX1, 10, 1e-6);
	EXPECT_NEAR(moved.m_dY1, 21, 1e-6);
	EXPECT_NEAR(moved.m_dX2, 12, 1e-6);
	EXPECT_NEAR(moved.m_dY2, 22, 1e-6);
}

TEST(Units2dExtents, RotateTurnsPolylinePairsAndCorners)
{
	CDB2dUnit unit;
	FillAllFields(unit, UNIT2D_POLYLINE);
	unit.Rotate(0, 0, -90);
	// (x, y) -> (y, -x)
	EXPECT_NEAR(unit.m_arrPolyX[0], 33, 1e-5);
	EXPECT_NEAR(unit.m_arrPolyY[0], -30, 1e-5);
	// The corners turn although the unit is a polyline: (14, -11) becomes (-11, -14).
	EXPECT_NEAR(unit.m_dQuadX[1], -11, 1e-5);
	EXPECT_NEAR(unit.m_dQuadY[1], -14, 1e-5);
	// The support point takes no part in the rotation, so it is compared exactly, without a
	// tolerance.
	EXPECT_EQ(unit.m_dSupportX, 21);
}
