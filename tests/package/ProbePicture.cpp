// Pixel probes of a host's picture: for each colour given, the pixels of
// about that colour must exist, lie inside the picture clear of its edges,
// and span at least the given share of its width or height.
//
//   probe_picture <png> <margin> (<name> <RRGGBB> <share of width> <share of height>)...
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

struct Box
{
	int left = 0, top = 0, right = -1, bottom = -1;
	int count = 0;

	void Take(int x, int y)
	{
		if (count++ == 0)
		{
			left = right = x;
			top = bottom = y;
			return;
		}
		left = std::min(left, x);
		right = std::max(right, x);
		top = std::min(top, y);
		bottom = std::max(bottom, y);
	}
};

// Close enough to the colour: lines are antialiased, their middle is not.
bool Near(unsigned pixel, unsigned rgb)
{
	for (int shift : {16, 8, 0})
		if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 24)
			return false;
	return true;
}

Box Find(cairo_surface_t* surface, unsigned rgb)
{
	Box box;
	const int w = cairo_image_surface_get_width(surface);
	const int h = cairo_image_surface_get_height(surface);
	const int stride = cairo_image_surface_get_stride(surface);
	const unsigned char* data = cairo_image_surface_get_data(surface);
	for (int y = 0; y < h; ++y)
	{
		const auto* row = reinterpret_cast<const unsigned*>(data + y * stride);
		for (int x = 0; x < w; ++x)
			if (Near(row[x] & 0xFFFFFF, rgb))
				box.Take(x, y);
	}
	return box;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 3 || (argc - 3) % 4 != 0)
	{
		std::fprintf(stderr, "usage: %s <png> <margin> (<name> <RRGGBB> <width share> <height share>)...\n", argv[0]);
		return 2;
	}
	cairo_surface_t* surface = cairo_image_surface_create_from_png(argv[1]);
	if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
	{
		std::fprintf(stderr, "probe: cannot read %s\n", argv[1]);
		return 2;
	}
	cairo_surface_flush(surface);
	const int w = cairo_image_surface_get_width(surface);
	const int h = cairo_image_surface_get_height(surface);
	const int margin = std::atoi(argv[2]);

	int failures = 0;
	for (int i = 3; i < argc; i += 4)
	{
		const std::string name = argv[i];
		const unsigned rgb = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 16));
		const double shareX = std::atof(argv[i + 2]);
		const double shareY = std::atof(argv[i + 3]);
		const Box box = Find(surface, rgb);
		std::printf("probe: %s: %d pixels in [%d, %d] x [%d, %d] of %d x %d\n", name.c_str(), box.count, box.left,
		            box.right, box.top, box.bottom, w, h);
		const bool inside = box.count > 0 && box.left >= margin && box.top >= margin && box.right < w - margin &&
		                    box.bottom < h - margin;
		const bool spans = box.right - box.left + 1 >= shareX * w && box.bottom - box.top + 1 >= shareY * h;
		if (box.count < 10 || !inside || !spans)
		{
			std::fprintf(stderr, "probe: %s is missing, touches the edge or is too small\n", name.c_str());
			++failures;
		}
	}
	cairo_surface_destroy(surface);
	return failures == 0 ? 0 : 1;
}
