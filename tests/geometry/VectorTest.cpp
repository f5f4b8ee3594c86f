// CVector: homogeneous arithmetic, the results held by each operation and
// the plain-array product.
#include <Matrix.h>
#include <Vector.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
const double kHalfPi = 1.5707963267948966;

void ExpectVector(const CVector& v, double x, double y, double z, double w)
{
	EXPECT_DOUBLE_EQ(v.m_dX, x);
	EXPECT_DOUBLE_EQ(v.m_dY, y);
	EXPECT_DOUBLE_EQ(v.m_dZ, z);
	EXPECT_DOUBLE_EQ(v.m_dW, w);
}

// The translation (10, 20, 30).
struct CTranslated : CMatrix
{
	CTranslated() { SetTranslation(10, 20, 30); }
};
} // namespace

TEST(GeometryVector, ConstructorsSettersAndGetters)
{
	ExpectVector(CVector(), 0, 0, 0, 1);
	ExpectVector(CVector(1, 2, 3), 1, 2, 3, 1);
	ExpectVector(CVector(1, 2, 3, 4), 1, 2, 3, 4);

	CVector v(9, 9, 9, 9);
	v.Set(1, 2, 3);
	ExpectVector(v, 1, 2, 3, 1);
	v.Set(4, 5, 6, 7);
	double x, y, z, w;
	v.Get(x, y, z, w);
	EXPECT_EQ(x, 4);
	EXPECT_EQ(y, 5);
	EXPECT_EQ(z, 6);
	EXPECT_EQ(w, 7);

	CVector copy;
	copy = v;
	ExpectVector(copy, 4, 5, 6, 7);
	v.Reset();
	ExpectVector(v, 0, 0, 0, 1);
}

TEST(GeometryVector, TimesMatrixIgnoresTheVectorsWAndDoesNotDivide)
{
	// Identity: the own w (here 5) is not read, the result's w is m33.
	CMatrix m;
	ExpectVector(CVector(1, 2, 3, 5) * m, 1, 2, 3, 1);

	// A fourth column makes w' differ from 1; nothing is divided by it.
	m.SetAt(0, 3, 1);
	ExpectVector(CVector(2, 0, 0) * m, 2, 0, 0, 3);
}

TEST(GeometryVector, TranslationByOperatorTimesAndTransformInTheirOwnResults)
{
	const CTranslated m;
	CVector v(1, 2, 3);
	CVector& byOperator = v * m;
	ExpectVector(byOperator, 11, 22, 33, 1);

	CVector u(-1, -2, -3);
	CVector& byTransform = u.Transform(m);
	ExpectVector(byTransform, 9, 18, 27, 1);
	EXPECT_NE(&byOperator, &byTransform);
	ExpectVector(byOperator, 11, 22, 33, 1); // untouched by Transform
}

TEST(GeometryVector, HeldResultIsReusedAndChainsThroughItself)
{
	CVector a(1, 2, 3);
	const CTranslated m;
	CVector& first = a * m;
	CVector& second = CVector(0, 0, 0) * m;
	EXPECT_EQ(&first, &second); // one object per operation, overwritten

	// The held result may itself be multiplied again.
	ExpectVector((a * m) * m, 21, 42, 63, 1);
	ExpectVector(a.Transform(m).Transform(m), 21, 42, 63, 1);

	CVector y(0, 1, 0);
	CVector x(1, 0, 0);
	CVector& z = x.Cross(y);
	ExpectVector(z.Cross(x), 0, 1, 0, 1); // (0,0,1) x (1,0,0)
}

TEST(GeometryVector, LengthHomogenisesAndIsComputedAfresh)
{
	CVector v(2, 4, 6, 2);
	EXPECT_DOUBLE_EQ(v.Length(), std::sqrt(14.0));
	ExpectVector(v, 1, 2, 3, 1);

	CVector u(3, 0, 4);
	EXPECT_DOUBLE_EQ(u.Length(), 5.0);

	// A direction (w = 0) has no normal form: IEEE gives non-finite values.
	CVector direction(1, 0, 0, 0);
	EXPECT_FALSE(std::isfinite(direction.Length()));
}

TEST(GeometryVector, Normalize)
{
	struct Case
	{
		CVector vecIn;
		double x, y, z;
	};
	const Case cases[] = {
	    {CVector(0, 0, 0, 1), 0, 0, 0},
	    {CVector(3, 0, 4, 1), 0.6, 0, 0.8},
	    {CVector(6, 0, 8, 2), 0.6, 0, 0.8}, // homogenised first
	    {CVector(0, -2, 0, 1), 0, -1, 0},
	};
	for (const Case& c : cases)
	{
		CVector v;
		v = c.vecIn;
		v.Normalize();
		ExpectVector(v, c.x, c.y, c.z, 1);
	}
}

TEST(GeometryVector, NegateTurnsAllFourComponents)
{
	CVector v(1, 2, 3, 1);
	CVector& result = v.Negate();
	EXPECT_EQ(&result, &v);
	ExpectVector(v, -1, -2, -3, -1);
}

TEST(GeometryVector, DotIgnoresWAndDot4UsesIt)
{
	CVector a(1, 2, 3, 4);
	CVector b(5, 6, 7, 8);
	EXPECT_DOUBLE_EQ(a.Dot(b), 38);
	EXPECT_DOUBLE_EQ(a.Dot4(b), 70);
	ExpectVector(a, 1, 2, 3, 4); // nothing homogenised
}

