/// \file
/// Creating device contexts over output devices.
///
/// Window surfaces, printers and test recorders all make their HDC here: the
/// DC owns the GDI state, the device does the output.
#pragma once

#include <windef.h>
#include <wingdi.h>
#include <ziz/device.h>
#include <ziz/null_device.h>
#include <ziz/record_device.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace ziz
{

/// A new DC in its default state (MM_TEXT, GM_COMPATIBLE, stock black pen,
/// white brush, system font, black text on an opaque white background) over
/// `device`. NULL for a null device. Release with DeleteDC.
ZIZ_API HDC CreateDeviceDC(std::shared_ptr<Device> device);

/// The device behind a DC; null for an invalid or deleted HDC.
ZIZ_API std::shared_ptr<Device> GetDevice(HDC hdc);
/// The same without sharing it, valid as long as the DC: for what the DC
/// owns itself (its filter) and code that must not hold the device.
ZIZ_API Device* PeekDevice(HDC hdc);

/// TRUE when the device behind the DC is a printer (what CDC::IsPrinting
/// reports for a DC attached to it); FALSE for an invalid HDC.
ZIZ_API BOOL IsPrinterDC(HDC hdc);

/// DCs over the devices that tests and benchmarks read back: a new record
/// device (every primitive with the state it was drawn with) or a new null
/// device (primitives only counted) with the given capabilities. The device
/// comes back through `device`. Release with DeleteDC.
ZIZ_API HDC CreateRecordDC(const DeviceCaps& caps, std::shared_ptr<RecordDevice>& device);
/// As CreateRecordDC, over a null device. NULL when the DC cannot be made.
ZIZ_API HDC CreateNullDC(const DeviceCaps& caps, std::shared_ptr<NullDevice>& device);
/// The DC's logical → device mapping as it stands (mapping mode, origins,
/// extents), the transform its primitives reach the device with. FALSE for an
/// invalid HDC or a null pointer.
ZIZ_API BOOL GetPageTransform(HDC hdc, PageTransform* page);

/// SetTextAlign's flags as the DC hands them to its device (TA_UPDATECP,
/// the DC's own business, left out), and the flags of a device's alignment:
/// for hosts and tests that read recorded states in the flags they set.
///@{
ZIZ_API TextAlign TextAlignOf(UINT flags);
ZIZ_API UINT TextAlignFlags(const TextAlign& align);
///@}

/// Sends the DC's primitives (lines, shapes, fills, pixels, texts and
/// GdiComment data) to `filter` instead of its device, until another filter
/// or null is set; measurements, capabilities, documents and pages stay the
/// device's, and GetDevice still answers the device. The DC owns the filter,
/// which reaches the device itself (PeekDevice). It is told EndFrame when the
/// DC's frame ends: at EndPaint, at EndPage, when it is replaced and when the
/// DC is deleted. FALSE for an invalid HDC.
ZIZ_API BOOL SetDeviceFilter(HDC hdc, std::unique_ptr<Device> filter);
/// The filter set on the DC, valid while it is set; null when none is or the
/// HDC is invalid.
ZIZ_API Device* GetDeviceFilter(HDC hdc);

/// Draws `count` items of a long drawing (a host's list of units) in shares
/// on the paint workers when the DC's device can (a frame of a banded
/// device: Device::DrawParts). Each share is drawn by
/// `draw(hdcShare, first, last)` (items [first, last)) on a DC of its own,
/// made with a copy of this DC's state (mapping, selected objects, colours,
/// modes, alignment, current position, saved states), on the paint workers
/// and the calling thread at the same time as the others: it must change
/// nothing but its own DC and GDI objects it makes itself. The shares' primitives join the frame in
/// the items' order, so the picture is that of drawing the items one after
/// another on this DC, and afterwards this DC is in the state the last
/// share left its own in. An exception from `draw` leaves out the shares
/// after the one that raised it, puts this DC in the state that share left,
/// and is raised again here. FALSE, having called nothing, for an invalid
/// HDC, a DC with a filter (SetDeviceFilter), or a device that cannot: the
/// caller then draws the items itself, with the same result.
ZIZ_API BOOL DrawInShares(HDC hdc, std::size_t count, const std::function<void(HDC, std::size_t, std::size_t)>& draw);

/// Puts a DC back into its default state (objects, colours, modes, mapping,
/// current position, saved states), as a fresh GetDC/BeginPaint would see it.
/// FALSE for an invalid HDC.
ZIZ_API BOOL ResetDeviceDC(HDC hdc);

/// Output on paper. A pen thinner than `minimumPenMm` on the sheet (a
/// cosmetic or zero-width pen, one printer dot, above all) is drawn that
/// wide, since many printers lose lines of a dot or two; a dash style stays,
/// its pattern lengthened with the width. The default is 0.13 mm, the
/// thinnest line of ISO 128; 0 draws every pen as its own width says. Printer
/// DCs (PDF and print-service printers alike) start with the default;
/// screen, window, image and SVG DCs have no minimum and take none.
///
/// `solidPenStyle` lets a host tell the parts of a black-and-white page
/// apart when their drawing code makes its own solid pens (the 3D units
/// do): while it is PS_DASH, PS_DOT, PS_DASHDOT or PS_DASHDOTDOT, every
/// solid pen the minimum widens (a cosmetic or zero-width pen, above all) is
/// drawn in that style, its pattern lengthened with its width; PS_SOLID, the
/// default, draws every pen as made. Wider pens and pens of other styles are
/// never changed.
struct PrintOptions
{
	double minimumPenMm = 0.13;   ///< the thinnest line drawn, millimetres on the sheet
	int solidPenStyle = PS_SOLID; ///< the style solid pens are drawn in on the sheet
};
/// Sets the options of a printer DC for the primitives drawn from now on;
/// FALSE for an invalid HDC, a DC that is not printing, a negative or
/// non-finite width or a style other than those above.
ZIZ_API BOOL SetPrintOptions(HDC hdc, const PrintOptions& options);
/// The options in force (minimumPenMm 0 and PS_SOLID on a DC that is not
/// printing);
/// FALSE for an invalid HDC or a null pointer.
ZIZ_API BOOL GetPrintOptions(HDC hdc, PrintOptions* options);

/// How CreateDC makes printer devices. The printer side installs a factory;
/// CreateDC(driver, device, output, devmode) calls it with the same arguments
/// (texts as the host passed them, in the ANSI code page) and wraps the device
/// it returns. Without a factory, or when it returns null, CreateDC fails with
/// ERROR_INVALID_PRINTER_NAME and the reason the factory gave (see
/// GetLastErrorReason in <ziz/printer.h>).
struct PrinterRequest
{
	std::string driver;             ///< the driver name CreateDC was given
	std::string device;             ///< the device name CreateDC was given
	std::string output;             ///< the output name CreateDC was given
	const void* devMode = nullptr;  ///< the DEVMODE the host passed, or null
	std::string* pWhyNot = nullptr; ///< where a factory that makes no device says why (UTF-8)
};
/// Makes the device of a printer DC, or null to make CreateDC fail.
using PrinterDeviceFactory = std::function<std::shared_ptr<Device>(const PrinterRequest&)>;
/// Installs the factory (an empty function removes it).
ZIZ_API void SetPrinterDeviceFactory(PrinterDeviceFactory factory);

} // namespace ziz
