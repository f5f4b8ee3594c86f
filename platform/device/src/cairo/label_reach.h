// Where any upright label of printable ASCII at its natural width, without a
// clip box or per-character advances, can reach when the cairo device draws
// it in one state (CairoDevice::PlainLabelReach answers it): its rows as
// offsets from the reference point's y, its characters' advances, the share
// of its width left of the reference point and the room its ink may take
// beyond the advances. A value of its own, copied out of the device's
// per-thread glyph table: a banded frame's display list keeps it for the
// whole frame, and the bands read it on other threads.
#pragma once

#include <array>

namespace ziz
{

struct LabelReach
{
	static constexpr char kFirst = 0x20;             // the first printable ASCII character
	double top = 0, bottom = 0;                      // the highest and lowest rows, from the reference y
	std::array<double, 0x7E - kFirst + 1> advance{}; // of each printable ASCII character from kFirst
	double leftShare = 0;                            // share of the width left of the reference point
	double margin = 0;                               // room of the ink beyond the advances
};

} // namespace ziz
