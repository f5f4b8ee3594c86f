#include "thin_outline.h"

#include "thin_coverage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ziz::thin
{
namespace
{

// Where a sample row crosses a convex shape, or the union of some.
struct Span
{
	double xl, xr;
};

// A convex polygon of the outline (a piece's quad or a joint's miter): its
// corners in the pool, and the rows [y0, y1) it spans.
struct Shape
{
	double y0, y1;
	std::size_t first, count;
};

class Outline
{
public:
	explicit Outline(std::pmr::memory_resource* memory)
	    : m_corners(memory)
	    , m_shapes(memory)
	{
	}

	// Adds a convex polygon, its corners kept to cairo's 24.8 fixed point.
	void Add(std::initializer_list<Point> corners)
	{
		Shape shape{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
		            m_corners.size(), corners.size()};
		for (const Point& p : corners)
		{
			const Point q{Fixed(p.x), Fixed(p.y)};
			m_corners.push_back(q);
			shape.y0 = std::min(shape.y0, q.y), shape.y1 = std::max(shape.y1, q.y);
			m_x0 = std::min(m_x0, q.x), m_x1 = std::max(m_x1, q.x);
		}
		if (shape.y0 < shape.y1)
			m_shapes.push_back(shape);
	}

	// The miter outside the turn from a piece running along `in` to one
	// running along `out` (both of length 1) at `vertex`: the turns a thin
	// line keeps are at most right angles, far inside cairo's miter limit.
	void AddMiter(const Point& vertex, const Point& in, const Point& out, double half)
	{
		const double cross = in.x * out.y - in.y * out.x;
		if (cross == 0)
			return;
		const double side = cross > 0 ? -half : half;
		const Point n1{-in.y * side, in.x * side}, n2{-out.y * side, out.x * side};
		const double reach = 1 + (in.x * out.x + in.y * out.y);
		if (!(reach > 0))
			return;
		const Point tip{vertex.x + (n1.x + n2.x) / reach, vertex.y + (n1.y + n2.y) / reach};
		Add({vertex, {vertex.x + n1.x, vertex.y + n1.y}, tip, {vertex.x + n2.x, vertex.y + n2.y}});
	}

	// Calls sink(column, row, coverage) for every pixel of the columns
	// [left, right) and rows [top, bottom) the outline covers.
	template <class Sink>
	void Raster(RowCover& cover, std::pmr::memory_resource* memory, int left, int right, int top, int bottom,
	            Sink&& sink)
	{
		if (m_shapes.empty())
			return;
		std::sort(m_shapes.begin(), m_shapes.end(), [](const Shape& a, const Shape& b) { return a.y0 < b.y0; });
		double yEnd = -std::numeric_limits<double>::infinity();
		for (const Shape& s : m_shapes)
			yEnd = std::max(yEnd, s.y1);
		const int rowFirst = std::max(top, static_cast<int>(std::floor(m_shapes.front().y0)));
		const int rowLast = std::min(bottom - 1, static_cast<int>(std::ceil(yEnd)) - 1);
		const double clipLeft = std::max<double>(left, m_x0), clipRight = std::min<double>(right, m_x1);
		if (rowFirst > rowLast || !(clipLeft < clipRight))
			return;
		cover.Reset(static_cast<int>(std::floor(clipLeft)), static_cast<int>(std::floor(clipRight)) + 1);
		std::pmr::vector<const Shape*> active(memory);
		std::pmr::vector<Span> spans(memory);
		std::size_t next = 0;
		for (int row = rowFirst; row <= rowLast; ++row)
		{
			while (next < m_shapes.size() && m_shapes[next].y0 < row + 1)
				active.push_back(&m_shapes[next++]);
			std::erase_if(active, [row](const Shape* s) { return s->y1 <= row; });
			int c0 = std::numeric_limits<int>::max(), c1 = std::numeric_limits<int>::min();
			for (int sample = 0; sample < kSampleRows; ++sample)
			{
				const double y = row + (sample + 0.5) / kSampleRows;
				spans.clear();
				for (const Shape* s : active)
					if (y >= s->y0 && y < s->y1)
					{
						const Span span = Across(*s, y);
						if (span.xl < span.xr)
							spans.push_back(span);
					}
				std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.xl < b.xl; });
				for (std::size_t i = 0; i < spans.size();)
				{
					double xl = spans[i].xl, xr = spans[i].xr;
					for (++i; i < spans.size() && spans[i].xl <= xr; ++i)
						xr = std::max(xr, spans[i].xr);
					xl = std::max(xl, clipLeft), xr = std::min(xr, clipRight);
					if (!(xl < xr))
						continue;
					cover.Add(xl, xr);
					c0 = std::min(c0, static_cast<int>(std::floor(xl)));
					c1 = std::max(c1, static_cast<int>(std::floor(xr)));
				}
			}
			if (c0 <= c1)
				cover.Emit(row, c0, std::min(c1, right - 1), sink);
		}
	}

private:
	// The convex shape's extent along the sample row y.
	Span Across(const Shape& s, double y) const
	{
		double xl = std::numeric_limits<double>::infinity(), xr = -xl;
		for (std::size_t i = 0; i < s.count; ++i)
		{
			const Point& a = m_corners[s.first + i];
			const Point& b = m_corners[s.first + (i + 1) % s.count];
			if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y))
				continue;
			const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
			xl = std::min(xl, x), xr = std::max(xr, x);
		}
		return {xl, xr};
	}

	std::pmr::vector<Point> m_corners;
	std::pmr::vector<Shape> m_shapes;
	double m_x0 = std::numeric_limits<double>::infinity(), m_x1 = -std::numeric_limits<double>::infinity();
};

Point Direction(const Piece& p)
{
	const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
	const double length = std::hypot(dx, dy);
	return {dx / length, dy / length};
}

} // namespace

void DrawOutline(const Target& target, const std::pmr::vector<Piece>& pieces, double width, Colour colour,
                 std::pmr::memory_resource* memory)
{
	const double half = width / 2;
	Outline outline(memory);
	std::pmr::vector<Piece> drawn(memory);
	for (const Piece& p : pieces)
		if (p.a.x != p.b.x || p.a.y != p.b.y)
			drawn.push_back(p);
	for (std::size_t k = 0; k < drawn.size(); ++k)
	{
		const Piece& p = drawn[k];
		const Point u = Direction(p);
		const Point n{-u.y * half, u.x * half};
		outline.Add({{p.a.x + n.x, p.a.y + n.y}, {p.b.x + n.x, p.b.y + n.y}, {p.b.x - n.x, p.b.y - n.y},
		             {p.a.x - n.x, p.a.y - n.y}});
		// The joint with the next piece, round the end for a closed line.
		const Piece& q = drawn[(k + 1) % drawn.size()];
		if (p.joinEnd && q.joinStart && &q != &p && p.b.x == q.a.x && p.b.y == q.a.y)
			outline.AddMiter(p.b, u, Direction(q), half);
	}
	const Painter painter(target, colour);
	RowCover cover(memory);
	outline.Raster(cover, memory, target.left, target.right, target.top, target.bottom,
	               [&painter](int x, int y, double c) { painter.Blend(x, y, c); });
}

} // namespace ziz::thin
