/// \file
/// The output-device interface behind every HDC.
///
/// A device context keeps all GDI state (mapping, objects, colours, modes) and
/// turns each drawing call into device-space primitives. It hands them to a
/// Device together with the state in force, the way a drawing library hands
/// paths to a backend table. Record, cairo and null devices each implement this
/// interface in a file of their own; nothing above the device knows which one
/// it talks to.
///
/// Coordinates here are device pixels as doubles (x to the right, y down, the
/// origin at the top-left of the device surface), already through the DC's
/// mapping. Every primitive also carries the logical points it came from, so a
/// recording device can report both; a rendering device ignores them.
///
/// Colours are COLORREF values, 0x00BBGGRR.
///
/// Text reaches the device decoded: UTF-8, with ExtTextOut's advances one per
/// code point. The DC converts from the process's ANSI code page before the
/// call; the host's own bytes ride along in TextRun::ansi for a device that
/// reports them (the record device), and no device decodes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Symbols of the device layer that the layers above link to.
#define ZIZ_DEVICE_API __attribute__((visibility("default")))

namespace ziz
{

using Colour = std::uint32_t; ///< 0x00BBGGRR, as COLORREF

/// A point in device pixels (fractions kept).
struct DevicePoint
{
	double x = 0; ///< device x, pixels to the right
	double y = 0; ///< device y, pixels down
	/// Equal when both coordinates are.
	friend bool operator==(const DevicePoint& a, const DevicePoint& b) { return a.x == b.x && a.y == b.y; }
	/// Not operator==.
	friend bool operator!=(const DevicePoint& a, const DevicePoint& b) { return !(a == b); }
};

/// A point in the DC's logical units.
struct LogicalPoint
{
	int x = 0; ///< logical x
	int y = 0; ///< logical y
	/// Equal when both coordinates are.
	friend bool operator==(const LogicalPoint& a, const LogicalPoint& b) { return a.x == b.x && a.y == b.y; }
	/// Not operator==.
	friend bool operator!=(const LogicalPoint& a, const LogicalPoint& b) { return !(a == b); }
};

/// Logical → device as an affine map: dx = m11*x + m21*y + dx0, dy = m12*x + m22*y + dy0.
/// A negative determinant means the logical y axis runs up on the device.
struct PageTransform
{
	double m11 = 1; ///< x scale
	double m12 = 0; ///< x to device y
	double m21 = 0; ///< y to device x
	double m22 = 1; ///< y scale
	double dx = 0;  ///< device x offset
	double dy = 0;  ///< device y offset
	/// m11 m22 - m12 m21.
	double Determinant() const { return m11 * m22 - m12 * m21; }
	/// Equal when all six elements are.
	friend bool operator==(const PageTransform& a, const PageTransform& b)
	{
		return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx && a.dy == b.dy;
	}
	/// Not operator==.
	friend bool operator!=(const PageTransform& a, const PageTransform& b) { return !(a == b); }
};

/// A pen's style, as PS_* of CreatePen.
enum class PenStyle
{
	Solid,      ///< PS_SOLID
	Dash,       ///< PS_DASH
	Dot,        ///< PS_DOT
	DashDot,    ///< PS_DASHDOT
	DashDotDot, ///< PS_DASHDOTDOT
	Null,       ///< PS_NULL: draws nothing
	InsideFrame ///< PS_INSIDEFRAME
};

/// The pen in force.
struct PenState
{
	PenStyle style = PenStyle::Solid; ///< the style
	int logicalWidth = 0;             ///< the width as the pen was created (logical units; 0 = one pixel)
	double width = 1;                 ///< device pixels, never below 1 (width 0 means one device pixel)
	Colour colour = 0;                ///< the colour
	/// Drawn wider than the pen's own width, to the thinnest line of paper
	/// (see ziz::PrintOptions): a dash style stays, its pattern as many
	/// times longer as the line is pixels wide.
	bool widened = false;
	/// True for a PS_NULL pen.
	bool IsNull() const { return style == PenStyle::Null; }
	/// Member by member, written out so that C++17 hosts read the header.
	friend bool operator==(const PenState& a, const PenState& b)
	{
		return a.style == b.style && a.logicalWidth == b.logicalWidth && a.width == b.width && a.colour == b.colour &&
		       a.widened == b.widened;
	}
	/// Not operator==.
	friend bool operator!=(const PenState& a, const PenState& b) { return !(a == b); }
};

/// The lines of a hatched brush, as HS_* of CreateHatchBrush (in that order).
enum class HatchStyle
{
	Horizontal,       ///< HS_HORIZONTAL: -----
	Vertical,         ///< HS_VERTICAL: |||||
	ForwardDiagonal,  ///< HS_FDIAGONAL: \\\ (down to the right)
	BackwardDiagonal, ///< HS_BDIAGONAL: ///// (up to the right)
	Cross,            ///< HS_CROSS: +++++
	DiagonalCross     ///< HS_DIAGCROSS: xxxxx
};

/// A brush's style, as BS_*.
enum class BrushStyle
{
	Solid,  ///< BS_SOLID
	Hollow, ///< BS_HOLLOW: fills nothing
	Hatched ///< BS_HATCHED
};

/// The brush in force.
struct BrushState
{
	BrushStyle style = BrushStyle::Solid;      ///< the style
	Colour colour = 0x00FFFFFF;                ///< the colour
	HatchStyle hatch = HatchStyle::Horizontal; ///< the lines when Hatched
	/// True for a hollow brush.
	bool IsHollow() const { return style == BrushStyle::Hollow; }
	/// Member by member.
	friend bool operator==(const BrushState& a, const BrushState& b)
	{
		return a.style == b.style && a.colour == b.colour && a.hatch == b.hatch;
	}
	/// Not operator==.
	friend bool operator!=(const BrushState& a, const BrushState& b) { return !(a == b); }
};

/// The font in force: the LOGFONT values as the host gave them (logical units)
/// and the size the device should render (device pixels).
struct FontState
{
	std::string face;       ///< UTF-8 face name; empty means the device's default face
	int height = 0;         ///< lfHeight: < 0 character (em) height, > 0 cell height, 0 default
	int width = 0;          ///< lfWidth: 0 = the face's natural width
	int escapement = 0;     ///< tenths of a degree, counter-clockwise from the x axis
	int orientation = 0;    ///< tenths of a degree
	int weight = 400;       ///< FW_*; 0 is treated as 400
	bool italic = false;    ///< lfItalic
	bool underline = false; ///< lfUnderline
	bool strikeOut = false; ///< lfStrikeOut
	int charSet = 1;        ///< DEFAULT_CHARSET
	int pitchAndFamily = 0; ///< lfPitchAndFamily
	/// Device-space size: |height| mapped to device pixels (the DC substitutes
	/// its default when height is 0); the sign of `height` says whether this is
	/// the em height (< 0) or the cell height (> 0, includes internal leading).
	/// widthPixels is |width| mapped likewise, 0 for the face's natural width.
	double heightPixels = 16; ///< the size on the device, pixels
	double widthPixels = 0;   ///< the width on the device, pixels (0: natural)
	/// True when height gives the cell height (positive lfHeight).
	bool IsCellHeight() const { return height > 0; }
	/// Member by member, written out so that C++17 hosts read the header.
	friend bool operator==(const FontState& a, const FontState& b)
	{
		return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
		       a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
		       a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
		       a.pitchAndFamily == b.pitchAndFamily && a.heightPixels == b.heightPixels &&
		       a.widthPixels == b.widthPixels && a.face == b.face;
	}
	/// Not operator==.
	friend bool operator!=(const FontState& a, const FontState& b) { return !(a == b); }
};

/// Where a text run's reference point lies along the run: TA_LEFT,
/// TA_CENTER, TA_RIGHT.
enum class HorizontalAlign
{
	Left,   ///< the point is the run's start
	Center, ///< the point is the run's middle
	Right   ///< the point is the run's end
};

/// Where a text run's reference point lies across the run: TA_TOP,
/// TA_BASELINE, TA_BOTTOM.
enum class VerticalAlign
{
	Top,      ///< the point is at the font's ascent
	Baseline, ///< the point is on the baseline
	Bottom    ///< the point is at the font's descent
};

/// The alignment of text to its reference point. Moving the current
/// position (TA_UPDATECP) is the DC's business and does not reach a device.
struct TextAlign
{
	HorizontalAlign horizontal = HorizontalAlign::Left; ///< along the run
	VerticalAlign vertical = VerticalAlign::Top;        ///< across the run
	/// Equal when both directions are.
	friend bool operator==(const TextAlign& a, const TextAlign& b)
	{
		return a.horizontal == b.horizontal && a.vertical == b.vertical;
	}
	/// Not operator==.
	friend bool operator!=(const TextAlign& a, const TextAlign& b) { return !(a == b); }
};

/// The DC's graphics mode.
enum class GraphicsMode
{
	Compatible = 1, ///< GM_COMPATIBLE
	Advanced = 2    ///< GM_ADVANCED
};

/// The DC state a primitive is drawn with.
struct DrawState
{
	PenState pen;                                         ///< the pen
	BrushState brush;                                     ///< the brush
	FontState font;                                       ///< the font
	Colour textColour = 0;                                ///< SetTextColor
	Colour bkColour = 0x00FFFFFF;                         ///< SetBkColor
	bool bkOpaque = true;                                 ///< OPAQUE; false for TRANSPARENT
	TextAlign textAlign;                                  ///< SetTextAlign, TA_UPDATECP aside
	GraphicsMode graphicsMode = GraphicsMode::Compatible; ///< SetGraphicsMode
	int mapMode = 1;                                      ///< MM_* in force
	bool polyFillWinding = false;                         ///< WINDING; false for ALTERNATE
	PageTransform page;                                   ///< logical → device of the DC
	/// Who made the state may number it: two states of the same nonzero
	/// number are equal, so a device that keeps states tells them apart
	/// without comparing them. 0 says nothing; == does not look at it.
	unsigned long long identity = 0;
	/// The font, with its face name, is compared last: states that differ
	/// mostly differ in a colour or the pen.
	friend bool operator==(const DrawState& a, const DrawState& b)
	{
		return a.textColour == b.textColour && a.pen == b.pen && a.bkColour == b.bkColour && a.bkOpaque == b.bkOpaque &&
		       a.textAlign == b.textAlign && a.graphicsMode == b.graphicsMode && a.mapMode == b.mapMode &&
		       a.polyFillWinding == b.polyFillWinding && a.brush == b.brush && a.page == b.page && a.font == b.font;
	}
	/// Not operator==.
	friend bool operator!=(const DrawState& a, const DrawState& b) { return !(a == b); }
};

/// Sizes and text metrics in device pixels.
struct TextExtent
{
	double cx = 0; ///< width
	double cy = 0; ///< height
};

/// A font's metrics on the device, pixels (as TEXTMETRIC).
struct FontMetrics
{
	double height = 0;          ///< ascent + descent
	double ascent = 0;          ///< above the baseline
	double descent = 0;         ///< below the baseline
	double internalLeading = 0; ///< accent room inside the height
	double externalLeading = 0; ///< room between lines
	double aveCharWidth = 0;    ///< average character width
	double maxCharWidth = 0;    ///< widest character
};

/// What a device is, as GetDeviceCaps(TECHNOLOGY) says.
enum class Technology
{
	RasterDisplay = 1, ///< DT_RASDISPLAY
	RasterPrinter = 2  ///< DT_RASPRINTER
};

/// What GetDeviceCaps answers for a device.
struct DeviceCaps
{
	int widthPixels = 800;                             ///< HORZRES
	int heightPixels = 600;                            ///< VERTRES
	int logPixelsX = 96;                               ///< LOGPIXELSX
	int logPixelsY = 96;                               ///< LOGPIXELSY
	int widthMm = 0;                                   ///< HORZSIZE; 0 = derive from pixels and resolution
	int heightMm = 0;                                  ///< VERTSIZE; 0 = derive
	Technology technology = Technology::RasterDisplay; ///< TECHNOLOGY
	bool printing = false;                             ///< a printer DC (CDC::IsPrinting)
	int bitsPixel = 24;                                ///< BITSPIXEL
	/// Paper of a printer: the whole sheet and the printable area's offset, in
	/// pixels; 0 = the same as the printable area with no offset.
	///@{
	int physicalWidth = 0;
	int physicalHeight = 0;
	int physicalOffsetX = 0;
	int physicalOffsetY = 0;
	///@}

