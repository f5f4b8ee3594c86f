// A fast PNG writer for the image device's pictures: zlib at its fastest
// level, the rows compressed in strips side by side, so that saving a
// picture for the screen or for test output stays a small part of painting
// it.
#pragma once

namespace ziz
{
class AtomicFile;
}

namespace ziz::png
{

// Writes a width x height RGB24 picture (cairo's layout: one native 32-bit
// 0x00RRGGBB per pixel, rows `stride` bytes apart) as an 8-bit RGB PNG to
// `out`, which the caller commits. False when a write failed (out says why)
// or the picture could not be compressed; width and height must be positive.
bool WriteRgb24(AtomicFile& out, const unsigned char* data, int width, int height, int stride);

} // namespace ziz::png
