// Conversion of 2D units into the graph-window kit's drawing objects.
#include "Units2dTestSupport.h"

#include <GraphWndCircle.h>
#include <GraphWndFixedText.h>
#include <GraphWndLine.h>
#include <GraphWndPolyline.h>

namespace
{

// The array a conversion fills; deletes the objects it received, as the
// kit window would.
class ObjectList
{
public:
	// Runs as well when an ASSERT leaves the test early or an exception passes through, and the
	// typed pointer array frees nothing by itself.
	~ObjectList()
	{
		for (INT_PTR i = 0; i < m_arr.GetSize(); i++)
			delete m_arr[i];
	}
	// Returns how many objects this one call added, not the total. When the conversion raises, no
	// count comes back, but whatever was added before stays in m_arr and is still deleted by the
	// destructor.
	INT_PTR Convert(const CDB2dUnit& unit)
	{
		const INT_PTR nBefore = m_arr.GetSize();
		unit.CreateGraphWndObject(m_arr);
		return m_arr.GetSize() - nBefore;
	}
	// The index counts from the first object the list ever received, so after a second Convert the
	// new objects follow the earlier ones.
	template <typename T>
	T* At(INT_PTR i)
	{
		CGraphWndObject* pObject = m_arr[i];
		EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(T))) << "object " << i;
		return static_cast<T*>(pObject);
	}
	CTypedPtrArray<CObArray, CGraphWndObject*> m_arr;
};

// Exact comparison is fine because the conversion is expected to pass coordinates on without
// arithmetic, or with whole numbers that a double holds exactly.
void ExpectPoint(const CDblPoint& pt, double x, double y)
{
	EXPECT_EQ(pt.x, x);
	EXPECT_EQ(pt.y, y);
}

} // namespace

TEST(Units2dGraphWnd, LineBecomesOneKitLine)
{
	// No kind is set, so this also relies on a new unit being a line.
	CDB2dUnit unit;
	unit.SetUnitCoord(1.25, 2.5, -3.75, 4.125);
	unit.SetLineAttr(PS_DASH, 5, RGB(1, 2, 3));
	ObjectList list;
	ASSERT_EQ(list.Convert(unit), 1);
	CGraphWndLine* pLine = list.At<CGraphWndLine>(0);
	ExpectPoint(pLine->m_ptStart, 1.25, 2.5);
	ExpectPoint(pLine->m_ptEnd, -3.75, 4.125);
	EXPECT_EQ(pLine->m_clrColor, RGB(1, 2, 3));
	EXPECT_EQ(pLine->m_nLineStyle, PS_DASH);
}

TEST(Units2dGraphWnd, QuadrilateralBecomesAClosedFivePointOutline)
{
	// The filled flag must make no difference: both passes expect the same outline.
	for (int bFilled : {0, 1})
	{
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_QUAD);
		double quad[8] = {0, 0, 4, 0, 5, 3, -1, 2};
		unit.SetUnitCoord(quad);
		unit.SetLineAttr(PS_DOT, 3, RGB(9, 8, 7));
		unit.EnableFilled(bFilled);
		ObjectList list;
		ASSERT_EQ(list.Convert(unit), 1);
		CGraphWndPolyline* pPolyline = list.At<CGraphWndPolyline>(0);
		ASSERT_EQ(pPolyline->m_arrPoints.GetSize(), 5);
		// The index wraps at four, so point 4 is compared with corner 0, here (0, 0), which closes
		// the outline.
		for (int i = 0; i < 5; i++)
			ExpectPoint(pPolyline->m_arrPoints[i], quad[2 * (i % 4)], quad[2 * (i % 4) + 1]);
		EXPECT_EQ(pPolyline->m_nPolylineFlag, 0);
		EXPECT_EQ(pPolyline->m_clrColor, RGB(9, 8, 7));
		EXPECT_EQ(pPolyline->m_nLineStyle, PS_DOT);
	}
}

TEST(Units2dGraphWnd, PolylineKeepsItsPointsAndMayBeEmpty)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_POLYLINE);
	unit.SetLineAttr(0, 0, RGB(0, 0, 255));
	ObjectList list;
	// A polyline without points still yields an object, unlike a text without characters.
	ASSERT_EQ(list.Convert(unit), 1);
	EXPECT_EQ(list.At<CGraphWndPolyline>(0)->m_arrPoints.GetSize(), 0);

	CArray<double, double> arrX, arrY;
	unit.SetUnitCoord(*FillDoubles(arrX, {0.5, 1.5, 2.5}), *FillDoubles(arrY, {-1, 1, -1}));
	ASSERT_EQ(list.Convert(unit), 1);
	// Index 1, because the empty polyline of the first conversion still sits at index 0.
	CGraphWndPolyline* pPolyline = list.At<CGraphWndPolyline>(1);
	ASSERT_EQ(pPolyline->m_arrPoints.GetSize(), 3);
	ExpectPoint(pPolyline->m_arrPoints[2], 2.5, -1);
	EXPECT_EQ(pPolyline->m_clrColor, RGB(0, 0, 255));
}

