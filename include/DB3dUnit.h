// CDB3dUnit: one drawable item of a three-dimensional structural view.
//
// A host creates a unit, sets its kind (m_nUnitType) and the members that
// kind uses, and hands its address to the graph view. The view measures and
// fits all units (moving their coordinates into its common frame), stores its
// effect scale and copies its transform into every unit; the unit projects
// its points with that transform as the row vector (x, y, z, 1) times the
// matrix, a parallel projection without division by w.
//
// Hosts compile this class themselves (it comes in the static library of the
// classes shared by definition), so it is not exported and its data members
// are public: the host writes the ones without a setter directly. Their
// declaration order is part of the interface between host and library; do
// not reorder them.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "Matrix.h"

class CDC;
class CPen;
class CComponent2DGraphView;

// The kind of a unit. The fixed underlying type keeps every int a valid
// stored value: a negative kind or one above UNIT3D_ORDINATEMEMBER is a unit
// without a kind, which measures nothing and is left alone by fitting.
enum UNIT3DTYPE : int
{
	UNIT3D_LINE = 0,          // line segment: end points, own colour, caption
	UNIT3D_MEMBER = 1,        // member axis with effect vectors at both ends
	UNIT3D_BAR = 2,           // value bars standing at the end point
	UNIT3D_QUAD = 3,          // quadrilateral outline: four corners
	UNIT3D_POLYLINE = 4,      // open polyline: the three point arrays
	UNIT3D_SUPPORT = 5,       // support position (no visible symbol)
	UNIT3D_LOAD = 6,          // concentrated or distributed load
	UNIT3D_ORDINATEMEMBER = 7 // member axis with signed ordinates or vectors
};

class CDB3dUnit : public CObject
{
public:
	CDB3dUnit();
	virtual ~CDB3dUnit();

	// ---- Setters and getters ---------------------------------------------
	void SetMatrix(const CMatrix& mat);
	void SetUnitCoord(double x1, double y1, double z1, double x2, double y2, double z2);
	void SetUnitCoord(double dCorner[4][3]);
	void SetUnitCoord(double x, double y, double z);
	void SetUnitCoord(CArray<double, double>& x, CArray<double, double>& y, CArray<double, double>& z);
	void SetUnitNumber(DWORD dwUnit, DWORD dwLeft, DWORD dwRight);
	// Appends to the effect arrays, after emptying them when bClear is set.
	void SetUnitEffect(CArray<double, double>& arrL, CArray<double, double>& arrR, CArray<int, int>& arrType,
	                   BOOL bClear);
	void SetUnitLoad(int nLoadType, double x1, double y1, double z1, double x2, double y2, double z2, double dLoad1,
	                 double dLoad2, double dLoad3, double dLoad4, double dLoad5, double dLoad6, double dAngle);
	void AddEffectColor(COLORREF clr, BOOL bClear);
	UNIT3DTYPE GetUnitType();
	BOOL IsDrawEL();
	BOOL IsDrawER();

	// ---- Projection --------------------------------------------------------
	// Window point of the model point (x, y, z).
	CPoint GetPoint(double x, double y, double z);
	// Window point of the tip of an ordinate of dValue / dScale at the start
	// (bStart nonzero) or end of the member; nType decides the side.
	CPoint GetPoint(double dValue, int nType, BOOL bStart, double dScale);
	// Window point of the start or end point moved by (dx, dy, dz) / dScale.
	CPoint GetPoint(double dx, double dy, double dz, BOOL bStart, double dScale);

	CString DoubleToString(double dValue); // "%.3f"
	CString DWordToString(DWORD dwValue);  // "%d"

	// ---- Extents and fitting -------------------------------------------------
	// Model coordinates when bProjected is 0, window coordinates of the
	// projected points otherwise. A unit that measures no point gives 0.0.
	// Non-finite values (and, projected, points with a non-finite
	// coordinate) are skipped; when every one is, the result is NaN, which
	// the view's fit skips.
	double GetMaxX(BOOL bProjected);
	double GetMinX(BOOL bProjected);
	double GetMaxY(BOOL bProjected);
	double GetMinY(BOOL bProjected);
	double GetMaxZ();
	double GetMinZ();
	// c <- (c - centre) * dScale for every coordinate of the unit's points.
	void NormalizeCoord(double dScale, double dCenterX, double dCenterY, double dCenterZ);
	// Range of the values in the effect arrays (0.0 when they are empty).
	// Non-finite values are skipped; NaN when none is finite.
	double GetMaxEffect();
	double GetMinEffect();

