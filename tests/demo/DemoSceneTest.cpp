// The bridge sample's scenes painted into record devices: something is
// drawn, the diagrams stay inside the client area, and the labels carry the
// solver's values on the side an engineer expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <afxgdi.h>
#include <ziz/desktop.h>
#include <ziz/input.h>

#include "BridgeOutput.h"
#include "BridgePalette.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "DemoTestSupport.h"

namespace
{

using demo_test::kHeight;
using demo_test::kWidth;

class DemoScene : public demo_test::BridgeTest
{
protected:
	static bool Inside(const ziz::Record& record)
	{
		for (const ziz::DevicePoint& pt : record.points.device)
			if (!(pt.x >= 0 && pt.x <= kWidth && pt.y >= 0 && pt.y <= kHeight))
				return false;
		return true;
	}

	static std::string Value(double d)
	{
		char sz[64];
		std::snprintf(sz, sizeof sz, "%.3f", d);
		return sz;
	}

	// The elevation or the model in a headless view of the client's size.
	void ShowElevation()
	{
		m_pScene2D = std::make_unique<bridge::Scene2D>(m_model, m_girder);
		ASSERT_TRUE(m_view.CreateHeadless("demo-2d", kWidth, kHeight));
		m_view.Show2D(m_pScene2D.get());
	}
	void ShowModel(LPCTSTR pszName = "demo-3d")
	{
		m_pScene3D = std::make_unique<bridge::Scene3D>(m_model, m_girder);
		ASSERT_TRUE(m_view.CreateHeadless(pszName, kWidth, kHeight));
		m_view.Show3D(m_pScene3D.get());
	}

	std::unique_ptr<bridge::Scene2D> m_pScene2D;
	std::unique_ptr<bridge::Scene3D> m_pScene3D;
	CBridgeView m_view; // goes before the scenes it shows
};

} // namespace

TEST_F(DemoScene, ElevationDrawsBothDiagramsInsideTheClientArea)
{
	ASSERT_NO_FATAL_FAILURE(ShowElevation());
	auto pDevice = demo_test::RecordPainted(m_view);

	int nMoment = 0, nShear = 0, nTexts = 0;
	for (const ziz::Record& r : pDevice->Records())
	{
		if (r.kind == ziz::PrimitiveKind::Text)
			++nTexts;
		if (r.kind != ziz::PrimitiveKind::Polyline)
			continue;
		const bool bMoment = r.state.pen.colour == bridge::kMoment;
		const bool bShear = r.state.pen.colour == bridge::kShear;
		nMoment += bMoment;
		nShear += bShear;
		if (bMoment || bShear)
		{
			EXPECT_TRUE(Inside(r)) << "diagram outside the client area";
		}
	}
	EXPECT_GE(nMoment, static_cast<int>(m_girder.elements.size()));
	EXPECT_GE(nShear, static_cast<int>(m_girder.elements.size()));
	EXPECT_GT(nTexts, 0);
	for (const ziz::Record& r : pDevice->Records())
		EXPECT_TRUE(Inside(r)) << ziz::ToString(r.kind) << " " << r.text;
}

TEST_F(DemoScene, ElevationLabelsTheSolversMomentsOnTheTensionSide)
{
	ASSERT_NO_FATAL_FAILURE(ShowElevation());
	auto pDevice = demo_test::RecordPainted(m_view);

	// The girder in device pixels: the axis is drawn at the girder's y.
	CClientDC dcClient(&m_view);
	m_view.OnPrepareDC(&dcClient);
	CPoint ptGirder(0, static_cast<int>(bridge::Scene2D::kMomentGirderY));
	dcClient.LPtoDP(&ptGirder);

	// Hogging over the first pier is written above the girder, the largest
	// sagging moment of the middle span below it.
	struct Expect
	{
		double dMoment;
		bool bAbove;
	};
	double dSagging = -1e300;
	for (const auto& e : m_girder.elements)
		if (e.x2 > 30 && e.x2 < 70)
			dSagging = std::max(dSagging, e.m2);
	ASSERT_GT(dSagging, 0);
	const Expect expects[] = {{m_girder.MomentAt(30), true}, {dSagging, false}};
	for (const Expect& expect : expects)
	{
		bool bFound = false;
		for (const ziz::Record& r : pDevice->Records())
		{
			if (r.kind != ziz::PrimitiveKind::Text || r.text != Value(expect.dMoment) ||
			    r.state.textColour != bridge::kMoment)
				continue;
			bFound = true;
			const double dY = r.points.device.at(0).y;
			EXPECT_EQ(expect.bAbove, dY < ptGirder.y) << r.text << " at y " << dY;
		}
		EXPECT_TRUE(bFound) << Value(expect.dMoment);
	}
}

