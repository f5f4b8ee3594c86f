// CComponent2DGraphView: construction, unit lists and the plain accessors.
#include "Component2DGraphView.h"

#include "DB2dUnit.h"
#include "DB3dUnit.h"
#include "ViewPickState.h"
#include "ViewRotation.h"
#include "draw/Angles.h"

IMPLEMENT_DYNCREATE(CComponent2DGraphView, CGraphWnd)

// The view routes no message itself; a derived view chooses which of the
// public handlers its own map sends here.
BEGIN_MESSAGE_MAP(CComponent2DGraphView, CGraphWnd)
END_MESSAGE_MAP()

CComponent2DGraphView::CComponent2DGraphView()
    : m_bText(1)
    , m_bTitle(1)
    , m_bCoord(0)
    , m_sizePage(850, 1100)
    , m_clrPaper(0)
    , m_ptFirst(0, 0)
    , m_ptSecond(0, 0)
    , m_dFactor(1.0)
    , m_ptOffset(0, 0)
    , m_dLastFactor(1.0)
    , m_ptLastOffset(0, 0)
    , m_sizeWindowExt(700, -500)
    , m_ptWindowOrg(0, 0)
    , m_b3D(0)
    , m_dRefX(0)
    , m_dRefY(0)
    , m_dRefZ(0)
    , m_dAngleX(0)
    , m_dAngleY(-ZizDraw::kPi / 2)
    , m_dAngleZ(0)
    , m_bAxis(0) // left open by the class's contract; 0 keeps IsAxis() defined
    , m_bEffectBound(0)
    , m_dExtScale(1.0)
    , m_dExtMinX(0)
    , m_dExtMinY(0)
    , m_dExtMinZ(0)
    , m_d3DScale(1.0)
    , m_nCenterX(0)
    , m_nCenterY(0)
    , m_nTop(0)
    , m_nLeft(0)
    , m_dEffectScale(1.0)
    , m_nSpare(0)
    , m_nSpare2(1)
    , m_dScaleX(1.0)
    , m_dScaleY(1.0)
    , m_bLabel(0)
    , m_dSpare1(0)
    , m_dSpare2(0)
    , m_dLastMouseX(0)
    , m_dLastMouseY(0)
    , m_nLabelPlacement(LABELS_PLAIN)
    , m_nFitMargin(-1)
    , m_sizeClient(0, 0)
    , m_bKeep3DFitted(FALSE)
{
	m_pPickState = new CViewPickState;
	ViewBuildRotation(m_dAngleX, m_dAngleY, m_dAngleZ, m_matTransform);
	m_matRotation = m_matTransform;
}

CComponent2DGraphView::~CComponent2DGraphView()
{
	Clear();
	delete m_pPickState;
}

void CComponent2DGraphView::Add2DObject(CDB2dUnit* pUnit)
{
	// Every unit takes part in fitting, even a label unit the kit won't show.
	m_arr2DUnits.Add(pUnit);
	if (pUnit->IsLabelUnit() != 0 && m_bLabel == 0)
		return;

	CTypedPtrArray<CObArray, CGraphWndObject*> arrObjects;
	INT_PTR nHanded = 0;
	try
	{
		pUnit->CreateGraphWndObject(arrObjects);
		for (; nHanded < arrObjects.GetSize(); ++nHanded)
			AddGraphObject(arrObjects.GetAt(nHanded)); // the kit owns them from here on
	}
	catch (CException*)
	{
		// A unit whose arrays do not match raises part-way through the
		// conversion; the objects the kit has not taken are still ours.
		for (INT_PTR i = nHanded; i < arrObjects.GetSize(); ++i)
			delete arrObjects.GetAt(i);
		throw;
	}
}

void CComponent2DGraphView::Add3DObject(CDB3dUnit* pUnit)
{
	m_arr3DUnits.Add(pUnit);
}

void CComponent2DGraphView::Clear()
{
	// The host owns the units: only the pointers go.
	m_arr3DUnits.SetSize(0, -1);
	m_arr2DUnits.SetSize(0, -1);
	m_pPickState->m_arrSelected.clear();
	InvalidatePickIndex();
}

void CComponent2DGraphView::SetTitle(const char* lpszTitle)
{
	m_strTitle = lpszTitle;
}

void CComponent2DGraphView::SetCoord(const char* lpszCoord)
{
	m_strCoord = lpszCoord;
}

void CComponent2DGraphView::setTextArray(CStringArray& arrText)
{
	m_arrText.Copy(arrText);
}

void CComponent2DGraphView::SetScale(double dScaleX, double dScaleY)
{
	m_dScaleX = dScaleX;
	m_dScaleY = dScaleY;
}

void CComponent2DGraphView::GetScale(double& dScaleX, double& dScaleY)
{
	dScaleX = m_dScaleX;
	dScaleY = m_dScaleY;
}

void CComponent2DGraphView::SetExtScale(double dScale, double dMinX, double dMinY, double dMinZ)
{
	m_dExtScale = dScale;
	m_dExtMinX = dMinX;
	m_dExtMinY = dMinY;
	m_dExtMinZ = dMinZ;
}
