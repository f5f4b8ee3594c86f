/// \file
/// CDB3dUnit: one drawable item of a three-dimensional structural view.
///
/// A host creates a unit, sets its kind (m_nUnitType) and the members that
/// kind uses, and hands its address to the graph view. The view measures and
/// fits all units (moving their coordinates into its common frame), stores its
/// effect scale and copies its transform into every unit; the unit projects
/// its points with that transform as the row vector (x, y, z, 1) times the
/// matrix, a parallel projection without division by w.
///
/// Hosts compile this class themselves (it comes in the static library of the
/// classes shared by definition), so it is not exported and its data members
/// are public: the host writes the ones without a setter directly. Their
/// declaration order is part of the interface between host and library; do
/// not reorder them.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "Matrix.h"

class CDC;
class CPen;
class CComponent2DGraphView;

/// The kind of a unit. The fixed underlying type keeps every int a valid
/// stored value: a negative kind or one above UNIT3D_ORDINATEMEMBER is a unit
/// without a kind, which measures nothing and is left alone by fitting.
///
/// Every kind is projected with the view's transform (GetPoint); the
/// general caption `m_strUnitText` (with `m_bDrawUnitText`) is drawn for
/// every kind, in `m_clrText` also on paper, 10 units above the middle of
/// the projected end points. Colours the unit chooses are black on paper.
///
/// <!-- gallery: unit3d -->
/// | Kind | What Draw paints | What it reads | Example |
/// |---|---|---|---|
/// | `UNIT3D_LINE` | a line from start to end in `m_clrLine` (default white), with `m_strLineText` at its middle in `m_clrText` when `m_bDrawLineText` is set | end points, `m_clrLine`, `m_strLineText`, `m_bDrawLineText`, `m_clrText` | `u.m_nUnitType = UNIT3D_LINE; u.SetUnitCoord(0, 0, 0, 10, 0, 0);` |
/// | `UNIT3D_MEMBER` | the axis with Draw's pen; per component i the line between the ends of two offset vectors (dx, dy, dz) / scale, elements 3i … 3i+2 of `m_arrEffectL` from the start and of `m_arrEffectR` from the end, in colour i of `m_arrColor` (and the closing lines to the axis when the view's effect bound is on); the values `m_dValueFactor` × element 3i+k (k = `m_arrEffectType`[i]: 0 x, 1 y, 2 z) at the ends (EL, ER); numbers K (red), HL, HR (yellow) | end points, effect arrays, `m_arrColor`, `m_dValueFactor`, numbers and flags | `u.SetUnitEffect(arrL, arrR, arrType, TRUE); u.AddEffectColor(RGB(255, 0, 0), TRUE);` |
/// | `UNIT3D_BAR` | per component a bar 3 units wide standing on the window's vertical through the end point at model y `m_dBarBaseY`, as high as the projected offset vector of `m_arrEffectR`; the first cyan left of the vertical, later ones magenta right of it; with EL its value at its top | end point, `m_dBarBaseY`, `m_arrEffectR`, `m_arrEffectType`, `m_bDrawEL` | `u.m_nUnitType = UNIT3D_BAR; u.SetUnitEffect(arrL, arrR, arrType, TRUE);` |
/// | `UNIT3D_QUAD` | the outline corner 0 → 1 → 2 → 3 → 0 with Draw's pen; K (red) at its centroid, HL (yellow) at the middle of edge 0–3, HR at the middle of edge 1–2 | the corners, numbers and flags | `double c[4][3] = {…}; u.SetUnitCoord(c);` |
/// | `UNIT3D_POLYLINE` | an open polyline through the points in red | the three point arrays | `u.SetUnitCoord(arrX, arrY, arrZ);` |
/// | `UNIT3D_SUPPORT` | nothing: a support has no symbol; it counts in the extents | the support position | `u.SetUnitCoord(0.0, 0.0, 0.0);` |
/// | `UNIT3D_LOAD` | the load of `m_nLoadType` (see SetUnitLoad): blue arrows, no values | end points, `m_nLoadType`, `m_dLoad1` … `m_dLoad3`, `m_dLoadAngle` | `u.SetUnitLoad(1, 0, 0, 0, 10, 0, 0, 0, 0, -1, 0, 0, 0, 0);` |
/// | `UNIT3D_ORDINATEMEMBER` | the axis with Draw's pen; per component i, for code 0 the vector form of UNIT3D_MEMBER (value: the z element), for any other code the ordinates element i of `m_arrEffectL` and `m_arrEffectR` placed by GetPoint's sign rule; the first component magenta, later ones yellow (blue when Draw's pen is black); values without factor; numbers as a member | end points, effect arrays, numbers and flags | `arrL.Add(-40), arrR.Add(50), arrType.Add(3);` |
enum UNIT3DTYPE : int
{
	UNIT3D_LINE = 0,          ///< line segment: end points, own colour, caption
	UNIT3D_MEMBER = 1,        ///< member axis with effect vectors at both ends
	UNIT3D_BAR = 2,           ///< value bars standing at the end point
	UNIT3D_QUAD = 3,          ///< quadrilateral outline: four corners
	UNIT3D_POLYLINE = 4,      ///< open polyline: the three point arrays
	UNIT3D_SUPPORT = 5,       ///< support position (no visible symbol)
	UNIT3D_LOAD = 6,          ///< concentrated or distributed load
	UNIT3D_ORDINATEMEMBER = 7 ///< member axis with signed ordinates or vectors
};

