// The frame a BandedDevice is painting: its primitives, held for drawing in
// bands (banded_frames.cpp).
#pragma once

#include "display_list.h"
#include "band_cuts.h"

#include <ziz/cairo_device.h>

#include <memory>
#include <utility>
#include <vector>

namespace ziz
{

class BandPainter;

struct BandedDevice::Frame
{
	Frame();
	~Frame();

	int depth = 0;        // BeginFrame calls not yet ended
	bool holding = false; // primitives go to the list
	DisplayList list;     // what is held and not yet handed to the bands
	DisplayList::Scratch scratch;
	DisplayList::PlainLabelSpan plainSpan; // the device's PlainLabelRows
	// The bands being drawn on the workers while the frame goes on, from the
	// first full chunk of primitives to the frame's end.
	std::unique_ptr<BandPainter> bands;
	std::vector<unsigned char> before; // the bands' pixels as they found them
	// The pixels the columns of bands draw on, kept for their storage.
	std::vector<std::vector<unsigned char>> columnPixels;
	BandCuts cuts;               // where the frames before had their work: rows
	BandCuts columnCuts;         // and columns
	std::pair<int, int> rows;    // the rows the bands of this frame share
	std::pair<int, int> columns; // and their columns
	double reach = 1;            // the share of the bands the last frame's chunks reached
	// Lists handed to the bands, kept after the frame for their storage.
	std::vector<std::unique_ptr<DisplayList>> spare;
};

} // namespace ziz
