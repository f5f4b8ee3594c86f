// The graph window: fitting, zoom about the cursor, panning by scroll
// messages, the document mapping for derived views, drawing and printing.
#include <gtest/gtest.h>

#include <GraphWnd.h>
#include <ziz/desktop.h>
#include <ziz/input.h>
#include <ziz/record_device.h>

#include <cmath>

namespace
{

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 300;

// A kit window of 400 x 300 client pixels holding a 100 x 60 drawing: a
// line along the bottom and a circle touching the top.
class KitWindow : public testing::Test
{
protected:
	void SetUp() override
	{
		LPCTSTR pszClass = NULL;
		// A fatal failure in SetUp makes gtest skip the test body, so no test runs on a window
		// that was not created.
		ASSERT_TRUE(
		    m_wnd.CreateEx(0, pszClass, "kit", WS_POPUP | WS_VISIBLE, 0, 0, kClientWidth, kClientHeight, NULL, 0));
		auto* pLine = new CGraphWndLine;
		pLine->m_ptStart = CDblPoint(0, 0);
		pLine->m_ptEnd = CDblPoint(100, 0);
		// The window takes ownership of the object, which is why nothing in the fixture deletes
		// it. The order of adding is also the drawing order that later tests index by.
		m_wnd.AddGraphObject(pLine);
		auto* pCircle = new CGraphWndCircle;
		pCircle->m_ptCenter = CDblPoint(50, 50);
		pCircle->m_dRadius = 10;
		m_wnd.AddGraphObject(pCircle);
	}
	void TearDown() override
	{
		m_wnd.DestroyWindow();
		ziz::ResetDesktop();
	}

	// The transform is read afresh on each call, so a result follows the current zoom and pan;
	// keep a copy to compare across a change. Points are rounded to whole pixels, so tests that
	// need fractions use PageToDeviceExact.
	CPoint ToClient(double x, double y) const { return m_wnd.GetDocumentTransform().PageToDevice(CDblPoint(x, y)); }

	CGraphWnd m_wnd;
};

} // namespace

TEST_F(KitWindow, ShowAllFitsEveryObjectCentredWithAMargin)
{
	m_wnd.ShowAll();
	const XxPageDeviceTransform xf = m_wnd.GetDocumentTransform();
	// The width binds: 90% of 400 pixels for 100 units.
	EXPECT_DOUBLE_EQ(xf.GetScale(), 0.9 * kClientWidth / 100);
	// The width allows 360 / 100 = 3.6 pixels per unit and the height 270 / 60 = 4.5; the smaller
	// is taken so that both fit. The middle of the drawing, (50, 30), then lands on the middle of
	// the client area.
	const CDblPoint ptCentre = xf.PageToDeviceExact(CDblPoint(50, 30));
	EXPECT_DOUBLE_EQ(ptCentre.x, kClientWidth / 2.0);
	EXPECT_DOUBLE_EQ(ptCentre.y, kClientHeight / 2.0);
	// y up: the top of the circle is above the line, both inside the client.
	EXPECT_EQ(ToClient(0, 60).y, 42);
	// The drawing is 60 * 3.6 = 216 pixels high about y = 150, hence 42 to 258, and 360 wide about
	// x = 200, hence 20 to 380.
	EXPECT_EQ(ToClient(0, 0).y, 258);
	EXPECT_EQ(ToClient(0, 0).x, 20);
	EXPECT_EQ(ToClient(100, 0).x, 380);
}

