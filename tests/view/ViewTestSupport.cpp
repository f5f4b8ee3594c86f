#include "ViewTestSupport.h"

#include <cmath>

void CreateTestWindow(CWnd* pWnd, int cx, int cy)
{
	// The class library's default class takes double clicks.
	ASSERT_TRUE(pWnd->CreateEx(0, NULL, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy), NULL, 0));
	pWnd->SetFocus();
	CRect rcClient;
	pWnd->GetClientRect(&rcClient);
	ASSERT_EQ(CSize(cx, cy), rcClient.Size());
}

void DestroyTestWindow(CWnd* pWnd)
{
	if (pWnd->GetSafeHwnd() != NULL)
		pWnd->DestroyWindow();
	delete static_cast<CObject*>(pWnd);
}

CDB2dUnit* NewPolylineUnit(std::initializer_list<double> xy)
{
	CArray<double, double> arrX, arrY;
	for (auto it = xy.begin(); it != xy.end(); it += 2)
	{
		arrX.Add(it[0]);
		arrY.Add(it[1]);
	}
	CDB2dUnit* pUnit = new CDB2dUnit;
	pUnit->SetUnitType(UNIT2D_POLYLINE);
	pUnit->SetUnitCoord(arrX, arrY);
	return pUnit;
}

CDB2dUnit* NewMemberWithEffects(double dEffectL, double dEffectR)
{
	CDB2dUnit* pUnit = new CDB2dUnit;
	pUnit->SetUnitType(UNIT2D_MEMBER);
	pUnit->SetUnitCoord(0.0, 0.0, 10.0, 0.0);
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(dEffectL);
	arrR.Add(dEffectR);
	arrType.Add(0);
	pUnit->SetUnitEffect(arrL, arrR, arrType);
	return pUnit;
}

CDB3dUnit* NewMember3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
	CDB3dUnit* pUnit = new CDB3dUnit;
	pUnit->m_nUnitType = UNIT3D_MEMBER;
	pUnit->SetUnitCoord(x1, y1, z1, x2, y2, z2);
	return pUnit;
}

::testing::AssertionResult MatricesNear(const CMatrix& a, const CMatrix& b, double dTolerance)
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			if (!(std::fabs(a.m_dMatrix[r][c] - b.m_dMatrix[r][c]) <= dTolerance))
				return ::testing::AssertionFailure()
				       << "element [" << r << "][" << c << "]: " << a.m_dMatrix[r][c] << " vs " << b.m_dMatrix[r][c];
	return ::testing::AssertionSuccess();
}

void ExpectedRotation(double ax, double ay, double az, CMatrix& mat)
{
	CMatrix matX, matY, matZ;
	matX.SetRotation(1, ax);
	matY.SetRotation(2, ay);
	matZ.SetRotation(3, az);
	CMatrix matXY;
	matXY = matX.Multiply(matY);
	mat = matXY.Multiply(matZ);
}