TEST_F(DemoScene, VehicleArrowStandsOverTheLaneLoadClearOfItsLabels)
{
	ASSERT_NO_FATAL_FAILURE(ShowElevation());
	auto pDevice = demo_test::RecordPainted(m_view);

	// Load values are written at the arrows' tails (a distributed load's
	// in its middle) and a concentrated force's at its tip: the vehicle's
	// value hangs under its tip, which stands over the lane load's values.
	std::vector<ziz::DevicePoint> lane;
	ziz::DevicePoint ptVehicle{};
	double dVehicleHeight = 0;
	int nVehicle = 0;
	for (const ziz::Record& r : pDevice->Records())
	{
		if (r.kind != ziz::PrimitiveKind::Text)
			continue;
		if (r.text == "-10")
			lane.push_back(r.points.device.at(0));
		if (r.text == "-340")
		{
			ptVehicle = r.points.device.at(0);
			dVehicleHeight = r.state.font.heightPixels;
			EXPECT_EQ(static_cast<unsigned>(TA_LEFT | TA_TOP), ziz::TextAlignFlags(r.state.textAlign));
			++nVehicle;
		}
	}
	ASSERT_EQ(1, nVehicle);
	ASSERT_FALSE(lane.empty());
	for (const ziz::DevicePoint& pt : lane)
	{
		// The lane values stand on the lane load's tails; the vehicle's
		// value ends above them.
		EXPECT_LE(ptVehicle.y + dVehicleHeight, pt.y) << "the vehicle's value is not over the lane load";
		EXPECT_GT(std::fabs(pt.x - ptVehicle.x), 60.0) << "a lane load value collides with the vehicle's";
	}
}

TEST_F(DemoScene, ModelDrawsInsideTheClientAreaAtEveryTurn)
{
	ASSERT_NO_FATAL_FAILURE(ShowModel());
	for (int nTurn = 0; nTurn < 3; ++nTurn)
	{
		SCOPED_TRACE(nTurn);
		auto pDevice = demo_test::RecordPainted(m_view);
		ASSERT_FALSE(pDevice->Records().empty());
		int nLines = 0;
		for (const ziz::Record& r : pDevice->Records())
		{
			nLines += r.kind == ziz::PrimitiveKind::Polyline;
			if (r.kind == ziz::PrimitiveKind::Polyline)
			{
				EXPECT_TRUE(Inside(r));
			}
		}
		EXPECT_GT(nLines, static_cast<int>(m_pScene3D->GetUnits().size()) / 2);
		// The key handler turns the model; the view refits its window.
		const double dAngle = m_view.GetAngleY();
		m_view.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
		EXPECT_LT(m_view.GetAngleY(), dAngle);
	}
}

TEST_F(DemoScene, ModelFillsMostOfThePictureAtEveryTurn)
{
	// The box of everything the model's units draw (the heading and the axis
	// indicator left out) spans at least 80 % of the width or the height.
	ASSERT_NO_FATAL_FAILURE(ShowModel("demo-3d-fit"));
	for (int nTurn = 0; nTurn < 3; ++nTurn)
	{
		SCOPED_TRACE(nTurn);
		auto pDevice = demo_test::RecordPainted(m_view, [this](CDC* pDC) { m_pScene3D->Paint(pDC, &m_view); });

		double dLeft = kWidth, dRight = 0, dTop = kHeight, dBottom = 0;
		for (const ziz::Record& r : pDevice->Records())
			if (r.kind == ziz::PrimitiveKind::Polyline)
				for (const ziz::DevicePoint& pt : r.points.device)
				{
					dLeft = std::min(dLeft, pt.x);
					dRight = std::max(dRight, pt.x);
					dTop = std::min(dTop, pt.y);
					dBottom = std::max(dBottom, pt.y);
				}
		const double dShare = std::max((dRight - dLeft) / kWidth, (dBottom - dTop) / kHeight);
		EXPECT_GE(dShare, 0.8);
		EXPECT_LE(dShare, 1.0);
		m_view.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
	}
}

