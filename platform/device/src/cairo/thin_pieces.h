// The stretches of a thin polyline (its segments, or the parts of them its
// dash pattern keeps) and their drawing, quad by quad, with the coverage
// where two stretches meet summed before it is blended.
#pragma once

#include "figure_geometry.h"
#include "thin_painter.h"

#include <memory_resource>
#include <vector>

namespace ziz::thin
{

// A stretch of the line drawn as one quad, and whether it meets the stretch
// before and after it in a joint.
struct Piece
{
	Point a, b;
	bool joinStart, joinEnd;
};

// The stretches a line draws: its segments, or the parts of them its dash
// pattern keeps, a dash going on round a vertex joined there.
void MakePieces(const std::pmr::vector<Point>& points, bool closed, const figure::DashLengths* dash, double scale,
                double offset, std::pmr::vector<Piece>& pieces);

// Draws the pieces with a pen `width` pixels wide in `colour`; scratch
// memory from `memory`.
void DrawPieces(const Target& target, const std::pmr::vector<Piece>& pieces, double width, Colour colour,
                std::pmr::memory_resource* memory);

} // namespace ziz::thin
