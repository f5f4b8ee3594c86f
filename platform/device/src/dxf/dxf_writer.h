// What the files writing a drawing share: its extents, its layers' colours,
// and the sections written in files of their own. Private to the DXF writer.
#pragma once

#include "dxf_drawing.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <map>
#include <string>

namespace ziz::dxf
{

// ACI 256: the entity takes its layer's colour.
constexpr int kByLayer = 256;

// The box around everything drawn.
struct Extents
{
	Point min{1, 1}, max{0, 0}; // empty until a point is added
	bool IsEmpty() const { return min.x > max.x; }
	void Add(const Point& p)
	{
		if (IsEmpty())
			min = max = p;
		min = {std::min(min.x, p.x), std::min(min.y, p.y)};
		max = {std::max(max.x, p.x), std::max(max.y, p.y)};
	}
	void Add(const Point& centre, double rx, double ry)
	{
		Add({centre.x - rx, centre.y - ry});
		Add({centre.x + rx, centre.y + ry});
	}
};

// The box around every entity; the origin alone for an empty drawing
// (dxf_extents.cpp).
Extents DrawingExtents(const Drawing& drawing);

// A point's three coordinates, x at group `code` (dxf_file.cpp).
void WritePoint(DL_WriterA& dw, int code, const Point& p);

// Each layer's colour: the one most of its entities have (the first of
// those in a tie) (dxf_entities.cpp).
std::map<std::string, Colour> LayerColours(const Drawing& drawing);
// The true colour a layer or an entity of its own colour carries: none (-1)
// for black and white.
int ShownTrueColour(Colour colour);

// The ENTITIES section (dxf_entities.cpp).
void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing, const std::map<std::string, Colour>& layers);
// The OBJECTS section: dictionaries, plot styles, multiline style and the
// layouts (dxf_objects.cpp).
void WriteObjects(DL_WriterA& dw, const Extents& extents);

} // namespace ziz::dxf
