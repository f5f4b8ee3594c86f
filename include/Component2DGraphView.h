/// \file
/// CComponent2DGraphView: the window on which a host shows one structural
/// component, either as 2D drawing units (CDB2dUnit) or as 3D drawing units
/// (CDB3dUnit), on top of the graph-window kit's CGraphWnd.
///
/// The view lists the units (it never owns them), fits them into a common
/// frame, computes the effect scale that unit drawing reads, turns the 3D
/// model about a reference point and prints through the kit's OnDraw.
///
/// Message routing: the view's own message map has no entries and chains to
/// the kit's. Its handlers run only for messages that a map routes to them; a
/// class derived from the view may route the public ones in its own map.
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxtempl.h>
#include <afxcoll.h>

#include <GraphWnd.h>

#include <functional>

#include "Matrix.h"
#include "3dAxis.h"
#include "ViewHit.h"

class CDB2dUnit;
class CDB3dUnit;
class CViewPickState;

/// The graph view of one structural component: lists 2D units (CDB2dUnit)
/// or 3D units (CDB3dUnit), fits them, gives the effect scale unit drawing
/// reads, turns the 3D model and prints. A host derives its view from it and
/// paints its units in OnDraw (see the README's host).
class AFX_EXT_CLASS CComponent2DGraphView : public CGraphWnd
{
	DECLARE_DYNCREATE(CComponent2DGraphView)

protected:
	/// An empty 2D view: no units, labels off, effect scale 1. A host creates
	/// a class derived from it.
	CComponent2DGraphView();
	/// Deletes no unit: the host owns them.
	virtual ~CComponent2DGraphView();

	// ---- Kit virtuals (in the kit's slot order) -------------------------
public:
	/// Does nothing (OnDraw is the kit's, not overridden): a derived view
	/// calls it, then ApplyDocumentMapping for unit coordinates.
	void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
	/// Returns TRUE and scrolls nothing.
	BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

protected:
	/// Does nothing.
	void OnInitialUpdate() override;
	/// Does nothing.
	void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
	/// Returns TRUE, also without a printer; shows no dialog.
	BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
	/// Draws the page with OnDraw: the page shows what the window shows.
	void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
	/// Does nothing.
	void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;

	// ---- Unit lists ------------------------------------------------------
public:
	/// Lists the unit and hands the kit its drawing objects at once. A unit
	/// whose conversion raises (a polyline with a short y array) stays listed
	/// and the exception goes on to the caller, no kit object of it left
	/// behind; raised inside a message handler, the window-procedure dispatch
	/// reports it. The lists grow geometrically, so listing n units takes
	/// time in proportion to n.
	void Add2DObject(CDB2dUnit* pUnit);
	/// Lists the 3D unit (pointer kept, not owned; not NULL).
	void Add3DObject(CDB3dUnit* pUnit);
	/// Forgets every listed unit (deletes none); the kit's objects, fit,
	/// angles and flags stay.
	void Clear();

