// Thin lines drawn without cairo's general rasteriser.
//
// A pen narrower than 1.5 device pixels draws a polyline of thin quads (butt
// ends, as the device strokes such pens). Each quad's pixels get the exact
// share of their area it covers, computed column by column (row by row for
// steep lines), and are blended onto the image as cairo blends a stroke's
// coverage, so the picture is cairo's within a level or two: cairo also
// takes the exact area inside rows without a vertex and samples 15 rows of a
// pixel only where the line starts or ends. Where two quads of the line meet,
// their coverage is summed (up to the whole pixel) before it is blended: the
// overlap inside the turn makes up for the miter outside it, and no pixel is
// blended twice. Each pixel's coverage depends on the line alone, never on
// which pixels of the image are drawn, so a band of the image gets the same
// pixels as the whole. The flattened outlines of ellipses and arcs, whose
// many short pieces overlap at every vertex, are drawn as one outline
// instead (thin_outline.h).
#pragma once

#include <ziz/device.h>

#include <cairo.h>

#include <vector>

namespace ziz::thin
{

class OutlineMasks;

// Whether Stroke draws lines of this pen: drawn, and narrower than 1.5 pixels.
bool Handles(const PenState& pen);

// Strokes the polyline (or closed outline) through the centres of the device
// pixels `points` with the state's pen, its dash pattern `dashOffset` pixels
// on, gaps in the background colour when OPAQUE, and returns true; false,
// having drawn nothing, when the pen or the context is not one this covers:
// a wide pen, a target other than an RGB24 image, a transformation, an
// operator other than OVER, antialiasing other than the default, or a clip
// short of the surface's window (see WindowOf: a band's rows).
bool Stroke(cairo_t* cr, const std::vector<DevicePoint>& points, bool closed, const DrawState& state,
            double dashOffset = 0);

// The same for a curve's flattened path (one subpath of lines, as
// cairo_copy_path_flat gives it, in device pixels through their centres),
// drawn as one outline: the union of its pieces and the miters between
// them, so that the many short pieces of an ellipse, which overlap at every
// vertex, blend each pixel once, as cairo's fill of its stroke does. A small
// solid outline is drawn from `masks` (when given), the coverage the
// surface keeps for the outlines drawn last.
bool StrokeCurve(cairo_t* cr, const cairo_path_t& flat, bool closed, const DrawState& state,
                 OutlineMasks* masks = nullptr);

} // namespace ziz::thin