	// ---- Drawing -------------------------------------------------------------
	// Paints the unit on pDC with its transform. pPen draws member axes and
	// quadrilateral outlines; the two pens after it are not used. The view
	// gives the effect scale and whether diagrams are closed toward the
	// member. The DC is left with the pen and text colour it had.
	//
	// What is left out instead of failing, with no exception and the DC
	// untouched by the part not drawn:
	// - a NULL DC: nothing is drawn;
	// - a NULL pen: the axis and outlines take the DC's current pen (which
	//   the ordinate member's later components then contrast with);
	// - a NULL view: diagrams and bars (axis, numbers and captions are
	//   drawn);
	// - a non-finite model coordinate or diagram offset: the primitive it
	//   belongs to (a line, member or caption with a non-finite end, a
	//   diagram line or value at a non-finite corner, a bar, quadrilateral
	//   or load without a place; the segments of a polyline next to such a
	//   point, the line going on after it). Finite values beyond the int
	//   range saturate at its ends.
	// Effect arrays shorter than the components need raise
	// CInvalidArgException, as element access does.
	void Draw(CDC* pDC, CPen* pPen, CPen* pPen2, CPen* pPen3, CComponent2DGraphView* pView);
	// A support has no visible symbol: draws nothing (a NULL DC included).
	void DrawSupport(CDC* pDC);
	// Arrows of the first three load values, concentrated or distributed.
	// Nothing for a NULL DC; arrows whose load point or direction is not
	// finite are left out.
	void DrawLoad(CDC* pDC);

private:
	void DrawLine(CDC* pDC, CPoint pt1, CPoint pt2);
	void DrawMember(CDC* pDC, CPoint pt1, CPoint pt2, CComponent2DGraphView* pView);
	void DrawBars(CDC* pDC, CComponent2DGraphView* pView);
	void DrawQuad(CDC* pDC);
	void DrawPolyline(CDC* pDC);
	void DrawOrdinateMember(CDC* pDC, CPen* pPen, CPoint pt1, CPoint pt2, CComponent2DGraphView* pView);
	void DrawNumberLabels(CDC* pDC, CPoint pt1, CPoint pt2);
	// One load value's arrows, its offset (dOffX, dOffY, dOffZ) in model units.
	void DrawLoadArrows(CDC* pDC, double dOffX, double dOffY, double dOffZ);

	double Extent(int nAxis, bool bMax, BOOL bProjected);
	int GetMeasuredPoints(double dPoints[4][3]);

	// ---- Data, in the order hosts rely on ----------------------------------
public:
	CMatrix m_matTransform; // model -> window (logical) coordinates
	UNIT3DTYPE m_nUnitType;
	int m_nSpare;               // read by nothing
	double m_dX1, m_dY1, m_dZ1; // start point
	double m_dX2, m_dY2, m_dZ2; // end point
	DWORD m_dwUnitNo;           // K label
	DWORD m_dwLeftNo;           // HL label, start side
	DWORD m_dwRightNo;          // HR label, end side
	BOOL m_bDrawK;
	BOOL m_bDrawHL;
	BOOL m_bDrawHR;
	double m_dEffectScale;                        // the view's effect scale, as fitted
	CArray<double, double> m_arrEffectL;          // effect data at the start point
	CArray<double, double> m_arrEffectR;          // effect data at the end point
	CArray<int, int> m_arrEffectType;             // one code per effect component
	BOOL m_bDrawEL;                               // print values at diagram starts
	BOOL m_bDrawER;                               // print values at diagram ends
	double m_dQuadX[4], m_dQuadY[4], m_dQuadZ[4]; // corners, in outline order
	CArray<double, double> m_arrPolyX, m_arrPolyY, m_arrPolyZ;
	double m_dSupportX, m_dSupportY, m_dSupportZ;
	CString m_strLineText; // caption of a line unit
	CString m_strUnitText; // caption of every kind
	BOOL m_bDrawLineText;
	BOOL m_bDrawUnitText;
	double m_dBarBaseY;                  // model y of the foot of value bars
	double m_dValueFactor;               // factor of the values a member prints
	CArray<DWORD, DWORD> m_arrColor;     // colour of each member component
	COLORREF m_clrText;                  // colour of the two captions
	COLORREF m_clrLine;                  // pen colour of a line unit
	int m_nLoadType;                     // 0 concentrated, 1 distributed
	double m_dLoad1;                     // along the plan direction at m_dLoadAngle
	double m_dLoad2;                     // along the plan direction at +90 degrees
	double m_dLoad3;                     // along +z
	double m_dLoad4, m_dLoad5, m_dLoad6; // stored only
	double m_dLoadAngle;                 // radians, in x-y from +x toward +y
};

// A line from (x1, y1) to (x2, y2) with a two-barbed head at (x2, y2), in
// window coordinates, with the DC's pen. The head is 20 pixels long.
void DrawArrow(CDC* pDC, int x1, int y1, int x2, int y2);

// A length of n screen pixels (n hundredths of an inch when printing) in
// the DC's logical units, horizontally.
int LogicalLength(CDC* pDC, int n);