// Objects at NaN or infinity leave the fit as the finite drawing gives it,
// whether they are listed before or after it; a polyline with one bad point
// is fitted by its other points.
TEST_F(KitWindow, ShowAllLeavesOutNonFiniteBoxesInAnyOrder)
{
	// The fit of the finite drawing is recorded first as the yardstick for the one with the bad
	// objects added.
	m_wnd.ShowAll();
	const double dScale = m_wnd.GetDocumentTransform().GetScale();
	const CPoint ptCorner = ToClient(0, 60);

	const double dNaN = std::nan("");
	const double dInf = INFINITY;
	auto* pLine = new CGraphWndLine;
	pLine->m_ptStart = CDblPoint(dNaN, 0);
	// The finite end is far outside the drawing on purpose: if the line were not dropped as a
	// whole, (5000, 5000) would shrink the scale visibly.
	pLine->m_ptEnd = CDblPoint(5000, 5000);
	auto* pCircle = new CGraphWndCircle;
	pCircle->m_ptCenter = CDblPoint(0, dInf);
	pCircle->m_dRadius = 10;
	auto* pPolyline = new CGraphWndPolyline;
	// Both finite points lie inside the 100 x 60 drawing, so fitting the polyline by them leaves
	// the result unchanged.
	pPolyline->m_arrPoints.Add(CDblPoint(10, 10));
	pPolyline->m_arrPoints.Add(CDblPoint(dNaN, dNaN));
	pPolyline->m_arrPoints.Add(CDblPoint(90, 50));
	auto* pAllBad = new CGraphWndPolyline;
	pAllBad->m_arrPoints.Add(CDblPoint(-dInf, dNaN));
	m_wnd.AddGraphObject(pLine);
	m_wnd.AddGraphObject(pCircle);
	m_wnd.AddGraphObject(pPolyline);
	m_wnd.AddGraphObject(pAllBad);
	m_wnd.ShowAll();
	EXPECT_DOUBLE_EQ(m_wnd.GetDocumentTransform().GetScale(), dScale);
	EXPECT_EQ(ToClient(0, 60), ptCorner);

	// Here the bad object comes first. Comparisons with NaN are false, so a NaN box taken as the
	// starting value could stay in the union whatever followed.
	CGraphWnd wnd;
	ASSERT_TRUE(wnd.CreateEx(0, NULL, "first", WS_POPUP | WS_VISIBLE, 0, 0, kClientWidth, kClientHeight, NULL, 0));
	auto* pBadFirst = new CGraphWndLine;
	pBadFirst->m_ptStart = CDblPoint(dNaN, dNaN);
	pBadFirst->m_ptEnd = CDblPoint(dNaN, dNaN);
	wnd.AddGraphObject(pBadFirst);
	auto* pGood = new CGraphWndLine;
	pGood->m_ptStart = CDblPoint(0, 0);
	// This line spans the same 100 x 60 units as the fixture's drawing in a window of the same
	// size, so the same scale is expected.
	pGood->m_ptEnd = CDblPoint(100, 60);
	wnd.AddGraphObject(pGood);
	wnd.ShowAll();
	EXPECT_DOUBLE_EQ(wnd.GetDocumentTransform().GetScale(), dScale);
	wnd.DestroyWindow();
}

TEST_F(KitWindow, ShowAllOfASinglePointCentresItAndKeepsTheScale)
{
	CGraphWnd wnd;
	ASSERT_TRUE(wnd.CreateEx(0, NULL, "point", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, 0));
	auto* pText = new CGraphWndFixedText;
	pText->m_ptPosition = CDblPoint(1000, -500);
	wnd.AddGraphObject(pText);
	wnd.ShowAll();
	const XxPageDeviceTransform xf = wnd.GetDocumentTransform();
	// A single point has a box of zero width and height, from which no scale can be divided out.
	// The scale stays at the 1.0 of a new window and just the position changes, to the centre
	// (100, 50).
	EXPECT_DOUBLE_EQ(xf.GetScale(), 1.0);
	EXPECT_EQ(xf.PageToDevice(CDblPoint(1000, -500)).x, 100);
	EXPECT_EQ(xf.PageToDevice(CDblPoint(1000, -500)).y, 50);
	wnd.DestroyWindow();
}

