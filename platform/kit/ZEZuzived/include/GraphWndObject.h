// CGraphWndObject: the base of everything a graph window paints. A window
// owns the objects handed to it (CGraphWnd::AddGraphObject).
//
// Properties (public, set directly after construction):
//   m_clrColor     COLORREF   colour of lines and texts (default black)
//   m_nLineStyle   int        GDI pen style (default PS_SOLID)
//   m_arrHintID    CArray<int,int>  hint IDs attached by the host
#pragma once

#include <afxwin.h>
#include <afxtempl.h>
#include <afxcoll.h>
#include <DblPoint.h>
#include <DblRect.h>

#include "PageDeviceTransform.h"
#include "VNREFVar.h"

class ZIZ_API CGraphWndObject : public CObject
{
	DECLARE_DYNAMIC(CGraphWndObject)

public:
	CGraphWndObject();
	CGraphWndObject(const CGraphWndObject& src);
	virtual ~CGraphWndObject();

	// A new object of the same kind and values; null for the base.
	virtual CGraphWndObject* Clone();
	// Paints the object onto pDC, whose mapping is the device's own
	// (MM_TEXT); xf places document coordinates on the device. A line,
	// circle or fixed text with a non-finite coordinate is left out; a
	// polyline is broken at such a point (each run of finite points drawn).
	virtual void Draw(CDC* pDC, const XxPageDeviceTransform& xf);
	// The document rectangle the object covers, normalised; the default
	// rectangle for the base.
	virtual CDblRect GetBoundingBox();
	// Finds the object's characteristic point (end, middle, centre, vertex,
	// anchor) nearest to pt. Returns true when one lies within dTolerance,
	// with its distance in dDistance and the point in ptSnap.
	virtual bool SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap);
	// The group the object belongs to among the host's reference variables;
	// 0 is no group. The kit's own kinds belong to none.
	virtual int GetGroupID(CTypedPtrArray<CObArray, CVNREFVar*>& arrVars);
	// Empties the hint IDs.
	virtual void ResetHintIDArray();
	// Replaces the hint IDs with arrHintID, or appends them when bAppend is
	// non-zero.
	virtual void SetHintIDArray(CArray<int, int>& arrHintID, int bAppend);

	COLORREF m_clrColor;
	int m_nLineStyle;
	CArray<int, int> m_arrHintID;
};
