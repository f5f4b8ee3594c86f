// Client/document conversions, the printer page size and the thin overrides.
#include "ViewTestSupport.h"

#include <memory>

#include <ziz/desktop.h>
#include <ziz/dc.h>
#include <ziz/printer.h>
#include <ziz/record_device.h>

namespace
{
// A y-up logical window over the client area, as a host's view would set it.
class CYUpView : public CTestView
{
public:
	void OnPrepareDC(CDC* pDC, CPrintInfo* /*pInfo*/) override
	{
		// SetMapMode has to come first, because the extents are ignored in a fixed mode such as
		// MM_TEXT. The result is 2.5 units per pixel with (-500, 500) at client pixel (0, 0):
		// pixel (200, 100) maps to x = -500 + 200 * 2.5 = 0 and y = 500 - 100 * 2.5 = 250.
		pDC->SetMapMode(MM_ANISOTROPIC);
		pDC->SetWindowExt(1000, -1000);
		pDC->SetViewportExt(400, 400);
		pDC->SetWindowOrg(-500, 500);
	}
};

class ViewMapping : public ::testing::Test
{
protected:
	void SetUp() override { ziz::ResetDesktop(); }
	void TearDown() override
	{
		// The windows are destroyed before the desktop is reset; until then the references
		// returned by MakeView may be used.
		for (CWnd* pWnd : m_windows)
			DestroyTestWindow(pWnd);
		ziz::ResetDesktop();
	}

	template <class TView>
	TView& MakeView(int cx = 400, int cy = 400)
	{
		TView* pView = new TView;
		m_windows.push_back(pView);
		CreateTestWindow(pView, cx, cy);
		return *pView;
	}

	std::vector<CWnd*> m_windows;
};
} // namespace

TEST_F(ViewMapping, WithoutAMappingOnlyDocToClientRectNormalises)
{
	CTestView& view = MakeView<CTestView>();
	CPoint point(17, -4);
	view.ClientToDoc(point);
	EXPECT_EQ(CPoint(17, -4), point);
	view.DocToClient(point);
	EXPECT_EQ(CPoint(17, -4), point);

	// Left exceeds right and top exceeds bottom, so a conversion that sorts the corners can be
	// told from one that keeps them.
	CRect rect(10, 8, 2, 3);
	view.ClientToDoc(rect);
	EXPECT_EQ(CRect(10, 8, 2, 3), rect);
	view.DocToClient(rect);
	EXPECT_EQ(CRect(2, 3, 10, 8), rect);
}

TEST_F(ViewMapping, ConversionsFollowTheDerivedViewsMapping)
{
	CYUpView& view = MakeView<CYUpView>();
	CPoint point(200, 100);
	view.ClientToDoc(point);
	EXPECT_EQ(CPoint(0, 250), point);
	view.DocToClient(point);
	EXPECT_EQ(CPoint(200, 100), point);

	CRect rect;
	view.GetClientRect(&rect);
	view.ClientToDoc(rect);
	EXPECT_EQ(CRect(-500, 500, 500, -500), rect); // top above bottom
	view.DocToClient(rect);
	EXPECT_EQ(CRect(0, 0, 400, 400), rect);
}

TEST_F(ViewMapping, PageSizeComesFromTheDefaultPrinter)
{
	CTestView& view = MakeView<CTestView>();
	ziz::RemoveDefaultPrinter();
	// The constructor already sets 850 x 1100, so a different value is stored first; otherwise a
	// call that did nothing would pass.
	view.m_sizePage = CSize(1, 1);
	view.ComputePageSize();
	EXPECT_EQ(CSize(850, 1100), view.m_sizePage);

	ziz::PrinterSetup a4;
	a4.paper.widthMm = 210;
	a4.paper.heightMm = 297;
	a4.device = std::make_shared<ziz::RecordDevice>(ziz::PrinterCaps(a4.paper));
	ziz::InstallDefaultPrinter(a4);
	view.ComputePageSize();
	// Hundredths of an inch, rounded: 210 / 25.4 * 100 = 826.8 gives 827, and 297 / 25.4 * 100 =
	// 1169.3 gives 1169.
	EXPECT_EQ(CSize(827, 1169), view.m_sizePage);
	view.ComputePageSize();
	EXPECT_EQ(CSize(827, 1169), view.m_sizePage);
	ziz::RemoveDefaultPrinter();
}

TEST_F(ViewMapping, ScrollByInitialUpdateAndEraseDoNothingButSucceed)
{
	CTestView& view = MakeView<CTestView>();
	std::unique_ptr<CDB2dUnit> pUnit(NewPolylineUnit({0, 0, 100, 50}));
	view.Add2DObject(pUnit.get());
	view.ShowAll();
	view.OnMouseWheel(0, WHEEL_DELTA, CPoint(10, 10)); // away from the fit
	const CDblPoint ptBefore = view.ClientToDocument(CPoint(0, 0));
	for (CSize size : {CSize(0, 0), CSize(25, -40)})
		EXPECT_EQ(TRUE, view.OnScrollBy(size, TRUE));
	view.OnInitialUpdate(); // the kit's would show all again
	const CDblPoint ptAfter = view.ClientToDocument(CPoint(0, 0));
	EXPECT_EQ(ptBefore.x, ptAfter.x);
	EXPECT_EQ(ptBefore.y, ptAfter.y);

	// The test shares the device with the DC, so it can check afterwards that no fill with the red
	// paper colour was recorded.
	auto pDevice = std::make_shared<ziz::RecordDevice>();
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pDevice));
	view.SetPaperColor(RGB(255, 0, 0));
	EXPECT_EQ(TRUE, view.OnEraseBkgnd(&dc));
	EXPECT_TRUE(pDevice->Records().empty());
}
