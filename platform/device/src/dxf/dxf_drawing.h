// The DXF drawing as the device gathers it: entities in drawing units and
// the tables (layers, line types, text styles) they refer to. The file is
// written from it in one go, because DXF puts every table before the
// entities that use it.
#pragma once

#include <ziz/dxf_device.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ziz::dxf
{

constexpr double kPi = 3.14159265358979323846;

struct Point
{
	double x = 0;
	double y = 0;
};

// What every entity carries besides its geometry.
struct Look
{
	std::string layer;
	Colour colour = 0;
	std::string lineType = "CONTINUOUS";
	double lineTypeScale = 1.0; // drawing units per pattern unit (a device pixel)
	int lineWeight = 25;        // hundredths of a millimetre, one of the standard weights; -1 by layer
};

struct Line
{
	Point from, to;
};

struct Polyline
{
	std::vector<Point> points;
	bool closed = false;
};

struct Circle
{
	Point centre;
	double radius = 0;
};

struct Arc
{
	Point centre;
	double radius = 0;
	double startDegrees = 0; // counter-clockwise from start to end
	double endDegrees = 0;
};

struct Ellipse
{
	Point centre;
	Point majorAxis; // from the centre to the end of the major axis
	double ratio = 1;
	double startParameter = 0; // radians, counter-clockwise
	double endParameter = 0;
};

// A fill: the area inside a closed boundary of straight edges, or a circle
// or ellipse, solid or hatched with parallel lines.
struct Fill
{
	std::variant<Polyline, Circle, Ellipse> boundary;
	int hatch = -1;     // HS_* of a hatched brush; -1 fills solid
	double spacing = 0; // drawing units between a hatch's lines
};

enum class HorizontalJust
{
	Left = 0,
	Centre = 1,
	Right = 2
};
enum class VerticalJust
{
	Baseline = 0,
	Bottom = 1,
	Middle = 2,
	Top = 3
};

struct Text
{
	Point at;
	double height = 1;
	double rotationDegrees = 0;
	HorizontalJust horizontal = HorizontalJust::Left;
	VerticalJust vertical = VerticalJust::Baseline;
	std::string content; // UTF-8
	std::string style;
	double width = 0; // the advance along the baseline, for the drawing's extents
};

struct Dot
{
	Point at;
};

using Geometry = std::variant<Line, Polyline, Circle, Arc, Ellipse, Fill, Text, Dot>;

struct Entity
{
	Geometry geometry;
	Look look;
};

struct LineTypeDef
{
	std::string description;
	std::vector<double> pattern; // dash > 0, gap < 0, in pattern units
};

// A text style: the TrueType font that draws its texts.
struct TextStyle
{
	std::string family; // as fontconfig names it
	std::string file;   // the font file's name, without its folder
	bool bold = false;
	bool italic = false;
};

struct Drawing
{
	DxfUnits units = DxfUnits::Millimetres;
	bool trueColours = false; // every entity its own colour, none by layer
	double aspect = 1;        // width over height of the device, for the opening view
	std::vector<Entity> entities;
	std::map<std::string, TextStyle> styles;
	std::map<std::string, LineTypeDef> lineTypes;
};

// Writes the drawing to `path` with dxflib. False, with errorOut set, when
// the file could not be opened or was not written completely.
bool WriteDrawing(const Drawing& drawing, const std::string& path, std::string& errorOut);

} // namespace ziz::dxf