	// ---- Flags, texts and scales -----------------------------------------
	/// The title text (`m_strTitle`), for a host's own painting.
	void SetTitle(const char* lpszTitle);
	/// The read-out text (`m_strCoord`); mouse moves overwrite it.
	void SetCoord(const char* lpszCoord);
	/// Replaces the legend lines (`m_arrText`) by a copy.
	void setTextArray(CStringArray& arrText);
	/// Whether the title shows (`m_bTitle`), for the host's painting.
	void SetTitleFlag(int bTitle) { m_bTitle = bTitle; }
	/// The title flag.
	int IsTitle() { return m_bTitle; }
	/// Whether the read-out shows (`m_bCoord`).
	void SetCoordFlag(int bCoord) { m_bCoord = bCoord; }
	/// The read-out flag.
	int IsCoord() { return m_bCoord; }
	/// Whether the legend lines show (`m_bText`).
	void SetTextFlag(int bText) { m_bText = bText; }
	/// The legend flag.
	int IsText() { return m_bText; }
	/// Stored only: the view paints no paper (OnEraseBkgnd erases nothing).
	void SetPaperColor(COLORREF clrPaper) { m_clrPaper = clrPaper; }
	/// Divisors of the mouse read-out's x and y (default 1.0).
	void SetScale(double dScaleX, double dScaleY);
	/// The read-out divisors of SetScale.
	void GetScale(double& dScaleX, double& dScaleY);
	/// Switches label units (CDB2dUnit::SetUnitLabelFlag) on or off; default off.
	/// Set it before Add2DObject: listed units are converted once.
	void EnableLabel(int bLabel) { m_bLabel = bLabel; }
	/// The label switch.
	int LabelEnabled() { return m_bLabel; }
	/// The effect scale: a diagram value v is drawn v / scale document units
	/// from its member (set by the fits and SetDiagramHeight; default 1).
	double GetEffectScale() { return m_dEffectScale; }
	/// Non-zero: 3D member diagrams are closed toward the member.
	int IsEffectBound() { return m_bEffectBound; }

protected:
	/// 3D mode (`m_b3D`).
	void Set3DFlag(int b3D) { m_b3D = b3D; }
	/// The 3D mode flag.
	int Is3D() { return m_b3D; }
	/// Whether the axis indicator shows in 3D mode.
	void SetAxisFlag(int bAxis) { m_bAxis = bAxis; }
	/// 1 when the axis flag and 3D mode are both set, else 0.
	int IsAxis() { return (m_bAxis != 0 && Is3D() != 0) ? 1 : 0; }
	/// Stores the fit's scale and its centre per axis.
	void SetExtScale(double dScale, double dMinX, double dMinY, double dMinZ);

private:
	double GetExtScale() { return m_dExtScale; }
	double GetExtMinX() { return m_dExtMinX; }
	double GetExtMinY() { return m_dExtMinY; }
	double GetExtMinZ() { return m_dExtMinZ; }

	// ---- Coordinate mapping, page size, sizing and scrolling -------------
public:
	/// Window point to logical point, in place.
	void ClientToDoc(CPoint& point);
	/// Window rectangle to logical rectangle, in place (not normalised).
	void ClientToDoc(CRect& rect);
	/// Logical point to window point, in place.
	void DocToClient(CPoint& point);
	/// Logical rectangle to window rectangle, in place, normalised.
	void DocToClient(CRect& rect);
	/// Does nothing.
	void SetPageSize(CSize sizePage);
	/// Measures the default printer's page, in hundredths of an inch, into
	/// `m_sizePage` (8.5 x 11 inches until then).
	void ComputePageSize();
	/// Default processing only: no refit.
	afx_msg void OnSize(UINT nType, int cx, int cy);
	/// Returns TRUE and erases nothing: the host paints its paper.
	afx_msg BOOL OnEraseBkgnd(CDC* pDC);
	/// The window's default scroll processing.
	afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
	/// The window's default scroll processing.
	afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

	// ---- Data fitting ----------------------------------------------------
	/// Extents and effect values that are not finite are skipped in every
	/// running extreme, so the fitted frame and the effect scale are finite
	/// and do not depend on the order of the units.
	void Prepare2DData(DWORD dwEffectDivisor);
	/// Fits the 3D list as Prepare2DData does the 2D list, over three axes,
	/// and hands every unit the transform.
	void Prepare3DData(DWORD dwEffectDivisor);
	/// Recomputes the data box and the logical window from the units' fitted
	/// extents; reads the client area, so the window must exist.
	void SetUnitRect();
	/// Fits the logical window as SetUnitRect does, to a box that holds the
	/// 3D units' projected extents and also every point the units draw:
	/// diagram ordinates, value bars, load arrows and the anchors of their
	/// texts. The units are drawn once (Draw3DUnits) onto a record DC of the
	/// client's size under the view's mapping (OnPrepareDC), and the logical
	/// points of what they drew are taken. Where everything drawn lies inside
	/// the extents the window is the one of SetUnitRect. Returns FALSE and
	/// changes nothing outside 3D mode, before the window exists, with an
	/// empty client area or without units.
	BOOL Fit3DDrawing();
	/// Whether the host wants the 3D model kept fitted to the window (off
	/// unless set). While it is on, every turn by the arrow keys, every
	/// resize on a display and a double click fit with Fit3DDrawing, so
	/// turning never takes a diagram or a label out of the window; while it
	/// is off, a turn keeps the logical window and a resize or double click
	/// refits the extents (SetUnitRect).
	void SetKeep3DFitted(BOOL bKeep) { m_bKeep3DFitted = bKeep; }
	/// The switch of SetKeep3DFitted.
	BOOL IsKeep3DFitted() const { return m_bKeep3DFitted; }

protected:
	/// Draws the listed 3D units for Fit3DDrawing, in the DC's logical
	/// coordinates, as the host paints them. The view's own draws each unit
	/// with a black pen and this view's effect scale; a host that paints some
	/// units otherwise (another effect scale, some left out) overrides it.
	virtual void Draw3DUnits(CDC* pDC);

public:
	// ---- Fitting for hosts (ViewHostFit.cpp) ------------------------------
	// Beside the fits above, which keep their behaviour: these move no unit
	// and work on the kit's zoom and pan, the frame in which the kit paints
	// its objects and ApplyDocumentMapping places a host's unit drawing.

