// CComponent2DGraphView: client/document conversions, the printer page size
// and the thin overrides of the kit's scrolling, sizing and erasing.
#include "Component2DGraphView.h"

#include "draw/ClientMapping.h"

#include <afxdlgs.h>

using ZizDraw::ConvertOnPreparedClientDC;

void CComponent2DGraphView::ClientToDoc(CPoint& point)
{
	ConvertOnPreparedClientDC(this, [&](CDC& dc) { dc.DPtoLP(&point); });
}

void CComponent2DGraphView::ClientToDoc(CRect& rect)
{
	// Not normalised: with a y-up mapping the top ends above the bottom.
	ConvertOnPreparedClientDC(this, [&](CDC& dc) { dc.DPtoLP(&rect); });
}

void CComponent2DGraphView::DocToClient(CPoint& point)
{
	ConvertOnPreparedClientDC(this, [&](CDC& dc) { dc.LPtoDP(&point); });
}

void CComponent2DGraphView::DocToClient(CRect& rect)
{
	ConvertOnPreparedClientDC(this, [&](CDC& dc) { dc.LPtoDP(&rect); });
	rect.NormalizeRect();
}

void CComponent2DGraphView::OnPrepareDC(CDC* pDC, CPrintInfo* /*pInfo*/)
{
	// No mapping of its own: a derived view decides what the DC shows.
	PrepareLabelPlacement(pDC);
}

void CComponent2DGraphView::SetPageSize(CSize /*sizePage*/) {}

void CComponent2DGraphView::ComputePageSize()
{
	CSize sizePage(850, 1100); // US Letter, when there is no printer

	CPrintDialog dlgPrint(
	    FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION, NULL);
	if (AfxGetApp()->GetPrinterDeviceDefaults(&dlgPrint.m_pd))
	{
		CDC dcPrinter;
		dcPrinter.Attach(dlgPrint.CreatePrinterDC());
		// Millimetres to hundredths of an inch.
		sizePage.cx = MulDiv(dcPrinter.GetDeviceCaps(HORZSIZE), 1000, 254);
		sizePage.cy = MulDiv(dcPrinter.GetDeviceCaps(VERTSIZE), 1000, 254);
	}

	if (sizePage != m_sizePage)
	{
		m_sizePage = sizePage;
		SetPageSize(m_sizePage);
	}
}

BOOL CComponent2DGraphView::OnScrollBy(CSize /*sizeScroll*/, BOOL /*bDoScroll*/)
{
	return TRUE;
}

void CComponent2DGraphView::OnInitialUpdate() {}

void CComponent2DGraphView::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
	Default();
}

BOOL CComponent2DGraphView::OnEraseBkgnd(CDC* /*pDC*/)
{
	// The kit paints the whole client area; erasing first would only flicker.
	return TRUE;
}

void CComponent2DGraphView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
	CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CComponent2DGraphView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
	CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}
