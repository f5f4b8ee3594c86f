/// \file
/// CDB2dUnit: one drawable item of a two-dimensional structural drawing.
///
/// A host creates a unit, picks its kind with SetUnitType, fills the fields
/// that kind uses and hands it to the graph view (which converts it into kit
/// drawing objects) or paints it itself. The unit owns nothing but its own
/// arrays and strings; the host owns the unit.
#pragma once

#include <afx.h>
#include <afxtempl.h>
#include <afxcoll.h>

class CGraphWndObject;
class CDC;
class CPen;
class CFont;
class CComponent2DGraphView;

/// The kind of a unit. Stored as an int: every value is a valid kind, values
/// above UNIT2D_CIRCLETEXT (and 6) draw nothing, convert to nothing and
/// measure 0.
///
/// Coordinates are the host's document units, taken as the logical units
/// of the DC; in the view's mapping y grows upward. Draw truncates them to
/// integers, so lay a drawing out in a small unit (millimetres, say).
///
/// <!-- gallery: unit2d -->
/// | Kind | What Draw paints | What it reads | Example |
/// |---|---|---|---|
/// | `UNIT2D_LINE` | a line from start to end with the unit pen (style, width and colour of SetLineAttr; white by default, black on paper); nothing while `m_bDrawShape` is 0 | `m_dX1` … `m_dY2`, line attributes, `m_bDrawShape` | `u.SetUnitCoord(0, 0, 1000, 0); u.SetLineAttr(PS_SOLID, 0, RGB(0, 0, 0));` |
/// | `UNIT2D_MEMBER` | the axis with the axis pen, then one effect diagram per element of the effect arrays (outline start → start corner → end corner → end, see GetPoint) with the values at its corners, the member number (red) at the middle, the start and end node numbers (yellow) at the ends; black on paper | end points, effect arrays, numbers, label flags (K, HL, HR, EL, ER) | `u.SetUnitCoord(0, 0, 6000, 0); u.SetUnitEffect(arrL, arrR, arrType);` |
/// | `UNIT2D_QUAD` | the outline corner 0 → 1 → 2 → 3 → 0 with the unit pen, or, with EnableFilled(1), a polygon filled with `m_clrLine` (which stays on paper) | `m_dQuadX`, `m_dQuadY`, line attributes, `m_bFilled` | `double q[8] = {0, 0, 100, 0, 100, 50, 0, 50}; u.SetUnitCoord(q);` |
/// | `UNIT2D_POLYLINE` | an open polyline through the points with the unit pen; nothing without points | `m_arrPolyX`, `m_arrPolyY`, line attributes | `u.SetUnitCoord(arrX, arrY);` |
/// | `UNIT2D_SUPPORT` | nothing: a support has no symbol; it only counts in the extents | `m_dSupportX`, `m_dSupportY` | `u.SetUnitCoord(0.0, 0.0);` |
/// | `UNIT2D_LOAD` | the load of `m_nLoadType` (see SetUnitLoad): blue arrows 20 pixels long (20 hundredths of an inch on paper) with their values, black on paper | start and end point, `m_nLoadType`, `m_dLoad1` … `m_dLoad4` | `u.SetUnitLoad(1, 0, 0, 6000, 0, 0, -10, 0, 0);` |
/// | `UNIT2D_TEXT` | `m_strText` in 12 pt Arial (escapement, orientation and underline of SetFontAttr) upright at the anchor with the alignment of SetTextAttr, in `m_clrText` also on paper; nothing for an empty text | text attributes, font attributes | `u.SetTextAttr(0, -400, "Beam", RGB(0, 0, 0), TA_BASELINE);` |
/// | `UNIT2D_CIRCLETEXT` | a circle 16 device pixels across around the anchor in `m_clrText` (black on paper) and `m_strText` at its top in `m_clrText`; nothing while `m_bDrawShape` is 0 | text attributes, `m_bDrawShape` | `u.SetTextAttr(0, 0, "A", RGB(0, 0, 0), TA_CENTER);` |
enum UNIT2DTYPE : int
{
	UNIT2D_LINE = 0,      ///< plain line segment: end points
	UNIT2D_MEMBER = 1,    ///< member with effect diagrams and labels
	UNIT2D_QUAD = 2,      ///< quadrilateral, outlined or filled: four corners
	UNIT2D_POLYLINE = 3,  ///< open polyline: point arrays
	UNIT2D_SUPPORT = 4,   ///< support position (no visible symbol)
	UNIT2D_LOAD = 5,      ///< load with arrows and values
	UNIT2D_TEXT = 7,      ///< free text
	UNIT2D_CIRCLETEXT = 8 ///< small circle with a text at its top
};

