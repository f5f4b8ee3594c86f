// Picking: hit tests in 2D and 3D, the selection by injected clicks and
// keys, and its highlight on screen but never on paper. The value probe has
// a file of its own.
#include "ViewPickingSupport.h"
#include "../ViewPrivateHandlers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <ziz/dc.h>
#include <ziz/desktop.h>
#include <ziz/input.h>
#include <ziz/record_device.h>

using namespace pick_test;

TEST(ViewPicking, HitsTheNearestUnitMembersFirst)
{
	ViewPtr pView = NewPickView();
	CScene2D scene;
	scene.ShowIn(*pView);

	struct
	{
		CPoint pt;
		VIEWHITKIND nKind;
		INT_PTR nIndex;
		DWORD dwNo;
		double dStation;
	} const kCases[] = {
	    {{100, 100}, VIEWHIT_MEMBER, 0, 11, 0.0},  // start
	    {{296, 101}, VIEWHIT_MEMBER, 0, 11, 0.98}, // near the end, beside the support there
	    {{301, 99}, VIEWHIT_SUPPORT, 2, 21, 0.0},  // the support's own point, on the end
	    {{200, 101}, VIEWHIT_MEMBER, 0, 11, 0.5},  // midspan
	    {{150, 104}, VIEWHIT_MEMBER, 0, 11, 0.25}, // between the two, nearer the first
	    {{150, 106}, VIEWHIT_MEMBER, 1, 12, 0.25}, // nearer the second
	    {{304, 103}, VIEWHIT_MEMBER, 0, 11, 1.0},  // past the end, still within reach
	    {{52, 203}, VIEWHIT_SUPPORT, 3, 22, 0.0},  {{200, 53}, VIEWHIT_LOAD, 4, 31, 0.0},
	    {{351, 249}, VIEWHIT_TEXT, 5, 0, 0.0},     {{360, 150}, VIEWHIT_CIRCLE, 6, 0, 0.0}, // inside the circle's rim
	    {{50, 150}, VIEWHIT_NONE, -1, 0, 0.0},                                              // on nothing
	    {{200, 130}, VIEWHIT_NONE, -1, 0, 0.0},                                             // beyond the tolerance
	};
	for (const auto& c : kCases)
	{
		SCOPED_TRACE(testing::Message() << "at " << c.pt.x << ", " << c.pt.y);
		VIEWHITINFO hit;
		EXPECT_EQ(pView->HitTest(c.pt, &hit) != FALSE, c.nKind != VIEWHIT_NONE);
		EXPECT_EQ(hit.nKind, c.nKind);
		EXPECT_EQ(hit.nIndex, c.nIndex);
		EXPECT_EQ(hit.dwUnitNo, c.dwNo);
		if (c.nKind == VIEWHIT_MEMBER)
		{
			EXPECT_NEAR(hit.dStation, c.dStation, 1e-9);
			// The point on the axis, in the unit's coordinates.
			EXPECT_NEAR(hit.dAxisX, LogicalX(100 + 200 * c.dStation), 1e-6);
			EXPECT_NEAR(hit.dAxisY, LogicalY(c.nIndex == 0 ? 100 : 110), 1e-6);
		}
	}
	// A wider reach finds the member that a narrow one misses.
	VIEWHITINFO hit;
	EXPECT_FALSE(pView->HitTest(CPoint(200, 120), &hit, 6));
	EXPECT_TRUE(pView->HitTest(CPoint(200, 120), &hit, 12));
	EXPECT_EQ(hit.nIndex, 1);
}

