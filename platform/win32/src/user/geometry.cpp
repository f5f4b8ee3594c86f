// Window rectangles, moving and sizing, coordinate conversion and hit tests.
#include "desktop_state.h"

#include <ziz/numeric.h>

#include <algorithm>

using namespace ziz::user;

// Keeps each window's rectangle and answers questions about position and size from it.
// SetWindowPos is where rectangles and stacking order change, and MoveWindow is a shorthand for
// it; the rest reads rectangles, converts points or finds the window under a point. Conversions go
// through the client origin of a window in screen coordinates, and sums saturate at the int range
// so that extreme positions do not wrap.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
	Window* w = Lookup(hWnd);
	if (!w || !lpRect)
		return FALSE;
	*lpRect = ClientRect(w);
	return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
	Window* w = Lookup(hWnd);
	if (!w || !lpRect)
		return FALSE;
	// The size comes from the client area, so the window rectangle has no room for a frame: it is
	// the client area in screen coordinates.
	POINT o = ClientOrigin(w);
	*lpRect = {o.x, o.y, ziz::SaturatedAdd(o.x, w->ClientWidth()), ziz::SaturatedAdd(o.y, w->ClientHeight())};
	return TRUE;
}

// Moving sends WM_MOVE with the new client position, sizing WM_SIZE with the
// new client size; a size change invalidates the whole window unless the
// caller asks for no redraw.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
	Window* w = Lookup(hWnd);
	if (!w || w == Desktop::Get().Root())
		return FALSE;
	// As at creation, a window reaching past the int range ends at its edge.
	RECT r = w->rect;
	if (!(uFlags & SWP_NOMOVE))
	{
		// Moving keeps the size, so width 50 at X 100 gives a right edge of 150. Near the int
		// limit the edge saturates, the window gets narrower, and it then counts as sized below.
		r.right = ziz::SaturatedAdd(X, w->ClientWidth());
		r.bottom = ziz::SaturatedAdd(Y, w->ClientHeight());
		r.left = X;
		r.top = Y;
	}
	if (!(uFlags & SWP_NOSIZE))
	{
		// Runs after the move so that it builds on the new left and top. Negative sizes become 0.
		r.right = ziz::SaturatedAdd(r.left, std::max(cx, 0));
		r.bottom = ziz::SaturatedAdd(r.top, std::max(cy, 0));
	}
	if (!(uFlags & SWP_NOZORDER) && w->parent && (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_BOTTOM))
	{
		auto& s = w->parent->children;
		// The front of the children list is the top of the stacking order. The window is removed
		// before it is inserted again, so it stays in the list once.
		s.erase(std::remove(s.begin(), s.end(), w), s.end());
		s.insert(hWndInsertAfter == HWND_TOP ? s.begin() : s.end(), w);
	}
	// Both comparisons need the old rectangle and must come before w->rect is overwritten.
	bool moved = r.left != w->rect.left || r.top != w->rect.top;
	bool sized = (r.right - r.left) != w->ClientWidth() || (r.bottom - r.top) != w->ClientHeight();
	RECT old = w->rect;
	w->rect = r;
	if (moved || sized)
		DisplayPlaced(w);
	// The parent repaints the area the child used to cover; the old rectangle is already in the
	// parent's client coordinates.
	if ((moved || sized) && w->IsChild() && (w->style & WS_VISIBLE) && !(uFlags & SWP_NOREDRAW))
		InvalidateRect(w->parent->handle, &old, TRUE);
	if (sized && !(uFlags & SWP_NOREDRAW))
		InvalidateWhole(w, true);
	if (moved)
		SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
	// The WM_MOVE handler may have destroyed the window, so from here on the handle is tested
	// before each use and w is not touched.
	if (sized && IsWindow(hWnd))
		SendMessage(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right - r.left, r.bottom - r.top));
	if ((uFlags & SWP_SHOWWINDOW) && IsWindow(hWnd))
		ShowWindow(hWnd, SW_SHOWNA);
	if ((uFlags & SWP_HIDEWINDOW) && IsWindow(hWnd))
		ShowWindow(hWnd, SW_HIDE);
	return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
	// HWND_TOP is a null handle, so without SWP_NOZORDER the null passed here would raise the
	// window.
	return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
	                    SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
	Window* w = Lookup(hWnd);
	if (!w || !lpPoint)
		return FALSE;
	POINT o = ClientOrigin(w);
	lpPoint->x = ziz::SaturatedAdd(lpPoint->x, o.x);
	lpPoint->y = ziz::SaturatedAdd(lpPoint->y, o.y);
	return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
	Window* w = Lookup(hWnd);
	if (!w || !lpPoint)
		return FALSE;
	POINT o = ClientOrigin(w);
	lpPoint->x = ziz::SaturatedSub(lpPoint->x, o.x);
	lpPoint->y = ziz::SaturatedSub(lpPoint->y, o.y);
	return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
	Desktop& d = Desktop::Get();
	Window* from = hWndFrom ? Lookup(hWndFrom) : d.Root();
	Window* to = hWndTo ? Lookup(hWndTo) : d.Root();
	// A null array is accepted when there are no points, which lets a caller ask for the offset
	// alone.
	if (!from || !to || (!lpPoints && cPoints))
		return 0;
	POINT a = ClientOrigin(from);
	POINT b = ClientOrigin(to);
	// One offset serves all points. From origin (100, 50) to origin (30, 20) it is (70, 30), so
	// the point (5, 5) becomes (75, 35).
	int dx = ziz::SaturatedSub(a.x, b.x);
	int dy = ziz::SaturatedSub(a.y, b.y);
	for (UINT i = 0; i < cPoints; ++i)
	{
		lpPoints[i].x = ziz::SaturatedAdd(lpPoints[i].x, dx);
		lpPoints[i].y = ziz::SaturatedAdd(lpPoints[i].y, dy);
	}
	return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT Point)
{
	Desktop& d = Desktop::Get();
	Window* hit = HitTest(d.Root(), Point);
	// Hitting only the root means that no window lies there, which callers see as null.
	return hit == d.Root() ? nullptr : hit->handle;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point)
{
	Window* w = Lookup(hWndParent);
	if (!w)
		return nullptr;
	RECT client = ClientRect(w);
	if (!PtInRect(&client, Point))
		return nullptr;
	// Looks at direct children only, topmost first, and does not skip hidden or disabled ones. A
	// point outside the parent has already returned null; one that meets no child gives the
	// parent.
	for (Window* c : w->children)
	{
		RECT r = c->rect;
		if (PtInRect(&r, Point))
			return c->handle;
	}
	return hWndParent;
}

int GetSystemMetrics(int nIndex)
{
	// The screen's size is the root window's rectangle; the other metrics are fixed, and an index
	// not listed gives 0.
	const RECT& screen = Desktop::Get().Root()->rect;
	switch (nIndex)
	{
	case SM_CXSCREEN:
		return screen.right;
	case SM_CYSCREEN:
		return screen.bottom;
	case SM_CXVSCROLL:
	case SM_CYHSCROLL:
		return 17;
	case SM_CYCAPTION:
		return 23;
	case SM_CXBORDER:
	case SM_CYBORDER:
		return 1;
	case SM_CXDOUBLECLK:
	case SM_CYDOUBLECLK:
		return 4;
	case SM_CXDRAG:
	case SM_CYDRAG:
		return 4;
	default:
		return 0;
	}
}
