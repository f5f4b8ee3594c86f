// Keys, the coordinate read-out, the middle-button drag, the cursor, and how
// messages reach the view's handlers.
#include "ViewTestSupport.h"
#include "../ViewPrivateHandlers.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <ziz/desktop.h>
#include <ziz/input.h>

namespace
{
const double kStep = 0.043633230555555555;

using view_private::MouseMove;

void MButtonDown(CComponent2DGraphView& view, CPoint point)
{
	view_private::MButtonDown(view, MK_MBUTTON, point);
}

// A host's view that routes every public handler of the view.
class CRoutedView : public CTestView
{
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedView, CTestView)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

// Records the scroll messages the drag sends to the view's own window.
class CScrollSpyView : public CTestView
{
public:
	afx_msg void OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
	{
		m_scrolls.emplace_back(WM_HSCROLL, nSBCode);
	}
	afx_msg void OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
	{
		m_scrolls.emplace_back(WM_VSCROLL, nSBCode);
	}

	std::vector<std::pair<UINT, UINT>> m_scrolls;

	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollSpyView, CTestView)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

// A logical window of 2000 x -1000 units over 200 x 100 pixels, origin
// (-1000, 500): ten units per pixel, y up.
class CMappedView : public CTestView
{
public:
	void OnPrepareDC(CDC* pDC, CPrintInfo* /*pInfo*/) override
	{
		pDC->SetMapMode(MM_ANISOTROPIC);
		pDC->SetWindowExt(2000, -1000);
		pDC->SetViewportExt(200, 100);
		pDC->SetWindowOrg(-1000, 500);
	}
};

template <class TView>
class CWindowedView
{
public:
	explicit CWindowedView(int cx = 800, int cy = 600)
	    : m_pView(new TView)
	{
		CreateTestWindow(m_pView, cx, cy);
	}
	~CWindowedView() { DestroyTestWindow(m_pView); }
	TView* operator->() { return m_pView; }
	TView& operator*() { return *m_pView; }

private:
	TView* m_pView;
};

class ViewInteraction : public ::testing::Test
{
protected:
	void SetUp() override { ziz::ResetDesktop(); }
	void TearDown() override { ziz::ResetDesktop(); }
};

CRect UpdateRect(CWnd& wnd)
{
	CRect rect;
	::GetUpdateRect(wnd.m_hWnd, &rect, FALSE);
	return rect;
}

// Where the kit currently shows two client points: changes when it pans or zooms.
std::pair<CDblPoint, CDblPoint> KitPlacement(CGraphWnd& wnd)
{
	return {wnd.ClientToDocument(CPoint(0, 0)), wnd.ClientToDocument(CPoint(100, 100))};
}

bool SamePlacement(const std::pair<CDblPoint, CDblPoint>& a, const std::pair<CDblPoint, CDblPoint>& b)
{
	return a.first.x == b.first.x && a.first.y == b.first.y && a.second.x == b.second.x && a.second.y == b.second.y;
}
} // namespace

TEST_F(ViewInteraction, ArrowKeysTurnByOneStepPerMessage)
{
	struct Case
	{
		const char* pszName;
		std::vector<UINT> keys;
		bool bShift;
		double dX, dY, dZ;
	};
	const double dY0 = -1.5707963;
	const Case cases[] = {
	    {"4 x Left", {VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT}, false, 0, -1.7453292222222223, 0},
	    {"Shift+Left", {VK_LEFT}, true, 0, dY0, -kStep},
	    {"Right", {VK_RIGHT}, false, 0, dY0 + kStep, 0},
	    {"Shift+Right", {VK_RIGHT}, true, 0, dY0, kStep},
	    {"Up", {VK_UP}, false, -kStep, dY0, 0},
	    {"Shift+Up", {VK_UP}, true, -kStep, dY0, 0},
	    {"Down", {VK_DOWN}, false, kStep, dY0, 0},
	    {"Up, Down", {VK_UP, VK_DOWN}, false, 0, dY0, 0},
	};
	for (const Case& c : cases)
	{
		CWindowedView<CRoutedView> view;
		if (c.bShift)
			ziz::InjectKeyDown(VK_SHIFT);
		for (UINT nKey : c.keys)
			ziz::InjectKeyPress(nKey);
		if (c.bShift)
			ziz::InjectKeyUp(VK_SHIFT);
		ziz::PumpMessages();
		EXPECT_DOUBLE_EQ(c.dX, view->m_dAngleX) << c.pszName;
		EXPECT_DOUBLE_EQ(c.dY, view->m_dAngleY) << c.pszName;
		EXPECT_DOUBLE_EQ(c.dZ, view->m_dAngleZ) << c.pszName;
	}
}

