// What a unit's drawing must leave on a DC as it found it: the selected
// objects, colours, modes and mapping. The current position is not part of
// it: drawing moves it, as GDI drawing does.
#pragma once

#include <afxwin.h>

struct CFuzzDCState
{
	HGDIOBJ hPen, hBrush, hFont;
	COLORREF clrText, clrBk;
	int nBkMode, nGraphicsMode, nMapMode;
	UINT nTextAlign;
	CPoint ptWindowOrg, ptViewportOrg;
	CSize sizeWindowExt, sizeViewportExt;

	explicit CFuzzDCState(CDC* pDC)
	    : hPen(::GetCurrentObject(pDC->m_hDC, OBJ_PEN))
	    , hBrush(::GetCurrentObject(pDC->m_hDC, OBJ_BRUSH))
	    , hFont(::GetCurrentObject(pDC->m_hDC, OBJ_FONT))
	    , clrText(pDC->GetTextColor())
	    , clrBk(pDC->GetBkColor())
	    , nBkMode(pDC->GetBkMode())
	    , nGraphicsMode(pDC->GetGraphicsMode())
	    , nMapMode(pDC->GetMapMode())
	    , nTextAlign(pDC->GetTextAlign())
	    , ptWindowOrg(pDC->GetWindowOrg())
	    , ptViewportOrg(pDC->GetViewportOrg())
	    , sizeWindowExt(pDC->GetWindowExt())
	    , sizeViewportExt(pDC->GetViewportExt())
	{
	}

	// The objects and the text colour: what every drawing call puts back.
	bool SameObjectsAndTextColor(const CFuzzDCState& o) const
	{
		return hPen == o.hPen && hBrush == o.hBrush && hFont == o.hFont && clrText == o.clrText;
	}

	bool operator==(const CFuzzDCState& o) const
	{
		return SameObjectsAndTextColor(o) && clrBk == o.clrBk && nBkMode == o.nBkMode &&
		       nGraphicsMode == o.nGraphicsMode && nMapMode == o.nMapMode && nTextAlign == o.nTextAlign &&
		       ptWindowOrg == o.ptWindowOrg && ptViewportOrg == o.ptViewportOrg && sizeWindowExt == o.sizeWindowExt &&
		       sizeViewportExt == o.sizeViewportExt;
	}
};
