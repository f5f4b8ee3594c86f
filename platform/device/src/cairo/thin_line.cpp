#include "thin_line.h"

#include "figure_geometry.h"
#include "glyph_compositor.h"
#include "thin_outline.h"
#include "thin_painter.h"
#include "thin_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory_resource>

namespace ziz::thin
{
namespace
{

// Pens from this width on have round ends and joins, which cairo draws.
constexpr double kMaxWidth = 1.5;

bool Whole(double v)
{
	return v == std::floor(v) && std::abs(v) < (1 << 24);
}

bool Covered(cairo_t* cr, Target& t)
{
	if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
	    cairo_get_antialias(cr) != CAIRO_ANTIALIAS_DEFAULT)
		return false;
	cairo_surface_t* target = cairo_get_target(cr);
	if (!IsRgb24Image(target))
		return false;
	cairo_matrix_t m;
	cairo_get_matrix(cr, &m);
	if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || m.x0 != 0 || m.y0 != 0)
		return false;
	double scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
	cairo_surface_get_device_scale(target, &scaleX, &scaleY);
	cairo_surface_get_device_offset(target, &offsetX, &offsetY);
	if (scaleX != 1 || scaleY != 1 || !Whole(offsetX) || !Whole(offsetY))
		return false;
	// Only the surface's window (a band's rows), and only where the clip
	// holds all of it.
	const GlyphWindow window = WindowOf(target);
	if (!ClipHoldsWindow(cr, window))
		return false;
	t.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
	t.stride = cairo_image_surface_get_stride(target) / 4;
	t.originX = static_cast<int>(offsetX);
	t.originY = static_cast<int>(offsetY);
	t.left = window.left - t.originX;
	t.top = window.top - t.originY;
	t.right = window.right - t.originX;
	t.bottom = window.bottom - t.originY;
	return true;
}

// Whether the line turns by more than a right angle somewhere. Where it
// turns less, the pieces' overlap inside the turn is near the miter outside
// it and summing them is close to cairo's join; sharper turns have long
// miters, which cairo draws.
bool SharpTurn(const std::pmr::vector<Point>& points, bool closed)
{
	const std::size_t n = points.size();
	const std::size_t turns = closed ? n : n < 2 ? 0 : n - 2;
	for (std::size_t i = 0; i < turns && n > 2; ++i)
	{
		const Point& a = points[i];
		const Point& v = points[(i + 1) % n];
		const Point& b = points[(i + 2) % n];
		if ((v.x - a.x) * (b.x - v.x) + (v.y - a.y) * (b.y - v.y) < 0)
			return true;
	}
	return false;
}

// Strokes the line through `centres` (repeated points taken out): as single
// quads, or as one outline for a curve's many short pieces.
bool StrokeCentres(cairo_t* cr, const Target& target, std::pmr::vector<Point>& centres, bool closed,
                   const DrawState& state, double dashOffset, bool outline, OutlineMasks* masks,
                   std::pmr::memory_resource* memory)
{
	const PenState& pen = state.pen;
	if (closed && centres.size() > 1 && centres.front().x == centres.back().x && centres.front().y == centres.back().y)
		centres.pop_back();
	if (SharpTurn(centres, closed))
		return false;
	cairo_new_path(cr);
	if (centres.size() < 2)
		return true; // butt ends: a line without length draws nothing
	cairo_surface_t* surface = cairo_get_target(cr);
	cairo_surface_flush(surface);
	const double width = std::max(1.0, pen.width);
	const auto draw = [&](const std::pmr::vector<Piece>& pieces, Colour colour) {
		if (outline)
			DrawOutline(target, pieces, width, colour, memory);
		else
			DrawPieces(target, pieces, width, colour, memory);
	};
	if (outline && masks && !figure::IsStyled(pen) && masks->Draw(target, centres, closed, width, pen.colour, memory))
	{
		cairo_surface_mark_dirty(surface);
		return true;
	}
	std::pmr::vector<Piece> pieces(memory);
	if (figure::IsStyled(pen))
	{
		if (state.bkOpaque)
		{
			MakePieces(centres, closed, nullptr, 1, 0, pieces);
			draw(pieces, state.bkColour);
		}
		const figure::DashLengths dash = figure::DashPattern(pen.style);
		MakePieces(centres, closed, &dash, pen.widened ? pen.width : 1, dashOffset, pieces);
	}
	else
	{
		MakePieces(centres, closed, nullptr, 1, 0, pieces);
	}
	draw(pieces, pen.colour);
	cairo_surface_mark_dirty(surface);
	return true;
}

// Adds a point of the line unless it repeats the last.
void AddCentre(std::pmr::vector<Point>& centres, const Point& c)
{
	if (centres.empty() || c.x != centres.back().x || c.y != centres.back().y)
		centres.push_back(c);
}

} // namespace

bool Handles(const PenState& pen)
{
	return !pen.IsNull() && pen.width < kMaxWidth;
}

// Scratch memory on the stack for all but the longest lines: no allocation
// per line, and nothing kept by the thread (kept memory would need
// destructors at thread exit, which pin the library).
bool Stroke(cairo_t* cr, const std::vector<DevicePoint>& points, bool closed, const DrawState& state, double dashOffset)
{
	Target target;
	if (!Handles(state.pen) || !Covered(cr, target))
		return false;
	std::array<std::byte, 16384> arena;
	std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
	std::pmr::vector<Point> centres(&memory);
	for (const DevicePoint& p : points)
		AddCentre(centres, {Fixed(figure::Centre(p.x)), Fixed(figure::Centre(p.y))});
	return StrokeCentres(cr, target, centres, closed, state, dashOffset, false, nullptr, &memory);
}

bool StrokeCurve(cairo_t* cr, const cairo_path_t& flat, bool closed, const DrawState& state, OutlineMasks* masks)
{
	Target target;
	if (!Handles(state.pen) || flat.status != CAIRO_STATUS_SUCCESS || !Covered(cr, target))
		return false;
	std::array<std::byte, 16384> arena;
	std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
	std::pmr::vector<Point> centres(&memory);
	for (int i = 0; i < flat.num_data; i += flat.data[i].header.length)
	{
		const cairo_path_data_t& element = flat.data[i];
		switch (element.header.type)
		{
		case CAIRO_PATH_MOVE_TO:
			if (!centres.empty())
				return false; // one outline only
			[[fallthrough]];
		case CAIRO_PATH_LINE_TO:
			AddCentre(centres, {Fixed(flat.data[i + 1].point.x), Fixed(flat.data[i + 1].point.y)});
			break;
		case CAIRO_PATH_CLOSE_PATH:
			break;
		default:
			return false; // not flat
		}
	}
	return StrokeCentres(cr, target, centres, closed, state, 0, true, masks, &memory);
}

} // namespace ziz::thin
