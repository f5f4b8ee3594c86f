// A thin curve's stroke drawn as one outline: the union of its pieces' quads
// and of the miters where they join, as cairo fills the polygon its stroker
// makes, sampled at cairo's 15 rows a pixel. Each pixel is blended once, so
// a curve of many short pieces (an ellipse's flattened outline), which
// overlap one another at every vertex, gets cairo's picture where summing
// the pieces pixel by pixel would blend some twice.
#pragma once

#include "thin_pieces.h"

#include <array>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace ziz::thin
{

// Draws the pieces with a pen `width` pixels wide in `colour` as one
// outline; scratch memory from `memory`.
void DrawOutline(const Target& target, const std::pmr::vector<Piece>& pieces, double width, Colour colour,
                 std::pmr::memory_resource* memory);

// The coverage of the small solid outlines drawn last on a surface, each
// kept in the outline's own pixels: a frame of many equal numbered circles
// computes one circle's coverage once. Every small outline is drawn from its
// mask, kept or new, so the pixels never depend on what was drawn before.
class OutlineMasks
{
public:
	// Draws the outline through `centres` (pixel centres, as cairo's path)
	// as DrawOutline does, and returns true; false, having drawn nothing,
	// for an outline too large for a mask.
	bool Draw(const Target& target, const std::pmr::vector<Point>& centres, bool closed, double width, Colour colour,
	          std::pmr::memory_resource* memory);

private:
	static constexpr int kMargin = 3;   // pixels round the points
	static constexpr int kMaxSide = 64; // pixels

	struct Mask
	{
		std::vector<Point> shape; // in the mask's pixels
		bool closed = false;
		double width = 0;
		int side = 0;
		std::vector<std::uint8_t> alpha; // side × side, row by row
	};
	std::array<Mask, 8> m_masks;
	std::size_t m_next = 0;
};

} // namespace ziz::thin
