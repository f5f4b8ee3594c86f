// C3dAxis::Draw: the origin in the view's lower-left corner in document
// coordinates, the three green lines, the red letters at their ends, the
// end points moved on every call, and the DC left as found.
#include "Draw3dTestSupport.h"

#include "3dAxis.h"

using ::testing::ElementsAre;

namespace
{
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kRed = RGB(255, 0, 0);

// A view window whose client area is 400 x 300 pixels.
class Draw3dAxis : public ::testing::Test
{
protected:
	void SetUp() override
	{
		pView = new CDrawTestView;
		ASSERT_TRUE(pView->CreateEx(0, NULL, "axis", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), NULL, 0));
		CRect rc;
		pView->GetClientRect(&rc);
		ASSERT_EQ(rc.Size(), CSize(400, 300));
	}
	void TearDown() override
	{
		if (pView->GetSafeHwnd() != NULL)
			pView->DestroyWindow();
		delete static_cast<CObject*>(pView);
	}

	// Projects with the identity on dc and draws, checking the DC state.
	void ProjectAndDraw(CRecordDC& dc)
	{
		axis.Project(CMatrix(), &dc);
		Draw(dc);
	}
	void Draw(CRecordDC& dc)
	{
		const DCSnapshot before = Snapshot(dc);
		axis.Draw(&dc, pView);
		EXPECT_EQ(Snapshot(dc), before);
	}

	CDrawTestView* pView = NULL;
	C3dAxis axis;
};

std::vector<Segment> AxisLines(CPoint ptOrigin, CPoint ptX, CPoint ptY, CPoint ptZ, COLORREF clr)
{
	return {{ptOrigin, ptX, clr}, {ptOrigin, ptY, clr}, {ptOrigin, ptZ, clr}};
}
} // namespace

TEST_F(Draw3dAxis, OriginFortyPixelsFromTheLeftAndBottomWithLettersAtTheEnds)
{
	CRecordDC dc;
	CPen penBefore(PS_DOT, 0, RGB(1, 2, 3));
	dc.SelectObject(&penBefore);
	dc.SetTextColor(RGB(4, 5, 6));
	dc.SetBkMode(OPAQUE);
	ProjectAndDraw(dc);

	EXPECT_EQ(axis.m_ptOrigin, CPoint(40, 260));
	EXPECT_EQ(Segments(dc), AxisLines({40, 260}, {90, 260}, {40, 310}, {40, 260}, kGreen));
	const std::vector<Label> labels = Labels(dc);
	EXPECT_THAT(labels,
	            ElementsAre(Label{"X", {90, 260}, kRed}, Label{"Y", {40, 310}, kRed}, Label{"Z", {40, 260}, kRed}));
	for (const ziz::Record& r : dc.GetRecords())
		if (r.kind == ziz::PrimitiveKind::Text)
		{
			EXPECT_FALSE(r.state.bkOpaque);
		}
	EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST_F(Draw3dAxis, OriginIsConvertedToDocumentCoordinatesByTheView)
{
	pView->m_ptDocOrg = CPoint(1000, -500);
	CRecordDC dc;
	dc.SetWindowOrg(1000, -500);
	ProjectAndDraw(dc);
	EXPECT_EQ(axis.m_ptOrigin, CPoint(1040, -240));
	EXPECT_EQ(Segments(dc), AxisLines({1040, -240}, {1090, -240}, {1040, -190}, {1040, -240}, kGreen));
	// Drawn where the client area's corner is: 40 pixels in, 40 up.
	EXPECT_EQ(dc.GetRecords().at(0).points.device.at(0).x, 40);
	EXPECT_EQ(dc.GetRecords().at(0).points.device.at(0).y, 260);
}

TEST_F(Draw3dAxis, SecondDrawWithoutProjectShiftsTheEndsAgain)
{
	CRecordDC dc;
	ProjectAndDraw(dc);
	dc.ClearRecords();
	Draw(dc);
	EXPECT_EQ(Segments(dc), AxisLines({40, 260}, {130, 520}, {80, 570}, {80, 520}, kGreen));
	EXPECT_THAT(Labels(dc),
	            ElementsAre(Label{"X", {130, 520}, kRed}, Label{"Y", {80, 570}, kRed}, Label{"Z", {80, 520}, kRed}));
}

TEST_F(Draw3dAxis, EachLetterSitsAtItsOwnLineEnd)
{
	// Rotated about Y: the X tip falls onto the origin, Z lies 49 along +x.
	CRecordDC dc;
	CMatrix m;
	m.SetRotation(2, 1.5707963);
	axis.Project(m, &dc);
	Draw(dc);
	EXPECT_EQ(Segments(dc), AxisLines({40, 260}, {40, 260}, {40, 310}, {89, 260}, kGreen));
	EXPECT_THAT(Labels(dc),
	            ElementsAre(Label{"X", {40, 260}, kRed}, Label{"Y", {40, 310}, kRed}, Label{"Z", {89, 260}, kRed}));
}

TEST_F(Draw3dAxis, PrintingDrawsInBlack)
{
	CRecordDC dc(800, 600, 96, TRUE);
	ProjectAndDraw(dc);
	for (const Segment& s : Segments(dc))
		EXPECT_EQ(s.clrPen, 0u);
	for (const Label& l : Labels(dc))
		EXPECT_EQ(l.clrText, 0u);
}
