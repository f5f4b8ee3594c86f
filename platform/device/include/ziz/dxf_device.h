/// \file
/// A device that writes what it is given as a DXF drawing for CAD programs.
///
/// Coordinates. The geometry is written in drawing units, not pixels: every
/// device point goes back through a logical → device mapping (the mapping of
/// the primitive's own DC, or one the host pins with SetDrawingMapping) and is
/// multiplied by the host's scale (drawing units per logical unit), with y up
/// as the picture stood on the device. Sizes that exist only in device pixels
/// (font heights, dash patterns) are converted through the same mapping, so a
/// text that stood 12 pixels high at the fitted zoom is as high, relative to
/// the geometry, in the drawing.
///
/// Entities. Lines and polylines become LINE and LWPOLYLINE; polygons,
/// rectangles and filled shapes a closed LWPOLYLINE for the pen and a solid
/// HATCH in the brush colour; ellipses, circles and arcs CIRCLE, ARC or
/// ELLIPSE; texts single-line TEXT with the font's height, the escapement as
/// rotation, the text alignment as justification and the face as a STYLE.
/// Every entity carries its colour as a true colour and the nearest index
/// colour, a line type for the pen's dash style and a line weight from the
/// pen's width on the device. Entities go on one layer per colour, or on the
/// layer the host names. A FillRect over the whole device surface erases the
/// background and is left out: the CAD program has its own.
///
/// The file is written as DXF AC1021 (UTF-8), so Chinese texts reach the CAD
/// program as they are. Nothing is written until Finish (or destruction): the
/// drawing goes to a temporary file beside the target, which is renamed over
/// it only when complete, so a failure never leaves a partial file under the
/// target's name. Primitives whose coordinates are not finite are skipped.
#pragma once

#include <ziz/device.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace ziz
{

namespace dxf
{
struct Drawing; ///< the entities and tables gathered so far
}

/// $INSUNITS values: what one drawing unit is.
enum class DxfUnits
{
	Unitless = 0,
	Inches = 1,
	Feet = 2,
	Millimetres = 4,
	Centimetres = 5,
	Metres = 6
};

/// How a DxfDevice turns logical units into drawing units.
struct DxfOptions
{
	double scale = 1.0;                     ///< drawing units per logical unit
	DxfUnits units = DxfUnits::Millimetres; ///< $INSUNITS of the drawing
	int dpi = 96;                           ///< the device's resolution: LOGPIXELSX/Y, and pen widths in millimetres
};

/// A device that writes what a DC paints as a DXF drawing (AC1021,
/// UTF-8) for CAD: lines, polylines, fills, circles, arcs and texts in the
/// DC's logical units times DxfOptions::scale, y up, on named layers.
/// Nothing is written before Finish().
class ZIZ_DEVICE_API DxfDevice : public Device
{
public:
	/// A drawing for a device surface of width × height pixels (what a DC's
	/// HORZRES/VERTRES report, so views fit to it as to a window).
	DxfDevice(const std::string& path, int width, int height, const DxfOptions& options = {});
	~DxfDevice() override;
	DxfDevice(const DxfDevice&) = delete;
	DxfDevice& operator=(const DxfDevice&) = delete;

	/// The layer of the entities from now on; an empty name goes back to one
	/// layer per colour. Characters that DXF forbids in names become '_'.
	void SetLayer(const std::string& name);
	/// The current layer name (empty: one layer per colour).
	const std::string& Layer() const { return m_layer; }

	/// Pins the logical → device mapping that defines drawing coordinates for
	/// every primitive from now on, whatever mapping each was drawn with: a host
	/// passes its view's document mapping, and objects drawn in device pixels
	/// still land at their model coordinates. Unpinned (the default), each
	/// primitive goes back through the mapping of its own DC.
	void SetDrawingMapping(const PageTransform& page);
	/// Unpins the mapping: each primitive goes back through its own DC's.
	void ClearDrawingMapping();

	void Polyline(const Figure& points, const DrawState& state) override;
	void Polygon(const Figure& points, const DrawState& state) override;
	void Rectangle(const Figure& corners, const DrawState& state) override;
	void Ellipse(const Figure& box, const DrawState& state) override;
	void Arc(const ArcFigure& arc, const DrawState& state) override;
	void FillRect(const Figure& corners, const BrushState& brush, const DrawState& state) override;
	void Text(const TextRun& run, const DrawState& state) override;
	void SetPixel(const Figure& point, Colour colour, const DrawState& state) override;
	const DeviceCaps& Caps() const override { return m_caps; }

	/// Writes the file. True when it is complete under its name; false (and
	/// Status()) when it could not be written, in which case nothing is left
	/// under the target's name by this device. Later calls return the first
	/// answer; drawing after Finish is ignored.
	bool Finish();
	/// True while nothing failed.
	bool IsOk() const { return m_error.empty(); }
	/// Why writing failed; empty while nothing did.
	const std::string& Status() const { return m_error; }

	/// Primitives left out because a coordinate or size was not finite.
	std::size_t SkippedCount() const { return m_skipped; }
	/// The file's path.
	const std::string& Path() const { return m_path; }

private:
	struct Mapper; ///< device → drawing coordinates of one primitive

	Mapper MapperFor(const DrawState& state) const;
	bool Accepting() const { return !m_finished; }
	bool IsBackground(const Figure& corners) const;
	void Skip() { ++m_skipped; }

	std::string m_path;
	DxfOptions m_options;
	DeviceCaps m_caps;
	std::string m_layer;
	std::optional<PageTransform> m_pinned;
	std::unique_ptr<dxf::Drawing> m_drawing;
	std::size_t m_skipped = 0;
	bool m_finished = false;
	std::string m_error;
};

/// The AutoCAD colour index (1..255) nearest to a colour: 7 for black and
/// white (the index that shows in the contrast colour of the CAD background),
/// otherwise the index whose standard RGB value is nearest.
ZIZ_DEVICE_API int NearestAci(Colour colour);
/// The standard RGB value (COLORREF) of an index colour 1..255; 0 otherwise.
ZIZ_DEVICE_API Colour AciColour(int index);

} // namespace ziz
