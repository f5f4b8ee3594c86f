// Liang-Barsky for the segments of a polyline, Sutherland-Hodgman for a
// polygon, both against the band's four sides, in double.
//
// Contents: segment clipping (ClipSegment) and the pieces of a polyline in
// the band with their dash phase (ClipPolyline); the bridges along the band's
// edges that keep a cut outline one path (Bridge); polygon clipping side by
// side (ClipToSide); then the public band, containment, outline and polygon
// functions of guard_band.h.
#include "guard_band.h"

#include <algorithm>
#include <cmath>

namespace ziz::guard
{
namespace
{

// Beyond the reach of any pen in the band, and well inside cairo's range.
constexpr double kMinMargin = 64;
constexpr double kMaxMargin = 1 << 21;

// The point at t on a → b. Ends so far apart that their difference
// overflows are weighed instead: less exact, but finite.
DevicePoint Along(const DevicePoint& a, const DevicePoint& b, double t)
{
	const double dx = b.x - a.x, dy = b.y - a.y;
	if (std::isfinite(dx) && std::isfinite(dy))
		return {a.x + dx * t, a.y + dy * t};
	return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t};
}

// How far from `from` towards `to` the value `at` lies, (at - from) / (to -
// from), all three halved where the difference overflows. It is measured
// from the nearer end: near an end a million times closer than the other,
// the fraction from the far end rounds past the near end, and the band's
// far edge would seem to cut the segment before it ends.
double Fraction(double from, double to, double at)
{
	if (!std::isfinite(to - from))
	{
		from /= 2;
		to /= 2;
		at /= 2;
	}
	if (std::abs(at - to) < std::abs(at - from))
		return 1 - (to - at) / (to - from);
	return (at - from) / (to - from);
}

// The part of the segment a → b inside the band, from t0 to t1 along it.
// An end cut by the band lies exactly on the band's edge there: a line along
// an axis stays exact whatever its length.
struct Cut
{
	DevicePoint from, to;
	double t0 = 0, t1 = 1;
};

bool ClipSegment(const DevicePoint& a, const DevicePoint& b, const Band& band, Cut& cut)
{
	const double edges[4] = {band.left, band.right, band.top, band.bottom};
	int fromEdge = -1, toEdge = -1; // which of `edges` the cut ends lie on
	for (int axis = 0; axis < 2; ++axis)
	{
		const double from = axis == 0 ? a.x : a.y, to = axis == 0 ? b.x : b.y;
		const double low = edges[2 * axis], high = edges[2 * axis + 1];
		if (from == to)
		{
			if (from < low || from > high)
				return false;
			continue;
		}
		// Which edge the segment enters by follows from its direction: the
		// two fractions may round to the same value.
		const bool rising = to > from;
		const double tLow = Fraction(from, to, low), tHigh = Fraction(from, to, high);
		const double tEnter = rising ? tLow : tHigh, tLeave = rising ? tHigh : tLow;
		const int enterEdge = rising ? 2 * axis : 2 * axis + 1, leaveEdge = rising ? 2 * axis + 1 : 2 * axis;
		if (tEnter > cut.t0)
		{
			cut.t0 = tEnter;
			fromEdge = enterEdge;
		}
		if (tLeave < cut.t1)
		{
			cut.t1 = tLeave;
			toEdge = leaveEdge;
		}
	}
	if (cut.t0 > cut.t1)
		return false;
	const auto onEdge = [&](DevicePoint p, int edge) {
		(edge < 2 ? p.x : p.y) = edges[edge];
		return p;
	};
	// Held to the band: where the segment is far longer than the band, its
	// fractions round, and an end that seems uncut may lie far beyond it
	// (a segment from 1e308 to 2^31 past the right edge seemed to reach it
	// at its near end), or a cut end stray from the band along its edge.
	const auto inBand = [&band](DevicePoint p) {
		return DevicePoint{std::clamp(p.x, band.left, band.right), std::clamp(p.y, band.top, band.bottom)};
	};
	cut.from = inBand(fromEdge < 0 ? a : onEdge(Along(a, b, cut.t0), fromEdge));
	cut.to = inBand(toEdge < 0 ? b : onEdge(Along(a, b, cut.t1), toEdge));
	return true;
}

// One side of the band as a half-plane: inside, and where a → b crosses it.
struct Side
{
	int axis;     // 0: x, 1: y
	double limit; // the band's edge on that axis
	bool below;   // inside means coordinate <= limit
	double Of(const DevicePoint& p) const { return axis == 0 ? p.x : p.y; }
	bool Inside(const DevicePoint& p) const { return below ? Of(p) <= limit : Of(p) >= limit; }
	DevicePoint Crossing(const DevicePoint& a, const DevicePoint& b) const
	{
		DevicePoint c = Along(a, b, Fraction(Of(a), Of(b), limit));
		(axis == 0 ? c.x : c.y) = limit; // exactly on the edge
		return c;
	}
};

// A stretch of a polyline inside the band, and how far along the whole
// polyline it starts and ends.
struct Piece
{
	std::vector<DevicePoint> points;
	double distance = 0;
	double end = 0;
};

// The parts of the polyline through `points` that lie in the band, in order.
std::vector<Piece> ClipPolyline(const std::vector<DevicePoint>& points, const Band& band)
{
	std::vector<Piece> pieces;
	double distance = 0; // along the polyline to the start of segment i
	bool open = false;   // the last piece ends where segment i starts
	for (std::size_t i = 0; i + 1 < points.size(); ++i)
	{
		const DevicePoint& a = points[i];
		const DevicePoint& b = points[i + 1];
		const double length = std::hypot(b.x - a.x, b.y - a.y);
		Cut cut;
		if (ClipSegment(a, b, band, cut))
		{
			if (!open || cut.t0 > 0)
				pieces.push_back({{cut.from}, distance + cut.t0 * length, 0});
			pieces.back().points.push_back(cut.to);
			pieces.back().end = distance + cut.t1 * length;
			open = cut.t1 == 1;
		}
		else
		{
			open = false;
		}
		distance += length;
	}
	return pieces;
}

// The band's edge as a loop, clockwise on the device from its top-left
// corner: positions along it, and the points there.
class Edge
{
public:
	explicit Edge(const Band& band)
	    : m_band(band)
	    , m_width(band.right - band.left)
	    , m_height(band.bottom - band.top)
	{
	}

