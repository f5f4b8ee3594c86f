// DEVMODE and DEVNAMES blocks of a printer, shared by the printer record and
// the print dialog.
#pragma once

#include <windows.h>
#include <ziz/printer.h>

#include <memory>
#include <string>

namespace ziz
{

// The paper a DEVMODE asks for, with `fallback` for what it leaves out.
PaperFormat PaperFrom(const DEVMODEA& dm, const PaperFormat& fallback);

// What a print job of the system's printers takes from a DEVMODE (or from
// the printer's own defaults without one).
struct JobSettings
{
	int copies = 1;
	bool landscape = false;
};
JobSettings JobSettingsFrom(const DEVMODEA* dm, const PrinterSetup& setup);

// A printer device that sends its document to a destination of the print
// service as one PDF job (system_printer_device.cpp).
std::shared_ptr<Device> MakeSystemPrinterDevice(const std::string& destination, const PaperFormat& paper,
                                                const JobSettings& settings);

// New blocks for `setup`, owned by the caller.
HGLOBAL NewDevMode(const PrinterSetup& setup);
HGLOBAL NewDevNames(const PrinterSetup& setup);

} // namespace ziz
