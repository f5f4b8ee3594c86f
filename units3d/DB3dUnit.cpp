// CDB3dUnit: construction, setters and getters, projection and the number
// texts.
#include "DB3dUnit.h"

#include "draw/NumberText.h"

#include <cmath>

#include <ziz/numeric.h>

namespace
{
const COLORREF kDefaultEffectColor = 0xFFFF00; // cyan
const COLORREF kDefaultTextColor = 255;        // red
const COLORREF kDefaultLineColor = 0xFFFFFF;   // white
} // namespace

CDB3dUnit::CDB3dUnit()
    : m_nUnitType(UNIT3D_LINE)
    , m_nSpare(0)
    , m_dX1(0.0)
    , m_dY1(0.0)
    , m_dZ1(0.0)
    , m_dX2(0.0)
    , m_dY2(0.0)
    , m_dZ2(0.0)
    , m_dwUnitNo(0)
    , m_dwLeftNo(0)
    , m_dwRightNo(0)
    , m_bDrawK(0)
    , m_bDrawHL(0)
    , m_bDrawHR(0)
    , m_dEffectScale(1.0)
    , m_bDrawEL(0)
    , m_bDrawER(0)
    , m_dQuadX{}
    , m_dQuadY{}
    , m_dQuadZ{}
    , m_dSupportX(0.0)
    , m_dSupportY(0.0)
    , m_dSupportZ(0.0)
    , m_bDrawLineText(0)
    , m_bDrawUnitText(0)
    , m_dBarBaseY(0.0)
    , m_dValueFactor(1.0)
    , m_clrText(kDefaultTextColor)
    , m_clrLine(kDefaultLineColor)
    , m_nLoadType(0)
    , m_dLoad1(0.0)
    , m_dLoad2(0.0)
    , m_dLoad3(0.0)
    , m_dLoad4(0.0)
    , m_dLoad5(0.0)
    , m_dLoad6(0.0)
    , m_dLoadAngle(0.0)
{
	m_strLineText = "";
	m_arrColor.Add(kDefaultEffectColor);
}

CDB3dUnit::~CDB3dUnit() {}

void CDB3dUnit::SetMatrix(const CMatrix& mat)
{
	m_matTransform = mat;
}

void CDB3dUnit::SetUnitCoord(double x1, double y1, double z1, double x2, double y2, double z2)
{
	m_dX1 = x1;
	m_dY1 = y1;
	m_dZ1 = z1;
	m_dX2 = x2;
	m_dY2 = y2;
	m_dZ2 = z2;
}

void CDB3dUnit::SetUnitCoord(double dCorner[4][3])
{
	for (int i = 0; i < 4; ++i)
	{
		m_dQuadX[i] = dCorner[i][0];
		m_dQuadY[i] = dCorner[i][1];
		m_dQuadZ[i] = dCorner[i][2];
	}
}

void CDB3dUnit::SetUnitCoord(double x, double y, double z)
{
	m_dSupportX = x;
	m_dSupportY = y;
	m_dSupportZ = z;
}

void CDB3dUnit::SetUnitCoord(CArray<double, double>& x, CArray<double, double>& y, CArray<double, double>& z)
{
	// Arrays of different lengths make the element access throw.
	m_arrPolyX.SetSize(x.GetSize());
	m_arrPolyY.SetSize(y.GetSize());
	m_arrPolyZ.SetSize(z.GetSize());
	for (INT_PTR i = 0; i < x.GetSize(); ++i)
	{
		m_arrPolyX.SetAt(i, x.GetAt(i));
		m_arrPolyY.SetAt(i, y.GetAt(i));
		m_arrPolyZ.SetAt(i, z.GetAt(i));
	}
}

void CDB3dUnit::SetUnitNumber(DWORD dwUnit, DWORD dwLeft, DWORD dwRight)
{
	m_dwUnitNo = dwUnit;
	m_dwLeftNo = dwLeft;
	m_dwRightNo = dwRight;
}

