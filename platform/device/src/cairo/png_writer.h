// A fast PNG writer for the image device's pictures: pictures for screens and
// test output are lines and labels on a plain background, where matching runs
// along the row and against the row above compresses about as well as zlib's
// default level at a small fraction of its time.
#pragma once

#include <cstdint>
#include <string>

namespace ziz::png
{

// Writes a width x height RGB24 picture (cairo's layout: one native 32-bit
// 0x00RRGGBB per pixel, rows `stride` bytes apart) as an 8-bit RGB PNG.
// False when the file cannot be written; width and height must be positive.
bool WriteRgb24(const std::string& path, const unsigned char* data, int width, int height, int stride);

} // namespace ziz::png
