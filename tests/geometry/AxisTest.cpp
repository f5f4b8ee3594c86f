// C3dAxis: the tripod's initial state and the projection of its three tips
// as offsets, in the DC's logical units.
#include <3dAxis.h>

#include <afxwin.h>

#include <gtest/gtest.h>

namespace
{
void ExpectVector(const CVector& v, double x, double y, double z)
{
	EXPECT_DOUBLE_EQ(v.m_dX, x);
	EXPECT_DOUBLE_EQ(v.m_dY, y);
	EXPECT_DOUBLE_EQ(v.m_dZ, z);
	EXPECT_DOUBLE_EQ(v.m_dW, 1);
}

void ExpectPoint(const CPoint& pt, int x, int y)
{
	EXPECT_EQ(pt.x, x);
	EXPECT_EQ(pt.y, y);
}
} // namespace

TEST(GeometryAxis, NewIndicatorHoldsAxesOfFiftyAtTheOrigin)
{
	C3dAxis axis;
	ExpectVector(axis.m_vecX, 50, 0, 0);
	ExpectVector(axis.m_vecY, 0, 50, 0);
	ExpectVector(axis.m_vecZ, 0, 0, 50);
	ExpectPoint(axis.m_ptOrigin, 0, 0);
}

TEST(GeometryAxis, ProjectWithTheIdentityOnePixelPerUnit)
{
	CRecordDC dc;
	C3dAxis axis;
	axis.Project(CMatrix(), &dc);
	ExpectPoint(axis.m_ptX, 50, 0);
	ExpectPoint(axis.m_ptY, 0, 50);
	ExpectPoint(axis.m_ptZ, 0, 0); // the Z tip falls onto the origin
	ExpectPoint(axis.m_ptOrigin, 0, 0);
}

TEST(GeometryAxis, ProjectWithARotationAboutY)
{
	CRecordDC dc;
	CMatrix m;
	m.SetRotation(2, 1.5707963);
	C3dAxis axis;
	axis.Project(m, &dc);
	ExpectPoint(axis.m_ptX, 0, 0); // 50 cos a truncates to 0
	ExpectPoint(axis.m_ptY, 0, 50);
	ExpectPoint(axis.m_ptZ, 49, 0); // 50 sin a is just below 50
}

TEST(GeometryAxis, ProjectAddsTheTranslationRowToEveryTip)
{
	CRecordDC dc;
	CMatrix m;
	m.SetTranslation(100, -20, 7);
	C3dAxis axis;
	axis.Project(m, &dc);
	ExpectPoint(axis.m_ptX, 150, -20);
	ExpectPoint(axis.m_ptY, 100, 30);
	ExpectPoint(axis.m_ptZ, 100, -20);
}

TEST(GeometryAxis, AllAxesTakeTheHorizontalLogicalLength)
{
	// 50 pixels are 25 logical units across and 100 down.
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(25, 100);
	dc.SetViewportExt(50, 50);
	C3dAxis axis;
	axis.Project(CMatrix(), &dc);
	ExpectVector(axis.m_vecX, 25, 0, 0);
	ExpectVector(axis.m_vecY, 0, 25, 0);
	ExpectVector(axis.m_vecZ, 0, 0, 25);
	ExpectPoint(axis.m_ptX, 25, 0);
	ExpectPoint(axis.m_ptY, 0, 25);

	// A flipped window extent still gives a positive length.
	dc.SetWindowExt(-100, 100);
	axis.Project(CMatrix(), &dc);
	ExpectVector(axis.m_vecX, 100, 0, 0);
}
