/// \file
/// CMatrix: a 4x4 transformation matrix of doubles, row-major
/// (m_dMatrix[r][c] is row r, column c), for row vectors: p' = p x M, the
/// translation sits in the last row, and in a product A x B the matrix A acts
/// first. Angles are in radians.
///
/// The element setters (SetTranslation, SetScale, SetRotation) write only the
/// elements they name, so they give the pure transformation when applied to
/// an identity matrix. Multiply returns a result held by the operation (see
/// CVector); it computes into a scratch first, so its held result may be
/// either operand of the next product: A.Multiply(B).Multiply(C) and
/// A.Multiply(B.Multiply(C)) are both correct.
///
/// Shared with hosts by definition, so not exported.
#pragma once

#include <afx.h>

#include "Vector.h"

/// A 4x4 matrix applied to row vectors (v x M), stored row by row.
/// A 4x4 matrix applied to row vectors (v x M), stored row by row.
class CMatrix : public CObject
{
public:
	CMatrix(); ///< the identity
	virtual ~CMatrix();

	/// Makes the matrix the identity.
	void SetIdentity();
	/// Copies all sixteen elements.
	CMatrix& operator=(const CMatrix& m);
	/// nRow and nCol must be 0 to 3.
	void SetAt(int nRow, int nCol, double d);

	/// The translation by (tx, ty, tz), in the last row.
	void SetTranslation(double tx, double ty, double tz);
	/// The scale by sx, sy, sz along the axes.
	void SetScale(double sx, double sy, double sz);
	/// Counter-clockwise about axis nAxis (1 = X, 2 = Y, 3 = Z; no other value).
	void SetRotation(int nAxis, double dAngle);
	/// About the direction (x, y, z) of axis, taken as it is (a unit vector).
	void SetRotation(const CVector& axis, double dAngle);

	/// this x m, as a held result.
	CMatrix& Multiply(const CMatrix& m);

	/// T x Rz x Ry x S x Rx: translates, rotates about Z, then Y, scales,
	/// then rotates about X.
	void SetTransform(double tx, double ty, double tz, double sx, double sy, double sz, double ax, double ay,
	                  double az);
	/// S' x Rx' x Ry' x Rz' x T' with the reciprocal scale, the negated angles
	/// and the negated translation. Undoes SetTransform with the same values
	/// when sy == sz (the rotation about X then commutes with the scale).
	void SetInverseTransform(double tx, double ty, double tz, double sx, double sy, double sz, double ax, double ay,
	                         double az);

public:
	double m_dMatrix[4][4]; ///< elements, m_dMatrix[row][column]
};

inline CVector& CVector::operator*(const CMatrix& m)
{
	return ZizHeldResult::TimesMatrix(*this, m.m_dMatrix, ZizHeldResult::vecTimesMatrix);
}

inline CVector& CVector::Transform(const CMatrix& m)
{
	return ZizHeldResult::TimesMatrix(*this, m.m_dMatrix, ZizHeldResult::vecTransform);
}