TEST(Units2dGraphWnd, PolylineWithShortYArrayRaisesAndTheObjectStaysWithTheCaller)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_POLYLINE);
	// The members are filled directly to get two x values against one y value.
	unit.m_arrPolyX.Add(1);
	unit.m_arrPolyX.Add(2);
	unit.m_arrPolyY.Add(3);
	ObjectList list;
	EXPECT_TRUE(RaisesInvalidArg([&] { list.Convert(unit); }));
	// The object is in the array before its points are copied. The first point has both
	// coordinates and is stored; reading the second y raises, so one object with one point remains
	// for the caller to delete.
	ASSERT_EQ(list.m_arr.GetSize(), 1);
	EXPECT_EQ(list.At<CGraphWndPolyline>(0)->m_arrPoints.GetSize(), 1);
}

TEST(Units2dGraphWnd, TextBecomesAFixedTextWithTheUnitsAttributes)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_TEXT);
	unit.SetTextAttr(3, 4, CString("Pier 2"), RGB(10, 20, 30), TA_CENTER | TA_BOTTOM);
	// The underline argument is 2 and not 1, so the check below accepts any nonzero value as
	// underlined.
	unit.SetFontAttr(900, 450, 2);
	ObjectList list;
	ASSERT_EQ(list.Convert(unit), 1);
	CGraphWndFixedText* pText = list.At<CGraphWndFixedText>(0);
	EXPECT_STREQ(pText->m_strText, "Pier 2");
	ExpectPoint(pText->m_ptPosition, 3, 4);
	// The test sets neither this size nor the Arial face checked below; both must be there without
	// the caller asking for them.
	EXPECT_EQ(pText->m_nSize, 10);
	EXPECT_EQ(pText->m_nEscapement, 900);
	EXPECT_EQ(pText->m_nOrientation, 450);
	EXPECT_TRUE(pText->m_bUnderline);
	EXPECT_STREQ(pText->m_strFaceName, "Arial");
	EXPECT_EQ(pText->m_nAlign, static_cast<UINT>(TA_CENTER | TA_BOTTOM));
	EXPECT_EQ(pText->m_clrColor, RGB(10, 20, 30));

	// With its text emptied the same unit adds nothing, so the count of new objects is 0 although
	// the list still holds the first one.
	unit.m_strText.Empty();
	EXPECT_EQ(list.Convert(unit), 0);
}

TEST(Units2dGraphWnd, CircleTextBecomesACircleOfRadiusOneAndATextOnItsTop)
{
	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_CIRCLETEXT);
	unit.SetTextAttr(1000, 2000, CString(), RGB(200, 0, 0), TA_BASELINE);
	ObjectList list;
	ASSERT_EQ(list.Convert(unit), 2);
	CGraphWndCircle* pCircle = list.At<CGraphWndCircle>(0);
	ExpectPoint(pCircle->m_ptCenter, 1000, 2000);
	EXPECT_EQ(pCircle->m_dRadius, 1.0);
	EXPECT_EQ(pCircle->m_clrColor, RGB(200, 0, 0));
	CGraphWndFixedText* pText = list.At<CGraphWndFixedText>(1);
	// The anchor is the top of the circle: centre y 2000 plus radius 1 gives 2001.
	ExpectPoint(pText->m_ptPosition, 1000, 2001);
	// The empty string does not suppress the text object here, in contrast to the plain text kind.
	EXPECT_TRUE(pText->m_strText.IsEmpty());
	EXPECT_EQ(pText->m_clrColor, RGB(200, 0, 0));
	EXPECT_EQ(pText->m_nAlign, static_cast<UINT>(TA_BASELINE));
	EXPECT_FALSE(pText->m_bUnderline);
}

TEST(Units2dGraphWnd, KindsWithoutKitCounterpartAndSuppressedShapesGiveNothing)
{
	// The first six rows have the shape flag on and still give nothing because of their kind, the
	// raw numbers 6, 9 and -3 included. The last two are kinds that do convert, silenced by the
	// flag alone.
	const struct
	{
		int nType;
		int bDrawShape;
	} cases[] = {
	    {UNIT2D_MEMBER, 1}, {UNIT2D_SUPPORT, 1},    {UNIT2D_LOAD, 1}, {6, 1}, {9, 1}, {-3, 1},
	    {UNIT2D_LINE, 0},   {UNIT2D_CIRCLETEXT, 0},
	};
	for (const auto& c : cases)
	{
		CDB2dUnit unit;
		unit.SetUnitType(static_cast<UNIT2DTYPE>(c.nType));
		// Coordinates, load and text are all supplied, so an empty result cannot be put down to
		// missing data.
		unit.SetUnitCoord(0, 0, 10, 10);
		unit.SetUnitLoad(1, 0, 0, 10, 10, 1, 1, 0, 0);
		unit.SetTextAttr(1, 1, CString("x"), 0, 0);
		unit.SetUnitNumber(1, 2, 3, 1, 0, c.bDrawShape);
		ObjectList list;
		EXPECT_EQ(list.Convert(unit), 0) << "kind " << c.nType << " shape " << c.bDrawShape;
	}
}

TEST(Units2dGraphWnd, DrawAndLabelFlagsDoNotAffectConversionAndObjectsAreAppended)
{
	CDB2dUnit unit;
	unit.SetUnitDrawFlag(0);
	unit.SetUnitLabelFlag(1);
	ObjectList list;
	// Stands for an object the caller already had. The list takes ownership of it, and the
	// conversion must leave it at index 0 and append behind it.
	CGraphWndLine* pEarlier = new CGraphWndLine;
	list.m_arr.Add(pEarlier);
	ASSERT_EQ(list.Convert(unit), 1);
	EXPECT_EQ(list.m_arr[0], pEarlier);
	list.At<CGraphWndLine>(1);
}
