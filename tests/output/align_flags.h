// The texts the device tests draw: the text-alignment flags they spell their
// cases in, as the device takes them (the DC's own conversion lives above
// the device layer), a font's state and a run at a point.
#pragma once

#include <ziz/device.h>

#include <cstdlib>
#include <string>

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

// The state of a transparent text in that face, height and alignment.
inline ziz::DrawState Font(const std::string& face, int height, unsigned align, ziz::Colour colour = 0)
{
	ziz::DrawState s;
	s.font.face = face;
	s.font.height = height;
	s.font.heightPixels = std::abs(height);
	s.textAlign = AlignOf(align);
	s.textColour = colour;
	s.bkOpaque = false;
	return s;
}

// A run of UTF-8 (the host's bytes the same) at a point.
inline ziz::TextRun TextAt(const std::string& utf8, double x, double y)
{
	ziz::TextRun run;
	run.utf8 = run.ansi = utf8;
	run.origin = {x, y};
	return run;
}

} // namespace ziz_test
