// DEVMODE and DEVNAMES blocks of a printer, shared by the printer record and
// the print dialog.
#pragma once

#include <windows.h>
#include <ziz/printer.h>

namespace ziz
{

// The paper a DEVMODE asks for, with `fallback` for what it leaves out.
PaperFormat PaperFrom(const DEVMODEA& dm, const PaperFormat& fallback);

// New blocks for `setup`, owned by the caller.
HGLOBAL NewDevMode(const PrinterSetup& setup);
HGLOBAL NewDevNames(const PrinterSetup& setup);

} // namespace ziz
