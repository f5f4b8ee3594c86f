// The sample's value probe names what it reads: a support's reaction, a
// member's moment or shear by the band it lies in, and in 3D the moment and
// the shear of an element together.
#include "DemoTestSupport.h"

#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeText.h"
#include "DB2dUnit.h"
#include "DB3dUnit.h"

namespace demo_test
{
namespace
{

using DemoProbe = BridgeTest;

// The probe's text over the point where the unit lies, in the view's client.
CString ProbeAt(CBridgeView& view, CPoint ptDoc, VIEWHITINFO& hit)
{
	view.DocToClient(ptDoc);
	if (!view.HitTest(ptDoc, &hit))
		return CString();
	return view.FormatHitValues(hit);
}

TEST_F(DemoProbe, SheetNamesReactionsMomentsAndShearsWithTheirUnits)
{
	bridge::Scene2D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("probe", kWidth, kHeight));
	view.Show2D(&scene);

	int nSupports = 0;
	for (const auto& pUnit : scene.GetUnits())
	{
		CString strExpected;
		VIEWHITINFO hit;
		if (pUnit->m_nUnitType == UNIT2D_SUPPORT)
		{
			strExpected.Format("Support %d\nR = %.3f kN", nSupports + 1, m_girder.reactions[nSupports]);
			const CPoint ptSupport(static_cast<int>(pUnit->m_dSupportX), static_cast<int>(pUnit->m_dSupportY));
			EXPECT_STREQ(ProbeAt(view, ptSupport, hit), strExpected);
			++nSupports;
		}
		else if (pUnit->m_nUnitType == UNIT2D_MEMBER &&
		         (pUnit->m_dY1 == bridge::Scene2D::kMomentGirderY || pUnit->m_dY1 == bridge::Scene2D::kShearGirderY))
		{
			// Midway along, the value where the pointer is, straight between
			// the ends.
			const CPoint ptMiddle(static_cast<int>((pUnit->m_dX1 + pUnit->m_dX2) / 2), static_cast<int>(pUnit->m_dY1));
			const CString strProbe = ProbeAt(view, ptMiddle, hit);
			ASSERT_EQ(hit.nKind, VIEWHIT_MEMBER);
			EXPECT_NEAR(hit.dStation, 0.5, 0.05);
			const double dValue =
			    pUnit->m_arrEffectL[0] + (pUnit->m_arrEffectR[0] - pUnit->m_arrEffectL[0]) * hit.dStation;
			const bool bMoment = pUnit->m_dY1 == bridge::Scene2D::kMomentGirderY;
			strExpected.Format("Member %lu at %.2f\n%s = %.3f ", static_cast<unsigned long>(pUnit->m_dwUnitNo),
			                   hit.dStation, bMoment ? "M" : "V", dValue);
			strExpected += bMoment ? bridge::AnsiText("kN·m") : CString("kN");
			EXPECT_STREQ(strProbe, strExpected);
		}
	}
	EXPECT_EQ(nSupports, static_cast<int>(m_girder.reactions.size()));
}

TEST_F(DemoProbe, ModelReadsAnElementsMomentAndShearTogether)
{
	bridge::Scene3D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("probe", kWidth, kHeight));
	view.Show3D(&scene);
	CClientDC dc(&view);
	view.OnPrepareDC(&dc);
	// The first element of the near girder, halfway along.
	for (const auto& pUnit : scene.GetUnits())
	{
		if (pUnit->m_nUnitType != UNIT3D_MEMBER || pUnit->m_dwUnitNo != 1)
			continue;
		CPoint pt = pUnit->GetPoint((pUnit->m_dX1 + pUnit->m_dX2) / 2, (pUnit->m_dY1 + pUnit->m_dY2) / 2,
		                            (pUnit->m_dZ1 + pUnit->m_dZ2) / 2);
		dc.LPtoDP(&pt);
		VIEWHITINFO hit;
		ASSERT_TRUE(view.HitTest(pt, &hit));
		const CString strProbe = view.FormatHitValues(hit);
		EXPECT_EQ(strProbe.Find("Member 1 at 0."), 0) << strProbe.GetString();
		EXPECT_NE(strProbe.Find("\nM = "), -1) << strProbe.GetString();
		EXPECT_NE(strProbe.Find("\nV = "), -1) << strProbe.GetString();
		return;
	}
	FAIL() << "no element 1";
}

} // namespace
} // namespace demo_test
