// The DXF device: paintings through a DC, written and read back with ezdxf.
#include "dxf_reader.h"

#include <windows.h>
#include <ziz/dc.h>
#include <ziz/dxf_device.h>

#include <gtest/gtest.h>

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

using output_test::DxfDump;
using output_test::DxfRecord;
using output_test::ReadDxf;

constexpr double kTolerance = 1e-6;
// The cap height of Liberation Sans (the face drawing "Arial") per em: the
// height CAD gives a text.
constexpr double kSansCapPerEm = 1409.0 / 2048;
// Measured cap heights agree with the face's own to a fraction of a percent.
constexpr double kCapTolerance = 0.002;

std::string OutputPath(const std::string& name)
{
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	return std::string(ZIZ_TEST_OUTPUT_DIR) + "/dxf_" + name + ".dxf";
}

// A DC over a DXF device. The default mapping is a drawing in millimetres:
// 30000 logical units across 1000 pixels, y up, the origin at (100, 900).
class OutputDxf : public ::testing::Test
{
protected:
	void Open(const ziz::DxfOptions& options = {})
	{
		const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
		path = OutputPath(info->name());
		device = std::make_shared<ziz::DxfDevice>(path, 1200, 1000, options);
		hdc = ziz::CreateDeviceDC(device);
		ASSERT_NE(hdc, nullptr);
	}
	void MillimetreMapping()
	{
		SetMapMode(hdc, MM_ANISOTROPIC);
		SetWindowExtEx(hdc, 30000, 30000, nullptr);
		SetViewportExtEx(hdc, 1000, -1000, nullptr);
		SetViewportOrgEx(hdc, 100, 900, nullptr);
	}
	DxfDump Finish()
	{
		DeleteDC(hdc);
		hdc = nullptr;
		EXPECT_TRUE(device->Finish()) << device->Status();
		DxfDump dump = ReadDxf(path);
		EXPECT_TRUE(dump.ok) << dump.error;
		return dump;
	}
	void TearDown() override
	{
		if (hdc != nullptr)
			DeleteDC(hdc);
	}

	void Line(int x1, int y1, int x2, int y2)
	{
		MoveToEx(hdc, x1, y1, nullptr);
		LineTo(hdc, x2, y2);
	}

	std::string path;
	std::shared_ptr<ziz::DxfDevice> device;
	HDC hdc = nullptr;
};

void ExpectNear(const DxfRecord& r, const std::string& key, double expected)
{
	EXPECT_NEAR(r.Number(key), expected, kTolerance) << key << " of " << r.Kind();
}

// Each primitive becomes its entities, in the logical (model) coordinates
// whatever the window's pixel size.
TEST_F(OutputDxf, PrimitivesBecomeEntitiesInModelUnits)
{
	Open();
	MillimetreMapping();
	SelectObject(hdc, GetStockObject(NULL_BRUSH));
	Line(0, 0, 30000, 0);
	const POINT vertices[] = {{0, 0}, {10000, 3000}, {20000, 0}};
	Polyline(hdc, vertices, 3);
	Ellipse(hdc, 1000, 1000, 3000, 3000);
	Ellipse(hdc, 0, 0, 4000, 2000);
	Arc(hdc, 10000, 0, 14000, 4000, 14000, 2000, 12000, 4000); // counter-clockwise: 0 to 90 degrees
	SetArcDirection(hdc, AD_CLOCKWISE);
	Arc(hdc, 20000, 0, 24000, 4000, 22000, 4000, 24000, 2000); // clockwise: 90 down to 0 degrees
	const DxfDump dump = Finish();

	const auto entities = dump.Entities();
	ASSERT_EQ(entities.size(), 6u);
	EXPECT_EQ(entities[0].Kind(), "LINE");
	ExpectNear(entities[0], "x1", 0);
	ExpectNear(entities[0], "y1", 0);
	ExpectNear(entities[0], "x2", 30000);
	ExpectNear(entities[0], "y2", 0);
	EXPECT_EQ(entities[1].Kind(), "LWPOLYLINE");
	EXPECT_EQ(entities[1].Get("closed"), "0");
	EXPECT_EQ(entities[1].Get("points"), "0.0,0.0;10000.0,3000.0;20000.0,0.0");
	EXPECT_EQ(entities[2].Kind(), "CIRCLE");
	ExpectNear(entities[2], "cx", 2000);
	ExpectNear(entities[2], "cy", 2000);
	ExpectNear(entities[2], "r", 1000);
	EXPECT_EQ(entities[3].Kind(), "ELLIPSE");
	ExpectNear(entities[3], "cx", 2000);
	ExpectNear(entities[3], "cy", 1000);
	ExpectNear(entities[3], "mx", 2000);
	ExpectNear(entities[3], "my", 0);
	ExpectNear(entities[3], "ratio", 0.5);
	for (int i : {4, 5})
	{
		EXPECT_EQ(entities[i].Kind(), "ARC");
		ExpectNear(entities[i], "r", 2000);
		ExpectNear(entities[i], "cy", 2000);
		ExpectNear(entities[i], "start", 0);
		ExpectNear(entities[i], "end", 90);
	}
	ExpectNear(entities[4], "cx", 12000);
	ExpectNear(entities[5], "cx", 22000);
}

