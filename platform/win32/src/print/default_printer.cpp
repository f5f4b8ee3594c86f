// The default printer: its record, its DEVMODE and DEVNAMES, and the printer
// devices CreateDC makes for it.
#include "printer_settings.h"

#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/codepage.h>
#include <ziz/dc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace ziz
{
namespace
{

// Keeps at most one default printer for the process and translates between its setup and the Win32
// blocks that describe it. InstallDefaultPrinter stores the setup with a DEVMODE and a DEVNAMES
// built from it, and registers MakePrinterDevice as the factory for printer devices. That factory
// reads the stored record at each request, so it follows later installs and removals. FillDevMode
// writes a setup into a DEVMODE; PaperFrom and JobSettingsFrom read one back. The record is shared
// by these functions without a lock.
struct Printer
{
	PrinterSetup setup;
	HGLOBAL devMode = nullptr;
	HGLOBAL devNames = nullptr;
};

std::optional<Printer>& TheDefault()
{
	static std::optional<Printer> printer;
	return printer;
}

// The record has no destructor that frees its handles, so this must run before a record is dropped
// or overwritten.
void Release(Printer& p)
{
	if (p.devMode)
		GlobalFree(p.devMode);
	if (p.devNames)
		GlobalFree(p.devNames);
	p.devMode = p.devNames = nullptr;
}

// The lower bound of 1 matters because PaperFrom ignores widths and lengths that are not positive;
// 215.9 mm becomes 2159.
short Tenths(double mm)
{
	return static_cast<short>(std::clamp(std::lround(mm * 10), 1L, 32767L));
}

// The papers a DEVMODE names by code, in millimetres as the sheet stands
// (Ledger is Tabloid turned). B4 and B5 are the JIS sizes, as printers
// report them for these codes.
struct PaperSize
{
	short code;
	double widthMm, heightMm;
};
// Order counts: PaperCode takes the first match, so Letter and A4 must precede their "small" twins
// of equal size, which are reachable only by code.
constexpr PaperSize kPaperSizes[] = {
    {DMPAPER_A4, 210, 297},
    {DMPAPER_A3, 297, 420},
    {DMPAPER_A5, 148, 210},
    {DMPAPER_B4, 257, 364},
    {DMPAPER_B5, 182, 257},
    {DMPAPER_LETTER, 215.9, 279.4},
    {DMPAPER_LEGAL, 215.9, 355.6},
    {DMPAPER_TABLOID, 279.4, 431.8},
    {DMPAPER_LEDGER, 431.8, 279.4},
    {DMPAPER_EXECUTIVE, 184.15, 266.7},
    {DMPAPER_LETTERSMALL, 215.9, 279.4},
    {DMPAPER_A4SMALL, 210, 297},
};

const PaperSize* PaperOfCode(short code)
{
	for (const PaperSize& size : kPaperSizes)
		if (size.code == code)
			return &size;
	return nullptr;
}

// The code of a paper (portrait), or DMPAPER_USER for one given by its
// width and length only.
short PaperCode(const PaperFormat& paper)
{
	// The tolerance absorbs rounded sizes: 216 x 279 differs from Letter by 0.1 and 0.4 mm and
	// still gets its code.
	for (const PaperSize& size : kPaperSizes)
		if (std::abs(paper.widthMm - size.widthMm) < 0.5 && std::abs(paper.heightMm - size.heightMm) < 0.5)
			return size.code;
	return DMPAPER_USER;
}

void FillDevMode(DEVMODEA& dm, const PrinterSetup& setup)
{
	std::memset(&dm, 0, sizeof dm);
	// One byte is kept back, so the zeroed array always ends the name with a null.
	const std::size_t n = std::min(setup.name.size(), std::size_t(CCHDEVICENAME - 1));
	std::memcpy(dm.dmDeviceName, setup.name.data(), n);
	dm.dmSpecVersion = 0x0401;
	dm.dmSize = sizeof(DEVMODEA);
	dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
	dm.dmOrientation = setup.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
	dm.dmPaperSize = PaperCode(setup.paper);
	// Width and length are always filled in, and marked as set only for a
	// paper without a code: a host that picks another paper by its code gets
	// that paper, as width and length marked as set win over the code.
	if (dm.dmPaperSize == DMPAPER_USER)
		dm.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
	dm.dmPaperWidth = Tenths(setup.paper.widthMm);
	dm.dmPaperLength = Tenths(setup.paper.heightMm);
	dm.dmScale = 100;
	dm.dmCopies = 1;
	dm.dmPrintQuality = static_cast<short>(std::clamp(setup.paper.dpi, 1, 32767));
	dm.dmYResolution = dm.dmPrintQuality;
}

// The name the printer goes by, as CreateDC and DEVMODE carry it.
std::string DeviceName(const PrinterSetup& setup)
{
	// Cut exactly as FillDevMode cuts it, otherwise a long name that travelled through a DEVMODE
	// would no longer match in MakePrinterDevice.
	return setup.name.substr(0, std::min(setup.name.size(), std::size_t(CCHDEVICENAME - 1)));
}

std::string NameIn(const DEVMODEA& dm)
{
	const char* name = reinterpret_cast<const char*>(dm.dmDeviceName);
	// The length is bounded because a caller's array may be filled without a terminator.
	return std::string(name, strnlen(name, CCHDEVICENAME));
}

std::shared_ptr<Device> MakePrinterDevice(const PrinterRequest& request)
{
	const std::optional<Printer>& printer = TheDefault();
	const auto whyNot = [&](std::string reason) -> std::shared_ptr<Device> {
		if (request.pWhyNot)
			*request.pWhyNot = std::move(reason);
		return nullptr;
	};
	if (!printer)
		return whyNot("no printer is installed");
	const auto* dm = static_cast<const DEVMODEA*>(request.devMode);
	// A name in the request wins over the one in the DEVMODE.
	const std::string asked = !request.device.empty() ? request.device : dm ? NameIn(*dm) : std::string();
	if (strcasecmp(asked.c_str(), DeviceName(printer->setup).c_str()) != 0)
		return whyNot("no printer '" + AnsiToUtf8(asked) + "' is installed (the printer is '" +
		              AnsiToUtf8(DeviceName(printer->setup)) + "')");
	// A device supplied with the setup is shared by every request, and the DEVMODE's paper and
	// copies do not affect it.
	if (printer->setup.device)
		return printer->setup.device;
	PaperFormat paper = printer->setup.paper;
	if (printer->setup.landscape)
		std::swap(paper.widthMm, paper.heightMm);
	// Starts again from the unturned paper, since PaperFrom applies the DEVMODE's own orientation;
	// passing the swapped one could turn the sheet twice.
	if (dm)
		paper = PaperFrom(*dm, printer->setup.paper);
	if (!printer->setup.destination.empty())
		return MakeSystemPrinterDevice(printer->setup.destination, paper, JobSettingsFrom(dm, printer->setup));
	return std::make_shared<PdfDevice>(printer->setup.pdfPath, paper);
}

} // namespace

// Later steps override earlier ones, and the turn comes last because sizes are given for the
// upright sheet. A4 with a marked width of 2000 gives 200 x 297 mm, and landscape then makes it
// 297 x 200. An unknown code leaves the fallback size.
PaperFormat PaperFrom(const DEVMODEA& dm, const PaperFormat& fallback)
{
	PaperFormat paper = fallback;
	if (dm.dmFields & DM_PAPERSIZE)
		if (const PaperSize* size = PaperOfCode(dm.dmPaperSize))
		{
			paper.widthMm = size->widthMm;
			paper.heightMm = size->heightMm;
		}
	if ((dm.dmFields & DM_PAPERWIDTH) && dm.dmPaperWidth > 0)
		paper.widthMm = dm.dmPaperWidth / 10.0;
	if ((dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperLength > 0)
		paper.heightMm = dm.dmPaperLength / 10.0;
	// Negative qualities are Win32's symbolic levels, not dots per inch, so they leave the
	// fallback resolution.
	if ((dm.dmFields & DM_PRINTQUALITY) && dm.dmPrintQuality > 0)
		paper.dpi = dm.dmPrintQuality;
	if ((dm.dmFields & DM_ORIENTATION) && dm.dmOrientation == DMORIENT_LANDSCAPE)
		std::swap(paper.widthMm, paper.heightMm);
	return paper;
}

JobSettings JobSettingsFrom(const DEVMODEA* dm, const PrinterSetup& setup)
{
	JobSettings settings;
	settings.landscape = setup.landscape;
	if (!dm)
		return settings;
	if ((dm->dmFields & DM_COPIES) && dm->dmCopies > 0)
		settings.copies = dm->dmCopies;
	// A marked portrait overrides a landscape setup too.
	if (dm->dmFields & DM_ORIENTATION)
		settings.landscape = dm->dmOrientation == DMORIENT_LANDSCAPE;
	return settings;
}

HGLOBAL NewDevMode(const PrinterSetup& setup)
{
	HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVMODEA));
	// A failed allocation also fails to lock, so the null handle is what the caller gets.
	if (auto* dm = static_cast<DEVMODEA*>(GlobalLock(h)))
	{
		FillDevMode(*dm, setup);
		GlobalUnlock(h);
	}
	return h;
}