TEST_F(KitWindow, ShowAllRepaintsTheWholeClientAreaWithOrWithoutObjects)
{
	CGraphWnd wndEmpty;
	ASSERT_TRUE(wndEmpty.CreateEx(0, NULL, "empty", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, 0));
	const struct
	{
		CGraphWnd* pWnd;
		CRect rcClient;
	} cases[] = {
	    {&m_wnd, CRect(0, 0, kClientWidth, kClientHeight)},
	    {&wndEmpty, CRect(0, 0, 200, 100)}, // nothing to fit, a repaint all the same
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pWnd->GetGraphObjectCount());
		::ValidateRect(c.pWnd->m_hWnd, NULL);
		const double dScale = c.pWnd->GetDocumentTransform().GetScale();
		// The update region was emptied just above, so whatever is found in it afterwards comes
		// from this call.
		c.pWnd->ShowAll();
		CRect rcUpdate;
		ASSERT_TRUE(::GetUpdateRect(c.pWnd->m_hWnd, &rcUpdate, FALSE));
		EXPECT_EQ(rcUpdate, c.rcClient);
		if (c.pWnd->GetGraphObjectCount() == 0)
		{
			// Exact equality is meant: without objects the scale must not be recomputed at all.
			EXPECT_EQ(c.pWnd->GetDocumentTransform().GetScale(), dScale);
		}
	}
	wndEmpty.DestroyWindow();
}

TEST_F(KitWindow, WheelZoomsAboutTheCursor)
{
	m_wnd.ShowAll();
	const double dScale = m_wnd.GetDocumentTransform().GetScale();
	const CPoint ptCursor(100, 80);
	// The document point under the cursor is taken before the zoom; the zoom has to leave it under
	// the same pixel.
	const CDblPoint ptDoc = m_wnd.ClientToDocument(ptCursor);

	CPoint ptScreen = ptCursor;
	// Wheel input is given in screen coordinates, while the expected fixed point is in client
	// coordinates.
	m_wnd.ClientToScreen(&ptScreen);
	// Windows sends wheel messages to the window with the focus, so it must be set before the
	// wheel is injected.
	m_wnd.SetFocus();
	ziz::InjectWheel(WHEEL_DELTA, ptScreen.x, ptScreen.y);
	ziz::PumpMessages();

	const XxPageDeviceTransform xf = m_wnd.GetDocumentTransform();
	EXPECT_DOUBLE_EQ(xf.GetScale(), dScale * CGraphWnd::kWheelZoomStep);
	const CDblPoint ptAfter = xf.PageToDeviceExact(ptDoc);
	// The origin is recomputed from the new scale, so the point returns within rounding error and
	// not bit for bit.
	EXPECT_NEAR(ptAfter.x, ptCursor.x, 1e-9);
	EXPECT_NEAR(ptAfter.y, ptCursor.y, 1e-9);

	// A notch back undoes it.
	ziz::InjectWheel(-WHEEL_DELTA, ptScreen.x, ptScreen.y);
	ziz::PumpMessages();
	EXPECT_DOUBLE_EQ(m_wnd.GetDocumentTransform().GetScale(), dScale);
}