/// One drawable item of a 2D structural drawing: a line, a member with its
/// internal-force diagrams and numbers, a quadrilateral, a polyline, a
/// support, a load, a text or a numbered circle (see UNIT2DTYPE).
///
/// Colours are GDI COLORREF values, RGB(r, g, b). The colours the unit
/// chooses itself are fixed: member numbers (K) red, node numbers (HL, HR)
/// yellow, loads blue. They are meant for a dark screen; on white paper a
/// host draws with a printing DC, where they all turn black (the screen
/// pictures of the gallery show the yellow on white as it is). A host
/// that wants other colours leaves the numbers off (SetKDrawFlag(0) …) and
/// writes its own texts.
///
/// Example, a simply supported beam 6 m long in millimetres with its
/// moment drawn on the tension side:
/// \code
/// CArray<double, double> arrL, arrR;
/// CArray<int, int> arrType;
/// arrL.Add(0), arrR.Add(45), arrType.Add(3); // kN m, sagging positive
/// CDB2dUnit beam;
/// beam.SetUnitType(UNIT2D_MEMBER);
/// beam.SetUnitCoord(0, 0, 3000, 0);
/// beam.SetUnitEffect(arrL, arrR, arrType);
/// beam.SetUnitNumber(1, 1, 2, 1, 0, 1); // member 1 from node 1 to node 2
/// \endcode
class AFX_EXT_CLASS CDB2dUnit : public CObject
{
public:
	/// A line from (0, 0) to (0, 0), drawn, with all five label flags set,
	/// white lines, yellow text, no load (kind -1) and no diagrams.
	CDB2dUnit();
	/// Releases the unit's arrays and strings; nothing else is owned.
	virtual ~CDB2dUnit();

	// ---- Kind and visibility ---------------------------------------------
	/// Sets the kind (any int; see UNIT2DTYPE). Changing the kind keeps every
	/// other member.
	void SetUnitType(UNIT2DTYPE nUnitType);
	/// The kind as stored.
	UNIT2DTYPE GetUnitType();
	/// 0 hides the unit from Draw (the view's conversion into kit objects and
	/// the extents still take it). Default 1.
	void SetUnitDrawFlag(int bDrawUnit);
	/// The draw flag of SetUnitDrawFlag.
	int IsDrawUnit();
	/// Non-zero makes the unit a label: neither drawn nor converted while the
	/// view's labels are off (CComponent2DGraphView::EnableLabel). Default 0.
	void SetUnitLabelFlag(int bLabelUnit);
	/// The label flag of SetUnitLabelFlag.
	int IsLabelUnit() const;

	// ---- Geometry ----------------------------------------------------------
	/// Start point x, y and end point x, y.
	void SetUnitCoord(double dX1, double dY1, double dX2, double dY2);
	/// Eight values: x and y of corner 0, then of corners 1, 2 and 3.
	void SetUnitCoord(double* pQuad);
	/// The support position.
	void SetUnitCoord(double dSupportX, double dSupportY);
	/// The polyline points. The y array is sized to arrY, then as many pairs
	/// as arrX holds are copied; a shorter arrY raises CInvalidArgException
	/// at the first missing element, keeping the pairs copied before it.
	void SetUnitCoord(CArray<double, double>& arrX, CArray<double, double>& arrY);
	/// Start and end point; returns 1.
	int GetUnitCoord(double& dX1, double& dY1, double& dX2, double& dY2);
	/// The polyline points; returns 0 and leaves the outputs untouched when
	/// the two stored arrays differ in length.
	int GetUnitCoord(CArray<double, double>& arrX, CArray<double, double>& arrY);

