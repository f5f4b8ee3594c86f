// Pixel probes on an image device: where ink of a colour lies; the colours
// and figures the device tests draw with.
#pragma once

#include <ziz/cairo_device.h>

#include <optional>
#include <vector>

namespace output_test
{

// Colours as the device takes them, 0x00BBGGRR.
constexpr ziz::Colour kWhite = 0x00FFFFFF;
constexpr ziz::Colour kBlack = 0x00000000;
constexpr ziz::Colour kRed = 0x000000FF;
constexpr ziz::Colour kGreen = 0x0000A000;
constexpr ziz::Colour kBlue = 0x00FF0000;
constexpr ziz::Colour kYellow = 0x0000FFFF;
constexpr ziz::Colour kMagenta = 0x00FF00FF;

// A figure of these device points, its logical points all zero.
ziz::Figure Points(const std::vector<ziz::DevicePoint>& points);

struct InkBox
{
	int left, top, right, bottom; // inclusive pixel bounds
	int Width() const { return right - left + 1; }
	int Height() const { return bottom - top + 1; }
	double CentreX() const { return (left + right) / 2.0; }
};

// Sum of channel differences: 0 for equal colours, 765 for black vs white.
int ColourDistance(ziz::Colour a, ziz::Colour b);

// True when a pixel within `radius` of (x, y) is close to `colour`.
bool InkNear(const ziz::ImageDevice& image, int x, int y, ziz::Colour colour, int radius = 1);

// The bounding box of pixels close to `colour` inside [x0, x1] × [y0, y1];
// nothing when there is no such pixel.
std::optional<InkBox> FindInk(const ziz::ImageDevice& image, ziz::Colour colour, int x0, int y0, int x1, int y1);

// Pixels in row y between x0 and x1 that are not background white.
int InkInRow(const ziz::ImageDevice& image, int y, int x0, int x1);

} // namespace output_test
