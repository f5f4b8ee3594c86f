// CComponent2DGraphView: the window on which a host shows one structural
// component, either as 2D drawing units (CDB2dUnit) or as 3D drawing units
// (CDB3dUnit), on top of the graph-window kit's CGraphWnd.
//
// The view lists the units (it never owns them), fits them into a common
// frame, computes the effect scale that unit drawing reads, turns the 3D
// model about a reference point and prints through the kit's OnDraw.
//
// Message routing: the view's own message map has no entries and chains to
// the kit's. Its handlers run only for messages that a map routes to them; a
// class derived from the view may route the public ones in its own map.
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxtempl.h>
#include <afxcoll.h>

#include <GraphWnd.h>

#include "Matrix.h"
#include "3dAxis.h"

class CDB2dUnit;
class CDB3dUnit;

class AFX_EXT_CLASS CComponent2DGraphView : public CGraphWnd
{
	DECLARE_DYNCREATE(CComponent2DGraphView)

protected:
	CComponent2DGraphView();
	virtual ~CComponent2DGraphView();

	// ---- Kit virtuals (in the kit's slot order) -------------------------
public:
	// OnDraw is the kit's, not overridden.
	virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
	virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
	virtual void OnInitialUpdate();
	virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
	virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
	virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
	virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);

	// ---- Unit lists ------------------------------------------------------
public:
	// Lists the unit and hands the kit its drawing objects at once. A unit
	// whose conversion raises (a polyline with a short y array) stays listed
	// and the exception goes on to the caller, no kit object of it left
	// behind; raised inside a message handler, the window-procedure dispatch
	// reports it. The lists grow geometrically, so listing n units takes
	// time in proportion to n.
	void Add2DObject(CDB2dUnit* pUnit);
	void Add3DObject(CDB3dUnit* pUnit);
	void Clear();

	// ---- Flags, texts and scales -----------------------------------------
	void SetTitle(const char* lpszTitle);
	void SetCoord(const char* lpszCoord);
	void setTextArray(CStringArray& arrText);
	void SetTitleFlag(int bTitle) { m_bTitle = bTitle; }
	int IsTitle() { return m_bTitle; }
	void SetCoordFlag(int bCoord) { m_bCoord = bCoord; }
	int IsCoord() { return m_bCoord; }
	void SetTextFlag(int bText) { m_bText = bText; }
	int IsText() { return m_bText; }
	void SetPaperColor(COLORREF clrPaper) { m_clrPaper = clrPaper; }
	void SetScale(double dScaleX, double dScaleY);
	void GetScale(double& dScaleX, double& dScaleY);
	void EnableLabel(int bLabel) { m_bLabel = bLabel; }
	int LabelEnabled() { return m_bLabel; }
	double GetEffectScale() { return m_dEffectScale; }
	int IsEffectBound() { return m_bEffectBound; }

protected:
	void Set3DFlag(int b3D) { m_b3D = b3D; }
	int Is3D() { return m_b3D; }
	void SetAxisFlag(int bAxis) { m_bAxis = bAxis; }
	int IsAxis() { return (m_bAxis != 0 && Is3D() != 0) ? 1 : 0; }
	void SetExtScale(double dScale, double dMinX, double dMinY, double dMinZ);

private:
	double GetExtScale() { return m_dExtScale; }
	double GetExtMinX() { return m_dExtMinX; }
	double GetExtMinY() { return m_dExtMinY; }
	double GetExtMinZ() { return m_dExtMinZ; }

	// ---- Coordinate mapping, page size, sizing and scrolling -------------
