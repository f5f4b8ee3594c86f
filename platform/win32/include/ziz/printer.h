/// \file
/// Where output leaves the process: the default printer, and pictures of
/// windows.
///
/// There is no printer until a host or test installs one. A printer has a
/// name, a paper format (millimetres and dots per inch) and an output: a PDF
/// file (one page per printed page) or, for tests, a device of the caller's
/// (typically a RecordDevice made with ziz::PrinterCaps). CreateDC with the
/// printer's name, or with a DEVMODE naming it, makes a printer DC:
/// IsPrinting, DT_RASPRINTER, HORZSIZE/VERTSIZE in millimetres, LOGPIXELSX/Y
/// the resolution, HORZRES/VERTRES and PHYSICALWIDTH/HEIGHT in dots.
#pragma once

#include <windef.h>
#include <ziz/device.h>
#include <ziz/paper.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ziz
{

class ImageDevice; // <ziz/cairo_device.h>

/// The default printer a host installs: its name, paper and where its
/// documents go.
struct PrinterSetup
{
	std::string name = "PDF Printer"; ///< in the ANSI code page, at most 31 bytes kept
	PaperFormat paper;                ///< A4 at 600 dpi unless told
	std::string pdfPath;              ///< where a PDF printer writes its document
	std::shared_ptr<Device> device;   ///< when set, printer DCs draw on this device instead
	bool landscape = false;           ///< the orientation the DEVMODE starts with (paper stays portrait-wise)
	/// When set, the destination of the system's print service that printer
	/// DCs send their documents to, as one PDF job each (see UseSystemPrinters).
	std::string destination;
};

/// Makes `setup` the default printer, replacing any other. Handles the
/// printer gave out before (its DEVMODE and DEVNAMES) are freed.
ZIZ_API void InstallDefaultPrinter(const PrinterSetup& setup);
/// Removes the default printer (its handles are freed).
ZIZ_API void RemoveDefaultPrinter();
/// The default printer's setup; empty without one.
ZIZ_API std::optional<PrinterSetup> GetDefaultPrinter();

/// The default printer's settings as the application object keeps them: a
/// DEVMODE (paper in tenths of a millimetre, resolution in dpi) and a DEVNAMES
/// block. They belong to the printer record and stay valid until the printer
/// is replaced or removed; callers must not free them. NULL without a printer.
ZIZ_API HGLOBAL GetDefaultPrinterDevMode();
/// The DEVNAMES block, as GetDefaultPrinterDevMode.
ZIZ_API HGLOBAL GetDefaultPrinterDevNames();

/// New DEVMODE and DEVNAMES blocks describing the default printer, owned by
/// the caller (GlobalFree). NULL without a printer.
ZIZ_API HGLOBAL CopyDefaultPrinterDevMode();
/// A DEVNAMES copy, as CopyDefaultPrinterDevMode.
ZIZ_API HGLOBAL CopyDefaultPrinterDevNames();

/// The system's printers: the destinations of the print service (CUPS, at
/// the server its client library names: CUPS_SERVER, the client
/// configuration, or the local scheduler).
///
/// Every request to the service, and every write of a job's document, has a
/// deadline: a service that does not answer (or take the data) within the
/// print service timeout fails the call with ERROR_TIMEOUT and the reason
/// "print service not answering at <server>: no answer within 30 s"; a job
/// it did not finish is cancelled. A service that is not there fails at once
/// with "print service not running at <server>: no such file".
struct SystemPrinter
{
	std::string name;       ///< the destination's name, "name/instance" for an instance (UTF-8)
	PaperFormat paper;      ///< its default media, portrait, and resolution (A4, 600 dpi when it names none)
	std::string media;      ///< the media's PWG name, e.g. "iso_a4_210x297mm"; empty when it names none
	bool landscape = false; ///< its default orientation
	bool isDefault = false; ///< the service's default destination
};

/// The print service timeout in milliseconds: 30000 unless the host sets
/// another (0 or less goes back to 30000). It holds for each connection,
/// request and write from the next one on; a job's cancellation after a
/// service did not answer waits at most 5 s of it.
ZIZ_API void SetPrintServiceTimeout(int milliseconds);
/// The print service timeout in milliseconds, as SetPrintServiceTimeout left it.
ZIZ_API int GetPrintServiceTimeout();

/// Every destination of the print service, for hosts that offer a choice.
/// Empty, with *pReason saying why, when the service cannot be reached or has
/// no destination.
ZIZ_API std::vector<SystemPrinter> EnumSystemPrinters(std::string* pReason = nullptr);

/// Makes the service's default destination the default printer: its name,
/// paper, orientation and resolution become the DEVMODE and DEVNAMES the
/// application object and the print dialog hand out, and printer DCs made
/// for it send each document to the destination as one PDF job (StartDoc
/// creates the job with the document's name, EndDoc completes it, AbortDoc
/// cancels it; copies, orientation and paper of the DEVMODE go with the job).
/// False, with *pReason, when the service cannot be reached or has no
/// default destination; the default printer is then left as it was.
ZIZ_API bool UseSystemPrinters(std::string* pReason = nullptr);
/// The same for a destination the host chose by name.
ZIZ_API bool UseSystemPrinter(const std::string& name, std::string* pReason = nullptr);

/// A headless screenshot: paints the window (WM_ERASEBKGND and WM_PAINT
/// through its own handlers) into a cairo image of its client size and writes
/// it as a PNG. The image stays the window's surface afterwards, so later
/// paints go to it and GetWindowPicture answers it; it is made again when the
/// client size has changed. FALSE for an invalid window or a file that cannot
/// be written.
ZIZ_API BOOL SaveWindowPicture(HWND hWnd, const char* pngPath);
/// The same picture with the frame a desktop draws around a top-level window:
/// a border, a caption bar with the window's text and a close box. FALSE as
/// for SaveWindowPicture.
ZIZ_API BOOL SaveFramedWindowPicture(HWND hWnd, const char* pngPath);
/// The window's image surface (made as SaveWindowPicture makes it, without
/// painting or saving); null for an invalid window.
ZIZ_API std::shared_ptr<ImageDevice> GetWindowPicture(HWND hWnd);

/// Why the last output call of this thread that failed did so, in words:
/// "out/bridge.png: No space left on device", "print service not running at
/// /run/cups/cups.sock: no such file". The output calls (SaveWindowPicture
/// and SaveFramedWindowPicture, CreateDC and AfxCreateDC for a printer,
/// StartDoc, StartPage, EndPage and EndDoc, RunPrintJob, and the system
/// printer functions above) set it together with GetLastError when they
/// fail, and leave both as they were when they succeed. The same reason
/// stays with the device (Device::LastFailure of GetDevice(hdc) or of the
/// window's picture). Empty before the first failure.
ZIZ_API std::string GetLastErrorReason();
/// Sets GetLastError to `dwError` and the reason to `reason`, for the class
/// library's output calls and hosts that report failures the same way.
ZIZ_API void SetLastErrorReason(DWORD dwError, std::string reason);

} // namespace ziz
