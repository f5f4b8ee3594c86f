#include "thin_line.h"

#include "figure_geometry.h"
#include "glyph_compositor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory_resource>

namespace ziz::thin
{
namespace
{

// Pens from this width on have round ends and joins, which cairo draws.
constexpr double kMaxWidth = 1.5;
// A joint's pixels where two quads of a line meet: the vertex's pixel and two
// on each side, farther than any quad of a thin pen turns into the other.
constexpr int kJointReach = 2;
constexpr int kJointSide = 2 * kJointReach + 2;

struct Point
{
	double x, y;
};

// The pixels the fast path writes and the device pixels they show.
struct Target
{
	std::uint32_t* pixels;
	std::ptrdiff_t stride;        // in pixels
	int originX, originY;         // the surface pixel of device pixel (0, 0)
	int left, top, right, bottom; // the device pixels [left, right) × [top, bottom)
};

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
	if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
	    cairo_image_surface_get_format(target) != CAIRO_FORMAT_RGB24 || !cairo_image_surface_get_data(target))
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
	// holds all of it; its extents are had without making clip objects,
	// which cairo pools for the process.
	const GlyphWindow window = WindowOf(target);
	if (window.right <= window.left || window.bottom <= window.top)
		return false;
	double x1, y1, x2, y2;
	cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
	if (!(x1 <= window.left - offsetX && y1 <= window.top - offsetY && x2 >= window.right - offsetX &&
	      y2 >= window.bottom - offsetY))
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

// x a / 255, rounded as pixman's span compositor rounds it.
std::uint32_t Scale(std::uint32_t x, std::uint32_t a)
{
	const std::uint32_t t = x * a + 0x7F;
	return (t + (t >> 8)) >> 8;
}

// A colour's pixel (x8r8g8b8) blended by coverage onto the image.
class Painter
{
public:
	Painter(const Target& target, Colour colour)
	    : m_t(target)
	    , m_pixel(0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF))
	{
	}

	void Blend(int x, int y, double coverage) const
	{
		if (x < m_t.left || x >= m_t.right || y < m_t.top || y >= m_t.bottom)
			return;
		const int alpha = static_cast<int>(std::min(1.0, coverage) * 255 + 0.5);
		if (alpha <= 0)
			return;
		std::uint32_t& d = m_t.pixels[(y + m_t.originY) * m_t.stride + x + m_t.originX];
		if (alpha >= 255)
		{
			d = m_pixel;
			return;
		}
		const std::uint32_t a = static_cast<std::uint32_t>(alpha), rest = 255 - a;
		std::uint32_t out = 0;
		for (int shift = 0; shift < 32; shift += 8)
		{
			const std::uint32_t c =
			    std::min<std::uint32_t>(255, Scale(m_pixel >> shift & 0xFF, a) + Scale(d >> shift & 0xFF, rest));
			out |= c << shift;
		}
		d = out;
	}

private:
	const Target& m_t;
	std::uint32_t m_pixel;
};

// Rows of a pixel sampled where a line is not upright or level, as cairo
// samples them: at each row's middle, with the exact width covered there.
constexpr int kSampleRows = 15;

// The coverage of one pixel row, gathered sample row by sample row: each
// sample's ends in `part`, the whole pixels between them as steps in `whole`.
struct RowCover
{
	explicit RowCover(std::pmr::memory_resource* memory)
	    : part(memory)
	    , whole(memory)
	{
	}

	std::pmr::vector<double> part, whole;
	int from = 0; // the column of element 0

	void Reset(int left, int right)
	{
		from = left;
		const std::size_t n = static_cast<std::size_t>(right - left) + 1;
		if (part.size() < n)
		{
			part.assign(n, 0);
			whole.assign(n, 0);
		}
	}
	void Add(double xl, double xr)
	{
		const int c0 = static_cast<int>(std::floor(xl)), c1 = static_cast<int>(std::floor(xr));
		const std::size_t i0 = static_cast<std::size_t>(c0 - from), i1 = static_cast<std::size_t>(c1 - from);
		if (c0 == c1)
		{
			part[i0] += xr - xl;
			return;
		}
		part[i0] += c0 + 1 - xl;
		if (xr > c1)
			part[i1] += xr - c1;
		whole[i0 + 1] += 1;
		whole[i1] -= 1;
	}
	// Hands over the columns [c0, c1] and clears them.
	template <class Sink>
	void Emit(int row, int c0, int c1, Sink& sink)
	{
		double steps = 0;
		for (int c = c0; c <= c1; ++c)
		{
			const std::size_t i = static_cast<std::size_t>(c - from);
			steps += whole[i];
			const double cover = (part[i] + steps) / kSampleRows;
			part[i] = whole[i] = 0;
			if (cover > 0)
				sink(c, row, cover);
		}
		whole[static_cast<std::size_t>(c1 + 1 - from)] = 0;
	}
};

