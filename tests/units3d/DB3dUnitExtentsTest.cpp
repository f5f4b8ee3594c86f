// CDB3dUnit: which points each kind measures, in model and window
// coordinates, the normalisation into the view's frame and the effect range.
#include <DB3dUnit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct Point3
{
	double x, y, z;
};

// Every coordinate group of a unit gets its own distinct, fractional points.
const Point3 kStart = {1.5, 5.25, -2};
const Point3 kEnd = {4.75, -3.5, 7};
const Point3 kQuad[4] = {{0, 0, 0}, {2.5, -1, 3}, {5, 4.5, -6}, {-3.25, 2, 1}};
const std::vector<Point3> kPoly = {{1, 1, 1}, {-2.5, 7, 0}, {3, -4.75, 9}};
const Point3 kSupport = {3.5, -1.25, 2};

// Fills all four coordinate groups whatever the kind, so a method that reads the wrong group
// returns visibly wrong numbers. The argument list picks the SetUnitCoord overload: six numbers
// set the two ends, a 4 by 3 array the corners, three arrays the polyline and three numbers the
// support point.
void FillAll(CDB3dUnit& u, int nKind, int nLoadType)
{
	// The cast lets tests pass kinds outside the enumeration, such as -1 and 8.
	u.m_nUnitType = static_cast<UNIT3DTYPE>(nKind);
	u.m_nLoadType = nLoadType;
	u.SetUnitCoord(kStart.x, kStart.y, kStart.z, kEnd.x, kEnd.y, kEnd.z);
	double dCorner[4][3];
	for (int i = 0; i < 4; ++i)
	{
		dCorner[i][0] = kQuad[i].x;
		dCorner[i][1] = kQuad[i].y;
		dCorner[i][2] = kQuad[i].z;
	}
	u.SetUnitCoord(dCorner);
	CArray<double, double> x, y, z;
	for (const Point3& p : kPoly)
	{
		x.Add(p.x);
		y.Add(p.y);
		z.Add(p.z);
	}
	u.SetUnitCoord(x, y, z);
	u.SetUnitCoord(kSupport.x, kSupport.y, kSupport.z);
}

// Window x = 2y + z + 0.25, window y = 2x - 0.5: the axes are swapped, so a
// mode mix-up shows, and the offsets make truncation toward zero matter.
void SetWindowMatrix(CDB3dUnit& u)
{
	// The first index is the model axis, with 3 for the offset, and the second is the window axis.
	// Entries not set here keep their identity values, so z adds nothing to window y. The point
	// (1.5, 5.25, -2) gives 8.75 and 2.5, which truncate to (8, 2).
	CMatrix m;
	m.SetAt(0, 0, 0);
	m.SetAt(1, 0, 2);
	m.SetAt(2, 0, 1);
	m.SetAt(3, 0, 0.25);
	m.SetAt(0, 1, 2);
	m.SetAt(1, 1, 0);
	m.SetAt(3, 1, -0.5);
	u.SetMatrix(m);
}

// The zero defaults are themselves the expected result for a unit that measures no points.
struct Extents
{
	double dMaxX = 0, dMinX = 0, dMaxY = 0, dMinY = 0, dMaxZ = 0, dMinZ = 0;
};

// Computes the expected values independently of the unit. The search is seeded with the first
// point, since starting from 0 would give a wrong minimum for data that is positive throughout.
Extents ModelExtents(const std::vector<Point3>& pts)
{
	Extents e;
	if (pts.empty())
		return e;
	e.dMaxX = e.dMinX = pts[0].x;
	e.dMaxY = e.dMinY = pts[0].y;
	e.dMaxZ = e.dMinZ = pts[0].z;
	for (const Point3& p : pts)
	{
		e.dMaxX = std::max(e.dMaxX, p.x);
		e.dMinX = std::min(e.dMinX, p.x);
		e.dMaxY = std::max(e.dMaxY, p.y);
		e.dMinY = std::min(e.dMinY, p.y);
		e.dMaxZ = std::max(e.dMaxZ, p.z);
		e.dMinZ = std::min(e.dMinZ, p.z);
	}
	return e;
}

