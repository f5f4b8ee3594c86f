#include "thin_outline.h"

#include "thin_coverage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ziz::thin
{
namespace
{

// Where in a pixel row its sample rows lie.
constexpr auto kSampleOffset = [] {
	std::array<double, kSampleRows> offsets{};
	for (int i = 0; i < kSampleRows; ++i)
		offsets[static_cast<std::size_t>(i)] = (i + 0.5) / kSampleRows;
	return offsets;
}();

// An edge of the outline, x = x0 + (y - y0) g over [y0, y1), and what it
// adds to the winding number of the points right of it.
struct Edge
{
	double y0, y1, x0, g;
	int winding;
};

// Where a sample row crosses an edge.
struct Crossing
{
	double x;
	int winding;
};

// The outline as closed contours, all wound the same way, filled by the
// nonzero rule: where contours overlap, the pixel is covered once.
class Outline
{
public:
	explicit Outline(std::pmr::memory_resource* memory)
	    : m_edges(memory)
	{
	}

	// Adds a closed contour, its corners kept to cairo's 24.8 fixed point,
	// wound so that its inside counts `sign` whichever way its corners run:
	// 1 for a shape, -1 for a hole in one.
	void AddContour(const Point* corners, std::size_t n, int sign)
	{
		double area = 0;
		for (std::size_t i = 0; i < n; ++i)
		{
			const Point& a = corners[i];
			const Point& b = corners[(i + 1) % n];
			area += a.x * b.y - b.x * a.y;
		}
		const int wound = area < 0 ? -sign : sign;
		for (std::size_t i = 0; i < n; ++i)
		{
			const Point a{Fixed(corners[i].x), Fixed(corners[i].y)};
			const Point b{Fixed(corners[(i + 1) % n].x), Fixed(corners[(i + 1) % n].y)};
			m_x0 = std::min(m_x0, a.x), m_x1 = std::max(m_x1, a.x);
			if (a.y == b.y)
				continue;
			const Point& upper = a.y < b.y ? a : b;
			const Point& lower = a.y < b.y ? b : a;
			m_edges.push_back(
			    {upper.y, lower.y, upper.x, (lower.x - upper.x) / (lower.y - upper.y), a.y < b.y ? wound : -wound});
		}
	}

	// Calls sink(column, row, coverage) for every pixel of the columns
	// [left, right) and rows [top, bottom) the outline covers: the mean over
	// the pixel's sample rows of the width covered there. The crossings are
	// gathered edge by edge into their sample rows first (a counting sort),
	// so that a sample row meets only the few edges that cross it.
	template <class Sink>
	void Raster(std::pmr::memory_resource* memory, int left, int right, int top, int bottom, Sink&& sink)
	{
		if (m_edges.empty())
			return;
		double y0 = std::numeric_limits<double>::infinity(), y1 = -y0;
		for (const Edge& e : m_edges)
			y0 = std::min(y0, e.y0), y1 = std::max(y1, e.y1);
		const int rowFirst = std::max(top, static_cast<int>(std::floor(y0)));
		const int rowLast = std::min(bottom - 1, static_cast<int>(std::ceil(y1)) - 1);
		const double clipLeft = std::max<double>(left, m_x0), clipRight = std::min<double>(right, m_x1);
		if (rowFirst > rowLast || !(clipLeft < clipRight))
			return;
		const std::size_t samples = static_cast<std::size_t>(rowLast - rowFirst + 1) * kSampleRows;
		const auto sampleY = [rowFirst](std::size_t s) {
			const int row = rowFirst + static_cast<int>(s / kSampleRows);
			return row + kSampleOffset[s % kSampleRows];
		};
		// The sample rows [first, last) an edge crosses.
		const auto span = [&](const Edge& e, std::size_t& first, std::size_t& last) {
			const auto at = [&](double y) {
				const double s = std::floor((y - rowFirst) * kSampleRows - 0.5);
				std::size_t i = s < 0 ? 0 : s >= static_cast<double>(samples) ? samples : static_cast<std::size_t>(s);
				while (i > 0 && sampleY(i - 1) >= y)
					--i;
				while (i < samples && sampleY(i) < y)
					++i;
				return i;
			};
			first = at(e.y0), last = at(e.y1);
		};
		// Calls f(sample, y) for the sample rows an edge crosses.
		const auto eachSample = [&](const Edge& e, auto&& f) {
			std::size_t first, last;
			span(e, first, last);
			int row = rowFirst + static_cast<int>(first / kSampleRows), sample = static_cast<int>(first % kSampleRows);
			for (std::size_t s = first; s < last; ++s)
			{
				f(s, row + kSampleOffset[sample]);
				if (++sample == kSampleRows)
					sample = 0, ++row;
			}
		};
		std::pmr::vector<std::uint32_t> start(samples + 1, 0, memory);
		for (const Edge& e : m_edges)
		{
			std::size_t first, last;
			span(e, first, last);
			for (std::size_t s = first; s < last; ++s)
				++start[s + 1];
		}
		for (std::size_t s = 0; s < samples; ++s)
			start[s + 1] += start[s];
		std::pmr::vector<Crossing> crossings(start[samples], memory);
		std::pmr::vector<std::uint32_t> fill(start.begin(), start.end() - 1, memory);
		for (const Edge& e : m_edges)
			eachSample(e, [&](std::size_t s, double y) {
				crossings[fill[s]++] = {e.x0 + (y - e.y0) * e.g, e.winding};
			});
		RowCover cover(memory);
		cover.Reset(static_cast<int>(std::floor(clipLeft)), static_cast<int>(std::floor(clipRight)) + 1);
		for (int row = rowFirst; row <= rowLast; ++row)
		{
			int c0 = std::numeric_limits<int>::max(), c1 = std::numeric_limits<int>::min();
			for (int sample = 0; sample < kSampleRows; ++sample)
			{
				const std::size_t s = static_cast<std::size_t>(row - rowFirst) * kSampleRows + sample;
				Crossing* const begin = crossings.data() + start[s];
				Crossing* const end = crossings.data() + start[s + 1];
				for (Crossing* c = begin + 1; c < end; ++c) // a few: insertion sort
					for (Crossing* d = c; d > begin && d[-1].x > d->x; --d)
						std::swap(d[-1], *d);
				int winding = 0;
				double from = 0;
				for (const Crossing* c = begin; c < end; ++c)
				{
					const int before = winding;
					winding += c->winding;
					if (before == 0 && winding != 0)
						from = c->x;
					else if (before != 0 && winding == 0)
						cover.AddWithin(from, c->x, clipLeft, clipRight, c0, c1);
				}
			}
			if (c0 <= c1)
				cover.Emit(row, c0, std::min(c1, right - 1), sink);
		}
	}

	void Reserve(std::size_t edges) { m_edges.reserve(edges); }

private:
	std::pmr::vector<Edge> m_edges;
	double m_x0 = std::numeric_limits<double>::infinity(), m_x1 = -std::numeric_limits<double>::infinity();
};

// A piece of some length, and its direction (of length 1).
struct Stretch
{
	Point a, b, u;
	bool joinStart, joinEnd;
};

bool Joined(const Stretch& p, const Stretch& q)
{
	return p.joinEnd && q.joinStart && p.b.x == q.a.x && p.b.y == q.a.y;
}

// Where the two sides `side` (1 left, -1 right) of pieces along `in` and
// `out` (both of length 1) meet at `vertex`: the miter's tip outside the
// turn, the corner of the overlap inside it.
Point SideCorner(const Point& vertex, const Point& in, const Point& out, double half, int side)
{
	const double s = side * half / (1 + in.x * out.x + in.y * out.y);
	return {vertex.x - (in.y + out.y) * s, vertex.y + (in.x + out.x) * s};
}

// The quads of the pieces and the miters where they join, each a contour of
// its own: the union of them all, whatever the pieces' lengths.
void AddShapes(Outline& outline, const Stretch* pieces, std::size_t n, bool closed, double half)
{
	for (std::size_t k = 0; k < n; ++k)
	{
		const Stretch& p = pieces[k];
		const Point& u = p.u;
		const Point nn{-u.y * half, u.x * half};
		const Point quad[4] = {{p.a.x + nn.x, p.a.y + nn.y},
		                       {p.b.x + nn.x, p.b.y + nn.y},
		                       {p.b.x - nn.x, p.b.y - nn.y},
		                       {p.a.x - nn.x, p.a.y - nn.y}};
		outline.AddContour(quad, 4, 1);
		if (k + 1 == n && !closed)
			break;
		const Point& v = pieces[(k + 1) % n].u;
		const double cross = u.x * v.y - u.y * v.x;
		if (cross == 0)
			continue;
		const int outside = cross > 0 ? -1 : 1;
		const Point miter[4] = {p.b,
		                        {p.b.x - u.y * half * outside, p.b.y + u.x * half * outside},
		                        SideCorner(p.b, u, v, half, outside),
		                        {p.b.x - v.y * half * outside, p.b.y + v.x * half * outside}};
		outline.AddContour(miter, 4, 1);
	}
}

// A run of joined pieces as its outline's contours: each side of the line
// offset by half the pen, its pieces meeting where their sides cross (the
// miter outside a turn, the inner corner inside), butt ends for an open run.
// False when a piece is too short for its sides to keep their direction
// between those corners: then the sides fold, and only the union of the
// pieces' shapes is the stroke.
bool AddRun(Outline& outline, const Stretch* pieces, std::size_t n, bool closed, double half,
            std::pmr::memory_resource* memory)
{
	const std::size_t corners = closed ? n : n + 1;
	std::pmr::vector<Point> left(memory), right(memory);
	left.reserve(2 * corners);
	right.reserve(corners);
	for (std::size_t k = 0; k < n; ++k)
	{
		const Stretch& p = pieces[k];
		const Point& w = k > 0 || closed ? pieces[(k + n - 1) % n].u : p.u;
		left.push_back(SideCorner(p.a, w, p.u, half, 1));
		right.push_back(SideCorner(p.a, w, p.u, half, -1));
	}
	if (!closed)
	{
		const Stretch& last = pieces[n - 1];
		left.push_back(SideCorner(last.b, last.u, last.u, half, 1));
		right.push_back(SideCorner(last.b, last.u, last.u, half, -1));
	}
	for (std::size_t k = 0; k < n; ++k)
	{
		const Point& u = pieces[k].u;
		for (const auto* side : {&left, &right})
		{
			const Point& s = (*side)[k];
			const Point& e = (*side)[(k + 1) % corners];
			if (!((e.x - s.x) * u.x + (e.y - s.y) * u.y > 0))
				return false;
		}
	}
	if (closed)
	{
		// The two sides: the outer one around the inner, a hole.
		double areaLeft = 0, areaRight = 0;
		for (std::size_t i = 0; i < corners; ++i)
		{
			const Point &a = left[i], &b = left[(i + 1) % corners];
			const Point &c = right[i], &d = right[(i + 1) % corners];
			areaLeft += a.x * b.y - b.x * a.y;
			areaRight += c.x * d.y - d.x * c.y;
		}
		const bool leftOuter = std::abs(areaLeft) > std::abs(areaRight);
		outline.AddContour(left.data(), corners, leftOuter ? 1 : -1);
		outline.AddContour(right.data(), corners, leftOuter ? -1 : 1);
		return true;
	}
	// Along the left side and back along the right.
	left.insert(left.end(), right.rbegin(), right.rend());
	outline.AddContour(left.data(), left.size(), 1);
	return true;
}

// Calls add(first, count) for each run of joined stretches.
template <class Add>
bool EachRun(const std::pmr::vector<Stretch>& drawn, Add&& add)
{
	for (std::size_t first = 0; first < drawn.size();)
	{
		std::size_t last = first;
		while (last + 1 < drawn.size() && Joined(drawn[last], drawn[last + 1]))
			++last;
		if (!add(&drawn[first], last - first + 1))
			return false;
		first = last + 1;
	}
	return true;
}

// Hands each covered pixel of the outline of `pieces` in the device pixels
// [left, right) × [top, bottom) to sink(x, y, coverage).
template <class Sink>
void CoverOutline(const std::pmr::vector<Piece>& pieces, double width, int left, int right, int top, int bottom,
                  std::pmr::memory_resource* memory, Sink&& sink)
{
	const double half = width / 2;
	std::pmr::vector<Stretch> drawn(memory);
	drawn.reserve(pieces.size());
	for (const Piece& p : pieces)
	{
		const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
		const double length = std::sqrt(dx * dx + dy * dy);
		if (length > 0)
			drawn.push_back({p.a, p.b, {dx / length, dy / length}, p.joinStart, p.joinEnd});
	}
	const std::size_t n = drawn.size();
	if (n == 0)
		return;
	// The runs of joined pieces; one that goes on round the start of a
	// closed line begins after the last break.
	std::size_t start = 0;
	while (start < n && Joined(drawn[(start + n - 1) % n], drawn[start]))
		++start;
	const bool ring = start == n;
	if (!ring)
		std::rotate(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(start), drawn.end());
	Outline runs(memory);
	runs.Reserve(2 * n + 2);
	if (EachRun(drawn, [&](const Stretch* first, std::size_t count) {
		    return AddRun(runs, first, count, ring, half, memory);
	    }))
	{
		runs.Raster(memory, left, right, top, bottom, sink);
		return;
	}
	Outline shapes(memory);
	shapes.Reserve(8 * n);
	EachRun(drawn, [&](const Stretch* first, std::size_t count) {
		AddShapes(shapes, first, count, ring, half);
		return true;
	});
	shapes.Raster(memory, left, right, top, bottom, sink);
}

} // namespace

void DrawOutline(const Target& target, const std::pmr::vector<Piece>& pieces, double width, Colour colour,
                 std::pmr::memory_resource* memory)
{
	const Painter painter(target, colour);
	CoverOutline(pieces, width, target.left, target.right, target.top, target.bottom, memory,
	             [&painter](int x, int y, double c) { painter.Blend(x, y, c); });
}

bool OutlineMasks::Draw(const Target& target, const std::pmr::vector<Point>& centres, bool closed, double width,
                        Colour colour, std::pmr::memory_resource* memory)
{
	double x0 = centres.front().x, x1 = x0, y0 = centres.front().y, y1 = y0;
	for (const Point& p : centres)
		x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
	// The mask's pixels reach a pen's width and a miter's past the points.
	const int left = FloorInt(x0) - kMargin, top = FloorInt(y0) - kMargin;
	const int side = std::max(FloorInt(x1) - left, FloorInt(y1) - top) + kMargin + 1;
	if (side > kMaxSide || !(width <= 2))
		return false;
	// The outline in the mask's own pixels: whole pixels off, exactly.
	std::pmr::vector<Point> shape(memory);
	shape.reserve(centres.size());
	for (const Point& p : centres)
		shape.push_back({p.x - left, p.y - top});
	Mask* mask = nullptr;
	for (Mask& m : m_masks)
		if (m.closed == closed && m.width == width && m.shape.size() == shape.size() &&
		    std::equal(shape.begin(), shape.end(), m.shape.begin(),
		               [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }))
			mask = &m;
	if (!mask)
	{
		mask = &m_masks[m_next];
		m_next = (m_next + 1) % m_masks.size();
		mask->shape.assign(shape.begin(), shape.end());
		mask->closed = closed;
		mask->width = width;
		mask->side = side;
		mask->alpha.assign(static_cast<std::size_t>(side * side), 0);
		std::pmr::vector<Piece> pieces(memory);
		MakePieces(shape, closed, nullptr, 1, 0, pieces);
		CoverOutline(pieces, width, 0, side, 0, side, memory, [mask](int x, int y, double c) {
			mask->alpha[static_cast<std::size_t>(y * mask->side + x)] = Painter::Alpha(c);
		});
	}
	const Painter painter(target, colour);
	const int rowFirst = std::max(0, target.top - top), rowEnd = std::min(mask->side, target.bottom - top);
	const int columnFirst = std::max(0, target.left - left), columnEnd = std::min(mask->side, target.right - left);
	for (int y = rowFirst; y < rowEnd; ++y)
		for (int x = columnFirst; x < columnEnd; ++x)
			if (const int a = mask->alpha[static_cast<std::size_t>(y * mask->side + x)])
				painter.BlendAlpha(x + left, y + top, a);
	return true;
}

} // namespace ziz::thin