TEST(ViewPicking, IndexFollowsPanZoomAndRefit)
{
	// A view in the kit's own document mapping: a pan and a zoom move the
	// member on the screen, and the hit test finds it where it is now.
	class CKitView : public CTestView
	{
	public:
		void OnPrepareDC(CDC* pDC, CPrintInfo* /*pInfo*/) override { ApplyDocumentMapping(pDC); }
	};
	std::unique_ptr<CKitView, CViewDeleter> pView(new CKitView);
	CreateTestWindow(pView.get(), kWidth, kHeight);
	CDB2dUnit member;
	member.SetUnitType(UNIT2D_MEMBER);
	member.SetUnitCoord(0.0, 0.0, 1000.0, 0.0);
	member.SetUnitNumber(5, 0, 0, 0, 0, 0);
	CDB2dUnit corner;
	corner.SetUnitType(UNIT2D_LINE);
	corner.SetUnitCoord(0.0, -500.0, 1000.0, 500.0);
	pView->Add2DObject(&member);
	pView->Add2DObject(&corner);
	pView->ShowAll();

	auto expectMemberAt = [&](int xDoc, double dStation) {
		CPoint pt(xDoc, 0);
		pView->DocToClient(pt);
		VIEWHITINFO hit;
		EXPECT_TRUE(pView->HitTest(pt, &hit));
		EXPECT_EQ(hit.dwUnitNo, 5u);
		EXPECT_NEAR(hit.dStation, dStation, 0.01);
		return pt;
	};
	const CPoint ptBefore = expectMemberAt(500, 0.5);
	for (int i = 0; i < 4; ++i)
		pView->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
	const CPoint ptPanned = expectMemberAt(500, 0.5);
	EXPECT_GT(std::abs(ptPanned.y - ptBefore.y), 12);
	EXPECT_FALSE(pView->HitTest(ptBefore, NULL));

	CPoint ptScreen(kWidth / 2, kHeight / 4);
	pView->ClientToScreen(&ptScreen);
	ziz::InjectWheel(WHEEL_DELTA, ptScreen.x, ptScreen.y);
	ziz::PumpMessages();
	expectMemberAt(250, 0.25);

	// Units the host moves: the view knows once told.
	member.Translate(0.0, 200.0);
	pView->InvalidatePickIndex();
	CPoint ptMoved(500, 200);
	pView->DocToClient(ptMoved);
	EXPECT_TRUE(pView->HitTest(ptMoved, NULL));
}

TEST(ViewPicking, ThreeDimensionalHitsTakeTheFrontMostAfterATurn)
{
	// Two members along x, one in front of the other seen from +z, with the
	// turning point between them; the view's own mapping is kept out.
	class CView3D : public CTestView
	{
	};
	std::unique_ptr<CView3D, CViewDeleter> p3D(new CView3D);
	CreateTestWindow(p3D.get(), kWidth, kHeight);
	std::unique_ptr<CDB3dUnit> pFront(NewMember3D(100, 150, 50, 300, 150, 50));
	std::unique_ptr<CDB3dUnit> pBack(NewMember3D(100, 150, -50, 300, 150, -50));
	std::unique_ptr<CDB3dUnit> pAside(NewMember3D(100, 154, -60, 300, 154, -60));
	pFront->m_dwUnitNo = 1;
	pBack->m_dwUnitNo = 2;
	pAside->m_dwUnitNo = 3;
	p3D->Add3DObject(pFront.get());
	p3D->Add3DObject(pBack.get());
	p3D->Add3DObject(pAside.get());
	p3D->Set3DFlag(1);
	p3D->SetReference(200, 150, 0, 0, 0, 0);

	VIEWHITINFO hit;
	ASSERT_TRUE(p3D->HitTest(CPoint(150, 150), &hit));
	EXPECT_TRUE(hit.b3D);
	EXPECT_EQ(hit.dwUnitNo, 1u);
	EXPECT_NEAR(hit.dStation, 0.25, 1e-9);
	EXPECT_NEAR(hit.dAxisZ, 50, 1e-9);
	// On the member aside, 4 pixels from the front one: the nearer wins.
	ASSERT_TRUE(p3D->HitTest(CPoint(150, 154), &hit));
	EXPECT_EQ(hit.dwUnitNo, 3u);

	// Half a turn about the vertical: the back member comes to the front,
	// running the other way.
	p3D->SetReference(200, 150, 0, 0, 180, 0);
	ASSERT_TRUE(p3D->HitTest(CPoint(150, 150), &hit));
	EXPECT_EQ(hit.dwUnitNo, 2u);
	EXPECT_NEAR(hit.dStation, 0.75, 1e-6);
	EXPECT_NEAR(hit.dAxisX, 250, 1e-6);
	EXPECT_GT(hit.dDepth, 0);
}