// A filled shape is a solid hatch in the brush colour under a closed
// outline in the pen colour; a null pen leaves only the fill, a hollow brush
// only the outline, FillRect only the fill; a fill of the whole surface is
// the background and stays out.
TEST_F(OutputDxf, FilledShapesHaveHatchAndOutline)
{
	Open();
	MillimetreMapping();
	HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
	HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
	SelectObject(hdc, green);
	SelectObject(hdc, red);
	const POINT arrow[] = {{0, 0}, {600, 300}, {0, 600}};
	Polygon(hdc, arrow, 3);
	Rectangle(hdc, 1000, 1000, 3000, 2000);
	Ellipse(hdc, 5000, 5000, 7000, 7000);
	SelectObject(hdc, GetStockObject(NULL_PEN));
	Polygon(hdc, arrow, 3);
	SelectObject(hdc, GetStockObject(NULL_BRUSH));
	SelectObject(hdc, red);
	Rectangle(hdc, 1000, 1000, 3000, 2000);
	const RECT rc = {0, 0, 3000, 3000};
	FillRect(hdc, &rc, green);
	// Erasing the whole surface paints the background, which CAD has of its own.
	SetMapMode(hdc, MM_TEXT);
	SetViewportOrgEx(hdc, 0, 0, nullptr);
	const RECT rcSurface = {-10, 0, 1200, 1000};
	FillRect(hdc, &rcSurface, green);
	const DxfDump dump = Finish();
	DeleteObject(green);
	DeleteObject(red);

	const struct
	{
		const char* kind;
		const char* rgb;
		const char* edges; // hatch boundary, or "" for an outline
	} expected[] = {
	    {"HATCH", "00FF00", "LineEdge,LineEdge,LineEdge"},
	    {"LWPOLYLINE", "FF0000", ""},
	    {"HATCH", "00FF00", "LineEdge,LineEdge,LineEdge,LineEdge"},
	    {"LWPOLYLINE", "FF0000", ""},
	    {"HATCH", "00FF00", "ArcEdge"},
	    {"CIRCLE", "FF0000", ""},
	    {"HATCH", "00FF00", "LineEdge,LineEdge,LineEdge"},
	    {"LWPOLYLINE", "FF0000", ""},
	    {"HATCH", "00FF00", "LineEdge,LineEdge,LineEdge,LineEdge"},
	};
	const auto entities = dump.Entities();
	ASSERT_EQ(entities.size(), std::size(expected));
	for (std::size_t i = 0; i < entities.size(); ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(entities[i].Kind(), expected[i].kind);
		EXPECT_EQ(entities[i].Get("rgb"), expected[i].rgb);
		if (entities[i].Kind() == "HATCH")
		{
			EXPECT_EQ(entities[i].Get("solid"), "1");
			EXPECT_EQ(entities[i].Get("edges"), expected[i].edges);
		}
		else if (entities[i].Kind() == "LWPOLYLINE")
		{
			EXPECT_EQ(entities[i].Get("closed"), "1");
		}
	}
	EXPECT_EQ(entities[0].Get("points"), "0.0,0.0;600.0,300.0;0.0,600.0");
	EXPECT_EQ(entities[3].Get("points"), "1000.0,1000.0;3000.0,1000.0;3000.0,2000.0;1000.0,2000.0");
	ExpectNear(entities[4], "cx", 6000);
	ExpectNear(entities[4], "r", 1000);
}

