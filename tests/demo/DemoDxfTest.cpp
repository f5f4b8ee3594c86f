// The bridge sample's DXF drawings, read back with ezdxf: they open without
// error, hold the lines and texts the views paint, put each part of the
// bridge on its named layer, and the 2D elevation is in metres of the model.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <ziz/codepage.h>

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
	const output_test::DxfRecord audit = dump.Of("AUDIT").at(0);
	EXPECT_EQ(audit.Get("errors"), "0") << audit.Get("messages");
	EXPECT_EQ(audit.Get("fixes"), "0") << audit.Get("messages");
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

namespace
{

// The elevation as the sample writes it: titled, with a mouse read-out on
// screen, in metres.
class DemoDxfElevation : public DemoDxf
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_view.CreateHeadless("dxf-2d-cad", kWidth, kHeight));
		m_view.SetTitle(bridge::AnsiText(kTitle));
		m_view.SetCoordFlag(1);
		m_view.SetCoord(kReadOut);
		m_view.Show2D(&m_scene);
	}
	// Metres of the model per logical unit of the view, as the sample writes them.
	double MetresPerUnit() const { return m_scene.ToModelX(1) - m_scene.ToModelX(0); }

	static constexpr const char* kTitle = "内力图 Internal forces";
	static constexpr const char* kReadOut = "x = 50.00 m, y = 17.73 m";
	bridge::Scene2D m_scene{m_model, m_girder};
	CBridgeView m_view;
};

} // namespace

// The drawing as a CAD program expects it: nothing to repair, the extents
// around what is drawn and the view on them, the colours by layer with no
// white that would vanish on white paper, texts as tall as their capitals
// stood on screen, and no mouse read-out.
TEST_F(DemoDxfElevation, OpensInCadAsDrawn)
{
	const output_test::DxfDump dump =
	    WriteAndRead(m_view, "demo-bridge-2d-cad.dxf", bridge::MetresOptions(MetresPerUnit()));
	const output_test::DxfRecord audit = dump.Of("AUDIT").at(0);
	EXPECT_EQ(audit.Get("fixes"), "0") << audit.Get("messages");

	const output_test::DxfRecord header = dump.Of("HEADER").at(0);
	const double minX = header.Number("minx"), minY = header.Number("miny");
	const double maxX = header.Number("maxx"), maxY = header.Number("maxy");
	ASSERT_LT(minX, maxX);
	ASSERT_LT(minY, maxY);
	// Around every line, and no wider than the lines and the texts beside
	// them need.
	const double slack = 1e-6;
	double lineLeft = maxX, lineRight = minX, longest = 0;
	for (const output_test::DxfRecord& line : dump.Of("LINE"))
		for (const char* end : {"1", "2"})
		{
			lineLeft = std::min(lineLeft, line.Number(std::string("x") + end));
			lineRight = std::max(lineRight, line.Number(std::string("x") + end));
			longest = std::max(
			    longest, std::hypot(line.Number("x2") - line.Number("x1"), line.Number("y2") - line.Number("y1")));
			EXPECT_GE(line.Number(std::string("x") + end), minX - slack);
			EXPECT_LE(line.Number(std::string("x") + end), maxX + slack);
			EXPECT_GE(line.Number(std::string("y") + end), minY - slack);
			EXPECT_LE(line.Number(std::string("y") + end), maxY + slack);
		}
	EXPECT_LT(maxX - minX, 1.2 * (lineRight - lineLeft));
	const output_test::DxfRecord vport = dump.Of("VPORT").at(0);
	EXPECT_NEAR(vport.Number("cx"), (minX + maxX) / 2, slack);
	EXPECT_NEAR(vport.Number("cy"), (minY + maxY) / 2, slack);
	EXPECT_GE(vport.Number("height"), maxY - minY);

	std::size_t byLayer = 0;
	for (const output_test::DxfRecord& e : dump.Entities())
	{
		byLayer += e.Get("bylayer") == "1";
		EXPECT_NE(e.Get("rgb"), "FFFFFF") << e.Kind() << " on " << e.Get("layer");
	}
	EXPECT_GT(byLayer, dump.Entities().size() * 3 / 4);
	for (const output_test::DxfRecord& layer : dump.Of("LAYER"))
		EXPECT_NE(layer.Get("rgb"), "FFFFFF") << layer.Get("name");
	// The girder and the border, white on the screen, are index 7.
	EXPECT_EQ(dump.Find("LAYER", "name", bridge::kLayerFrame)->Number("aci"), 7);

	// The title: 10 points at 96 dpi, 13 pixels an em, Liberation Sans'
	// capitals, in the drawing's metres a pixel (the longest line's length
	// over the longest one painted).
	double longestPainted = 0;
	const auto pPainted = demo_test::RecordPainted(m_view);
	for (const ziz::Record& r : pPainted->Records())
		if (r.kind == ziz::PrimitiveKind::Polyline && r.points.device.size() == 2 && !r.state.pen.IsNull())
			longestPainted = std::max(longestPainted, std::hypot(r.points.device[1].x - r.points.device[0].x,
			                                                     r.points.device[1].y - r.points.device[0].y));
	ASSERT_GT(longestPainted, 0);
	const double metresPerPixel = longest / longestPainted;
	const output_test::DxfRecord* pTitle = dump.Find("TEXT", "text", kTitle);
	ASSERT_NE(pTitle, nullptr);
	EXPECT_NEAR(pTitle->Number("height"), 13 * 1409.0 / 2048 * metresPerPixel, 0.003 * 13 * metresPerPixel);
	EXPECT_EQ(dump.Find("STYLE", "name", pTitle->Get("style"))->Get("font"), "wqy-microhei.ttc");
	EXPECT_EQ(dump.Find("TEXT", "text", kReadOut), nullptr);
}

