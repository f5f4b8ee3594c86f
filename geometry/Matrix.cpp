// CMatrix: 4x4 transformation matrices for row vectors.
#include "Matrix.h"

#include <cmath>

CMatrix::CMatrix()
{
	SetIdentity();
}

CMatrix::~CMatrix() {}

void CMatrix::SetIdentity()
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			m_dMatrix[r][c] = (r == c) ? 1.0 : 0.0;
}

// Copies element by element, so assigning a matrix to itself is harmless and a product held by
// Multiply becomes an independent copy.
CMatrix& CMatrix::operator=(const CMatrix& m)
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			m_dMatrix[r][c] = m.m_dMatrix[r][c];
	return *this;
}

// Indices run from 0 to 3 and are not checked.
void CMatrix::SetAt(int nRow, int nCol, double d)
{
	m_dMatrix[nRow][nCol] = d;
}

// Writes the diagonal and bottom row only; other elements keep their values, so the result is a
// pure translation only if they were zero.
void CMatrix::SetTranslation(double tx, double ty, double tz)
{
	m_dMatrix[0][0] = 1.0;
	m_dMatrix[1][1] = 1.0;
	m_dMatrix[2][2] = 1.0;
	m_dMatrix[3][3] = 1.0;
	m_dMatrix[3][0] = tx;
	m_dMatrix[3][1] = ty;
	m_dMatrix[3][2] = tz;
}

void CMatrix::SetScale(double sx, double sy, double sz)
{
	m_dMatrix[0][0] = sx;
	m_dMatrix[1][1] = sy;
	m_dMatrix[2][2] = sz;
	m_dMatrix[3][3] = 1.0;
}

// nAxis is 1, 2 or 3 for x, y or z, and the angle is in radians. Elements outside the turned
// plane's block and the two ones stay as they were.
void CMatrix::SetRotation(int nAxis, double dAngle)
{
	const double c = std::cos(dAngle);
	const double s = std::sin(dAngle);
	const int k = nAxis - 1;
	// The other two axes follow cyclically: nAxis 2 gives k = 1, i = 2, j = 0, so a positive angle
	// turns z toward x.
	const int i = nAxis % 3;
	const int j = (i + 1) % 3;
	m_dMatrix[k][k] = 1.0;
	m_dMatrix[3][3] = 1.0;
	m_dMatrix[i][i] = c;
	m_dMatrix[i][j] = s;
	m_dMatrix[j][j] = c;
	m_dMatrix[j][i] = -s;
}

// The axis must have unit length, as it is not normalised here; its w is ignored. Axis (0, 0, 1)
// gives the same block as nAxis 3.
void CMatrix::SetRotation(const CVector& axis, double dAngle)
{
	const double p = axis.m_dX;
	const double q = axis.m_dY;
	const double r = axis.m_dZ;
	const double c = std::cos(dAngle);
	const double s = std::sin(dAngle);
	const double t = 1.0 - c;

	m_dMatrix[0][0] = p * p + (1.0 - p * p) * c;
	m_dMatrix[0][1] = p * q * t + r * s;
	m_dMatrix[0][2] = p * r * t - q * s;

	m_dMatrix[1][0] = p * q * t - r * s;
	m_dMatrix[1][1] = q * q + (1.0 - q * q) * c;
	m_dMatrix[1][2] = q * r * t + p * s;

	m_dMatrix[2][0] = p * r * t + q * s;
	m_dMatrix[2][1] = q * r * t - p * s;
	m_dMatrix[2][2] = r * r + (1.0 - r * r) * c;

	m_dMatrix[3][3] = 1.0;
}

// Returns this times m, so a row vector meets this matrix first. Every call shares one result
// object: copy it before the next call.
CMatrix& CMatrix::Multiply(const CMatrix& m)
{
	// The product goes into a scratch first, so that the held result may be
	// this matrix or m.
	static CMatrix s_matResult;
	double dProduct[4][4];
	for (int i = 0; i < 4; ++i)
	{
		for (int j = 0; j < 4; ++j)
		{
			double dSum = 0.0;
			for (int k = 0; k < 4; ++k)
				dSum += m_dMatrix[i][k] * m.m_dMatrix[k][j];
			dProduct[i][j] = dSum;
		}
	}
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j)
			s_matResult.m_dMatrix[i][j] = dProduct[i][j];
	return s_matResult;
}

void CMatrix::SetTransform(double tx, double ty, double tz, double sx, double sy, double sz, double ax, double ay,
                           double az)
{
	// The setters fill in only their own elements and rely on these starting as identity.
	CMatrix matS, matRx, matRy, matRz, matT;
	matS.SetScale(sx, sy, sz);
	matRx.SetRotation(1, ax);
	matRy.SetRotation(2, ay);
	matRz.SetRotation(3, az);
	matT.SetTranslation(tx, ty, tz);

	*this = matT.Multiply(matRz.Multiply(matRy.Multiply(matS.Multiply(matRx))));
}

// The leftmost factor acts first: scaling, then the turns about x, y and z, and the translation
// last, so the offset itself is neither scaled nor turned.
void CMatrix::SetInverseTransform(double tx, double ty, double tz, double sx, double sy, double sz, double ax,
                                  double ay, double az)
{
	// A zero scale factor gives infinite elements.
	CMatrix matS, matRx, matRy, matRz, matT;
	matS.SetScale(1.0 / sx, 1.0 / sy, 1.0 / sz);
	// Negating the angle flips only the sines, which transposes the rotation and so undoes it.
	matRx.SetRotation(1, -ax);
	matRy.SetRotation(2, -ay);
	matRz.SetRotation(3, -az);
	matT.SetTranslation(-tx, -ty, -tz);

	*this = matS.Multiply(matRx.Multiply(matRy.Multiply(matRz.Multiply(matT))));
}
