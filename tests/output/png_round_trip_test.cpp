// The image device's PNG files read back, through libpng as cairo uses it,
// to exactly the pixels the device holds: runs, copies of the row above,
// pixels matching nothing, rows too long to copy from, and pictures large
// enough to be compressed in several strips (rows not dividing evenly).
#include <ziz/cairo_device.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace
{

using ziz::Colour;

ziz::Figure At(double x, double y)
{
	ziz::Figure f;
	f.device.push_back({x, y});
	f.logical.resize(1);
	return f;
}

// Pixels that repeat along a row, repeat the row above, and vary freely.
void Paint(ziz::ImageDevice& image)
{
	image.Clear(0x00336699);
	std::uint32_t seed = 12345;
	const ziz::DrawState state;
	for (int y = 0; y < image.Height(); ++y)
		for (int x = 0; x < image.Width(); ++x)
		{
			if ((y / 4) % 3 == 1 && x % 7 != 0)
				continue; // keep runs and row copies
			seed = seed * 1664525u + 1013904223u;
			image.SetPixel(At(x, y), seed >> 8 & 0x00FFFFFF, state);
		}
}

class OutputPngRoundTrip : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(OutputPngRoundTrip, ReadsBackPixelForPixel)
{
	const auto [width, height] = GetParam();
	ziz::ImageDevice image(width, height);
	Paint(image);
	const std::string path = (std::filesystem::temp_directory_path() /
	                          ("ziz_png_" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
	                             .string();
	ASSERT_TRUE(image.SavePng(path));

	cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
	ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
	ASSERT_EQ(cairo_image_surface_get_width(read), width);
	ASSERT_EQ(cairo_image_surface_get_height(read), height);
	const unsigned char* data = cairo_image_surface_get_data(read);
	const int stride = cairo_image_surface_get_stride(read);
	int mismatches = 0;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
			const Colour bgr = (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16;
			if (bgr != image.PixelAt(x, y) && ++mismatches <= 5)
				ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
		}
	EXPECT_EQ(mismatches, 0);
	cairo_surface_destroy(read);
	std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OutputPngRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{97, 61}, std::pair{640, 24}, std::pair{12000, 3},
                                           std::pair{1100, 1000}));

} // namespace
