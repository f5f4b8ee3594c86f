// Geometry of the kit: double rectangles, bounding boxes, cloning, snapping
// and hint IDs of the drawing objects.
#include <gtest/gtest.h>

#include <GraphWndArc.h>
#include <GraphWndCircle.h>
#include <GraphWndFixedText.h>
#include <GraphWndLine.h>
#include <GraphWndPolyline.h>
#include <GraphWndText.h>

#include <cmath>
#include <memory>

namespace
{

// The edges are compared as stored, without normalising, so a reversed rectangle stays visible to
// the caller.
void ExpectRect(const CDblRect& rect, double dLeft, double dTop, double dRight, double dBottom)
{
	EXPECT_DOUBLE_EQ(rect.left, dLeft);
	EXPECT_DOUBLE_EQ(rect.top, dTop);
	EXPECT_DOUBLE_EQ(rect.right, dRight);
	EXPECT_DOUBLE_EQ(rect.bottom, dBottom);
}

} // namespace

TEST(KitDblRect, ConstructorsKeepTheGivenOrderAndNormalizeSwapsReversedEdges)
{
	ExpectRect(CDblRect(), 0, 0, 0, 0);
	ExpectRect(CDblRect(1, 2, 3, 4), 1, 2, 3, 4);
	// The first point supplies left and top, the second right and bottom, even where that leaves
	// the edges reversed as here.
	CDblRect rect(CDblPoint(5, 8), CDblPoint(-1, 2));
	ExpectRect(rect, 5, 8, -1, 2);
	rect.NormalizeRect();
	ExpectRect(rect, -1, 2, 5, 8);
	CDblRect copy(rect);
	// Normalising a rectangle that is already in order must change nothing.
	copy.NormalizeRect();
	ExpectRect(copy, -1, 2, 5, 8);

	CDblPoint pt(1.5, -2.5);
	CDblPoint other;
	EXPECT_EQ(other.x, 0.0);
	other = pt;
	EXPECT_EQ(other.y, -2.5);
}

TEST(KitObjects, BoundingBoxesAreNormalisedDocumentRectangles)
{
	CGraphWndObject base;
	ExpectRect(base.GetBoundingBox(), 0, 0, 0, 0);

	CGraphWndLine line;
	// The ends run in opposite directions on the two axes, so each axis has to be ordered by
	// itself. After that top holds the smaller y, which is the lower edge in a y-up document.
	line.m_ptStart = CDblPoint(4, -1);
	line.m_ptEnd = CDblPoint(-2, 3);
	ExpectRect(line.GetBoundingBox(), -2, -1, 4, 3);

	CGraphWndCircle circle;
	circle.m_ptCenter = CDblPoint(10, 20);
	circle.m_dRadius = 2.5;
	ExpectRect(circle.GetBoundingBox(), 7.5, 17.5, 12.5, 22.5);

	CGraphWndPolyline polyline;
	// Without points there is no extent to take, and the box is the zero rectangle rather than an
	// undefined one.
	ExpectRect(polyline.GetBoundingBox(), 0, 0, 0, 0);
	polyline.m_arrPoints.Add(CDblPoint(1, 1));
	polyline.m_arrPoints.Add(CDblPoint(-3, 5));
	polyline.m_arrPoints.Add(CDblPoint(2, -4));
	ExpectRect(polyline.GetBoundingBox(), -3, -4, 2, 5);

	CGraphWndFixedText text;
	text.m_ptPosition = CDblPoint(7, 8);
	// The box is the bare reference point with no width or height; the size of the written text
	// does not enter it.
	ExpectRect(text.GetBoundingBox(), 7, 8, 7, 8);
}

