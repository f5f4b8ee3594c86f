// A host that links the static library shared by definition whole, with the
// platform below it and without the library's shared object: every object
// of the archive must resolve there. It then uses the shared classes as a
// host does: a 3D unit drawn with its load arrow, and the axis indicator.
#include <3dAxis.h>
#include <DB3dUnit.h>

#include <afxwin.h>

#include <cstdio>

int main()
{
	CRecordDC dc;
	C3dAxis axis;
	axis.Project(CMatrix(), &dc);
	axis.Draw(&dc, NULL);

	CDB3dUnit unit;
	unit.m_nUnitType = UNIT3D_LINE;
	unit.SetUnitCoord(0, 0, 0, 100, 50, 0);
	unit.SetMatrix(CMatrix());
	unit.Draw(&dc, NULL, NULL, NULL, NULL);
	DrawArrow(&dc, 0, 0, 40, 30);
	if (dc.GetRecords().empty())
	{
		std::fputs("the shared classes drew nothing\n", stderr);
		return 1;
	}
	return 0;
}