// Repeats the arithmetic of SetWindowMatrix by hand, with the truncation to whole window units.
// The z value is a filler, as the projected checks do not look at it.
std::vector<Point3> Projected(const std::vector<Point3>& pts)
{
	std::vector<Point3> window;
	for (const Point3& p : pts)
		window.push_back({std::trunc(2 * p.y + p.z + 0.25), std::trunc(2 * p.x - 0.5), 0});
	return window;
}

// Covers x and y, which exist in both modes. GetMaxZ and GetMinZ take no mode argument and are
// checked by the callers.
void ExpectExtents(CDB3dUnit& u, BOOL bProjected, const Extents& e)
{
	EXPECT_EQ(u.GetMaxX(bProjected), e.dMaxX);
	EXPECT_EQ(u.GetMinX(bProjected), e.dMinX);
	EXPECT_EQ(u.GetMaxY(bProjected), e.dMaxY);
	EXPECT_EQ(u.GetMinY(bProjected), e.dMinY);
}

// One kind and load type together with the points that its extents must cover.
struct KindCase
{
	const char* pszName;
	int nKind;
	int nLoadType;
	std::vector<Point3> measured;
};

// Must stay above the table, which copies these vectors while the file's globals are initialised
// in order of definition.
const std::vector<Point3> kEnds = {kStart, kEnd};
const std::vector<Point3> kNone;

// For loads the load type decides: 0 measures the start point alone, 1 both ends, and other values
// nothing. The last two rows show that an unknown kind measures nothing, even with a load type
// that would count for a load.
const KindCase kKindCases[] = {
    {"line", UNIT3D_LINE, 0, kEnds},
    {"member", UNIT3D_MEMBER, 0, kEnds},
    {"bar", UNIT3D_BAR, 0, kEnds},
    {"ordinate member", UNIT3D_ORDINATEMEMBER, 0, kEnds},
    {"quad", UNIT3D_QUAD, 0, {kQuad[0], kQuad[1], kQuad[2], kQuad[3]}},
    {"polyline", UNIT3D_POLYLINE, 0, kPoly},
    {"support", UNIT3D_SUPPORT, 0, {kSupport}},
    {"concentrated load", UNIT3D_LOAD, 0, {kStart}},
    {"distributed load", UNIT3D_LOAD, 1, kEnds},
    {"load type 5", UNIT3D_LOAD, 5, kNone},
    {"load type -1", UNIT3D_LOAD, -1, kNone},
    {"kind -1", -1, 0, kNone},
    {"kind 8", 8, 1, kNone},
};
} // namespace

TEST(Units3dExtents, EachKindMeasuresItsOwnPointsInBothModes)
{
	for (const KindCase& c : kKindCases)
	{
		SCOPED_TRACE(c.pszName);
		CDB3dUnit u;
		FillAll(u, c.nKind, c.nLoadType);
		SetWindowMatrix(u);

		const Extents model = ModelExtents(c.measured);
		// Exact equality holds because the coordinates are multiples of a quarter, which doubles
		// represent without rounding.
		ExpectExtents(u, 0, model);
		EXPECT_EQ(u.GetMaxZ(), model.dMaxZ);
		EXPECT_EQ(u.GetMinZ(), model.dMinZ);
		ExpectExtents(u, 1, ModelExtents(Projected(c.measured)));
	}
}

TEST(Units3dExtents, MemberWithTheIdentityTransform)
{
	CDB3dUnit u;
	u.m_nUnitType = UNIT3D_MEMBER;
	u.SetUnitCoord(1, 5, -2, 4, -3, 7);
	EXPECT_EQ(u.GetMaxX(0), 4);
	EXPECT_EQ(u.GetMinX(0), 1);
	EXPECT_EQ(u.GetMaxY(0), 5);
	EXPECT_EQ(u.GetMinY(0), -3);
	EXPECT_EQ(u.GetMaxZ(), 7);
	EXPECT_EQ(u.GetMinZ(), -2);
	EXPECT_EQ(u.GetMaxX(1), 4);
	EXPECT_EQ(u.GetMinY(1), -3);

	// In window mode both y values, 0.9 and -0.9, become 0, while model mode still reports -0.9.
	u.SetUnitCoord(-2.7, 0.9, 0, -1.2, -0.9, 0);
	EXPECT_EQ(u.GetMinX(1), -2); // toward zero, not -3
	EXPECT_EQ(u.GetMaxX(1), -1);
	EXPECT_EQ(u.GetMaxY(1), 0);
	EXPECT_EQ(u.GetMinY(0), -0.9);
}

