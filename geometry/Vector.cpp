// CVector: homogeneous vector arithmetic with results held by each operation.
#include "Vector.h"

#include "Matrix.h"

#include <cmath>

namespace
{
// The result object of one operation: made on the operation's first call,
// kept until the library is unloaded.
template <int nOperation>
CVector& HeldVector()
{
	static CVector s_vecResult;
	return s_vecResult;
}

enum
{
	kCross,
	kMultiply,
	kAdd,
	kSubtract
};
} // namespace

CVector::CVector()
    : m_dX(0.0)
    , m_dY(0.0)
    , m_dZ(0.0)
    , m_dW(1.0)
{
}

CVector::CVector(double x, double y, double z)
    : m_dX(x)
    , m_dY(y)
    , m_dZ(z)
    , m_dW(1.0)
{
}

CVector::CVector(double x, double y, double z, double w)
    : m_dX(x)
    , m_dY(y)
    , m_dZ(z)
    , m_dW(w)
{
}

CVector::~CVector() {}

void CVector::Set(double x, double y, double z, double w)
{
	m_dX = x;
	m_dY = y;
	m_dZ = z;
	m_dW = w;
}

void CVector::Set(double x, double y, double z)
{
	Set(x, y, z, 1.0);
}

void CVector::Get(double& x, double& y, double& z, double& w)
{
	x = m_dX;
	y = m_dY;
	z = m_dZ;
	w = m_dW;
}

void CVector::Get(double& x, double& y, double& z)
{
	x = m_dX;
	y = m_dY;
	z = m_dZ;
}

void CVector::operator=(const CVector& v)
{
	Set(v.m_dX, v.m_dY, v.m_dZ, v.m_dW);
}

void CVector::Reset()
{
	Set(0.0, 0.0, 0.0, 1.0);
}

void CVector::Homogenize()
{
	// w == 0 gives infinities or NaN, as IEEE arithmetic has it.
	m_dX /= m_dW;
	m_dY /= m_dW;
	m_dZ /= m_dW;
	m_dW = 1.0;
}

double CVector::Length()
{
	Homogenize();
	return std::sqrt(m_dX * m_dX + m_dY * m_dY + m_dZ * m_dZ);
}

void CVector::Normalize()
{
	const double dLength = Length();
	if (dLength == 0.0)
		return;
	const double f = 1.0 / dLength;
	m_dX *= f;
	m_dY *= f;
	m_dZ *= f;
}

CVector& CVector::Negate()
{
	m_dX = -m_dX;
	m_dY = -m_dY;
	m_dZ = -m_dZ;
	m_dW = -m_dW;
	return *this;
}

double CVector::Dot(const CVector& v)
{
	return m_dX * v.m_dX + m_dY * v.m_dY + m_dZ * v.m_dZ;
}

double CVector::Dot4(const CVector& v)
{
	return m_dX * v.m_dX + m_dY * v.m_dY + m_dZ * v.m_dZ + m_dW * v.m_dW;
}

double CVector::Angle(CVector& v)
{
	// The order matters: the dot product sees the components as they are,
	// the two lengths homogenise both vectors afterwards. The cosine is not
	// clamped; a zero length gives NaN.
	const double d = Dot(v);
	const double l1 = Length();
	const double l2 = v.Length();
	return std::acos(d / (l2 * l1));
}

CVector& CVector::Cross(const CVector& v)
{
	CVector& vecResult = HeldVector<kCross>();
	const double x = m_dY * v.m_dZ - m_dZ * v.m_dY;
	const double y = m_dZ * v.m_dX - m_dX * v.m_dZ;
	const double z = m_dX * v.m_dY - m_dY * v.m_dX;
	vecResult.m_dX = x;
	vecResult.m_dY = y;
	vecResult.m_dZ = z;
	return vecResult;
}

CVector& CVector::Multiply(double k)
{
	CVector& vecResult = HeldVector<kMultiply>();
	vecResult.m_dX = k * m_dX;
	vecResult.m_dY = k * m_dY;
	vecResult.m_dZ = k * m_dZ;
	return vecResult;
}

CVector& CVector::Add(CVector& v)
{
	v.Homogenize();
	CVector& vecResult = HeldVector<kAdd>();
	vecResult.Set(m_dX + v.m_dX, m_dY + v.m_dY, m_dZ + v.m_dZ, m_dW + v.m_dW);
	return vecResult;
}

CVector& CVector::Subtract(CVector& v)
{
	v.Homogenize();
	CVector& vecResult = HeldVector<kSubtract>();
	vecResult.Set(m_dX - v.m_dX, m_dY - v.m_dY, m_dZ - v.m_dZ, m_dW - v.m_dW);
	return vecResult;
}

void MultiplyVectorMatrix(const double v[4], const double m[4][4], double r[4])
{
	for (int i = 0; i < 4; ++i)
	{
		r[i] = 0.0;
		for (int j = 0; j < 4; ++j)
			r[i] = v[j] * m[j][i] + r[i];
	}
}
