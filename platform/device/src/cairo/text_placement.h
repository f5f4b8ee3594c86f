// Where a text run's glyphs go, shared by the devices that draw text with the
// text engine: the em size and metrics for a font state, the baseline for an
// alignment, and the advances ExtTextOut gives per character.
#pragma once

#include "text_engine.h"

#include <string>
#include <vector>

namespace ziz::text
{

constexpr unsigned kTaCenter = 6, kTaRight = 2, kTaHorizontal = 6;
constexpr unsigned kTaBottom = 8, kTaBaseline = 24, kTaVertical = 24;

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

// Where the baseline lies below the reference point for the vertical
// alignment of `textAlign`.
double Baseline(unsigned textAlign, const LineMetrics& metrics);

// Where the run starts left of the reference point for the horizontal
// alignment of `textAlign`, for a run `width` long.
double AlignedStart(unsigned textAlign, double width);

// The largest factor by which the linear map (xx xy; yx yy) stretches any
// direction.
double LargestStretch(double xx, double yx, double xy, double yy);

// The code points of a UTF-8 text, each as its own string.
std::vector<std::string> Characters(const std::string& utf8);

// ExtTextOut's advances of a run, one per character of `characters` (the
// run's text split by Characters): the host gives one per byte of its text,
// and a character of several bytes advances by the sum of its bytes' entries.
std::vector<double> CharacterAdvances(const TextRun& run, const std::vector<std::string>& characters);

} // namespace ziz::text
