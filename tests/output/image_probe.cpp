/*
 * Probes pixels one by one against a single tolerance on the summed channel difference: the
 * nearness and box searches take pixels below it as ink, while the row count takes those at or
 * above it from white.
 */
#include "image_probe.h"

#include <algorithm>
#include <cstdlib>

namespace output_test
{
namespace
{
// Antialiased edges blend with the background; closer than this counts.
constexpr int kTolerance = 160;
} // namespace

ziz::Figure Points(const std::vector<ziz::DevicePoint>& points)
{
	return {points, std::vector<ziz::LogicalPoint>(points.size())};
}

int ColourDistance(ziz::Colour a, ziz::Colour b)
{
	int d = 0;
	// Shifts 0, 8 and 16 leave the top byte out; white against 0x0000A000 gives 255 + 95 + 255 =
	// 605.
	for (int shift = 0; shift < 24; shift += 8)
		d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
	return d;
}

bool InkNear(const ziz::ImageDevice& image, int x, int y, ziz::Colour colour, int radius)
{
	// Scans a square, corners included; radius 0 tests one pixel.
	for (int dy = -radius; dy <= radius; ++dy)
		for (int dx = -radius; dx <= radius; ++dx)
			if (ColourDistance(image.PixelAt(x + dx, y + dy), colour) < kTolerance)
				return true;
	return false;
}

std::optional<InkBox> FindInk(const ziz::ImageDevice& image, ziz::Colour colour, int x0, int y0, int x1, int y1)
{
	std::optional<InkBox> box;
	for (int y = y0; y <= y1; ++y)
		for (int x = x0; x <= x1; ++x)
		{
			if (ColourDistance(image.PixelAt(x, y), colour) >= kTolerance)
				continue;
			// The first match seeds a one-pixel box, so an empty or reversed range returns
			// nothing.
			if (!box)
				box = InkBox{x, y, x, y};
			box->left = std::min(box->left, x);
			box->right = std::max(box->right, x);
			box->top = std::min(box->top, y);
			box->bottom = std::max(box->bottom, y);
		}
	return box;
}

int InkInRow(const ziz::ImageDevice& image, int y, int x0, int x1)
{
	int n = 0;
	// Pale grey 0x00D0D0D0 is 3 × 47 = 141 from white, so it is not counted.
	for (int x = x0; x <= x1; ++x)
		if (ColourDistance(image.PixelAt(x, y), 0x00FFFFFF) >= kTolerance)
			++n;
	return n;
}

} // namespace output_test