	/// Zooms and pans so that the extents of every 2D unit, of every kind
	/// (members, lines and texts as well as loads, quadrilaterals, polylines,
	/// supports and circles), fill the client area with nMargin pixels free on
	/// each side, and repaints. Kinds that measure nothing (6, unknown loads,
	/// polylines without points) do not count. Returns FALSE and changes
	/// nothing when the window does not exist yet, its client area is not
	/// larger than the two margins, or no unit measures anything.
	BOOL FitAllUnits(int nMargin);
	/// Sets the effect scale (the view's and every 2D unit's) so that the
	/// largest effect value is drawn nPixels from its member at the current
	/// zoom: call it after FitAllUnits, with a margin of at least nPixels so
	/// that the diagrams of members at the edge stay inside. Returns FALSE and
	/// changes nothing when nPixels is not positive or no unit has a nonzero
	/// effect value.
	BOOL SetDiagramHeight(int nPixels);

	// ---- Drawing a host's units (ViewDrawUnits.cpp) -----------------------
	/// Draws the 2D units in the array's order with this view, each as
	/// `Draw(pDC, pPen, pEffectPens, nEffectPens, this)` does, for a host's
	/// paint: the picture, and the DC's state afterwards, are those of the
	/// host's own loop of Draw calls. In a frame painted in bands (a
	/// window's paint, an image's BeginFrame ... EndFrame) the units are
	/// drawn on all paint workers at once, each its share on a DC of its own
	/// made with pDC's state, and what they draw joins the frame in the
	/// array's order. Elsewhere (a printer, SVG, DXF or record DC, one paint
	/// worker, placed labels, a short list) they are drawn one after another.
	/// The units and pens must stay as they are while the call runs (units
	/// read only themselves, the pens and the view). An exception from a
	/// unit's Draw leaves the units after it undrawn and goes on to the
	/// caller, as it leaves the loop.
	void DrawUnits(CDC* pDC, const CTypedPtrArray<CObArray, CDB2dUnit*>& arrUnits, CPen* pPen, CPen* pEffectPens,
	               INT_PTR nEffectPens);
	/// The same for nUnits units one after another at pUnits (an array of
	/// units the host keeps).
	void DrawUnits(CDC* pDC, CDB2dUnit* pUnits, INT_PTR nUnits, CPen* pPen, CPen* pEffectPens, INT_PTR nEffectPens);
	/// Draws the 3D units as the 2D form does, each as
	/// `Draw(pDC, pPen, pPen2, pPen3, this)` does.
	void DrawUnits(CDC* pDC, const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, CPen* pPen, CPen* pPen2,
	               CPen* pPen3);
	/// The same for nUnits 3D units one after another at pUnits.
	void DrawUnits(CDC* pDC, CDB3dUnit* pUnits, INT_PTR nUnits, CPen* pPen, CPen* pPen2, CPen* pPen3);

private:
	/// Calls draw(pShareDC, first, last) for the units [0, nUnits): in shares
	/// on the paint workers when pDC's frame can take them, else once.
	void DrawUnitShares(CDC* pDC, INT_PTR nUnits, const std::function<void(CDC*, INT_PTR, INT_PTR)>& draw);

public:
	// ---- Label placement (ViewLabels.cpp) ---------------------------------
	/// Off (LABELS_PLAIN) by default: every text is drawn where its unit
	/// writes it. With LABELS_PLACED the frames of every DC the view prepares
	/// (OnPrepareDC; a derived view's calls the view's) place their texts so
	/// that none covers another or a line of another unit: each text, most
	/// important first, takes the first free of a few places about its anchor
	/// or along its member, or is left out.
	/// The host's and the kit's own texts (headings, captions, legends) stay
	/// where they are and come first; then the extreme values of each diagram
	/// along each run of members, the other values, loads' values, numbers
	/// and the units' texts. The same text at the same point is drawn once.
	/// LABELS_EXTREMES_REQUIRED also keeps every extreme value, drawn farther
	/// off with a leader line when no place near it is free. The texts are
	/// drawn when the frame ends (EndPaint, EndPage, or the DC's deletion),
	/// on every device, or before the overlay (DrawOverlay) where the host
	/// draws one.
	enum
	{
		LABELS_PLAIN = 0,            ///< every text where its unit writes it
		LABELS_PLACED = 1,           ///< the frame's texts placed
		LABELS_EXTREMES_REQUIRED = 2 ///< with LABELS_PLACED: every extreme kept
	};
	/// Sets the LABELS_* flags for the DCs prepared from now on.
	void SetLabelPlacement(UINT nFlags) { m_nLabelPlacement = nFlags; }
	/// The LABELS_* flags.
	UINT GetLabelPlacement() const { return m_nLabelPlacement; }
	/// Gives the next text drawn on pDC a priority of the host's (the
	/// defaults: 500 extremes, 400 values, 300 loads, 200 numbers, 100 texts;
	/// the host's untagged texts stay in place) and, with bRequired, a leader
	/// line rather than none when no place near it is free. Draws nothing;
	/// on a DC whose labels are not placed it changes nothing.
	static void SetNextLabel(CDC* pDC, int nPriority, BOOL bRequired);

