// CDB3dUnit: construction, the member layout hosts compile against, the
// setters and the three projections.
#include <DB3dUnit.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Replaces the contents, so a test can reuse one array for successive calls.
void Fill(CArray<double, double>& arr, std::vector<double> values)
{
	arr.RemoveAll();
	for (double d : values)
		arr.Add(d);
}

void FillTypes(CArray<int, int>& arr, std::vector<int> values)
{
	arr.RemoveAll();
	for (int n : values)
		arr.Add(n);
}

// Copies into a vector so that length and contents are compared in one EXPECT_EQ.
std::vector<double> Values(CArray<double, double>& arr)
{
	std::vector<double> values;
	for (INT_PTR i = 0; i < arr.GetSize(); ++i)
		values.push_back(arr.GetAt(i));
	return values;
}

// Shows the x-z plane: window x = model x, window y = model z, so the
// ordinate and offset tips, which move in z, reach the window.
void ViewFromFront(CDB3dUnit& unit)
{
	// Starts from the identity and moves window y from model y to model z. Model y no longer shows
	// at all.
	CMatrix m;
	m.SetAt(1, 1, 0);
	m.SetAt(2, 1, 1);
	unit.SetMatrix(m);
}

void ExpectPoint(const CPoint& pt, int x, int y)
{
	EXPECT_EQ(pt.x, x);
	EXPECT_EQ(pt.y, y);
}
} // namespace

TEST(Units3dData, ConstructorDefaults)
{
	CDB3dUnit u;
	// The transform starts as the identity, so an untouched unit projects model x and y straight
	// to the window.
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			EXPECT_EQ(u.m_matTransform.m_dMatrix[r][c], r == c ? 1.0 : 0.0);
	EXPECT_EQ(u.GetUnitType(), UNIT3D_LINE);
	EXPECT_EQ(u.m_nSpare, 0);
	const double dZeros[] = {u.m_dX1,       u.m_dY1,       u.m_dZ1,       u.m_dX2,       u.m_dY2,       u.m_dZ2,
	                         u.m_dSupportX, u.m_dSupportY, u.m_dSupportZ, u.m_dBarBaseY, u.m_dLoad1,    u.m_dLoad2,
	                         u.m_dLoad3,    u.m_dLoad4,    u.m_dLoad5,    u.m_dLoad6,    u.m_dLoadAngle};
	for (double d : dZeros)
		EXPECT_EQ(d, 0.0);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(u.m_dQuadX[i], 0.0);
		EXPECT_EQ(u.m_dQuadY[i], 0.0);
		EXPECT_EQ(u.m_dQuadZ[i], 0.0);
	}
	const BOOL bFlags[] = {u.m_bDrawK,  u.m_bDrawHL,       u.m_bDrawHR,      u.m_bDrawEL,
	                       u.m_bDrawER, u.m_bDrawLineText, u.m_bDrawUnitText};
	for (BOOL b : bFlags)
		EXPECT_EQ(b, 0);
	EXPECT_EQ(u.m_dwUnitNo, 0u);
	EXPECT_EQ(u.m_dwLeftNo, 0u);
	EXPECT_EQ(u.m_dwRightNo, 0u);
	EXPECT_EQ(u.m_dEffectScale, 1.0);
	EXPECT_EQ(u.m_dValueFactor, 1.0);
	EXPECT_EQ(u.m_arrEffectL.GetSize(), 0);
	EXPECT_EQ(u.m_arrEffectR.GetSize(), 0);
	EXPECT_EQ(u.m_arrEffectType.GetSize(), 0);
	// Sizes cannot be negative, so a sum of 0 means that all three arrays are empty.
	EXPECT_EQ(u.m_arrPolyX.GetSize() + u.m_arrPolyY.GetSize() + u.m_arrPolyZ.GetSize(), 0);
	EXPECT_TRUE(u.m_strLineText.IsEmpty());
	EXPECT_TRUE(u.m_strUnitText.IsEmpty());
	// The colour list starts with one entry instead of none. The ASSERT keeps GetAt(0) from
	// running on an empty list.
	ASSERT_EQ(u.m_arrColor.GetSize(), 1);
	EXPECT_EQ(u.m_arrColor.GetAt(0), 0xFFFF00u);
	EXPECT_EQ(u.m_clrText, 255u);
	EXPECT_EQ(u.m_clrLine, 0xFFFFFFu);
	EXPECT_EQ(u.m_nLoadType, 0);
	EXPECT_EQ(u.IsDrawEL(), 0);
	EXPECT_EQ(u.IsDrawER(), 0);
}

