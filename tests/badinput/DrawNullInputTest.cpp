// Drawing with the mistakes hosts make: NULL arguments and fewer pens than
// diagrams. Each abusive call runs in a child process first, so a crash
// shows as a failed case instead of ending the suite; then the defined
// result is checked.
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

// The member has two diagrams, so a complete drawing is 1 + 2 * 3 = 7 segments and 1 + 2 * 2 = 5
// texts. Taking away the effect pens or the view removes both diagrams with their values and
// leaves 1 and 1.
TEST(DrawBadInput, NullArgumentsLeaveOutWhatNeedsThemAndKeepTheDC)
{
	struct Case
	{
		const char* pszName;
		bool bPen, bEffectPens, bView, bLabelUnit;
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
			// With the label flag set, a missing view costs the axis and number too, which is why
			// that row expects 0 and 0.
			unit.SetUnitLabelFlag(c.bLabelUnit ? 1 : 0);
			CScaledView view;
			CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
			CPen pens[2];
			pens[0].CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
			pens[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
			// This overload takes no pen count, so the array must supply a pen for each of the two
			// diagrams.
			unit.Draw(&dc, c.bPen ? &penAxis : NULL, c.bEffectPens ? pens : NULL, c.bView ? &view : NULL);
		};
		ASSERT_TRUE(DrawingSurvivesInChild(fnDraw));
		CRecordDC dc;
		// Taken from the fresh DC before drawing. The pens are destroyed when fnDraw returns, so
		// Draw has to restore whatever it selected before then.
		const DcState before = DcState::Of(dc);
		fnDraw(dc);
		EXPECT_EQ(before, DcState::Of(dc));
		EXPECT_EQ(c.nSegments, CountOf(dc, ziz::PrimitiveKind::Polyline));
		EXPECT_EQ(c.nTexts, CountOf(dc, ziz::PrimitiveKind::Text));
	}
}

TEST(DrawBadInput, ANullDCDrawsNothingAnywhere)
{
	const std::pair<const char*, std::function<void()>> cases[] = {
	    {"2D member",
	     [] {
		     CDB2dUnit unit;
		     MakeMember(unit, 1);
		     CScaledView view;
		     CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
		     // Both overloads are called, without and with a pen count, since each has to cope
		     // with the missing DC.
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
		     // Pen, view and DC are independent arguments, so the indicator is tried with only the
		     // DC missing and then with the view missing as well.
		     axis.Draw(NULL, &view);
		     axis.Draw(NULL, NULL);
	     }},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.first);
		EXPECT_TRUE(SurvivesInChild(c.second));
		// Without a DC there is nothing to record, so returning normally is the whole result.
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
		// A missing pen changes nothing here: both member kinds still give 2, unlike the 2D case,
		// where missing effect pens drop the diagrams. A missing view drops the diagram edge, and
		// for bars everything.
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
			unit.m_arrEffectL.Add(0);
			// Only the second of the three components is non-zero, at both ends, so exactly one
			// diagram edge is added to the axis.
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

// A diagram without a pen of its own takes the last one given: with 2 pens, diagrams 0 and 1 use
// their own and diagram 2 reuses pen 1. With 0 pens there is no last one, so the diagrams are left
// out.
TEST(DrawBadInput, FewerPensThanDiagramsDrawTheRestWithTheLastPen)
{
	const COLORREF clrPens[3] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
	struct Case
	{
		INT_PTR nPens;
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
			// The pens are created in place in a vector sized once, because a CPen cannot be
			// copied.
			for (INT_PTR i = 0; i < c.nPens; ++i)
				pens[static_cast<size_t>(i)].CreatePen(PS_SOLID, 0, clrPens[i]);
			// For an empty vector data() need not be NULL, so the count of 0 is what tells Draw
			// that there is no pen to read.
			unit.Draw(&dc, &penAxis, pens.data(), c.nPens, &view);
		};
		ASSERT_TRUE(DrawingSurvivesInChild(fnDraw));
		CRecordDC dc;
		fnDraw(dc);
		// After the axis, each diagram is three segments in its pen.
		std::vector<COLORREF> clrSegments;
		// Each record carries the pen selected when it was drawn, so the colours can be read back
		// afterwards in drawing order.
		for (const ziz::Record& r : dc.GetRecords())
			if (r.kind == ziz::PrimitiveKind::Polyline)
				clrSegments.push_back(r.state.pen.colour);
		// Must be an ASSERT, since the loop below indexes by the expected size. Three diagrams
		// need 1 + 3 * 3 = 10 segments, and diagram 2 occupies indexes 7 to 9.
		ASSERT_EQ(1 + 3 * c.clrDiagrams.size(), clrSegments.size());
		for (size_t d = 0; d < c.clrDiagrams.size(); ++d)
			for (size_t k = 0; k < 3; ++k)
				EXPECT_EQ(c.clrDiagrams[d], clrSegments[1 + 3 * d + k]) << "diagram " << d;
	}
}

} // namespace
