/// \file
/// CVector: a point or a direction in homogeneous coordinates (x, y, z, w).
///
/// The library uses row vectors throughout: a point is the row (x, y, z, 1)
/// and is multiplied on the left of a matrix, p' = p x M (see CMatrix).
///
/// Operations that produce a vector or a point do not allocate: they return a
/// reference to a result object that belongs to the operation, made on its
/// first call and kept until the library is unloaded. Every call overwrites
/// it, so the reference is good until the next call of the same operation and
/// a caller copies what it keeps. Projection runs for every point of every
/// repaint; this keeps it free of temporaries, at the price of making these
/// operations non-reentrant (they are used on the GUI thread only).
///
/// Hosts compile this class themselves (it comes in the static library of the
/// classes shared by definition), so it is not exported.
#pragma once

#include <afx.h>

#include <ziz/numeric.h>

class CMatrix;

/// A homogeneous 3D vector (x, y, z, w) with the operations the projection
/// of 3D units needs.
/// A homogeneous 3D vector (x, y, z, w) with the operations the projection
/// of 3D units needs.
class CVector : public CObject
{
public:
	CVector();                             ///< (0, 0, 0, 1)
	CVector(double x, double y, double z); ///< (x, y, z, 1)
	/// (x, y, z, w)
	CVector(double x, double y, double z, double w);
	virtual ~CVector();

	/// Sets all four components.
	void Set(double x, double y, double z, double w);
	void Set(double x, double y, double z); ///< w = 1
	/// Reads all four components.
	void Get(double& x, double& y, double& z, double& w);
	/// Reads x, y and z.
	void Get(double& x, double& y, double& z);
	/// Copies all four components.
	void operator=(const CVector& v);
	void Reset(); ///< (0, 0, 0, 1)

	/// Divides x, y and z by w and sets w to 1.
	void Homogenize();
	/// Homogenises the vector itself, then returns its Euclidean length.
	double Length();
	/// Scales x, y, z to length 1 after homogenising; a zero vector stays.
	void Normalize();
	/// Negates all four components, w included.
	CVector& Negate();

	double Dot(const CVector& v);  ///< x, y, z only
	double Dot4(const CVector& v); ///< all four components
	/// Angle in radians; homogenises both vectors (through Length).
	double Angle(CVector& v);

	/// Held results. Cross, operator* and Transform give correct results even
	/// when an operand is their own held result, so chains such as
	/// (v * A) * B work.
	CVector& Cross(const CVector& v); ///< w of the result not written
	CVector& Multiply(double k);      ///< w of the result not written
	CVector& Add(CVector& v);         ///< homogenises v first
	CVector& Subtract(CVector& v);    ///< homogenises v first
	/// (x, y, z, 1) x m, without division by the resulting w (inline, after
	/// CMatrix in Matrix.h).
	inline CVector& operator*(const CMatrix& m);
	/// The same product as operator*, in a held result of its own.
	inline CVector& Transform(const CMatrix& m);
	/// (x, y) truncated toward zero; z and w are dropped.
	inline CPoint& ToPoint();

public:
	double m_dX; ///< x
	double m_dY; ///< y
	double m_dZ; ///< z
	double m_dW; ///< 1 for a point in normal form, 0 for a pure direction
};

/// The held results of the projection operations, which run for every point
/// of every repaint. They are objects of their own at namespace scope (one per
/// operation, made when the library or host loads and kept until it unloads)
/// and the operations are defined inline below, so a projection loop is the
/// bare arithmetic: no call, no first-use test, the matrix kept in registers.
namespace ZizHeldResult
{
inline CVector vecTimesMatrix; ///< the result of CVector::operator* ///< the result of CVector::operator*
inline CVector vecTransform;   ///< the result of CVector::Transform ///< the result of CVector::Transform
inline CPoint ptToPoint;       ///< the result of CVector::ToPoint ///< the result of CVector::ToPoint

/// (x, y, z, 1) x m into vecResult, each sum left to right. The four sums are
/// formed before anything is written, so vecResult may be the vector being
/// multiplied.
inline CVector& TimesMatrix(const CVector& v, const double (&a)[4][4], CVector& vecResult)
{
	const double x = v.m_dX * a[0][0] + v.m_dY * a[1][0] + v.m_dZ * a[2][0] + a[3][0];
	const double y = v.m_dX * a[0][1] + v.m_dY * a[1][1] + v.m_dZ * a[2][1] + a[3][1];
	const double z = v.m_dX * a[0][2] + v.m_dY * a[1][2] + v.m_dZ * a[2][2] + a[3][2];
	const double w = v.m_dX * a[0][3] + v.m_dY * a[1][3] + v.m_dZ * a[2][3] + a[3][3];
	vecResult.m_dX = x;
	vecResult.m_dY = y;
	vecResult.m_dZ = z;
	vecResult.m_dW = w;
	return vecResult;
}
} // namespace ZizHeldResult

/// r = v x m for a plain four-element row vector and a plain row-major 4x4
/// array; all four entries of v take part. r must not overlap v.
void MultiplyVectorMatrix(const double v[4], const double m[4][4], double r[4]);

inline CPoint& CVector::ToPoint()
{
	ZizHeldResult::ptToPoint.x = ziz::DoubleToInt(m_dX);
	ZizHeldResult::ptToPoint.y = ziz::DoubleToInt(m_dY);
	return ZizHeldResult::ptToPoint;
}

// The projection operations need the whole CMatrix; Matrix.h defines them.
#include "Matrix.h"
