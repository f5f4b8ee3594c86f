// CComponent2DGraphView: keyboard turning, the coordinate read-out, the
// middle-button drag and the hand cursor. Each handler ends in the kit's own
// handling (or the default window processing), so the kit still sees every
// message routed here.
#include "Component2DGraphView.h"

#include <ziz/numeric.h>

#include "draw/Angles.h"

namespace
{
// One arrow-key press: 2.5 degrees.
constexpr double kRotationStep = ZizDraw::DegreesToRadians(2.5);
// A drag scrolls one line once the mouse has moved this many pixels.
const int kDragThreshold = 5;
// Height of the strip at the top of the window that shows the read-out.
const int kReadOutStripHeight = 30;

bool IsKeyDown(int nVirtKey)
{
	return ::GetKeyState(nVirtKey) < 0;
}

void SetHandCursor()
{
	::SetCursor(::LoadCursor(NULL, IDC_HAND));
}

LPARAM ScrollBarParam(CScrollBar* pScrollBar)
{
	return reinterpret_cast<LPARAM>(pScrollBar != NULL ? pScrollBar->m_hWnd : NULL);
}
} // namespace

void CComponent2DGraphView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
	// One step per message: the repeat count is deliberately not used.
	const bool bShift = IsKeyDown(VK_SHIFT);
	bool bTurned = true;
	switch (nChar)
	{
	case VK_LEFT:
		(bShift ? m_dAngleZ : m_dAngleY) -= kRotationStep;
		break;
	case VK_RIGHT:
		(bShift ? m_dAngleZ : m_dAngleY) += kRotationStep;
		break;
	case VK_UP:
		m_dAngleX -= kRotationStep;
		break;
	case VK_DOWN:
		m_dAngleX += kRotationStep;
		break;
	default:
		bTurned = false;
		break;
	}

	if (bTurned)
	{
		Set3DUnitsPosition();
		if (m_b3D != 0 && m_bKeep3DFitted)
			Fit3DDrawing();
		InvalidateRect(NULL, FALSE);
	}
	OnSelectionKey(nChar);
	CGraphWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CComponent2DGraphView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
	// Show all: the kit's objects in 2D, the turned model's extents in 3D.
	m_nFitMargin = -1;
	ShowAll();
	if (m_b3D != 0 && !(m_bKeep3DFitted && Fit3DDrawing()))
		SetUnitRect();
	if (IsKeyDown(VK_MENU))
		RestoreLast();
	CGraphWnd::OnLButtonDblClk(nFlags, point);
}

void CComponent2DGraphView::RestoreLast() {}

BOOL CComponent2DGraphView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
	return CGraphWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CComponent2DGraphView::OnMouseMove(UINT nFlags, CPoint point)
{
	CClientDC dc(this);
	OnPrepareDC(&dc, NULL);

	// Device to logical by the DC's own extents and origins, then divided by
	// the host's read-out units.
	const CSize sizeWindow = dc.GetWindowExt();
	const CSize sizeViewport = dc.GetViewportExt();
	const CPoint ptWindowOrg = dc.GetWindowOrg();
	const CPoint ptViewportOrg = dc.GetViewportOrg();
	const double dX =
	    ((static_cast<double>(point.x) - ptViewportOrg.x) * (static_cast<double>(sizeWindow.cx) / sizeViewport.cx) +
	     ptWindowOrg.x) /
	    m_dScaleX;
	const double dY =
	    ((static_cast<double>(point.y) - ptViewportOrg.y) * (static_cast<double>(sizeWindow.cy) / sizeViewport.cy) +
	     ptWindowOrg.y) /
	    m_dScaleY;
	m_strCoord.Format("[%08.3f, %08.3f]", dX, dY);

	CRect rcClient;
	GetClientRect(&rcClient);
	CRect rcStrip(0, 0, rcClient.Width() - 5, kReadOutStripHeight);
	InvalidateRect(&rcStrip, TRUE);
	if (IsProbe())
		UpdateProbe(point);

	if ((nFlags & MK_MBUTTON) != 0)
	{
		SetHandCursor();

		// Dragging right moves the picture right, i.e. scrolls one line left;
		// at most one line per axis and event.
		CScrollBar* pHorz = GetScrollBarCtrl(SB_HORZ);
		CScrollBar* pVert = GetScrollBarCtrl(SB_VERT);
		const int dx = ziz::DoubleToInt(point.x - m_dLastMouseX);
		if (dx >= kDragThreshold || dx <= -kDragThreshold)
		{
			SendMessage(WM_HSCROLL, dx > 0 ? SB_LINELEFT : SB_LINERIGHT, ScrollBarParam(pHorz));
			m_dLastMouseX = point.x;
			m_dLastMouseY = point.y;
		}
		// Measured from the anchor as the horizontal step may have moved it.
		const int dy = ziz::DoubleToInt(point.y - m_dLastMouseY);
		if (dy >= kDragThreshold || dy <= -kDragThreshold)
		{
			SendMessage(WM_VSCROLL, dy > 0 ? SB_LINEUP : SB_LINEDOWN, ScrollBarParam(pVert));
			m_dLastMouseX = point.x;
			m_dLastMouseY = point.y;
		}
	}

	CGraphWnd::OnMouseMove(nFlags, point);
}

void CComponent2DGraphView::OnMButtonDown(UINT /*nFlags*/, CPoint point)
{
	m_dLastMouseX = point.x;
	m_dLastMouseY = point.y;
	Default();
}

BOOL CComponent2DGraphView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
	// The kit may still choose a cursor of its own.
	SetHandCursor();
	return CGraphWnd::OnSetCursor(pWnd, nHitTest, message);
}
