// Keeping the turned 3D model fitted: the window fitted to everything the
// units draw (diagrams and texts beyond the members' extents), refitted after
// every turn, double click and on request, while the extents' own fit keeps
// its behaviour.
#include "ViewTestSupport.h"

#include <string>
#include <vector>

#include <afxgdi.h>
#include <ziz/desktop.h>
#include <ziz/input.h>
#include <ziz/record_device.h>

namespace
{

const int kClientWidth = 600;
const int kClientHeight = 400;

// A host that shows the fitted logical window on its client area, as
// SetUnitRect and Fit3DDrawing define it, and routes the view's keys and
// double click.
class CFittedView : public CTestView
{
public:
	void OnPrepareDC(CDC* pDC, CPrintInfo* /*pInfo*/) override
	{
		pDC->SetMapMode(MM_ANISOTROPIC);
		pDC->SetWindowOrg(m_ptWindowOrg);
		pDC->SetWindowExt(m_sizeWindowExt.cx != 0 ? m_sizeWindowExt.cx : 1,
		                  m_sizeWindowExt.cy != 0 ? m_sizeWindowExt.cy : -1);
		pDC->SetViewportExt(kClientWidth, kClientHeight);
	}
	using CComponent2DGraphView::Draw3DUnits;

	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFittedView, CTestView)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

class ViewKeepFitted : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ziz::ResetDesktop();
		m_pView = new CFittedView;
		CreateTestWindow(m_pView, kClientWidth, kClientHeight);
	}
	void TearDown() override
	{
		DestroyTestWindow(m_pView);
		for (CDB3dUnit* pUnit : m_units)
			delete pUnit;
		ziz::ResetDesktop();
	}

	// A girder along x with a moment diagram standing 0.6 of its length off
	// it along z, its values at the ends, and a cross beam at one end; turned
	// 90 degrees about x, so that the diagram stands up on the screen.
	void ShowGirder()
	{
		CDB3dUnit* pGirder = NewMember3D(0, 0, 0, 100, 0, 0);
		CArray<double, double> arrL, arrR;
		CArray<int, int> arrType;
		for (double d : {0.0, 0.0, 300.0})
			arrL.Add(d);
		for (double d : {0.0, 0.0, -300.0})
			arrR.Add(d);
		arrType.Add(2);
		pGirder->SetUnitEffect(arrL, arrR, arrType, TRUE);
		pGirder->m_bDrawEL = TRUE;
		pGirder->m_bDrawER = TRUE;
		m_units.push_back(pGirder);
		m_units.push_back(NewMember3D(0, -20, 0, 0, 20, 0));
		for (CDB3dUnit* pUnit : m_units)
			m_pView->Add3DObject(pUnit);
		m_pView->Set3DFlag(1);
		m_pView->Prepare3DData(1);
		m_pView->SetReference(50, 0, 0, 90, 0, 0);
		// 300 drawn 3000 fitted units off the girder, which spans 5000.
		m_pView->m_dEffectScale = 0.1;
		m_pView->SetUnitRect();
	}

	// Every point the units draw under the view's mapping, on the device.
	std::vector<ziz::DevicePoint> DrawnPoints()
	{
		CRecordDC dc(kClientWidth, kClientHeight);
		m_pView->OnPrepareDC(&dc, NULL);
		m_pView->Draw3DUnits(&dc);
		std::vector<ziz::DevicePoint> points;
		for (const ziz::Record& record : dc.GetRecords())
			points.insert(points.end(), record.points.device.begin(), record.points.device.end());
		return points;
	}

	// Whether every drawn point lies in the client area.
	::testing::AssertionResult AllInside()
	{
		for (const ziz::DevicePoint& pt : DrawnPoints())
			if (!(pt.x >= 0 && pt.x <= kClientWidth && pt.y >= 0 && pt.y <= kClientHeight))
				return ::testing::AssertionFailure() << "(" << pt.x << ", " << pt.y << ") is outside the client area";
		return ::testing::AssertionSuccess();
	}

	void PressKey(UINT nKey)
	{
		m_pView->SetFocus();
		ziz::InjectKeyPress(nKey);
		ziz::PumpMessages();
	}

	CFittedView* m_pView = nullptr;
	std::vector<CDB3dUnit*> m_units;
};

} // namespace

TEST_F(ViewKeepFitted, TurnsByEveryArrowKeyKeepAllThatIsDrawnInTheWindow)
{
	ASSERT_NO_FATAL_FAILURE(ShowGirder());
	// The extents leave the diagram out: at the first view it runs out.
	EXPECT_FALSE(AllInside());
	m_pView->SetKeep3DFitted(TRUE);
	ASSERT_TRUE(m_pView->Fit3DDrawing());
	EXPECT_TRUE(AllInside());

	// More than a whole turn about each axis, one key at a time.
	for (UINT nKey : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
		for (int nPress = 1; nPress <= 150; ++nPress)
		{
			PressKey(nKey);
			ASSERT_TRUE(AllInside()) << "key " << nKey << ", press " << nPress;
		}
}

TEST_F(ViewKeepFitted, DoubleClickFitsAllThatIsDrawnOnlyWhileKept)
{
	ASSERT_NO_FATAL_FAILURE(ShowGirder());
	// Off: the double click fits the extents, as SetUnitRect does.
	m_pView->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
	EXPECT_FALSE(AllInside());
	const CSize sizeExtents = m_pView->m_sizeWindowExt;
	m_pView->SetUnitRect();
	EXPECT_EQ(sizeExtents, m_pView->m_sizeWindowExt);

	m_pView->SetKeep3DFitted(TRUE);
	m_pView->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
	EXPECT_TRUE(AllInside());
}

TEST_F(ViewKeepFitted, TurnsKeepTheWindowUnlessAsked)
{
	ASSERT_NO_FATAL_FAILURE(ShowGirder());
	EXPECT_FALSE(m_pView->IsKeep3DFitted());
	const CSize sizeBefore = m_pView->m_sizeWindowExt;
	const CPoint ptBefore = m_pView->m_ptWindowOrg;
	for (int nPress = 0; nPress < 10; ++nPress)
		PressKey(VK_LEFT);
	EXPECT_EQ(sizeBefore, m_pView->m_sizeWindowExt);
	EXPECT_EQ(ptBefore, m_pView->m_ptWindowOrg);
}

TEST_F(ViewKeepFitted, FitWithoutItsPreconditionsChangesNothing)
{
	struct Case
	{
		const char* pszName;
		bool b3D;
		bool bUnits;
		bool bWindow;
	};
	const Case cases[] = {
	    {"2D mode", false, true, true},
	    {"no units", true, false, true},
	    {"no window", true, true, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CFittedView* pView = new CFittedView;
		CDB3dUnit* pUnit = NewMember3D(0, 0, 0, 100, 0, 0);
		if (c.bWindow)
			CreateTestWindow(pView, kClientWidth, kClientHeight);
		if (c.bUnits)
			pView->Add3DObject(pUnit);
		pView->Set3DFlag(c.b3D ? 1 : 0);
		pView->m_sizeWindowExt = CSize(123, -45);
		pView->m_ptWindowOrg = CPoint(6, 7);
		EXPECT_FALSE(pView->Fit3DDrawing());
		EXPECT_EQ(CSize(123, -45), pView->m_sizeWindowExt);
		EXPECT_EQ(CPoint(6, 7), pView->m_ptWindowOrg);
		pView->Clear();
		DestroyTestWindow(pView);
		delete pUnit;
	}
}
