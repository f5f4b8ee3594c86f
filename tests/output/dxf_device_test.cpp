// The DXF device: paintings through a DC, written and read back with ezdxf.
// Here the entities of each primitive, fills, mappings, colours, layers,
// line types and hatches; texts and the file itself have files of their own.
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

} // namespace
