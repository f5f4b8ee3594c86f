/*
 * Base of the drawing objects: it holds colour, line style and hint IDs, and its default drawing,
 * cloning, box and snapping do nothing or report no result, for derived classes to override.
 */
#include "GraphWndObject.h"

IMPLEMENT_DYNAMIC(CGraphWndObject, CObject)

CGraphWndObject::CGraphWndObject()
    : m_clrColor(RGB(0, 0, 0))
    , m_nLineStyle(PS_SOLID)
{
}

CGraphWndObject::CGraphWndObject(const CGraphWndObject& src)
    : CObject()
    , m_clrColor(src.m_clrColor)
    , m_nLineStyle(src.m_nLineStyle)
{
	// CArray has no copy constructor, so the elements are copied here; the Clone methods of
	// derived classes rely on it.
	m_arrHintID.Copy(src.m_arrHintID);
}

CGraphWndObject::~CGraphWndObject() = default;

CGraphWndObject* CGraphWndObject::Clone()
{
	return NULL;
}

void CGraphWndObject::Draw(CDC*, const XxPageDeviceTransform&) {}

CDblRect CGraphWndObject::GetBoundingBox()
{
	return CDblRect();
}

bool CGraphWndObject::SnapPoint(const CDblPoint&, double, double&, CDblPoint&)
{
	return false;
}

int CGraphWndObject::GetGroupID(CTypedPtrArray<CObArray, CVNREFVar*>&)
{
	return 0;
}

void CGraphWndObject::ResetHintIDArray()
{
	m_arrHintID.RemoveAll();
}

void CGraphWndObject::SetHintIDArray(CArray<int, int>& arrHintID, int bAppend)
{
	if (bAppend)
		m_arrHintID.Append(arrHintID);
	else
		m_arrHintID.Copy(arrHintID);
}