	ZIZ_DEVICE_API int HorzSizeMm() const; ///< widthMm, or derived from pixels and LOGPIXELSX
	ZIZ_DEVICE_API int VertSizeMm() const; ///< heightMm, or derived from pixels and LOGPIXELSY
};

/// One text output: the reference point with the alignment, escapement and
/// colours of `DrawState`. The device places the run relative to the point as
/// DrawState::textAlign says, rotated by
/// the font's escapement. In GraphicsMode::Compatible the glyphs stand upright
/// on the device; in Advanced they follow `DrawState::page` (a flipped y axis
/// mirrors them).
struct TextRun
{
	std::string utf8;           ///< the text, valid UTF-8
	std::string ansi;           ///< the bytes the host passed, for a device that reports them
	DevicePoint origin;         ///< the reference point on the device
	LogicalPoint logicalOrigin; ///< the reference point as the host gave it
	/// Optional advances in device pixels, one per code point of `utf8` (the
	/// DC sums ExtTextOut's per-byte entries of each character). Fewer than
	/// the code points: the rest advance by their natural width; more: the
	/// rest are ignored.
	std::vector<double> dx;
	bool opaqueBox = false; ///< ExtTextOut ETO_OPAQUE: fill `box` with bkColour
	bool clipped = false;   ///< ExtTextOut ETO_CLIPPED: clip to `box`
	DevicePoint box[2];     ///< ExtTextOut rectangle, device corners
};

/// Points of a figure in device and logical coordinates, index for index.
struct Figure
{
	std::vector<DevicePoint> device;   ///< the points on the device
	std::vector<LogicalPoint> logical; ///< the points as the host gave them
};

/// An elliptic arc inside a bounding box, from the ray through `start` to the
/// ray through `end`, both device points; `clockwise` is the direction on the
/// device surface (y down, so what a viewer sees as clockwise).
struct ArcFigure
{
	Figure box;                ///< two corners of the bounding box
	DevicePoint start;         ///< a point on the start ray
	DevicePoint end;           ///< a point on the end ray
	LogicalPoint logicalStart; ///< start as the host gave it
	LogicalPoint logicalEnd;   ///< end as the host gave it
	bool clockwise = false;    ///< the direction on the device
};

/// An output device: what a DC draws on. The DC turns GDI calls into
/// device-space primitives with the state they are drawn in; devices
/// (record, null, cairo image, SVG, PDF, DXF) render or keep them.
class ZIZ_DEVICE_API Device
{
public:
	/// Devices are owned through shared pointers.
	virtual ~Device() = default;

