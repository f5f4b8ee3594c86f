// The text-alignment flags the device tests spell their cases in, as the
// device takes them (the DC's own conversion lives above the device layer).
#pragma once

#include <ziz/device.h>

namespace ziz_test
{

constexpr unsigned TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
constexpr unsigned TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;

inline ziz::TextAlign AlignOf(unsigned flags)
{
	const unsigned horizontal = flags & TA_CENTER, vertical = flags & TA_BASELINE;
	return {horizontal == TA_CENTER  ? ziz::HorizontalAlign::Center
	        : horizontal == TA_RIGHT ? ziz::HorizontalAlign::Right
	                                 : ziz::HorizontalAlign::Left,
	        vertical == TA_BASELINE ? ziz::VerticalAlign::Baseline
	        : vertical == TA_BOTTOM ? ziz::VerticalAlign::Bottom
	                                : ziz::VerticalAlign::Top};
}

} // namespace ziz_test
