// The DXF device's geometry: finite and holdable values, distinct points,
// the curves of a box (flattened where CAD takes no ellipse that flat) and
// the corners and area of figures.
#include "dxf_geometry.h"

#include <algorithm>
#include <cmath>

namespace ziz::dxf
{
namespace
{

bool SamePoint(const Point& a, const Point& b)
{
	const double tolerance = 1e-12 * std::max({1.0, std::fabs(a.x), std::fabs(a.y)});
	return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

double NormalisedRadians(double angle)
{
	angle = std::fmod(angle, 2 * kPi);
	return angle < 0 ? angle + 2 * kPi : angle;
}

// The points along the major axis that an ellipse too flat for CAD passes
// from parameter `from` counter-clockwise to `to` (radians from the major
// axis): its ends and the axis' ends it turns at.
Polyline FlatCurve(const Point& centre, const Point& major, double from, double to)
{
	const auto at = [&](double t) {
		return Point{centre.x + major.x * std::cos(t), centre.y + major.y * std::cos(t)};
	};
	from = NormalisedRadians(from);
	to = NormalisedRadians(to);
	if (to <= from)
		to += 2 * kPi;
	Polyline line;
	line.points.push_back(at(from));
	for (double turn = std::ceil(from / kPi) * kPi; turn < to; turn += kPi)
		if (turn > from)
			line.points.push_back(at(turn));
	line.points.push_back(at(to));
	return line;
}

} // namespace

bool Holdable(double value)
{
	return std::isfinite(value) && std::fabs(value) < kLargest;
}

bool Holdable(const Point& p)
{
	return Holdable(p.x) && Holdable(p.y);
}

std::vector<Point> Distinct(const std::vector<Point>& points, bool closed)
{
	std::vector<Point> out;
	for (const Point& p : points)
		if (out.empty() || !SamePoint(out.back(), p))
			out.push_back(p);
	if (closed && out.size() > 1 && SamePoint(out.front(), out.back()))
		out.pop_back();
	return out;
}

Geometry Curve(const DrawingBox& b, double from, double to)
{
	const bool whole = from == to;
	if (std::min(b.rx, b.ry) < kFlattest * std::max(b.rx, b.ry))
	{
		const Point major = b.rx >= b.ry ? Point{b.rx, 0} : Point{0, b.ry};
		const double shift = b.rx >= b.ry ? 0 : kPi / 2;
		if (whole)
			return Line{{b.centre.x - major.x, b.centre.y - major.y}, {b.centre.x + major.x, b.centre.y + major.y}};
		return FlatCurve(b.centre, major, from - shift, to - shift);
	}
	if (std::fabs(b.rx - b.ry) <= 1e-9 * std::max(b.rx, b.ry))
	{
		if (whole)
			return Circle{b.centre, b.rx};
		return Arc{b.centre, b.rx, NormalisedRadians(from) * 180 / kPi, NormalisedRadians(to) * 180 / kPi};
	}
	Ellipse e{b.centre, {b.rx, 0}, b.ry / b.rx, 0, 2 * kPi};
	double shift = 0;
	if (b.ry > b.rx)
	{
		e.majorAxis = {0, b.ry};
		e.ratio = b.rx / b.ry;
		shift = kPi / 2; // parameters count from the major axis, now along y
	}
	if (!whole)
	{
		e.startParameter = NormalisedRadians(from - shift);
		e.endParameter = NormalisedRadians(to - shift);
	}
	return e;
}

Figure Corners(const Figure& corners)
{
	Figure out;
	const DevicePoint& a = corners.device[0];
	const DevicePoint& b = corners.device[1];
	out.device = {a, {b.x, a.y}, b, {a.x, b.y}};
	if (corners.logical.size() == 2)
	{
		const LogicalPoint& la = corners.logical[0];
		const LogicalPoint& lb = corners.logical[1];
		out.logical = {la, {lb.x, la.y}, lb, {la.x, lb.y}};
	}
	return out;
}

double Area(const std::vector<Point>& p)
{
	double twice = 0;
	for (std::size_t i = 0; i < p.size(); ++i)
	{
		const Point& next = p[(i + 1) % p.size()];
		twice += p[i].x * next.y - next.x * p[i].y;
	}
	return twice / 2;
}

} // namespace ziz::dxf
