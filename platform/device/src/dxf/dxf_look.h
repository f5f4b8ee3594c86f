// The look of the DXF device's entities: names and texts the file can hold,
// the layer of a colour, and a pen's line type and weight. Private to the
// DXF device.
#pragma once

#include <ziz/device.h>

#include "dxf_drawing.h"

#include <string>

namespace ziz::dxf
{

// DXF names may not hold the characters <>/\":;?*|=` nor control
// characters: each becomes '_', and bytes that are not UTF-8 U+FFFD.
std::string SafeName(const std::string& name);
// A text value of one line: control characters become spaces.
std::string SafeText(const std::string& text);
// The layer of the entities of one colour when the host names none.
std::string ColourLayerName(Colour colour);

// The standard line weight nearest to `hundredths` of a millimetre.
int NearestLineWeight(double hundredths);
// The line type of a pen, with its pattern in device pixels in *def. Only
// one-pixel pens keep their dashes, as on the other devices.
const char* LineTypeName(const PenState& pen, LineTypeDef* def);

} // namespace ziz::dxf
