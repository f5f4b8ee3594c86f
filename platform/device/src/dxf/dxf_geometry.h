// The DXF device's geometry: what a coordinate may be to be written, the
// mapping from a primitive's device points to drawing units, and the curves
// of a box. Private to the DXF device.
#pragma once

#include <ziz/dxf_device.h>

#include "dxf_drawing.h"

#include <cmath>
#include <vector>

namespace ziz::dxf
{

// The largest magnitude of a coordinate or size written. A double still
// holds an eighth of a unit there, CAD programs take 1e20 for "no extents",
// and beyond it readers part ways (dxflib's own number buffer overflows
// near 1e238).
constexpr double kLargest = 1e15;
// The smallest radius written: the file holds 16 decimals, and CAD programs
// drop curves of (nearly) no size.
constexpr double kSmallest = 1e-9;
// The flattest ellipse, minor over major axis, that CAD programs take.
constexpr double kFlattest = 1e-6;

// A value, or both coordinates of a point, that the file can hold.
bool Holdable(double value);
bool Holdable(const Point& p);

// The points without repeats of the one before; a closed figure also drops
// a last point that repeats the first.
std::vector<Point> Distinct(const std::vector<Point>& points, bool closed);

// The centre and half axes of a device bounding box in drawing units.
struct DrawingBox
{
	Point centre;
	double rx = 0, ry = 0;
	bool IsHoldable() const { return Holdable(centre) && Holdable(rx) && Holdable(ry); }
};

// The ellipse (or circle) of a box, from parameter `from` counter-clockwise
// to `to`; a whole ellipse when from == to. An ellipse too flat for CAD is
// the stretch of its major axis it covers.
Geometry Curve(const DrawingBox& b, double from, double to);

// The four corners of a rectangle given by two opposite corners, device and
// logical alike.
Figure Corners(const Figure& corners);

// The signed area of a closed figure.
double Area(const std::vector<Point>& p);

} // namespace ziz::dxf

// Drawing coordinates of one primitive. The frame is the logical → device
// mapping whose logical units are the drawing's: the primitive's own DC
// mapping, or the one the host pinned. Points come from the exact logical
// coordinates the host drew with (through the device only when the frame is
// another mapping), and from device points only for a primitive that has no
// logical ones. The result is scaled by the host's factor and has y turned
// up when the frame's logical y runs down the device, so the drawing stands
// as the picture did.
namespace ziz
{

struct DxfDevice::Mapper
{
	PageTransform own;
	PageTransform frame;
	bool pinned = false;
	double scale = 1;

	static DevicePoint Apply(const PageTransform& p, double x, double y)
	{
		return {p.m11 * x + p.m21 * y + p.dx, p.m12 * x + p.m22 * y + p.dy};
	}

	dxf::Point Scaled(double lx, double ly) const { return {lx * scale, (frame.Determinant() > 0 ? -ly : ly) * scale}; }

	dxf::Point FromDevice(const DevicePoint& d) const
	{
		const double det = frame.Determinant();
		if (det == 0 || !std::isfinite(det) || !std::isfinite(d.x) || !std::isfinite(d.y))
			return {std::nan(""), std::nan("")};
		const double x = d.x - frame.dx, y = d.y - frame.dy;
		return Scaled((frame.m22 * x - frame.m21 * y) / det, (-frame.m12 * x + frame.m11 * y) / det);
	}

	dxf::Point FromLogical(const LogicalPoint& l) const
	{
		if (!pinned)
			return Scaled(l.x, l.y);
		return FromDevice(Apply(own, l.x, l.y));
	}

	// A point the DC handed over: its device coordinates must be finite.
	dxf::Point Point(const DevicePoint& d, const LogicalPoint* l) const
	{
		if (!std::isfinite(d.x) || !std::isfinite(d.y))
			return {std::nan(""), std::nan("")};
		return l ? FromLogical(*l) : FromDevice(d);
	}

	// Drawing units that one device pixel up the device covers.
	double UnitsPerPixel() const { return std::hypot(frame.m21, frame.m11) / std::fabs(frame.Determinant()) * scale; }

	// The points of a figure; false when one is not finite.
	bool Map(const Figure& figure, std::vector<dxf::Point>& out) const
	{
		const bool logical = figure.logical.size() == figure.device.size();
		out.clear();
		for (std::size_t i = 0; i < figure.device.size(); ++i)
		{
			out.push_back(Point(figure.device[i], logical ? &figure.logical[i] : nullptr));
			if (!dxf::Holdable(out.back()))
				return false;
		}
		return true;
	}

	// The box between two corners; a DC's mapping has no rotation, so the box
	// stays axis-aligned in the drawing.
	dxf::DrawingBox Box(const Figure& corners) const
	{
		std::vector<dxf::Point> p;
		if (!Map(corners, p))
			return {{std::nan(""), std::nan("")}};
		return {{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2},
		        std::fabs(p[0].x - p[1].x) / 2,
		        std::fabs(p[0].y - p[1].y) / 2};
	}

	// The ellipse parameter of the point where the ray from the box's centre
	// through `p` (drawing units) meets the ellipse.
	static double Parameter(const dxf::DrawingBox& box, const dxf::Point& p)
	{
		return std::atan2((p.y - box.centre.y) / box.ry, (p.x - box.centre.x) / box.rx);
	}
};

} // namespace ziz