// An edge crossing the whole of a pixel row from x = a at one side to x = b
// at the other, and the share of each pixel of the row right of it, as cairo
// takes it for a row without corners: exact, but for the heights at which
// the edge crosses the pixels' sides, which it rounds down to fifteenths of
// the row, and the ends, which it keeps to 256ths of a pixel.
class EdgeInRow
{
public:
	EdgeInRow(double a, double b)
	    : m_x1(std::floor(std::min(a, b) * 256) / 256)
	    , m_x2(std::floor(std::max(a, b) * 256) / 256)
	    , m_c1(std::floor(m_x1))
	    , m_c2(std::floor(m_x2))
	    , m_f1(m_x1 - m_c1)
	    , m_f2(m_x2 - m_c2)
	    , m_perPixel(m_c1 == m_c2 ? 0 : kSampleRows / (m_x2 - m_x1))
	{
	}
	double First() const { return m_c1; }
	double Last() const { return m_c2; }

	double RightOf(int column) const
	{
		if (column < m_c1)
			return 0;
		if (column > m_c2)
			return 1;
		if (m_c1 == m_c2)
			return 1 - (m_f1 + m_f2) / 2;
		if (column == m_c1)
			return Height(column + 1) * (1 - m_f1) / 2;
		const double below = Height(column);
		if (column == m_c2)
			return 1 - (1 - below) * m_f2 / 2;
		return (Height(column + 1) + below) / 2;
	}

private:
	// Where the edge crosses the pixel side at x, from the row's side where
	// the edge is farther left.
	double Height(double x) const { return std::floor((x - m_x1) * m_perPixel) / kSampleRows; }

	double m_x1, m_x2, m_c1, m_c2, m_f1, m_f2, m_perPixel;
};

// The rows in which some corner of a line's quads lies inside, not on the
// row's edge as cairo rounds it (to fifteenths of a pixel): cairo samples
// those rows, and takes the exact area in the others.
class SampledRows
{
public:
	explicit SampledRows(std::pmr::memory_resource* memory)
	    : m_rows(memory)
	{
	}
	void AddCorner(double y)
	{
		const double grid = std::floor(y * kSampleRows + 0.5);
		if (!(std::abs(grid) < 1e15))
			return;
		const long long g = static_cast<long long>(grid);
		if (g % kSampleRows != 0)
			m_rows.push_back(g >= 0 ? g / kSampleRows : -((-g + kSampleRows - 1) / kSampleRows));
	}
	void Done()
	{
		std::sort(m_rows.begin(), m_rows.end());
		m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
	}
	bool Has(int row) const { return std::binary_search(m_rows.begin(), m_rows.end(), static_cast<long long>(row)); }

private:
	std::pmr::vector<long long> m_rows;
};

