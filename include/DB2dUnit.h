// CDB2dUnit: one drawable item of a two-dimensional structural drawing.
//
// A host creates a unit, picks its kind with SetUnitType, fills the fields
// that kind uses and hands it to the graph view (which converts it into kit
// drawing objects) or paints it itself. The unit owns nothing but its own
// arrays and strings; the host owns the unit.
#pragma once

#include <afx.h>
#include <afxtempl.h>
#include <afxcoll.h>

class CGraphWndObject;
class CDC;
class CPen;
class CFont;
class CComponent2DGraphView;

// The kind of a unit. Stored as an int: every value is a valid kind, values
// above UNIT2D_CIRCLETEXT (and 6) draw nothing, convert to nothing and
// measure 0.
enum UNIT2DTYPE : int
{
	UNIT2D_LINE = 0,      // plain line segment: end points
	UNIT2D_MEMBER = 1,    // member with effect diagrams and labels
	UNIT2D_QUAD = 2,      // quadrilateral, outlined or filled: four corners
	UNIT2D_POLYLINE = 3,  // open polyline: point arrays
	UNIT2D_SUPPORT = 4,   // support position (no visible symbol)
	UNIT2D_LOAD = 5,      // load with arrows and values
	UNIT2D_TEXT = 7,      // free text
	UNIT2D_CIRCLETEXT = 8 // small circle with a text at its top
};

class AFX_EXT_CLASS CDB2dUnit : public CObject
{
public:
	CDB2dUnit();
	virtual ~CDB2dUnit();

	// ---- Kind and visibility ---------------------------------------------
	void SetUnitType(UNIT2DTYPE nUnitType);
	UNIT2DTYPE GetUnitType();
	void SetUnitDrawFlag(int bDrawUnit);
	int IsDrawUnit();
	void SetUnitLabelFlag(int bLabelUnit);
	int IsLabelUnit() const;

	// ---- Geometry ----------------------------------------------------------
	// Start point x, y and end point x, y.
	void SetUnitCoord(double dX1, double dY1, double dX2, double dY2);
	// Eight values: x and y of corner 0, then of corners 1, 2 and 3.
	void SetUnitCoord(double* pQuad);
	// The support position.
	void SetUnitCoord(double dSupportX, double dSupportY);
	// The polyline points. The y array is sized to arrY, then as many pairs
	// as arrX holds are copied; a shorter arrY raises CInvalidArgException
	// at the first missing element, keeping the pairs copied before it.
	void SetUnitCoord(CArray<double, double>& arrX, CArray<double, double>& arrY);
	// Start and end point; returns 1.
	int GetUnitCoord(double& dX1, double& dY1, double& dX2, double& dY2);
	// The polyline points; returns 0 and leaves the outputs untouched when
	// the two stored arrays differ in length.
	int GetUnitCoord(CArray<double, double>& arrX, CArray<double, double>& arrY);

	// ---- Numbers, effects, loads -------------------------------------------
	void SetUnitNumber(DWORD dwUnitNo, DWORD dwLeftNo, DWORD dwRightNo, int nNumberFlag1, int nNumberFlag2,
	                   int bDrawShape);
	// One diagram per element of arrEffectL. Shorter end values or type
	// codes raise CInvalidArgException at the first missing element; the
	// diagrams appended before it stay.
	void SetUnitEffect(CArray<double, double>& arrEffectL, CArray<double, double>& arrEffectR,
	                   CArray<int, int>& arrEffectType);
	// The load kind, the start and end point (overwriting the unit's) and the
	// four load values.
	void SetUnitLoad(int nLoadType, double dX1, double dY1, double dX2, double dY2, double dLoad1, double dLoad2,
	                 double dLoad3, double dLoad4);

	// ---- Attributes ----------------------------------------------------------
	void SetLineAttr(int nLineStyle, int nLineWidth, DWORD clrLine);
	void SetTextAttr(double dTextX, double dTextY, const CString& strText, DWORD clrText, UINT nTextAlign);
	void SetFontAttr(int nEscapement, int nOrientation, int bUnderline);
	void EnableFilled(int bFilled);

	// ---- Label flags -----------------------------------------------------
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

	// ---- Number texts of the labels --------------------------------------
	// "%.3f"
	CString DoubleToString(double dValue);
	// "%d": values of 2^31 and above read as negative numbers.
	CString DWordToString(DWORD dwValue);

	// ---- Extents, effect range, diagram corners --------------------------
	// Extents by kind, each clamped to -1e9 ... 1e9. Non-finite values
	// (NaN, infinities) are skipped; a unit whose values that count are all
	// non-finite measures NaN, which the view's fit skips.
	double GetMaxX();
	double GetMinX();
	double GetMaxY();
	double GetMinY();
	// Largest and smallest effect value over all diagrams (signed); 0.0
	// without diagrams. Non-finite values are skipped; NaN when none is
	// finite.
	double GetMaxEffect();
	double GetMinEffect();
	// The corner of an effect diagram on the perpendicular through the start
	// (bStart non-zero) or end of the member, at dEffect / dScale from it;
	// type code 3 puts it on the other side. dScale must not be 0.
	CPoint GetPoint(double dEffect, int nEffectType, int bStart, double dScale);