	// ---- Numbers, effects, loads -------------------------------------------
	/// The numbers a member shows and the shape switch.
	///
	/// | Argument | Member | Used by |
	/// |---|---|---|
	/// | dwUnitNo | `m_dwUnitNo` | the K label of a member, red, at the middle of the member |
	/// | dwLeftNo | `m_dwLeftNo` | the HL label of a member, yellow, at the start point |
	/// | dwRightNo | `m_dwRightNo` | the HR label of a member, yellow, at the end point |
	/// | nNumberFlag1 | `m_nNumberFlag1` | stored only: nothing reads it (default 1) |
	/// | nNumberFlag2 | `m_nNumberFlag2` | stored only: nothing reads it (default 0) |
	/// | bDrawShape | `m_bDrawShape` | 0 hides the line of a UNIT2D_LINE and the circle and text of a UNIT2D_CIRCLETEXT, in Draw and in the view's conversion; other kinds ignore it (default 1) |
	///
	/// Numbers are written with "%d" in the DC's font and alignment, their
	/// reference point at the named point; the label flags (SetKDrawFlag …)
	/// switch each one. Example: `beam.SetUnitNumber(7, 3, 4, 1, 0, 1);`
	void SetUnitNumber(DWORD dwUnitNo, DWORD dwLeftNo, DWORD dwRightNo, int nNumberFlag1, int nNumberFlag2,
	                   int bDrawShape);
	/// The effect (internal-force) diagrams of a member: one diagram per
	/// element of arrEffectL, with its value at the start (arrEffectL), at
	/// the end (arrEffectR) and its diagram code (arrEffectType). Replaces
	/// the diagrams the unit had. Each diagram is drawn with its own pen of
	/// Draw's pen array, as the straight outline start → start corner → end
	/// corner → end, and its two values in "%.3f" at the corners (EL, ER).
	///
	/// The corner of value v stands on the perpendicular to the member
	/// through its end, v / s from it, s being the view's effect scale
	/// (GetEffectScale): left of the direction start → end for v / s > 0
	/// (above a member drawn left to right in the view's y-up mapping),
	/// right of it for v / s < 0. The diagram code only chooses the side:
	///
	/// <!-- gallery: diagram2d -->
	/// | Code | Side of a positive value (member drawn left to right) | Use |
	/// |---|---|---|
	/// | 3 | right of the direction start → end: below the member | bending moment on the tension side (sagging positive draws below) |
	/// | 0 | left of the direction start → end: above the member (every code but 3 draws so) | shear, axial force, or a moment drawn on the compression side |
	///
	/// Example: `arrL.Add(-40), arrR.Add(50), arrType.Add(3);` draws a moment
	/// from -40 kN m above the start to 50 kN m below the end.
	/// Shorter end values or type codes raise CInvalidArgException at the
	/// first missing element; the diagrams appended before it stay.
	void SetUnitEffect(CArray<double, double>& arrEffectL, CArray<double, double>& arrEffectR,
	                   CArray<int, int>& arrEffectType);
	/// The load kind, the start and end point (overwriting the unit's) and the
	/// four load values, for a UNIT2D_LOAD unit (Draw hands it to DrawLoad).
	/// Values are in the host's own force units; only their sign chooses an
	/// arrow's direction (all arrows are 20 pixels long whatever the value),
	/// a value counts when its magnitude is above 1e-6, and it is written
	/// truncated to an integer ("%d", 12.7 reads 12) in the DC's font and
	/// alignment. Positive x is to the right, positive y up (the view's
	/// mapping).
	///
	/// <!-- gallery: load2d -->
	/// | Kind | Load | dLoad1 | dLoad2 | dLoad3 | dLoad4 | What is drawn |
	/// |---|---|---|---|---|---|---|
	/// | 0 | concentrated at the start point | force along x | force along y | moment | not used | an arrow from the point along x (head away from the point, to the right for a positive force), one along y (up for a positive force, down otherwise), and for the moment an arc from the point to 40 pixels above it, its head there pointing -x for a positive moment and +x otherwise; each value at its arrow's tip |
	/// | 1 | uniform along start → end | intensity along x | intensity along y | not used | not used | four arrows at 0, 1/3, 2/3 and 1 of the way with the lines joining their feet and tails: x arrows lie left of the stations, heads at the stations pointing +x for a positive value and at the far ends pointing -x otherwise; y arrows stand above the segment, heads at the top pointing up for a positive value and on the segment pointing down otherwise; the value once at the middle of the tails |
	/// | 2 | linearly varying along start → end | x intensity at the start | y intensity at the start | x intensity at the end | y intensity at the end | as kind 1, all four arrows alike; the start value written at the first tail, the end value at the last (a host shows the growth itself) |
	/// | other (default -1) | no load | | | | | nothing |
	///
	/// Example: `u.SetUnitLoad(1, 0, 4000, 6000, 4000, 0, -10, 0, 0);` is
	/// 10 kN/m downward along y = 4000 from x = 0 to 6000.
	void SetUnitLoad(int nLoadType, double dX1, double dY1, double dX2, double dY2, double dLoad1, double dLoad2,
	                 double dLoad3, double dLoad4);

