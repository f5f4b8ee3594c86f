// A device that keeps every primitive with the state it was drawn with.
//
// Tests and hosts draw through an ordinary DC over a RecordDevice and read the
// records back: what was drawn, where (logical and device points) and with
// which pen, brush, font, colours, alignment and modes.
#pragma once

#include <ziz/device.h>

#include <string>
#include <vector>

namespace ziz
{

enum class PrimitiveKind
{
	Polyline,
	Polygon,
	Rectangle,
	Ellipse,
	Arc,
	FillRect,
	Text,
	Pixel
};

ZIZ_DEVICE_API const char* ToString(PrimitiveKind kind);

struct Record
{
	PrimitiveKind kind = PrimitiveKind::Polyline;
	Figure points;   // polyline/polygon vertices, rectangle corners, ellipse/arc box, text origin
	DrawState state; // the DC state in force (for FillRect, `state.brush` is the brush used)
	// Arc only: the radial points and the direction on the device.
	DevicePoint arcStart, arcEnd;
	LogicalPoint logicalArcStart, logicalArcEnd;
	bool clockwise = false;
	// Text only.
	std::string text; // UTF-8
	std::string ansi; // the bytes as the host passed them
	// Pixel only.
	Colour pixelColour = 0;
};

class ZIZ_DEVICE_API RecordDevice : public Device
{
public:
	explicit RecordDevice(const DeviceCaps& caps = {});

	const std::vector<Record>& Records() const { return m_records; }
	void Clear() { m_records.clear(); }
	int PagesStarted() const { return m_pages; }

	void Polyline(const Figure& points, const DrawState& state) override;
	void Polygon(const Figure& points, const DrawState& state) override;
	void Rectangle(const Figure& corners, const DrawState& state) override;
	void Ellipse(const Figure& box, const DrawState& state) override;
	void Arc(const ArcFigure& arc, const DrawState& state) override;
	void FillRect(const Figure& corners, const BrushState& brush, const DrawState& state) override;
	void Text(const TextRun& run, const DrawState& state) override;
	void SetPixel(const Figure& point, Colour colour, const DrawState& state) override;
	const DeviceCaps& Caps() const override { return m_caps; }
	bool StartPage() override;

private:
	Record& Add(PrimitiveKind kind, const Figure& points, const DrawState& state);

	DeviceCaps m_caps;
	std::vector<Record> m_records;
	int m_pages = 0;
};

} // namespace ziz
