// A kit window's own mapping, for converting between its client pixels and
// the logical coordinates its painting uses. Shared by the view's
// ClientToDoc/DocToClient and the axis indicator, which sits below the view
// and reaches the mapping through the kit's virtual OnPrepareDC alone.
#pragma once

#include <GraphWnd.h>
#include <afxwin.h>

namespace ZizDraw
{

// Runs convert(dc) on a client DC of pWnd prepared by its most-derived
// OnPrepareDC, so that it follows whatever mapping a derived view sets up.
template <class TConvert>
void ConvertOnPreparedClientDC(CGraphWnd* pWnd, TConvert convert)
{
	CClientDC dc(pWnd);
	pWnd->OnPrepareDC(&dc, NULL);
	convert(dc);
}

} // namespace ZizDraw