TEST_F(KitWindow, LineScrollsPanTheWayTheMiddleButtonDragsThePicture)
{
	m_wnd.ShowAll();
	const CDblPoint pt0 = m_wnd.GetDocumentTransform().PageToDeviceExact(CDblPoint(0, 0));
	const double dStepX = kClientWidth * CGraphWnd::kLineStepFraction;
	const double dStepY = kClientHeight * CGraphWnd::kLineStepFraction;
	const struct
	{
		UINT nMessage;
		UINT nCode;
		double dx, dy;
	} cases[] = {
	    {WM_HSCROLL, SB_LINELEFT, dStepX, 0},   // mouse dragged right
	    {WM_HSCROLL, SB_LINERIGHT, -dStepX, 0}, // dragged left
	    {WM_VSCROLL, SB_LINEUP, 0, dStepY},     // dragged down
	    {WM_VSCROLL, SB_LINEDOWN, 0, -dStepY},  // dragged up
	    {WM_HSCROLL, SB_THUMBTRACK, 0, 0},      {WM_VSCROLL, SB_ENDSCROLL, 0, 0},
	};
	for (const auto& c : cases)
	{
		// The position is read again for each case because the steps add up; the difference
		// isolates the one message.
		const CDblPoint ptBefore = m_wnd.GetDocumentTransform().PageToDeviceExact(CDblPoint(0, 0));
		// SendMessage returns after the window has handled the message, so no pumping is needed.
		// The scroll code is the low word of wParam, with a thumb position of 0 above it.
		m_wnd.SendMessage(c.nMessage, c.nCode, 0);
		const CDblPoint ptAfter = m_wnd.GetDocumentTransform().PageToDeviceExact(CDblPoint(0, 0));
		EXPECT_DOUBLE_EQ(ptAfter.x - ptBefore.x, c.dx) << c.nMessage << " " << c.nCode;
		EXPECT_DOUBLE_EQ(ptAfter.y - ptBefore.y, c.dy) << c.nMessage << " " << c.nCode;
	}
	const CDblPoint ptEnd = m_wnd.GetDocumentTransform().PageToDeviceExact(CDblPoint(0, 0));
	// The four steps cancel in pairs and the last two codes move nothing, so the picture is back
	// where it started.
	EXPECT_DOUBLE_EQ(ptEnd.x, pt0.x);
	EXPECT_DOUBLE_EQ(ptEnd.y, pt0.y);
	EXPECT_DOUBLE_EQ(m_wnd.GetDocumentTransform().GetScale(),
	                 0.9 * kClientWidth / 100); // panning never zooms
}

TEST_F(KitWindow, ResizingKeepsTheLowerLeftDocumentPoint)
{
	m_wnd.ShowAll();
	const CDblPoint ptLowerLeft = m_wnd.ClientToDocument(CPoint(0, kClientHeight));
	// The window is a popup without a frame, so its client area becomes 450 x 400.
	m_wnd.SetWindowPos(NULL, 0, 0, kClientWidth + 50, kClientHeight + 100, SWP_NOMOVE | SWP_NOZORDER);
	// The lower edge is now at y = 400 instead of 300. To keep the same document point there the
	// device origin must move down by the 100 pixels gained; holding the upper left corner would
	// fail here.
	const CDblPoint ptAfter = m_wnd.ClientToDocument(CPoint(0, kClientHeight + 100));
	EXPECT_NEAR(ptAfter.x, ptLowerLeft.x, 1e-9);
	EXPECT_NEAR(ptAfter.y, ptLowerLeft.y, 1e-9);
}

