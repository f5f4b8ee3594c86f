// Drawing non-finite coordinates and values, and finite ones beyond the
// int range: each leaves out its primitive alone, or saturates. Each
// abusive call runs in a child process first, so a crash shows as a failed
// case instead of ending the suite; then the defined result is checked.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cmath>
#include <string>
#include <vector>

#include "3dAxis.h"
#include "Component2DGraphView.h"
#include "DB2dUnit.h"
#include "DB3dUnit.h"
#include "DrawBadInputSupport.h"
#include "GraphWndObject.h"
#include "PageDeviceTransform.h"

namespace
{

using namespace badinput;

// The table names one spoiled unit per row and what must still be recorded for it. The two sound
// lines drawn around it are added in the checks, so a row with 0 and 0 means that the unit
// vanishes entirely while its neighbours stay.
TEST(DrawBadInput, NonFiniteCoordinatesLeaveOutTheirPrimitiveOnly)
{
	struct Case
	{
		const char* pszName;
		std::function<void(CDB2dUnit&)> fnFill;
		// Counts polyline records only, one for each straight segment: an axis gives 1 and a
		// diagram 3.
		int nSegments;
		int nOther; // polygons, ellipses and texts
	} const cases[] = {
	    {"line with a NaN end",
	     [](CDB2dUnit& u) {
		     u.SetUnitType(UNIT2D_LINE);
		     u.SetUnitCoord(10, 10, kNaN, 20);
	     },
	     0, 0},
	    {"member with an infinite end",
	     [](CDB2dUnit& u) {
		     MakeMember(u, 1);
		     // Replaces the end after MakeMember has filled the unit. With no drawable axis, the
		     // member's number and diagram are expected to go as well, hence 0 and 0.
		     u.SetUnitCoord(100, 100, kInf, 100);
	     },
	     0, 0},
	    {"member with a NaN diagram: the other diagram stays",
	     [](CDB2dUnit& u) {
		     MakeMember(u, 2);
		     // Only the first diagram's left value is spoiled. The axis gives 1 segment and the
		     // untouched second diagram 3, so 4 remain.
		     u.m_arrEffectL[0] = kNaN;
	     },
	     1 + 3, 1 + 1 + 2}, // the number, the NaN diagram's finite end value, the other's two
	    {"polyline broken at a NaN point", [](CDB2dUnit& u) { MakeDiagonalPolyline(u, 30, kNaN); }, 2, 0},
	    {"filled quadrilateral with an infinite corner",
	     [](CDB2dUnit& u) {
		     // The eight values are x, y pairs, so the third corner is (50, -infinity). Because
		     // the unit is filled, one bad corner removes the whole figure; no partial shape is
		     // drawn from the other three.
		     double dQuad[8] = {10, 10, 50, 10, 50, -kInf, 10, 50};
		     u.SetUnitType(UNIT2D_QUAD);
		     u.SetUnitCoord(dQuad);
		     u.EnableFilled(1);
	     },
	     0, 0},
	    {"text at NaN",
	     [](CDB2dUnit& u) {
		     u.SetUnitType(UNIT2D_TEXT);
		     u.SetTextAttr(kNaN, 10, CString("pier"), 0, 0);
	     },
	     0, 0},
	    {"circle with text at infinity",
	     [](CDB2dUnit& u) {
		     u.SetUnitType(UNIT2D_CIRCLETEXT);
		     // Here x is finite and y is not: one bad ordinate is enough to drop both the circle
		     // and its text.
		     u.SetTextAttr(10, kInf, CString("3"), 0, 0);
		     u.SetUnitNumber(0, 0, 0, 0, 0, 1);
	     },
	     0, 0},
	    {"concentrated load at NaN",
	     [](CDB2dUnit& u) {
		     u.SetUnitType(UNIT2D_LOAD);
		     u.SetUnitLoad(0, kNaN, 10, 0, 0, 5, 5, 0, 0);
	     },
	     0, 0},
	    {"distributed load to infinity",
	     [](CDB2dUnit& u) {
		     u.SetUnitType(UNIT2D_LOAD);
		     // The start (10, 10) is sound and only the far x is infinite, yet the load is left
		     // out whole, with no partial shape or label.
		     u.SetUnitLoad(1, 10, 10, kInf, 10, 5, 0, 0, 0);
	     },
	     0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		// The spoiled unit between two sound lines: both lines stay.
		auto fnDraw = [&c](CRecordDC& dc) {
			// Units, view and pens are built inside the lambda because it runs twice, first in the
			// child process and then here; nothing the child makes comes back.
			CDB2dUnit before, spoiled, after;
			for (CDB2dUnit* pLine : {&before, &after})
			{
				pLine->SetUnitType(UNIT2D_LINE);
				// The sound lines keep away from (0, 0), so they cannot trigger the origin check
				// at the end of the loop.
				pLine->SetUnitCoord(-50, -60, -70, -80);
			}
			c.fnFill(spoiled);
			CScaledView view;
			CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
			// Two pens, as the largest case has two diagrams; the count is passed to Draw along
			// with the array.
			CPen pens[2];
			pens[0].CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
			pens[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
			for (CDB2dUnit* pUnit : {&before, &spoiled, &after})
				pUnit->Draw(&dc, &penAxis, pens, 2, &view);
		};
		// ASSERT leaves the test when the child fails, so the same drawing is never repeated in
		// this process, where a crash would end the suite.
		ASSERT_TRUE(DrawingSurvivesInChild(fnDraw));
		CRecordDC dc;
		fnDraw(dc);
		EXPECT_EQ(2 + c.nSegments, CountOf(dc, ziz::PrimitiveKind::Polyline));
		// Whatever is not a polyline is found by subtraction. For the NaN diagram 10 records are
		// expected: 10 - 2 - 4 = 4, which are the number and three end values.
		EXPECT_EQ(c.nOther, static_cast<int>(dc.GetRecords().size()) - 2 - c.nSegments);
		EXPECT_FALSE(AnyRecordAtOrigin(dc)) << "nothing is drawn at the origin in place of a non-finite point";
	}
}

TEST(DrawBadInput, FiniteCoordinatesBeyondTheIntRangeStillSaturate)
{
	CRecordDC dc;
	CDB2dUnit line;
	line.SetUnitType(UNIT2D_LINE);
	line.SetUnitCoord(10, 10, 1e300, -1e300);
	line.Draw(&dc, NULL, NULL, NULL);
	// Must be an ASSERT: front() on an empty record list is undefined.
	ASSERT_EQ(1, CountOf(dc, ziz::PrimitiveKind::Polyline));
	const ziz::Record& r = dc.GetRecords().front();
	// Point 1 is the line's end. Converting 1e300 straight to int is undefined in C++, so the
	// drawing code has to clamp first: x goes to INT_MAX and y, at -1e300, to INT_MIN.
	EXPECT_EQ(INT_MAX, r.points.logical.at(1).x);
	EXPECT_EQ(INT_MIN, r.points.logical.at(1).y);
}

TEST(DrawBadInput, LabelsOfNonFiniteValuesReadAsTheCLibraryPrintsThem)
{
	struct Case
	{
		const char* pszName;
		int nLoadType;
		// Load type 0 shows the first value alone and type 2 shows both. Finite values are cut to
		// whole numbers, not rounded: 12.9 reads "12", and 1e12 stops at 2147483647.
		double dLoad1, dLoad3;
		std::vector<std::string> texts;
	} const cases[] = {
	    {"infinite force", 0, kInf, 0, {"inf"}},
	    {"minus infinite force", 0, -kInf, 0, {"-inf"}},
	    {"finite force as before", 0, 12.9, 0, {"12"}},
	    {"finite force beyond the int range saturates", 0, 1e12, 0, {"2147483647"}},
	    {"varying load with a NaN end value", 2, 5, kNaN, {"5", "nan"}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CRecordDC dc;
		CDB2dUnit load;
		load.SetUnitType(UNIT2D_LOAD);
		load.SetUnitLoad(c.nLoadType, 10, 10, 60, 10, c.dLoad1, 0, c.dLoad3, 0);
		load.DrawLoad(&dc);
		// Compares the whole list, so a surplus, missing or reordered label fails too.
		EXPECT_EQ(c.texts, TextsOf(dc));
	}
	// Effect values keep their "%.3f" text; an infinite one has no corner.
	CRecordDC dc;
	CDB2dUnit member;
	MakeMember(member, 1);
	// Only the right end value is spoiled. The left one still prints as "20.000", and "7" is the
	// member's number, which takes no decimals.
	member.m_arrEffectR[0] = kInf;
	CScaledView view(1e308);
	CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
	member.Draw(&dc, &pen, &pen, 1, &view);
	EXPECT_EQ((std::vector<std::string>{"20.000", "7"}), TextsOf(dc));
}

TEST(DrawBadInput, ThreeDimensionalNonFiniteCoordinatesLeaveOutTheirPrimitiveOnly)
{
	struct Case
	{
		const char* pszName;
		std::function<void(CDB3dUnit&)> fnFill;
		int nSegments;
	} const cases[] = {
	    {"member with a NaN end",
	     [](CDB3dUnit& u) {
		     u.m_nUnitType = UNIT3D_MEMBER;
		     u.SetUnitCoord(0, 0, 0, kNaN, 0, 0);
	     },
	     0},
	    {"member with a NaN diagram offset",
	     [](CDB3dUnit& u) {
		     u.m_nUnitType = UNIT3D_MEMBER;
		     // This member keeps its axis, so it starts at (10, 10): an axis from the origin would
		     // trip the origin check below.
		     u.SetUnitCoord(10, 10, 0, 100, 10, 0);
		     for (double d : {0.0, kNaN, 0.0})
		     {
			     u.m_arrEffectL.Add(d);
			     // d == d is false only for NaN. The left end gets 0, NaN, 0 and the right end 0,
			     // 5, 0, so the diagram has one bad end and one sound end and is still left out.
			     u.m_arrEffectR.Add(d == d ? d : 5.0);
		     }
		     u.m_arrEffectType.Add(0);
	     },
	     1},
	    {"polyline broken at an infinite point",
	     [](CDB3dUnit& u) {
		     CArray<double, double> x, y, z;
		     for (double d : {10.0, 20.0, 30.0, 40.0, 50.0})
		     {
			     x.Add(d);
			     y.Add(d);
			     z.Add(0.0);
		     }
		     // Only z is infinite, in the middle of five points. The segments 10 to 20 and 40 to
		     // 50 survive, and the two touching the third point go, which leaves 2.
		     z[2] = kInf;
		     u.m_nUnitType = UNIT3D_POLYLINE;
		     u.SetUnitCoord(x, y, z);
	     },
	     2},
	    {"quadrilateral with a NaN corner",
	     [](CDB3dUnit& u) {
		     double dCorners[4][3] = {{10, 10, 0}, {20, 10, 0}, {20, 20, kNaN}, {10, 20, 0}};
		     u.m_nUnitType = UNIT3D_QUAD;
		     u.SetUnitCoord(dCorners);
	     },
	     0},
	    {"load at NaN",
	     [](CDB3dUnit& u) {
		     u.m_nUnitType = UNIT3D_LOAD;
		     u.SetUnitCoord(kNaN, 10, 0, 20, 10, 0);
		     u.m_nLoadType = 0;
		     u.m_dLoad1 = 5;
	     },
	     0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		auto fnDraw = [&c](CRecordDC& dc) {
			CDB3dUnit before, spoiled, after;
			for (CDB3dUnit* pLine : {&before, &after})
			{
				pLine->m_nUnitType = UNIT3D_LINE;
				pLine->SetUnitCoord(-50, -60, 0, -70, -80, 0);
			}
			c.fnFill(spoiled);
			CScaledView view;
			CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
			for (CDB3dUnit* pUnit : {&before, &spoiled, &after})
				pUnit->Draw(&dc, &pen, NULL, NULL, &view);
		};
		ASSERT_TRUE(DrawingSurvivesInChild(fnDraw));
		CRecordDC dc;
		fnDraw(dc);
		// Polylines alone are counted in 3D, so an unexpected text would show only if it were
		// found at the origin.
		EXPECT_EQ(2 + c.nSegments, CountOf(dc, ziz::PrimitiveKind::Polyline));
		EXPECT_FALSE(AnyRecordAtOrigin(dc));
	}
}

} // namespace

namespace
{

// The kit paints the simple kinds: what a non-finite point does there.
TEST(DrawBadInput, KitObjectsOfUnitsLeaveOutNonFinitePoints)
{
	struct Case
	{
		const char* pszName;
		std::function<void(CDB2dUnit&)> fnFill;
		int nPrimitives;
	} const cases[] = {
	    {"polyline broken at NaN: two runs", [](CDB2dUnit& u) { MakeDiagonalPolyline(u, kNaN, 30); }, 2},
	    {"outline with an infinite corner: one run around the others",
	     [](CDB2dUnit& u) {
		     // The third corner is (infinity, 50). The two edges meeting there are lost, while
		     // those from the fourth corner to the first and on to the second stay, hence 2. An
		     // unfilled outline can be drawn in part, unlike the filled one.
		     double dQuad[8] = {10, 10, 50, 10, kInf, 50, 10, 50};
		     u.SetUnitType(UNIT2D_QUAD);
		     u.SetUnitCoord(dQuad);
	     },
	     2},
	    {"line to NaN",
	     [](CDB2dUnit& u) {
		     u.SetUnitType(UNIT2D_LINE);
		     u.SetUnitCoord(10, 10, 20, kNaN);
	     },
	     0},
	    {"text at infinity",
	     [](CDB2dUnit& u) {
		     u.SetUnitType(UNIT2D_TEXT);
		     u.SetTextAttr(kInf, 5, CString("deck"), 0, 0);
	     },
	     0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CDB2dUnit unit;
		c.fnFill(unit);
		CTypedPtrArray<CObArray, CGraphWndObject*> arrObjects;
		// The unit creates the objects on the heap and the caller owns them. The array does not
		// free its pointers, so the loop deletes each one after drawing it.
		unit.CreateGraphWndObject(arrObjects);
		CRecordDC dc;
		const XxPageDeviceTransform xf(1.0, 0.0, 0.0);
		for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i)
		{
			arrObjects[i]->Draw(&dc, xf);
			delete arrObjects[i];
		}
		EXPECT_EQ(c.nPrimitives, static_cast<int>(dc.GetRecords().size()));
		EXPECT_FALSE(AnyRecordAtOrigin(dc));
	}
}

} // namespace
