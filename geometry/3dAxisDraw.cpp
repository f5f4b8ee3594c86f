// C3dAxis: painting the tripod in the lower-left corner of its view. The
// end points that Project left as offsets become positions here, so every
// drawing needs its own Project first.
#include "3dAxis.h"

#include "Component2DGraphView.h"
#include "draw/ClientMapping.h"
#include "draw/DCScope.h"
#include "draw/DeviceUnits.h"
#include "draw/Lines.h"
#include "draw/WindowCoords.h"

using namespace ZizDraw;

namespace
{
const int kOriginInset = 40; // pixels from the left and bottom edges
const COLORREF kAxisColor = RGB(0, 255, 0);
const COLORREF kLetterColor = RGB(255, 0, 0);
} // namespace

void C3dAxis::Draw(CDC* pDC, CComponent2DGraphView* pView)
{
	// The tripod stands in the view's corner: without both there is nowhere
	// to draw it.
	if (pDC == NULL || pView == NULL)
		return;
	CRect rcClient;
	pView->GetClientRect(&rcClient);
	m_ptOrigin = CPoint(kOriginInset, OffsetCoord(rcClient.bottom, -kOriginInset));
	// As the view's ClientToDoc, through the kit's window: the axis is shared
	// with hosts by definition and needs nothing of the view's library.
	ConvertOnPreparedClientDC(pView, [&](CDC& dc) { dc.DPtoLP(&m_ptOrigin); });

	m_ptX = OffsetPoint(m_ptX, m_ptOrigin.x, m_ptOrigin.y);
	m_ptY = OffsetPoint(m_ptY, m_ptOrigin.x, m_ptOrigin.y);
	m_ptZ = OffsetPoint(m_ptZ, m_ptOrigin.x, m_ptOrigin.y);

	{
		CSolidPenScope pen(pDC, ColorForDC(pDC, kAxisColor));
		LineBetween(pDC, m_ptOrigin, m_ptX);
		LineBetween(pDC, m_ptOrigin, m_ptY);
		LineBetween(pDC, m_ptOrigin, m_ptZ);
	}

	// The letters take the DC's font and alignment.
	CDCTextColorScope color(pDC, ColorForDC(pDC, kLetterColor));
	CDCBkModeScope bkMode(pDC, TRANSPARENT);
	pDC->TextOut(m_ptX.x, m_ptX.y, "X", 1);
	pDC->TextOut(m_ptY.x, m_ptY.y, "Y", 1);
	pDC->TextOut(m_ptZ.x, m_ptZ.y, "Z", 1);
}
