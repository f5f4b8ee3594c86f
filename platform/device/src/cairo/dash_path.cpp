#include "dash_path.h"

#include "cairo_handles.h"
#include "figure_geometry.h"
#include "thin_pieces.h"

#include <array>
#include <memory_resource>

namespace ziz::stroke
{
namespace
{

using thin::Piece;
using thin::Point;

// Adds the dashes of one part of the path (its points without repeats) to
// the context's path.
void AddDashes(cairo_t* cr, const std::pmr::vector<Point>& points, bool closed, const figure::DashLengths& dash,
               double scale, double offset, std::pmr::vector<Piece>& pieces)
{
	if (points.size() < 2)
		return;
	thin::MakePieces(points, closed, &dash, scale, offset, pieces);
	if (pieces.empty())
		return;
	// A dash that goes on round the first vertex of a closed part starts at
	// the last piece that does not continue one: the path starts there.
	std::size_t first = 0;
	while (first < pieces.size() && pieces[first].joinStart)
		++first;
	const bool round = first == pieces.size(); // one dash all the way round
	if (round)
		first = 0;
	for (std::size_t k = 0; k < pieces.size(); ++k)
	{
		const Piece& p = pieces[(first + k) % pieces.size()];
		if (k == 0 || !p.joinStart)
			cairo_move_to(cr, p.a.x, p.a.y);
		cairo_line_to(cr, p.b.x, p.b.y);
	}
	if (round)
		cairo_close_path(cr);
}

} // namespace

bool DashesHere(cairo_t* cr)
{
	switch (cairo_surface_get_type(cairo_get_target(cr)))
	{
	case CAIRO_SURFACE_TYPE_PDF:
	case CAIRO_SURFACE_TYPE_PS:
	case CAIRO_SURFACE_TYPE_SVG:
		return false;
	default:
		return true;
	}
}

void DashPath(cairo_t* cr, PenStyle style, double scale, double offset)
{
	const handle::Path path(cairo_copy_path_flat(cr));
	cairo_new_path(cr);
	if (path->status != CAIRO_STATUS_SUCCESS)
		return;
	const figure::DashLengths dash = figure::DashPattern(style);
	// Scratch memory on the stack for all but the longest paths.
	std::array<std::byte, 8192> arena;
	std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
	std::pmr::vector<Point> points(&memory);
	std::pmr::vector<Piece> pieces(&memory);
	const auto add = [&](const Point& p) {
		if (points.empty() || p.x != points.back().x || p.y != points.back().y)
			points.push_back(p);
	};
	const auto flush = [&](bool closed) {
		if (closed && points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
			points.pop_back();
		AddDashes(cr, points, closed, dash, scale, offset, pieces);
		points.clear();
	};
	for (int i = 0; i < path->num_data; i += path->data[i].header.length)
	{
		const cairo_path_data_t& d = path->data[i];
		switch (d.header.type)
		{
		case CAIRO_PATH_MOVE_TO:
			flush(false);
			add({path->data[i + 1].point.x, path->data[i + 1].point.y});
			break;
		case CAIRO_PATH_LINE_TO:
			add({path->data[i + 1].point.x, path->data[i + 1].point.y});
			break;
		case CAIRO_PATH_CLOSE_PATH: {
			const Point start = points.empty() ? Point{} : points.front();
			flush(true);
			add(start); // cairo goes on from the part's start
			break;
		}
		case CAIRO_PATH_CURVE_TO: // a flat copy has none
			break;
		}
	}
	flush(false);
}

} // namespace ziz::stroke
