// A styled pen's dashes as a path of their own, made in double before cairo
// strokes them.
//
// cairo's own dash stroker leaves out every dash that it finds outside the
// bounds of what it may draw (the clip, or the surface), and its test takes
// a dash whose ends both lie beyond those bounds for one outside them, even
// where it crosses them: a long dash across a band of rows, or across the
// whole picture, is not drawn at all. So the pieces of a pattern are cut
// here from the path as cairo holds it, the same on every surface, and
// stroked as plain lines: each dash one open path, with the pen's ends,
// joined round the vertices it goes on past.
#pragma once

#include <ziz/device.h>

#include <cairo.h>

// Internal to the device library: called directly, never exported.
#pragma GCC visibility push(hidden)

namespace ziz::stroke
{

// Whether the context's target draws pixels (not a document that keeps
// the pattern itself): the dashes are then made here.
bool DashesHere(cairo_t* cr);

// Replaces the current path with the dashes of the pen's pattern along it,
// `scale` times a one-pixel pen's, starting `offset` pixels into it; each
// of the path's parts starts the pattern anew, as cairo's dashes do.
void DashPath(cairo_t* cr, PenStyle style, double scale, double offset);

} // namespace ziz::stroke

#pragma GCC visibility pop
