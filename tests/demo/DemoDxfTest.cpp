// The bridge sample's DXF drawings, read back with ezdxf: they open without
// error, hold the lines and texts the views paint, put each part of the
// bridge on its named layer, and the 2D elevation is in metres of the model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BridgeDxf.h"
#include "BridgePalette.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeText.h"
#include "DemoTestSupport.h"
#include "dxf_reader.h"

namespace
{

using demo_test::kHeight;
using demo_test::kWidth;

struct PaintedCounts
{
	int lines = 0;
	int texts = 0;
};

// What the view paints on a record device of the same size: the segments a
// pen draws (of some length: a CAD drawing has no lines from a point to
// itself) and the texts.
PaintedCounts CountPainted(CBridgeView& view)
{
	const auto pDevice = demo_test::RecordPainted(view);
	PaintedCounts counts;
	for (const ziz::Record& r : pDevice->Records())
	{
		if (r.kind == ziz::PrimitiveKind::Polyline && r.points.device.size() == 2 && !r.state.pen.IsNull() &&
		    r.points.device[0] != r.points.device[1])
			++counts.lines;
		if (r.kind == ziz::PrimitiveKind::Text && !r.text.empty())
			++counts.texts;
	}
	return counts;
}

std::string OutputPath(const std::string& name)
{
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	return std::string(ZIZ_TEST_OUTPUT_DIR) + "/" + name;
}

output_test::DxfDump WriteAndRead(CBridgeView& view, const std::string& name, const ziz::DxfOptions& options)
{
	const std::string path = OutputPath(name);
	std::string strError;
	EXPECT_TRUE(bridge::SaveViewDxf(view, path, kWidth, kHeight, options, strError)) << strError;
	output_test::DxfDump dump = output_test::ReadDxf(path);
	EXPECT_TRUE(dump.ok) << dump.error;
	EXPECT_EQ(dump.Of("AUDIT").at(0).Get("errors"), "0");
	EXPECT_EQ(dump.Of("HEADER").at(0).Get("version"), "AC1021");
	return dump;
}

// A colour as the dump writes an entity's true colour.
std::string RgbText(COLORREF clr)
{
	char text[8];
	std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(clr), GetGValue(clr), GetBValue(clr));
	return text;
}

std::set<std::string> LayersOf(const std::vector<output_test::DxfRecord>& entities)
{
	std::set<std::string> layers;
	for (const output_test::DxfRecord& e : entities)
		layers.insert(e.Get("layer"));
	return layers;
}

// Every entity is on one of the drawing's named layers (none on a layer of
// its colour, which is where painting no layer names lands), and each of
// those layers holds something.
void ExpectOnlyNamedLayers(const output_test::DxfDump& dump, const std::set<std::string>& named)
{
	EXPECT_EQ(LayersOf(dump.Entities()), named);
	for (const std::string& name : named)
		EXPECT_NE(dump.Find("LAYER", "name", name), nullptr) << name;
}

using DemoDxf = demo_test::BridgeTest;

} // namespace

TEST_F(DemoDxf, ElevationHoldsItsLinesAndTextsInMetres)
{
	bridge::Scene2D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("dxf-2d", kWidth, kHeight));
	const std::string title = "内力图 Internal forces";
	view.SetTitle(bridge::AnsiText(title.c_str()));
	view.Show2D(&scene);
	const PaintedCounts painted = CountPainted(view);
	ASSERT_GT(painted.lines, 0);
	ASSERT_GT(painted.texts, 0);

	const output_test::DxfDump dump =
	    WriteAndRead(view, "demo-bridge-2d.dxf", bridge::MetresOptions(scene.ToModelX(1) - scene.ToModelX(0)));
	EXPECT_EQ(dump.Of("HEADER").at(0).Get("units"), "6");
	EXPECT_EQ(static_cast<int>(dump.Of("LINE").size()), painted.lines);
	EXPECT_EQ(static_cast<int>(dump.Of("TEXT").size()), painted.texts);
	EXPECT_NE(dump.Find("TEXT", "text", title), nullptr);

	// The numbered circles stand on the two piers, one middle span apart.
	const auto circles = dump.Of("CIRCLE");
	ASSERT_EQ(circles.size(), 2u);
	EXPECT_NEAR(std::fabs(circles[1].Number("cx") - circles[0].Number("cx")), m_model.spans[1], 0.05);
}

