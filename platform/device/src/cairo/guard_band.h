// Lines, polylines and polygons clipped to a guard band around the surface
// before cairo sees them.
//
// Cairo keeps coordinates in 24.8 fixed point, about ±8 million pixels; the
// device coordinates a DC hands over reach ±2³¹ at deep zoom, and cairo then
// draws wrong slopes, phantom lines or nothing. Clipping in double to a band
// a little larger than the surface keeps the visible part exact: the band's
// margin is wider than anything a pen draws beyond its path (half its width,
// a miter), so the cut ends and the edges along the band never show.
// Figures inside the band are left exactly as they are.
#pragma once

#include <ziz/device.h>

#include <vector>

namespace ziz::guard
{

struct Band
{
	double left, top, right, bottom;
	bool Contains(const DevicePoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// The band around a width × height surface for a pen `penWidth` pixels wide.
Band Around(int width, int height, double penWidth);

bool Contains(const Band& band, const std::vector<DevicePoint>& points);

// A stretch of a polyline inside the band, and how far along the whole
// polyline it starts, so that a dash pattern keeps its phase.
struct Piece
{
	std::vector<DevicePoint> points;
	double distance = 0;
};

// The parts of the polyline through `points` that lie in the band, in order.
std::vector<Piece> ClipPolyline(const std::vector<DevicePoint>& points, const Band& band);

// The polygon cut to the band: inside it every point keeps its winding
// number, so either fill rule fills what the whole polygon would.
std::vector<DevicePoint> ClipPolygon(const std::vector<DevicePoint>& points, const Band& band);

} // namespace ziz::guard
