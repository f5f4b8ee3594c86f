/// \file
/// VIEWHITINFO: what lies under a point of the graph view's client area, as
/// CComponent2DGraphView::HitTest finds it.
///
/// A hit names a unit by its index in the view's list of the shown kind (the
/// 2D units in the order the host added them, or the 3D units when the view
/// shows the 3D model), its kind and its number. For a member it also gives
/// the station along the member and the point on its axis there.
#pragma once

#include <afx.h>

/// The kinds of unit a hit test finds. Lines, quadrilaterals, polylines and
/// value bars are drawing, not model, and are never hit.
enum VIEWHITKIND : int
{
	VIEWHIT_NONE = 0,    ///< nothing within the tolerance
	VIEWHIT_MEMBER = 1,  ///< 2D member, 3D member or ordinate member
	VIEWHIT_SUPPORT = 2, ///< support position
	VIEWHIT_LOAD = 3,    ///< load: its point, or its line when distributed
	VIEWHIT_TEXT = 4,    ///< free text, at its anchor
	VIEWHIT_CIRCLE = 5   ///< numbered circle
};

/// One hit of CComponent2DGraphView::HitTest.
struct VIEWHITINFO
{
	VIEWHITKIND nKind; ///< VIEWHIT_NONE when nothing is within the tolerance
	BOOL b3D;          ///< the index is one of the 3D units
	INT_PTR nIndex;    ///< in the view's list of 2D or 3D units; -1 for none
	DWORD dwUnitNo;    ///< the unit's number (its K label)
	double dStation;   ///< members: 0 at the start, 1 at the end
	/// Members: the point on the axis at the station, in the unit's own
	/// coordinates (document coordinates in 2D, with z 0; fitted model
	/// coordinates in 3D).
	double dAxisX;
	double dAxisY;    ///< see dAxisX
	double dAxisZ;    ///< see dAxisX
	CPoint ptClient;  ///< where the hit lies in the client area, pixels
	double dDistance; ///< from the tested point to the unit, device pixels
	double dDepth;    ///< 3D: the projected depth there (larger is nearer)
};