TEST(KitObjects, ArcBoxCoversTheAxisDirectionsItSweeps)
{
	const struct
	{
		double dStart, dEnd;
		double l, t, r, b;
	} cases[] = {
	    {0, 90, 0, 0, 1, 1}, // first quadrant only
	    {45, 135, -0.7071067811865476, 0.7071067811865476, 0.7071067811865476, 1},
	    {90, 0, -1, -1, 1, 1}, // the long way round: three quarters
	    {-90, 90, 0, -1, 1, 1},
	    {30, 30, -1, -1, 1, 1}, // equal angles: the full circle
	};
	for (const auto& c : cases)
	{
		// Centre and radius keep their defaults, which the expected figures show to be the unit
		// circle about the origin. The sweep runs counter-clockwise from start to end: 45 to 135
		// passes 90, so the largest y is 1 and not the 0.707 of its ends, while 90 to 0 passes 180
		// and 270.
		CGraphWndArc arc;
		arc.m_dStartAngle = c.dStart;
		arc.m_dEndAngle = c.dEnd;
		const CDblRect rect = arc.GetBoundingBox();
		SCOPED_TRACE(testing::Message() << c.dStart << " .. " << c.dEnd);
		// A tolerance is needed because the cosine of 90 degrees, computed through radians, comes
		// out near 6e-17 and not as an exact 0.
		EXPECT_NEAR(rect.left, c.l, 1e-12);
		EXPECT_NEAR(rect.top, c.t, 1e-12);
		EXPECT_NEAR(rect.right, c.r, 1e-12);
		EXPECT_NEAR(rect.bottom, c.b, 1e-12);
	}
}

TEST(KitObjects, CloneCopiesKindAndValuesIndependently)
{
	CGraphWndObject base;
	// The base class has no kind of its own to copy, so a caller cloning through a base pointer
	// must be ready for null.
	EXPECT_EQ(base.Clone(), nullptr);

	CGraphWndPolyline polyline;
	polyline.m_arrPoints.Add(CDblPoint(1, 2));
	polyline.m_nPolylineFlag = 1;
	polyline.m_clrColor = RGB(1, 2, 3);
	polyline.m_nLineStyle = PS_DASH;
	polyline.m_arrHintID.Add(77);
	// The caller owns the clone; the unique_ptr deletes it through the base class.
	std::unique_ptr<CGraphWndObject> pClone(polyline.Clone());
	// The kind is asserted first because the static_cast that follows does not check it.
	ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CGraphWndPolyline)));
	auto* pCopy = static_cast<CGraphWndPolyline*>(pClone.get());
	// Changing the original after the cloning shows that the points were copied and not shared:
	// the clone must still hold x = 1.
	polyline.m_arrPoints[0] = CDblPoint(9, 9);
	ASSERT_EQ(pCopy->m_arrPoints.GetSize(), 1);
	EXPECT_EQ(pCopy->m_arrPoints[0].x, 1);
	EXPECT_EQ(pCopy->m_nPolylineFlag, 1);
	EXPECT_EQ(pCopy->m_clrColor, RGB(1, 2, 3));
	EXPECT_EQ(pCopy->m_nLineStyle, PS_DASH);
	ASSERT_EQ(pCopy->m_arrHintID.GetSize(), 1);
	EXPECT_EQ(pCopy->m_arrHintID[0], 77);

	CGraphWndFixedText text;
	text.m_strText = "A";
	text.m_nSize = 14;
	std::unique_ptr<CGraphWndObject> pTextClone(text.Clone());
	ASSERT_TRUE(pTextClone->IsKindOf(RUNTIME_CLASS(CGraphWndFixedText)));
	EXPECT_EQ(static_cast<CGraphWndFixedText*>(pTextClone.get())->m_nSize, 14);

	// Each source is a temporary that is gone by the end of its initialiser, so the clones must
	// stand on their own.
	const std::unique_ptr<CGraphWndObject> kinds[] = {
	    std::unique_ptr<CGraphWndObject>(CGraphWndLine().Clone()),
	    std::unique_ptr<CGraphWndObject>(CGraphWndCircle().Clone()),
	    std::unique_ptr<CGraphWndObject>(CGraphWndArc().Clone()),
	    std::unique_ptr<CGraphWndObject>(CGraphWndText().Clone()),
	};
	EXPECT_TRUE(kinds[0]->IsKindOf(RUNTIME_CLASS(CGraphWndLine)));
	EXPECT_TRUE(kinds[1]->IsKindOf(RUNTIME_CLASS(CGraphWndCircle)));
	EXPECT_TRUE(kinds[2]->IsKindOf(RUNTIME_CLASS(CGraphWndArc)));
	EXPECT_TRUE(kinds[3]->IsKindOf(RUNTIME_CLASS(CGraphWndText)));
}