// DEVNAMES followed by "winspool", the device name and "" for the output.
HGLOBAL NewDevNames(const PrinterSetup& setup)
{
	const std::string driver = "winspool";
	const std::string device = DeviceName(setup);
	// With a device named "PDF" and the 8-byte header, the strings start at 8, 17 and 21, and the
	// block takes 22 bytes.
	const std::size_t size = sizeof(DEVNAMES) + driver.size() + 1 + device.size() + 1 + 1;
	HGLOBAL h = GlobalAlloc(GHND, size);
	if (auto* names = static_cast<DEVNAMES*>(GlobalLock(h)))
	{
		char* base = reinterpret_cast<char*>(names);
		std::size_t at = sizeof(DEVNAMES);
		names->wDriverOffset = static_cast<WORD>(at);
		std::memcpy(base + at, driver.c_str(), driver.size() + 1);
		at += driver.size() + 1;
		names->wDeviceOffset = static_cast<WORD>(at);
		std::memcpy(base + at, device.c_str(), device.size() + 1);
		at += device.size() + 1;
		// The empty output string needs no write, as GHND zeroed the block's last byte.
		names->wOutputOffset = static_cast<WORD>(at);
		names->wDefault = DN_DEFAULTPRN;
		GlobalUnlock(h);
	}
	return h;
}

