// A thin curve's stroke drawn as one outline: the union of its pieces' quads
// and of the miters where they join, as cairo fills the polygon its stroker
// makes, sampled at cairo's 15 rows a pixel. Each pixel is blended once, so
// a curve of many short pieces (an ellipse's flattened outline), which
// overlap one another at every vertex, gets cairo's picture where summing
// the pieces pixel by pixel would blend some twice.
#pragma once

#include "thin_pieces.h"

#include <memory_resource>
#include <vector>

namespace ziz::thin
{

// Draws the pieces with a pen `width` pixels wide in `colour` as one
// outline; scratch memory from `memory`.
void DrawOutline(const Target& target, const std::pmr::vector<Piece>& pieces, double width, Colour colour,
                 std::pmr::memory_resource* memory);

} // namespace ziz::thin
