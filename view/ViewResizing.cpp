// CComponent2DGraphView: following a change of the window's size on a display
// (the rule is in the view's header).
#include "Component2DGraphView.h"

#include <ziz/display_port.h>

namespace
{

bool IsOnDisplay(HWND hWnd)
{
	while (hWnd != NULL && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) != 0)
		hWnd = ::GetParent(hWnd);
	return hWnd != NULL && ziz::IsDisplayWindow(hWnd);
}

} // namespace

LRESULT CComponent2DGraphView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
	if (message != WM_SIZE)
		return CGraphWnd::WindowProc(message, wParam, lParam);
	const CSize sizeOld = m_sizeClient;
	const CSize sizeNew(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
	// The document point at the window's centre, before the kit's own sizing
	// (which keeps the lower left corner) moves it.
	const CDblPoint ptCentre = GetDocumentTransform().DeviceToPage(sizeOld.cx / 2.0, sizeOld.cy / 2.0);
	const LRESULT lResult = CGraphWnd::WindowProc(message, wParam, lParam);
	if (sizeNew.cx > 0 && sizeNew.cy > 0)
	{
		if (sizeOld.cx > 0 && sizeOld.cy > 0 && sizeOld != sizeNew && IsOnDisplay(GetSafeHwnd()))
			FollowResize(ptCentre, sizeNew);
		m_sizeClient = sizeNew;
	}
	return lResult;
}

void CComponent2DGraphView::FollowResize(CDblPoint ptCentre, CSize sizeNew)
{
	// The kit's zoom and pan do not reach the 3D picture: its fitted extents
	// always follow the window.
	if (m_b3D != 0)
	{
		if (!(m_bKeep3DFitted && Fit3DDrawing()))
			SetUnitRect();
	}
	else if (m_bFitted)
	{
		if (m_nFitMargin < 0 || !FitAllUnits(m_nFitMargin))
			ShowAll();
	}
	else
	{
		m_dOriginX = sizeNew.cx / 2.0 - m_dScale * ptCentre.x;
		m_dOriginY = sizeNew.cy / 2.0 + m_dScale * ptCentre.y;
	}
	Invalidate();
}
