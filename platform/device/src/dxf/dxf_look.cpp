// The look of the DXF device's entities: clean names and texts, colour
// layers, line types and weights.
#include "dxf_look.h"

#include <glib.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace ziz::dxf
{
namespace
{

// Valid UTF-8, each control character (C0 and DEL) replaced: a group value
// ends at the line's end, so a line break would cut the file's structure.
std::string CleanUtf8(const std::string& text, char replacement)
{
	std::string clean = text;
	for (char& c : clean)
		if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
			c = replacement;
	if (g_utf8_validate(clean.data(), static_cast<gssize>(clean.size()), nullptr))
		return clean;
	gchar* valid = g_utf8_make_valid(clean.data(), static_cast<gssize>(clean.size()));
	clean = valid;
	g_free(valid);
	return clean;
}

} // namespace

std::string SafeName(const std::string& name)
{
	std::string safe = CleanUtf8(name, '_');
	for (char& c : safe)
		if (std::strchr("<>/\\\":;?*|=`", c) != nullptr)
			c = '_';
	return safe;
}

std::string SafeText(const std::string& text)
{
	return CleanUtf8(text, ' ');
}

std::string ColourLayerName(Colour colour)
{
	char name[16];
	std::snprintf(name, sizeof name, "COLOUR-%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
	return name;
}

int NearestLineWeight(double hundredths)
{
	static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
	                                   53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
	int best = kWeights[0];
	for (int weight : kWeights)
		if (std::fabs(weight - hundredths) < std::fabs(best - hundredths))
			best = weight;
	return best;
}

const char* LineTypeName(const PenState& pen, LineTypeDef* def)
{
	if (pen.width >= 1.5)
		return "CONTINUOUS";
	switch (pen.style)
	{
	case PenStyle::Dash:
		*def = {"Dashed __ __ __", {18, -6}};
		return "DASHED";
	case PenStyle::Dot:
		*def = {"Dotted . . . .", {3, -3}};
		return "DOT";
	case PenStyle::DashDot:
		*def = {"Dash dot __ . __ .", {9, -6, 3, -6}};
		return "DASHDOT";
	case PenStyle::DashDotDot:
		*def = {"Divide __ . . __ . .", {9, -3, 3, -3, 3, -3}};
		return "DIVIDE";
	default:
		return "CONTINUOUS";
	}
}

} // namespace ziz::dxf
