// Scroll-bar state of a window (SB_HORZ, SB_VERT) or of a scroll-bar
// control (SB_CTL). Only the numbers are kept; nothing is drawn.
#include "desktop_state.h"

#include <algorithm>

using namespace ziz::user;

namespace
{

// The pointer leads into the Window itself, so it is good only while that window exists. An
// unknown window or bar, SB_BOTH included, gives null.
ScrollBar* Bar(HWND hwnd, int nBar)
{
	Window* w = Lookup(hwnd);
	if (!w)
		return nullptr;
	switch (nBar)
	{
	case SB_HORZ:
		return &w->hscroll;
	case SB_VERT:
		return &w->vscroll;
	case SB_CTL:
		return &w->ctl;
	default:
		return nullptr;
	}
}

// The position stays within the range, less the page that is shown.
int Clamp(const ScrollBar& b, int pos)
{
	// With a range of 0 to 99 and a page of 10 the last position is 90, where the page shows 90 to
	// 99. A page of 0 or 1 takes nothing off.
	int hi = b.max - std::max(static_cast<int>(b.page) - 1, 0);
	// A page larger than the range would put hi below min, and std::clamp needs ordered bounds;
	// the position then stays at min.
	return std::clamp(pos, b.min, std::max(b.min, hi));
}

} // namespace

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL)
{
	ScrollBar* b = Bar(hWnd, nBar);
	if (!b)
		return 0;
	int old = b->pos;
	b->pos = Clamp(*b, nPos);
	return old;
}

int GetScrollPos(HWND hWnd, int nBar)
{
	ScrollBar* b = Bar(hWnd, nBar);
	return b ? b->pos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL)
{
	ScrollBar* b = Bar(hWnd, nBar);
	// A reversed range is refused and the old one kept.
	if (!b || nMinPos > nMaxPos)
		return FALSE;
	b->min = nMinPos;
	b->max = nMaxPos;
	b->pos = Clamp(*b, b->pos);
	return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos)
{
	ScrollBar* b = Bar(hWnd, nBar);
	if (!b || !lpMinPos || !lpMaxPos)
		return FALSE;
	*lpMinPos = b->min;
	*lpMaxPos = b->max;
	return TRUE;
}

int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL)
{
	ScrollBar* b = Bar(hWnd, nBar);
	if (!b || !lpsi)
		return 0;
	// A reversed range is skipped here, but the page and position of the same call still apply.
	if ((lpsi->fMask & SIF_RANGE) && lpsi->nMin <= lpsi->nMax)
	{
		b->min = lpsi->nMin;
		b->max = lpsi->nMax;
	}
	if (lpsi->fMask & SIF_PAGE)
		b->page = lpsi->nPage;
	if (lpsi->fMask & SIF_POS)
		b->pos = lpsi->nPos;
	// Clamping comes last so that the position is measured against the range and page set by this
	// same call.
	b->pos = Clamp(*b, b->pos);
	return b->pos;
}

BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
	ScrollBar* b = Bar(hWnd, nBar);
	if (!b || !lpsi)
		return FALSE;
	if (lpsi->fMask & SIF_RANGE)
	{
		lpsi->nMin = b->min;
		lpsi->nMax = b->max;
	}
	if (lpsi->fMask & SIF_PAGE)
		lpsi->nPage = b->page;
	if (lpsi->fMask & SIF_POS)
		lpsi->nPos = b->pos;
	// No separate drag position is kept, so the current position is reported.
	if (lpsi->fMask & SIF_TRACKPOS)
		lpsi->nTrackPos = b->pos;
	return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
	if (wBar == SB_BOTH)
		return ShowScrollBar(hWnd, SB_HORZ, bShow) && ShowScrollBar(hWnd, SB_VERT, bShow);
	ScrollBar* b = Bar(hWnd, wBar);
	if (!b)
		return FALSE;
	b->shown = bShow != FALSE;
	return TRUE;
}