// Calls sink(column, row, coverage) for every pixel of the columns [left,
// right) and rows [top, bottom) that the convex quad covers: the mean over
// the pixel's sample rows of the width of the quad in the pixel there.
template <class Sink>
void RasterQuad(const Point (&q)[4], const SampledRows& sampled, RowCover& cover, int left, int right, int top,
                int bottom, Sink&& sink)
{
	double xmin = q[0].x, xmax = q[0].x, ymin = q[0].y, ymax = q[0].y;
	for (const Point& p : q)
	{
		xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
		ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
	}
	const int rowFirst = std::max(top, static_cast<int>(std::floor(ymin)));
	const int rowLast = std::min(bottom - 1, static_cast<int>(std::ceil(ymax)) - 1);
	const double clipLeft = std::max<double>(left, xmin), clipRight = std::min<double>(right, xmax);
	if (rowFirst > rowLast || !(clipLeft < clipRight))
		return;
	cover.Reset(static_cast<int>(std::floor(clipLeft)), static_cast<int>(std::floor(clipRight)) + 1);
	// The edges that are not level, as x = x0 + (y - y0) g over [y0, y1).
	struct Edge
	{
		double y0, y1, x0, g;
	} edges[4];
	int nEdges = 0;
	for (int e = 0; e < 4; ++e)
	{
		const Point& a = q[e];
		const Point& b = q[(e + 1) % 4];
		if (a.y == b.y)
			continue;
		const Point& upper = a.y < b.y ? a : b;
		const Point& lower = a.y < b.y ? b : a;
		edges[nEdges++] = {upper.y, lower.y, upper.x, (lower.x - upper.x) / (lower.y - upper.y)};
	}
	for (int row = rowFirst; row <= rowLast; ++row)
	{
		if (!sampled.Has(row))
		{
			// No corner inside: one edge on either side over the whole row,
			// as the row's middle finds them, and the exact area between.
			const double middle = row + 0.5;
			const Edge* sides[2] = {nullptr, nullptr};
			double xm[2] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
			for (int e = 0; e < nEdges; ++e)
				if (middle >= edges[e].y0 && middle < edges[e].y1)
				{
					const double x = edges[e].x0 + (middle - edges[e].y0) * edges[e].g;
					if (x < xm[0])
						xm[0] = x, sides[0] = &edges[e];
					if (x > xm[1])
						xm[1] = x, sides[1] = &edges[e];
				}
			if (!sides[0] || sides[0] == sides[1])
				continue;
			const auto at = [](const Edge& e, double y) {
				return e.x0 + (y - e.y0) * e.g;
			};
			const double l0 = at(*sides[0], row), l1 = at(*sides[0], row + 1);
			const double r0 = at(*sides[1], row), r1 = at(*sides[1], row + 1);
			// Sides that meet at the row's end cross just after it, where
			// cairo looks whether they do: it samples such a row too.
			const double next = row + 1 + 0.5 / kSampleRows;
			if (std::round(at(*sides[0], next) * 256) <= std::round(at(*sides[1], next) * 256))
			{
				const EdgeInRow leftSide(l0, l1), rightSide(r0, r1);
				const int c0 = std::max(left, static_cast<int>(leftSide.First()));
				const int c1 = std::min(right - 1, static_cast<int>(rightSide.Last()));
				for (int c = c0; c <= c1; ++c)
				{
					const double v = leftSide.RightOf(c) - rightSide.RightOf(c);
					if (v > 0)
						sink(c, row, v);
				}
				continue;
			}
		}
		int c0 = std::numeric_limits<int>::max(), c1 = std::numeric_limits<int>::min();
		for (int sample = 0; sample < kSampleRows; ++sample)
		{
			const double y = row + (sample + 0.5) / kSampleRows;
			double xl = std::numeric_limits<double>::infinity(), xr = -xl;
			for (int e = 0; e < nEdges; ++e)
				if (y >= edges[e].y0 && y < edges[e].y1)
				{
					const double x = edges[e].x0 + (y - edges[e].y0) * edges[e].g;
					xl = std::min(xl, x), xr = std::max(xr, x);
				}
			xl = std::max(xl, clipLeft), xr = std::min(xr, clipRight);
			if (!(xl < xr))
				continue;
			cover.Add(xl, xr);
			c0 = std::min(c0, static_cast<int>(std::floor(xl)));
			c1 = std::max(c1, static_cast<int>(std::floor(xr)));
		}
		if (c0 <= c1)
			cover.Emit(row, c0, std::min(c1, right - 1), sink);
	}
}

// The same for an upright or level quad (a box), with the exact area, as
// cairo draws a line made of such segments alone.
template <class Sink>
void RasterBox(const Point (&q)[4], int left, int right, int top, int bottom, Sink&& sink)
{
	double x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
	for (const Point& p : q)
	{
		x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
		y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
	}
	const int cFirst = std::max(left, static_cast<int>(std::floor(x0)));
	const int cLast = std::min(right - 1, static_cast<int>(std::ceil(x1)) - 1);
	const int rFirst = std::max(top, static_cast<int>(std::floor(y0)));
	const int rLast = std::min(bottom - 1, static_cast<int>(std::ceil(y1)) - 1);
	for (int row = rFirst; row <= rLast; ++row)
	{
		const double h = std::min<double>(row + 1, y1) - std::max<double>(row, y0);
		for (int column = cFirst; column <= cLast; ++column)
			sink(column, row, h * (std::min<double>(column + 1, x1) - std::max<double>(column, x0)));
	}
}