public:
	void ClientToDoc(CPoint& point);
	void ClientToDoc(CRect& rect);
	void DocToClient(CPoint& point);
	void DocToClient(CRect& rect);
	void SetPageSize(CSize sizePage);
	void ComputePageSize();
	afx_msg void OnSize(UINT nType, int cx, int cy);
	afx_msg BOOL OnEraseBkgnd(CDC* pDC);
	afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
	afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

	// ---- Data fitting ----------------------------------------------------
	// Extents and effect values that are not finite are skipped in every
	// running extreme, so the fitted frame and the effect scale are finite
	// and do not depend on the order of the units.
	void Prepare2DData(DWORD dwEffectDivisor);
	void Prepare3DData(DWORD dwEffectDivisor);
	void SetUnitRect();

	// ---- Fitting for hosts (ViewHostFit.cpp) ------------------------------
	// Beside the fits above, which keep their behaviour: these move no unit
	// and work on the kit's zoom and pan, the frame in which the kit paints
	// its objects and ApplyDocumentMapping places a host's unit drawing.

	// Zooms and pans so that the extents of every 2D unit, of every kind
	// (members, lines and texts as well as loads, quadrilaterals, polylines,
	// supports and circles), fill the client area with nMargin pixels free on
	// each side, and repaints. Kinds that measure nothing (6, unknown loads,
	// polylines without points) do not count. Returns FALSE and changes
	// nothing when the window does not exist yet, its client area is not
	// larger than the two margins, or no unit measures anything.
	BOOL FitAllUnits(int nMargin);
	// Sets the effect scale (the view's and every 2D unit's) so that the
	// largest effect value is drawn nPixels from its member at the current
	// zoom: call it after FitAllUnits, with a margin of at least nPixels so
	// that the diagrams of members at the edge stay inside. Returns FALSE and
	// changes nothing when nPixels is not positive or no unit has a nonzero
	// effect value.
	BOOL SetDiagramHeight(int nPixels);

	// ---- Resizing on a display (ViewResizing.cpp) -------------------------
	// A view in a window of a display (ziz::OpenDisplay) follows a change of
	// its size, whoever makes it (the user, the window manager, maximising,
	// the host's MoveWindow), as an engineer expects:
	// - in 2D, while the user has not zoomed or panned since the last fit
	//   (ShowAll, FitAllUnits, a double click), the view fits again at the
	//   new size with the same margins: the kit's ShowAll, or FitAllUnits
	//   with its margin when that was the last fit; after a zoom or pan the
	//   scale stays and the document point that was at the window's centre
	//   is at the new centre;
	// - in 3D, where the kit's zoom and pan do not reach the picture, the
	//   turned model's extents are fitted to the new client area
	//   (SetUnitRect).
	// Headless windows keep the kit's own sizing (the lower left document
	// point stays where it is).
protected:
	virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
	void FollowResize(CDblPoint ptCentre, CSize sizeNew);

public:
	// ---- Interaction -----------------------------------------------------
	afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
	afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
	afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
	void RestoreLast();

private:
	// What a fit that finds no units leaves behind.
	void ResetEmptyFit();
	afx_msg void OnMouseMove(UINT nFlags, CPoint point);
	afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
	afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

	// ---- 3D scene orientation --------------------------------------------
public:
	void SetReference(double dRefX, double dRefY, double dRefZ, double dAngleX, double dAngleY, double dAngleZ);
	void GetReference(double& dRefX, double& dRefY, double& dRefZ, double& dAngleX, double& dAngleY, double& dAngleZ);
	void Draw3DBridgeDefault();
	void Draw3DBridge();

protected:
	void Set3DUnitsPosition();

	// ---- State (protected so that a derived view can present it) ---------
protected:
	CString m_strCoord;
	CString m_strTitle;
	int m_bText;
	CStringArray m_arrText;
	int m_bTitle;
	int m_bCoord;
	CSize m_sizePage;
	COLORREF m_clrPaper;
	CPoint m_ptFirst;
	CPoint m_ptSecond;
	double m_dFactor;
	CPoint m_ptOffset;
	double m_dLastFactor;
	CPoint m_ptLastOffset;
	CSize m_sizeWindowExt;
	CPoint m_ptWindowOrg;
	int m_b3D;
	double m_dRefX;
	double m_dRefY;
	double m_dRefZ;
	double m_dAngleX;
	double m_dAngleY;
	double m_dAngleZ;
	int m_bAxis;
	int m_bEffectBound;
	double m_dExtScale;
	double m_dExtMinX;
	double m_dExtMinY;
	double m_dExtMinZ;
	CMatrix m_matTransform;
	double m_d3DScale;
	CMatrix m_matRotation;
	C3dAxis m_axis;
	CTypedPtrArray<CObArray, CDB3dUnit*> m_arr3DUnits;
	CTypedPtrArray<CObArray, CDB2dUnit*> m_arr2DUnits;
	int m_nCenterX;
	int m_nCenterY;
	int m_nTop;
	int m_nLeft;
	CArray<DWORD, DWORD> m_arrValues;
	double m_dEffectScale;
	int m_nSpare;
	CFont m_font;
	int m_nSpare2;
	double m_dScaleX;
	double m_dScaleY;
	int m_bLabel;
	double m_dSpare1;
	double m_dSpare2;
	double m_dLastMouseX;
	double m_dLastMouseY;

private:
	// Resizing on a display.
	int m_nFitMargin;   // FitAllUnits' margin of the last fit, -1 for ShowAll
	CSize m_sizeClient; // the client size the picture was placed for

	DECLARE_MESSAGE_MAP()
};
