/*
 * Cuts a polyline into straight pieces, then fills each as a four-cornered quad blended through a
 * Painter. MakePieces settles the joint flags and DrawPieces relies on them: a piece ending in a
 * joint is followed by the one starting there or, on a closed line, by the first. Coverage near a
 * joint waits in a small window; the rest is blended at once.
 */
#include "thin_pieces.h"

#include "thin_coverage.h"

#include <algorithm>
#include <cmath>

namespace ziz::thin
{
namespace
{

// A joint's pixels where two quads of a line meet: the vertex's pixel and two
// on each side, farther than any quad of a thin pen turns into the other.
constexpr int kJointReach = 2;
// Six pixels a side: a vertex at x = 10.3 gets columns 8 to 13.
constexpr int kJointSide = 2 * kJointReach + 2;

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
		// As unsigned, a pixel left of or above the window becomes a huge offset, so one
		// comparison per axis rejects both sides.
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
		// From here Add refuses pixels until the next Start, and another Flush does nothing.
		used = false;
	}
};

} // namespace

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
		// With lengths 6 and 3, period 9, scale 1 and offset -2, phase starts at 7 and ends as 1
		// in entry 1: a gap with 2 left.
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
			// Strictly greater, so a dash ending exactly on the vertex is not joined there. With 4
			// on, 3 off and a segment of 10, pieces cover 0 to 4 and 7 to 10, leaving 1 of the
			// dash for the next segment.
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
		// A segment of no length adds no piece, so the last piece's joinEnd still stands and the
		// dash joins beyond it.
		joinNext = on && !pieces.empty() && pieces.back().joinEnd;
	}
	if (dash && closed && !pieces.empty())
	{
		// The dash on at the start goes on from the last round the first vertex.
		const bool join = onAtStart && pieces.back().joinEnd && pieces.size() > 1;
		// Set as a pair, since DrawPieces lets the last piece share the first joint only if the
		// front piece has joinStart.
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
			// The heights of the same four corners the quad gets below, entered for all pieces
			// before the first is drawn.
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
				// The two slots alternate, so starting the joint ahead does not wipe the one
				// behind, still waiting for this piece.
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
				// A pixel in both windows goes to the start joint alone, so this quad counts there
				// once.
				if ((start && start->Add(x, y, c)) || (end && end->Add(x, y, c)))
					return;
				painter.Blend(x, y, c);
			};
			if (boxes)
				RasterBox(quad, target.left, target.right, target.top, target.bottom, sink);
			else
				RasterQuad(quad, sampled, cover, target.left, target.right, target.top, target.bottom, sink);
		}
		// Both quads are in, so blend before the slot is reused. The first joint waits, as the
		// last piece may add to it.
		if (start && start != &joints[0])
			start->Flush(painter);
		previous = next;
	}
	for (Joint& joint : joints)
		joint.Flush(painter);
}

} // namespace ziz::thin