	/// Drawing. Each call draws with the state given; a device keeps no state of
	/// the DC between calls.
	///@{
	virtual void Polyline(const Figure& points, const DrawState& state) = 0;   ///< pen only
	virtual void Polygon(const Figure& points, const DrawState& state) = 0;    ///< brush fill + pen
	virtual void Rectangle(const Figure& corners, const DrawState& state) = 0; ///< brush fill + pen
	virtual void Ellipse(const Figure& box, const DrawState& state) = 0;       ///< brush fill + pen
	virtual void Arc(const ArcFigure& arc, const DrawState& state) = 0;        ///< pen only
	virtual void FillRect(const Figure& corners, const BrushState& brush, const DrawState& state) = 0; ///< no pen
	virtual void Text(const TextRun& run, const DrawState& state) = 0;                                 ///< one text run
	virtual void SetPixel(const Figure& point, Colour colour, const DrawState& state) = 0;             ///< one pixel
	///@}
	/// Data a program embeds with GdiComment: drawing devices ignore it; a
	/// device that understands it (a filter of the DC, say) reads it.
	virtual void Comment(std::string_view data) { (void)data; }

	/// Queries, in device pixels. The default answers are the deterministic
	/// approximation from the font size (see ApproximateTextExtent).
	///@{
	virtual TextExtent MeasureText(std::string_view utf8, const FontState& font) const;
	virtual FontMetrics GetFontMetrics(const FontState& font) const;
	///@}
	/// The device's capabilities.
	virtual const DeviceCaps& Caps() const = 0;

