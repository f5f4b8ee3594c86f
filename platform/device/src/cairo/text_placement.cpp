// Text placement shared by the devices that draw with the text engine.
#include "text_placement.h"

#include <algorithm>
#include <cmath>

namespace ziz::text
{
namespace
{

// Turns a font state and an alignment into numbers in text space, and splits a run into characters
// with an advance for each. The placement comes first: Spaced takes its em and xScale to measure
// the characters that the run gives no advance for. Nothing here keeps state between calls.
TextPlacement PlaceAt(const FontState& font, double size, double widthUnits)
{
	TextPlacement p;
	p.em = EmSize(font, size);
	p.metrics = Metrics(font, p.em);
	if (widthUnits > 0 && p.metrics.aveCharWidth > 0)
		p.xScale = widthUnits / p.metrics.aveCharWidth;
	return p;
}

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead)
{
	// A stray continuation byte (0x80 to 0xBF) counts as 1, so the result is never 0 and
	// Characters always moves on.
	return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

} // namespace

TextPlacement Place(const FontState& font, double size, double widthUnits, double scale)
{
	const TextPlacement p = PlaceAt(font, size, widthUnits);
	// Factors below 1 count as 1, so a narrowed font is still measured by its em: em 100, xScale
	// 0.5 and scale 3 reach 300.
	const double reach = p.em * std::max(1.0, p.xScale) * std::max(1.0, scale);
	if (!(reach > kMaxEm))
		return p;
	const double shrink = kMaxEm / reach;
	return PlaceAt(font, size * shrink, widthUnits * shrink);
}

double Baseline(const TextAlign& align, const LineMetrics& metrics)
{
	switch (align.vertical)
	{
	case VerticalAlign::Baseline:
		return 0;
	case VerticalAlign::Bottom:
		// Negative because y runs down: the baseline lies above the reference point.
		return -metrics.descent;
	case VerticalAlign::Top:
		break;
	}
	return metrics.ascent;
}

double LeftShare(const TextAlign& align)
{
	switch (align.horizontal)
	{
	case HorizontalAlign::Center:
		return 0.5;
	case HorizontalAlign::Right:
		return 1;
	case HorizontalAlign::Left:
		break;
	}
	return 0;
}

double AlignedStart(const TextAlign& align, double width)
{
	return align.horizontal == HorizontalAlign::Center  ? -width / 2
	       : align.horizontal == HorizontalAlign::Right ? -width
	                                                    : 0;
}

double LargestStretch(double xx, double yx, double xy, double yy)
{
	// Half the trace of the matrix times its transpose; the root of that product's larger
	// eigenvalue is the stretch. For xx = 3, yy = 2: half 6.5, det 6, sqrt(6.5 + 2.5) = 3.
	const double half = (xx * xx + xy * xy + yx * yx + yy * yy) / 2;
	const double det = xx * yy - xy * yx;
	// Rounding can take the difference just below 0 when both stretches are equal, hence the max.
	return std::sqrt(half + std::sqrt(std::max(0.0, half * half - det * det)));
}

std::vector<std::string> Characters(const std::string& utf8)
{
	std::vector<std::string> out;
	for (std::size_t i = 0; i < utf8.size();)
	{
		// Cuts a sequence that the text's end truncates.
		const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
		out.push_back(utf8.substr(i, n));
		i += n;
	}
	return out;
}

SpacedRun Spaced(const TextRun& run, const FontState& font, const TextPlacement& place, double baselineScale)
{
	SpacedRun out;
	out.characters = Characters(run.utf8);
	for (std::size_t i = 0; i < out.characters.size(); ++i)
	{
		// Indexed by code point, not by byte.
		const double given = i < run.dx.size() ? run.dx[i] : 0;
		const double advance = i >= run.dx.size() ? Advance(Layout(font, place.em, out.characters[i])) * place.xScale
		                       : std::isfinite(given) ? given / baselineScale
		                                              : 0;
		out.advances.push_back(advance);
		out.width += advance;
	}
	return out;
}

} // namespace ziz::text
