// Vector surfaces that write to a file the device opens itself, so that a
// file that cannot be opened or written is reported with its path and the
// system's reason rather than cairo's bare "error while writing".
#pragma once

#include <cairo.h>

#include <string>

namespace ziz::stream
{

// The for-stream constructor of a cairo vector surface (PDF, SVG).
using SurfaceFactory = cairo_surface_t* (*)(cairo_write_func_t, void*, double, double);

// Opens `path` for writing and makes a width × height surface on it; the file
// is closed when the surface is destroyed. Null, with `error` set to
// "<path>: <reason>", when the file cannot be opened.
cairo_surface_t* CreateOnFile(const std::string& path, SurfaceFactory factory, double width, double height,
                              std::string& error);

// Flushes the file of a surface made by CreateOnFile; "<path>: <reason>" for
// the first write that failed, empty when everything reached the file.
std::string Flush(cairo_surface_t* surface);

} // namespace ziz::stream
