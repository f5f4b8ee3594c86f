// The 2D unit's values: defaults, setters, number texts and the behaviour
// of the array setters with arrays that are too short.
#include "Units2dTestSupport.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

TEST(Units2dData, NewUnitIsADrawnWhiteZeroLineWithoutLoad)
{
	CDB2dUnit unit;
	EXPECT_EQ(unit.GetUnitType(), UNIT2D_LINE);
	EXPECT_EQ(unit.IsDrawUnit(), 1);
	// The outputs start at -1, so the zeros below can only come from GetUnitCoord writing through
	// its references.
	double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
	EXPECT_EQ(unit.GetUnitCoord(x1, y1, x2, y2), 1);
	EXPECT_EQ(x1, 0.0);
	EXPECT_EQ(y1, 0.0);
	EXPECT_EQ(x2, 0.0);
	EXPECT_EQ(y2, 0.0);
	EXPECT_EQ(unit.IsDrawK(), 1);
	EXPECT_EQ(unit.IsDrawHL(), 1);
	EXPECT_EQ(unit.IsDrawHR(), 1);
	EXPECT_EQ(unit.IsDrawEL(), 1);
	EXPECT_EQ(unit.IsDrawER(), 1);
	EXPECT_EQ(unit.IsLabelUnit(), 0);
	EXPECT_EQ(unit.m_clrLine, 0x00FFFFFFu);
	EXPECT_EQ(unit.m_clrText, 0x0000FFFFu);
	// No load is -1 and not 0, because 0 is a load type of its own: the extents tests measure a
	// load unit of type 0 at its start point and one of type -1 as all zeros.
	EXPECT_EQ(unit.m_nLoadType, -1);
	EXPECT_EQ(unit.m_nNumberFlag1, 1);
	EXPECT_EQ(unit.m_nNumberFlag2, 0);
	EXPECT_EQ(unit.m_bDrawShape, 1);
	EXPECT_EQ(unit.m_dEffectScale, 1.0);
	EXPECT_EQ(unit.m_bFilled, 0);
	EXPECT_EQ(unit.m_nLineStyle, 0);
	EXPECT_EQ(unit.m_nLineWidth, 0);
	EXPECT_EQ(unit.m_nTextAlign, 0u);
	EXPECT_TRUE(unit.m_strText.IsEmpty());
	EXPECT_EQ(unit.m_arrEffectL.GetSize(), 0);
	EXPECT_EQ(unit.m_arrPolyX.GetSize(), 0);
	for (int i = 0; i < 4; i++)
	{
		EXPECT_EQ(unit.m_dQuadX[i], 0.0);
		EXPECT_EQ(unit.m_dQuadY[i], 0.0);
	}
}

// The flags are plain integers that come back as they went in, without being reduced to 0 or 1.
// Code that reads them must therefore test for nonzero: a flag set to 7 or -2 is on, yet compares
// unequal to 1.
TEST(Units2dData, FlagsAndKindsAreStoredUnchanged)
{
	CDB2dUnit unit;
	unit.SetUnitDrawFlag(7);
	unit.SetUnitLabelFlag(-2);
	unit.SetKDrawFlag(0);
	unit.SetHLDrawFlag(3);
	unit.SetHRDrawFlag(0);
	unit.SetELDrawFlag(5);
	unit.SetERDrawFlag(0);
	// 42 is none of the kinds these tests name, and the setter has to keep it without clamping or
	// raising. The extents tests rely on this to build units of kinds 6, 9 and -1.
	unit.SetUnitType(static_cast<UNIT2DTYPE>(42));
	EXPECT_EQ(unit.IsDrawUnit(), 7);
	EXPECT_EQ(unit.IsLabelUnit(), -2);
	EXPECT_EQ(unit.IsDrawK(), 0);
	EXPECT_EQ(unit.IsDrawHL(), 3);
	EXPECT_EQ(unit.IsDrawHR(), 0);
	EXPECT_EQ(unit.IsDrawEL(), 5);
	EXPECT_EQ(unit.IsDrawER(), 0);
	EXPECT_EQ(static_cast<int>(unit.GetUnitType()), 42);
}

