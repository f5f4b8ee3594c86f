// One drawing call of the Device interface as a value: its kind and its
// arguments by reference. The banded device takes its eight drawing calls
// through it, a display list keeps and replays it, and Render is the one
// table from a kind to the cairo device's drawing of it.
#pragma once

#include <ziz/device.h>
#include <ziz/record_device.h>

namespace ziz
{

class CairoDevice;

struct Primitive
{
	PrimitiveKind kind = PrimitiveKind::Polyline;
	const Figure* figure = nullptr;    // every kind but Arc and Text
	const ArcFigure* arc = nullptr;    // Arc
	const BrushState* brush = nullptr; // FillRect
	const TextRun* text = nullptr;     // Text
	Colour colour = 0;                 // Pixel

	static Primitive Of(PrimitiveKind kind, const Figure& figure)
	{
		Primitive p;
		p.kind = kind;
		p.figure = &figure;
		return p;
	}
	static Primitive OfArc(const ArcFigure& arc)
	{
		Primitive p;
		p.kind = PrimitiveKind::Arc;
		p.arc = &arc;
		return p;
	}
	static Primitive OfFill(const Figure& corners, const BrushState& brush)
	{
		Primitive p = Of(PrimitiveKind::FillRect, corners);
		p.brush = &brush;
		return p;
	}
	static Primitive OfText(const TextRun& run)
	{
		Primitive p;
		p.kind = PrimitiveKind::Text;
		p.text = &run;
		return p;
	}
	static Primitive OfPixel(const Figure& point, Colour colour)
	{
		Primitive p = Of(PrimitiveKind::Pixel, point);
		p.colour = colour;
		return p;
	}
};

// Draws `p` as the cairo device itself draws it, not through an override of
// a class derived from it: a banded device's own pixels, or a band's.
void Render(CairoDevice& device, const Primitive& p, const DrawState& state);

} // namespace ziz