void InstallDefaultPrinter(const PrinterSetup& setup)
{
	// Frees the old record's blocks first; assigning over it would lose their handles.
	RemoveDefaultPrinter();
	Printer p;
	p.setup = setup;
	p.devMode = NewDevMode(setup);
	p.devNames = NewDevNames(setup);
	TheDefault() = std::move(p);
	SetPrinterDeviceFactory(MakePrinterDevice);
}

// The factory stays registered, and requests then fail with "no printer is installed".
void RemoveDefaultPrinter()
{
	std::optional<Printer>& printer = TheDefault();
	if (!printer)
		return;
	Release(*printer);
	printer.reset();
}

std::optional<PrinterSetup> GetDefaultPrinter()
{
	const std::optional<Printer>& printer = TheDefault();
	if (!printer)
		return std::nullopt;
	return printer->setup;
}

// The record keeps ownership: the handle dies with the next install or removal, and callers must
// not free it.
HGLOBAL GetDefaultPrinterDevMode()
{
	return TheDefault() ? TheDefault()->devMode : nullptr;
}
HGLOBAL GetDefaultPrinterDevNames()
{
	return TheDefault() ? TheDefault()->devNames : nullptr;
}
// Built anew from the setup, so changes made in the record's own block do not carry over; the
// caller frees the result.
HGLOBAL CopyDefaultPrinterDevMode()
{
	return TheDefault() ? NewDevMode(TheDefault()->setup) : nullptr;
}
HGLOBAL CopyDefaultPrinterDevNames()
{
	return TheDefault() ? NewDevNames(TheDefault()->setup) : nullptr;
}

} // namespace ziz
