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
/// rectangles and filled shapes a closed LWPOLYLINE for the pen and a HATCH
/// in the brush colour (solid, or a line pattern for a hatched brush: ANSI31
/// for diagonals, ANSI37 for a diagonal cross, LINE and NET for horizontal,
/// vertical and crossed lines, 8 device pixels apart as on screen);
/// ellipses, circles and arcs CIRCLE, ARC or ELLIPSE (an ellipse too flat for
/// CAD, minor over major axis below 1e-6, a LINE or LWPOLYLINE along its
/// major axis); texts single-line TEXT whose height is the font's cap height
/// (CAD measures text by its capitals), the escapement as rotation, the text
/// alignment as justification, and a STYLE naming the TrueType file that
/// draws the text here: the face's installed equivalent, or for characters
/// the face lacks (Chinese in "Arial") the fallback font that has them.
/// Figures of no length (a line from a point to itself) are left out.
///
/// Colours. Each layer has a colour: the one most of its entities have (so
/// the colour's own layers have theirs), as the index colour nearest to it
/// and as a true colour, except black and white, which become index 7 alone,
/// the colour CAD shows black on white and white on black. An entity in its
/// layer's colour is BYLAYER; another carries its own colour likewise. A
/// host that wants every entity in its own true colour, whatever its layer,
/// sets DxfOptions::trueColours. Entities go on one layer per colour, or on
/// the layer the host names. A FillRect over the whole device surface erases
/// the background and is left out: the CAD program has its own.
///
/// The file is written as DXF AC1021 (UTF-8), so Chinese texts reach the CAD
/// program as they are; every string (texts, layer and face names) is made
/// valid UTF-8 and has its control characters replaced. $EXTMIN/$EXTMAX and
/// the active viewport frame what was drawn, so the file opens showing it.
/// Nothing is written until Finish (or destruction): the drawing goes to a
/// temporary file beside the target, which is renamed over it only when
/// complete, so a failure never leaves a partial file, nor the temporary.
/// Primitives with a coordinate or size that is not finite, or that no DXF
/// reader holds to a unit (magnitude 1e15 or more), are skipped and counted.
#pragma once

#include <ziz/device.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ziz
{

namespace dxf
{
struct Drawing; ///< the entities and tables gathered so far
struct Point;   ///< a point of the drawing, in drawing units
} // namespace dxf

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
	/// Every entity in its own true colour (and nearest index colour)
	/// instead of its layer's: for a host whose drawing means its colours
	/// exactly.
	bool trueColours = false;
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

	/// The layer of the entities from now on, named in UTF-8 (a host converts
	/// from its code page, as the DC does for texts); an empty name goes back
	/// to one layer per colour. Characters that DXF forbids in names and
	/// control characters become '_', bytes that are not UTF-8 U+FFFD.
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
	bool IsOk() const override { return m_error.empty(); }
	/// Why writing failed; empty while nothing did.
	std::string Status() const override { return m_error; }

	/// Primitives left out because a coordinate or size was not finite or too
	/// large for the file.
	std::size_t SkippedCount() const { return m_skipped; }
	/// The file's path.
	const std::string& Path() const { return m_path; }

private:
	struct Mapper; ///< device → drawing coordinates of one primitive

	Mapper MapperFor(const DrawState& state) const;
	bool Accepting() const { return !m_finished; }
	bool IsBackground(const Figure& corners) const;
	void ClosedShape(const std::vector<dxf::Point>& points, const DrawState& state, const Mapper& mapper);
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