/// One drawable item of a 3D structural view (see UNIT3DTYPE), compiled
/// into the host from the static library of shared classes.
///
/// Coordinates are model units; the view's fit rewrites them into its
/// common frame and copies its transform in (SetMatrix). Effect values are
/// the host's own units, drawn at value / effect scale model units.
///
/// Example, a girder 40 m long along x with its moment on the tension side:
/// \code
/// CDB3dUnit girder;
/// girder.m_nUnitType = UNIT3D_ORDINATEMEMBER;
/// girder.SetUnitCoord(0, 0, 0, 40, 0, 0);
/// CArray<double, double> arrL, arrR;
/// CArray<int, int> arrType;
/// arrL.Add(0), arrR.Add(1200), arrType.Add(3); // kN m, sagging positive
/// girder.SetUnitEffect(arrL, arrR, arrType, TRUE);
/// view.Add3DObject(&girder);
/// \endcode
class CDB3dUnit : public CObject
{
public:
	/// Kind UNIT3D_LINE at the origin, identity transform, every label flag
	/// off, white line, red captions, one component colour (cyan), load
	/// values unset (SetUnitLoad before drawing a load).
	CDB3dUnit();
	/// Releases the arrays and strings.
	virtual ~CDB3dUnit();

	// ---- Setters and getters ---------------------------------------------
	/// Copies the model-to-window transform (the view calls it after fitting
	/// and after every turn).
	void SetMatrix(const CMatrix& mat);
	/// Start point, then end point.
	void SetUnitCoord(double x1, double y1, double z1, double x2, double y2, double z2);
	/// The four corners of a quadrilateral, each (x, y, z), in outline order.
	void SetUnitCoord(double dCorner[4][3]);
	/// The support position.
	void SetUnitCoord(double x, double y, double z);
	/// The polyline points: each array is resized to its argument, then as
	/// many points as x holds are copied (y and z must be as long).
	void SetUnitCoord(CArray<double, double>& x, CArray<double, double>& y, CArray<double, double>& z);
	/// The numbers of the K, HL and HR labels (the flags `m_bDrawK`,
	/// `m_bDrawHL`, `m_bDrawHR` are the host's to set; all off by default).
	void SetUnitNumber(DWORD dwUnit, DWORD dwLeft, DWORD dwRight);
	/// Appends to the effect arrays, after emptying them when bClear is set:
	/// element i of arrL and of arrR for every element of arrL (so arrR must
	/// be at least as long, and its elements beyond arrL's are not taken: a
	/// UNIT3D_BAR, which reads only arrR, gives arrL as many values), then
	/// every element of arrType. See UNIT3DTYPE for the layout of each kind.
	void SetUnitEffect(CArray<double, double>& arrL, CArray<double, double>& arrR, CArray<int, int>& arrType,
	                   BOOL bClear);
	/// The load of a UNIT3D_LOAD: kind, start and end point, six values and
	/// the plan angle of the first direction (radians, from +x toward +y).
	/// Each of the first three values that is above 1e-6 in magnitude draws
	/// arrows along its direction, reversed for a negative value, from the
	/// load's points to heads at the far end. An arrow is 50 pixels (50
	/// hundredths of an inch on paper) taken as model units of the fitted
	/// frame (about a pixel each), whatever the value: a downward load hangs
	/// below its line, so a host lays the line that far above the member.
	///
	/// | Value | Direction of a positive value |
	/// |---|---|
	/// | dLoad1 | (cos dAngle, sin dAngle, 0) |
	/// | dLoad2 | a quarter turn further in plan: (-sin dAngle, cos dAngle, 0) |
	/// | dLoad3 | +z |
	/// | dLoad4 … dLoad6 | stored only |
	///
	/// <!-- gallery: load3d -->
	/// | Kind | Load | What is drawn |
	/// |---|---|---|
	/// | 0 | concentrated at the start point | one arrow per value from the point |
	/// | 1 | distributed along start → end | per value four arrows from the points at 0, 1/3, 2/3 and 1 of the way, the line through their feet and the line through their heads |
	/// | other | none | nothing |
	///
	/// Example: `u.SetUnitLoad(1, 0, 0, 0, 40, 0, 0, 0, 0, -1, 0, 0, 0, 0);`
	/// is a load along the girder pointing down (-z).
	void SetUnitLoad(int nLoadType, double x1, double y1, double z1, double x2, double y2, double z2, double dLoad1,
	                 double dLoad2, double dLoad3, double dLoad4, double dLoad5, double dLoad6, double dAngle);
	/// Appends a UNIT3D_MEMBER component colour, after emptying the list when
	/// bClear is set (one colour per component; the default list holds cyan).
	void AddEffectColor(COLORREF clr, BOOL bClear);
	/// The kind, `m_nUnitType`.
	UNIT3DTYPE GetUnitType();
	/// `m_bDrawEL`: values at the start of the diagrams.
	BOOL IsDrawEL();
	/// `m_bDrawER`: values at the end of the diagrams.
	BOOL IsDrawER();