// The coverage of the pixels around a vertex where two quads of a line
// meet, summed until both are drawn.
struct Joint
{
	int x0 = 0, y0 = 0;
	bool used = false;
	double cover[kJointSide][kJointSide];

	void Start(const Point& vertex)
	{
		x0 = static_cast<int>(std::floor(vertex.x)) - kJointReach;
		y0 = static_cast<int>(std::floor(vertex.y)) - kJointReach;
		used = true;
		std::fill(&cover[0][0], &cover[0][0] + kJointSide * kJointSide, 0.0);
	}
	bool Add(int x, int y, double c)
	{
		const unsigned dx = static_cast<unsigned>(x - x0), dy = static_cast<unsigned>(y - y0);
		if (!used || dx >= unsigned(kJointSide) || dy >= unsigned(kJointSide))
			return false;
		cover[dy][dx] += c;
		return true;
	}
	void Flush(const Painter& painter)
	{
		if (!used)
			return;
		for (int dy = 0; dy < kJointSide; ++dy)
			for (int dx = 0; dx < kJointSide; ++dx)
				if (cover[dy][dx] > 0)
					painter.Blend(x0 + dx, y0 + dy, cover[dy][dx]);
		used = false;
	}
};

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
                double offset, std::pmr::vector<Piece>& pieces)
{
	pieces.clear();
	const std::size_t n = points.size();
	const std::size_t segments = closed ? n : n - 1;
	int index = 0;
	double remaining = 0;
	bool on = true;
	if (dash)
	{
		const double period = dash->period * scale;
		double phase = std::isfinite(offset) ? std::fmod(offset, period) : 0;
		if (phase < 0)
			phase += period;
		while (phase >= dash->lengths[index] * scale)
		{
			phase -= dash->lengths[index] * scale;
			index = (index + 1) % dash->count;
		}
		remaining = dash->lengths[index] * scale - phase;
		on = index % 2 == 0;
	}
	const bool onAtStart = on;
	bool joinNext = false;
	for (std::size_t s = 0; s < segments; ++s)
	{
		const Point& a = points[s];
		const Point& b = points[(s + 1) % n];
		const double length = std::hypot(b.x - a.x, b.y - a.y);
		const bool lastSegment = s + 1 == segments;
		if (!dash)
		{
			pieces.push_back({a, b, s > 0 || closed, !lastSegment || closed});
			continue;
		}
		double t = 0;
		for (;;)
		{
			const double rest = length - t;
			const Point from{a.x + (b.x - a.x) * (t / length), a.y + (b.y - a.y) * (t / length)};
			if (remaining > rest)
			{ // the dash goes on past the vertex
				if (on && rest > 0)
					pieces.push_back({from, b, t == 0 && joinNext, !lastSegment || closed});
				remaining -= rest;
				break;
			}
			const double to = t + remaining;
			if (on && remaining > 0)
				pieces.push_back({from,
				                  {a.x + (b.x - a.x) * (to / length), a.y + (b.y - a.y) * (to / length)},
				                  t == 0 && joinNext,
				                  false});
			t = to;
			index = (index + 1) % dash->count;
			remaining = dash->lengths[index] * scale;
			on = index % 2 == 0;
		}
		joinNext = on && !pieces.empty() && pieces.back().joinEnd;
	}
	if (dash && closed && !pieces.empty())
	{
		// The dash on at the start goes on from the last round the first vertex.
		const bool join = onAtStart && pieces.back().joinEnd && pieces.size() > 1;
		pieces.front().joinStart = join;
		pieces.back().joinEnd = join;
	}
}

