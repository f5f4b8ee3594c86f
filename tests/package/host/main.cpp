// A host that uses the installed library through its one public header: an
// exported function, an exported class, the view found by its class name, and
// a class shared by definition that the host compiles in from the package.
#include "ZIZevovo.h"

#include <cstdio>

static int Fail(const char* what)
{
	std::fprintf(stderr, "host: %s\n", what);
	return 1;
}

int main()
{
	CString strFolder, strName, strExt;
	ParseFileName(CString("C:\\Data\\bridge.dat"), strFolder, strName, strExt);
	if (strFolder != "C:\\Data\\" || strName != "bridge" || strExt != "dat")
		return Fail("ParseFileName split the path wrongly");

	CDB2dUnit unit;
	unit.SetUnitType(UNIT2D_LINE);
	unit.SetUnitCoord(0.0, 0.0, 10.0, 5.0);
	CTypedPtrArray<CObArray, CGraphWndObject*> arrObjects;
	unit.CreateGraphWndObject(arrObjects);
	if (arrObjects.GetSize() == 0)
		return Fail("a line unit made no kit objects");
	for (int i = 0; i < arrObjects.GetSize(); i++)
		delete arrObjects[i];

	CRuntimeClass* pClass = CRuntimeClass::FromName("CComponent2DGraphView");
	if (pClass == NULL)
		return Fail("the view class is not found by name");
	CObject* pView = pClass->CreateObject();
	if (pView == NULL || !pView->IsKindOf(RUNTIME_CLASS(CGraphWnd)))
		return Fail("the view is not created as a graph window");
	delete pView;

	CMatrix matIdentity;
	matIdentity.SetIdentity();
	CDB3dUnit unit3d;
	unit3d.SetMatrix(matIdentity);
	CPoint pt = unit3d.GetPoint(12.0, 7.0, 3.0);
	if (pt.x != 12 || pt.y != 7)
		return Fail("the 3D unit projects wrongly through the identity");

	std::puts("host: ok");
	return 0;
}