TEST_F(ViewInteraction, ArrowKeyRepositionsThe3DUnitsAndRepaintsWithoutErasing)
{
	CWindowedView<CTestView> view;
	std::unique_ptr<CDB3dUnit> pUnit(NewMember3D(0, 0, 0, 1, 2, 3));
	view->Add3DObject(pUnit.get());
	::ValidateRect(view->m_hWnd, NULL);

	view->OnKeyDown(VK_RIGHT, 1, 0);

	EXPECT_TRUE(MatricesNear(view->m_matTransform, pUnit->m_matTransform, 0));
	CMatrix matExpected;
	ExpectedRotation(0, -1.5707963 + kStep, 0, matExpected);
	EXPECT_TRUE(MatricesNear(matExpected, view->m_matTransform, 1e-15));
	CRect rcClient;
	view->GetClientRect(&rcClient);
	EXPECT_EQ(rcClient, UpdateRect(*view));
	EXPECT_FALSE(ziz::GetUpdateErase(view->m_hWnd));
}

TEST_F(ViewInteraction, OtherKeysNeitherTurnNorRepaint)
{
	CWindowedView<CTestView> view;
	std::unique_ptr<CDB3dUnit> pUnit(NewMember3D(0, 0, 0, 1, 2, 3));
	view->Add3DObject(pUnit.get()); // keeps its own identity matrix
	::ValidateRect(view->m_hWnd, NULL);

	for (UINT nKey : {UINT('A'), UINT(VK_NEXT), UINT(VK_SHIFT)})
		view->OnKeyDown(nKey, 1, 0);

	EXPECT_TRUE(MatricesNear(CMatrix(), pUnit->m_matTransform, 0));
	EXPECT_EQ(-1.5707963, view->m_dAngleY);
	EXPECT_TRUE(UpdateRect(*view).IsRectEmpty());
}

TEST_F(ViewInteraction, UnroutedMessagesReachTheKitAlone)
{
	// The view's own map is empty: its key handler does not run, and a line
	// scroll is the kit's pan.
	CWindowedView<CTestView> plain;
	std::unique_ptr<CDB2dUnit> pUnit(NewPolylineUnit({0, 0, 100, 50}));
	plain->Add2DObject(pUnit.get());
	plain->ShowAll();
	auto before = KitPlacement(*plain);
	ziz::InjectKeyPress(VK_LEFT);
	ziz::PumpMessages();
	EXPECT_EQ(-1.5707963, plain->m_dAngleY);
	plain->SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
	EXPECT_FALSE(SamePlacement(before, KitPlacement(*plain)));

	// The kit keeps the lower left corner in place when the height changes.
	before = KitPlacement(*plain);
	plain->MoveWindow(0, 0, 800, 500);
	EXPECT_FALSE(SamePlacement(before, KitPlacement(*plain)));
}

TEST_F(ViewInteraction, RoutedMessagesReachTheViewsHandlers)
{
	CWindowedView<CRoutedView> routed;
	std::unique_ptr<CDB2dUnit> pUnit(NewPolylineUnit({0, 0, 100, 50}));
	routed->Add2DObject(pUnit.get());
	routed->ShowAll();
	auto before = KitPlacement(*routed);

	ziz::InjectKeyPress(VK_LEFT);
	ziz::PumpMessages();
	EXPECT_DOUBLE_EQ(-1.5707963 - kStep, routed->m_dAngleY);

	// The view's scroll handlers take the default processing, not the kit's pan.
	routed->SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
	routed->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
	EXPECT_TRUE(SamePlacement(before, KitPlacement(*routed)));
	// Sizing is the default processing too: the kit does not re-anchor.
	routed->MoveWindow(0, 0, 800, 500);
	EXPECT_TRUE(SamePlacement(before, KitPlacement(*routed)));
	// Erasing is claimed as done without painting.
	EXPECT_EQ(TRUE, routed->SendMessage(WM_ERASEBKGND, 0, 0));

	// The wheel is passed on to the kit, which zooms.
	CPoint ptScreen(400, 300);
	routed->ClientToScreen(&ptScreen);
	ziz::InjectWheel(WHEEL_DELTA, ptScreen.x, ptScreen.y);
	ziz::PumpMessages();
	EXPECT_FALSE(SamePlacement(before, KitPlacement(*routed)));
}