void DrawPieces(const Target& target, const std::pmr::vector<Piece>& pieces, double width, Colour colour,
                std::pmr::memory_resource* memory)
{
	const Painter painter(target, colour);
	const double half = width / 2;
	// A line of upright and level pieces alone is drawn as boxes.
	const bool boxes =
	    std::all_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.a.x == p.b.x || p.a.y == p.b.y; });
	SampledRows sampled(memory);
	RowCover cover(memory);
	if (!boxes)
		for (const Piece& p : pieces)
		{
			const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
			const double length = std::hypot(dx, dy);
			if (length > 0)
				for (double y : {p.a.y + dx / length * half, p.a.y - dx / length * half, p.b.y + dx / length * half,
				                 p.b.y - dx / length * half})
					sampled.AddCorner(y);
		}
	sampled.Done();
	Joint joints[3]; // the first vertex's, and the two last
	int previous = -1;
	for (std::size_t k = 0; k < pieces.size(); ++k)
	{
		const Piece& p = pieces[k];
		const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
		const double length = std::hypot(dx, dy);
		Joint* start = nullptr;
		if (p.joinStart)
		{
			start = k == 0 ? &joints[0] : previous >= 0 ? &joints[previous] : nullptr;
			if (k == 0)
				start->Start(p.a);
		}
		Joint* end = nullptr;
		int next = -1;
		if (p.joinEnd)
		{
			if (k + 1 == pieces.size() && pieces.front().joinStart)
				end = &joints[0];
			else
			{
				next = previous == 1 ? 2 : 1;
				end = &joints[next];
				end->Start(p.b);
			}
		}
		if (length > 0)
		{
			const double nx = -dy / length * half, ny = dx / length * half;
			const Point quad[4] = {
			    {p.a.x + nx, p.a.y + ny}, {p.b.x + nx, p.b.y + ny}, {p.b.x - nx, p.b.y - ny}, {p.a.x - nx, p.a.y - ny}};
			const auto sink = [&](int x, int y, double c) {
				if ((start && start->Add(x, y, c)) || (end && end->Add(x, y, c)))
					return;
				painter.Blend(x, y, c);
			};
			if (boxes)
				RasterBox(quad, target.left, target.right, target.top, target.bottom, sink);
			else
				RasterQuad(quad, sampled, cover, target.left, target.right, target.top, target.bottom, sink);
		}
		if (start && start != &joints[0])
			start->Flush(painter);
		previous = next;
	}
	for (Joint& joint : joints)
		joint.Flush(painter);
}

// A point kept to cairo's 24.8 fixed point, as cairo takes the path.
double Fixed(double v)
{
	return std::abs(v) < (1 << 22) ? std::round(v * 256) / 256 : v;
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

} // namespace

bool Handles(const PenState& pen)
{
	return !pen.IsNull() && pen.width < kMaxWidth;
}

bool Stroke(cairo_t* cr, const std::vector<DevicePoint>& points, bool closed, const DrawState& state, double dashOffset)
{
	const PenState& pen = state.pen;
	Target target;
	if (!Handles(pen) || !Covered(cr, target))
		return false;
	// The line through the pixels' centres, without repeated points.
	// Scratch memory on the stack for all but the longest lines: no
	// allocation per line, and nothing kept by the thread (kept memory
	// would need destructors at thread exit, which pin the library).
	std::array<std::byte, 16384> arena;
	std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
	std::pmr::vector<Point> centres(&memory);
	std::pmr::vector<Piece> pieces(&memory);
	for (const DevicePoint& p : points)
	{
		const Point c{Fixed(figure::Centre(p.x)), Fixed(figure::Centre(p.y))};
		if (centres.empty() || c.x != centres.back().x || c.y != centres.back().y)
			centres.push_back(c);
	}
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
	if (figure::IsStyled(pen))
	{
		if (state.bkOpaque)
		{
			MakePieces(centres, closed, nullptr, 1, 0, pieces);
			DrawPieces(target, pieces, width, state.bkColour, &memory);
		}
		const figure::DashLengths dash = figure::DashPattern(pen.style);
		MakePieces(centres, closed, &dash, pen.widened ? pen.width : 1, dashOffset, pieces);
	}
	else
	{
		MakePieces(centres, closed, nullptr, 1, 0, pieces);
	}
	DrawPieces(target, pieces, width, pen.colour, &memory);
	cairo_surface_mark_dirty(surface);
	return true;
}

} // namespace ziz::thin
