/// \file
/// Output devices that paint with cairo: an image (saved as PNG), an SVG file
/// and a PDF document with one page per printed page.
///
/// All three render GDI semantics from the device-space primitives a DC hands
/// them: cosmetic and geometric pens with the GDI dash patterns, even-odd or
/// winding polygon fills, hollow and hatched brushes, arcs in the DC's
/// direction, and text through Pango with the face mapping of <ziz/fonts.h>.
///
/// Input of any size draws what it says. A primitive with a non-finite
/// coordinate, or with fewer points than it needs, draws nothing. Lines,
/// polylines, polygons, rectangles and text boxes reaching far off the surface
/// are cut to a band around it before cairo sees them, the part in sight
/// exact, dash phase included, and text wholly beyond that band is not drawn
/// (ellipses and arcs are not cut). Text escapement counts modulo a
/// whole turn; a font larger on the device than FreeType renders (65000
/// pixels to the em) is drawn at that size, its width shrunk alike.
///
/// Like cairo itself, a device whose surface is in error keeps the error as
/// state: later calls do nothing and Status() says what went wrong. A file
/// that cannot be opened or written is named with the system's reason
/// ("<path>: No such file or directory").
#pragma once

#include <ziz/device.h>
#include <ziz/paper.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The cairo surface and context types, as cairo.h declares them.
///@{
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
///@}

namespace ziz
{

class DisplayList;
struct LabelReach;
struct Primitive;

/// The common part of the cairo devices: renders every primitive with
/// cairo and Pango on the current surface (see the file's description).
class ZIZ_DEVICE_API CairoDevice : public Device
{
public:
	~CairoDevice() override;
	CairoDevice(const CairoDevice&) = delete;
	CairoDevice& operator=(const CairoDevice&) = delete;

	void Polyline(const Figure& points, const DrawState& state) override;
	void Polygon(const Figure& points, const DrawState& state) override;
	void Rectangle(const Figure& corners, const DrawState& state) override;
	void Ellipse(const Figure& box, const DrawState& state) override;
	void Arc(const ArcFigure& arc, const DrawState& state) override;
	void FillRect(const Figure& corners, const BrushState& brush, const DrawState& state) override;
	void Text(const TextRun& run, const DrawState& state) override;
	void SetPixel(const Figure& point, Colour colour, const DrawState& state) override;
	TextExtent MeasureText(std::string_view utf8, const FontState& font) const override;
	FontMetrics GetFontMetrics(const FontState& font) const override;
	const DeviceCaps& Caps() const override { return m_caps; }

	/// True while the device has a surface without error. Status() is the
	/// device's error, or while there is none, why the last SavePng failed
	/// (until one succeeds), or cairo's "no error has occurred".
	///@{
	bool IsOk() const override;
	std::string Status() const override;
	///@}
	/// Status() with the system's error number of the failure, when there is
	/// one: the device's error, else the last failed output.
	Failure LastFailure() const override;

protected:
	struct Surface; ///< the cairo surface and context, see cairo_surface.h
	explicit CairoDevice(const DeviceCaps& caps);

	/// Drawing goes to `surface`; null (between pages of a document, or after
	/// an error) makes every primitive a no-op.
	///@{
	void Attach(std::unique_ptr<Surface> surface);
	std::unique_ptr<Surface> Detach();
	Surface* Current() const { return m_surface.get(); }
	///@}
	/// Puts the device in error for good: the surface goes, Status() is `why`;
	/// `errorNumber` is the errno behind it, 0 when there is none.
	void Fail(std::string why, int errorNumber = 0);
	/// Fills `reach` with where any upright label of printable ASCII at its
	/// natural width without a clip box or advances can reach when Text draws
	/// it in `state`; false when labels in that state may reach farther.
	bool PlainLabelReach(const DrawState& state, LabelReach& reach) const;
	/// An output that failed without harming the picture (with the errno
	/// behind it), and one that worked.
	///@{
	void OutputFailed(std::string why, int errorNumber)
	{
		m_outputError = std::move(why);
		m_outputErrorNumber = errorNumber;
	}
	void OutputSucceeded()
	{
		m_outputError.clear();
		m_outputErrorNumber = 0;
	}
	///@}