	// ---- Projection --------------------------------------------------------
	/// Window point of the model point (x, y, z).
	CPoint GetPoint(double x, double y, double z);
	/// Window point of the tip of an ordinate of dValue / dScale at the start
	/// (bStart nonzero) or end of the member; nType decides the side.
	/// The tip is d = dValue / dScale from the end, at right angles to the
	/// member in its vertical plane: straight up (+z) for a positive d on a
	/// level member. nType negates d by this rule:
	///
	/// <!-- gallery: diagram3d -->
	/// | Code | Start ordinate | End ordinate | Use |
	/// |---|---|---|---|
	/// | 3 | other side | other side | a moment on the tension side (sagging positive draws below) |
	/// | -1 | other side | same side | end values of opposite sign convention at the start |
	/// | 1 | same side | other side | end values of opposite sign convention at the end |
	/// | 2 | same side | same side | shear and axial force (every code but -1, 1, 3 and, on a UNIT3D_ORDINATEMEMBER, 0 draws so) |
	/// | 0 | vector form | vector form | on a UNIT3D_ORDINATEMEMBER: offset vectors as UNIT3D_MEMBER, not ordinates |
	CPoint GetPoint(double dValue, int nType, BOOL bStart, double dScale);
	/// Window point of the start or end point moved by (dx, dy, dz) / dScale.
	CPoint GetPoint(double dx, double dy, double dz, BOOL bStart, double dScale);

	CString DoubleToString(double dValue); ///< "%.3f"
	CString DWordToString(DWORD dwValue);  ///< "%d"

	// ---- Extents and fitting -------------------------------------------------
	/// Model coordinates when bProjected is 0, window coordinates of the
	/// projected points otherwise. A unit that measures no point gives 0.0.
	/// Non-finite values (and, projected, points with a non-finite
	/// coordinate) are skipped; when every one is, the result is NaN, which
	/// the view's fit skips.
	///@{
	double GetMaxX(BOOL bProjected);
	double GetMinX(BOOL bProjected);
	double GetMaxY(BOOL bProjected);
	double GetMinY(BOOL bProjected);
	///@}
	/// The model z range, as GetMaxX with bProjected 0.
	///@{
	double GetMaxZ();
	double GetMinZ();
	///@}
	/// c <- (c - centre) * dScale for every coordinate of the unit's points.
	void NormalizeCoord(double dScale, double dCenterX, double dCenterY, double dCenterZ);
	/// Range of the values in the effect arrays (0.0 when they are empty).
	/// Non-finite values are skipped; NaN when none is finite.
	///@{
	double GetMaxEffect();
	double GetMinEffect();
	///@}

