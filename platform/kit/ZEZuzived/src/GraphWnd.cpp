#include "GraphWnd.h"

#include <algorithm>
#include <cmath>

#include "KitGeometry.h"
#include "KitPixels.h"

IMPLEMENT_DYNAMIC(CGraphWnd, CWnd)

BEGIN_MESSAGE_MAP(CGraphWnd, CWnd)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace
{

constexpr int kWheelNotch = 120; // WHEEL_DELTA

// Extent of the mapping ApplyDocumentMapping sets: the larger of the window
// and viewport extents, so that the integer extents carry the scale with six
// significant digits.
constexpr double kMappingExtent = 1000000.0;

// The transform that shows box centred in a device area of nWidth x
// nHeight pixels, leaving dMargin of each size free on both sides. A box
// without width or height keeps dFallbackScale along that side.
XxPageDeviceTransform FitRect(const CFiniteBox& box, int nWidth, int nHeight, double dMargin, double dFallbackScale)
{
	return XxPageDeviceTransform::FitBox(box, nWidth, nHeight, nWidth * (1.0 - 2 * dMargin),
	                                     nHeight * (1.0 - 2 * dMargin), dFallbackScale);
}

} // namespace

CGraphWnd::CGraphWnd()
    : m_dScale(1.0)
    , m_dOriginX(0.0)
    , m_dOriginY(0.0)
    , m_nClientHeight(0)
    , m_bFitted(false)
{
}

CGraphWnd::~CGraphWnd()
{
	for (INT_PTR i = 0; i < m_arrObjects.GetSize(); i++)
		delete m_arrObjects[i];
	m_arrObjects.RemoveAll();
}

// ---- Virtual operations -----------------------------------------------------

void CGraphWnd::OnDraw(CDC* pDC)
{
	const XxPageDeviceTransform xf = GetDrawTransform(pDC);
	// The objects are placed in device pixels, whatever mapping a derived
	// OnPrepareDC has set for its own drawing.
	const int nSaved = pDC->SaveDC();
	pDC->SetMapMode(MM_TEXT);
	pDC->SetWindowOrg(0, 0);
	pDC->SetViewportOrg(0, 0);
	pDC->SetGraphicsMode(GM_COMPATIBLE);
	for (INT_PTR i = 0; i < m_arrObjects.GetSize(); i++)
		m_arrObjects[i]->Draw(pDC, xf);
	pDC->RestoreDC(nSaved);
}

void CGraphWnd::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CGraphWnd::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
	if (bDoScroll)
		PanBy(-sizeScroll.cx, -sizeScroll.cy);
	return TRUE;
}

void CGraphWnd::OnInitialUpdate()
{
	ShowAll();
}

void CGraphWnd::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CGraphWnd::OnPreparePrinting(CPrintInfo*)
{
	return TRUE;
}

void CGraphWnd::OnPrint(CDC* pDC, CPrintInfo*)
{
	OnDraw(pDC);
}

void CGraphWnd::OnBeginPrinting(CDC*, CPrintInfo*) {}

// ---- Objects ---------------------------------------------------------------

void CGraphWnd::AddGraphObject(CGraphWndObject* pObject)
{
	if (pObject == NULL)
		return;
	m_arrObjects.Add(pObject);
}

INT_PTR CGraphWnd::GetGraphObjectCount() const
{
	return m_arrObjects.GetSize();
}

CGraphWndObject* CGraphWnd::GetGraphObject(INT_PTR nIndex) const
{
	return m_arrObjects.GetAt(nIndex);
}

CFiniteBox CGraphWnd::GetObjectsExtent() const
{
	CFiniteBox box;
	for (INT_PTR i = 0; i < m_arrObjects.GetSize(); i++)
		box.TakeRect(m_arrObjects[i]->GetBoundingBox());
	return box;
}

void CGraphWnd::ShowAll()
{
	if (GetSafeHwnd() == NULL)
		return;
	const CFiniteBox box = GetObjectsExtent();
	CRect rectClient;
	GetClientRect(&rectClient);
	if (!box.IsEmpty() && rectClient.Width() > 0 && rectClient.Height() > 0)
	{
		const XxPageDeviceTransform xf =
		    FitRect(box, rectClient.Width(), rectClient.Height(), kShowAllMargin, m_dScale);
		m_dScale = xf.GetScale();
		m_dOriginX = xf.GetOriginX();
		m_dOriginY = xf.GetOriginY();
	}
	m_bFitted = true;
	// Also with nothing to fit: a derived view that paints on its own (a 3D
	// view holds no objects) relies on this repaint.
	Invalidate();
}

void CGraphWnd::SetTitle(CString strTitle)
{
	m_strTitle = strTitle;
}

// ---- Transform -------------------------------------------------------------

XxPageDeviceTransform CGraphWnd::GetDocumentTransform() const
{
	return XxPageDeviceTransform(m_dScale, m_dOriginX, m_dOriginY);
}