// A second reader, independent of ezdxf, draws the file: LibreCAD prints
// the whole elevation, and every character of its texts, Chinese included,
// is in the font its style names.
TEST_F(DemoDxfElevation, DrawsInASecondReaderWithItsChineseTexts)
{
	const std::string path = OutputPath("demo-bridge-2d-librecad.dxf");
	std::string strError;
	ASSERT_TRUE(bridge::SaveViewDxf(m_view, path, kWidth, kHeight, bridge::MetresOptions(MetresPerUnit()), strError))
	    << strError;
	const std::string png = OutputPath("demo-bridge-2d-librecad.png");
	const output_test::LibreCadRender render = output_test::RenderWithLibreCad(path, png, OutputPath("librecad-home"));
	ASSERT_TRUE(render.ok) << render.output;
	EXPECT_GT(render.characters, 100);
	EXPECT_EQ(render.missing, 0) << render.output;

	// The page shows the drawing across its width, in more than a few strokes.
	cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
	ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS) << png;
	const int width = cairo_image_surface_get_width(page), height = cairo_image_surface_get_height(page);
	const int stride = cairo_image_surface_get_stride(page);
	const unsigned char* data = cairo_image_surface_get_data(page);
	int left = width, right = -1;
	long inked = 0;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
			if ((pixel & 0xFFFFFF) == 0xFFFFFF)
				continue;
			++inked;
			left = std::min(left, x);
			right = std::max(right, x);
		}
	cairo_surface_destroy(page);
	EXPECT_GT(right - left, width * 8 / 10);
	EXPECT_GT(inked, static_cast<long>(width) * height / 100);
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
	// A layer named in the host's code page reaches the file as UTF-8.
	const UINT nPage = ziz::GetAnsiCodePage();
	ASSERT_TRUE(ziz::SetAnsiCodePage(936));
	{
		bridge::DxfLayer ground(&dc, "\xB5\xD8\xC3\xE6"); // 地面 in GBK
		EXPECT_EQ(pDxf->Layer(), "地面");
	}
	ziz::SetAnsiCodePage(nPage);
	::DeleteDC(dc.Detach());

	// Screen and paper paint the kit's objects in one go.
	CRecordDC record;
	EXPECT_FALSE(bridge::IsDxfDrawing(&record));
}
