// CComponent2DGraphView: the probe's tip, the selection by click and key,
// and the overlay that shows both on screen.
#include "Component2DGraphView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "DB2dUnit.h"
#include "DB3dUnit.h"
#include "ViewPickState.h"

namespace
{
// The tip stands this far right of and below the pointer.
const int kTipOffsetPixels = 16;
const int kTipPaddingPixels = 4;
const int kTipTextPixels = 12;
const COLORREF kTipPaper = RGB(255, 255, 225);
const COLORREF kTipBorder = RGB(96, 96, 96);
const COLORREF kTipText = RGB(0, 0, 0);
// The highlight: the pen's width, and the ring around a point unit.
const int kHighlightPixels = 3;
const int kPointRingPixels = 7;

std::vector<CString> SplitLines(const CString& strText)
{
	std::vector<CString> arrLines;
	int nStart = 0;
	for (;;)
	{
		const int nEnd = strText.Find('\n', nStart);
		if (nEnd < 0)
		{
			arrLines.push_back(strText.Mid(nStart));
			return arrLines;
		}
		arrLines.push_back(strText.Mid(nStart, nEnd - nStart));
		nStart = nEnd + 1;
	}
}

void CreateTipFont(CFont& font)
{
	font.CreateFont(-kTipTextPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
	                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

// Device pixels on a DC in MM_TEXT whose origin is the client's.
class CDeviceSpace
{
public:
	explicit CDeviceSpace(CDC* pDC)
	    : m_pDC(pDC)
	    , m_nSaved(pDC->SaveDC())
	{
		pDC->SetMapMode(MM_TEXT);
		pDC->SetWindowOrg(0, 0);
		pDC->SetViewportOrg(0, 0);
		pDC->SetGraphicsMode(GM_COMPATIBLE);
	}
	~CDeviceSpace() { m_pDC->RestoreDC(m_nSaved); }
	CDeviceSpace(const CDeviceSpace&) = delete;
	CDeviceSpace& operator=(const CDeviceSpace&) = delete;

private:
	CDC* m_pDC;
	int m_nSaved;
};

// The tip's box for the text's lines beside the pointer, kept inside the
// client area where it fits; pDC carries the tip's font.
CRect TipRect(CDC* pDC, const std::vector<CString>& arrLines, CPoint ptPointer, const CRect& rcClient, int& nLineHeight)
{
	int nWidth = 0;
	nLineHeight = kTipTextPixels;
	for (const CString& strLine : arrLines)
	{
		const CSize size = pDC->GetTextExtent(strLine);
		nWidth = std::max<int>(nWidth, size.cx);
		nLineHeight = std::max<int>(nLineHeight, size.cy);
	}
	const int cx = nWidth + 2 * kTipPaddingPixels;
	const int cy = nLineHeight * static_cast<int>(arrLines.size()) + 2 * kTipPaddingPixels;
	CPoint ptTopLeft(ptPointer.x + kTipOffsetPixels, ptPointer.y + kTipOffsetPixels);
	// Past the right or bottom edge the tip goes to the other side.
	if (ptTopLeft.x + cx > rcClient.right)
		ptTopLeft.x = std::max<int>(rcClient.left, ptPointer.x - kTipOffsetPixels - cx);
	if (ptTopLeft.y + cy > rcClient.bottom)
		ptTopLeft.y = std::max<int>(rcClient.top, ptPointer.y - kTipOffsetPixels - cy);
	return CRect(ptTopLeft, CSize(cx, cy));
}

void DrawHighlight(CDC* pDC, const CPickPrimitive& prim)
{
	const CPoint pt1 = PickPixel(prim.x1, prim.y1), pt2 = PickPixel(prim.x2, prim.y2);
	if (pt1 == pt2 || prim.fRadius > 0)
	{
		const int r = PickPixel(prim.fRadius, 0).x + kPointRingPixels;
		pDC->Ellipse(pt1.x - r, pt1.y - r, pt1.x + r + 1, pt1.y + r + 1);
		if (pt1 == pt2)
			return;
	}
	pDC->MoveTo(pt1);
	pDC->LineTo(pt2);
}
} // namespace

void CComponent2DGraphView::UpdateProbe(CPoint ptClient)
{
	CViewPickState& state = *m_pPickState;
	VIEWHITINFO hit;
	HitTest(ptClient, &hit);
	const CString strProbe = FormatHitValues(hit);
	const bool bChanged = strProbe != state.m_strProbe || (!strProbe.IsEmpty() && ptClient != state.m_ptProbe);
	state.m_strProbe = strProbe;
	state.m_ptProbe = ptClient;
	if (!strProbe.IsEmpty())
	{
		// The read-out shows the probe's text on one line after the host's.
		CString strLine = strProbe;
		strLine.Replace("\n", ", ");
		m_strCoord += m_strCoord.IsEmpty() ? strLine : "  " + strLine;
	}
	if (!bChanged || GetSafeHwnd() == NULL)
		return;

	if (!state.m_rcTip.IsRectEmpty())
		InvalidateRect(&state.m_rcTip, FALSE);
	state.m_rcTip.SetRectEmpty();
	if (strProbe.IsEmpty())
		return;
	CClientDC dc(this);
	CFont font;
	CreateTipFont(font);
	CFont* pOldFont = dc.SelectObject(&font);
	CRect rcClient;
	GetClientRect(&rcClient);
	int nLineHeight = 0;
	state.m_rcTip = TipRect(&dc, SplitLines(strProbe), ptClient, rcClient, nLineHeight);
	dc.SelectObject(pOldFont);
	InvalidateRect(&state.m_rcTip, FALSE);
}

// ---- Selection -------------------------------------------------------------------

void CComponent2DGraphView::SetSelection(const CArray<INT_PTR, INT_PTR>& arrSelected)
{
	std::vector<INT_PTR>& arr = m_pPickState->m_arrSelected;
	arr.clear();
	for (INT_PTR i = 0; i < arrSelected.GetSize(); ++i)
		if (std::find(arr.begin(), arr.end(), arrSelected.GetAt(i)) == arr.end())
			arr.push_back(arrSelected.GetAt(i));
	InvalidateSelection();
}

void CComponent2DGraphView::GetSelection(CArray<INT_PTR, INT_PTR>& arrSelected) const
{
	arrSelected.RemoveAll();
	for (INT_PTR nIndex : m_pPickState->m_arrSelected)
		arrSelected.Add(nIndex);
}

void CComponent2DGraphView::ClearSelection()
{
	m_pPickState->m_arrSelected.clear();
	InvalidateSelection();
}

BOOL CComponent2DGraphView::IsSelected(INT_PTR nIndex) const
{
	const std::vector<INT_PTR>& arr = m_pPickState->m_arrSelected;
	return std::find(arr.begin(), arr.end(), nIndex) != arr.end() ? TRUE : FALSE;
}

void CComponent2DGraphView::SetSelectionColor(COLORREF clrSelection)
{
	m_pPickState->m_clrSelection = clrSelection;
	InvalidateSelection();
}

void CComponent2DGraphView::InvalidateSelection()
{
	// The highlight may lie anywhere the units do.
	if (GetSafeHwnd() != NULL)
		InvalidateRect(NULL, FALSE);
}

void CComponent2DGraphView::OnSelectionChanged(const CArray<INT_PTR, INT_PTR>& /*arrSelected*/,
                                               const VIEWHITINFO* /*pClicked*/)
{
}

void CComponent2DGraphView::OnLButtonDown(UINT nFlags, CPoint point)
{
	std::vector<INT_PTR>& arr = m_pPickState->m_arrSelected;
	VIEWHITINFO hit;
	const bool bHit = HitTest(point, &hit) != FALSE;
	const std::vector<INT_PTR> arrBefore = arr;
	if (bHit)
	{
		if ((nFlags & MK_CONTROL) == 0)
			arr.clear();
		if (std::find(arr.begin(), arr.end(), hit.nIndex) == arr.end())
			arr.push_back(hit.nIndex);
	}
	else if ((nFlags & MK_CONTROL) == 0)
		arr.clear();

	if (bHit || arr != arrBefore)
	{
		InvalidateSelection();
		CArray<INT_PTR, INT_PTR> arrSelected;
		GetSelection(arrSelected);
		OnSelectionChanged(arrSelected, bHit ? &hit : NULL);
	}
	Default();
}

void CComponent2DGraphView::OnSelectionKey(UINT nChar)
{
	if (nChar != VK_ESCAPE || m_pPickState->m_arrSelected.empty())
		return;
	ClearSelection();
	CArray<INT_PTR, INT_PTR> arrSelected;
	OnSelectionChanged(arrSelected, NULL);
}

// ---- The overlay -------------------------------------------------------------------

void CComponent2DGraphView::DrawOverlay(CDC* pDC)
{
	if (pDC == NULL || pDC->IsPrinting())
		return;
	const CViewPickState& state = *m_pPickState;

	// The selected units projected as pDC maps them, so the highlight lies
	// on the drawing whatever DC the host paints.
	std::vector<CPickPrimitive> arrPrimitives;
	const CPickMapping map = CPickMapping::FromDC(pDC);
	for (INT_PTR nIndex : state.m_arrSelected)
	{
		if (m_b3D != 0 && nIndex >= 0 && nIndex < m_arr3DUnits.GetSize())
			ProjectPickUnit(m_arr3DUnits.GetAt(nIndex), nIndex, map, arrPrimitives);
		else if (m_b3D == 0 && nIndex >= 0 && nIndex < m_arr2DUnits.GetSize())
			ProjectPickUnit(m_arr2DUnits.GetAt(nIndex), nIndex, map, m_bLabel != 0, arrPrimitives);
	}

	CDeviceSpace space(pDC);
	const bool bTip = state.m_bProbe && !state.m_strProbe.IsEmpty();
	CFont font;
	std::vector<CString> arrLines;
	int nLineHeight = 0;
	CRect rcTip(0, 0, 0, 0);
	if (bTip)
	{
		CreateTipFont(font);
		CFont* pOldFont = pDC->SelectObject(&font);
		CRect rcClient;
		GetClientRect(&rcClient);
		arrLines = SplitLines(state.m_strProbe);
		rcTip = TipRect(pDC, arrLines, state.m_ptProbe, rcClient, nLineHeight);
		pDC->SelectObject(pOldFont);
	}
	// A frame whose labels are placed draws them now, none under the tip,
	// so that the overlay lies over them as it does over the plain texts.
	CRect rcTipDevice = rcTip;
	pDC->LPtoDP(&rcTipDevice);
	EndLabelPlacement(pDC, rcTipDevice);

	if (!arrPrimitives.empty())
	{
		CPen pen(PS_SOLID, kHighlightPixels, state.m_clrSelection);
		CPen* pOldPen = pDC->SelectObject(&pen);
		CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
		for (const CPickPrimitive& prim : arrPrimitives)
			DrawHighlight(pDC, prim);
		pDC->SelectObject(pOldBrush);
		pDC->SelectObject(pOldPen);
	}

	if (bTip)
	{
		CFont* pOldFont = pDC->SelectObject(&font);
		CPen pen(PS_SOLID, 1, kTipBorder);
		CBrush brush(kTipPaper);
		CPen* pOldPen = pDC->SelectObject(&pen);
		CBrush* pOldBrush = pDC->SelectObject(&brush);
		pDC->Rectangle(&rcTip);
		pDC->SetBkMode(TRANSPARENT);
		pDC->SetTextColor(kTipText);
		pDC->SetTextAlign(TA_LEFT | TA_TOP);
		for (std::size_t i = 0; i < arrLines.size(); ++i)
			pDC->TextOut(rcTip.left + kTipPaddingPixels,
			             rcTip.top + kTipPaddingPixels + nLineHeight * static_cast<int>(i), arrLines[i]);
		pDC->SelectObject(pOldBrush);
		pDC->SelectObject(pOldPen);
		pDC->SelectObject(pOldFont);
	}
}
