// Liang-Barsky for the segments of a polyline, Sutherland-Hodgman for a
// polygon, both against the band's four sides, in double.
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

DevicePoint Along(const DevicePoint& a, const DevicePoint& b, double t)
{
	return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The part [t0, t1] of the segment a → b inside the band; false when none.
bool ClipSegment(const DevicePoint& a, const DevicePoint& b, const Band& band, double& t0, double& t1)
{
	t0 = 0;
	t1 = 1;
	const double dx = b.x - a.x, dy = b.y - a.y;
	// Each side as p · t <= q.
	const double p[4] = {-dx, dx, -dy, dy};
	const double q[4] = {a.x - band.left, band.right - a.x, a.y - band.top, band.bottom - a.y};
	for (int i = 0; i < 4; ++i)
	{
		if (p[i] == 0)
		{
			if (q[i] < 0)
				return false;
			continue;
		}
		const double t = q[i] / p[i];
		if (p[i] < 0)
			t0 = std::max(t0, t);
		else
			t1 = std::min(t1, t);
	}
	return t0 <= t1;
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
		DevicePoint c = Along(a, b, (limit - Of(a)) / (Of(b) - Of(a)));
		(axis == 0 ? c.x : c.y) = limit; // exactly on the edge
		return c;
	}
};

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
		double t0, t1;
		if (ClipSegment(a, b, band, t0, t1))
		{
			if (!open || t0 > 0)
				pieces.push_back({{t0 > 0 ? Along(a, b, t0) : a}, distance + t0 * length});
			pieces.back().points.push_back(t1 < 1 ? Along(a, b, t1) : b);
			open = t1 == 1;
		}
		else
		{
			open = false;
		}
		distance += length;
	}
	return pieces;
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