TEST_F(ViewInteraction, DoubleClickShowsAllWithOrWithoutAlt)
{
	for (bool bAlt : {false, true})
	{
		CWindowedView<CRoutedView> view;
		std::unique_ptr<CDB2dUnit> pUnit(NewPolylineUnit({0, 0, 100, 50}));
		view->Add2DObject(pUnit.get());
		view->ShowAll();
		auto shown = KitPlacement(*view);
		view->OnMouseWheel(0, WHEEL_DELTA, CPoint(10, 10));
		ASSERT_FALSE(SamePlacement(shown, KitPlacement(*view)));

		if (bAlt)
			ziz::InjectKeyDown(VK_MENU);
		CPoint ptScreen(50, 50);
		view->ClientToScreen(&ptScreen);
		ziz::InjectDoubleClick(ziz::MouseButton::Left, ptScreen.x, ptScreen.y);
		if (bAlt)
			ziz::InjectKeyUp(VK_MENU);
		ziz::PumpMessages();
		EXPECT_TRUE(SamePlacement(shown, KitPlacement(*view))) << (bAlt ? "with Alt" : "without Alt");
	}
}

TEST_F(ViewInteraction, ReadOutFollowsTheMappingAndTheScales)
{
	struct Case
	{
		bool bMapped;
		double dScaleX, dScaleY;
		CPoint point;
		const char* pszText;
	};
	const Case cases[] = {
	    {false, 1, 1, CPoint(12, 7), "[0012.000, 0007.000]"},
	    {false, 1000, 1000, CPoint(12, 7), "[0000.012, 0000.007]"},
	    {false, 4, -8, CPoint(50, 26), "[0012.500, -003.250]"},
	    {true, 1, 1, CPoint(12, 7), "[-880.000, 0430.000]"},
	};
	for (const Case& c : cases)
	{
		std::unique_ptr<CWindowedView<CTestView>> pPlain;
		std::unique_ptr<CWindowedView<CMappedView>> pMapped;
		CTestView* pView;
		if (c.bMapped)
		{
			pMapped = std::make_unique<CWindowedView<CMappedView>>();
			pView = &**pMapped;
		}
		else
		{
			pPlain = std::make_unique<CWindowedView<CTestView>>();
			pView = &**pPlain;
		}
		pView->SetScale(c.dScaleX, c.dScaleY);
		::ValidateRect(pView->m_hWnd, NULL);

		MouseMove(*pView, 0, c.point);

		EXPECT_STREQ(c.pszText, pView->m_strCoord);
		// Only the read-out strip at the top is invalidated, with erasing.
		EXPECT_EQ(CRect(0, 0, 795, 30), UpdateRect(*pView));
		EXPECT_TRUE(ziz::GetUpdateErase(pView->m_hWnd));
	}
}