	double Perimeter() const { return 2 * (m_width + m_height); }

	// The position of a point on (or next to) the edge.
	double PositionOf(const DevicePoint& p) const
	{
		const double distances[4] = {std::abs(p.y - m_band.top), std::abs(p.x - m_band.right),
		                             std::abs(p.y - m_band.bottom), std::abs(p.x - m_band.left)};
		const int side = static_cast<int>(std::min_element(distances, distances + 4) - distances);
		switch (side)
		{
		case 0:
			return std::clamp(p.x - m_band.left, 0.0, m_width);
		case 1:
			return m_width + std::clamp(p.y - m_band.top, 0.0, m_height);
		case 2:
			return m_width + m_height + std::clamp(m_band.right - p.x, 0.0, m_width);
		default:
			return 2 * m_width + m_height + std::clamp(m_band.bottom - p.y, 0.0, m_height);
		}
	}

	DevicePoint At(double position) const
	{
		double s = std::fmod(position, Perimeter());
		if (s < 0)
			s += Perimeter();
		if (s <= m_width)
			return {m_band.left + s, m_band.top};
		if ((s -= m_width) <= m_height)
			return {m_band.right, m_band.top + s};
		if ((s -= m_height) <= m_width)
			return {m_band.right - s, m_band.bottom};
		return {m_band.left, m_band.bottom - (s - m_width)};
	}

