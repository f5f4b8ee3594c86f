// Drawing with the mistakes hosts make: NULL arguments, fewer pens than
// diagrams, non-finite coordinates and values. Each abusive call runs in a
// child process first, so a crash shows as a failed case instead of ending
// the suite; then the defined result is checked.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "3dAxis.h"
#include "GraphWndObject.h"
#include "PageDeviceTransform.h"
#include "Component2DGraphView.h"
#include "DB2dUnit.h"
#include "DB3dUnit.h"

namespace
{

// Draws 2D and 3D units with null arguments, too few pens and non-finite numbers, then compares
// what a record DC received with counts, colours and texts worked out by hand. Where a child
// process goes first, setup and drawing sit in one lambda, which the test calls again on a DC of
// its own, since records made in the child are lost with its memory. The unit makers supply a
// sound shape that a case then spoils.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Runs fnCall in a child process: success when the child ends normally.
::testing::AssertionResult SurvivesInChild(const std::function<void()>& fnCall)
{
	// The child gets a copy of the stdio buffers, so text still waiting in them could be printed
	// twice if the child ever flushed.
	std::fflush(nullptr);
	const pid_t pid = ::fork();
	if (pid == 0)
	{
		// An exception must not leave this block: the child would unwind into the copied test code
		// and carry on there as a second test program.
		try
		{
			fnCall();
		}
		catch (...)
		{
			_exit(2);
		}
		// _exit skips the exit handlers and static destructors copied from the parent. Code 0
		// means the call returned, 2 that it threw.
		_exit(0);
	}
	int nStatus = 0;
	::waitpid(pid, &nStatus, 0);
	if (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
		return ::testing::AssertionSuccess();
	if (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 2)
		return ::testing::AssertionFailure() << "the call raised an exception";
	// Reached for a signal or another exit code. The number is the raw wait status, not the exit
	// code: on Linux an exit with 1 reads as 256 here.
	return ::testing::AssertionFailure() << "the child ended with status " << nStatus;
}

// Runs fnDraw on a record DC of its own in a child process.
::testing::AssertionResult DrawingSurvivesInChild(const std::function<void(CRecordDC&)>& fnDraw)
{
	// Capturing by reference is enough, as SurvivesInChild runs the lambda before it returns. The
	// DC is made inside, so its construction and destruction are tried in the child too.
	return SurvivesInChild([&fnDraw] {
		CRecordDC dc;
		fnDraw(dc);
	});
}

// A view whose effect scale the host's fit would have set.
class CScaledView : public CComponent2DGraphView
{
public:
	explicit CScaledView(double dScale = 1.0) { m_dEffectScale = dScale; }
};

// Everything of the DC that a drawing call must leave as it was.
struct DcState
{
	// Handles are compared, not pen or font properties: a call that leaves its own pen selected is
	// noticed even if that pen looks the same.
	HGDIOBJ hPen, hBrush, hFont;
	COLORREF clrText;
	UINT nTextAlign;
	int nGraphicsMode;
	CSize sizeWindowExt;
	// The defaulted comparison covers each member, so a field added to the struct joins the check
	// by itself, provided Of fills it.
	bool operator==(const DcState&) const = default;
	static DcState Of(CDC& dc)
	{
		// The values go to the fields by position, so this list must keep the order of the
		// declarations.
		return {dc.GetCurrentPen()->GetSafeHandle(),
		        dc.GetCurrentBrush()->GetSafeHandle(),
		        dc.GetCurrentFont()->GetSafeHandle(),
		        dc.GetTextColor(),
		        dc.GetTextAlign(),
		        dc.GetGraphicsMode(),
		        dc.GetWindowExt()};
	}
};

int CountOf(const CRecordDC& dc, ziz::PrimitiveKind kind)
{
	int n = 0;
	for (const ziz::Record& r : dc.GetRecords())
		n += r.kind == kind ? 1 : 0;
	return n;
}

std::vector<std::string> TextsOf(const CRecordDC& dc)
{
	// Texts come out in the order they were recorded, and the label test compares that order as
	// well.
	std::vector<std::string> out;
	for (const ziz::Record& r : dc.GetRecords())
		if (r.kind == ziz::PrimitiveKind::Text)
			out.push_back(r.text);
	return out;
}

// Whether some primitive reached the origin: none of the cases draws there,
// so a non-finite point turned into 0 shows up here.
bool AnyRecordAtOrigin(const CRecordDC& dc)
{
	for (const ziz::Record& r : dc.GetRecords())
		for (const ziz::LogicalPoint& p : r.points.logical)
			if (p.x == 0 && p.y == 0)
				return true;
	return false;
}

// A member from (100, 100) to (300, 100) with nDiagrams diagrams, their
// values at both ends and the unit number (not the end numbers) shown.
void MakeMember(CDB2dUnit& unit, int nDiagrams, double dEffect = 20.0)
{
	unit.SetUnitType(UNIT2D_MEMBER);
	unit.SetUnitCoord(100.0, 100.0, 300.0, 100.0);
	// The 7 is the number that appears as a text; the tests count it as one text beside the
	// diagram values.
	unit.SetUnitNumber(7, 1, 2, 0, 0, 0);
	unit.SetKDrawFlag(1);
	unit.SetHLDrawFlag(0);
	unit.SetHRDrawFlag(0);
	unit.SetELDrawFlag(1);
	unit.SetERDrawFlag(1);
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	for (int i = 0; i < nDiagrams; ++i)
	{
		// With two diagrams and the default 20, the left values are 20 and 40 and the right ones
		// -20 and -40, so the two ends of each diagram lie on opposite sides of the axis.
		arrL.Add(dEffect * (i + 1));
		arrR.Add(-dEffect * (i + 1));
		arrType.Add(0);
	}
	unit.SetUnitEffect(arrL, arrR, arrType);
}

// A polyline through (10, 10), (20, 20) ... (50, 50) whose third point is
// (dThirdX, dThirdY) instead.
void MakeDiagonalPolyline(CDB2dUnit& unit, double dThirdX, double dThirdY)
{
	CArray<double, double> arrX, arrY;
	for (double d : {10.0, 20.0, 30.0, 40.0, 50.0})
	{
		arrX.Add(d);
		arrY.Add(d);
	}
	// Index 2 is the point (30, 30). Its neighbours stay finite, so a break there leaves two
	// points on either side.
	arrX[2] = dThirdX;
	arrY[2] = dThirdY;
	unit.SetUnitType(UNIT2D_POLYLINE);
	unit.SetUnitCoord(arrX, arrY);
}

TEST(DrawBadInput, NullArgumentsLeaveOutWhatNeedsThemAndKeepTheDC)
{
	struct Case
	{
		const char* pszName;
		bool bPen, bEffectPens, bView, bLabelUnit;
		// The member has two diagrams, so the full drawing gives 1 + 2 * 3 = 7 segments and 1 + 2
		// * 2 = 5 texts. Without the effect pens or the view only the axis and the number are
		// left, 1 and 1.
		int nSegments; // axis 1, each diagram 3
		int nTexts;    // number 1, each diagram 2
	} const cases[] = {
	    {"everything given", true, true, true, false, 7, 5},
	    {"no axis pen: the DC's pen draws the axis", false, true, true, false, 7, 5},
	    {"no effect pens: axis and number", true, false, true, false, 1, 1},
	    {"no view: axis and number", true, true, false, false, 1, 1},
	    {"label unit without a view: nothing", true, true, false, true, 0, 0},
	    {"nothing but the DC", false, false, false, false, 1, 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		auto fnDraw = [&c](CRecordDC& dc) {
			CDB2dUnit unit;
			MakeMember(unit, 2);
			unit.SetUnitLabelFlag(c.bLabelUnit ? 1 : 0);
			CScaledView view;
			CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
			CPen pens[2];
			pens[0].CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
			pens[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
			// This overload is given no pen count, so the array has to hold a pen for each of the
			// two diagrams.
			unit.Draw(&dc, c.bPen ? &penAxis : NULL, c.bEffectPens ? pens : NULL, c.bView ? &view : NULL);
		};
		// ASSERT rather than EXPECT: it leaves the test at once, so a call that crashed in the
		// child is not repeated in this process.
		ASSERT_TRUE(DrawingSurvivesInChild(fnDraw));
		CRecordDC dc;
		const DcState before = DcState::Of(dc);
		fnDraw(dc);
		// The lambda's pens are destroyed by now, so the DC must have its former objects selected
		// again, not merely equal ones.
		EXPECT_EQ(before, DcState::Of(dc));
		EXPECT_EQ(c.nSegments, CountOf(dc, ziz::PrimitiveKind::Polyline));
		EXPECT_EQ(c.nTexts, CountOf(dc, ziz::PrimitiveKind::Text));
	}
}

TEST(DrawBadInput, ANullDCDrawsNothingAnywhere)
{
	// Without a DC there are no records to count. A case passes when its calls return without an
	// exception, first in the child and then here.
	const std::pair<const char*, std::function<void()>> cases[] = {
	    {"2D member",
	     [] {
		     CDB2dUnit unit;
		     MakeMember(unit, 1);
		     CScaledView view;
		     CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
		     // Both overloads are tried, without and with a pen count; the address of the single
		     // pen serves as an array of one.
		     unit.Draw(NULL, &pen, &pen, &view);
		     unit.Draw(NULL, &pen, &pen, 1, &view);
	     }},
	    {"2D load and support",
	     [] {
		     CDB2dUnit unit;
		     unit.SetUnitType(UNIT2D_LOAD);
		     unit.SetUnitLoad(0, 1, 1, 2, 2, 5, 5, 5, 5);
		     unit.DrawLoad(NULL);
		     unit.DrawSupport(NULL);
		     unit.Draw(NULL, NULL, NULL, NULL);
	     }},
	    {"3D member, load and support",
	     [] {
		     CDB3dUnit unit;
		     unit.m_nUnitType = UNIT3D_MEMBER;
		     unit.SetUnitCoord(0, 0, 0, 10, 0, 0);
		     CScaledView view;
		     unit.Draw(NULL, NULL, NULL, NULL, &view);
		     unit.DrawLoad(NULL);
		     unit.DrawSupport(NULL);
	     }},
	    {"axis indicator",
	     [] {
		     C3dAxis axis;
		     CScaledView view;
		     CMatrix mat;
		     axis.Project(mat, NULL);
		     axis.Draw(NULL, &view);
		     axis.Draw(NULL, NULL);
	     }},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.first);
		EXPECT_TRUE(SurvivesInChild(c.second));
		c.second();
	}
}

TEST(DrawBadInput, ThreeDimensionalNullPenAndViewLeaveOutTheDiagrams)
{
	struct Case
	{
		const char* pszName;
		UNIT3DTYPE nType;
		bool bPen, bView;
		// Leaving out the pen keeps both segments, while leaving out the view takes away the
		// diagram edge and leaves the axis. The bars have nothing left to draw without a view.
		int nSegments;
	} const cases[] = {
	    // A member with one vector component: axis, and the diagram edge.
	    {"member, everything", UNIT3D_MEMBER, true, true, 2},
	    {"member, no view", UNIT3D_MEMBER, true, false, 1},
	    {"member, no pen", UNIT3D_MEMBER, false, true, 2},
	    {"ordinate member, no pen", UNIT3D_ORDINATEMEMBER, false, true, 2},
	    {"ordinate member, no view", UNIT3D_ORDINATEMEMBER, true, false, 1},
	    {"bars, no view", UNIT3D_BAR, true, false, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		auto fnDraw = [&c](CRecordDC& dc) {
			CDB3dUnit unit;
			unit.m_nUnitType = c.nType;
			unit.SetUnitCoord(0, 0, 0, 100, 0, 0);
			// Three values at each end and a single type make one diagram: its offset is the
			// vector (0, 5, 0) at both ends, so only the middle component draws an edge.
			unit.m_arrEffectL.Add(0);
			unit.m_arrEffectL.Add(5);
			unit.m_arrEffectL.Add(0);
			unit.m_arrEffectR.Add(0);
			unit.m_arrEffectR.Add(5);
			unit.m_arrEffectR.Add(0);
			unit.m_arrEffectType.Add(0);
			CScaledView view;
			CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
			unit.Draw(&dc, c.bPen ? &pen : NULL, NULL, NULL, c.bView ? &view : NULL);
		};
		ASSERT_TRUE(DrawingSurvivesInChild(fnDraw));
		CRecordDC dc;
		const DcState before = DcState::Of(dc);
		fnDraw(dc);
		EXPECT_EQ(before, DcState::Of(dc));
		EXPECT_EQ(c.nSegments, CountOf(dc, ziz::PrimitiveKind::Polyline));
	}
}

TEST(DrawBadInput, FewerPensThanDiagramsDrawTheRestWithTheLastPen)
{
	const COLORREF clrPens[3] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
	struct Case
	{
		INT_PTR nPens;
		// One colour per diagram, in drawing order. Two pens for three diagrams give red, green,
		// green, the last pen being repeated; no pens leave the axis alone.
		std::vector<COLORREF> clrDiagrams; // empty: no diagrams drawn
	} const cases[] = {
	    {1, {clrPens[0], clrPens[0], clrPens[0]}},
	    {2, {clrPens[0], clrPens[1], clrPens[1]}},
	    {3, {clrPens[0], clrPens[1], clrPens[2]}},
	    {0, {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.nPens);
		auto fnDraw = [&](CRecordDC& dc) {
			CDB2dUnit unit;
			MakeMember(unit, 3);
			CScaledView view;
			CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
			// Exactly the host's pens, nothing after them to read.
			std::vector<CPen> pens(static_cast<size_t>(c.nPens));
			for (INT_PTR i = 0; i < c.nPens; ++i)
				pens[static_cast<size_t>(i)].CreatePen(PS_SOLID, 0, clrPens[i]);
			// For the case without pens, data() of the empty vector may be null or point at
			// nothing readable, so the count of 0 must keep Draw from using it.
			unit.Draw(&dc, &penAxis, pens.data(), c.nPens, &view);
		};
		ASSERT_TRUE(DrawingSurvivesInChild(fnDraw));
		CRecordDC dc;
		fnDraw(dc);
		// After the axis, each diagram is three segments in its pen.
		std::vector<COLORREF> clrSegments;
		for (const ziz::Record& r : dc.GetRecords())
			if (r.kind == ziz::PrimitiveKind::Polyline)
				clrSegments.push_back(r.state.pen.colour);
		// Must hold before the loop below, which indexes by it. Index 0 is the axis, and diagram 1
		// takes 1 + 3 * 1 = 4 up to 6.
		ASSERT_EQ(1 + 3 * c.clrDiagrams.size(), clrSegments.size());
		for (size_t d = 0; d < c.clrDiagrams.size(); ++d)
			for (size_t k = 0; k < 3; ++k)
				EXPECT_EQ(c.clrDiagrams[d], clrSegments[1 + 3 * d + k]) << "diagram " << d;
	}
}

TEST(DrawBadInput, NonFiniteCoordinatesLeaveOutTheirPrimitiveOnly)
{
	struct Case
	{
		const char* pszName;
		std::function<void(CDB2dUnit&)> fnFill;
		// Counts what the spoiled unit itself adds; the two sound lines drawn around it are added
		// in the check.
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
		     u.SetUnitCoord(100, 100, kInf, 100);
	     },
	     0, 0},
	    {"member with a NaN diagram: the other diagram stays",
	     [](CDB2dUnit& u) {
		     MakeMember(u, 2);
		     u.m_arrEffectL[0] = kNaN;
	     },
	     1 + 3, 1 + 1 + 2}, // the number, the NaN diagram's finite end value, the other's two
	    {"polyline broken at a NaN point", [](CDB2dUnit& u) { MakeDiagonalPolyline(u, 30, kNaN); }, 2, 0},
	    {"filled quadrilateral with an infinite corner",
	     [](CDB2dUnit& u) {
		     // The sixth number is the y of the third corner. A filled shape is left out whole,
		     // although three of its corners are finite.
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
		     u.SetUnitLoad(1, 10, 10, kInf, 10, 5, 0, 0, 0);
	     },
	     0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		// The spoiled unit between two sound lines: both lines stay.
		auto fnDraw = [&c](CRecordDC& dc) {
			CDB2dUnit before, spoiled, after;
			// The sound lines lie at negative coordinates, clear of the origin, so they cannot set
			// off the check for records at the origin.
			for (CDB2dUnit* pLine : {&before, &after})
			{
				pLine->SetUnitType(UNIT2D_LINE);
				pLine->SetUnitCoord(-50, -60, -70, -80);
			}
			c.fnFill(spoiled);
			CScaledView view;
			CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
			CPen pens[2];
			pens[0].CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
			pens[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
			for (CDB2dUnit* pUnit : {&before, &spoiled, &after})
				pUnit->Draw(&dc, &penAxis, pens, 2, &view);
		};
		ASSERT_TRUE(DrawingSurvivesInChild(fnDraw));
		CRecordDC dc;
		fnDraw(dc);
		EXPECT_EQ(2 + c.nSegments, CountOf(dc, ziz::PrimitiveKind::Polyline));
		// What remains after the two sound lines and the unit's own segments. For the member with
		// a NaN diagram, 10 records less 2 and less 4 leave 4: the number and three end values.
		EXPECT_EQ(c.nOther, static_cast<int>(dc.GetRecords().size()) - 2 - c.nSegments);
		EXPECT_FALSE(AnyRecordAtOrigin(dc)) << "nothing is drawn at the origin in place of a non-finite point";
	}
}

TEST(DrawBadInput, FiniteCoordinatesBeyondTheIntRangeStillSaturate)
{
	CRecordDC dc;
	CDB2dUnit line;
	line.SetUnitType(UNIT2D_LINE);
	// Both values are finite but far outside int, where a plain conversion is undefined in C++.
	// They must be clamped, each towards its own sign, and the line kept.
	line.SetUnitCoord(10, 10, 1e300, -1e300);
	line.Draw(&dc, NULL, NULL, NULL);
	// Stops the test if nothing was recorded, since front() on an empty list is undefined.
	ASSERT_EQ(1, CountOf(dc, ziz::PrimitiveKind::Polyline));
	const ziz::Record& r = dc.GetRecords().front();
	EXPECT_EQ(INT_MAX, r.points.logical.at(1).x);
	EXPECT_EQ(INT_MIN, r.points.logical.at(1).y);
}

TEST(DrawBadInput, LabelsOfNonFiniteValuesReadAsTheCLibraryPrintsThem)
{
	struct Case
	{
		const char* pszName;
		int nLoadType;
		double dLoad1, dLoad3;
		// Finite forces lose their fraction, 12.9 reading as 12, and are clamped to the int range,
		// 1e12 reading as 2147483647. Load type 0 writes one value, type 2 the values of both
		// ends.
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
		EXPECT_EQ(c.texts, TextsOf(dc));
	}
	// Effect values keep their "%.3f" text; an infinite one has no corner.
	CRecordDC dc;
	CDB2dUnit member;
	MakeMember(member, 1);
	member.m_arrEffectR[0] = kInf;
	CScaledView view(1e308);
	CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
	member.Draw(&dc, &pen, &pen, 1, &view);
	// 20.000 is the left end value, unscaled in spite of the scale of 1e308, and 7 is the unit
	// number. The infinite right end leaves no text.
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
		     u.SetUnitCoord(10, 10, 0, 100, 10, 0);
		     for (double d : {0.0, kNaN, 0.0})
		     {
			     u.m_arrEffectL.Add(d);
			     // d == d is false for NaN alone, so the left end gets (0, NaN, 0) and the right
			     // end the finite (0, 5, 0). One bad end is enough to drop the diagram, leaving
			     // the axis.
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
		     // Only z is infinite, so the point has to be dropped although its x and y are finite.
		     // The runs 10 to 20 and 40 to 50 remain, one segment each.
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
		// The sound lines account for 2. They are drawn before and after the spoiled unit, so a
		// bad point must neither end the drawing nor disturb what follows.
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
		     // The infinite x belongs to the third corner, so the two edges meeting there go. The
		     // edges from (10, 50) to (10, 10) and on to (50, 10) stay, which makes 2 records.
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
		// The array holds plain pointers and does not delete its objects, so the loop below
		// deletes each one after drawing it.
		CTypedPtrArray<CObArray, CGraphWndObject*> arrObjects;
		unit.CreateGraphWndObject(arrObjects);
		CRecordDC dc;
		const XxPageDeviceTransform xf(1.0, 0.0, 0.0);
		for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i)
		{
			arrObjects[i]->Draw(&dc, xf);
			delete arrObjects[i];
		}
		// No sound lines are drawn here, so the total counts the unit's own records, whatever
		// their kind.
		EXPECT_EQ(c.nPrimitives, static_cast<int>(dc.GetRecords().size()));
		EXPECT_FALSE(AnyRecordAtOrigin(dc));
	}
}

} // namespace
