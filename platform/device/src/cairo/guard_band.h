// Lines, polylines and polygons cut to a guard band around the surface
// before cairo sees them.
//
// Cairo keeps coordinates in 24.8 fixed point, about ±8 million pixels; the
// device coordinates a DC hands over reach ±2³¹ at deep zoom, and cairo then
// draws wrong slopes, phantom lines or nothing. Cutting in double to a band a
// little larger than the surface keeps the visible part exact: the band's
// margin is wider than anything a pen draws beyond its path (half its width,
// a miter), so whatever runs along the band never shows. Figures inside the
// band are left exactly as they are.
#pragma once

#include <ziz/device.h>

#include <vector>

namespace ziz::guard
{

struct Band
{
	double left, top, right, bottom;
	bool Contains(const DevicePoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
	// True when something within `reach` of `p` can be in the band.
	bool Reaches(const DevicePoint& p, double reach) const
	{
		return p.x >= left - reach && p.x <= right + reach && p.y >= top - reach && p.y <= bottom + reach;
	}
};

// The band around a width × height surface for a pen `penWidth` pixels wide.
Band Around(int width, int height, double penWidth);

bool Contains(const Band& band, const std::vector<DevicePoint>& points);

// The path a pen follows for a polyline (or, when `closed`, the outline of
// a polygon) within the band: the parts inside it, joined where the line
// leaves and comes back by a way along the band. With a dash pattern of
// `period` pixels (0 for a plain pen) that way is as long, in whole periods
// and the rest, as the part of the line it stands for, so the pattern comes
// back in the phase the line has there. Stroked with its pattern starting
// `dashStart` pixels in, as one path (closed when `closed`), it keeps every
// join and dash the whole line shows in sight.
struct Outline
{
	std::vector<DevicePoint> points; // empty when nothing is in the band
	double dashStart = 0;
	bool closed = false;
};
Outline OutlineInBand(const std::vector<DevicePoint>& points, bool closed, const Band& band, double period);

// The polygon cut to the band: inside it every point keeps its winding
// number, so either fill rule fills what the whole polygon would.
std::vector<DevicePoint> ClipPolygon(const std::vector<DevicePoint>& points, const Band& band);

} // namespace ziz::guard