TEST(ViewPicking, ClicksAndEscapeSelectAndNotifyTheOwner)
{
	ViewPtr pView = NewPickView();
	CScene2D scene;
	scene.ShowIn(*pView);

	Click(*pView, CPoint(200, 100));
	ASSERT_EQ(pView->m_notices.size(), 1u);
	EXPECT_EQ(pView->m_notices[0].arrSelected, std::vector<INT_PTR>{0});
	EXPECT_TRUE(pView->m_notices[0].bClicked);
	EXPECT_EQ(pView->m_notices[0].nClicked, 0);

	// A click elsewhere selects that instead, Ctrl+click adds.
	Click(*pView, CPoint(200, 110));
	Click(*pView, CPoint(52, 201), true);
	ASSERT_EQ(pView->m_notices.size(), 3u);
	EXPECT_EQ(pView->m_notices[1].arrSelected, std::vector<INT_PTR>{1});
	EXPECT_EQ(pView->m_notices[2].arrSelected, (std::vector<INT_PTR>{1, 3}));
	EXPECT_TRUE(pView->IsSelected(3));
	EXPECT_FALSE(pView->IsSelected(0));

	// Escape clears, with a notice naming no unit; a second Escape has
	// nothing to clear.
	ziz::InjectKeyPress(VK_ESCAPE);
	ziz::InjectKeyPress(VK_ESCAPE);
	ziz::PumpMessages();
	ASSERT_EQ(pView->m_notices.size(), 4u);
	EXPECT_TRUE(pView->m_notices[3].arrSelected.empty());
	EXPECT_FALSE(pView->m_notices[3].bClicked);

	// A click on nothing clears as well; with nothing selected it says
	// nothing.
	Click(*pView, CPoint(200, 100));
	Click(*pView, CPoint(20, 20));
	Click(*pView, CPoint(20, 20));
	ASSERT_EQ(pView->m_notices.size(), 6u);
	EXPECT_TRUE(pView->m_notices[5].arrSelected.empty());

	// The host's own selection is kept without a notice.
	CArray<INT_PTR, INT_PTR> arrSet;
	arrSet.Add(4);
	arrSet.Add(0);
	arrSet.Add(4);
	pView->SetSelection(arrSet);
	CArray<INT_PTR, INT_PTR> arrGot;
	pView->GetSelection(arrGot);
	ASSERT_EQ(arrGot.GetSize(), 2);
	EXPECT_EQ(arrGot.GetAt(0), 4);
	EXPECT_EQ(arrGot.GetAt(1), 0);
	EXPECT_EQ(pView->m_notices.size(), 6u);
}

namespace
{
std::shared_ptr<ziz::RecordDevice> PaintOn(CPickView& view, bool bPrinter)
{
	ziz::DeviceCaps caps;
	caps.widthPixels = bPrinter ? 2480 : kWidth;
	caps.heightPixels = bPrinter ? 3508 : kHeight;
	if (bPrinter)
	{
		caps.logPixelsX = caps.logPixelsY = 300;
		caps.technology = ziz::Technology::RasterPrinter;
		caps.printing = true;
	}
	std::shared_ptr<ziz::RecordDevice> pDevice;
	CDC dc;
	dc.Attach(ziz::CreateRecordDC(caps, pDevice));
	view.OnPrepareDC(&dc, NULL);
	view.OnDraw(&dc);
	::DeleteDC(dc.Detach());
	return pDevice;
}

// The records of a drawing as kinds, device points, pen widths and colours.
std::vector<std::string> Describe(const ziz::RecordDevice& device)
{
	std::vector<std::string> arr;
	for (const ziz::Record& r : device.Records())
	{
		std::string s = ziz::ToString(r.kind);
		for (const auto& p : r.points.device)
			s += " " + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
		s += " pen " + std::to_string(r.state.pen.logicalWidth) + " " + std::to_string(r.state.pen.colour) + " " +
		     r.text;
		arr.push_back(s);
	}
	return arr;
}
} // namespace

TEST(ViewPicking, SelectionIsHighlightedOnScreenAndNeverPrinted)
{
	ViewPtr pView = NewPickView();
	CScene2D scene;
	scene.ShowIn(*pView);
	const std::vector<std::string> arrScreenPlain = Describe(*PaintOn(*pView, false));
	const std::vector<std::string> arrPaperPlain = Describe(*PaintOn(*pView, true));

	Click(*pView, CPoint(200, 100));
	Click(*pView, CPoint(50, 200), true);
	const std::vector<std::string> arrScreen = Describe(*PaintOn(*pView, false));
	// On screen: the drawing as it was, then the member's axis and a ring
	// round the support with the 3-pixel orange pen.
	const std::string strPen = " pen 3 " + std::to_string(RGB(255, 128, 0)) + " ";
	std::vector<std::string> arrExpected = arrScreenPlain;
	arrExpected.push_back("Polyline 100,100 300,100" + strPen);
	arrExpected.push_back("Ellipse 43,193 58,208" + strPen);
	EXPECT_EQ(arrScreen, arrExpected);

	// On paper the page is the same with or without a selection.
	EXPECT_EQ(Describe(*PaintOn(*pView, true)), arrPaperPlain);

	pView->SetSelectionColor(RGB(0, 0, 255));
	const std::vector<std::string> arrBlue = Describe(*PaintOn(*pView, false));
	EXPECT_NE(arrBlue.back().find(" pen 3 " + std::to_string(RGB(0, 0, 255)) + " "), std::string::npos);
}

namespace
{
// A 3D host view that routes clicks and keys and draws the overlay.
class CTurningView : public CTestView
{
public:
	void OnDraw(CDC* pDC) override { DrawOverlay(pDC); }
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTurningView, CTestView)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()
} // namespace

