// A host's view for the fuzz targets: the library's view on a desktop
// window, with the handlers a host routes in its own message map, the view's
// private mouse handlers routed too, and the protected fitting and
// orientation members within reach.
#pragma once

#include <afxwin.h>
#include <ziz/desktop.h>

#include "Component2DGraphView.h"
#include "../tests/ViewPrivateHandlers.h"

class CFuzzView : public CComponent2DGraphView
{
public:
	CFuzzView() {}

	// The view's own handlers of the coordinate read-out, the middle-button
	// drag and the hand cursor.
	afx_msg void OnMouseMove(UINT nFlags, CPoint point) { view_private::MouseMove(*this, nFlags, point); }
	afx_msg void OnMButtonDown(UINT nFlags, CPoint point) { view_private::MButtonDown(*this, nFlags, point); }
	afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
	{
		return view_private::SetCursor(*this, pWnd, nHitTest, message);
	}

	using CComponent2DGraphView::Set3DFlag;
	using CComponent2DGraphView::Set3DUnitsPosition;
	using CComponent2DGraphView::SetAxisFlag;

	// A visible top-level window of cx x cy client pixels with the focus,
	// so that injected keys reach it.
	BOOL CreateOnDesktop(int cx, int cy)
	{
		if (!CreateEx(0, NULL, "fuzz", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy), NULL, 0))
			return FALSE;
		SetFocus();
		return TRUE;
	}

	DECLARE_MESSAGE_MAP()
};

// Destroys the window and deletes the view, which must leave every listed
// unit alone: the host owns them.
inline void DestroyFuzzView(CFuzzView* pView)
{
	if (pView->GetSafeHwnd() != NULL)
		pView->DestroyWindow();
	delete pView;
	ziz::PumpMessages();
}

#define ZIZ_FUZZ_VIEW_MESSAGE_MAP()                                                                                    \
	BEGIN_MESSAGE_MAP(CFuzzView, CComponent2DGraphView)                                                                \
	ON_WM_KEYDOWN()                                                                                                    \
	ON_WM_LBUTTONDBLCLK()                                                                                              \
	ON_WM_MOUSEWHEEL()                                                                                                 \
	ON_WM_MOUSEMOVE()                                                                                                  \
	ON_WM_MBUTTONDOWN()                                                                                                \
	ON_WM_SETCURSOR()                                                                                                  \
	ON_WM_SIZE()                                                                                                       \
	ON_WM_ERASEBKGND()                                                                                                 \
	ON_WM_HSCROLL()                                                                                                    \
	ON_WM_VSCROLL()                                                                                                    \
	END_MESSAGE_MAP()
