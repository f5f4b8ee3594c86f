// Placing a frame's texts so that none covers another: each text, most
// important first, takes the first of its candidate places (its own, then
// places around its anchor on the side its alignment writes to, then short
// steps along its member) whose box is free of the texts already placed and
// of the lines of other units; one with no free place is left out, or, when
// it is required, drawn farther off with a leader line to its anchor. No
// text stays on a box the view reserves (the probe's tip drawn over them).
//
// Importance, by default: the texts no unit tagged (the host's and the
// kit's: headings, captions, legends) stay where they are and come first;
// then the extreme values of each diagram along each run of members (the
// maxima and minima an engineer reads), the diagrams' other values, loads'
// values, numbers, and the units' own texts. A host may give a text its own
// priority. The same text at the same point is drawn once.
#pragma once

#include <ziz/device.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/LabelTags.h"

namespace ZizLabels
{

// Priorities of the defaults; a host's own lie anywhere, higher first.
constexpr int kPriorityFixed = 1000;
constexpr int kPriorityExtreme = 500;
constexpr int kPriorityValue = 400;
constexpr int kPriorityLoad = 300;
constexpr int kPriorityNumber = 200;
constexpr int kPriorityName = 100;

// A state texts were drawn in, with their DXF layer on a DXF device: the
// texts of a frame share the few states it draws them in.
struct SLabelState
{
	ziz::DrawState state;
	std::string strLayer;
};

// A text as the frame drew it.
struct SLabel
{
	ziz::TextRun run;
	size_t nState = 0;                   // its state among the frame's
	const SLabelState* pState = nullptr; // that state, once the frame's states stay put
	ZizDraw::CLabelTag tag;              // what its tag said
	bool bTagged = false;                // false: the host's or the kit's text
	std::uint64_t nUnit = 0;             // the unit that drew it, 0 for none

	const ziz::DrawState& State() const { return pState->state; }
};

// A line of the frame, device pixels.
struct SSegment
{
	ziz::DevicePoint a, b;
	std::uint64_t nUnit = 0;
};

// What became of one text.
struct SPlacement
{
	bool bKept = false;
	double dx = 0, dy = 0; // its move on the device
	bool bLeader = false;  // a leader from ptFrom (its anchor) to ptTo
	ziz::DevicePoint ptFrom, ptTo;
	int nPriority = 0;
	bool bRequired = false;
	bool bExtreme = false;
};

// A box of the device no text may be placed on (what the view draws over
// the texts, such as the probe's tip): left, top, right, bottom.
struct SReservedBox
{
	double l = 0, t = 0, r = 0, b = 0;
};

struct SPlacementRequest
{
	const std::vector<SLabel>* pLabels = nullptr;
	const std::vector<SSegment>* pSegments = nullptr;
	const std::vector<SReservedBox>* pReserved = nullptr; // none when null
	const ziz::Device* pMeasure = nullptr;                // measures the texts
	double dWidth = 0, dHeight = 0;                       // the device surface
	bool bExtremesRequired = false;                       // every extreme is required
};

// One placement per label, index for index.
std::vector<SPlacement> PlaceLabels(const SPlacementRequest& request);

} // namespace ZizLabels