	DeviceCaps m_caps; ///< what Caps() answers

private:
	std::unique_ptr<Surface> m_surface;
	std::string m_error;         ///< kept after the surface that failed is gone
	int m_errorNumber = 0;       ///< the errno behind m_error, 0 when none
	std::string m_outputError;   ///< the last failed output of a sound surface
	int m_outputErrorNumber = 0; ///< the errno behind m_outputError
};

/// A cairo device over RGB24 pixels in memory whose frames (BeginFrame to the
/// outermost EndFrame, as BeginPaint and EndPaint bracket a window's paint)
/// are painted on all cores: the frame's primitives are kept in a display list
/// and drawn in bands of whole pixel rows (and columns, for frames drawn row
/// after row), each band on a paint worker with its own cairo context and
/// text state, giving exactly the pixels of drawing them one by one. Frames
/// of a few primitives, and every frame while there is one worker, are drawn
/// at once.
class ZIZ_DEVICE_API BandedDevice : public CairoDevice
{
public:
	~BandedDevice() override;

	void BeginFrame() override;
	void EndFrame() override;
	void Polyline(const Figure& points, const DrawState& state) override;
	void Polygon(const Figure& points, const DrawState& state) override;
	void Rectangle(const Figure& corners, const DrawState& state) override;
	void Ellipse(const Figure& box, const DrawState& state) override;
	void Arc(const ArcFigure& arc, const DrawState& state) override;
	void FillRect(const Figure& corners, const BrushState& brush, const DrawState& state) override;
	void Text(const TextRun& run, const DrawState& state) override;
	void SetPixel(const Figure& point, Colour colour, const DrawState& state) override;
	/// During a frame that may be banded (a surface, more than one worker,
	/// no other device's bands on the workers), the shares are recorded on
	/// the paint workers, each into lists of its own, which go to the bands
	/// in the items' order after what the frame held before them.
	bool DrawParts(std::size_t count, const PartDrawing& draw) override;

protected:
	/// A device of these capabilities; the derived class attaches the surface.
	explicit BandedDevice(const DeviceCaps& caps);

	/// The rows [top, bottom) and columns [left, right) of the current
	/// surface's pixels that the device may change, and the surface pixel of
	/// device pixel (0, 0).
	struct BandArea
	{
		int top = 0;     ///< first row
		int bottom = 0;  ///< row past the last
		int originY = 0; ///< surface row of device row 0
		int left = 0;    ///< first column
		int right = 0;   ///< column past the last
		int originX = 0; ///< surface column of device column 0
	};
	/// The whole surface unless a derived device says otherwise.
	virtual BandArea Area() const;
	/// What a band's context, whose user space is the surface's pixels, needs
	/// to be like the device's own (a clip, a translation). The workers call
	/// it, so it holds what it needs and does not use the device.
	using BandSetup = std::function<void(cairo_t* cr)>;
	/// Nothing to set up unless a derived device says otherwise.
	virtual BandSetup BandContext() const;

	/// Draws what the frame holds so far; the frame goes on.
	void DrawHeld();
	/// Draws what the frame holds, and the rest of the frame at once.
	void StopHolding();
	/// True while primitives go to the frame's list.
	bool Holding() const;
	/// Called before primitives are drawn at once.
	virtual void DrawingAtOnce() {}
	/// Called as the frame starts or stops holding its primitives, and as
	/// it ends.
	virtual void HoldingChanged(bool holding) { (void)holding; }

private:
	struct Frame; ///< the display list of the frame being painted
	bool CanBand() const;
	void Record(bool on);
	void Take(const Primitive& p, const DrawState& state);
	void Hold();
	bool HandOver(Frame& frame);
	bool StartBands(Frame& frame);
	void FinishBands(Frame& frame);
	void DrawAtOnce(const DisplayList& list);

	std::unique_ptr<Frame> m_frame;
};

/// A width × height pixel image, white to begin with, at 96 dpi unless told.
/// An image without area (a width or height of zero or less) is a device in
/// error from the start: it draws nothing and Status() gives its size.
///
/// Its frames are painted in bands (BandedDevice). Reading the image
/// (PixelAt, SavePng) or clearing it during a frame draws what the frame holds
/// first.
class ZIZ_DEVICE_API ImageDevice : public BandedDevice
{
public:
	/// The image, white; see the class for an image without area.
	ImageDevice(int width, int height, int dpi = 96);
	~ImageDevice() override;

