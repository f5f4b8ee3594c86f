// A laid-out text kept as its glyphs (see ShapedRun in text_engine.h).
#pragma once

#include "text_engine.h"

namespace ziz::text
{

// The glyphs of a layout where pango_cairo_show_layout puts them from the
// current point; not drawable (only the layout draws it) for a layout of
// several lines, of unknown glyphs or with run offsets, and for one that is
// not `plain` (underlined or struck out). The fonts of its stretches carry
// a reference each.
ShapedRun ShapeRun(PangoLayout* layout, bool plain);

} // namespace ziz::text
