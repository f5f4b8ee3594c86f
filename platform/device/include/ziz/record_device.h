/// \file
/// A device that keeps every primitive with the state it was drawn with.
///
/// Tests and hosts draw through an ordinary DC over a RecordDevice and read the
/// records back: what was drawn, where (logical and device points) and with
/// which pen, brush, font, colours, alignment and modes.
#pragma once

#include <ziz/device.h>

#include <string>
#include <vector>

namespace ziz
{

/// Which Device call made a record.
enum class PrimitiveKind
{
	Polyline,  ///< Device::Polyline (lines, MoveTo/LineTo)
	Polygon,   ///< Device::Polygon
	Rectangle, ///< Device::Rectangle
	Ellipse,   ///< Device::Ellipse
	Arc,       ///< Device::Arc
	FillRect,  ///< Device::FillRect
	Text,      ///< Device::Text
	Pixel      ///< Device::SetPixel
};

/// The kind's name ("Polyline" …), for test messages.
ZIZ_DEVICE_API const char* ToString(PrimitiveKind kind);

/// One primitive as a RecordDevice kept it.
struct Record
{
	PrimitiveKind kind = PrimitiveKind::Polyline; ///< what was drawn
	Figure points;   ///< polyline/polygon vertices, rectangle corners, ellipse/arc box, text origin
	DrawState state; ///< the DC state in force (for FillRect, `state.brush` is the brush used)
	/// Arc only: the radial points (device and logical) and the direction on the device.
	///@{
	DevicePoint arcStart;
	DevicePoint arcEnd;
	LogicalPoint logicalArcStart;
	LogicalPoint logicalArcEnd;
	bool clockwise = false;
	///@}
	/// Text only.
	std::string text;       ///< UTF-8
	std::string ansi;       ///< the bytes as the host passed them
	Colour pixelColour = 0; ///< Pixel only: its colour
};

/// A device that keeps every primitive (see the file's description);
/// CRecordDC is a CDC over one.
class ZIZ_DEVICE_API RecordDevice : public Device
{
public:
	/// A device with these capabilities (a 800 x 600 screen at 96 dpi unless told).
	explicit RecordDevice(const DeviceCaps& caps = {});

	/// Every record, in drawing order.
	const std::vector<Record>& Records() const { return m_records; }
	/// Forgets the records.
	void Clear() { m_records.clear(); }
	/// How many pages StartPage began.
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