TEST_F(DemoDxf, ElevationPutsEachPartOnItsLayer)
{
	bridge::Scene2D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("dxf-2d-layers", kWidth, kHeight));
	const std::string title = "内力图 Internal forces";
	view.SetTitle(bridge::AnsiText(title.c_str()));
	view.Show2D(&scene);
	const output_test::DxfDump dump = WriteAndRead(view, "demo-bridge-2d-layers.dxf", {});

	ExpectOnlyNamedLayers(dump, {bridge::kLayerMoment, bridge::kLayerShear, bridge::kLayerLoads,
	                             bridge::kLayerStructure, bridge::kLayerText, bridge::kLayerFrame});
	// What is drawn in a part's own colour is on its layer: the diagrams,
	// their legend samples and values; the load arrows, values and wedges;
	// the ground and the bearings.
	const struct
	{
		COLORREF clr;
		const char* pszLayer;
	} colours[] = {
	    {bridge::kMoment, bridge::kLayerMoment},     {bridge::kShear, bridge::kLayerShear},
	    {RGB(0, 0, 255), bridge::kLayerLoads},       {bridge::kGround, bridge::kLayerStructure},
	    {bridge::kSupport, bridge::kLayerStructure},
	};
	for (const auto& colour : colours)
	{
		const std::string rgb = RgbText(colour.clr);
		std::vector<output_test::DxfRecord> inColour;
		for (const output_test::DxfRecord& e : dump.Entities())
			if (e.Get("rgb") == rgb)
				inColour.push_back(e);
		EXPECT_FALSE(inColour.empty()) << rgb;
		EXPECT_EQ(LayersOf(inColour), std::set<std::string>{colour.pszLayer}) << rgb;
	}
	// The view's title, the band captions, the legend and the span captions
	// are labels.
	for (const char* pszText : {title.c_str(), "M (kN·m)", "V (kN)", "地面线 Ground line", "第2跨 Span 2   L = 40 m"})
	{
		const output_test::DxfRecord* pText = dump.Find("TEXT", "text", pszText);
		ASSERT_NE(pText, nullptr) << pszText;
		EXPECT_EQ(pText->Get("layer"), bridge::kLayerText) << pszText;
	}
	// The border is the only thing on its layer.
	int nOnFrame = 0;
	for (const output_test::DxfRecord& e : dump.Entities())
		nOnFrame += e.Get("layer") == bridge::kLayerFrame;
	EXPECT_EQ(nOnFrame, 1);
}

TEST_F(DemoDxf, ProjectedModelHoldsItsLinesAndTexts)
{
	bridge::Scene3D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("dxf-3d", kWidth, kHeight));
	view.Show3D(&scene);
	const PaintedCounts painted = CountPainted(view);
	ASSERT_GT(painted.lines, 0);

	const output_test::DxfDump dump = WriteAndRead(view, "demo-bridge-3d.dxf", {});
	EXPECT_EQ(static_cast<int>(dump.Of("LINE").size()), painted.lines);
	EXPECT_EQ(static_cast<int>(dump.Of("TEXT").size()), painted.texts);
}

TEST_F(DemoDxf, ProjectedModelPutsEachPartOnItsLayer)
{
	bridge::Scene3D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("dxf-3d-layers", kWidth, kHeight));
	view.Show3D(&scene);
	const output_test::DxfDump dump = WriteAndRead(view, "demo-bridge-3d-layers.dxf", {});

	ExpectOnlyNamedLayers(dump, {bridge::kLayerMoment, bridge::kLayerShear, bridge::kLayerReactions,
	                             bridge::kLayerLoads, bridge::kLayerStructure, bridge::kLayerText, bridge::kLayerAxes});
	for (const char* pszName : {"A1", "P1", "P2", "A2"})
	{
		const output_test::DxfRecord* pText = dump.Find("TEXT", "text", pszName);
		ASSERT_NE(pText, nullptr) << pszName;
		EXPECT_EQ(pText->Get("layer"), bridge::kLayerText) << pszName;
	}
}

TEST(DemoDxfLayer, NamesNestedLayersOnADxfDrawingAndNothingElsewhere)
{
	auto pDxf = std::make_shared<ziz::DxfDevice>(OutputPath("demo-layer-scopes.dxf"), 100, 100);
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pDxf));
	EXPECT_TRUE(bridge::IsDxfDrawing(&dc));
	{
		bridge::DxfLayer outer(&dc, bridge::kLayerStructure);
		EXPECT_EQ(pDxf->Layer(), bridge::kLayerStructure);
		{
			bridge::DxfLayer inner(&dc, bridge::kLayerText);
			EXPECT_EQ(pDxf->Layer(), bridge::kLayerText);
		}
		EXPECT_EQ(pDxf->Layer(), bridge::kLayerStructure);
	}
	EXPECT_EQ(pDxf->Layer(), "");
	::DeleteDC(dc.Detach());

	// Screen and paper paint the kit's objects in one go.
	CRecordDC record;
	EXPECT_FALSE(bridge::IsDxfDrawing(&record));
}