TEST(Units3dData, MembersLieInDeclarationOrder)
{
	// Hosts compile the same definition; the order of the members is the
	// interface between them and the library.
	CDB3dUnit u;
	// Listed in the order in which the members must be declared. A member that is moved in the
	// class breaks this list, and with it hosts that were compiled against the former order.
	const void* pMembers[] = {
	    &u.m_matTransform, &u.m_nUnitType,   &u.m_nSpare,        &u.m_dX1,           &u.m_dY1,
	    &u.m_dZ1,          &u.m_dX2,         &u.m_dY2,           &u.m_dZ2,           &u.m_dwUnitNo,
	    &u.m_dwLeftNo,     &u.m_dwRightNo,   &u.m_bDrawK,        &u.m_bDrawHL,       &u.m_bDrawHR,
	    &u.m_dEffectScale, &u.m_arrEffectL,  &u.m_arrEffectR,    &u.m_arrEffectType, &u.m_bDrawEL,
	    &u.m_bDrawER,      &u.m_dQuadX,      &u.m_dQuadY,        &u.m_dQuadZ,        &u.m_arrPolyX,
	    &u.m_arrPolyY,     &u.m_arrPolyZ,    &u.m_dSupportX,     &u.m_dSupportY,     &u.m_dSupportZ,
	    &u.m_strLineText,  &u.m_strUnitText, &u.m_bDrawLineText, &u.m_bDrawUnitText, &u.m_dBarBaseY,
	    &u.m_dValueFactor, &u.m_arrColor,    &u.m_clrText,       &u.m_clrLine,       &u.m_nLoadType,
	    &u.m_dLoad1,       &u.m_dLoad2,      &u.m_dLoad3,        &u.m_dLoad4,        &u.m_dLoad5,
	    &u.m_dLoad6,       &u.m_dLoadAngle};
	// Each address must lie above the one before it. This checks order and not exact offsets, so
	// padding between members does not matter.
	for (size_t i = 1; i < sizeof(pMembers) / sizeof(pMembers[0]); ++i)
		EXPECT_LT(static_cast<const char*>(pMembers[i - 1]), static_cast<const char*>(pMembers[i])) << "member " << i;
	// The kind is a member in the middle of the layout, so its width has to stay that of an int.
	EXPECT_EQ(sizeof(UNIT3DTYPE), sizeof(int));
}

TEST(Units3dData, KindValuesOutsideTheEnumerationAreStoredUnchanged)
{
	// No clamping and no fallback to a default kind: the raw number has to come back as it went
	// in.
	for (int nKind : {-1, 8, 1000})
	{
		CDB3dUnit u;
		u.m_nUnitType = static_cast<UNIT3DTYPE>(nKind);
		EXPECT_EQ(static_cast<int>(u.GetUnitType()), nKind);
	}
}

TEST(Units3dData, CoordinateSetters)
{
	CDB3dUnit u;
	u.SetUnitCoord(1, 2, 3, 4, 5, 6);
	// The ends were set to 1 to 6 in argument order, so entry i must be i + 1; two swapped
	// arguments would show.
	const double dEnds[] = {u.m_dX1, u.m_dY1, u.m_dZ1, u.m_dX2, u.m_dY2, u.m_dZ2};
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(dEnds[i], i + 1);

	// One row per corner, holding x, y and z. The unit stores them the other way round, as one
	// array per axis.
	double dCorner[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
	u.SetUnitCoord(dCorner);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(u.m_dQuadX[i], dCorner[i][0]);
		EXPECT_EQ(u.m_dQuadY[i], dCorner[i][1]);
		EXPECT_EQ(u.m_dQuadZ[i], dCorner[i][2]);
	}

	u.SetUnitCoord(7, 8, 9);
	EXPECT_EQ(u.m_dSupportX, 7);
	EXPECT_EQ(u.m_dSupportY, 8);
	EXPECT_EQ(u.m_dSupportZ, 9);

	// The polyline is replaced, a longer old one included.
	CArray<double, double> x, y, z;
	// Three points first, then one. If the setter overwrote without shrinking, two old points
	// would remain and the comparisons below would fail.
	Fill(x, {1, 2, 3});
	Fill(y, {4, 5, 6});
	Fill(z, {7, 8, 9});
	u.SetUnitCoord(x, y, z);
	Fill(x, {-1});
	Fill(y, {-2});
	Fill(z, {-3});
	u.SetUnitCoord(x, y, z);
	EXPECT_EQ(Values(u.m_arrPolyX), std::vector<double>({-1}));
	EXPECT_EQ(Values(u.m_arrPolyY), std::vector<double>({-2}));
	EXPECT_EQ(Values(u.m_arrPolyZ), std::vector<double>({-3}));
}

