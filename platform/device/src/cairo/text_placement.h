// Where a text run's glyphs go, shared by the devices that draw text with the
// text engine: the em size and metrics for a font state, the baseline and the
// start for an alignment.
#pragma once

#include "text_engine.h"

#include <string>
#include <vector>

namespace ziz::text
{

// How a text run sits in text space: x along the baseline, y down, the
// reference point at the origin, units of the font's size.
struct TextPlacement
{
	double em = 0;
	double xScale = 1; // lfWidth against the face's natural average width
	LineMetrics metrics;
};

// The placement for a font whose text space reaches the device `scale` times
// enlarged (at least 1: Pango makes the font at the em size itself). A font
// larger on the device than FreeType renders is drawn at the largest size
// it does, its width shrunk alike, so that huge fonts keep their shape.
TextPlacement Place(const FontState& font, double size, double widthUnits, double scale = 1);

// Where the baseline lies below the reference point for a vertical alignment.
double Baseline(const TextAlign& align, const LineMetrics& metrics);

// Where the run starts right of the reference point (negative: left of it)
// for a horizontal alignment, for a run `width` long.
double AlignedStart(const TextAlign& align, double width);

// The share of a run's width that lies left of the reference point.
double LeftShare(const TextAlign& align);

// The largest factor by which the linear map (xx xy; yx yy) stretches any
// direction.
double LargestStretch(double xx, double yx, double xy, double yy);

// The code points of a UTF-8 text, each as its own string.
std::vector<std::string> Characters(const std::string& utf8);

// A run drawn at the DC's advances: its characters (the text split by
// Characters) and where each goes on to the next, in text space.
struct SpacedRun
{
	std::vector<std::string> characters;
	std::vector<double> advances; // one per character
	double width = 0;             // their sum
};

// The run's characters and advances: the DC's advance (device pixels,
// `baselineScale` of them to a unit of text space; a non-finite one is 0)
// where it gave one, the character's natural advance in `font` where not.
SpacedRun Spaced(const TextRun& run, const FontState& font, const TextPlacement& place, double baselineScale);

} // namespace ziz::text
