// The pen on a cairo context, shared by the cairo device's shapes and text:
// colours, dash patterns, strokes of a path, and strokes of a line that
// reaches past the guard band.
#pragma once

#include "guard_band.h"

#include <ziz/device.h>

#include <cairo.h>

#include <vector>

// Internal to the device library: called directly, never exported.
#pragma GCC visibility push(hidden)

namespace ziz::stroke
{

// The thread's own solid pattern of the colour as the source.
void SetColour(cairo_t* cr, Colour colour);

// Replaces the current path with the points' polyline through pixel centres.
void AddPath(cairo_t* cr, const std::vector<DevicePoint>& points);

// Strokes and clears the current path with the state's pen, its dash
// pattern `dashOffset` pixels on.
void StrokePath(cairo_t* cr, const DrawState& state, double dashOffset = 0);

// Strokes a polyline (or a closed outline) that reaches past the guard band
// as the path within it.
void StrokeInBand(cairo_t* cr, const std::vector<DevicePoint>& points, bool closed, const guard::Band& band,
                  const DrawState& state);

// The guard band of a surface of `caps` for a pen.
guard::Band GuardBand(const DeviceCaps& caps, const PenState& pen);

} // namespace ziz::stroke

#pragma GCC visibility pop
