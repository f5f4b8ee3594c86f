// Creating device contexts over output devices.
//
// Window surfaces, printers and test recorders all make their HDC here: the
// DC owns the GDI state, the device does the output.
#pragma once

#include <windef.h>
#include <ziz/device.h>

#include <functional>
#include <memory>
#include <string>

namespace ziz
{

// A new DC in its default state (MM_TEXT, GM_COMPATIBLE, stock black pen,
// white brush, system font, black text on an opaque white background) over
// `device`. NULL for a null device. Release with DeleteDC.
ZIZ_API HDC CreateDeviceDC(std::shared_ptr<Device> device);

// The device behind a DC; null for an invalid or deleted HDC.
ZIZ_API std::shared_ptr<Device> GetDevice(HDC hdc);

// The DC's logical → device mapping as it stands (mapping mode, origins,
// extents), the transform its primitives reach the device with. FALSE for an
// invalid HDC or a null pointer.
ZIZ_API BOOL GetPageTransform(HDC hdc, PageTransform* page);

// Puts a DC back into its default state (objects, colours, modes, mapping,
// current position, saved states), as a fresh GetDC/BeginPaint would see it.
// FALSE for an invalid HDC.
ZIZ_API BOOL ResetDeviceDC(HDC hdc);

// How CreateDC makes printer devices. The printer side installs a factory;
// CreateDC(driver, device, output, devmode) calls it with the same arguments
// (texts as the host passed them, in the ANSI code page) and wraps the device
// it returns. Without a factory, or when it returns null, CreateDC fails.
struct PrinterRequest
{
	std::string driver;
	std::string device;
	std::string output;
	const void* devMode = nullptr; // the DEVMODE the host passed, or null
};
using PrinterDeviceFactory = std::function<std::shared_ptr<Device>(const PrinterRequest&)>;
ZIZ_API void SetPrinterDeviceFactory(PrinterDeviceFactory factory);

} // namespace ziz
