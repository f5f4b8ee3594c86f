// Vector surfaces that write to a file the device opens itself, so that a
// file that cannot be opened or written is reported with its path and the
// system's reason rather than cairo's bare "error while writing", and so
// that the file is replaced only by a complete document (see AtomicFile).
#pragma once

#include <ziz/device.h>

#include <cairo.h>

#include <string>

namespace ziz::stream
{

// The for-stream constructor of a cairo vector surface (PDF, SVG).
using SurfaceFactory = cairo_surface_t* (*)(cairo_write_func_t, void*, double, double);

// Starts writing `path` and makes a width × height surface on it; what is
// not committed when the surface is destroyed is discarded, the file that
// was there kept. Null, with `failure` set ("<path>: <reason>"), when the
// file cannot be made.
cairo_surface_t* CreateOnFile(const std::string& path, SurfaceFactory factory, double width, double height,
                              Device::Failure& failure);

// Hands what the surface wrote so far to the system; the first write that
// failed, empty when everything went.
Device::Failure Flush(cairo_surface_t* surface);

// Completes the file of a finished surface, replacing the one that was
// there; the first failure, empty when the file is complete.
Device::Failure Commit(cairo_surface_t* surface);

} // namespace ziz::stream