	// ---- Resizing on a display (ViewResizing.cpp) -------------------------
protected:
	/// A view in a window of a display (ziz::OpenDisplay) follows a change of
	/// its size, whoever makes it (the user, the window manager, maximising,
	/// the host's MoveWindow), as an engineer expects:
	/// - in 2D, while the user has not zoomed or panned since the last fit
	///   (ShowAll, FitAllUnits, a double click), the view fits again at the
	///   new size with the same margins: the kit's ShowAll, or FitAllUnits
	///   with its margin when that was the last fit; after a zoom or pan the
	///   scale stays and the document point that was at the window's centre
	///   is at the new centre;
	/// - in 3D, where the kit's zoom and pan do not reach the picture, the
	///   turned model's extents are fitted to the new client area
	///   (SetUnitRect), or everything the units draw (Fit3DDrawing) while
	///   the host keeps the model fitted (SetKeep3DFitted).
	/// Headless windows keep the kit's own sizing (the lower left document
	/// point stays where it is).
	LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
	void FollowResize(CDblPoint ptCentre, CSize sizeNew);

public:
	// ---- Interaction -----------------------------------------------------
	/// The arrow keys turn the 3D model by 2.5 degrees and repaint: Left and
	/// Right about y (with Shift about z), Up and Down about x; in 3D mode,
	/// while the host keeps the model fitted (SetKeep3DFitted), the window is
	/// fitted again after the turn (Fit3DDrawing). Every key then goes to the
	/// kit.
	afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
	/// Shows everything (the kit's ShowAll; in 3D also the turned model's
	/// extents, or all it draws while the host keeps it fitted), then the
	/// kit's handling.
	afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
	/// The kit's wheel zoom about the cursor.
	afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
	/// Does nothing.
	void RestoreLast();

private:
	/// What a fit that finds no units leaves behind.
	void ResetEmptyFit();
	afx_msg void OnMouseMove(UINT nFlags, CPoint point);
	afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
	afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

	// ---- Picking, value probe and selection (ViewPicking.cpp) -------------
public:
	/// The unit under ptClient: the nearest within nTolerance device pixels
	/// (at most 64), members before every other kind, except that a support
	/// or concentrated load within 3 pixels of its point comes first (it
	/// stands where members end and would never be reached otherwise); in
	/// 3D, of the units within 2 pixels of the nearest, the front-most by
	/// projected depth (the screen's x to the right, y up, z toward the
	/// viewer). Fills pHit (nKind VIEWHIT_NONE and nIndex -1 over nothing)
	/// and returns whether something was hit. The units are projected as the
	/// view's OnPrepareDC maps a client DC (a mapping without a world
	/// transform), each 3D unit with its own transform.
	BOOL HitTest(CPoint ptClient, VIEWHITINFO* pHit, int nTolerance = 6);
	/// Tells the view that units moved: the next hit test rebuilds its
	/// index. The index also rebuilds by itself when the mapping, the client
	/// size, the turn, the label switch or the unit lists change.
	void InvalidatePickIndex();
	/// Builds the index HitTest reads now (after a frame, say) if it is out
	/// of date, instead of at the next hit test.
	void UpdatePickIndex();