void CDB3dUnit::SetUnitEffect(CArray<double, double>& arrL, CArray<double, double>& arrR, CArray<int, int>& arrType,
                              BOOL bClear)
{
	if (bClear)
	{
		m_arrEffectL.RemoveAll();
		m_arrEffectR.RemoveAll();
		m_arrEffectType.RemoveAll();
	}

	// The sizes are taken once, so that a unit's own arrays may be passed in
	// (they then grow while being read). An arrR shorter than arrL throws
	// from the element access after the values appended so far.
	const INT_PTR nValues = arrL.GetSize();
	for (INT_PTR i = 0; i < nValues; ++i)
	{
		m_arrEffectL.Add(arrL.GetAt(i));
		m_arrEffectR.Add(arrR.GetAt(i));
	}
	const INT_PTR nTypes = arrType.GetSize();
	for (INT_PTR i = 0; i < nTypes; ++i)
		m_arrEffectType.Add(arrType.GetAt(i));
}

void CDB3dUnit::SetUnitLoad(int nLoadType, double x1, double y1, double z1, double x2, double y2, double z2,
                            double dLoad1, double dLoad2, double dLoad3, double dLoad4, double dLoad5, double dLoad6,
                            double dAngle)
{
	m_nLoadType = nLoadType;
	SetUnitCoord(x1, y1, z1, x2, y2, z2);
	m_dLoad1 = dLoad1;
	m_dLoad2 = dLoad2;
	m_dLoad3 = dLoad3;
	m_dLoad4 = dLoad4;
	m_dLoad5 = dLoad5;
	m_dLoad6 = dLoad6;
	m_dLoadAngle = dAngle;
}

void CDB3dUnit::AddEffectColor(COLORREF clr, BOOL bClear)
{
	if (bClear)
		m_arrColor.RemoveAll();
	m_arrColor.Add(clr);
}

UNIT3DTYPE CDB3dUnit::GetUnitType()
{
	return m_nUnitType;
}

BOOL CDB3dUnit::IsDrawEL()
{
	return m_bDrawEL;
}

BOOL CDB3dUnit::IsDrawER()
{
	return m_bDrawER;
}

CPoint CDB3dUnit::GetPoint(double x, double y, double z)
{
	// Parallel projection: x' and y' of (x, y, z, 1) x transform, truncated
	// toward zero; scaling, rotation and window offset live in the matrix.
	// The two columns are summed as CVector's product sums them, without a
	// vector per point: every extent, fit and repaint comes through here.
	const double(&a)[4][4] = m_matTransform.m_dMatrix;
	const double dX = x * a[0][0] + y * a[1][0] + z * a[2][0] + a[3][0];
	const double dY = x * a[0][1] + y * a[1][1] + z * a[2][1] + a[3][1];
	return CPoint(ziz::DoubleToInt(dX), ziz::DoubleToInt(dY));
}

CPoint CDB3dUnit::GetPoint(double dValue, int nType, BOOL bStart, double dScale)
{
	const double dx = m_dX2 - m_dX1;
	const double dy = m_dY2 - m_dY1;
	const double a = std::atan2(m_dZ2 - m_dZ1, std::sqrt(dx * dx + dy * dy));

	// The sign code puts each end's ordinate on one side of the member or
	// the other: -1 flips the start, 1 the end, 3 both.
	if (bStart)
	{
		if (nType == -1 || nType == 3)
			dScale = -dScale;
	}
	else if (nType == 1 || nType == 3)
	{
		dScale = -dScale;
	}
	const double d = dValue / dScale;

	// At right angles to the member in its vertical plane through x; straight
	// up for a level member whatever its plan direction.
	if (bStart)
		return GetPoint(m_dX1 - d * std::sin(a), m_dY1, m_dZ1 + d * std::cos(a));
	return GetPoint(m_dX2 - d * std::sin(a), m_dY2, m_dZ2 + d * std::cos(a));
}

CPoint CDB3dUnit::GetPoint(double dx, double dy, double dz, BOOL bStart, double dScale)
{
	if (bStart)
		return GetPoint(m_dX1 + dx / dScale, m_dY1 + dy / dScale, m_dZ1 + dz / dScale);
	return GetPoint(m_dX2 + dx / dScale, m_dY2 + dy / dScale, m_dZ2 + dz / dScale);
}

CString CDB3dUnit::DoubleToString(double dValue)
{
	return ValueText(dValue);
}

CString CDB3dUnit::DWordToString(DWORD dwValue)
{
	return NumberText(dwValue);
}