TEST(Units3dData, PolylineArraysOfDifferentLengthsThrow)
{
	CDB3dUnit u;
	CArray<double, double> x, y, z;
	// The y array is one value short of the other two.
	Fill(x, {1, 2});
	Fill(y, {3});
	Fill(z, {5, 6});
	try
	{
		u.SetUnitCoord(x, y, z);
		// Reached when nothing was raised; FAIL then ends the test.
		FAIL() << "no exception";
	}
	catch (CException* e)
	{
		EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
		e->Delete();
	}
}

TEST(Units3dData, NumbersLoadsAndMatrix)
{
	CDB3dUnit u;
	u.SetUnitNumber(12, 3, 4);
	EXPECT_EQ(u.m_dwUnitNo, 12u);
	EXPECT_EQ(u.m_dwLeftNo, 3u);
	EXPECT_EQ(u.m_dwRightNo, 4u);
	// Setting the numbers must not switch on the flags that draw them.
	EXPECT_EQ(u.m_bDrawK + u.m_bDrawHL + u.m_bDrawHR, 0); // numbers stay hidden

	// The arguments are the load type, the start point, the end point, six load values and the
	// angle. The points go into the same members that the six-number SetUnitCoord fills, so a
	// later call of either replaces them.
	u.SetUnitLoad(1, 1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60, 0.5);
	EXPECT_EQ(u.m_nLoadType, 1);
	// The sums stand for the points (1, 2, 3) and (4, 5, 6).
	EXPECT_EQ(u.m_dX1 + u.m_dY1 + u.m_dZ1, 6);
	EXPECT_EQ(u.m_dX2 + u.m_dY2 + u.m_dZ2, 15);
	const double dLoads[] = {u.m_dLoad1, u.m_dLoad2, u.m_dLoad3, u.m_dLoad4, u.m_dLoad5, u.m_dLoad6};
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(dLoads[i], 10 * (i + 1));
	EXPECT_EQ(u.m_dLoadAngle, 0.5);

	// A copy: later changes of the view's matrix do not reach the unit.
	CMatrix m;
	m.SetTranslation(5, 6, 7);
	u.SetMatrix(m);
	// Resets the caller's matrix after it was handed over; the unit must still hold the
	// translation, which lies in row 3.
	m.SetIdentity();
	EXPECT_EQ(u.m_matTransform.m_dMatrix[3][0], 5);
	EXPECT_EQ(u.m_matTransform.m_dMatrix[3][2], 7);
}

TEST(Units3dData, SetUnitEffectAppendsUnlessCleared)
{
	CDB3dUnit u;
	CArray<double, double> l, r;
	CArray<int, int> t;
	// Three values per array but a single type code: one code describes the whole set of ordinates
	// passed in a call.
	Fill(l, {1, 2, 3});
	Fill(r, {4, 5, 6});
	FillTypes(t, {2});
	u.SetUnitEffect(l, r, t, 0);
	Fill(l, {7, 8, 9});
	Fill(r, {10, 11, 12});
	FillTypes(t, {0});
	u.SetUnitEffect(l, r, t, 0);
	// With the last argument 0 the second set goes behind the first, giving six values and two
	// type codes.
	EXPECT_EQ(Values(u.m_arrEffectL), std::vector<double>({1, 2, 3, 7, 8, 9}));
	EXPECT_EQ(Values(u.m_arrEffectR), std::vector<double>({4, 5, 6, 10, 11, 12}));
	ASSERT_EQ(u.m_arrEffectType.GetSize(), 2);
	EXPECT_EQ(u.m_arrEffectType.GetAt(0), 2);
	EXPECT_EQ(u.m_arrEffectType.GetAt(1), 0);

	// With the last argument 1 the earlier sets are dropped first, type codes included, so the
	// unit is back to one set.
	u.SetUnitEffect(l, r, t, 1);
	EXPECT_EQ(Values(u.m_arrEffectL), std::vector<double>({7, 8, 9}));
	EXPECT_EQ(u.m_arrEffectType.GetSize(), 1);

	// The unit's own arrays as the source: appended once, no endless growth.
	u.SetUnitEffect(u.m_arrEffectL, u.m_arrEffectR, u.m_arrEffectType, 0);
	// Three values have become exactly six, which requires the number of entries to be fixed
	// before the first one is appended.
	EXPECT_EQ(Values(u.m_arrEffectL), std::vector<double>({7, 8, 9, 7, 8, 9}));
	EXPECT_EQ(u.m_arrEffectType.GetSize(), 2);
}

