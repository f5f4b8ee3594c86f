// The bridge sample's DXF drawings, read back with ezdxf: they open without
// error, hold the lines and texts the views paint, and the 2D elevation is
// in metres of the model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "BridgeDxf.h"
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
// pen draws and the texts.
PaintedCounts CountPainted(CBridgeView& view)
{
	const auto pDevice = demo_test::RecordPainted(view);
	PaintedCounts counts;
	for (const ziz::Record& r : pDevice->Records())
	{
		if (r.kind == ziz::PrimitiveKind::Polyline && r.points.device.size() == 2 && !r.state.pen.IsNull())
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
