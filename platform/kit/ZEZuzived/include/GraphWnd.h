// CGraphWnd: a window that owns drawing objects and shows them through a
// document-to-client transform (uniform scale, y up) that the user zooms
// with the wheel and pans with the scroll messages.
//
// Derived views paint their own GDI drawing in the same frame by applying
// the current transform to a DC in their OnPrepareDC (ApplyDocumentMapping).
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxtempl.h>
#include <afxcoll.h>
#include <DblPoint.h>
#include <DblRect.h>

#include "GraphWndObject.h"
#include "GraphWndLine.h"
#include "GraphWndPolyline.h"
#include "GraphWndCircle.h"
#include "GraphWndArc.h"
#include "GraphWndText.h"
#include "GraphWndFixedText.h"
#include "PageDeviceTransform.h"
#include "VNREFVar.h"

class ZIZ_API CGraphWnd : public CWnd
{
	DECLARE_DYNAMIC(CGraphWnd)

public:
	CGraphWnd();
	// Deletes every object handed over.
	virtual ~CGraphWnd();

	// ---- The kit's virtual operations, in this order -----------------------
	// Paints every object, on screen through the window's transform, on a
	// printer with the visible document rectangle fitted onto the page.
	virtual void OnDraw(CDC* pDC);
	// Hook for derived classes to set up pDC before drawing; the kit's does
	// nothing (see ApplyDocumentMapping).
	virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
	// Moves the picture by -sizeScroll device pixels when bDoScroll.
	virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
	// Shows all objects.
	virtual void OnInitialUpdate();
	virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
	// Accepts the print job (TRUE); no dialog of its own.
	virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
	// Draws the page with OnDraw.
	virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
	virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);

	// ---- Objects -------------------------------------------------------
	// Takes ownership of pObject and paints it from then on.
	void AddGraphObject(CGraphWndObject* pObject);
	INT_PTR GetGraphObjectCount() const;
	CGraphWndObject* GetGraphObject(INT_PTR nIndex) const;

	// Fits the bounding boxes of all objects into the client area with a
	// margin and repaints the whole client area, also when there is nothing
	// to fit (no objects, or an empty client area).
	void ShowAll();
	void SetTitle(CString strTitle);
	const CString& GetTitle() const { return m_strTitle; }

	// ---- Transform -------------------------------------------------------
	// The document-to-client transform of the window.
	XxPageDeviceTransform GetDocumentTransform() const;
	// The transform OnDraw uses for pDC: the window's on screen, the page
	// fit when pDC is printing.
	XxPageDeviceTransform GetDrawTransform(CDC* pDC) const;
	// Sets a mapping on pDC under which logical coordinates are document
	// coordinates placed as the kit places its objects (MM_ANISOTROPIC,
	// y up), so that GDI drawing follows zoom and pan.
	void ApplyDocumentMapping(CDC* pDC) const;
	// Client point to document point.
	CDblPoint ClientToDocument(CPoint point) const;

	// ---- Message handlers ----------------------------------------------
	afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
	afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
	afx_msg void OnMouseMove(UINT nFlags, CPoint point);
	// Zooms about the cursor: every notch of 120 forward enlarges by
	// kWheelZoomStep, backward shrinks.
	afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
	afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
	// Line steps pan by kLineStepFraction of the client width (height),
	// page steps by kPageStepFraction; SB_LINELEFT shows more of the left,
	// so the picture moves right.
	afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
	afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
	afx_msg void OnPaint();
	// Keeps the document point at the lower left corner in place.
	afx_msg void OnSize(UINT nType, int cx, int cy);

	static constexpr double kWheelZoomStep = 1.25;
	static constexpr double kLineStepFraction = 1.0 / 32.0;
	static constexpr double kPageStepFraction = 0.5;
	// Share of the client width and height left free around ShowAll's fit.
	static constexpr double kShowAllMargin = 0.05;

protected:
	// Moves the picture by (dx, dy) device pixels and repaints.
	void PanBy(double dDeviceX, double dDeviceY);
	// Union of the objects' finite bounding boxes (an object at NaN or
	// infinity does not move the fit); empty when there are none.
	CFiniteBox GetObjectsExtent() const;

	CTypedPtrArray<CObArray, CGraphWndObject*> m_arrObjects;
	CString m_strTitle;
	double m_dScale;
	double m_dOriginX;
	double m_dOriginY;
	int m_nClientHeight;
	// The picture is as a fit left it: ShowAll sets it, the user's zoom
	// (the wheel) and pan (the scroll messages) clear it.
	bool m_bFitted;

	DECLARE_MESSAGE_MAP()
};
