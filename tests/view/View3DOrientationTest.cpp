// Reference point, angles and the transform handed to the 3D units.
#include "ViewTestSupport.h"

#include <cmath>
#include <memory>

#include <ziz/desktop.h>

namespace
{
// Eight digits, not the full value, because the tests compare angles exactly: -90 * 3.1415926 /
// 180 is the -1.5707963 expected further down. A longer pi would shift the stored radians by more
// than EXPECT_DOUBLE_EQ allows.
const double kPi = 3.1415926;

// x, y, z of the row vector (x, y, z, 1) times mat.
void Transform(const CMatrix& mat, double& x, double& y, double& z)
{
	CVector v(x, y, z);
	CVector& r = v * mat;
	x = r.m_dX;
	y = r.m_dY;
	z = r.m_dZ;
}
} // namespace

TEST(View3DOrientation, ReferenceRoundTripsThroughTheFittingFrame)
{
	CTestView view;
	view.SetExtScale(2.0, 10.0, 20.0, 30.0);
	// Each coordinate is stored as (value - offset) * scale: (15 - 10) * 2 = 10, and 25 and 35
	// give 10 in the same way with the offsets 20 and 30.
	view.SetReference(15, 25, 35, 30, 45, 60);

	// Stored in fitted coordinates and radians.
	EXPECT_DOUBLE_EQ(10.0, view.m_dRefX);
	EXPECT_DOUBLE_EQ(10.0, view.m_dRefY);
	EXPECT_DOUBLE_EQ(10.0, view.m_dRefZ);
	EXPECT_DOUBLE_EQ(30 * kPi / 180, view.m_dAngleX);
	EXPECT_DOUBLE_EQ(45 * kPi / 180, view.m_dAngleY);
	EXPECT_DOUBLE_EQ(60 * kPi / 180, view.m_dAngleZ);
	EXPECT_EQ(0, view.Is3D()); // neither switches mode

	double x, y, z, ax, ay, az;
	// The way back is 10 / 2 + 10 = 15, and radians to degrees; both conversions round, hence a
	// tolerance in place of equality.
	view.GetReference(x, y, z, ax, ay, az);
	EXPECT_NEAR(15, x, 1e-12);
	EXPECT_NEAR(25, y, 1e-12);
	EXPECT_NEAR(35, z, 1e-12);
	EXPECT_NEAR(30, ax, 1e-12);
	EXPECT_NEAR(45, ay, 1e-12);
	EXPECT_NEAR(60, az, 1e-12);

	CMatrix matRotation;
	ExpectedRotation(view.m_dAngleX, view.m_dAngleY, view.m_dAngleZ, matRotation);
	EXPECT_TRUE(MatricesNear(matRotation, view.m_matRotation, 1e-15));
}

TEST(View3DOrientation, ReferencePointIsAFixedPointOfTheTransform)
{
	CTestView view;
	view.SetReference(120, -40, 75, 30, 45, 60);
	// Start from the stored point, not from 120, -40, 75: the matrix works in fitted coordinates.
	double x = view.m_dRefX, y = view.m_dRefY, z = view.m_dRefZ;
	Transform(view.m_matTransform, x, y, z);
	EXPECT_NEAR(view.m_dRefX, x, 1e-9);
	EXPECT_NEAR(view.m_dRefY, y, 1e-9);
	EXPECT_NEAR(view.m_dRefZ, z, 1e-9);

	// Any other point turns about it: (ref + (1, 0, 0)) keeps its distance.
	x = view.m_dRefX + 1;
	y = view.m_dRefY;
	z = view.m_dRefZ;
	Transform(view.m_matTransform, x, y, z);
	EXPECT_NEAR(1.0, std::hypot(x - view.m_dRefX, y - view.m_dRefY, z - view.m_dRefZ), 1e-12);
}

TEST(View3DOrientation, ZeroAnglesGiveTheIdentityAndMinusNinetyTheDefault)
{
	CTestView view;
	view.SetReference(5, -7, 9, 0, 0, 0);
	// Without a turn, the shift to the reference point and the shift back cancel; the tolerance
	// covers their rounding.
	EXPECT_TRUE(MatricesNear(CMatrix(), view.m_matTransform, 1e-12));

	// An untouched view supplies the default matrices to compare with.
	CTestView fresh;
	view.SetReference(0, 0, 0, 0, -90, 0);
	EXPECT_EQ(-1.5707963, view.m_dAngleY);
	EXPECT_TRUE(MatricesNear(fresh.m_matTransform, view.m_matTransform, 1e-15));
	EXPECT_TRUE(MatricesNear(fresh.m_matRotation, view.m_matRotation, 1e-15));
}