// The values within a call differ from one another, so two arguments stored in each other's
// members would fail here.
TEST(Units2dData, SettersFillTheirMembersInArgumentOrder)
{
	CDB2dUnit unit;
	// The last argument is 0 because a new unit has m_bDrawShape at 1; passing 1 would not show
	// that the setter stored anything.
	unit.SetUnitNumber(11, 12, 13, 14, 15, 0);
	EXPECT_EQ(unit.m_dwUnitNo, 11u);
	EXPECT_EQ(unit.m_dwLeftNo, 12u);
	EXPECT_EQ(unit.m_dwRightNo, 13u);
	EXPECT_EQ(unit.m_nNumberFlag1, 14);
	EXPECT_EQ(unit.m_nNumberFlag2, 15);
	EXPECT_EQ(unit.m_bDrawShape, 0);

	// The corners lie in the array as x, y pairs: corner i is quad[2 * i] and quad[2 * i + 1], so
	// corner 3 is (7, 8).
	double quad[8] = {1, 2, 3, 4, 5, 6, 7, 8};
	unit.SetUnitCoord(quad);
	for (int i = 0; i < 4; i++)
	{
		EXPECT_EQ(unit.m_dQuadX[i], 2.0 * i + 1);
		EXPECT_EQ(unit.m_dQuadY[i], 2.0 * i + 2);
	}

	// The argument list alone picks which geometry SetUnitCoord writes: two doubles set the
	// support point, four the end points, an array of eight the corners, and two CArrays the
	// polyline.
	unit.SetUnitCoord(9.5, -9.5);
	EXPECT_EQ(unit.m_dSupportX, 9.5);
	EXPECT_EQ(unit.m_dSupportY, -9.5);

	unit.SetLineAttr(2, 3, 0x00123456);
	EXPECT_EQ(unit.m_nLineStyle, 2);
	EXPECT_EQ(unit.m_nLineWidth, 3);
	EXPECT_EQ(unit.m_clrLine, 0x00123456u);

	unit.SetTextAttr(4.0, 5.0, CString("abc"), 0x00654321, 24);
	EXPECT_EQ(unit.m_dTextX, 4.0);
	EXPECT_EQ(unit.m_dTextY, 5.0);
	EXPECT_STREQ(unit.m_strText, "abc");
	EXPECT_EQ(unit.m_clrText, 0x00654321u);
	EXPECT_EQ(unit.m_nTextAlign, 24u);

	unit.SetFontAttr(900, 450, 1);
	EXPECT_EQ(unit.m_nEscapement, 900);
	EXPECT_EQ(unit.m_nOrientation, 450);
	EXPECT_EQ(unit.m_bUnderline, 1);

	unit.EnableFilled(1);
	EXPECT_EQ(unit.m_bFilled, 1);
}

TEST(Units2dData, LoadOverwritesTheEndPointsOfAMember)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_MEMBER);
	unit.SetUnitCoord(1, 2, 3, 4);
	// A load has no coordinates of its own. SetUnitLoad writes its four into the same members as
	// SetUnitCoord with four doubles, so (1, 2)-(3, 4) is lost, and the later of the two calls
	// decides the end points.
	unit.SetUnitLoad(2, 10, 20, 30, 40, 0.1, 0.2, 0.3, 0.4);
	double x1, y1, x2, y2;
	unit.GetUnitCoord(x1, y1, x2, y2);
	EXPECT_EQ(x1, 10);
	EXPECT_EQ(y1, 20);
	EXPECT_EQ(x2, 30);
	EXPECT_EQ(y2, 40);
	EXPECT_EQ(unit.m_nLoadType, 2);
	EXPECT_EQ(unit.m_dLoad1, 0.1);
	EXPECT_EQ(unit.m_dLoad2, 0.2);
	EXPECT_EQ(unit.m_dLoad3, 0.3);
	EXPECT_EQ(unit.m_dLoad4, 0.4);
	// Setting a load does not turn the unit into a load; a caller who wants UNIT2D_LOAD has to set
	// that kind separately.
	EXPECT_EQ(unit.GetUnitType(), UNIT2D_MEMBER);
}