	/// Turns the value probe on or off (off by default). While it is on,
	/// UpdateProbe finds what lies under the pointer for the read-out and
	/// the tip.
	void SetProbe(BOOL bProbe);
	/// Whether the value probe is on.
	BOOL IsProbe() const;
	/// The probe at a pointer position: over a member its number and each
	/// diagram's value at the station, straight between the values at its
	/// ends (every member on the same axis counts); over a support its
	/// reactions (the values of its effect array); over a load its values.
	/// Appends them to the read-out on one line and moves the tip beside
	/// the pointer. The view's mouse handler calls it; a host with a handler
	/// of its own calls it after setting its read-out.
	void UpdateProbe(CPoint ptClient);
	/// The probe's text, lines separated by newlines; empty over nothing.
	const CString& GetProbeText() const;
	/// The name and unit text the probe writes value nValue (0 ... ) of a
	/// kind with: a member's diagram, a support's reaction, a load's value.
	void SetProbeText(VIEWHITKIND nKind, int nValue, LPCTSTR lpszName, LPCTSTR lpszUnit);
	/// The text the probe shows for a hit, lines separated by newlines.
	CString FormatHitValues(const VIEWHITINFO& hit);
	/// The name and unit text of value nValue of the hit unit: the view's own
	/// gives those of SetProbeText ("E1", "R1", "P1" ... without a name). A
	/// host whose units hold different quantities at the same place
	/// overrides it.
	virtual void GetProbeValueText(const VIEWHITINFO& hit, int nValue, CString& strName, CString& strUnit);

	/// Sets the selection, indices in the list of the shown kind (2D or 3D
	/// units), each once; no OnSelectionChanged.
	void SetSelection(const CArray<INT_PTR, INT_PTR>& arrSelected);
	/// The selected indices, in the order they were selected.
	void GetSelection(CArray<INT_PTR, INT_PTR>& arrSelected) const;
	/// Selects nothing; no OnSelectionChanged.
	void ClearSelection();
	/// Whether the unit of this index is selected.
	BOOL IsSelected(INT_PTR nIndex) const;
	/// The colour of the highlight, RGB(255, 128, 0) unless set.
	void SetSelectionColor(COLORREF clrSelection);
	/// Draws the selected units highlighted (a 3-pixel pen of the selection
	/// colour) and the probe's tip over what pDC shows: a host's OnDraw calls
	/// it last. Nothing on a printer DC. On a DC whose labels are placed
	/// (LABELS_PLACED) it first ends the placement: the texts of the frame are
	/// placed, none under the tip, and drawn, so that the overlay lies over
	/// them; what the host draws after it on that DC, until the frame ends,
	/// goes to the device where it is drawn, as without placement.
	void DrawOverlay(CDC* pDC);
	/// A click selects the unit under the pointer (with Ctrl held it is
	/// added), a click on nothing clears the selection; then
	/// OnSelectionChanged and the default handling. Escape (OnKeyDown)
	/// clears too.
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

protected:
	/// The selection changed or a unit was clicked (pClicked; NULL for
	/// Escape and a click on nothing). The view's own does nothing.
	virtual void OnSelectionChanged(const CArray<INT_PTR, INT_PTR>& arrSelected, const VIEWHITINFO* pClicked);

private:
	/// Escape clears the selection; called by OnKeyDown.
	void OnSelectionKey(UINT nChar);
	void InvalidateSelection();

	CViewPickState* m_pPickState;

	// ---- 3D scene orientation --------------------------------------------
public:
	/// The reference point (centre of rotation) in model coordinates and the
	/// turn about x, y and z in degrees.
	void SetReference(double dRefX, double dRefY, double dRefZ, double dAngleX, double dAngleY, double dAngleZ);
	/// The reference point in model coordinates and the angles in degrees.
	void GetReference(double& dRefX, double& dRefY, double& dRefZ, double& dAngleX, double& dAngleY, double& dAngleZ);
	/// 3D mode, the transform rebuilt, everything fitted to the window.
	void Draw3DBridgeDefault();
	/// 3D mode, the transform rebuilt, repainted.
	void Draw3DBridge();

protected:
	/// Rebuilds the transform from the angles and hands it to every 3D unit.
	void Set3DUnitsPosition();

