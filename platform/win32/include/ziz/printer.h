// Where output leaves the process: the default printer, and pictures of
// windows.
//
// There is no printer until a host or test installs one. A printer has a
// name, a paper format (millimetres and dots per inch) and an output: a PDF
// file (one page per printed page) or, for tests, a device of the caller's
// (typically a RecordDevice made with ziz::PrinterCaps). CreateDC with the
// printer's name, or with a DEVMODE naming it, makes a printer DC:
// IsPrinting, DT_RASPRINTER, HORZSIZE/VERTSIZE in millimetres, LOGPIXELSX/Y
// the resolution, HORZRES/VERTRES and PHYSICALWIDTH/HEIGHT in dots.
#pragma once

#include <windef.h>
#include <ziz/cairo_device.h>

#include <memory>
#include <optional>
#include <string>

namespace ziz
{

struct PrinterSetup
{
	std::string name = "PDF Printer"; // in the ANSI code page, at most 31 bytes kept
	PaperFormat paper;                // A4 at 600 dpi unless told
	std::string pdfPath;              // where a PDF printer writes its document
	std::shared_ptr<Device> device;   // when set, printer DCs draw on this device instead
};

// Makes `setup` the default printer, replacing any other. Handles the
// printer gave out before (its DEVMODE and DEVNAMES) are freed.
ZIZ_API void InstallDefaultPrinter(const PrinterSetup& setup);
ZIZ_API void RemoveDefaultPrinter();
ZIZ_API std::optional<PrinterSetup> GetDefaultPrinter();

// The default printer's settings as the application object keeps them: a
// DEVMODE (paper in tenths of a millimetre, resolution in dpi) and a DEVNAMES
// block. They belong to the printer record and stay valid until the printer
// is replaced or removed; callers must not free them. NULL without a printer.
ZIZ_API HGLOBAL GetDefaultPrinterDevMode();
ZIZ_API HGLOBAL GetDefaultPrinterDevNames();

// New DEVMODE and DEVNAMES blocks describing the default printer, owned by
// the caller (GlobalFree). NULL without a printer.
ZIZ_API HGLOBAL CopyDefaultPrinterDevMode();
ZIZ_API HGLOBAL CopyDefaultPrinterDevNames();

// A headless screenshot: paints the window (WM_ERASEBKGND and WM_PAINT
// through its own handlers) into a cairo image of its client size and writes
// it as a PNG. The image stays the window's surface afterwards, so later
// paints go to it and GetWindowPicture answers it; it is made again when the
// client size has changed. FALSE for an invalid window or a file that cannot
// be written.
ZIZ_API BOOL SaveWindowPicture(HWND hWnd, const char* pngPath);
// The same picture with the frame a desktop draws around a top-level window:
// a border, a caption bar with the window's text and a close box. FALSE as
// for SaveWindowPicture.
ZIZ_API BOOL SaveFramedWindowPicture(HWND hWnd, const char* pngPath);
// The window's image surface (made as SaveWindowPicture makes it, without
// painting or saving); null for an invalid window.
ZIZ_API std::shared_ptr<ImageDevice> GetWindowPicture(HWND hWnd);

} // namespace ziz