TEST(Units2dData, NumberTexts)
{
	CDB2dUnit unit;
	// -0.0004 rounds to zero but keeps its minus sign. 2.0005 has no exact double; the nearest one
	// lies just above the tie, hence 2.001.
	const struct
	{
		double dValue;
		const char* pszText;
	} doubles[] = {
	    {1.5, "1.500"}, {-0.0004, "-0.000"}, {0.0, "0.000"}, {2.0005, "2.001"}, {-123.4567, "-123.457"},
	};
	for (const auto& c : doubles)
		EXPECT_STREQ(unit.DoubleToString(c.dValue), c.pszText) << c.dValue;

	// Whatever the value, the text is what printf's "%.3f" makes of it: ties
	// of the binary value, the ends of the double range, values that are not
	// numbers.
	const double printfCases[] = {0.0625,
	                              -0.0625,
	                              0.0005,
	                              1.0005,
	                              2.5e-4,
	                              -2.5e-4,
	                              123456789.0125,
	                              1e21,
	                              -1e300,
	                              std::numeric_limits<double>::max(),
	                              -std::numeric_limits<double>::max(),
	                              std::numeric_limits<double>::denorm_min(),
	                              std::numeric_limits<double>::infinity(),
	                              -std::numeric_limits<double>::infinity(),
	                              std::numeric_limits<double>::quiet_NaN(),
	                              -std::numeric_limits<double>::quiet_NaN()};
	// The fixed seed makes the engine give the same sequence on each run, so a failing value can
	// be reproduced.
	std::mt19937_64 random(7);
	std::vector<double> values(std::begin(printfCases), std::end(printfCases));
	// The exponent i % 80 - 20 runs from -20 to 59, and the 2000 rounds go through that range 25
	// times. The values thus reach from far below the third decimal up to magnitudes near 2^59,
	// where a double has no fraction left.
	for (int i = 0; i < 2000; ++i)
		values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), i % 80 - 20));
	for (double dValue : values)
	{
		// The longest text comes from the negated largest double: a sign, 309 digits, the point,
		// three decimals and the terminator make 315 characters, so 400 is enough.
		char expected[400];
		std::snprintf(expected, sizeof expected, "%.3f", dValue);
		EXPECT_STREQ(unit.DoubleToString(dValue), expected) << dValue;
	}

	// A DWORD is printed as a signed 32-bit number: from 2147483648 on, 2^32 is taken off, so
	// 0xFFFFFFFF reads -1. Texts of large numbers are therefore not unsigned decimals.
	const struct
	{
		DWORD dwValue;
		const char* pszText;
	} dwords[] = {
	    {0, "0"}, {42, "42"}, {2147483647u, "2147483647"}, {2147483648u, "-2147483648"}, {0xFFFFFFFFu, "-1"},
	};
	for (const auto& c : dwords)
		EXPECT_STREQ(unit.DWordToString(c.dwValue), c.pszText) << c.dwValue;
}

TEST(Units2dData, PolylineCoordinatesRoundTrip)
{
	CDB2dUnit unit;
	CArray<double, double> arrX, arrY;
	unit.SetUnitCoord(*FillDoubles(arrX, {1, 2, 3}), *FillDoubles(arrY, {4, 5, 6}));

	CArray<double, double> outX, outY;
	// outX starts longer than the polyline and outY empty, so the sizes of 3 below show that
	// GetUnitCoord both shrinks and grows the caller's arrays.
	FillDoubles(outX, {9, 9, 9, 9, 9});
	ASSERT_EQ(unit.GetUnitCoord(outX, outY), 1);
	ASSERT_EQ(outX.GetSize(), 3);
	ASSERT_EQ(outY.GetSize(), 3);
	for (int i = 0; i < 3; i++)
	{
		EXPECT_EQ(outX[i], i + 1.0);
		EXPECT_EQ(outY[i], i + 4.0);
	}
}

TEST(Units2dData, PolylineWithMoreYThanXCopiesThePairsAndKeepsTheYLength)
{
	CDB2dUnit unit;
	CArray<double, double> arrX, arrY;
	// The x array sets how many pairs are copied, while each member array takes the length of its
	// own source. Here (1, 4) and (2, 5) are copied, and the third y stays 0 instead of becoming
	// 6.
	unit.SetUnitCoord(*FillDoubles(arrX, {1, 2}), *FillDoubles(arrY, {4, 5, 6}));
	ASSERT_EQ(unit.m_arrPolyX.GetSize(), 2);
	ASSERT_EQ(unit.m_arrPolyY.GetSize(), 3);
	EXPECT_EQ(unit.m_arrPolyX[1], 2.0);
	EXPECT_EQ(unit.m_arrPolyY[1], 5.0);
	EXPECT_EQ(unit.m_arrPolyY[2], 0.0);

	// Arrays of unequal length are not handed out.
	CArray<double, double> outX, outY;
	// The outputs get sizes and values the unit does not hold, so a refused call that still
	// resized or wrote them would show.
	FillDoubles(outX, {7});
	FillDoubles(outY, {8, 8});
	EXPECT_EQ(unit.GetUnitCoord(outX, outY), 0);
	ASSERT_EQ(outX.GetSize(), 1);
	ASSERT_EQ(outY.GetSize(), 2);
	EXPECT_EQ(outX[0], 7.0);
	EXPECT_EQ(outY[1], 8.0);
}

