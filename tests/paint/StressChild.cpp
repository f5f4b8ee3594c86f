// Paints stress frames in bands on a given number of workers and compares
// each with the same frame painted directly: a process of its own for each
// worker count, so that an abort is seen as one.
//
// stress_child <workers> <frames>: exit 0 when every frame came out as the
// direct picture, 1 (saying which frame differs) when one did not.
#include <ziz/cairo_device.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "StressScene.h"

namespace
{

constexpr int kVariants = 3;

long Differences(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	long n = 0;
	for (int y = 0; y < painttest::kStressHeight; ++y)
		for (int x = 0; x < painttest::kStressWidth; ++x)
			n += a.PixelAt(x, y) != b.PixelAt(x, y);
	return n;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: %s <workers> <frames>\n", argv[0]);
		return 2;
	}
	const int workers = std::atoi(argv[1]), frames = std::atoi(argv[2]);
	// The banded frames come first, so that the workers make the fonts and
	// their metrics at once, as in a host's first paint.
	ziz::SetPaintWorkers(workers);
	ziz::ImageDevice image(painttest::kStressWidth, painttest::kStressHeight);
	long firstBad = -1, badPixels = 0;
	std::vector<std::unique_ptr<ziz::ImageDevice>> direct;
	for (int frame = 0; frame < frames; ++frame)
	{
		image.Clear(0x00FFFFFF);
		image.BeginFrame();
		painttest::StressScene(image, frame % kVariants);
		image.EndFrame();
		if (static_cast<int>(direct.size()) <= frame % kVariants)
		{ // the first frame of each variant is kept, to compare with direct painting
			auto copy = std::make_unique<ziz::ImageDevice>(painttest::kStressWidth, painttest::kStressHeight);
			copy->DrawImage(image, 0, 0);
			direct.push_back(std::move(copy));
			continue;
		}
		const long n = Differences(image, *direct[static_cast<std::size_t>(frame % kVariants)]);
		if (n != 0 && firstBad < 0)
		{
			firstBad = frame;
			badPixels = n;
		}
	}
	// The kept frames against direct painting.
	ziz::SetPaintWorkers(1);
	for (int variant = 0; variant < kVariants && variant < frames; ++variant)
	{
		ziz::ImageDevice once(painttest::kStressWidth, painttest::kStressHeight);
		painttest::StressScene(once, variant);
		if (const long n = Differences(once, *direct[static_cast<std::size_t>(variant)]); n != 0 && firstBad < 0)
		{
			firstBad = variant;
			badPixels = n;
		}
	}
	if (firstBad >= 0)
	{
		std::fprintf(stderr, "frame %ld on %d workers: %ld pixels differ from direct painting\n", firstBad, workers,
		             badPixels);
		return 1;
	}
	return 0;
}