// The host's scale and unit: millimetres of the model written as metres.
TEST_F(OutputDxf, HostScaleAndUnits)
{
	ziz::DxfOptions options;
	options.scale = 0.001;
	options.units = ziz::DxfUnits::Metres;
	Open(options);
	MillimetreMapping();
	Line(0, 0, 30000, 5000);
	const DxfDump dump = Finish();

	const auto header = dump.Of("HEADER");
	ASSERT_EQ(header.size(), 1u);
	EXPECT_EQ(header[0].Get("units"), "6");
	const auto lines = dump.Of("LINE");
	ASSERT_EQ(lines.size(), 1u);
	ExpectNear(lines[0], "x2", 30);
	ExpectNear(lines[0], "y2", 5);
}

// Drawn in pixels (y down), the drawing still stands as on the device; with
// the document mapping pinned, pixel-placed objects and pixel-sized texts
// land at their model coordinates and sizes.
TEST_F(OutputDxf, DeviceDrawingTurnsYUpAndPinnedMappingGivesModelCoordinates)
{
	Open();
	Line(10, 20, 110, 20);
	MillimetreMapping();
	ziz::PageTransform document;
	ASSERT_TRUE(ziz::GetPageTransform(hdc, &document));
	EXPECT_EQ(document, (ziz::PageTransform{1000.0 / 30000, 0, 0, -1000.0 / 30000, 100, 900}));
	device->SetDrawingMapping(document);
	SetMapMode(hdc, MM_TEXT);
	SetViewportOrgEx(hdc, 0, 0, nullptr);
	Line(100, 900, 1100, 900); // (0, 0) to (30000, 0) of the document
	// A label sized in pixels, as the kit's fixed texts are: 12 pixels of
	// the document mapping are 360 model units.
	HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
	HGDIOBJ old = SelectObject(hdc, font);
	TextOut(hdc, 400, 600, "label", 5);
	SelectObject(hdc, old);
	DeleteObject(font);
	device->ClearDrawingMapping();
	Line(0, 0, 0, 50);
	const DxfDump dump = Finish();

	const auto lines = dump.Of("LINE");
	ASSERT_EQ(lines.size(), 3u);
	const double expected[][4] = {{10, -20, 110, -20}, {0, 0, 30000, 0}, {0, 0, 0, -50}};
	for (std::size_t i = 0; i < lines.size(); ++i)
	{
		SCOPED_TRACE(i);
		ExpectNear(lines[i], "x1", expected[i][0]);
		ExpectNear(lines[i], "y1", expected[i][1]);
		ExpectNear(lines[i], "x2", expected[i][2]);
		ExpectNear(lines[i], "y2", expected[i][3]);
	}
	const auto texts = dump.Of("TEXT");
	ASSERT_EQ(texts.size(), 1u);
	EXPECT_NEAR(texts[0].Number("height"), 360 * kSansCapPerEm, 360 * kCapTolerance);
	ExpectNear(texts[0], "x", 9000);
	ExpectNear(texts[0], "y", 9000);
}

