// Whether two pictures are the same picture, roughly: the same size, and
// the same colours over a coarse grid of cells (each cell's mean colour
// within a tolerance), so that a picture kept in the documents still shows
// what the program draws now, while a pixel of anti-aliasing may differ.
//
//   compare_pictures <kept.png> <fresh.png>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

constexpr int kCellsX = 40;
constexpr int kCellsY = 25;
// Largest difference of a cell's mean colour, per channel out of 255.
constexpr double kCellTolerance = 12.0;

struct Picture
{
	cairo_surface_t* surface = nullptr;
	int w = 0, h = 0;

	explicit Picture(const char* path)
	    : surface(cairo_image_surface_create_from_png(path))
	{
		if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
			return;
		cairo_surface_flush(surface);
		w = cairo_image_surface_get_width(surface);
		h = cairo_image_surface_get_height(surface);
	}
	~Picture() { cairo_surface_destroy(surface); }
	Picture(const Picture&) = delete;
	Picture& operator=(const Picture&) = delete;

	// Mean red, green and blue of each cell, row by row.
	std::vector<double> Cells() const
	{
		std::vector<double> sums(kCellsX * kCellsY * 3, 0.0);
		std::vector<int> counts(kCellsX * kCellsY, 0);
		const unsigned char* data = cairo_image_surface_get_data(surface);
		const int stride = cairo_image_surface_get_stride(surface);
		for (int y = 0; y < h; ++y)
		{
			const auto* row = reinterpret_cast<const unsigned*>(data + y * stride);
			for (int x = 0; x < w; ++x)
			{
				const int cell = (y * kCellsY / h) * kCellsX + x * kCellsX / w;
				for (int c = 0; c < 3; ++c)
					sums[cell * 3 + c] += (row[x] >> (16 - 8 * c)) & 0xFF;
				++counts[cell];
			}
		}
		for (size_t i = 0; i < sums.size(); ++i)
			sums[i] /= std::max(1, counts[i / 3]);
		return sums;
	}
};

} // namespace

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: %s <kept.png> <fresh.png>\n", argv[0]);
		return 2;
	}
	const Picture kept(argv[1]), fresh(argv[2]);
	if (kept.w == 0 || fresh.w == 0)
	{
		std::fprintf(stderr, "compare: cannot read %s or %s\n", argv[1], argv[2]);
		return 2;
	}
	if (kept.w != fresh.w || kept.h != fresh.h)
	{
		std::fprintf(stderr, "compare: %s is %d x %d, a fresh run draws %d x %d\n", argv[1], kept.w, kept.h, fresh.w,
		             fresh.h);
		return 1;
	}
	const std::vector<double> a = kept.Cells(), b = fresh.Cells();
	int different = 0;
	double worst = 0;
	for (size_t i = 0; i < a.size(); ++i)
	{
		const double d = std::fabs(a[i] - b[i]);
		worst = std::max(worst, d);
		different += d > kCellTolerance;
	}
	if (different > 0)
	{
		std::fprintf(stderr, "compare: %s differs from a fresh run in %d cell colours (worst by %.1f of 255)\n",
		             argv[1], different, worst);
		return 1;
	}
	std::printf("compare: %s matches a fresh run (worst cell by %.1f of 255)\n", argv[1], worst);
	return 0;
}
