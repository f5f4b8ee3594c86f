// The DXF device's file: paths that cannot be written, files replaced whole,
// values that cannot be written left out, and a file CAD opens unrepaired
// whatever the input.
#include "dxf_test_support.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace dxf_test;

// A path that cannot be written: a clear error, and nothing left behind.
TEST(OutputDxfFiles, UnwritablePathFailsAndLeavesNoFile)
{
	const std::filesystem::path folder = std::filesystem::path(ZIZ_TEST_OUTPUT_DIR) / "dxf_unwritable";
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder / "target.dxf" / "occupied");
	const struct
	{
		std::string path;
	} cases[] = {{(folder / "missing" / "x.dxf").string()}, {(folder / "target.dxf").string()}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.path);
		ziz::DxfDevice device(c.path, 100, 100);
		HDC hdc = ziz::CreateDeviceDC(std::shared_ptr<ziz::Device>(&device, [](ziz::Device*) {}));
		MoveToEx(hdc, 0, 0, nullptr);
		LineTo(hdc, 10, 10);
		DeleteDC(hdc);
		EXPECT_FALSE(device.Finish());
		EXPECT_FALSE(device.IsOk());
		EXPECT_NE(device.Status().find(c.path), std::string::npos) << device.Status();
		EXPECT_FALSE(device.Finish()); // the answer stays
	}
	// Only what the test made: no temporary or partial file.
	int entries = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
		entries += entry.is_regular_file() ? 1 : 0;
	EXPECT_EQ(entries, 0);
	EXPECT_TRUE(std::filesystem::is_directory(folder / "target.dxf" / "occupied"));
}

// An existing file is replaced only by a complete drawing.
TEST(OutputDxfFiles, FinishReplacesTheFileWhole)
{
	const std::string path = OutputPath("replaced");
	{
		std::ofstream old(path);
		old << "old";
	}
	ziz::DxfDevice device(path, 100, 100);
	EXPECT_TRUE(device.Finish()) << device.Status();
	const DxfDump dump = ReadDxf(path);
	EXPECT_TRUE(dump.ok) << dump.error;
	EXPECT_EQ(dump.Of("AUDIT").at(0).Get("errors"), "0");
	EXPECT_TRUE(dump.Entities().empty());
}

// Coordinates that are not finite never reach the file; the rest does.
TEST(OutputDxfFiles, NonFiniteCoordinatesAreSkipped)
{
	const std::string path = OutputPath("nonfinite");
	ziz::DxfDevice device(path, 100, 100);
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double inf = std::numeric_limits<double>::infinity();
	ziz::DrawState state;
	ziz::Figure good;
	good.device = {{0, 0}, {10, 10}};
	const ziz::Figure bad[] = {
	    {{{nan, 0}, {10, 10}, {20, 0}}, {}},
	    {{{0, 0}, {inf, 10}, {20, 0}}, {}},
	    {{{0, 0}, {10, -inf}, {20, 0}}, {}},
	};
	for (const ziz::Figure& f : bad)
	{
		device.Polyline(f, state);
		device.Polygon(f, state);
		device.Rectangle(f, state);
		device.Ellipse(f, state);
		device.FillRect(f, state.brush, state);
	}
	device.SetPixel(ziz::Figure{{{nan, 1}}, {}}, 0, state);
	ziz::TextRun run;
	run.utf8 = "x";
	run.origin = {nan, 0};
	device.Text(run, state);
	ziz::ArcFigure arc;
	arc.box = good;
	arc.start = {inf, 0};
	arc.end = {0, 0};
	device.Arc(arc, state);
	// A mapping that cannot be inverted turns every point into nothing.
	ziz::DrawState singular;
	singular.page = ziz::PageTransform{0, 0, 0, 0, 0, 0};
	device.Polyline(good, singular);
	device.Polyline(good, state);
	EXPECT_EQ(device.SkippedCount(), 3u * 5u + 4u);
	ASSERT_TRUE(device.Finish()) << device.Status();

	const DxfDump dump = ReadDxf(path);
	ASSERT_TRUE(dump.ok) << dump.error;
	const auto entities = dump.Entities();
	ASSERT_EQ(entities.size(), 1u);
	EXPECT_EQ(entities[0].Kind(), "LINE");
	for (const std::string key : {"x1", "y1", "x2", "y2"})
	{
		EXPECT_TRUE(std::isfinite(entities[0].Number(key)));
	}
}