	// ---- Attributes ----------------------------------------------------------
	/// The unit pen of lines, quadrilaterals and polylines: a GDI pen style
	/// (PS_SOLID, PS_DASH …; default 0, solid), a width in logical units
	/// (0, the default, is one pixel) and a colour (default white; black on
	/// paper). The colour is also the fill of a filled quadrilateral.
	void SetLineAttr(int nLineStyle, int nLineWidth, DWORD clrLine);
	/// Anchor, text, colour and GDI alignment flags (TA_LEFT, TA_CENTER,
	/// TA_RIGHT with TA_TOP, TA_BASELINE, TA_BOTTOM; default 0, left top) of
	/// a UNIT2D_TEXT or UNIT2D_CIRCLETEXT. The text colour (default yellow)
	/// stays on paper; it is also the circle's colour.
	void SetTextAttr(double dTextX, double dTextY, const CString& strText, DWORD clrText, UINT nTextAlign);
	/// Font escapement and orientation in tenths of a degree (counter-clockwise)
	/// and the underline flag of a UNIT2D_TEXT or UNIT2D_CIRCLETEXT.
	void SetFontAttr(int nEscapement, int nOrientation, int bUnderline);
	/// Non-zero fills a UNIT2D_QUAD with its line colour. Default 0.
	void EnableFilled(int bFilled);

	// ---- Label flags -----------------------------------------------------
	/// The labels of a UNIT2D_MEMBER, each on by default:
	///
	/// | Flag | Label | Colour on screen |
	/// |---|---|---|
	/// | K | the member number (`m_dwUnitNo`) at the middle of the member | red |
	/// | HL | the start node number (`m_dwLeftNo`) at the start point | yellow |
	/// | HR | the end node number (`m_dwRightNo`) at the end point | yellow |
	/// | EL | each diagram's start value at its start corner | its pen's colour |
	/// | ER | each diagram's end value at its end corner | its pen's colour |
	///
	/// All are black on paper. Example: `beam.SetKDrawFlag(0);` hides the
	/// member number.
	///@{
	void SetKDrawFlag(int bDrawK);
	int IsDrawK();
	void SetHLDrawFlag(int bDrawHL);
	int IsDrawHL();
	void SetHRDrawFlag(int bDrawHR);
	int IsDrawHR();
	void SetELDrawFlag(int bDrawEL);
	int IsDrawEL();
	void SetERDrawFlag(int bDrawER);
	int IsDrawER();
	///@}

	// ---- Number texts of the labels --------------------------------------
	/// The value in "%.3f" (1.5 reads 1.500, -0.0004 reads -0.000).
	CString DoubleToString(double dValue);
	/// "%d": values of 2^31 and above read as negative numbers.
	CString DWordToString(DWORD dwValue);

	// ---- Extents, effect range, diagram corners --------------------------
	/// Extents by kind, each clamped to -1e9 ... 1e9. Non-finite values
	/// (NaN, infinities) are skipped; a unit whose values that count are all
	/// non-finite measures NaN, which the view's fit skips.
	///
	/// | Kind | x range | y range |
	/// |---|---|---|
	/// | line, member | the end points | the end points |
	/// | quadrilateral, polyline | the corners, the points (0 without points) | likewise |
	/// | support | the support position | the support position |
	/// | load of kind 0 | the start point | the start point |
	/// | load of kind 1 or 2 | the end points | the end points |
	/// | text, numbered circle | anchor x … anchor x + 100 | anchor y - 20 … anchor y |
	/// | other kinds and loads | 0 | 0 |
	///
	/// Diagrams, arrows and the size of texts do not count.
	///@{
	double GetMaxX();
	double GetMinX();
	double GetMaxY();
	double GetMinY();
	///@}
	/// Largest and smallest effect value over all diagrams (signed); 0.0
	/// without diagrams. Non-finite values are skipped; NaN when none is
	/// finite.
	///@{
	double GetMaxEffect();
	double GetMinEffect();
	///@}
	/// The corner of an effect diagram on the perpendicular through the start
	/// (bStart non-zero) or end of the member, at dEffect / dScale from it;
	/// type code 3 puts it on the other side (see SetUnitEffect). The point
	/// is truncated to integers. dScale must not be 0.
	CPoint GetPoint(double dEffect, int nEffectType, int bStart, double dScale);