TEST(Units3dExtents, EmptyPolylineMeasuresZero)
{
	CDB3dUnit u;
	u.m_nUnitType = UNIT3D_POLYLINE;
	u.SetUnitCoord(100, 100, 100, 200, 200, 200); // not polyline data
	ExpectExtents(u, 0, Extents());
	ExpectExtents(u, 1, Extents());
	EXPECT_EQ(u.GetMaxZ(), 0);
	EXPECT_EQ(u.GetMinZ(), 0);
}

TEST(Units3dExtents, ProjectedPolylineWithShortArraysThrows)
{
	CDB3dUnit u;
	u.m_nUnitType = UNIT3D_POLYLINE;
	u.m_arrPolyX.Add(1);
	u.m_arrPolyX.Add(2);
	u.m_arrPolyY.Add(1);
	u.m_arrPolyZ.Add(1);
	// One pass over the single y value needs index 0 of each array, which exists, so this call
	// succeeds.
	EXPECT_EQ(u.GetMaxY(1), 1); // runs over the y array only
	try
	{
		// This runs over the two x values and needs y and z at index 1, which are absent.
		u.GetMaxX(1);
		FAIL() << "no exception";
	}
	catch (CException* e)
	{
		EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
		// The exception arrives as a pointer, so the handler has to release it.
		e->Delete();
	}
}

