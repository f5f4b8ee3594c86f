// Update regions, painting into the window's surface and window DCs.
#include "WndTestSupport.h"

#include <ziz/record_device.h>

namespace
{

using WndPaint = WndTest;

RECT Rect(int l, int t, int r, int b)
{
	return RECT{l, t, r, b};
}

// Compares all four edges, as a plain RECT has no equality operator for EXPECT_EQ to use.
bool Same(const RECT& a, const RECT& b)
{
	return ::EqualRect(&a, &b) != FALSE;
}

TEST_F(WndPaint, InvalidationAccumulatesABoundingRegionAndItsEraseFlag)
{
	// Creation may leave the visible window invalid, so everything is validated before the first
	// check; otherwise the rectangles below would merge into a region that is already full.
	HWND hwnd = MakeRecorder(0, 0, 200, 100);
	::ValidateRect(hwnd, nullptr);
	RECT r;
	EXPECT_FALSE(::GetUpdateRect(hwnd, &r, FALSE));
	EXPECT_FALSE(ziz::GetUpdateErase(hwnd));

	RECT a = Rect(10, 10, 20, 20), b = Rect(50, 5, 60, 15);
	::InvalidateRect(hwnd, &a, FALSE);
	EXPECT_FALSE(ziz::GetUpdateErase(hwnd));
	::InvalidateRect(hwnd, &b, TRUE);
	ASSERT_TRUE(::GetUpdateRect(hwnd, &r, FALSE));
	// The update region is one bounding rectangle: left min(10, 50) = 10, top min(10, 5) = 5,
	// right max(20, 60) = 60, bottom max(20, 15) = 20. The gap between the two requests counts as
	// invalid too.
	EXPECT_TRUE(Same(r, Rect(10, 5, 60, 20)));
	EXPECT_TRUE(ziz::GetUpdateErase(hwnd));
	::InvalidateRect(hwnd, &a, FALSE); // a later request without erasing keeps the erase
	EXPECT_TRUE(ziz::GetUpdateErase(hwnd));

	RECT outside = Rect(-50, 300, -10, 400); // clipped to the client area: nothing to add
	::InvalidateRect(hwnd, &outside, TRUE);
	::GetUpdateRect(hwnd, &r, FALSE);
	EXPECT_TRUE(Same(r, Rect(10, 5, 60, 20)));

	RECT top = Rect(0, 0, 200, 12); // covers the region's top across its width
	::ValidateRect(hwnd, &top);
	::GetUpdateRect(hwnd, &r, FALSE);
	// Validation can trim the region here because the strip spans its whole width, 10 to 60: the
	// top moves from 5 down to 12 and the other edges stay.
	EXPECT_TRUE(Same(r, Rect(10, 12, 60, 20)));

	::InvalidateRect(hwnd, nullptr, FALSE);
	::GetUpdateRect(hwnd, &r, FALSE);
	EXPECT_TRUE(Same(r, Rect(0, 0, 200, 100)));
	::ValidateRect(hwnd, nullptr);
	EXPECT_FALSE(::GetUpdateRect(hwnd, &r, FALSE));
	// Validating the whole client area drops the pending erase along with the region.
	EXPECT_FALSE(ziz::GetUpdateErase(hwnd));
}

// Paints a rectangle through CPaintDC and keeps what BeginPaint reported.
class CPaintingWnd : public CWnd
{
public:
	// The CPaintDC constructor calls BeginPaint, which validates the region and sends any pending
	// WM_ERASEBKGND. OnEraseBkgnd has therefore already run when rcPaint and fErase are copied,
	// and the one Rectangle call is the only output a paint adds.
	afx_msg void OnPaint()
	{
		++m_nPaints;
		CPaintDC dc(this);
		m_rcPaint = dc.m_ps.rcPaint;
		m_bErase = dc.m_ps.fErase;
		dc.Rectangle(5, 6, 40, 30);
	}
	afx_msg BOOL OnEraseBkgnd(CDC* pDC)
	{
		++m_nErases;
		m_bEraseHadDC = pDC != nullptr && pDC->m_hDC != nullptr;
		// BeginPaint derives fErase from this result, so the tests set m_bEraseResult before they
		// invalidate.
		return m_bEraseResult;
	}
	int m_nPaints = 0;
	int m_nErases = 0;
	BOOL m_bEraseResult = TRUE;
	BOOL m_bEraseHadDC = FALSE;
	BOOL m_bErase = FALSE;
	RECT m_rcPaint{};
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class WndPaintView : public WndPaint
{
protected:
	void SetUp() override
	{
		WndPaint::SetUp();
		// The surface test relies on this size of 120 by 80. Validating afterwards leaves no paint
		// pending from creation, so the paint counts start at 0.
		ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "paint", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
		::ValidateRect(m_wnd.m_hWnd, nullptr);
	}
	void TearDown() override
	{
		// The window goes while the desktop still exists, since the base TearDown resets the
		// desktop.
		m_wnd.DestroyWindow();
		WndPaint::TearDown();
	}
	std::shared_ptr<ziz::RecordDevice> Surface()
	{
		// The cast gives null when the surface is of another device type, so callers assert the
		// pointer before using it.
		return std::dynamic_pointer_cast<ziz::RecordDevice>(ziz::GetWindowSurface(m_wnd.m_hWnd));
	}
	CPaintingWnd m_wnd;
};

TEST_F(WndPaintView, UpdateWindowPaintsTheRegionIntoTheRecordSurface)
{
	auto surface = Surface();
	ASSERT_TRUE(surface);
	EXPECT_EQ(surface->Caps().widthPixels, 120);
	EXPECT_EQ(surface->Caps().heightPixels, 80);

	m_wnd.UpdateWindow(); // nothing invalid: no paint
	EXPECT_EQ(m_wnd.m_nPaints, 0);

	RECT r = Rect(0, 0, 50, 40);
	m_wnd.InvalidateRect(&r, FALSE);
	m_wnd.UpdateWindow();
	EXPECT_EQ(m_wnd.m_nPaints, 1);
	EXPECT_EQ(m_wnd.m_nErases, 0); // not asked to erase
	EXPECT_TRUE(Same(m_wnd.m_rcPaint, r));
	// With a null rectangle the call only tells whether an update region exists.
	EXPECT_FALSE(::GetUpdateRect(m_wnd.m_hWnd, nullptr, FALSE)); // painting validated it

	ASSERT_EQ(surface->Records().size(), 1u);
	const ziz::Record& rec = surface->Records()[0];
	EXPECT_EQ(rec.kind, ziz::PrimitiveKind::Rectangle);
	ASSERT_EQ(rec.points.logical.size(), 2u);
	// The record keeps the corners as OnPaint passed them to Rectangle, in logical coordinates.
	EXPECT_EQ(rec.points.logical[0], (ziz::LogicalPoint{5, 6}));
	EXPECT_EQ(rec.points.logical[1], (ziz::LogicalPoint{40, 30}));

	m_wnd.UpdateWindow(); // validated: no second paint
	EXPECT_EQ(m_wnd.m_nPaints, 1);
}

TEST_F(WndPaintView, EraseRequestSendsEraseBackgroundWithThePaintDC)
{
	struct Case
	{
		// A handler returning TRUE has erased the background, so fErase is FALSE; FALSE leaves the
		// erasing to the painter and fErase stays TRUE.
		BOOL eraseResult;
		BOOL expectedFErase;
	} cases[] = {{TRUE, FALSE}, {FALSE, TRUE}};
	for (const Case& c : cases)
	{
		m_wnd.m_bEraseResult = c.eraseResult;
		m_wnd.m_nErases = 0;
		m_wnd.Invalidate(); // bErase defaults to TRUE
		m_wnd.UpdateWindow();
		EXPECT_EQ(m_wnd.m_nErases, 1);
		EXPECT_TRUE(m_wnd.m_bEraseHadDC);
		EXPECT_EQ(m_wnd.m_bErase, c.expectedFErase) << "erase handler returned " << c.eraseResult;
	}
}

TEST_F(WndPaintView, HiddenWindowsKeepTheirRegionUntilShown)
{
	m_wnd.ShowWindow(SW_HIDE);
	m_wnd.Invalidate(FALSE);
	m_wnd.UpdateWindow();
	// UpdateWindow neither paints a hidden window nor discards its region, so the single
	// invalidation made while hidden still gives one paint after showing.
	EXPECT_EQ(m_wnd.m_nPaints, 0);
	m_wnd.ShowWindow(SW_SHOW);
	m_wnd.UpdateWindow();
	EXPECT_EQ(m_wnd.m_nPaints, 1);
}

TEST_F(WndPaintView, InstalledSurfaceReceivesPaintAndClientDCOutput)
{
	auto mine = std::make_shared<ziz::RecordDevice>();
	ASSERT_TRUE(ziz::SetWindowSurface(m_wnd.m_hWnd, mine));
	// Nothing is invalidated explicitly, yet UpdateWindow paints once afterwards, so the update
	// region must come from the steps before it.
	m_wnd.MoveWindow(0, 0, 300, 300); // an installed surface stays across resizing
	EXPECT_EQ(ziz::GetWindowSurface(m_wnd.m_hWnd), mine);
	m_wnd.UpdateWindow();
	EXPECT_EQ(m_wnd.m_nPaints, 1);
	{
		// The inner block releases the client DC before the records are read. MoveTo adds no
		// record and LineTo adds one Polyline, which with the painted Rectangle makes two.
		CClientDC dc(&m_wnd);
		dc.MoveTo(0, 0);
		dc.LineTo(10, 10);
	}
	ASSERT_EQ(mine->Records().size(), 2u);
	EXPECT_EQ(mine->Records()[0].kind, ziz::PrimitiveKind::Rectangle);
	EXPECT_EQ(mine->Records()[1].kind, ziz::PrimitiveKind::Polyline);

	ASSERT_TRUE(ziz::SetWindowSurface(m_wnd.m_hWnd, nullptr)); // back to a record surface
	auto fresh = Surface();
	ASSERT_TRUE(fresh);
	EXPECT_NE(fresh, mine);
	// The replacement surface takes the window's present width of 300, not the 120 it was created
	// with.
	EXPECT_EQ(fresh->Caps().widthPixels, 300);
}

TEST_F(WndPaint, DCsOfGoneWindowsStayDetachedAndDrawNothing)
{
	CWnd wnd;
	ASSERT_TRUE(wnd.CreateEx(0, nullptr, "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
	// The handle is saved first because DestroyWindow detaches the object and clears m_hWnd.
	HWND hwnd = wnd.m_hWnd;
	wnd.DestroyWindow();
	CWnd* temp = CWnd::FromHandle(hwnd); // a temporary object for the dead handle
	CClientDC client(temp);
	EXPECT_EQ(client.m_hDC, nullptr);
	CPaintDC paint(temp);
	EXPECT_EQ(paint.m_hDC, nullptr);
	EXPECT_EQ(::GetDC(hwnd), nullptr);
}

} // namespace
