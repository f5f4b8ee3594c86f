/// \file
/// Creating device contexts over output devices.
///
/// Window surfaces, printers and test recorders all make their HDC here: the
/// DC owns the GDI state, the device does the output.
#pragma once

#include <windef.h>
#include <ziz/device.h>
#include <ziz/null_device.h>
#include <ziz/record_device.h>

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

/// Puts a DC back into its default state (objects, colours, modes, mapping,
/// current position, saved states), as a fresh GetDC/BeginPaint would see it.
/// FALSE for an invalid HDC.
ZIZ_API BOOL ResetDeviceDC(HDC hdc);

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
