/// \file
/// C3dAxis: the small X/Y/Z tripod that shows the current 3D orientation in
/// a corner of a view. The view holds one; a derived view or the host
/// projects it with the view's orientation while painting and then draws it.
///
/// Calling protocol: Project leaves the three end points as offsets from the
/// origin; drawing adds the origin to them. So every drawing is preceded by
/// its own Project.
///
/// Shared with hosts by definition, so not exported.
#pragma once

#include <afx.h>
#include <afxwin.h>

#include "Vector.h"
#include "Matrix.h"

class CComponent2DGraphView;

/// The X/Y/Z axis indicator of a 3D view (see the file's description).
/// The X/Y/Z axis indicator of a 3D view (see the file's description).
class C3dAxis : public CObject
{
public:
	/// Unit vectors along x, y and z; all points at the origin.
	C3dAxis();
	/// Nothing to release.
	virtual ~C3dAxis();

	/// Gives all three axes the logical length of 50 device pixels across on
	/// pDC, projects their tips with m and stores them as offsets. With a
	/// NULL DC the vectors and tips stay as they were.
	void Project(const CMatrix& m, CDC* pDC);

	/// Places the origin 40 pixels from the left and bottom edges of the
	/// view's client area, moves the end points by it and draws the three
	/// green lines with their red letters at the ends. With a NULL DC or a
	/// NULL view nothing is drawn and the end points stay as they were.
	void Draw(CDC* pDC, CComponent2DGraphView* pView);

public:
	CVector m_vecX;    ///< X axis vector
	CVector m_vecY;    ///< Y axis vector
	CVector m_vecZ;    ///< Z axis vector
	CPoint m_ptOrigin; ///< start of the three lines, document coordinates
	CPoint m_ptX;      ///< X end point: an offset after Project, a position after drawing
	CPoint m_ptY;      ///< Y end point (as m_ptX)
	CPoint m_ptZ;      ///< (as m_ptX)
};