// Texts: content (Chinese too, in a UTF-8 file version), height through the
// mapping, escapement as rotation, alignment as justification, face as style.
TEST_F(OutputDxf, TextsKeepContentHeightRotationAndJustification)
{
	Open();
	MillimetreMapping();
	const struct
	{
		UINT align;
		int escapement;
		const char* text;
		int halign, valign;
	} cases[] = {
	    {TA_LEFT | TA_TOP, 0, "M = 1250.000", 0, 3},
	    {TA_CENTER | TA_BASELINE, 900, "主梁 1", 1, 0},
	    {TA_RIGHT | TA_BOTTOM, 450, "支座 A", 2, 1},
	    {TA_LEFT | TA_BASELINE, 0, "V (kN)", 0, 0},
	};
	for (const auto& c : cases)
	{
		// A 12-pixel font: 360 model units at 30 units per pixel.
		HFONT font = CreateFont(-12 * 30, 0, c.escapement, c.escapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
		                        0, "Arial");
		HGDIOBJ old = SelectObject(hdc, font);
		SetTextAlign(hdc, c.align);
		SetTextColor(hdc, RGB(0, 0, 255));
		TextOut(hdc, 3000, 6000, c.text, lstrlen(c.text));
		SelectObject(hdc, old);
		DeleteObject(font);
	}
	const DxfDump dump = Finish();

	EXPECT_EQ(dump.Of("HEADER").at(0).Get("version"), "AC1021");
	// The file holds the texts as UTF-8 bytes, not as escapes.
	std::ifstream file(path, std::ios::binary);
	const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	EXPECT_NE(bytes.find("\n主梁 1\n"), std::string::npos);
	const auto texts = dump.Of("TEXT");
	ASSERT_EQ(texts.size(), std::size(cases));
	for (std::size_t i = 0; i < texts.size(); ++i)
	{
		SCOPED_TRACE(cases[i].text);
		EXPECT_EQ(texts[i].Get("text"), cases[i].text);
		EXPECT_NEAR(texts[i].Number("height"), 360 * kSansCapPerEm, 360 * kCapTolerance);
		ExpectNear(texts[i], "rotation", cases[i].escapement / 10.0);
		EXPECT_EQ(texts[i].Number("halign"), cases[i].halign);
		EXPECT_EQ(texts[i].Number("valign"), cases[i].valign);
		const bool aligned = cases[i].halign != 0 || cases[i].valign != 0;
		ExpectNear(texts[i], aligned ? "ax" : "x", 3000);
		ExpectNear(texts[i], aligned ? "ay" : "y", 6000);
		// Chinese goes to the style of the font that has it.
		const bool chinese = static_cast<unsigned char>(cases[i].text[0]) >= 0x80;
		EXPECT_EQ(texts[i].Get("style"), chinese ? "WenQuanYi Micro Hei" : "Arial");
		EXPECT_EQ(texts[i].Get("rgb"), "0000FF");
	}
	ASSERT_NE(dump.Find("STYLE", "name", "Arial"), nullptr);
	EXPECT_EQ(dump.Find("STYLE", "name", "Arial")->Get("face"), "Arial");
	EXPECT_EQ(dump.Find("STYLE", "name", "Arial")->Get("font"), "LiberationSans-Regular.ttf");
	ASSERT_NE(dump.Find("STYLE", "name", "WenQuanYi Micro Hei"), nullptr);
	EXPECT_EQ(dump.Find("STYLE", "name", "WenQuanYi Micro Hei")->Get("font"), "wqy-microhei.ttc");
}

// A text given with line breaks stays one TEXT and the file stays readable.
TEST_F(OutputDxf, ControlCharactersInTextsDoNotBreakTheFile)
{
	Open();
	const char text[] = "line 1\nline 2\r";
	TextOut(hdc, 10, 10, text, lstrlen(text));
	const DxfDump dump = Finish();
	const auto texts = dump.Of("TEXT");
	ASSERT_EQ(texts.size(), 1u);
	EXPECT_EQ(texts[0].Get("text"), "line 1 line 2 ");
}