TEST_F(ViewInteraction, MiddleButtonDragScrollsOneLinePerAxisAndEvent)
{
	CWindowedView<CScrollSpyView> view;
	using Scroll = std::pair<UINT, UINT>;
	const Scroll kLeft{WM_HSCROLL, SB_LINELEFT}, kRight{WM_HSCROLL, SB_LINERIGHT};
	const Scroll kUp{WM_VSCROLL, SB_LINEUP}, kDown{WM_VSCROLL, SB_LINEDOWN};
	struct Step
	{
		CPoint point;
		std::vector<Scroll> scrolls;
		CPoint ptAnchor;
	};
	const Step steps[] = {
	    {CPoint(104, 100), {}, CPoint(100, 100)}, // 4 < 5
	    {CPoint(105, 100), {kLeft}, CPoint(105, 100)},
	    {CPoint(90, 120), {kRight}, CPoint(90, 120)}, // dy from the new anchor
	    {CPoint(90, 125), {kUp}, CPoint(90, 125)},
	    {CPoint(92, 100), {kDown}, CPoint(92, 100)},
	    {CPoint(88, 104), {}, CPoint(92, 100)},
	};

	MButtonDown(*view, CPoint(100, 100));
	EXPECT_EQ(100.0, view->m_dLastMouseX);
	EXPECT_EQ(100.0, view->m_dLastMouseY);
	for (const Step& step : steps)
	{
		view->m_scrolls.clear();
		::SetCursor(NULL);
		MouseMove(*view, MK_MBUTTON, step.point);
		EXPECT_EQ(step.scrolls, view->m_scrolls) << step.point.x << ", " << step.point.y;
		EXPECT_EQ(step.ptAnchor.x, view->m_dLastMouseX);
		EXPECT_EQ(step.ptAnchor.y, view->m_dLastMouseY);
		EXPECT_EQ(::LoadCursor(NULL, IDC_HAND), ::GetCursor());
	}

	// Without the middle button a move only rewrites the read-out.
	view->m_scrolls.clear();
	::SetCursor(NULL);
	MouseMove(*view, MK_LBUTTON, CPoint(400, 400));
	EXPECT_TRUE(view->m_scrolls.empty());
	EXPECT_STREQ("[0400.000, 0400.000]", view->m_strCoord);
	EXPECT_EQ(92.0, view->m_dLastMouseX);
	EXPECT_EQ(NULL, ::GetCursor());
}

TEST_F(ViewInteraction, SetCursorIsTheHandThenTheKitsHandling)
{
	CWindowedView<CTestView> view;
	CTestView& v = *view;
	::SetCursor(NULL);
	const BOOL bView = view_private::SetCursor(v, &v, HTCLIENT, WM_MOUSEMOVE);
	const HCURSOR hViewCursor = ::GetCursor();

	// The same as the kit's own handling starting from the hand cursor.
	::SetCursor(::LoadCursor(NULL, IDC_HAND));
	const BOOL bKit = v.CGraphWnd::OnSetCursor(&v, HTCLIENT, WM_MOUSEMOVE);
	EXPECT_EQ(bKit, bView);
	EXPECT_EQ(::GetCursor(), hViewCursor);
}

// The caller's preconditions (nonzero divisors and scales) broken on purpose:
// the results are IEEE infinities and NaNs, never undefined behaviour (the
// test runs under the sanitizers).
TEST_F(ViewInteraction, BrokenPreconditionsStayDefined)
{
	CWindowedView<CTestView> view;
	std::unique_ptr<CDB2dUnit> p2D(NewMemberWithEffects(-30, 10));
	view->Add2DObject(p2D.get());
	view->Prepare2DData(0);
	EXPECT_TRUE(std::isinf(view->GetEffectScale()));
	EXPECT_TRUE(std::isinf(p2D->m_dEffectScale));

	view->SetScale(0, 0);
	MouseMove(*view, 0, CPoint(12, 0)); // 12/0 and 0/0; the sign of the NaN is the processor's
	EXPECT_THAT(view->m_strCoord.GetString(), ::testing::MatchesRegex(R"(\[     inf,     -?nan\])"));

	std::unique_ptr<CDB3dUnit> p3D(NewMember3D(0, 0, 0, 100, 50, 20));
	view->Add3DObject(p3D.get());
	view->Set3DFlag(1);
	view->Prepare3DData(0);
	EXPECT_TRUE(std::isinf(p3D->m_dEffectScale));

	// A zero fitting scale turns the reference point into infinities; NaN
	// angles make every matrix element NaN, and the units are measured with it.
	view->SetExtScale(0, 0, 0, 0);
	double x, y, z, ax, ay, az;
	view->SetReference(1, 2, 3, 0, 0, 0);
	view->GetReference(x, y, z, ax, ay, az);
	EXPECT_FALSE(std::isfinite(x));
	view->SetReference(1, 2, 3, NAN, NAN, NAN);
	EXPECT_TRUE(std::isnan(p3D->m_matTransform.m_dMatrix[0][0]));
	view->SetUnitRect();
	view->Draw3DBridge();
	view->OnKeyDown(VK_LEFT, 1, 0);
}
