// The frame a BandedDevice is painting (banded_device.cpp): the display list
// that records its primitives and the bands that draw them.
#pragma once

#include "band_cuts.h"
#include "display_list.h"
#include "thread_annotations.h"

#include <ziz/cairo_device.h>

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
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
// labels in its state (DisplayList::Add): one without advances or a clip
// box; whether it is printable ASCII the list reads as it sums the advances.
inline bool IsPlainLabel(const Primitive& p)
{
	return p.kind == PrimitiveKind::Text && p.text->dx.empty() && !p.text->clipped;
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
	DisplayList::PlainLabelSpan plainSpan; // the device's PlainLabelReach, through PlainSpan
	// Each chunk's list asks for the plain-label spans of its states, and a
	// frame's chunks share most states: `ask` (the device) is asked once a
	// frame for each, and again only for another surface or transformation.
	// Any thread that records a part of the frame may ask.
	template <typename Ask>
	std::optional<LabelReach> PlainSpan(const DrawState& state, const void* surface, const cairo_matrix_t& matrix,
	                                    Ask ask) ZIZ_EXCLUDES(spansMutex)
	{
		const std::size_t slot = state.identity % std::tuple_size_v<decltype(knownSpans)>;
		if (state.identity != 0)
		{
			MutexLock lock(spansMutex);
			const KnownSpan& known = knownSpans[slot];
			if (known.identity == state.identity && known.surface == surface &&
			    std::memcmp(&known.matrix, &matrix, sizeof matrix) == 0)
				return known.span;
		}
		std::optional<LabelReach> span = ask();
		if (state.identity != 0)
		{
			MutexLock lock(spansMutex);
			knownSpans[slot] = {state.identity, surface, matrix, span};
		}
		return span;
	}
	// A new frame asks afresh.
	void ForgetSpans() ZIZ_EXCLUDES(spansMutex)
	{
		MutexLock lock(spansMutex);
		knownSpans.fill({});
	}
	// The spans answered this frame, in the slot of their state's identity.
	struct KnownSpan
	{
		unsigned long long identity = 0; // none
		const void* surface = nullptr;
		cairo_matrix_t matrix{};
		std::optional<LabelReach> span;
	};
	Mutex spansMutex;
	std::array<KnownSpan, 16> knownSpans ZIZ_GUARDED_BY(spansMutex){};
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
