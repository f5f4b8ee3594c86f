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
	// For row vectors, Rx turns y' = y cx - z sx, z' = y sx + z cx; Ry turns
	// x' = x cy + z sy, z' = -x sy + z cy; Rz turns x' = x cz - y sz,
	// y' = x sz + y cz. Their product Rx Ry Rz, multiplied out by hand.
	const double cx = std::cos(ax), sx = std::sin(ax);
	const double cy = std::cos(ay), sy = std::sin(ay);
	const double cz = std::cos(az), sz = std::sin(az);
	const double dRows[3][3] = {
	    {cy * cz, cy * sz, -sy},
	    {sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy},
	    {cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy},
	};
	mat = CMatrix();
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 3; ++c)
			mat.m_dMatrix[r][c] = dRows[r][c];
}