	// ---- Fitting and transforms -------------------------------------------
	/// x becomes dScale * (x - dCenterX), y likewise, for the values the kind
	/// keeps fitted (see DB2dUnit.cpp).
	void SetUnitScale(double dScale, double dCenterX, double dCenterY);
	/// Translate, LogicalScale and Rotate move the start and end point, the
	/// quadrilateral corners, the polyline points and the text anchor.
	void Translate(double dX, double dY);
	/// Multiplies x by dFactorX and y by dFactorY (the points Translate moves).
	void LogicalScale(double dFactorX, double dFactorY);
	/// Counter-clockwise about (dCenterX, dCenterY) by dAngle degrees.
	void Rotate(double dCenterX, double dCenterY, double dAngle);
	/// Rotate, then Translate.
	void Transform(double dCenterX, double dCenterY, double dAngle, double dX, double dY);

	// ---- Graph-window objects ----------------------------------------------
	/// Appends the kit drawing objects that show this unit (zero, one or two,
	/// newly allocated); the caller takes them over. A polyline whose y array
	/// is shorter than its x array raises CInvalidArgException, the polyline
	/// already appended with the points before the missing one. Non-finite
	/// values are handed on as they are (the kit's painting decides).
	void CreateGraphWndObject(CTypedPtrArray<CObArray, CGraphWndObject*>& arrObjects) const;

