// The value probe: the values it reads at the station under the pointer, in
// 2D and along the members on an element's axis in 3D, and its tip beside
// the pointer on screen only.
#include "ViewPickingSupport.h"
#include "../ViewPrivateHandlers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <ziz/dc.h>
#include <ziz/desktop.h>
#include <ziz/input.h>
#include <ziz/record_device.h>

using namespace pick_test;

TEST(ViewPicking, ProbeReadsDiagramsAtTheStationAsDrawn)
{
	ViewPtr pView = NewPickView();
	std::unique_ptr<CDB2dUnit> pMember = Member(100, 50, 300, 50, 7);
	// Moment 10 -> 30, shear -4 -> 8 along the member.
	SetEffects(*pMember, {10.0, -4.0}, {30.0, 8.0});
	std::unique_ptr<CDB2dUnit> pSupport = Support(50, 200, 3);
	SetEffects(*pSupport, {120.5, -3.25}, {0.0, 0.0});
	CDB2dUnit load;
	load.SetUnitType(UNIT2D_LOAD);
	load.SetUnitLoad(0, LogicalX(200), LogicalY(250), 0, 0, 0, -25.0, 0, 0);
	load.SetUnitNumber(4, 0, 0, 0, 0, 0);
	pView->Add2DObject(pMember.get());
	pView->Add2DObject(pSupport.get());
	pView->Add2DObject(&load);
	pView->SetProbeText(VIEWHIT_MEMBER, 0, "M", "kN m");
	pView->SetProbeText(VIEWHIT_MEMBER, 1, "V", "kN");
	pView->SetProbeText(VIEWHIT_SUPPORT, 0, "Rv", "kN");
	pView->SetProbeText(VIEWHIT_LOAD, 1, "Fy", "kN");

	// Off, the mouse moves only the coordinate read-out.
	view_private::MouseMove(*pView, 0, CPoint(150, 50));
	EXPECT_TRUE(pView->GetProbeText().IsEmpty());
	EXPECT_EQ(pView->m_strCoord.Find("Member"), -1);

	pView->SetProbe(TRUE);
	struct
	{
		CPoint pt;
		const char* pszText;
	} const kCases[] = {
	    // 10 + 20 t and -4 + 12 t at t = 0, 0.25, 0.5, 1.
	    {{100, 50}, "Member 7 at 0.00\nM = 10.000 kN m\nV = -4.000 kN"},
	    {{150, 52}, "Member 7 at 0.25\nM = 15.000 kN m\nV = -1.000 kN"},
	    {{200, 48}, "Member 7 at 0.50\nM = 20.000 kN m\nV = 2.000 kN"},
	    {{300, 50}, "Member 7 at 1.00\nM = 30.000 kN m\nV = 8.000 kN"},
	    {{51, 199}, "Support 3\nRv = 120.500 kN\nR2 = -3.250"},
	    {{200, 250}, "Load 4\nFy = -25.000 kN"},
	    {{20, 20}, ""},
	};
	for (const auto& c : kCases)
	{
		SCOPED_TRACE(c.pszText);
		view_private::MouseMove(*pView, 0, c.pt);
		EXPECT_STREQ(pView->GetProbeText(), c.pszText);
		// The read-out carries it on one line after the coordinates.
		CString strLine = c.pszText;
		strLine.Replace("\n", ", ");
		if (!strLine.IsEmpty())
		{
			EXPECT_NE(pView->m_strCoord.Find(strLine), -1) << pView->m_strCoord.GetString();
		}
		EXPECT_EQ(pView->m_strCoord.Find('['), 0);
	}
}