// Colours as true colour and nearest index where the host asks for true
// colours, one layer per colour unless the host names one, line types for
// dash styles, line weights from pen widths.
TEST_F(OutputDxf, ColoursLayersLineTypesAndWeights)
{
	ziz::DxfOptions options;
	options.trueColours = true;
	Open(options);
	const struct
	{
		int style;
		int width; // device pixels (MM_TEXT)
		COLORREF colour;
		const char* hostLayer;
		const char* layer;
		int aci;
		const char* lineType;
		int lineWeight;
	} cases[] = {
	    {PS_SOLID, 0, RGB(255, 0, 0), "", "COLOUR-FF0000", 1, "CONTINUOUS", 25},
	    {PS_DASH, 0, RGB(0, 0, 255), "", "COLOUR-0000FF", 5, "DASHED", 25},
	    {PS_DOT, 1, RGB(0, 0, 255), "", "COLOUR-0000FF", 5, "DOT", 25},
	    {PS_DASHDOT, 0, RGB(0, 0, 0), "M", "M", 7, "DASHDOT", 25},
	    {PS_DASHDOTDOT, 0, RGB(255, 127, 127), "V", "V", 11, "DIVIDE", 25},
	    {PS_DASH, 4, RGB(128, 128, 128), "LOADS", "LOADS", 8, "CONTINUOUS", 106},
	    {PS_SOLID, 2, RGB(1, 2, 250), "a/b:c", "a_b_c", 5, "CONTINUOUS", 53},
	};
	for (const auto& c : cases)
	{
		device->SetLayer(c.hostLayer);
		HPEN pen = CreatePen(c.style, c.width, c.colour);
		HGDIOBJ old = SelectObject(hdc, pen);
		Line(0, 0, 100, 0);
		SelectObject(hdc, old);
		DeleteObject(pen);
	}
	const DxfDump dump = Finish();

	const auto lines = dump.Of("LINE");
	ASSERT_EQ(lines.size(), std::size(cases));
	for (std::size_t i = 0; i < lines.size(); ++i)
	{
		SCOPED_TRACE(i);
		char rgb[8];
		std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", GetRValue(cases[i].colour), GetGValue(cases[i].colour),
		              GetBValue(cases[i].colour));
		EXPECT_EQ(lines[i].Get("layer"), cases[i].layer);
		EXPECT_EQ(lines[i].Get("rgb"), rgb);
		EXPECT_EQ(lines[i].Number("aci"), cases[i].aci);
		EXPECT_EQ(lines[i].Get("linetype"), cases[i].lineType);
		EXPECT_EQ(lines[i].Number("lineweight"), cases[i].lineWeight);
		EXPECT_NE(dump.Find("LAYER", "name", cases[i].layer), nullptr);
		EXPECT_NE(dump.Find("LTYPE", "name", cases[i].lineType), nullptr);
	}
	// The dash pattern follows the mapping: in pixels here, one unit a pixel.
	EXPECT_NEAR(lines[1].Number("ltscale"), 1.0, kTolerance);
	EXPECT_NEAR(dump.Find("LTYPE", "name", "DASHED")->Number("length"), 24, kTolerance);
	EXPECT_EQ(dump.Find("LAYER", "name", "COLOUR-FF0000")->Get("rgb"), "FF0000");
}

TEST(OutputDxfColours, NearestIndexColour)
{
	const struct
	{
		COLORREF colour;
		int aci;
	} cases[] = {
	    {RGB(0, 0, 0), 7},       {RGB(255, 255, 255), 7},   {RGB(255, 0, 0), 1},   {RGB(255, 255, 0), 2},
	    {RGB(0, 255, 0), 3},     {RGB(0, 255, 255), 4},     {RGB(0, 0, 255), 5},   {RGB(255, 0, 255), 6},
	    {RGB(128, 128, 128), 8}, {RGB(192, 192, 192), 9},   {RGB(255, 63, 0), 20}, {RGB(165, 41, 0), 22},
	    {RGB(51, 51, 51), 250},  {RGB(190, 190, 190), 254}, {RGB(250, 5, 5), 1},   {RGB(130, 1, 1), 14},
	};
	for (const auto& c : cases)
		EXPECT_EQ(ziz::NearestAci(c.colour), c.aci) << std::hex << c.colour;
	// Every index colour finds itself, or an index of the same colour.
	for (int i = 1; i <= 255; ++i)
		EXPECT_EQ(ziz::AciColour(ziz::NearestAci(ziz::AciColour(i))), ziz::AciColour(i)) << i;
}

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