TEST_F(DemoScene, ModelStaysInsideTheClientAreaThroughAWholeTurnByKeys)
{
	// Left keys through the injected input, 2.5 degrees each, past a whole
	// turn: the diagrams reach beyond the members' extents and, turned, to
	// the window's edge. After every key everything the model paints (the
	// members, diagrams, bars, loads and their texts by their anchors) lies
	// in the client area, and the model still fills a good share of it.
	ASSERT_NO_FATAL_FAILURE(ShowModel("demo-3d-whole-turn"));
	const double dStart = m_view.GetAngleY();
	for (int nKey = 0; nKey <= 150; ++nKey)
	{
		SCOPED_TRACE("after " + std::to_string(nKey) + " Left keys");
		auto pDevice = demo_test::RecordPainted(m_view, [this](CDC* pDC) { m_pScene3D->Paint(pDC, &m_view); });
		ASSERT_FALSE(pDevice->Records().empty());
		double dLeft = kWidth, dRight = 0, dTop = kHeight, dBottom = 0;
		for (const ziz::Record& r : pDevice->Records())
		{
			ASSERT_TRUE(Inside(r)) << ziz::ToString(r.kind) << " " << r.text << " leaves the client area";
			for (const ziz::DevicePoint& pt : r.points.device)
			{
				dLeft = std::min(dLeft, pt.x);
				dRight = std::max(dRight, pt.x);
				dTop = std::min(dTop, pt.y);
				dBottom = std::max(dBottom, pt.y);
			}
		}
		EXPECT_GE(std::max((dRight - dLeft) / kWidth, (dBottom - dTop) / kHeight), 0.75);

		m_view.SetFocus();
		ziz::InjectKeyPress(VK_LEFT);
		ziz::PumpMessages();
	}
	EXPECT_LT(m_view.GetAngleY(), dStart - 2 * 3.14159);
}

TEST_F(DemoScene, PrintedAxisIndicatorIsSizedForThePage)
{
	// On paper the sample draws its own indicator in the page's lower left
	// corner (the library's is 50 device pixels, 2 mm there), the letters
	// apart.
	ASSERT_NO_FATAL_FAILURE(ShowModel("demo-3d-paper"));
	const int nPageWidth = 7016, nPageHeight = 4961; // A4 landscape, 600 dpi
	CRecordDC dc(nPageWidth, nPageHeight, 600, TRUE);
	m_view.OnPrepareDC(&dc);
	m_view.OnDraw(&dc);

	const double dDotsPerMm = 600 / 25.4;
	std::vector<ziz::DevicePoint> letters;
	double dLongest = 0;
	for (const ziz::Record& r : dc.GetRecords())
	{
		if (r.kind == ziz::PrimitiveKind::Text && (r.text == "X" || r.text == "Y" || r.text == "Z"))
			letters.push_back(r.points.device.at(0));
		const bool bCorner = r.kind == ziz::PrimitiveKind::Polyline && r.points.device.size() == 2 &&
		                     r.points.device[0].x < 40 * dDotsPerMm &&
		                     r.points.device[0].y > nPageHeight - 40 * dDotsPerMm;
		if (bCorner)
			dLongest = std::max(dLongest, std::hypot(r.points.device[1].x - r.points.device[0].x,
			                                         r.points.device[1].y - r.points.device[0].y));
	}
	ASSERT_EQ(3u, letters.size());
	// Axes 12 mm long, foreshortened by the turn: none longer, the longest
	// well beyond the 3 mm a printed symbol needs.
	EXPECT_LE(dLongest / dDotsPerMm, 12.05);
	EXPECT_GE(dLongest / dDotsPerMm, 8.0);
	for (size_t i = 0; i < letters.size(); ++i)
		for (size_t j = i + 1; j < letters.size(); ++j)
			EXPECT_GT(std::hypot(letters[i].x - letters[j].x, letters[i].y - letters[j].y), 2 * dDotsPerMm);
}

// The sample's outputs that cannot be written say which file and why, in
// the one line it writes to stderr.
TEST_F(DemoScene, OutputsThatFailSayWhy)
{
	ASSERT_NO_FATAL_FAILURE(ShowElevation());
	std::string strError;
	EXPECT_FALSE(bridge::SaveViewPng(m_view, "/dev/full", strError));
	EXPECT_EQ(strError, "/dev/full: No space left on device");

	const std::string strPdf = std::string(ZIZ_TEST_OUTPUT_DIR) + "/no-such-folder/bridge.pdf";
	EXPECT_FALSE(bridge::PrintViews(m_view, m_view, strPdf, strError));
	EXPECT_EQ(strError, "cannot print: " + strPdf + ": No such file or directory");
}