	// ---- Drawing -------------------------------------------------------------
	/// Paints the unit on pDC with its transform. pPen draws member axes and
	/// quadrilateral outlines; the two pens after it are not used. The view
	/// gives the effect scale and whether diagrams are closed toward the
	/// member. The DC is left with the pen and text colour it had.
	///
	/// What is left out instead of failing, with no exception and the DC
	/// untouched by the part not drawn:
	/// - a NULL DC: nothing is drawn;
	/// - a NULL pen: the axis and outlines take the DC's current pen (which
	///   the ordinate member's later components then contrast with);
	/// - a NULL view: diagrams and bars (axis, numbers and captions are
	///   drawn);
	/// - a non-finite model coordinate or diagram offset: the primitive it
	///   belongs to (a line, member or caption with a non-finite end, a
	///   diagram line or value at a non-finite corner, a bar, quadrilateral
	///   or load without a place; the segments of a polyline next to such a
	///   point, the line going on after it). Finite values beyond the int
	///   range saturate at its ends.
	/// Effect arrays shorter than the components need raise
	/// CInvalidArgException, as element access does.
	void Draw(CDC* pDC, CPen* pPen, CPen* pPen2, CPen* pPen3, CComponent2DGraphView* pView);
	/// A support has no visible symbol: draws nothing (a NULL DC included).
	void DrawSupport(CDC* pDC);
	/// Arrows of the first three load values, concentrated or distributed.
	/// Nothing for a NULL DC; arrows whose load point or direction is not
	/// finite are left out.
	void DrawLoad(CDC* pDC);

private:
	void DrawLine(CDC* pDC, CPoint pt1, CPoint pt2);
	void DrawMember(CDC* pDC, CPoint pt1, CPoint pt2, CComponent2DGraphView* pView);
	void DrawBars(CDC* pDC, CComponent2DGraphView* pView);
	void DrawQuad(CDC* pDC);
	void DrawPolyline(CDC* pDC);
	void DrawOrdinateMember(CDC* pDC, CPen* pPen, CPoint pt1, CPoint pt2, CComponent2DGraphView* pView);
	void DrawNumberLabels(CDC* pDC, CPoint pt1, CPoint pt2);
	/// One load value's arrows, its offset (dOffX, dOffY, dOffZ) in model units.
	void DrawLoadArrows(CDC* pDC, double dOffX, double dOffY, double dOffZ);

	double Extent(int nAxis, bool bMax, BOOL bProjected);
	int GetMeasuredPoints(double dPoints[4][3]);

	// ---- Data, in the order hosts rely on ----------------------------------
public:
	CMatrix m_matTransform;              ///< model -> window (logical) coordinates
	UNIT3DTYPE m_nUnitType;              ///< kind of the unit, written by the host
	int m_nSpare;                        ///< read by nothing
	double m_dX1;                        ///< start point x
	double m_dY1;                        ///< start point y
	double m_dZ1;                        ///< start point z
	double m_dX2;                        ///< end point x
	double m_dY2;                        ///< end point y
	double m_dZ2;                        ///< end point z
	DWORD m_dwUnitNo;                    ///< K label
	DWORD m_dwLeftNo;                    ///< HL label, start side
	DWORD m_dwRightNo;                   ///< HR label, end side
	BOOL m_bDrawK;                       ///< draw the K label (unit number)
	BOOL m_bDrawHL;                      ///< draw the HL label
	BOOL m_bDrawHR;                      ///< draw the HR label
	double m_dEffectScale;               ///< the view's effect scale, as fitted
	CArray<double, double> m_arrEffectL; ///< effect data at the start point
	CArray<double, double> m_arrEffectR; ///< effect data at the end point
	CArray<int, int> m_arrEffectType;    ///< one code per effect component
	BOOL m_bDrawEL;                      ///< print values at diagram starts
	BOOL m_bDrawER;                      ///< print values at diagram ends
	double m_dQuadX[4];                  ///< corner x, in outline order
	double m_dQuadY[4];                  ///< corner y
	double m_dQuadZ[4];                  ///< corner z
	CArray<double, double> m_arrPolyX;   ///< polyline points x
	CArray<double, double> m_arrPolyY;   ///< polyline points y
	CArray<double, double> m_arrPolyZ;   ///< polyline points z
	double m_dSupportX;                  ///< support position x
	double m_dSupportY;                  ///< support position y
	double m_dSupportZ;                  ///< support position z
	CString m_strLineText;               ///< caption of a line unit
	CString m_strUnitText;               ///< caption of every kind
	BOOL m_bDrawLineText;                ///< draw m_strLineText
	BOOL m_bDrawUnitText;                ///< draw m_strUnitText
	double m_dBarBaseY;                  ///< model y of the foot of value bars
	double m_dValueFactor;               ///< factor of the values a member prints
	CArray<DWORD, DWORD> m_arrColor;     ///< colour of each member component
	COLORREF m_clrText;                  ///< colour of the two captions
	COLORREF m_clrLine;                  ///< pen colour of a line unit
	int m_nLoadType;                     ///< 0 concentrated, 1 distributed (SetUnitLoad)
	double m_dLoad1;                     ///< along the plan direction at m_dLoadAngle
	double m_dLoad2;                     ///< along the plan direction at +90 degrees
	double m_dLoad3;                     ///< along +z
	double m_dLoad4;                     ///< stored only
	double m_dLoad5;                     ///< stored only
	double m_dLoad6;                     ///< stored only
	double m_dLoadAngle;                 ///< radians, in x-y from +x toward +y
};

/// A line from (x1, y1) to (x2, y2) with a two-barbed head at (x2, y2), in
/// window coordinates, with the DC's pen. The head is 20 pixels long.
void DrawArrow(CDC* pDC, int x1, int y1, int x2, int y2);

/// A length of n screen pixels (n hundredths of an inch when printing) in
/// the DC's logical units, horizontally.
int LogicalLength(CDC* pDC, int n);
