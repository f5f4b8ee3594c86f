// The recording device: every primitive kept with its state, in call order.
#include <ziz/record_device.h>

namespace ziz
{

// Turns each drawing call into one Record instead of drawing it. The calls go through Add, which
// appends a record and fills in its kind, points and state; those with more to keep write the rest
// through the reference Add returns.
const char* ToString(PrimitiveKind kind)
{
	switch (kind)
	{
	case PrimitiveKind::Polyline:
		return "Polyline";
	case PrimitiveKind::Polygon:
		return "Polygon";
	case PrimitiveKind::Rectangle:
		return "Rectangle";
	case PrimitiveKind::Ellipse:
		return "Ellipse";
	case PrimitiveKind::Arc:
		return "Arc";
	case PrimitiveKind::FillRect:
		return "FillRect";
	case PrimitiveKind::Text:
		return "Text";
	case PrimitiveKind::Pixel:
		return "Pixel";
	}
	// Reached only by a value that is none of the enumerators above, such as one cast from an
	// integer.
	return "?";
}

RecordDevice::RecordDevice(const DeviceCaps& caps)
    : m_caps(caps)
{
}

Record& RecordDevice::Add(PrimitiveKind kind, const Figure& points, const DrawState& state)
{
	Record& r = m_records.emplace_back();
	r.kind = kind;
	r.points = points;
	r.state = state;
	return r;
}

void RecordDevice::Polyline(const Figure& points, const DrawState& state)
{
	Add(PrimitiveKind::Polyline, points, state);
}

void RecordDevice::Polygon(const Figure& points, const DrawState& state)
{
	Add(PrimitiveKind::Polygon, points, state);
}

void RecordDevice::Rectangle(const Figure& corners, const DrawState& state)
{
	Add(PrimitiveKind::Rectangle, corners, state);
}

void RecordDevice::Ellipse(const Figure& box, const DrawState& state)
{
	Add(PrimitiveKind::Ellipse, box, state);
}

void RecordDevice::Arc(const ArcFigure& arc, const DrawState& state)
{
	Record& r = Add(PrimitiveKind::Arc, arc.box, state);
	r.arcStart = arc.start;
	r.arcEnd = arc.end;
	r.logicalArcStart = arc.logicalStart;
	r.logicalArcEnd = arc.logicalEnd;
	r.clockwise = arc.clockwise;
}

void RecordDevice::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	Record& r = Add(PrimitiveKind::FillRect, corners, state);
	// Replaces the brush Add has just stored from the state, so it must follow Add; the caller's
	// own state keeps its brush.
	r.state.brush = brush;
}

void RecordDevice::Text(const TextRun& run, const DrawState& state)
{
	// The origin becomes a figure of one device point and its one logical point, so a text's
	// position is read like any other primitive's.
	Record& r = Add(PrimitiveKind::Text, Figure{{run.origin}, {run.logicalOrigin}}, state);
	r.text = run.utf8;
	r.ansi = run.ansi;
}

void RecordDevice::SetPixel(const Figure& point, Colour colour, const DrawState& state)
{
	Add(PrimitiveKind::Pixel, point, state).pixelColour = colour;
}

bool RecordDevice::StartPage()
{
	// Adds no record and clears none, so the primitives of successive pages follow one another
	// unmarked.
	++m_pages;
	return true;
}

} // namespace ziz