// By default an entity follows its layer: each layer takes the colour most of
// its entities have (black and white as index 7 alone, shown in the contrast
// colour of the CAD background), the entities of that colour are BYLAYER
// and the others keep their own. A host asking for true colours gets every
// entity in its own.
TEST_F(OutputDxf, ColoursFollowTheirLayersUnlessTrueColoursAreAsked)
{
	const COLORREF magenta = RGB(255, 64, 255), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
	const struct
	{
		const char* layer; // "" for one layer per colour
		COLORREF colour;
	} lines[] = {
	    {"", RGB(255, 0, 0)}, {"", white}, {"", black}, {"M", magenta}, {"M", magenta}, {"M", white}, {"M", black},
	};
	const struct
	{
		const char* name;
		int aci;
		const char* rgb;
	} layers[] = {
	    {"COLOUR-FF0000", 1, "FF0000"},
	    {"COLOUR-FFFFFF", 7, "-"},
	    {"COLOUR-000000", 7, "-"},
	    {"M", ziz::NearestAci(magenta), "FF40FF"},
	};
	for (const bool trueColours : {false, true})
	{
		SCOPED_TRACE(trueColours ? "true colours" : "by layer");
		ziz::DxfOptions options;
		options.trueColours = trueColours;
		Open(options);
		for (const auto& line : lines)
		{
			device->SetLayer(line.layer);
			HPEN pen = CreatePen(PS_SOLID, 0, line.colour);
			HGDIOBJ old = SelectObject(hdc, pen);
			Line(0, 0, 100, 0);
			SelectObject(hdc, old);
			DeleteObject(pen);
		}
		const DxfDump dump = Finish();

		for (const auto& layer : layers)
		{
			const DxfRecord* record = dump.Find("LAYER", "name", layer.name);
			ASSERT_NE(record, nullptr) << layer.name;
			EXPECT_EQ(record->Number("aci"), layer.aci) << layer.name;
			EXPECT_EQ(record->Get("rgb"), layer.rgb) << layer.name;
		}
		const auto entities = dump.Of("LINE");
		ASSERT_EQ(entities.size(), std::size(lines));
		for (std::size_t i = 0; i < entities.size(); ++i)
		{
			SCOPED_TRACE(i);
			const COLORREF colour = lines[i].colour;
			const bool inLayerColour = i < 5;
			EXPECT_EQ(entities[i].Number("bylayer"), !trueColours && inLayerColour);
			EXPECT_EQ(entities[i].Number("aci"), ziz::NearestAci(colour));
			char rgb[8];
			std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
			const bool blackOrWhite = colour == white || colour == black;
			EXPECT_EQ(entities[i].Get("rgb"), blackOrWhite && !trueColours ? "-" : rgb);
		}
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

// CAD measures a text by its capitals: the height is the cap height of the
// face that draws it (em or cell height alike), and the style names the
// TrueType file fontconfig draws it with, bold and italic included.
TEST_F(OutputDxf, TextsStandAtCapHeightInTheFontThatDrawsThem)
{
	Open();
	const struct
	{
		const char* face;
		int height; // lfHeight, pixels
		int weight;
		bool italic;
		const char* text;
		const char* style;
		const char* font;
		int bold;
	} cases[] = {
	    {"Arial", -100, FW_NORMAL, false, "M = 1250", "Arial", "LiberationSans-Regular.ttf", 0},
	    {"Arial", -100, FW_BOLD, false, "Span 2", "Arial Bold", "LiberationSans-Bold.ttf", 1},
	    {"Arial", -100, FW_NORMAL, true, "Span 3", "Arial Italic", "LiberationSans-Italic.ttf", 0},
	    {"Courier New", -100, FW_NORMAL, false, "A1", "Courier New", "LiberationMono-Regular.ttf", 0},
	    {"Arial", -100, FW_NORMAL, false, "地面线 Ground line", "WenQuanYi Micro Hei", "wqy-microhei.ttc", 0},
	    {"宋体", -100, FW_NORMAL, false, "主梁", "宋体", "wqy-microhei.ttc", 0},
	    // A cell height holds the internal leading: 2048 / (1854 + 434) of it is the em.
	    {"Arial", 100, FW_NORMAL, false, "V (kN)", "Arial", "LiberationSans-Regular.ttf", 0},
	};
	for (const auto& c : cases)
	{
		HFONT font = CreateFont(c.height, 0, 0, 0, c.weight, c.italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
		HGDIOBJ old = SelectObject(hdc, font);
		TextOut(hdc, 10, 10, c.text, lstrlen(c.text));
		SelectObject(hdc, old);
		DeleteObject(font);
	}
	const DxfDump dump = Finish();

	const auto texts = dump.Of("TEXT");
	ASSERT_EQ(texts.size(), std::size(cases));
	for (std::size_t i = 0; i < texts.size(); ++i)
	{
		SCOPED_TRACE(cases[i].text);
		EXPECT_EQ(texts[i].Get("style"), cases[i].style);
		const DxfRecord* style = dump.Find("STYLE", "name", cases[i].style);
		ASSERT_NE(style, nullptr);
		EXPECT_EQ(style->Get("font"), cases[i].font);
		EXPECT_EQ(style->Number("bold"), cases[i].bold);
		EXPECT_EQ(style->Number("italic"), cases[i].italic ? 1 : 0);
	}
	// Liberation Sans: capitals 1409 of 2048 units an em, a cell 2288.
	EXPECT_NEAR(texts[0].Number("height"), 100 * kSansCapPerEm, 100 * kCapTolerance);
	EXPECT_NEAR(texts[6].Number("height"), 100 * 1409.0 / 2288, 100 * kCapTolerance);
	// Each face by its own capitals: Liberation Mono's are lower than Sans'.
	EXPECT_LT(texts[3].Number("height"), texts[0].Number("height") - 100 * 0.02);
}

// Hatched brushes fill with CAD's line patterns, 8 device pixels apart as
// their tiles are, in the brush colour.
TEST_F(OutputDxf, HatchedBrushesBecomePatternHatches)
{
	Open();
	SelectObject(hdc, GetStockObject(NULL_PEN));
	const struct
	{
		int style;
		const char* pattern;
		const char* angles;
	} cases[] = {
	    {HS_HORIZONTAL, "LINE", "0.0"},   {HS_VERTICAL, "LINE", "90.0"}, {HS_FDIAGONAL, "ANSI31", "135.0"},
	    {HS_BDIAGONAL, "ANSI31", "45.0"}, {HS_CROSS, "NET", "0.0,90.0"}, {HS_DIAGCROSS, "ANSI37", "45.0,135.0"},
	};
	for (const auto& c : cases)
	{
		HBRUSH brush = CreateHatchBrush(c.style, RGB(0, 0, 255));
		HGDIOBJ old = SelectObject(hdc, brush);
		Rectangle(hdc, 0, 0, 100, 50);
		SelectObject(hdc, old);
		DeleteObject(brush);
	}
	const DxfDump dump = Finish();

	EXPECT_EQ(dump.Of("AUDIT").at(0).Get("fixes"), "0");
	const auto hatches = dump.Of("HATCH");
	ASSERT_EQ(hatches.size(), std::size(cases));
	for (std::size_t i = 0; i < hatches.size(); ++i)
	{
		SCOPED_TRACE(cases[i].pattern);
		EXPECT_EQ(hatches[i].Get("solid"), "0");
		EXPECT_EQ(hatches[i].Get("pattern"), cases[i].pattern);
		EXPECT_EQ(hatches[i].Get("pattern_angles"), cases[i].angles);
		EXPECT_NEAR(hatches[i].Number("pattern_spacing"), 8, kTolerance);
		EXPECT_EQ(hatches[i].Get("rgb"), "0000FF");
	}
}

// Figures of no length leave nothing and figures of no area no fill (a
// rectangle flattened to a line leaves the line); repeated points go.
TEST_F(OutputDxf, FiguresOfNoLengthAreLeftOut)
{
	Open();
	Line(10, 10, 10, 10);
	const POINT still[] = {{20, 20}, {20, 20}, {20, 20}};
	Polyline(hdc, still, 3);
	const POINT repeats[] = {{0, 0}, {0, 0}, {50, 0}, {50, 0}};
	Polyline(hdc, repeats, 4);
	SelectObject(hdc, GetStockObject(GRAY_BRUSH));
	const POINT flat[] = {{0, 30}, {40, 30}, {80, 30}};
	Polygon(hdc, flat, 3);
	Rectangle(hdc, 60, 60, 60, 90);
	Ellipse(hdc, 70, 70, 70, 70);
	const RECT empty = {5, 5, 5, 40};
	FillRect(hdc, &empty, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
	const DxfDump dump = Finish();

	const auto entities = dump.Entities();
	ASSERT_EQ(entities.size(), 3u);
	EXPECT_EQ(entities[1].Kind(), "LWPOLYLINE");
	EXPECT_EQ(entities[1].Get("points"), "0.0,-30.0;40.0,-30.0;80.0,-30.0");
	const double expected[][4] = {{0, 0, 50, 0}, {}, {60, -60, 60, -90}};
	for (std::size_t i : {0, 2})
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(entities[i].Kind(), "LINE");
		ExpectNear(entities[i], "x1", expected[i][0]);
		ExpectNear(entities[i], "y1", expected[i][1]);
		ExpectNear(entities[i], "x2", expected[i][2]);
		ExpectNear(entities[i], "y2", expected[i][3]);
	}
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
