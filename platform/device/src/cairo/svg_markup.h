// The SVG device's markup: numbers, colours and text as XML takes them,
// font families as CSS lists, and the attributes and elements of its
// figures. Geometry follows the cairo device's rules (figure_geometry.h).
#pragma once

#include "figure_geometry.h"

#include <ziz/device.h>

#include <string>
#include <string_view>
#include <vector>

namespace ziz::svg
{

using figure::Box;

// A coordinate to a thousandth of a pixel, without trailing zeros.
std::string Num(double v);
// A colour as #rrggbb.
std::string Hex(Colour colour);
// Text as XML character data or an attribute value: markup characters
// escaped, and what XML cannot hold replaced by U+FFFD.
std::string Escaped(std::string_view utf8);
// The font-family list of a face: the host's name, then the families it is
// drawn with here, then the generic family of its kind.
std::string FamilyList(const std::string& face);
// A reader shows the face as here: a standard face, or one not installed
// here either.
bool ReadersHaveFace(const std::string& face);

// The period of a styled pen's pattern, 0 for one that draws solid.
double DashPeriod(const PenState& pen);
// Path data through the pixel centres of device points.
std::string PathData(const std::vector<DevicePoint>& points, bool closed);
// A <path> of path data, its attributes still open.
std::string PathElement(const std::string& d);
// A <rect> of a box, its attributes still open.
std::string RectElement(const Box& b);
// The stroke of a pen in a colour: width, ends and joins, dashes.
std::string StrokeAttributes(const PenState& pen, Colour colour, bool dashed, double dashOffset);

} // namespace ziz::svg
