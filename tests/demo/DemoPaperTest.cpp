// The bridge sample on paper, as an engineer reads the printed sheets: no
// line of bridge.pdf thinner than 0.13 mm, element numbers told from node
// numbers, and on the 3D page structure, moment, shear and reactions each in
// a line weight of its own, which a legend names.
#include <gtest/gtest.h>

#include <afxgdi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BridgeOutput.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "DemoTestSupport.h"
#include "tool_output.h"

namespace
{

using demo_test::kHeight;
using demo_test::kWidth;
// A4 landscape at 600 dpi, as the sample prints.
constexpr int kPageWidth = 7016;
constexpr int kPageHeight = 4961;
constexpr double kDotsPerMm = 600 / 25.4;

class DemoPaper : public demo_test::BridgeTest
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_view2D.CreateHeadless("demo-paper-2d", kWidth, kHeight));
		m_view2D.Show2D(&m_scene2D);
		ASSERT_TRUE(m_view3D.CreateHeadless("demo-paper-3d", kWidth, kHeight));
		m_view3D.Show3D(&m_scene3D);
	}

	static void Paint(CBridgeView& view, CRecordDC& dc)
	{
		view.OnPrepareDC(&dc);
		view.OnDraw(&dc);
	}

	bridge::Scene2D m_scene2D{m_model, m_girder};
	bridge::Scene3D m_scene3D{m_model, m_girder};
	CBridgeView m_view2D;
	CBridgeView m_view3D;
};

bool IsNumber(const std::string& text)
{
	return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TEST_F(DemoPaper, EveryLineOfTheSamplesPdfIsAtLeastTheThinnestIsoLine)
{
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	const std::string pdf = std::string(ZIZ_TEST_OUTPUT_DIR) + "/demo_paper_bridge.pdf";
	std::string strError;
	ASSERT_TRUE(bridge::PrintViews(m_view2D, m_view3D, pdf, strError)) << strError;
	for (int page = 1; page <= 2; ++page)
	{
		SCOPED_TRACE(page);
		const std::vector<double> widths = output_test::PdfStrokeWidthsMm(pdf, page);
		ASSERT_GT(widths.size(), 100u);
		EXPECT_GE(*std::min_element(widths.begin(), widths.end()), 0.13 - 1e-3);
	}
}

TEST_F(DemoPaper, ElementNumbersAreItalicAndNodeNumbersUprightOnPaper)
{
	CRecordDC dc(kPageWidth, kPageHeight, 600, TRUE);
	Paint(m_view2D, dc);
	std::set<std::string> italic, upright;
	for (const ziz::Record& r : dc.GetRecords())
		if (r.kind == ziz::PrimitiveKind::Text && IsNumber(r.text))
			(r.state.font.italic ? italic : upright).insert(r.text);
	const std::size_t nElements = m_girder.elements.size();
	for (std::size_t n = 1; n <= nElements + 1; ++n)
	{
		EXPECT_EQ(italic.count(std::to_string(n)), n <= nElements ? 1u : 0u) << "element " << n;
		EXPECT_EQ(upright.count(std::to_string(n)), 1u) << "node " << n;
	}

	// On screen colours tell them apart, and nothing is italic.
	CRecordDC dcScreen(kWidth, kHeight);
	Paint(m_view2D, dcScreen);
	for (const ziz::Record& r : dcScreen.GetRecords())
		EXPECT_FALSE(r.kind == ziz::PrimitiveKind::Text && r.state.font.italic) << r.text;
}

TEST_F(DemoPaper, ThreeDPageDrawsEachPartInItsOwnWeightWithALegend)
{
	CRecordDC dc(kPageWidth, kPageHeight, 600, TRUE);
	Paint(m_view3D, dc);
	// Strokes by weight, to a hundredth of a millimetre, and by style.
	std::map<long, int> strokes;
	std::map<long, std::set<ziz::PenStyle>> styles;
	std::set<std::string> texts;
	for (const ziz::Record& r : dc.GetRecords())
	{
		if (r.kind == ziz::PrimitiveKind::Polyline)
		{
			const long nWeight = std::lround(r.state.pen.width / kDotsPerMm * 100);
			++strokes[nWeight];
			styles[nWeight].insert(r.state.pen.style);
		}
		if (r.kind == ziz::PrimitiveKind::Text)
			texts.insert(r.text);
	}
	ASSERT_FALSE(strokes.empty());
	EXPECT_GE(strokes.begin()->first, 13); // nothing thinner than 0.13 mm
	// The structure, the moments, the shears and the reactions, each with
	// more lines than the legend's one sample.
	for (long weight : {70L, 35L, 13L, 50L})
		EXPECT_GT(strokes[weight], 1) << weight / 100.0 << " mm";
	// Told apart in black and white by style too: the structure and the
	// moments solid, the shears dashed (among the solid loads of the same
	// weight), the reactions dash-dotted.
	using Styles = std::set<ziz::PenStyle>;
	EXPECT_EQ(Styles{ziz::PenStyle::Solid}, styles[70]);
	EXPECT_EQ(Styles{ziz::PenStyle::Solid}, styles[35]);
	EXPECT_EQ((Styles{ziz::PenStyle::Solid, ziz::PenStyle::Dash}), styles[13]);
	EXPECT_EQ(Styles{ziz::PenStyle::DashDot}, styles[50]);
	for (const char* legend :
	     {"Structure  0.70 mm", "Bending moment M  0.35 mm", "Shear force V  0.13 mm", "Reactions R  0.50 mm"})
	{
		const bool found = std::any_of(texts.begin(), texts.end(), [legend](const std::string& text) {
			return text.find(legend) != std::string::npos;
		});
		EXPECT_TRUE(found) << legend;
	}

	// On screen every part keeps its one-pixel lines and there is no legend.
	CRecordDC dcScreen(kWidth, kHeight);
	Paint(m_view3D, dcScreen);
	for (const ziz::Record& r : dcScreen.GetRecords())
	{
		EXPECT_FALSE(r.kind == ziz::PrimitiveKind::Text && r.text.find("0.70 mm") != std::string::npos);
		EXPECT_FALSE(r.kind == ziz::PrimitiveKind::Polyline && r.state.pen.widened);
	}
}
