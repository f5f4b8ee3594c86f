/// \file
/// Printer paper: the sheet's size and resolution, and the capabilities of a
/// printer device with that paper. The printer services of the layer above
/// describe their printers with it without needing a rendering device.
#pragma once

#include <ziz/device.h>

namespace ziz
{

/// A printer sheet: paper size in millimetres, resolution in dots per inch.
struct PaperFormat
{
	double widthMm = 210;  ///< sheet width, millimetres
	double heightMm = 297; ///< sheet height, millimetres
	int dpi = 600;         ///< resolution, dots per inch
};

/// The device capabilities of a printer with this paper: HORZRES/VERTRES in
/// dots, HORZSIZE/VERTSIZE in millimetres, LOGPIXELSX/Y the resolution, the
/// physical sheet equal to the printable area, DT_RASPRINTER, printing.
ZIZ_DEVICE_API DeviceCaps PrinterCaps(const PaperFormat& paper);

} // namespace ziz
