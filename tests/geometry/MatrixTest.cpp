// CMatrix: element setters, rotations, the held product and the composite
// transforms.
#include <Matrix.h>
#include <Vector.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
typedef double Elements[4][4];

// Plain product of row-major arrays, as the reference for Multiply.
void Product(const Elements& a, const Elements& b, Elements& p)
{
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j)
		{
			p[i][j] = 0;
			for (int k = 0; k < 4; ++k)
				p[i][j] += a[i][k] * b[k][j];
		}
}

// A matrix with distinct elements, none of them 0 or 1.
void Fill(CMatrix& m, double dBase)
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			m.SetAt(r, c, dBase + r * 4 + c + 0.5);
}

void ExpectElements(const CMatrix& m, const Elements& e, double dTolerance = 0)
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			EXPECT_NEAR(m.m_dMatrix[r][c], e[r][c], dTolerance) << "element " << r << c;
}

void ExpectIdentity(const CMatrix& m, double dTolerance = 0)
{
	const Elements identity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
	ExpectElements(m, identity, dTolerance);
}

void ExpectMapsTo(const CMatrix& m, CVector v, double x, double y, double z)
{
	const CVector& r = v * m;
	EXPECT_NEAR(r.m_dX, x, 1e-7);
	EXPECT_NEAR(r.m_dY, y, 1e-7);
	EXPECT_NEAR(r.m_dZ, z, 1e-7);
}
} // namespace

TEST(GeometryMatrix, FreshMatrixAndSetIdentityAreTheIdentity)
{
	CMatrix m;
	ExpectIdentity(m);
	Fill(m, 3);
	m.SetIdentity();
	ExpectIdentity(m);
}

TEST(GeometryMatrix, AssignmentCopiesAllElementsAndReturnsItself)
{
	CMatrix a, b;
	Fill(a, 7);
	CMatrix& result = (b = a);
	EXPECT_EQ(&result, &b);
	ExpectElements(b, a.m_dMatrix);
}

TEST(GeometryMatrix, TranslationAndScaleWriteOnlyTheirElements)
{
	CMatrix m;
	Fill(m, 10);
	CMatrix before;
	before = m;
	m.SetTranslation(1, 2, 3);
	Elements expected;
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			expected[r][c] = before.m_dMatrix[r][c];
	expected[0][0] = expected[1][1] = expected[2][2] = expected[3][3] = 1;
	expected[3][0] = 1;
	expected[3][1] = 2;
	expected[3][2] = 3;
	ExpectElements(m, expected);

	m = before;
	m.SetScale(4, 5, 6);
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			expected[r][c] = before.m_dMatrix[r][c];
	expected[0][0] = 4;
	expected[1][1] = 5;
	expected[2][2] = 6;
	expected[3][3] = 1;
	ExpectElements(m, expected);

	CMatrix t;
	t.SetAt(0, 1, 5);
	t.SetTranslation(1, 2, 3);
	EXPECT_EQ(t.m_dMatrix[0][1], 5);
}

TEST(GeometryMatrix, RotationAboutACoordinateAxis)
{
	const double a = 0.3;
	const double c = std::cos(a), s = std::sin(a);
	struct Case
	{
		int nAxis;
		int nFixed; // the axis' own diagonal element, set to 1
		int i, j;   // m_ii = m_jj = c, m_ij = s, m_ji = -s
	};
	const Case cases[] = {{1, 0, 1, 2}, {2, 1, 2, 0}, {3, 2, 0, 1}};
	for (const Case& k : cases)
	{
		CMatrix m;
		Fill(m, 20);
		CMatrix before;
		before = m;
		m.SetRotation(k.nAxis, a);

		Elements expected;
		for (int r = 0; r < 4; ++r)
			for (int col = 0; col < 4; ++col)
				expected[r][col] = before.m_dMatrix[r][col];
		expected[k.nFixed][k.nFixed] = 1;
		expected[3][3] = 1;
		expected[k.i][k.i] = c;
		expected[k.i][k.j] = s;
		expected[k.j][k.j] = c;
		expected[k.j][k.i] = -s;
		SCOPED_TRACE(k.nAxis);
		ExpectElements(m, expected);
	}

	// Counter-clockwise in a right-handed frame, on fresh matrices.
	const double q = 1.5707963;
	CMatrix rx, ry, rz;
	rx.SetRotation(1, q);
	ry.SetRotation(2, q);
	rz.SetRotation(3, q);
	ExpectMapsTo(rz, CVector(1, 0, 0), 0, 1, 0);
	ExpectMapsTo(rx, CVector(0, 1, 0), 0, 0, 1);
	ExpectMapsTo(ry, CVector(0, 0, 1), 1, 0, 0);
}