TEST(View3DOrientation, SixKeyStepsAreFifteenDegrees)
{
	ziz::ResetDesktop();
	CTestView* pView = new CTestView;
	CreateTestWindow(pView, 400, 300);
	for (int i = 0; i < 6; ++i)
		pView->OnKeyDown(VK_RIGHT, 1, 0);
	double x, y, z, ax, ay, az;
	pView->GetReference(x, y, z, ax, ay, az);
	// The turn starts at the default -90 and ends at -75, so a step comes to 2.5 degrees. It is
	// about y alone, so the other two angles stay exactly 0.
	EXPECT_NEAR(-90 + 15, ay, 1e-9);
	EXPECT_EQ(0.0, ax);
	EXPECT_EQ(0.0, az);
	DestroyTestWindow(pView);
	ziz::ResetDesktop();
}

TEST(View3DOrientation, RebuildsReachOnlyTheUnitsListedAtTheTime)
{
	CTestView view;
	std::unique_ptr<CDB3dUnit> pEarly(NewMember3D(0, 0, 0, 1, 1, 1));
	std::unique_ptr<CDB3dUnit> pLate(NewMember3D(0, 0, 0, 1, 1, 1));
	view.Add3DObject(pEarly.get());
	view.SetReference(0, 0, 0, 10, 20, 30);
	view.Add3DObject(pLate.get());

	// Tolerance 0: the unit holds the view's matrix itself, not one worked out again.
	EXPECT_TRUE(MatricesNear(view.m_matTransform, pEarly->m_matTransform, 0));
	EXPECT_TRUE(MatricesNear(CMatrix(), pLate->m_matTransform, 0));
	// Adding a unit does not give it the matrix; this call does, for the units listed by now.
	view.Set3DUnitsPosition();
	EXPECT_TRUE(MatricesNear(view.m_matTransform, pLate->m_matTransform, 0));
}

TEST(View3DOrientation, DrawOperationsSwitchTo3DRepaintAndKeepTheOrientation)
{
	ziz::ResetDesktop();
	// Draw3DBridge repaints without erasing; Draw3DBridgeDefault repaints
	// through the kit's ShowAll, which erases, although a 3D view holds no
	// kit objects to fit.
	const struct
	{
		bool bDefault;
		BOOL bErase;
	} cases[] = {{false, FALSE}, {true, TRUE}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.bDefault ? "Draw3DBridgeDefault" : "Draw3DBridge");
		CTestView* pView = new CTestView;
		CreateTestWindow(pView, 400, 300);
		std::unique_ptr<CDB3dUnit> pUnit(NewMember3D(0, 0, 0, 1, 1, 1));
		pView->Add3DObject(pUnit.get());
		pView->SetReference(1, 2, 3, 10, 20, 30);
		const double dAngleY = pView->m_dAngleY;
		::ValidateRect(pView->m_hWnd, NULL);

		// The update region has just been emptied, so what is found in it below comes from this
		// call alone.
		if (c.bDefault)
			pView->Draw3DBridgeDefault();
		else
			pView->Draw3DBridge();

		EXPECT_EQ(1, pView->Is3D());
		EXPECT_EQ(dAngleY, pView->m_dAngleY);
		EXPECT_EQ(1.0, pView->m_dRefX);
		EXPECT_TRUE(MatricesNear(pView->m_matTransform, pUnit->m_matTransform, 0));
		EXPECT_EQ(0, pView->GetGraphObjectCount());
		CRect rcUpdate;
		// FALSE keeps GetUpdateRect from erasing the background, which would use up the pending
		// erase that GetUpdateErase reads below.
		EXPECT_TRUE(::GetUpdateRect(pView->m_hWnd, &rcUpdate, FALSE));
		EXPECT_EQ(CRect(0, 0, 400, 300), rcUpdate);
		EXPECT_EQ(c.bErase, ziz::GetUpdateErase(pView->m_hWnd));
		DestroyTestWindow(pView);
	}
	ziz::ResetDesktop();
}