TEST(ViewPicking, ProbeTipShowsBesideThePointerOnScreenOnly)
{
	ViewPtr pView = NewPickView();
	std::unique_ptr<CDB2dUnit> pMember = Member(100, 50, 300, 50, 7);
	SetEffects(*pMember, {10.0}, {30.0});
	pView->Add2DObject(pMember.get());
	pView->SetProbe(TRUE);
	view_private::MouseMove(*pView, 0, CPoint(150, 50));

	std::shared_ptr<ziz::RecordDevice> pScreen;
	ziz::DeviceCaps caps;
	caps.widthPixels = kWidth;
	caps.heightPixels = kHeight;
	CDC dc;
	dc.Attach(ziz::CreateRecordDC(caps, pScreen));
	pView->DrawOverlay(&dc);
	::DeleteDC(dc.Detach());
	// The tip's box right of and below the pointer, then its two lines.
	ASSERT_EQ(pScreen->Records().size(), 3u);
	EXPECT_EQ(pScreen->Records()[0].kind, ziz::PrimitiveKind::Rectangle);
	EXPECT_EQ(pScreen->Records()[0].points.device.front(), (ziz::DevicePoint{150 + 16, 50 + 16}));
	EXPECT_EQ(pScreen->Records()[1].text, "Member 7 at 0.25");
	EXPECT_EQ(pScreen->Records()[2].text, "E1 = 15.000");

	// Near the right side the tip goes to the pointer's left to stay inside.
	view_private::MouseMove(*pView, 0, CPoint(300, 50));
	dc.Attach(ziz::CreateRecordDC(caps, pScreen));
	pView->DrawOverlay(&dc);
	::DeleteDC(dc.Detach());
	ASSERT_EQ(pScreen->Records().size(), 3u);
	EXPECT_EQ(pScreen->Records()[0].points.device.back().x, 300 - 16);
	EXPECT_EQ(pScreen->Records()[1].text, "Member 7 at 1.00");

	// Turned off, the probe forgets its text and shows no tip.
	pView->SetProbe(FALSE);
	EXPECT_TRUE(pView->GetProbeText().IsEmpty());
	dc.Attach(ziz::CreateRecordDC(caps, pScreen));
	pView->DrawOverlay(&dc);
	::DeleteDC(dc.Detach());
	EXPECT_TRUE(pScreen->Records().empty());
}

TEST(ViewPicking, ProbeReadsEveryMemberOnTheAxisIn3D)
{
	// A host that gives each diagram a member of its own on the element's
	// axis (the moment as a vector member, the shear as an ordinate member
	// running the other way) and names the values by the member's kind.
	class CNamingView : public CTestView
	{
	public:
		void GetProbeValueText(const VIEWHITINFO& hit, int /*nValue*/, CString& strName, CString& strUnit) override
		{
			const bool bMoment = m_arr3DUnits.GetAt(hit.nIndex)->m_nUnitType == UNIT3D_MEMBER;
			strName = bMoment ? "M" : "V";
			strUnit = bMoment ? "kN m" : "kN";
		}
	};
	std::unique_ptr<CNamingView, CViewDeleter> pView(new CNamingView);
	CreateTestWindow(pView.get(), kWidth, kHeight);
	std::unique_ptr<CDB3dUnit> pMoment(NewMember3D(100, 150, 0, 300, 150, 0));
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(0.0);
	arrL.Add(0.0);
	arrL.Add(-10.0);
	arrR.Add(0.0);
	arrR.Add(0.0);
	arrR.Add(-30.0);
	arrType.Add(2);
	pMoment->SetUnitEffect(arrL, arrR, arrType, TRUE);
	pMoment->m_dValueFactor = -1.0;
	pMoment->m_dwUnitNo = 9;
	std::unique_ptr<CDB3dUnit> pShear(NewMember3D(300, 150, 0, 100, 150, 0));
	pShear->m_nUnitType = UNIT3D_ORDINATEMEMBER;
	CArray<double, double> arrVL, arrVR;
	arrVL.Add(5.0);
	arrVR.Add(-3.0);
	pShear->SetUnitEffect(arrVL, arrVR, arrType, TRUE);
	pView->Add3DObject(pShear.get());
	pView->Add3DObject(pMoment.get());
	pView->Set3DFlag(1);
	pView->SetReference(200, 150, 0, 0, 0, 0);
	pView->SetProbe(TRUE);

	// At a quarter of the moment member: 10 + 20 x 0.25; three quarters of
	// the shear member: 5 - 8 x 0.75.
	view_private::MouseMove(*pView, 0, CPoint(150, 151));
	EXPECT_STREQ(pView->GetProbeText(), "Member 9 at 0.25\nV = -1.000 kN\nM = 15.000 kN m");
}