TEST(Units3dExtents, NormalizeMapsTheKindsPointsOnly)
{
	// Separate bits, so a row's nMapped can be tested against each group with a single AND.
	enum
	{
		kEndsGroup = 1,
		kQuadGroup = 2,
		kPolyGroup = 4,
		kSupportGroup = 8
	};
	struct Case
	{
		const char* pszName;
		int nKind;
		int nLoadType;
		int nMapped;
	};
	// Mapping is wider than measuring for loads: both ends move whatever the load type, even type
	// 5, which has no extents.
	const Case cases[] = {
	    {"line", UNIT3D_LINE, 0, kEndsGroup},
	    {"member", UNIT3D_MEMBER, 0, kEndsGroup},
	    {"bar", UNIT3D_BAR, 0, kEndsGroup},
	    {"ordinate member", UNIT3D_ORDINATEMEMBER, 0, kEndsGroup},
	    {"quad", UNIT3D_QUAD, 0, kQuadGroup},
	    {"polyline", UNIT3D_POLYLINE, 0, kPolyGroup},
	    {"support", UNIT3D_SUPPORT, 0, kSupportGroup},
	    {"concentrated load", UNIT3D_LOAD, 0, kEndsGroup}, // both ends, not just the measured one
	    {"load type 5", UNIT3D_LOAD, 5, kEndsGroup},
	    {"kind -1", -1, 0, 0},
	    {"kind 8", 8, 0, 0},
	};
	const double dScale = 2, cx = 1, cy = -1, cz = 0.5;
	// Used for mapped and unmapped groups alike; an unmapped one must still hold its original
	// coordinates.
	auto expectPoint = [&](double x, double y, double z, const Point3& p, bool bMapped) {
		EXPECT_EQ(x, bMapped ? (p.x - cx) * dScale : p.x);
		EXPECT_EQ(y, bMapped ? (p.y - cy) * dScale : p.y);
		EXPECT_EQ(z, bMapped ? (p.z - cz) * dScale : p.z);
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CDB3dUnit u;
		FillAll(u, c.nKind, c.nLoadType);
		// These members are not points of the model and must come through unchanged: bar base,
		// load value, load angle, effect values and the matrix.
		u.m_dBarBaseY = 3;
		u.m_dLoad1 = 4;
		u.m_dLoadAngle = 0.5;
		u.m_arrEffectL.Add(6);
		u.m_arrEffectR.Add(7);
		CMatrix m;
		m.SetTranslation(8, 9, 10);
		u.SetMatrix(m);

		u.NormalizeCoord(dScale, cx, cy, cz);

		expectPoint(u.m_dX1, u.m_dY1, u.m_dZ1, kStart, c.nMapped & kEndsGroup);
		expectPoint(u.m_dX2, u.m_dY2, u.m_dZ2, kEnd, c.nMapped & kEndsGroup);
		for (int i = 0; i < 4; ++i)
			expectPoint(u.m_dQuadX[i], u.m_dQuadY[i], u.m_dQuadZ[i], kQuad[i], c.nMapped & kQuadGroup);
		ASSERT_EQ(u.m_arrPolyX.GetSize(), 3);
		for (int i = 0; i < 3; ++i)
			expectPoint(u.m_arrPolyX.GetAt(i), u.m_arrPolyY.GetAt(i), u.m_arrPolyZ.GetAt(i), kPoly[i],
			            c.nMapped & kPolyGroup);
		expectPoint(u.m_dSupportX, u.m_dSupportY, u.m_dSupportZ, kSupport, c.nMapped & kSupportGroup);

		EXPECT_EQ(u.m_dBarBaseY, 3);
		EXPECT_EQ(u.m_dLoad1, 4);
		EXPECT_EQ(u.m_dLoadAngle, 0.5);
		EXPECT_EQ(u.m_arrEffectL.GetAt(0), 6);
		EXPECT_EQ(u.m_arrEffectR.GetAt(0), 7);
		EXPECT_EQ(u.m_matTransform.m_dMatrix[3][0], 8);
	}

	// Plain numbers as a cross-check on the formula above: (3 - 1) * 2 = 4, (1 - 1) * 2 = 0 and (0
	// - 1) * 2 = -2.
	CDB3dUnit support;
	support.m_nUnitType = UNIT3D_SUPPORT;
	support.SetUnitCoord(3, 1, 0);
	support.NormalizeCoord(2, 1, 1, 1);
	EXPECT_EQ(support.m_dSupportX, 4);
	EXPECT_EQ(support.m_dSupportY, 0);
	EXPECT_EQ(support.m_dSupportZ, -2);
}

TEST(Units3dExtents, EffectRange)
{
	struct Case
	{
		std::vector<double> l, r;
		double dMax, dMin;
	};
	// In the third case a search started from 0 would return a minimum of 0 instead of 3. In the
	// last, the start array has one entry, so the 100 at index 1 of the end array is not seen and
	// the maximum is 9.
	const Case cases[] = {
	    {{-4, 2}, {1, 6}, 6, -4},         {{}, {}, 0, 0},        {{3}, {5}, 5, 3}, // starts from the data, not from 0
	    {{-1, -2}, {-8, -0.5}, -0.5, -8}, {{2}, {9, 100}, 9, 2},                   // only indices of the start array
	};
	for (const Case& c : cases)
	{
		CDB3dUnit u;
		u.m_nUnitType = UNIT3D_LINE; // the kind is not consulted
		for (double d : c.l)
			u.m_arrEffectL.Add(d);
		for (double d : c.r)
			u.m_arrEffectR.Add(d);
		EXPECT_EQ(u.GetMaxEffect(), c.dMax);
		EXPECT_EQ(u.GetMinEffect(), c.dMin);
	}

	// The reverse mismatch: two start values against one end value, so index 1 of the end array is
	// missing and the call raises.
	CDB3dUnit u;
	u.m_arrEffectL.Add(1);
	u.m_arrEffectL.Add(2);
	u.m_arrEffectR.Add(1);
	try
	{
		u.GetMaxEffect();
		FAIL() << "no exception";
	}
	catch (CException* e)
	{
		EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
		e->Delete();
	}
}