TEST_F(KitWindow, DocumentMappingPlacesLogicalPointsWhereTheKitDrawsThem)
{
	m_wnd.ShowAll();
	// A pan step first moves the picture off centre, so the mapping has to carry the current
	// offset and not just the fit.
	m_wnd.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
	const struct
	{
		double x, y;
	} points[] = {{0, 0}, {100, 0}, {50, 60}, {-20, 35}};
	CRecordDC dc(kClientWidth, kClientHeight);
	m_wnd.ApplyDocumentMapping(&dc);
	for (const auto& p : points)
	{
		POINT pt = {static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
		dc.LPtoDP(&pt);
		const CPoint expected = ToClient(p.x, p.y);
		// GDI mapping works with integer extents and origins, so it can miss the kit's own
		// rounding of a scale like 3.6 by a pixel.
		EXPECT_NEAR(pt.x, expected.x, 1) << p.x << ", " << p.y;
		EXPECT_NEAR(pt.y, expected.y, 1) << p.x << ", " << p.y;
	}
}

TEST_F(KitWindow, OnDrawPaintsInDeviceSpaceAndLeavesTheCallersMapping)
{
	m_wnd.ShowAll();
	CRecordDC dc(kClientWidth, kClientHeight);
	// The DC arrives with the document mapping set, as a derived view may have left it. Objects
	// already compute device pixels, so OnDraw has to suspend this mapping or the points would be
	// transformed twice.
	m_wnd.ApplyDocumentMapping(&dc);
	const CSize sizeWindowExt = dc.GetWindowExt();
	m_wnd.OnDraw(&dc);

	const auto& records = dc.GetRecords();
	ASSERT_EQ(records.size(), 2u);
	EXPECT_EQ(records[0].kind, ziz::PrimitiveKind::Polyline);
	EXPECT_EQ(records[1].kind, ziz::PrimitiveKind::Ellipse);
	// The first record is the line, and its second point is the end (100, 0), at client (380,
	// 258).
	EXPECT_DOUBLE_EQ(records[0].points.device[1].x, ToClient(100, 0).x);
	EXPECT_DOUBLE_EQ(records[0].points.device[1].y, ToClient(100, 0).y);
	EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
	EXPECT_EQ(dc.GetWindowExt(), sizeWindowExt);
}

TEST_F(KitWindow, PrintingFitsTheVisibleDocumentOntoThePage)
{
	m_wnd.ShowAll();
	// Printing is measured by what the window shows, so the corners of the client area are taken
	// and not those of the drawing.
	const CDblPoint ptUpperLeft = m_wnd.ClientToDocument(CPoint(0, 0));
	const CDblPoint ptLowerRight = m_wnd.ClientToDocument(CPoint(kClientWidth, kClientHeight));

	// A page of 1000 x 2000 pixels: the width binds, 2.5 page pixels per
	// client pixel, the picture centred vertically.
	CRecordDC dc(1000, 2000, 300, TRUE);
	ASSERT_TRUE(dc.IsPrinting());
	const XxPageDeviceTransform xf = m_wnd.GetDrawTransform(&dc);
	// The page allows 1000 / 400 = 2.5 in width and 2000 / 300 = 6.67 in height, and the smaller
	// factor multiplies the window's scale.
	EXPECT_DOUBLE_EQ(xf.GetScale(), 2.5 * m_wnd.GetDocumentTransform().GetScale());
	const CDblPoint ptLeft = xf.PageToDeviceExact(ptUpperLeft);
	const CDblPoint ptRight = xf.PageToDeviceExact(ptLowerRight);
	EXPECT_NEAR(ptLeft.x, 0, 1e-9);
	EXPECT_NEAR(ptRight.x, 1000, 1e-9);
	// The picture is 2.5 * 300 = 750 page pixels high, so centred on y = 1000 it runs from 625 to
	// 1375.
	EXPECT_NEAR(ptLeft.y, 1000 - 2.5 * kClientHeight / 2, 1e-9);
	EXPECT_NEAR(ptRight.y, 1000 + 2.5 * kClientHeight / 2, 1e-9);

	m_wnd.OnPrint(&dc, NULL);
	ASSERT_EQ(dc.GetRecords().size(), 2u);
	// The line is drawn at whole pixels, so the rounding PageToDevice is the right comparison here
	// and not the exact form.
	EXPECT_DOUBLE_EQ(dc.GetRecords()[0].points.device[0].x, xf.PageToDevice(CDblPoint(0, 0)).x);
}

TEST_F(KitWindow, ObjectsAreOwnedAndTitleIsStored)
{
	EXPECT_EQ(m_wnd.GetGraphObjectCount(), 2);
	EXPECT_TRUE(m_wnd.GetGraphObject(1)->IsKindOf(RUNTIME_CLASS(CGraphWndCircle)));
	// A null object is ignored rather than stored, so code walking the list does not meet one.
	m_wnd.AddGraphObject(NULL);
	EXPECT_EQ(m_wnd.GetGraphObjectCount(), 2);
	m_wnd.SetTitle(CString("Span 1"));
	EXPECT_STREQ(m_wnd.GetTitle(), "Span 1");
	EXPECT_TRUE(m_wnd.IsKindOf(RUNTIME_CLASS(CGraphWnd)));
	EXPECT_TRUE(m_wnd.IsKindOf(RUNTIME_CLASS(CWnd)));
	// IsKindOf would also pass with another class in between; this checks that CWnd is the direct
	// base in the runtime class chain.
	EXPECT_EQ(CGraphWnd::GetThisClass()->m_pfnGetBaseClass(), CWnd::GetThisClass());
}