TEST(Units3dData, SetUnitEffectWithAShortEndArrayStopsAtTheMissingValue)
{
	CDB3dUnit u;
	CArray<double, double> l, r;
	CArray<int, int> t;
	Fill(l, {1, 2, 3});
	Fill(r, {4, 5});
	// One type code is supplied, so the size of 0 checked at the end shows that the call stopped
	// before it reached the types.
	FillTypes(t, {0});
	try
	{
		u.SetUnitEffect(l, r, t, 1);
		FAIL() << "no exception";
	}
	catch (CException* e)
	{
		EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
		e->Delete();
	}
	// The start values are copied completely before the end values. The end values stop after the
	// two that exist, and what was copied up to that point stays in the unit.
	EXPECT_EQ(u.m_arrEffectL.GetSize(), 3);
	EXPECT_EQ(u.m_arrEffectR.GetSize(), 2);
	EXPECT_EQ(u.m_arrEffectType.GetSize(), 0);
}

TEST(Units3dData, AddEffectColor)
{
	CDB3dUnit u;
	// With 0 the colour is added behind the default one, which therefore remains the first entry.
	u.AddEffectColor(0xFF, 0);
	ASSERT_EQ(u.m_arrColor.GetSize(), 2);
	EXPECT_EQ(u.m_arrColor.GetAt(0), 0xFFFF00u);
	EXPECT_EQ(u.m_arrColor.GetAt(1), 0xFFu);

	// With 1 the list is emptied first, so the new colour replaces the default as well.
	u.AddEffectColor(0x123456, 1);
	ASSERT_EQ(u.m_arrColor.GetSize(), 1);
	EXPECT_EQ(u.m_arrColor.GetAt(0), 0x123456u);
}

TEST(Units3dData, NumberTexts)
{
	CDB3dUnit u;
	struct Case
	{
		double dValue;
		const char* pszText;
	};
	// Three decimals, rounded and not cut off: -1.23456 becomes -1.235. Large values are written
	// out without an exponent.
	const Case cases[] = {{2.0, "2.000"}, {-1.23456, "-1.235"}, {0.0, "0.000"}, {1e6, "1000000.000"}};
	for (const Case& c : cases)
		EXPECT_STREQ(u.DoubleToString(c.dValue).GetString(), c.pszText);

	EXPECT_STREQ(u.DWordToString(12).GetString(), "12");
	EXPECT_STREQ(u.DWordToString(0).GetString(), "0");
	EXPECT_STREQ(u.DWordToString(0xFFFFFFFF).GetString(), "-1"); // "%d" of the bits
}

TEST(Units3dProjection, ModelPointThroughTheTransform)
{
	CDB3dUnit u;
	// The three-argument GetPoint projects a model point; the overloads with four and five
	// arguments, tested further down, start from the unit's own ends.
	ExpectPoint(u.GetPoint(1.5, -2.7, 9), 1, -2); // truncation toward zero, z dropped

	CMatrix m;
	m.SetTranslation(100, 200, 300);
	m.SetScale(2, 3, 1); // after the translation, which resets the diagonal
	m.SetAt(2, 0, 1);    // window x also picks up model z
	u.SetMatrix(m);
	// Window x = 2 * 1 + 1 * 5 + 100 = 107 and window y = 3 * 1 + 200 = 203.
	ExpectPoint(u.GetPoint(1, 1, 5), 107, 203);
	// Negative coordinates: 2 * -60 + 100 = -20 and 3 * -70 + 200 = -10.
	ExpectPoint(u.GetPoint(-60, -70, 0), -20, -10);
}

