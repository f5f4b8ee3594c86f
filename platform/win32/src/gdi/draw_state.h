// What a DC hands its device with each primitive: device points and the
// state in force, translated from GDI's terms to the device interface's.
#pragma once

#include "gdi_table.h"

namespace ziz::gdi
{

// The state in force, valid until the DC's next primitive.
const DrawState& StateFor(Dc& dc);
BrushState BrushFor(const GdiObject& brush);
FontState FontFor(const DcState& s);
// `count` logical points and their device counterparts.
Figure FigureOf(const DcState& s, const POINT* points, int count);
// The same in the DC's own figure, valid until its next primitive.
const Figure& FigureOf(Dc& dc, const POINT* points, int count);

} // namespace ziz::gdi