	// ---- Fitting and transforms -------------------------------------------
	// x becomes dScale * (x - dCenterX), y likewise, for the values the kind
	// keeps fitted (see DB2dUnit.cpp).
	void SetUnitScale(double dScale, double dCenterX, double dCenterY);
	// Translate, LogicalScale and Rotate move the start and end point, the
	// quadrilateral corners, the polyline points and the text anchor.
	void Translate(double dX, double dY);
	void LogicalScale(double dFactorX, double dFactorY);
	// Counter-clockwise about (dCenterX, dCenterY) by dAngle degrees.
	void Rotate(double dCenterX, double dCenterY, double dAngle);
	// Rotate, then Translate.
	void Transform(double dCenterX, double dCenterY, double dAngle, double dX, double dY);

	// ---- Graph-window objects ----------------------------------------------
	// Appends the kit drawing objects that show this unit (zero, one or two,
	// newly allocated); the caller takes them over. A polyline whose y array
	// is shorter than its x array raises CInvalidArgException, the polyline
	// already appended with the points before the missing one. Non-finite
	// values are handed on as they are (the kit's painting decides).
	void CreateGraphWndObject(CTypedPtrArray<CObArray, CGraphWndObject*>& arrObjects) const;

	// ---- Drawing -------------------------------------------------------------
	// Paints the unit on pDC in its document coordinates, taken as logical
	// coordinates. pPen draws a member's axis; pEffectPens points to one pen
	// per effect diagram; pView gives the effect scale and, for a label unit,
	// the label switch. Colours the unit chooses itself turn black on a
	// printing DC, except a quadrilateral's fill and the text colour of texts
	// and numbered circles. The DC is left as it was found, also when an
	// exception leaves the call.
	//
	// What is left out instead of failing, with no exception and the DC
	// untouched by the part not drawn:
	// - a NULL DC: nothing is drawn;
	// - a NULL axis pen: the axis takes the DC's current pen;
	// - NULL effect pens or a NULL view: a member's diagrams and their
	//   values (axis and numbers are drawn); a NULL view also hides a label
	//   unit, whose switch is the view's;
	// - a non-finite coordinate (NaN, infinity): the primitive it belongs to
	//   (a member with a non-finite end, a diagram with a non-finite corner,
	//   a quadrilateral, text, circle or load without a place; the segments
	//   of a polyline next to such a point, the line going on after it).
	//   Finite values beyond the int range saturate at its ends.
	// Arrays that do not match (fewer end values or type codes than start
	// values, a short y array) raise CInvalidArgException, as element access
	// does; inside a window's message handler the window-procedure dispatch
	// reports it and the program goes on.
	//
	// This form cannot know how many pens the host's array holds and reads
	// one per diagram: an array with fewer pens than diagrams is read past
	// its end. Prefer the form with the count.
	void Draw(CDC* pDC, CPen* pPen, CPen* pEffectPens, CComponent2DGraphView* pView);
	// As above with the number of pens at pEffectPens: diagrams beyond
	// nEffectPens take the last pen; with no pens (0 or NULL) the diagrams
	// are left out.
	void Draw(CDC* pDC, CPen* pPen, CPen* pEffectPens, INT_PTR nEffectPens, CComponent2DGraphView* pView);
	// A support has no visible symbol: draws nothing (a NULL DC included).
	void DrawSupport(CDC* pDC);
	// The load of m_nLoadType as arrows of a fixed on-screen length with
	// their values, whatever the unit's kind and flags. Nothing for a NULL
	// DC or a load point that is not finite; a value label of a non-finite
	// value reads "inf", "-inf" or "nan".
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
	UNIT2DTYPE m_nUnitType;
	BOOL m_bDrawUnit;
	double m_dX1;
	double m_dY1;
	double m_dX2;
	double m_dY2;
	DWORD m_dwUnitNo;
	int m_nNumberFlag2;
	int m_nNumberFlag1;
	DWORD m_dwLeftNo;
	DWORD m_dwRightNo;
	BOOL m_bDrawK;
	BOOL m_bDrawHL;
	BOOL m_bDrawHR;
	CArray<double, double> m_arrEffectL;
	CArray<double, double> m_arrEffectR;
	BOOL m_bDrawEL;
	BOOL m_bDrawER;
	CArray<int, int> m_arrEffectType;
	double m_dEffectScale;
	double m_dQuadX[4];
	double m_dQuadY[4];
	CArray<double, double> m_arrPolyX;
	CArray<double, double> m_arrPolyY;
	double m_dSupportX;
	double m_dSupportY;
	int m_bDrawShape;
	int m_nLoadType;
	double m_dLoad1;
	double m_dLoad2;
	double m_dLoad3;
	double m_dLoad4;
	int m_nLineStyle;
	int m_nLineWidth;
	COLORREF m_clrLine;
	double m_dTextX;
	double m_dTextY;
	CString m_strText;
	COLORREF m_clrText;
	UINT m_nTextAlign;
	int m_nEscapement;
	int m_nOrientation;
	int m_bUnderline;
	BOOL m_bFilled;
	BOOL m_bLabelUnit;
};