TEST(ViewPicking, SelectionSurvivesTurningTheModel)
{
	std::unique_ptr<CTurningView, CViewDeleter> pView(new CTurningView);
	CreateTestWindow(pView.get(), kWidth, kHeight);
	std::unique_ptr<CDB3dUnit> pMember(NewMember3D(100, 150, 0, 300, 150, 0));
	pView->Add3DObject(pMember.get());
	pView->Set3DFlag(1);
	pView->SetReference(200, 150, 0, 0, 0, 0);
	Click(*pView, CPoint(250, 150));
	ASSERT_TRUE(pView->IsSelected(0));

	for (int i = 0; i < 8; ++i)
		ziz::InjectKeyPress(VK_LEFT);
	ziz::PumpMessages();
	EXPECT_TRUE(pView->IsSelected(0));

	// The highlight follows the member to where the turn took it.
	ziz::DeviceCaps caps;
	caps.widthPixels = kWidth;
	caps.heightPixels = kHeight;
	std::shared_ptr<ziz::RecordDevice> pScreen;
	CDC dc;
	dc.Attach(ziz::CreateRecordDC(caps, pScreen));
	pView->OnDraw(&dc);
	::DeleteDC(dc.Detach());
	ASSERT_EQ(pScreen->Records().size(), 1u);
	const std::vector<ziz::DevicePoint>& arrPoints = pScreen->Records()[0].points.device;
	ASSERT_EQ(arrPoints.size(), 2u);
	const CPoint ptStart = pMember->GetPoint(100, 150, 0), ptEnd = pMember->GetPoint(300, 150, 0);
	EXPECT_NEAR(arrPoints[0].x, ptStart.x, 1.0);
	EXPECT_NEAR(arrPoints[0].y, ptStart.y, 1.0);
	EXPECT_NEAR(arrPoints[1].x, ptEnd.x, 1.0);
	EXPECT_NEAR(arrPoints[1].y, ptEnd.y, 1.0);
	EXPECT_LT(arrPoints[1].x - arrPoints[0].x, 190); // turned: shorter on the screen
}

TEST(ViewPicking, GridFindsWhatMeasuringEveryMemberFinds)
{
	// Members of every length and direction, many reaching far outside the
	// client area; at random points the hit test must name the member that
	// measuring the distance to each of them names.
	ViewPtr pView = NewPickView();
	std::mt19937 random(7);
	std::uniform_real_distribution<double> x(-200, kWidth + 200), y(-200, kHeight + 200), len(0, 400),
	    angle(0, 6.283185307179586);
	std::vector<std::unique_ptr<CDB2dUnit>> arrMembers;
	struct CSegment
	{
		double x1, y1, x2, y2;
	};
	std::vector<CSegment> arrSegments;
	for (int i = 0; i < 3000; ++i)
	{
		const double x1 = x(random), y1 = y(random), l = i % 10 == 0 ? 4 * len(random) : len(random) / 8,
		             a = angle(random);
		const CSegment s = {x1, y1, x1 + l * std::cos(a), y1 + l * std::sin(a)};
		arrSegments.push_back(s);
		arrMembers.push_back(Member(s.x1, s.y1, s.x2, s.y2, static_cast<DWORD>(i + 1)));
		pView->Add2DObject(arrMembers.back().get());
	}
	auto distance = [](const CSegment& s, double px, double py) {
		const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
		const double t = std::clamp(((px - s.x1) * dx + (py - s.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
		return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
	};
	std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1);
	int nCompared = 0, nHits = 0;
	for (int n = 0; n < 2000; ++n)
	{
		const CPoint pt(px(random), py(random));
		double dBest = 1e300, dSecond = 1e300;
		INT_PTR nBest = -1;
		for (size_t i = 0; i < arrSegments.size(); ++i)
		{
			const double d = distance(arrSegments[i], pt.x, pt.y);
			if (d < dBest)
			{
				dSecond = dBest;
				dBest = d;
				nBest = static_cast<INT_PTR>(i);
			}
			else if (d < dSecond)
				dSecond = d;
		}
		// Near ties and the tolerance's edge are left to rounding.
		if (dSecond - dBest < 1e-3 || std::fabs(dBest - 6) < 1e-3)
			continue;
		++nCompared;
		VIEWHITINFO hit;
		pView->HitTest(pt, &hit);
		const INT_PTR nExpected = dBest <= 6 ? nBest : -1;
		nHits += nExpected >= 0 ? 1 : 0;
		EXPECT_EQ(hit.nIndex, nExpected) << "at " << pt.x << ", " << pt.y << ", nearest " << dBest;
	}
	EXPECT_GT(nCompared, 1900);
	EXPECT_GT(nHits, 200);
}