XxPageDeviceTransform CGraphWnd::GetDrawTransform(CDC* pDC) const
{
	if (!pDC->IsPrinting())
		return GetDocumentTransform();

	// The page shows what the window shows: the visible document rectangle,
	// or all objects when there is no window to take it from.
	CFiniteBox box;
	CRect rectClient(0, 0, 0, 0);
	if (GetSafeHwnd() != NULL)
		GetClientRect(&rectClient);
	if (rectClient.Width() > 0 && rectClient.Height() > 0)
	{
		const XxPageDeviceTransform xf = GetDocumentTransform();
		box.TakeRect(CDblRect(xf.DeviceToPage(rectClient.left, rectClient.bottom),
		                      xf.DeviceToPage(rectClient.right, rectClient.top)));
	}
	else
		box = GetObjectsExtent();
	if (box.IsEmpty())
		return GetDocumentTransform();
	return FitRect(box, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES), 0.0, m_dScale);
}

void CGraphWnd::ApplyDocumentMapping(CDC* pDC) const
{
	const XxPageDeviceTransform xf = GetDrawTransform(pDC);
	// Logical (document) x maps to origin + scale * x, y to origin - scale * y.
	// The scale is carried by the ratio of two integer extents.
	const double dScale = xf.GetScale();
	const double dWindowExt = dScale >= 1.0 ? kMappingExtent / dScale : kMappingExtent;
	const double dViewportExt = dScale >= 1.0 ? kMappingExtent : kMappingExtent * dScale;
	const int nWindowExt = std::max(1, ziz::RoundToPixel(dWindowExt));
	const int nViewportExt = std::max(1, ziz::RoundToPixel(dViewportExt));
	pDC->SetMapMode(MM_ANISOTROPIC);
	pDC->SetWindowOrg(0, 0);
	pDC->SetWindowExt(nWindowExt, nWindowExt);
	pDC->SetViewportExt(nViewportExt, -nViewportExt);
	pDC->SetViewportOrg(ziz::RoundToPixel(xf.GetOriginX()), ziz::RoundToPixel(xf.GetOriginY()));
}

CDblPoint CGraphWnd::ClientToDocument(CPoint point) const
{
	return GetDocumentTransform().DeviceToPage(point.x, point.y);
}

void CGraphWnd::PanBy(double dDeviceX, double dDeviceY)
{
	m_dOriginX += dDeviceX;
	m_dOriginY += dDeviceY;
	m_bFitted = false;
	if (GetSafeHwnd() != NULL)
		Invalidate();
}

// ---- Message handlers ------------------------------------------------------

void CGraphWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
	CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGraphWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
	CWnd::OnLButtonDblClk(nFlags, point);
}

void CGraphWnd::OnMouseMove(UINT nFlags, CPoint point)
{
	CWnd::OnMouseMove(nFlags, point);
}

BOOL CGraphWnd::OnMouseWheel(UINT, short zDelta, CPoint pt)
{
	if (zDelta == 0)
		return TRUE;
	// The wheel reports the cursor in screen coordinates.
	ScreenToClient(&pt);
	const double dFactor = std::pow(kWheelZoomStep, static_cast<double>(zDelta) / kWheelNotch);
	// The document point under the cursor stays under the cursor.
	const CDblPoint ptDoc = ClientToDocument(pt);
	m_dScale *= dFactor;
	m_dOriginX = pt.x - m_dScale * ptDoc.x;
	m_dOriginY = pt.y + m_dScale * ptDoc.y;
	m_bFitted = false;
	Invalidate();
	return TRUE;
}

BOOL CGraphWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
	return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

namespace
{

// Pan distance in pixels of a scroll code along a client side of nSize
// pixels: positive for codes that show more of the left (top).
double ScrollStep(UINT nSBCode, int nSize)
{
	switch (nSBCode)
	{
	case SB_LINELEFT: // SB_LINEUP
		return nSize * CGraphWnd::kLineStepFraction;
	case SB_LINERIGHT: // SB_LINEDOWN
		return -nSize * CGraphWnd::kLineStepFraction;
	case SB_PAGELEFT: // SB_PAGEUP
		return nSize * CGraphWnd::kPageStepFraction;
	case SB_PAGERIGHT: // SB_PAGEDOWN
		return -nSize * CGraphWnd::kPageStepFraction;
	default:
		return 0.0;
	}
}

} // namespace

void CGraphWnd::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
	CRect rectClient;
	GetClientRect(&rectClient);
	const double dStep = ScrollStep(nSBCode, rectClient.Width());
	if (dStep != 0.0)
		PanBy(dStep, 0.0);
}

void CGraphWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
	CRect rectClient;
	GetClientRect(&rectClient);
	const double dStep = ScrollStep(nSBCode, rectClient.Height());
	if (dStep != 0.0)
		PanBy(0.0, dStep);
}

void CGraphWnd::OnPaint()
{
	CPaintDC dc(this);
	OnPrepareDC(&dc);
	OnDraw(&dc);
}

void CGraphWnd::OnSize(UINT nType, int cx, int cy)
{
	CWnd::OnSize(nType, cx, cy);
	// y grows upward from the bottom of the client area: keep that edge's
	// document point where it is.
	m_dOriginY += cy - m_nClientHeight;
	m_nClientHeight = cy;
}