	// ---- Drawing -------------------------------------------------------------
	/// Paints the unit on pDC in its document coordinates, taken as logical
	/// coordinates. pPen draws a member's axis; pEffectPens points to one pen
	/// per effect diagram; pView gives the effect scale and, for a label unit,
	/// the label switch. Colours the unit chooses itself turn black on a
	/// printing DC, except a quadrilateral's fill and the text colour of texts
	/// and numbered circles. The DC is left as it was found, also when an
	/// exception leaves the call.
	///
	/// What is left out instead of failing, with no exception and the DC
	/// untouched by the part not drawn:
	/// - a NULL DC: nothing is drawn;
	/// - a NULL axis pen: the axis takes the DC's current pen;
	/// - NULL effect pens or a NULL view: a member's diagrams and their
	///   values (axis and numbers are drawn); a NULL view also hides a label
	///   unit, whose switch is the view's;
	/// - a non-finite coordinate (NaN, infinity): the primitive it belongs to
	///   (a member with a non-finite end, a diagram with a non-finite corner,
	///   a quadrilateral, text, circle or load without a place; the segments
	///   of a polyline next to such a point, the line going on after it).
	///   Finite values beyond the int range saturate at its ends.
	/// Arrays that do not match (fewer end values or type codes than start
	/// values, a short y array) raise CInvalidArgException, as element access
	/// does; inside a window's message handler the window-procedure dispatch
	/// reports it and the program goes on.
	///
	/// This form cannot know how many pens the host's array holds and reads
	/// one per diagram: an array with fewer pens than diagrams is read past
	/// its end. Prefer the form with the count.
	void Draw(CDC* pDC, CPen* pPen, CPen* pEffectPens, CComponent2DGraphView* pView);
	/// As above with the number of pens at pEffectPens: diagrams beyond
	/// nEffectPens take the last pen; with no pens (0 or NULL) the diagrams
	/// are left out.
	void Draw(CDC* pDC, CPen* pPen, CPen* pEffectPens, INT_PTR nEffectPens, CComponent2DGraphView* pView);
	/// A support has no visible symbol: draws nothing (a NULL DC included).
	void DrawSupport(CDC* pDC);
	/// The load of m_nLoadType as arrows of a fixed on-screen length with
	/// their values, whatever the unit's kind and flags. Nothing for a NULL
	/// DC or a load point that is not finite; a value label of a non-finite
	/// value reads "inf", "-inf" or "nan".
	void DrawLoad(CDC* pDC);

private:
	void DrawLineUnit(CDC* pDC);
	void DrawMember(CDC* pDC, CPen* pPen, CPen* pEffectPens, INT_PTR nEffectPens, CComponent2DGraphView* pView);
	void DrawDiagrams(CDC* pDC, CPoint pt1, CPoint pt2, CPen* pEffectPens, INT_PTR nEffectPens, double dScale);
	void DrawMemberLabels(CDC* pDC, CPoint pt1, CPoint pt2);
	void DrawQuad(CDC* pDC);
	void DrawPolyline(CDC* pDC);
	void DrawTextUnit(CDC* pDC);
	void DrawCircleText(CDC* pDC);
	void CreateTextFont(CDC* pDC, CFont& font) const;
	void CreateUnitPen(CDC* pDC, CPen& pen) const;

public:
	/// \name Data
	/// Every member is public; the setters above write them.
	///@{
	UNIT2DTYPE m_nUnitType;              ///< kind of the unit (SetUnitType)
	BOOL m_bDrawUnit;                    ///< 0 hides the unit from Draw (SetUnitDrawFlag)
	double m_dX1;                        ///< start point x (line, member, load)
	double m_dY1;                        ///< start point y
	double m_dX2;                        ///< end point x
	double m_dY2;                        ///< end point y
	DWORD m_dwUnitNo;                    ///< member number, the K label
	int m_nNumberFlag2;                  ///< stored only (SetUnitNumber)
	int m_nNumberFlag1;                  ///< stored only (SetUnitNumber)
	DWORD m_dwLeftNo;                    ///< start node number, the HL label
	DWORD m_dwRightNo;                   ///< end node number, the HR label
	BOOL m_bDrawK;                       ///< draw the K label
	BOOL m_bDrawHL;                      ///< draw the HL label
	BOOL m_bDrawHR;                      ///< draw the HR label
	CArray<double, double> m_arrEffectL; ///< diagram values at the start, one per diagram
	CArray<double, double> m_arrEffectR; ///< diagram values at the end, one per diagram
	BOOL m_bDrawEL;                      ///< write each diagram's start value
	BOOL m_bDrawER;                      ///< write each diagram's end value
	CArray<int, int> m_arrEffectType;    ///< diagram code per diagram (SetUnitEffect)
	double m_dEffectScale; ///< copy of the view's effect scale, written by its data preparation; Draw takes the view's
	double m_dQuadX[4];    ///< quadrilateral corners x, in drawing order
	double m_dQuadY[4];    ///< quadrilateral corners y
	CArray<double, double> m_arrPolyX; ///< polyline points x
	CArray<double, double> m_arrPolyY; ///< polyline points y
	double m_dSupportX;                ///< support position x
	double m_dSupportY;                ///< support position y
	int m_bDrawShape;                  ///< 0 hides a line or a numbered circle (SetUnitNumber)
	int m_nLoadType;                   ///< load kind (SetUnitLoad); -1, no load, by default
	double m_dLoad1;                   ///< first load value (SetUnitLoad)
	double m_dLoad2;                   ///< second load value
	double m_dLoad3;                   ///< third load value
	double m_dLoad4;                   ///< fourth load value
	int m_nLineStyle;                  ///< GDI pen style of the unit pen
	int m_nLineWidth;                  ///< pen width of the unit pen, logical units (0: one pixel)
	COLORREF m_clrLine;                ///< unit pen colour, also a filled quadrilateral's fill
	double m_dTextX;                   ///< text anchor x
	double m_dTextY;                   ///< text anchor y
	CString m_strText;                 ///< the text of a text or numbered circle
	COLORREF m_clrText;                ///< text colour, also the circle's colour
	UINT m_nTextAlign;                 ///< GDI text alignment flags
	int m_nEscapement;                 ///< font escapement, tenths of a degree
	int m_nOrientation;                ///< font orientation, tenths of a degree
	int m_bUnderline;                  ///< underlined text
	BOOL m_bFilled;                    ///< fill the quadrilateral (EnableFilled)
	BOOL m_bLabelUnit;                 ///< the unit is a label (SetUnitLabelFlag)
	                                   ///@}
};