TEST(GeometryVector, AddAndSubtractHomogeniseOnlyTheArgument)
{
	CVector a(1, 1, 1, 1);
	CVector b(2, 4, 6, 2);
	ExpectVector(a.Add(b), 2, 3, 4, 2);
	ExpectVector(b, 1, 2, 3, 1);

	CVector c(2, 4, 6, 2);
	CVector p(5, 5, 5, 1);
	ExpectVector(p.Subtract(c), 4, 3, 2, 0);
	ExpectVector(c, 1, 2, 3, 1);

	// The vector itself stays as it is.
	CVector unhomogenised(4, 4, 4, 2);
	CVector one(1, 1, 1, 1);
	ExpectVector(unhomogenised.Add(one), 5, 5, 5, 3);
	ExpectVector(unhomogenised, 4, 4, 4, 2);

	// Each operation has its own result.
	CVector& sum = a.Add(one);
	CVector& difference = a.Subtract(one);
	EXPECT_NE(&sum, &difference);
	ExpectVector(sum, 2, 2, 2, 2);
}

TEST(GeometryVector, CrossAndMultiplyLeaveTheHeldW)
{
	CVector x(1, 0, 0);
	CVector y(0, 1, 0);
	ExpectVector(x.Cross(y), 0, 0, 1, 1);
	ExpectVector(y.Cross(x), 0, 0, -1, 1);

	// A caller that changes the held object's w sees it kept.
	x.Cross(y).m_dW = 7;
	ExpectVector(y.Cross(CVector(0, 0, 1)), 1, 0, 0, 7);
	x.Cross(y).m_dW = 1;

	CVector v(1, -2, 3, 4);
	CVector& scaled = v.Multiply(2);
	ExpectVector(scaled, 2, -4, 6, 1);
	scaled.m_dW = 9;
	ExpectVector(v.Multiply(-1), -1, 2, -3, 9);
	scaled.m_dW = 1;
}

TEST(GeometryVector, Angle)
{
	struct Case
	{
		CVector a, b;
		double dExpected;
	};
	const Case cases[] = {
	    {CVector(1, 0, 0), CVector(0, 1, 0), kHalfPi},
	    {CVector(1, 0, 0), CVector(2, 0, 0), 0},
	    {CVector(1, 0, 0), CVector(-3, 0, 0), 3.141592653589793},
	    {CVector(1, 1, 0), CVector(0, 1, 0), kHalfPi / 2},
	};
	for (const Case& c : cases)
	{
		CVector a, b;
		a = c.a;
		b = c.b;
		EXPECT_NEAR(a.Angle(b), c.dExpected, 1e-12);
	}

	// The dot product sees the raw components, the lengths the homogenised
	// ones: (2,0,0,2) . (1,0,0,1) = 2, lengths 1 and 1, acos(2) is NaN.
	CVector a(2, 0, 0, 2);
	CVector b(1, 0, 0, 1);
	EXPECT_TRUE(std::isnan(a.Angle(b)));
	ExpectVector(a, 1, 0, 0, 1);

	CVector zero(0, 0, 0);
	CVector e(1, 0, 0);
	EXPECT_TRUE(std::isnan(zero.Angle(e)));
}

TEST(GeometryVector, ToPointTruncatesTowardZeroWithDefinedLimits)
{
	struct Case
	{
		double x, y;
		int nX, nY;
	};
	const Case cases[] = {
	    {2.9, -2.9, 2, -2},
	    {-0.5, 0.999, 0, 0},
	    {NAN, 1e20, 0, INT_MAX},
	    {-INFINITY, 3, INT_MIN, 3},
	};
	for (const Case& c : cases)
	{
		CVector v(c.x, c.y, 7, 0); // z and w take no part
		const CPoint& pt = v.ToPoint();
		EXPECT_EQ(pt.x, c.nX);
		EXPECT_EQ(pt.y, c.nY);
	}
	CVector a(1, 2, 3);
	CVector b(4, 5, 6);
	EXPECT_EQ(&a.ToPoint(), &b.ToPoint());
}

TEST(GeometryVector, MultiplyVectorMatrixUsesAllFourEntries)
{
	const CTranslated m;
	const double v[4] = {1, 2, 3, 2};
	double r[4];
	MultiplyVectorMatrix(v, m.m_dMatrix, r);
	EXPECT_DOUBLE_EQ(r[0], 21);
	EXPECT_DOUBLE_EQ(r[1], 42);
	EXPECT_DOUBLE_EQ(r[2], 63);
	EXPECT_DOUBLE_EQ(r[3], 2);

	// A general matrix: column i is the dot product with column i of m.
	double a[4][4];
	for (int row = 0; row < 4; ++row)
		for (int col = 0; col < 4; ++col)
			a[row][col] = row * 4 + col + 1;
	MultiplyVectorMatrix(v, a, r);
	EXPECT_DOUBLE_EQ(r[0], 1 * 1 + 2 * 5 + 3 * 9 + 2 * 13);
	EXPECT_DOUBLE_EQ(r[3], 1 * 4 + 2 * 8 + 3 * 12 + 2 * 16);
}