	// ---- State (protected so that a derived view can present it) ---------
protected:
	CString m_strCoord;                                ///< the read-out text
	CString m_strTitle;                                ///< the title text
	int m_bText;                                       ///< show the legend lines
	CStringArray m_arrText;                            ///< the legend lines
	int m_bTitle;                                      ///< show the title
	int m_bCoord;                                      ///< show the read-out
	CSize m_sizePage;                                  ///< printable page, hundredths of an inch
	COLORREF m_clrPaper;                               ///< paper colour, stored only
	CPoint m_ptFirst;                                  ///< kept for derived views
	CPoint m_ptSecond;                                 ///< kept for derived views
	double m_dFactor;                                  ///< zoom reset value of an empty fit
	CPoint m_ptOffset;                                 ///< pan reset value of an empty fit
	double m_dLastFactor;                              ///< previous zoom reset value
	CPoint m_ptLastOffset;                             ///< previous pan reset value
	CSize m_sizeWindowExt;                             ///< logical window extent (y extent not positive)
	CPoint m_ptWindowOrg;                              ///< logical window origin, top-left
	int m_b3D;                                         ///< 3D mode
	double m_dRefX;                                    ///< reference point x, fitted coordinates
	double m_dRefY;                                    ///< reference point y, fitted coordinates
	double m_dRefZ;                                    ///< reference point z, fitted coordinates
	double m_dAngleX;                                  ///< turn about x, radians
	double m_dAngleY;                                  ///< turn about y, radians
	double m_dAngleZ;                                  ///< turn about z, radians
	int m_bAxis;                                       ///< show the axis indicator
	int m_bEffectBound;                                ///< close 3D diagrams toward the member
	double m_dExtScale;                                ///< fit scale: fitted = (model - centre) x scale
	double m_dExtMinX;                                 ///< fit centre x
	double m_dExtMinY;                                 ///< fit centre y
	double m_dExtMinZ;                                 ///< fit centre z
	CMatrix m_matTransform;                            ///< model-to-window transform of the 3D units
	double m_d3DScale;                                 ///< uniform scale inside the transform (1.0)
	CMatrix m_matRotation;                             ///< the rotation part of the transform
	C3dAxis m_axis;                                    ///< the axis indicator
	CTypedPtrArray<CObArray, CDB3dUnit*> m_arr3DUnits; ///< the listed 3D units (not owned)
	CTypedPtrArray<CObArray, CDB2dUnit*> m_arr2DUnits; ///< the listed 2D units (not owned)
	int m_nCenterX;                                    ///< data box centre x, fitted coordinates
	int m_nCenterY;                                    ///< data box centre y
	int m_nTop;                                        ///< data box top
	int m_nLeft;                                       ///< data box left
	CArray<DWORD, DWORD> m_arrValues;                  ///< kept for derived views
	double m_dEffectScale;                             ///< the effect scale
	int m_nSpare;                                      ///< read by nothing
	CFont m_font;                                      ///< kept for derived views
	int m_nSpare2;                                     ///< read by nothing
	double m_dScaleX;                                  ///< read-out divisor x
	double m_dScaleY;                                  ///< read-out divisor y
	int m_bLabel;                                      ///< the label switch
	double m_dSpare1;                                  ///< read by nothing
	double m_dSpare2;                                  ///< read by nothing
	double m_dLastMouseX;                              ///< middle-button drag anchor x, pixels
	double m_dLastMouseY;                              ///< middle-button drag anchor y, pixels
	UINT m_nLabelPlacement;                            ///< LABELS_* flags of the label placement

private:
	/// Puts the label collector in front of pDC's device for the frame.
	void PrepareLabelPlacement(CDC* pDC);
	/// Places and draws the texts of pDC's frame held so far, none on rcTip
	/// (pDC's device pixels; empty for none), before the overlay.
	void EndLabelPlacement(CDC* pDC, const CRect& rcTip);

	// Resizing on a display.
	int m_nFitMargin;     // FitAllUnits' margin of the last fit, -1 for ShowAll
	CSize m_sizeClient;   // the client size the picture was placed for
	BOOL m_bKeep3DFitted; // turns and resizes refit what the 3D units draw

	DECLARE_MESSAGE_MAP()
};