	/// Document and pages of a printing device. Displays accept and ignore them.
	/// false when the document cannot be started (a printer's file).
	///@{
	virtual bool StartDoc(std::string_view docName)
	{
		(void)docName;
		return true;
	}
	virtual bool StartPage() { return true; }
	virtual bool EndPage() { return true; }
	virtual bool EndDoc() { return true; }
	virtual void AbortDoc() {}
	///@}
	/// The print job of the document StartDoc began, as the print service
	/// numbers it; 0 for a device that prints without one.
	virtual int JobId() const { return 0; }

	/// Why the device's output failed, for the call that reported the failure
	/// to say why: the system's error number (an errno value, 0 when the cause
	/// has none) and the reason ("<path>: <system reason>" for a file). Both
	/// empty while nothing failed; devices that cannot fail keep the default.
	struct Failure
	{
		int errorNumber = 0; ///< errno of the failure, 0 when it has none
		std::string reason;  ///< what failed and why
	};
	/// The device's failure, as Failure describes it.
	virtual Failure LastFailure() const { return {}; }
	/// False once the device's output has failed: later drawing does nothing,
	/// and Status() says why.
	virtual bool IsOk() const { return LastFailure().reason.empty(); }
	/// What went wrong, for a message ("<path>: <system reason>" for a file);
	/// a device that has not failed says so in its own words or gives an
	/// empty text.
	virtual std::string Status() const { return LastFailure().reason; }