TEST(Units2dData, PolylineWithFewerYThanXRaisesAndKeepsTheCopiedPairs)
{
	CDB2dUnit unit;
	CArray<double, double> arrX, arrY;
	FillDoubles(arrX, {1, 2, 3});
	FillDoubles(arrY, {4});
	// The reverse of the case above: a surplus y is tolerated, a missing one raises. Nothing is
	// rolled back, so a caller that catches the error is left with three x and one y.
	EXPECT_TRUE(RaisesInvalidArg([&] { unit.SetUnitCoord(arrX, arrY); }));
	ASSERT_EQ(unit.m_arrPolyX.GetSize(), 3);
	ASSERT_EQ(unit.m_arrPolyY.GetSize(), 1);
	EXPECT_EQ(unit.m_arrPolyX[0], 1.0);
	EXPECT_EQ(unit.m_arrPolyY[0], 4.0);
}

TEST(Units2dData, EffectsAreCopiedPerDiagram)
{
	CDB2dUnit unit;
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	// The left array gives the number of diagrams, here 2; the surplus 99 and 7 in the other
	// arrays are dropped without an error.
	unit.SetUnitEffect(*FillDoubles(arrL, {1, 2}), *FillDoubles(arrR, {3, 4, 99}), *FillInts(arrType, {0, 3, 7}));
	ASSERT_EQ(unit.m_arrEffectL.GetSize(), 2);
	ASSERT_EQ(unit.m_arrEffectR.GetSize(), 2);
	ASSERT_EQ(unit.m_arrEffectType.GetSize(), 2);
	EXPECT_EQ(unit.m_arrEffectL[1], 2.0);
	EXPECT_EQ(unit.m_arrEffectR[1], 4.0);
	EXPECT_EQ(unit.m_arrEffectType[1], 3);

	// A second call replaces the diagrams; empty arrays leave none.
	unit.SetUnitEffect(*FillDoubles(arrL, {}), *FillDoubles(arrR, {}), *FillInts(arrType, {}));
	EXPECT_EQ(unit.m_arrEffectL.GetSize(), 0);
	EXPECT_EQ(unit.m_arrEffectR.GetSize(), 0);
	EXPECT_EQ(unit.m_arrEffectType.GetSize(), 0);
}

TEST(Units2dData, ShortEffectArraysRaiseAndKeepWhatWasAppended)
{
	// Appending goes start value, end value, type code per diagram, so the
	// arrays stop exactly where the missing element was reached.
	const struct
	{
		std::initializer_list<double> l, r;
		std::initializer_list<int> t;
		// Sizes expected after the raise. In the first row, diagram 0 is appended whole, then the
		// start value 2 goes in and the missing second end value stops the call: 2, 1, 1. In the
		// second row only the third type code is missing: 3, 3, 2.
		INT_PTR nL, nR, nT;
	} cases[] = {
	    {{1, 2, 3}, {4}, {0, 0, 0}, 2, 1, 1},
	    {{1, 2, 3}, {4, 5, 6}, {0, 0}, 3, 3, 2},
	    {{1}, {}, {}, 1, 0, 0},
	};
	for (const auto& c : cases)
	{
		// Each row needs its own unit, because the sizes checked below count what a single
		// interrupted call left behind.
		CDB2dUnit unit;
		CArray<double, double> arrL, arrR;
		CArray<int, int> arrType;
		FillDoubles(arrL, c.l);
		FillDoubles(arrR, c.r);
		FillInts(arrType, c.t);
		EXPECT_TRUE(RaisesInvalidArg([&] { unit.SetUnitEffect(arrL, arrR, arrType); }));
		EXPECT_EQ(unit.m_arrEffectL.GetSize(), c.nL);
		EXPECT_EQ(unit.m_arrEffectR.GetSize(), c.nR);
		EXPECT_EQ(unit.m_arrEffectType.GetSize(), c.nT);
		EXPECT_EQ(unit.m_arrEffectL[0], 1.0);
	}
}