// The file opens in CAD as it is: nothing for the auditor to repair, the
// extents around what was drawn (texts to their ends), and the view on them.
TEST_F(OutputDxf, OpensWithoutRepairsShowingTheDrawing)
{
	Open();
	MillimetreMapping();
	Line(-3000, -1500, 30000, 0);
	SelectObject(hdc, GetStockObject(NULL_BRUSH));
	Ellipse(hdc, 10000, 10000, 14000, 12000); // up to y = 12000
	HFONT font = CreateFont(-12 * 30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
	HGDIOBJ old = SelectObject(hdc, font);
	SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
	TextOut(hdc, 29500, 3000, "Span 2", 6); // beyond the line's end
	SelectObject(hdc, old);
	DeleteObject(font);
	const DxfDump dump = Finish();

	const DxfRecord audit = dump.Of("AUDIT").at(0);
	EXPECT_EQ(audit.Get("errors"), "0") << audit.Get("messages");
	EXPECT_EQ(audit.Get("fixes"), "0") << audit.Get("messages");
	const DxfRecord header = dump.Of("HEADER").at(0);
	ExpectNear(header, "minx", -3000);
	ExpectNear(header, "miny", -1500);
	ExpectNear(header, "maxy", 12000);
	// "Span 2" in 360-unit Arial is about 1100 units long.
	EXPECT_GT(header.Number("maxx"), 29500 + 900);
	EXPECT_LT(header.Number("maxx"), 29500 + 1500);
	const auto vports = dump.Of("VPORT");
	ASSERT_EQ(vports.size(), 1u);
	const double width = header.Number("maxx") - header.Number("minx");
	EXPECT_NEAR(vports[0].Number("cx"), (header.Number("minx") + header.Number("maxx")) / 2, kTolerance);
	EXPECT_NEAR(vports[0].Number("cy"), (-1500 + 12000) / 2.0, kTolerance);
	EXPECT_NEAR(vports[0].Number("aspect"), 1.2, kTolerance);
	// The width decides here; a small margin around.
	EXPECT_GE(vports[0].Number("height") * 1.2, width);
	EXPECT_LE(vports[0].Number("height") * 1.2, width * 1.1);
}

// Input a fuzzer found to break the file or the process: each gives a file
// CAD reads without repairs, what cannot be written is skipped and counted,
// and no temporary file stays behind.
TEST(OutputDxfFiles, BadInputGivesAValidFile)
{
	const std::filesystem::path folder = std::filesystem::path(ZIZ_TEST_OUTPUT_DIR) / "dxf_bad_input";
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder);
	const std::string path = (folder / "bad.dxf").string();
	ziz::DxfDevice device(path, 100, 100);
	ziz::DrawState state;
	ziz::Figure line;
	line.device = {{0, 0}, {10, 10}};
	// Finite numbers no reader holds to a unit (and that overflowed the
	// writer's number buffer from about 1e238 on), in figures, boxes and
	// texts, and through a pinned mapping that magnifies beyond them.
	const auto skips = [&device](auto draw) {
		const std::size_t before = device.SkippedCount();
		draw();
		return device.SkippedCount() == before + 1;
	};
	for (double huge : {1e15, 1e238, 1e300, -1.7e308})
	{
		SCOPED_TRACE(huge);
		EXPECT_TRUE(skips([&] { device.Polyline(ziz::Figure{{{0, 0}, {huge, 10}}, {}}, state); }));
		EXPECT_TRUE(skips([&] { device.Ellipse(ziz::Figure{{{0, 0}, {10, 2 * huge}}, {}}, state); }));
	}
	// A text placed by a host scale beyond them.
	{
		ziz::DxfOptions scaled;
		scaled.scale = 1e240;
		ziz::DxfDevice far((folder / "far.dxf").string(), 100, 100, scaled);
		ziz::TextRun run;
		run.utf8 = "x";
		run.logicalOrigin = {1, 0};
		far.Text(run, state);
		EXPECT_EQ(far.SkippedCount(), 1u);
		EXPECT_TRUE(far.Finish()) << far.Status();
		std::filesystem::remove(folder / "far.dxf");
	}
	device.SetDrawingMapping(ziz::PageTransform{1e-240, 0, 0, 1e-240, 0, 0});
	EXPECT_TRUE(skips([&] { device.Polyline(line, state); }));
	device.ClearDrawingMapping();
	// Strings with line feeds, NULs and bytes that are not UTF-8 (a layer
	// named in GBK by a host that did not convert it).
	device.SetLayer(std::string("\xB5\xD8\xC3\xE6\nL\0x", 9));
	ziz::DrawState odd = state;
	odd.font.face = std::string("Ar\nial\0", 7);
	ziz::TextRun bad;
	bad.utf8 = "a\xFF\xFE b\r\n";
	bad.origin = {5, 5};
	device.Text(bad, odd);
	device.SetLayer("");
	// Ellipses too flat or too small for CAD, a dashed pen of a mapping that
	// has no size.
	device.Ellipse(ziz::Figure{{{0, 0}, {100, 1e-5}}, {}}, state);
	device.Ellipse(ziz::Figure{{{0, 0}, {1e-12, 1e-12}}, {}}, state);
	ziz::ArcFigure flatArc;
	flatArc.box = ziz::Figure{{{0, -5e-6}, {100, 5e-6}}, {}};
	flatArc.start = {100, 0};
	flatArc.logicalStart = {100, 0};
	flatArc.end = {50, 1};
	flatArc.logicalEnd = {50, 1}; // below the middle: three quarters round
	device.Arc(flatArc, state);
	ziz::DrawState singular = state;
	singular.page = ziz::PageTransform{0, 0, 0, 0, 0, 0};
	singular.pen.style = ziz::PenStyle::Dash;
	device.Polyline(ziz::Figure{{{0, 0}, {10, 10}}, {{0, 0}, {10, 10}}}, singular);
	EXPECT_EQ(device.SkippedCount(), 4u * 2u + 1u); // the ones above, none of these
	ASSERT_TRUE(device.Finish()) << device.Status();

	const DxfDump dump = ReadDxf(path);
	ASSERT_TRUE(dump.ok) << dump.error;
	const DxfRecord audit = dump.Of("AUDIT").at(0);
	EXPECT_EQ(audit.Get("errors"), "0") << audit.Get("messages");
	EXPECT_EQ(audit.Get("fixes"), "0") << audit.Get("messages");
	const auto texts = dump.Of("TEXT");
	ASSERT_EQ(texts.size(), 1u);
	// Each byte that is not UTF-8 a replacement character.
	const std::string replacement = "\xEF\xBF\xBD";
	EXPECT_EQ(texts[0].Get("text"), "a" + replacement + replacement + " b  ");
	EXPECT_EQ(texts[0].Get("layer"), replacement + replacement + replacement + replacement + "_L_x_");
	EXPECT_EQ(texts[0].Get("style"), "Ar_ial_");
	// The flat ellipse is its major axis, the flat arc the stretch of it that
	// it covers (out to the left end and back to the middle), the dashed
	// line of the singular mapping a line with the pattern as defined.
	const auto lines = dump.Of("LINE");
	ASSERT_EQ(lines.size(), 2u);
	ExpectNear(lines[0], "x1", 0);
	ExpectNear(lines[0], "x2", 100);
	EXPECT_EQ(lines[1].Get("linetype"), "DASHED");
	ExpectNear(lines[1], "ltscale", 1);
	const auto arcs = dump.Of("LWPOLYLINE");
	ASSERT_EQ(arcs.size(), 1u);
	EXPECT_EQ(arcs[0].Get("points").substr(0, 19), "100.0,0.0;0.0,0.0;5") << arcs[0].Get("points");
	EXPECT_TRUE(dump.Of("ELLIPSE").empty());
	for (const DxfRecord& e : dump.Entities())
		EXPECT_TRUE(std::isfinite(e.Number("ltscale"))) << e.Kind();
	// Only the drawing in the folder.
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator(folder))
		names.push_back(entry.path().filename().string());
	EXPECT_EQ(names, std::vector<std::string>{"bad.dxf"});
}

} // namespace
