// CComponent2DGraphView: printing is drawing the page with the window's own
// OnDraw; there is no heading, footing or print dialog of the view's own.
#include "Component2DGraphView.h"

BOOL CComponent2DGraphView::OnPreparePrinting(CPrintInfo* /*pInfo*/)
{
	return TRUE;
}

void CComponent2DGraphView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CComponent2DGraphView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/)
{
	OnDraw(pDC);
}

void CComponent2DGraphView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