TEST(Units3dProjection, OrdinateSideFollowsTheSignCode)
{
	// Level member along x: the ordinate of value 2 stands along +z or -z.
	struct Case
	{
		int nType;
		int nStartSide, nEndSide;
	};
	// Code -1 turns the start ordinate over, 1 the end ordinate and 3 both. The remaining codes, 2
	// and -3 among them, leave both on the positive side.
	const Case cases[] = {
	    {0, +1, +1}, {-1, -1, +1}, {1, +1, -1}, {3, -1, -1}, {2, +1, +1}, {-3, +1, +1},
	};
	CDB3dUnit u;
	u.m_nUnitType = UNIT3D_ORDINATEMEMBER;
	u.SetUnitCoord(0, 0, 0, 10, 0, 0);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.nType);
		// Still the identity view here, where the tip's height in z is dropped and the point falls
		// on the member's start.
		ExpectPoint(u.GetPoint(2.0, c.nType, 1, 1.0), 0, 0); // z never reaches the window
		ViewFromFront(u);
		// The third argument selects the end of the member: 1 for the start at x = 0, 0 for the
		// end at x = 10.
		ExpectPoint(u.GetPoint(2.0, c.nType, 1, 1.0), 0, 2 * c.nStartSide);
		ExpectPoint(u.GetPoint(2.0, c.nType, 0, 1.0), 10, 2 * c.nEndSide);
		// A negative value changes sides once more: -6 / 2 = -3, multiplied by the side from the
		// table.
		ExpectPoint(u.GetPoint(-6.0, c.nType, 0, 2.0), 10, -3 * c.nEndSide); // value / scale
		// Back to the identity, because the next case begins with the check that z does not show.
		u.SetMatrix(CMatrix());
	}
}

TEST(Units3dProjection, OrdinateStandsAtRightAnglesToTheMember)
{
	CDB3dUnit u;
	ViewFromFront(u);

	// Vertical member: the ordinate runs along -x.
	u.SetUnitCoord(0, 0, 0, 0, 0, 10);
	// The member rises along z, so a right angle to it lies in the horizontal, and the value 2
	// moves the tip to x = -2 at the height of the chosen end.
	ExpectPoint(u.GetPoint(2.0, 0, 1, 1.0), -2, 0);
	ExpectPoint(u.GetPoint(2.0, 0, 0, 1.0), -2, 10);

	// Sloped member (3, 0, 4): the tip of 5 sits at 5 x (-0.8, 0.6) from the
	// end; a scaled view keeps truncation away from the comparison.
	u.SetUnitCoord(0, 0, 0, 3, 7, 4); // plan length sqrt(58), not 3
	// Front view enlarged 100 times, so cutting off the fraction costs at most one window unit,
	// which is the tolerance used below.
	CMatrix m;
	m.SetAt(0, 0, 100);
	m.SetAt(1, 1, 0);
	m.SetAt(2, 1, 100);
	u.SetMatrix(m);
	// The slope is taken against the full plan length, y included: atan2(4, 7.616) has a sine of
	// about 0.465 and a cosine of about 0.885. The tip then lies near x = 3 - 2.325 = 0.675 and z
	// = 4 + 4.427 = 8.427, or about (67.5, 842.7) in the window.
	const double a = std::atan2(4.0, std::sqrt(58.0));
	const CPoint pt = u.GetPoint(5.0, 0, 0, 1.0);
	EXPECT_NEAR(pt.x, 100 * (3 - 5 * std::sin(a)), 1);
	EXPECT_NEAR(pt.y, 100 * (4 + 5 * std::cos(a)), 1);

	// A level member in any plan direction: straight up.
	u.SetUnitCoord(1, 1, 0, 4, 5, 0);
	ViewFromFront(u);
	// With no rise the sine is 0 and the cosine 1, so x stays at 1 and z goes from 0 to 3.
	ExpectPoint(u.GetPoint(3.0, 0, 1, 1.0), 1, 3);
}

TEST(Units3dProjection, OffsetPointMovesAnEndByTheScaledVector)
{
	CDB3dUnit u;
	u.SetUnitCoord(1, 2, 3, 4, 5, 6);
	// The vector is divided by the scale and added to the chosen end: (1 + 2 / 2, 2 + 4 / 2) = (2,
	// 4) at the start.
	ExpectPoint(u.GetPoint(2.0, 4.0, 6.0, 1, 2.0), 2, 4);
	ExpectPoint(u.GetPoint(2.0, 4.0, 6.0, 0, 2.0), 5, 7);
	// A negative scale reverses the vector: -3 / -1 = +3 moves the end from x = 4 to x = 7.
	ExpectPoint(u.GetPoint(-3.0, 0.0, 0.0, 0, -1.0), 7, 5);
	ViewFromFront(u);
	// The large y component has no effect, since this view does not show model y.
	ExpectPoint(u.GetPoint(0.0, 100.0, 8.0, 1, 4.0), 1, 5); // z = 3 + 8 / 4
}