TEST(KitObjects, SnapFindsTheNearestCharacteristicPointWithinTolerance)
{
	CGraphWndLine line;
	line.m_ptStart = CDblPoint(0, 0);
	line.m_ptEnd = CDblPoint(10, 0);
	double dDistance = -1;
	CDblPoint ptSnap(-1, -1);
	// The candidates near the cursor are the start (0, 0), the middle (5, 0) and the end (10, 0).
	// The middle is 0.5 away on both axes, so the distance is sqrt(0.5), about 0.71 and within 1.
	ASSERT_TRUE(line.SnapPoint(CDblPoint(5.5, 0.5), 1.0, dDistance, ptSnap));
	EXPECT_EQ(ptSnap.x, 5); // the middle
	EXPECT_NEAR(dDistance, std::sqrt(0.5), 1e-12);

	dDistance = -1;
	// This point lies on the line itself but 2.5 from both the start and the middle, so there is
	// no snap. A miss leaves the caller's distance as it was.
	EXPECT_FALSE(line.SnapPoint(CDblPoint(2.5, 0), 1.0, dDistance, ptSnap));
	EXPECT_EQ(dDistance, -1);

	CGraphWndPolyline empty;
	EXPECT_FALSE(empty.SnapPoint(CDblPoint(0, 0), 100, dDistance, ptSnap));
	CGraphWndObject base;
	EXPECT_FALSE(base.SnapPoint(CDblPoint(0, 0), 100, dDistance, ptSnap));

	CGraphWndCircle circle;
	circle.m_ptCenter = CDblPoint(3, 4);
	// The centre (3, 4) is exactly 5 from the origin, so a distance equal to the tolerance still
	// counts.
	ASSERT_TRUE(circle.SnapPoint(CDblPoint(0, 0), 5, dDistance, ptSnap));
	EXPECT_EQ(dDistance, 5);
}

TEST(KitObjects, HintIDsAreReplacedOrAppendedExceptOnTexts)
{
	CArray<int, int> arrIDs;
	arrIDs.Add(1);
	arrIDs.Add(2);

	CGraphWndLine line;
	// A second argument of 0 replaces the list and 1 appends to it: 1, 2 becomes 1, 2, 1, 2, and
	// the later call with 0 brings it back to two entries.
	line.SetHintIDArray(arrIDs, 0);
	line.SetHintIDArray(arrIDs, 1);
	ASSERT_EQ(line.m_arrHintID.GetSize(), 4);
	EXPECT_EQ(line.m_arrHintID[3], 2);
	line.SetHintIDArray(arrIDs, 0);
	EXPECT_EQ(line.m_arrHintID.GetSize(), 2);
	line.ResetHintIDArray();
	EXPECT_EQ(line.m_arrHintID.GetSize(), 0);

	CGraphWndText text;
	text.SetHintIDArray(arrIDs, 0);
	EXPECT_EQ(text.m_arrHintID.GetSize(), 0);

	CTypedPtrArray<CObArray, CVNREFVar*> arrVars;
	// With no variables to look through, the group ID is 0.
	EXPECT_EQ(line.GetGroupID(arrVars), 0);
}

TEST(KitObjects, TextFontGettersAndDefaults)
{
	CGraphWndText text;
	EXPECT_TRUE(text.IsWindowsFont());
	EXPECT_STREQ(text.GetFaceNameOrSmallFontShx(), "Arial");
	EXPECT_TRUE(text.GetBigFontShx().IsEmpty());
	text.m_bWindowsFont = false;
	// One string serves both kinds of font: m_bWindowsFont decides whether it is a face name or
	// the small SHX font, so flag and string have to be changed together.
	text.m_strFaceNameOrSmallFontShx = "txt.shx";
	text.m_strBigFontShx = "gbcbig.shx";
	EXPECT_FALSE(text.IsWindowsFont());
	EXPECT_STREQ(text.GetFaceNameOrSmallFontShx(), "txt.shx");
	EXPECT_STREQ(text.GetBigFontShx(), "gbcbig.shx");

	CGraphWndFixedText fixed;
	// The pixel heights expected of fixed text in the drawing tests rest on this default of 10
	// points.
	EXPECT_EQ(fixed.m_nSize, 10);
	EXPECT_STREQ(fixed.m_strFaceName, "Arial");
	EXPECT_EQ(fixed.m_clrColor, RGB(0, 0, 0));
	EXPECT_EQ(fixed.m_nLineStyle, PS_SOLID);
}
