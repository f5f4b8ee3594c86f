// The frame a BandedDevice is painting (banded_device.cpp): the display list
// that records its primitives and the bands that draw them.
#pragma once

#include "band_cuts.h"
#include "display_list.h"
#include "cairo/text_engine.h"

#include <ziz/cairo_device.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace ziz
{

class BandPainter;

// The primitives handed to the bands at a time. Each band makes a surface
// per chunk and reads all of its primitives, so chunks are not much smaller;
// larger ones keep the bands waiting longer at the frame's start.
inline constexpr std::size_t kChunkPrimitives = 4096;

// Whether the display list may narrow a text's rows by the span of plain
// labels in its state (DisplayList::Add).
inline bool IsPlainLabel(const Primitive& p)
{
	return p.kind == PrimitiveKind::Text && p.text->dx.empty() && !p.text->clipped &&
	       text::IsPrintableAscii(p.text->utf8);
}

struct BandedDevice::Frame
{
	Frame();
	~Frame();

	int depth = 0;          // BeginFrame calls not yet ended
	bool recording = false; // primitives go to the list
	bool stopped = false;   // StopHolding: the rest of the frame is drawn at once
	// This frame's primitives so far, and the last frame's: a frame after a
	// small one starts drawing at once. The first frame records.
	std::size_t primitives = 0;
	std::size_t lastPrimitives = std::numeric_limits<std::size_t>::max();
	DisplayList list; // what is held and not yet handed to the bands
	DisplayList::Scratch scratch;
	DisplayList::PlainLabelSpan plainSpan; // the device's PlainLabelReach
	// The bands being drawn on the workers while the frame goes on, from the
	// first full chunk of primitives to the frame's end.
	std::unique_ptr<BandPainter> bands;
	// The pixels the bands draw on, kept for their storage.
	std::vector<std::vector<unsigned char>> bandPixels;
	BandCuts cuts;               // where the frames before had their work: rows
	BandCuts columnCuts;         // and columns
	std::pair<int, int> rows;    // the rows the bands of this frame share
	std::pair<int, int> columns; // and their columns
	double reach = 1;            // the share of the bands the last frame's chunks reached
	// Lists handed to the bands, kept after the frame for their storage.
	std::vector<std::unique_ptr<DisplayList>> spare;
};

} // namespace ziz
