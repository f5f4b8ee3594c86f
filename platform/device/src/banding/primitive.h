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

	static Primitive Of(PrimitiveKind kind, const Figure& figure) { return With(kind, &Primitive::figure, figure); }
	static Primitive OfArc(const ArcFigure& arc) { return With(PrimitiveKind::Arc, &Primitive::arc, arc); }
	static Primitive OfFill(const Figure& corners, const BrushState& brush)
	{
		Primitive p = Of(PrimitiveKind::FillRect, corners);
		p.brush = &brush;
		return p;
	}
	static Primitive OfText(const TextRun& run) { return With(PrimitiveKind::Text, &Primitive::text, run); }
	static Primitive OfPixel(const Figure& point, Colour colour)
	{
		Primitive p = Of(PrimitiveKind::Pixel, point);
		p.colour = colour;
		return p;
	}

private:
	// A primitive of `kind` whose `field` refers to `argument`.
	template <typename Argument>
	static Primitive With(PrimitiveKind kind, const Argument* Primitive::*field, const Argument& argument)
	{
		Primitive p;
		p.kind = kind;
		p.*field = &argument;
		return p;
	}
};

// Draws `p` as the cairo device itself draws it, not through an override of
// a class derived from it: a banded device's own pixels, or a band's.
void Render(CairoDevice& device, const Primitive& p, const DrawState& state);

} // namespace ziz