TEST(GeometryMatrix, RotationAboutAVectorMatchesTheCoordinateAxes)
{
	const double a = 0.7;
	const CVector axes[] = {CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)};
	for (int n = 0; n < 3; ++n)
	{
		CMatrix byVector, byAxis;
		byVector.SetRotation(axes[n], a);
		byAxis.SetRotation(n + 1, a);
		SCOPED_TRACE(n + 1);
		ExpectElements(byVector, byAxis.m_dMatrix, 1e-15);
	}

	// Only the 3x3 block and m33 are written.
	CMatrix m;
	Fill(m, 30);
	const double dKeep[6] = {m.m_dMatrix[0][3], m.m_dMatrix[1][3], m.m_dMatrix[2][3],
	                         m.m_dMatrix[3][0], m.m_dMatrix[3][1], m.m_dMatrix[3][2]};
	const double h = std::sqrt(0.5);
	m.SetRotation(CVector(h, h, 0), 1.0);
	EXPECT_EQ(m.m_dMatrix[0][3], dKeep[0]);
	EXPECT_EQ(m.m_dMatrix[1][3], dKeep[1]);
	EXPECT_EQ(m.m_dMatrix[2][3], dKeep[2]);
	EXPECT_EQ(m.m_dMatrix[3][0], dKeep[3]);
	EXPECT_EQ(m.m_dMatrix[3][1], dKeep[4]);
	EXPECT_EQ(m.m_dMatrix[3][2], dKeep[5]);
	EXPECT_EQ(m.m_dMatrix[3][3], 1);

	// The axis itself stays put under its own rotation.
	CMatrix r;
	r.SetRotation(CVector(h, h, 0), 1.0);
	ExpectMapsTo(r, CVector(2, 2, 0), 2, 2, 0);
}

TEST(GeometryMatrix, ProductChainsThroughTheHeldResult)
{
	CMatrix a, b, c;
	Fill(a, 1);
	Fill(b, -9);
	Fill(c, 4);
	Elements ab, bc, abThenC, aThenBc;
	Product(a.m_dMatrix, b.m_dMatrix, ab);
	Product(b.m_dMatrix, c.m_dMatrix, bc);
	Product(ab, c.m_dMatrix, abThenC);
	Product(a.m_dMatrix, bc, aThenBc);

	CMatrix& left = a.Multiply(b).Multiply(c);
	ExpectElements(left, abThenC);
	CMatrix& right = a.Multiply(b.Multiply(c));
	ExpectElements(right, aThenBc);
	EXPECT_EQ(&left, &right); // one held object

	// The held result squared: both operands are the held object.
	CMatrix& held = a.Multiply(b);
	Elements square;
	Product(ab, ab, square);
	ExpectElements(held.Multiply(held), square);

	// Row vectors: in A x B the matrix A acts first.
	CMatrix t, s;
	t.SetTranslation(1, 0, 0);
	s.SetScale(10, 10, 10);
	ExpectMapsTo(t.Multiply(s), CVector(0, 0, 0), 10, 0, 0);
	ExpectMapsTo(s.Multiply(t), CVector(0, 0, 0), 1, 0, 0);
}

TEST(GeometryMatrix, SetTransformIsTRzRySRx)
{
	const double tx = 1, ty = -2, tz = 3, sx = 2, sy = 3, sz = 4, ax = 0.2, ay = -0.5, az = 1.1;
	CMatrix m;
	m.SetTransform(tx, ty, tz, sx, sy, sz, ax, ay, az);

	CMatrix t, rz, ry, s, rx;
	t.SetTranslation(tx, ty, tz);
	rz.SetRotation(3, az);
	ry.SetRotation(2, ay);
	s.SetScale(sx, sy, sz);
	rx.SetRotation(1, ax);
	Elements p1, p2, p3, expected;
	Product(t.m_dMatrix, rz.m_dMatrix, p1);
	Product(p1, ry.m_dMatrix, p2);
	Product(p2, s.m_dMatrix, p3);
	Product(p3, rx.m_dMatrix, expected);
	ExpectElements(m, expected, 1e-12);

	// Translate first: the point -t goes to the origin, whatever follows.
	ExpectMapsTo(m, CVector(-tx, -ty, -tz), 0, 0, 0);
}

TEST(GeometryMatrix, InverseTransformUndoesTheTransformWhenSyEqualsSz)
{
	struct Case
	{
		double tx, ty, tz, sx, sy, sz, ax, ay, az;
	};
	const Case cases[] = {
	    {0, 0, 0, 1, 1, 1, 0, 0, 0},
	    {5, -7, 2, 3, 3, 3, 0.4, -1.2, 2.5},   // uniform scale
	    {-1, 4, 9, 0.5, 2, 2, 1.0, 0.3, -0.8}, // sx differs, sy == sz
	    {2, 2, 2, 2, 3, 4, 0, 0.6, 0.9},       // sy != sz but no X turn
	};
	for (const Case& k : cases)
	{
		CMatrix forward, inverse;
		forward.SetTransform(k.tx, k.ty, k.tz, k.sx, k.sy, k.sz, k.ax, k.ay, k.az);
		inverse.SetInverseTransform(k.tx, k.ty, k.tz, k.sx, k.sy, k.sz, k.ax, k.ay, k.az);
		SCOPED_TRACE(k.sx);
		ExpectIdentity(inverse.Multiply(forward), 1e-12);
	}

	// The reciprocal scale acts before the turn back about X, so with
	// sy != sz and ax != 0 the two do not cancel.
	CMatrix forward, inverse;
	forward.SetTransform(1, 2, 3, 1, 2, 5, 0.7, 0, 0);
	inverse.SetInverseTransform(1, 2, 3, 1, 2, 5, 0.7, 0, 0);
	const CMatrix& product = inverse.Multiply(forward);
	EXPECT_GT(std::fabs(product.m_dMatrix[1][2]) + std::fabs(product.m_dMatrix[2][1]), 0.1);

	CMatrix degenerate;
	degenerate.SetInverseTransform(0, 0, 0, 0, 1, 1, 0, 0, 0);
	EXPECT_TRUE(std::isinf(degenerate.m_dMatrix[0][0]));
}