	/// The width in pixels.
	int Width() const { return m_caps.widthPixels; }
	/// The height in pixels.
	int Height() const { return m_caps.heightPixels; }
	/// The colour of one pixel (0x00BBGGRR); white outside the image.
	Colour PixelAt(int x, int y) const;
	/// Paints the whole image with one colour.
	void Clear(Colour colour);
	/// Writes the image as a PNG file; false on failure, and Status() (and
	/// LastFailure()) say which file and why. The file is written beside the
	/// path and replaces the one of that name only when complete, so a failed
	/// save keeps the file that was there. The picture stays; a later save may
	/// succeed.
	bool SavePng(const std::string& path);
	/// Copies all of `source` into this image with its top left corner at
	/// (x, y), whatever clipping or transform a DC left on this one.
	void DrawImage(const ImageDevice& source, int x, int y);
};

/// The paint workers that draw the bands of frames: the cores this
/// process may use (at most 16), or ZIZ_PAINT_WORKERS when it is set to a
/// positive number. They start with the first banded frame and are joined when
/// the device layer is unloaded, or by the next banded frame after the count
/// was set again.
ZIZ_DEVICE_API int PaintWorkers();
/// Sets the number of paint workers; 0 goes back to the default. It may be
/// called from any thread, at any time: frames whose bands are being drawn
/// keep their workers, and the new number holds from the next banded frame,
/// whose start joins the running workers when the number changed.
ZIZ_DEVICE_API void SetPaintWorkers(int workers);

/// A rectangle of a pixel surface that someone else owns (a window's back
/// buffer on a display, shared by the window and its children): device pixel
/// (0, 0) is target pixel `origin`, the device is width x height pixels at
/// `dpi`, and nothing is drawn outside `clip` or inside any of `exclude` (the
/// children that paint themselves), all in target pixels. The device holds a
/// reference on the target.
///
/// On an RGB24 image surface its frames are painted in bands (BandedDevice),
/// the bands drawing only the rows of the clip. While one device on a target
/// holds a frame, the first primitive another device on that target draws
/// makes it draw what it holds and the rest of its frame at once, so that
/// drawings on a shared target keep their order.
/// A rectangle of target pixels, right and bottom exclusive.
struct PixelRect
{
	int left = 0;   ///< first column
	int top = 0;    ///< first row
	int right = 0;  ///< column past the last
	int bottom = 0; ///< row past the last
};

/// Where a SurfaceAreaDevice draws on its target (see above).
struct SurfaceArea
{
	int originX = 0;                ///< target column of device pixel (0, 0)
	int originY = 0;                ///< target row of device pixel (0, 0)
	int width = 0;                  ///< the device's width, pixels
	int height = 0;                 ///< the device's height, pixels
	PixelRect clip;                 ///< nothing is drawn outside it
	std::vector<PixelRect> exclude; ///< nor inside any of these
	int dpi = 96;                   ///< the device's resolution
};

/// A device over a rectangle of a surface someone else owns (see above).
class ZIZ_DEVICE_API SurfaceAreaDevice : public BandedDevice
{
public:
	/// A device on `target` (referenced while the device lives) over `area`.
	SurfaceAreaDevice(cairo_surface_t* target, const SurfaceArea& area);
	~SurfaceAreaDevice() override;

	/// Draws on `target` over `area` from now on, as a device made for them
	/// would, keeping what the frames before taught the device of where a
	/// window's drawing has its work (a window's device kept from one paint
	/// to the next). Not during a frame.
	void SetArea(cairo_surface_t* target, const SurfaceArea& area);

protected:
	BandArea Area() const override;
	BandSetup BandContext() const override;
	void DrawingAtOnce() override;
	void HoldingChanged(bool holding) override;

private:
	/// Makes this the device holding a frame on the target, or none.
	void Claim(bool holding);

