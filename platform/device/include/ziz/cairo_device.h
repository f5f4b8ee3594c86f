// Output devices that paint with cairo: an image (saved as PNG), an SVG file
// and a PDF document with one page per printed page.
//
// All three render GDI semantics from the device-space primitives a DC hands
// them: cosmetic and geometric pens with the GDI dash patterns, even-odd or
// winding polygon fills, hollow and hatched brushes, arcs in the DC's
// direction, and text through Pango with the face mapping of <ziz/fonts.h>.
// Like cairo itself, a device whose surface is in error keeps the error as
// state: later calls do nothing and Status() says what went wrong.
#pragma once

#include <ziz/device.h>

#include <memory>
#include <string>
#include <vector>

// The cairo surface type, as cairo.h declares it.
typedef struct _cairo_surface cairo_surface_t;

namespace ziz
{

class CairoDevice : public Device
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

	// True while the surface has no error; Status() is cairo's description.
	bool IsOk() const;
	std::string Status() const;

protected:
	struct Surface; // the cairo surface and context, see cairo_surface.h
	explicit CairoDevice(const DeviceCaps& caps);

	// Drawing goes to `surface`; null (between pages of a document, or after
	// an error) makes every primitive a no-op.
	void Attach(std::unique_ptr<Surface> surface);
	std::unique_ptr<Surface> Detach();
	Surface* Current() const { return m_surface.get(); }

	DeviceCaps m_caps;

private:
	std::unique_ptr<Surface> m_surface;
	std::string m_error; // kept after the surface that failed is gone
};

// A width × height pixel image, white to begin with, at 96 dpi unless told.
class ImageDevice : public CairoDevice
{
public:
	ImageDevice(int width, int height, int dpi = 96);

	int Width() const { return m_caps.widthPixels; }
	int Height() const { return m_caps.heightPixels; }
	// The colour of one pixel (0x00BBGGRR); white outside the image.
	Colour PixelAt(int x, int y) const;
	// Paints the whole image with one colour.
	void Clear(Colour colour);
	// Writes the image as a PNG file; false (and Status()) on failure.
	bool SavePng(const std::string& path);
};

// A rectangle of a pixel surface that someone else owns (a window's back
// buffer on a display, shared by the window and its children): device pixel
// (0, 0) is target pixel `origin`, the device is width x height pixels at
// `dpi`, and nothing is drawn outside `clip` or inside any of `exclude` (the
// children that paint themselves), all in target pixels. The device holds a
// reference on the target.
struct PixelRect
{
	int left = 0, top = 0, right = 0, bottom = 0;
};

struct SurfaceArea
{
	int originX = 0;
	int originY = 0;
	int width = 0;
	int height = 0;
	PixelRect clip;
	std::vector<PixelRect> exclude;
	int dpi = 96;
};

class SurfaceAreaDevice : public CairoDevice
{
public:
	SurfaceAreaDevice(cairo_surface_t* target, const SurfaceArea& area);
};

// An SVG file of width × height pixels (one pixel = one SVG user unit). The
// file is complete when Finish() returns or the device is destroyed.
class SvgDevice : public CairoDevice
{
public:
	SvgDevice(const std::string& path, int width, int height);
	~SvgDevice() override;
	bool Finish();
};

// A printer sheet: paper size in millimetres, resolution in dots per inch.
struct PaperFormat
{
	double widthMm = 210;
	double heightMm = 297;
	int dpi = 600;
};

// A printer that writes a PDF document: StartDoc opens the file, each
// StartPage/EndPage pair makes one page of the paper's size, EndDoc completes
// the file; AbortDoc removes what was written. Device pixels are printer
// dots at the paper's resolution. Caps() describes a raster printer.
class PdfDevice : public CairoDevice
{
public:
	PdfDevice(const std::string& path, const PaperFormat& paper);
	~PdfDevice() override;

	bool StartDoc(std::string_view docName) override;
	bool StartPage() override;
	bool EndPage() override;
	bool EndDoc() override;
	void AbortDoc() override;

	int PagesPrinted() const { return m_pagesPrinted; }
	const std::string& Path() const { return m_path; }

private:
	std::string m_path;
	PaperFormat m_paper;
	bool m_inDoc = false;
	bool m_inPage = false;
	int m_pagesPrinted = 0;
};

// The device capabilities of a printer with this paper: HORZRES/VERTRES in
// dots, HORZSIZE/VERTSIZE in millimetres, LOGPIXELSX/Y the resolution, the
// physical sheet equal to the printable area, DT_RASPRINTER, printing.
DeviceCaps PrinterCaps(const PaperFormat& paper);

} // namespace ziz
