// The view's read-out, middle-drag and cursor handlers, called as a map entry
// of the view's own would call them.
//
// The view keeps these handlers private, with an empty message map of its
// own, so no map of a derived class can name them. Tests and fuzz targets
// reach them the one way the language leaves open: an explicit template
// instantiation, where access is not checked. Include this header in one
// source file of a program only (the instantiations are definitions).
#pragma once

#include "Component2DGraphView.h"

namespace view_private
{
template <class Tag, typename Tag::Type pMember>
struct CExpose
{
	friend typename Tag::Type Handler(Tag) { return pMember; }
};
struct CMouseMove
{
	using Type = void (CComponent2DGraphView::*)(UINT, CPoint);
	friend Type Handler(CMouseMove);
};
struct CMButtonDown
{
	using Type = void (CComponent2DGraphView::*)(UINT, CPoint);
	friend Type Handler(CMButtonDown);
};
struct CSetCursor
{
	using Type = BOOL (CComponent2DGraphView::*)(CWnd*, UINT, UINT);
	friend Type Handler(CSetCursor);
};
template struct CExpose<CMouseMove, &CComponent2DGraphView::OnMouseMove>;
template struct CExpose<CMButtonDown, &CComponent2DGraphView::OnMButtonDown>;
template struct CExpose<CSetCursor, &CComponent2DGraphView::OnSetCursor>;

inline void MouseMove(CComponent2DGraphView& view, UINT nFlags, CPoint point)
{
	(view.*Handler(CMouseMove{}))(nFlags, point);
}

inline void MButtonDown(CComponent2DGraphView& view, UINT nFlags, CPoint point)
{
	(view.*Handler(CMButtonDown{}))(nFlags, point);
}

inline BOOL SetCursor(CComponent2DGraphView& view, CWnd* pWnd, UINT nHitTest, UINT message)
{
	return (view.*Handler(CSetCursor{}))(pWnd, nHitTest, message);
}
} // namespace view_private