	/// A frame of painting (BeginPaint to EndPaint). A device may hold the
	/// frame's primitives back and draw them all at EndFrame, as long as the
	/// result is what drawing them one by one gives; frames nest, and only the
	/// outermost EndFrame draws. Devices that draw at once ignore both.
	///@{
	virtual void BeginFrame() {}
	virtual void EndFrame() {}
	///@}
	/// Draws items [first, last) of a long drawing on `part`, a device of
	/// its own that records them as a part of the frame.
	using PartDrawing = std::function<void(Device& part, std::size_t first, std::size_t last)>;
	/// A frame's long run of independent drawings (a host's list of units)
	/// drawn on several threads at once: `draw` is called for consecutive
	/// shares of the `count` items at the same time on other threads and
	/// this one, each
	/// with a part device of its own (measuring as this device does), and
	/// the parts join the frame in the items' order, so that the picture is
	/// the one of drawing the items one after another here. When `draw`
	/// raises an exception, the parts after the one that raised it are left
	/// out and the exception is raised again here. False, having called
	/// nothing, when the device cannot (a device that draws at once, outside
	/// a frame, one worker): the caller draws the items itself.
	virtual bool DrawParts(std::size_t count, const PartDrawing& draw)
	{
		(void)count;
		(void)draw;
		return false;
	}
};

/// The approximation used by the record and null devices, and a fallback for
/// others: internal leading 0 (so cell and em height are the same), ascent 0.8
/// and descent 0.2 of it; each character (code point) is half the height wide,
/// or `widthPixels` when set, and twice that for CJK and other wide characters.
///@{
ZIZ_DEVICE_API TextExtent ApproximateTextExtent(std::string_view utf8, const FontState& font);
ZIZ_DEVICE_API FontMetrics ApproximateFontMetrics(const FontState& font);
///@}

} // namespace ziz