	SurfaceArea m_area;
	cairo_surface_t* m_target = nullptr; ///< referenced by the device's surface
};

/// An SVG file of width × height pixels (one pixel = one SVG user unit),
/// written by the device itself: lines and fills are paths, rectangles and
/// ellipses drawn as the other cairo devices draw them, and texts are `<text>`
/// elements a reader can search, select and edit: UTF-8, the face (the host's
/// name, then its installed equivalent and a generic family), size, weight,
/// style, colour, rotation, anchor and per-character advances. Only a face
/// that is installed here but is none of the standard faces (`<ziz/fonts.h>`),
/// so that a reader elsewhere would lack it, is drawn as glyph outlines.
/// Measuring answers as the other cairo devices do, so a drawing lays out
/// alike in SVG and PNG.
///
/// The document goes to a temporary file beside the target, which replaces
/// the target only when Finish() (or the destructor) has written, flushed and
/// closed it without error; on any failure the old file stays and Status()
/// says `"<path>: <system reason>"`. A folder that cannot take the file puts
/// the device in error from the start.
class ZIZ_DEVICE_API SvgDevice : public CairoDevice
{
public:
	/// Opens the file; a file that cannot be opened puts the device in error
	/// (Status() names it).
	SvgDevice(const std::string& path, int width, int height);
	/// Finishes the file if Finish() did not.
	~SvgDevice() override;

	void Polyline(const Figure& points, const DrawState& state) override;
	void Polygon(const Figure& points, const DrawState& state) override;
	void Rectangle(const Figure& corners, const DrawState& state) override;
	void Ellipse(const Figure& box, const DrawState& state) override;
	void Arc(const ArcFigure& arc, const DrawState& state) override;
	void FillRect(const Figure& corners, const BrushState& brush, const DrawState& state) override;
	void Text(const TextRun& run, const DrawState& state) override;
	void SetPixel(const Figure& point, Colour colour, const DrawState& state) override;

	/// Completes the file: true when it stands complete under its name,
	/// false (the reason in Status()) when not or when the device was in
	/// error. Later calls return the first answer; drawing after it is
	/// ignored.
	bool Finish();

private:
	class Document; ///< the temporary file and the definitions written so far
	void Shape(const std::string& geometry, const std::string& fill, const DrawState& state, double dashOffset = 0);
	std::string Fill(const BrushState& brush, const DrawState& state);

	std::unique_ptr<Document> m_document;
};

/// A printer that writes a PDF document: StartDoc starts the file, each
/// StartPage/EndPage pair makes one page of the paper's size, EndDoc completes
/// the file. The document is written to a temporary file beside the path and
/// replaces the file of that name only once it is complete; AbortDoc, or a
/// failure at any step, keeps the file that was there. A file that cannot be
/// made fails StartDoc, one that cannot be written fails the EndPage or EndDoc
/// that finds it; either puts the device in error, with the path and the
/// system's reason in Status() and LastFailure(). Device pixels are printer
/// dots at the paper's resolution. Caps() describes a raster printer.
///
/// Made with a sink instead of a path, the device hands the document's bytes
/// to the sink as cairo produces them (a print job streams them on); a sink
/// that returns false puts the document in error, so the page or EndDoc that
/// wrote fails. After AbortDoc the sink receives nothing more.
class ZIZ_DEVICE_API PdfDevice : public CairoDevice
{
public:
	/// Takes the document's bytes; false fails the document.
	using Sink = std::function<bool(const unsigned char* data, std::size_t length)>;

	/// A printer writing to the file at `path`.
	PdfDevice(const std::string& path, const PaperFormat& paper);
	/// A printer handing its bytes to `sink`.
	PdfDevice(Sink sink, const PaperFormat& paper);
	~PdfDevice() override;

	bool StartDoc(std::string_view docName) override;
	bool StartPage() override;
	bool EndPage() override;
	bool EndDoc() override;
	void AbortDoc() override;

	/// Pages completed by EndPage.
	int PagesPrinted() const { return m_pagesPrinted; }
	/// The file's path (empty with a sink).
	const std::string& Path() const { return m_path; }

private:
	friend class PdfStream; ///< cairo's write callback
	bool Deliver(const unsigned char* data, std::size_t length);

	std::string m_path;
	Sink m_sink;
	bool m_discard = false; ///< aborted: what cairo still writes goes nowhere
	PaperFormat m_paper;
	bool m_inDoc = false;
	bool m_inPage = false;
	int m_pagesPrinted = 0;
};

} // namespace ziz
