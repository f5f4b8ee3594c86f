// The frame an ImageDevice is painting: its primitives, held for drawing in
// bands at the end of the frame (image_frames.cpp).
#pragma once

#include "../display_list.h"

#include <ziz/cairo_device.h>

#include <vector>

namespace ziz
{

struct ImageDevice::Frame
{
	int depth = 0;        // BeginFrame calls not yet ended
	bool holding = false; // primitives go to the list
	DisplayList list;
	DisplayList::Scratch scratch;
	std::vector<unsigned char> before; // the image's pixels as the bands found them
};

} // namespace ziz