	// Appends the way along the edge from position `from` to `to`, forward
	// or back, through the corners between: the corners and the end.
	void Walk(std::vector<DevicePoint>& path, double from, double to) const
	{
		const double corners[4] = {0, m_width, m_width + m_height, 2 * m_width + m_height};
		const double turn = Perimeter();
		const double low = std::min(from, to), high = std::max(from, to);
		std::vector<double> between;
		for (double base = std::floor(low / turn) * turn; base < high; base += turn)
			for (double corner : corners)
				if (base + corner > low && base + corner < high)
					between.push_back(base + corner);
		if (to < from)
			std::reverse(between.begin(), between.end());
		for (double corner : between)
			path.push_back(At(corner));
		path.push_back(At(to));
	}

private:
	Band m_band;
	double m_width, m_height;
};

// Appends the way from `from`, where the line leaves the band `leftAt`
// pixels along, to `to`, where it comes back `backAt` pixels along (both
// copies: they may be points of `path` itself): forward
// along the band's edge, then on and back by half of whatever the pattern
// still needs to be in phase at `to`.
void Bridge(std::vector<DevicePoint>& path, const Edge& edge, DevicePoint from, double leftAt, DevicePoint to,
            double backAt, double period)
{
	const double start = edge.PositionOf(from);
	double length = edge.PositionOf(to) - start;
	if (length < 0)
		length += edge.Perimeter();
	double extra = 0;
	if (period > 0)
	{
		// Lengths of lines beyond the double range give no phase to keep.
		extra = std::fmod(backAt - leftAt - length, period);
		if (!std::isfinite(extra))
			extra = 0;
		else if (extra < 0)
			extra += period;
	}
	edge.Walk(path, start, start + length + extra / 2);
	if (extra > 0)
		edge.Walk(path, start + length + extra / 2, start + length);
	path.back() = to; // exactly where the line comes back
}

std::vector<DevicePoint> ClipToSide(const std::vector<DevicePoint>& points, const Side& side)
{
	std::vector<DevicePoint> out;
	for (std::size_t i = 0; i < points.size(); ++i)
	{
		const DevicePoint& a = points[i];
		const DevicePoint& b = points[(i + 1) % points.size()];
		if (side.Inside(a))
			out.push_back(a);
		if (side.Inside(a) != side.Inside(b))
			out.push_back(side.Crossing(a, b));
	}
	return out;
}

} // namespace

Band Around(int width, int height, double penWidth)
{
	const double margin = std::clamp(kMinMargin + 2 * penWidth, kMinMargin, kMaxMargin);
	return {-margin, -margin, width + margin, height + margin};
}

bool Contains(const Band& band, const std::vector<DevicePoint>& points)
{
	return std::all_of(points.begin(), points.end(), [&band](const DevicePoint& p) { return band.Contains(p); });
}

Outline OutlineInBand(const std::vector<DevicePoint>& points, bool closed, const Band& band, double period)
{
	std::vector<DevicePoint> line = points;
	if (closed && !points.empty())
		line.push_back(points.front());
	const std::vector<Piece> pieces = ClipPolyline(line, band);
	Outline outline;
	if (pieces.empty())
		return outline;
	const Edge edge(band);
	outline.points = pieces.front().points;
	outline.dashStart = pieces.front().distance;
	for (std::size_t i = 1; i < pieces.size(); ++i)
	{
		Bridge(outline.points, edge, outline.points.back(), pieces[i - 1].end, pieces[i].points.front(),
		       pieces[i].distance, period);
		outline.points.insert(outline.points.end(), pieces[i].points.begin() + 1, pieces[i].points.end());
	}
	outline.closed = closed;
	if (!closed)
		return outline;
	if (pieces.front().distance == 0 && pieces.back().points.back() == points.front())
		outline.points.pop_back(); // back at the first point: the close joins there
	else
		Bridge(outline.points, edge, outline.points.back(), 0, outline.points.front(), 0, 0);
	return outline;
}

std::vector<DevicePoint> ClipPolygon(const std::vector<DevicePoint>& points, const Band& band)
{
	std::vector<DevicePoint> out = points;
	for (const Side& side :
	     {Side{0, band.left, false}, Side{0, band.right, true}, Side{1, band.top, false}, Side{1, band.bottom, true}})
	{
		if (out.empty())
			break;
		out = ClipToSide(out, side);
	}
	return out;
}

} // namespace ziz::guard
