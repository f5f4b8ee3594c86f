// Device contexts: creation over a device, saved states, capabilities and
// the plain attributes (colours, modes, alignment).
#include "gdi_table.h"
#include "mapping.h"

#include "base/LastError.h"

#include <ziz/dc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <utility>

using namespace ziz::gdi;

namespace
{

// Creates and deletes device contexts and serves their attributes. NewDc wraps a device in a Dc
// and enters it in the handle table; later calls find it again with FindDc and return their
// failure value when there is none. Attribute setters write into the Dc's state and then call
// StateChanged. SaveDC and RestoreDC copy that state to and from a stack, while the device, the
// filter and the print options sit in the Dc outside it.
ziz::PrinterDeviceFactory& PrinterFactory()
{
	// Constructed on first use, so a factory can be installed even during static initialisation.
	static ziz::PrinterDeviceFactory factory;
	return factory;
}

// Gives the new Dc a share of the device. A null device yields a null handle without setting an
// error, which CreateDC relies on to report its own.
HDC NewDc(std::shared_ptr<ziz::Device> device, bool memory)
{
	if (!device)
		return nullptr;
	auto dc = std::make_unique<Dc>();
	dc->device = std::move(device);
	dc->memory = memory;
	const ziz::DeviceCaps& caps = dc->device->Caps();
	// Millimetres to device pixels: a minimum of 0.1 mm at 600 dpi would be 0.1 * 600 / 25.4,
	// about 2.36 pixels.
	if (caps.printing)
		dc->minimumPenPixels = ziz::PrintOptions{}.minimumPenMm * caps.logPixelsX / 25.4;
	ResetState(*dc);
	return AddDc(std::move(dc));
}

std::string Text(LPCSTR s)
{
	return s ? std::string(s) : std::string();
}

// A setter of one attribute: the previous value, or `failure` for a bad DC
// or a value outside `valid`.
template <typename T, typename Member, typename Valid>
T SetAttribute(HDC hdc, T value, Member member, Valid valid, T failure)
{
	Dc* dc = FindDc(hdc);
	// A refused value leaves the state untouched.
	if (!dc || !valid(value))
		return failure;
	T previous = dc->state.*member;
	dc->state.*member = value;
	// Called after the new value is stored, even when it equals the old one.
	StateChanged(*dc);
	return previous;
}

template <typename T, typename Member>
T GetAttribute(HDC hdc, Member member, T failure)
{
	Dc* dc = FindDc(hdc);
	return dc ? dc->state.*member : failure;
}

// For attributes that accept every value, such as colours and alignment flags.
constexpr auto kAny = [](auto) {
	return true;
};

} // namespace

namespace ziz
{

HDC CreateDeviceDC(std::shared_ptr<Device> device)
{
	return NewDc(std::move(device), false);
}

// The result shares ownership, so the device outlives the DC for as long as the caller holds it.
std::shared_ptr<Device> GetDevice(HDC hdc)
{
	Dc* dc = FindDc(hdc);
	return dc ? dc->device : nullptr;
}

// Hands out no ownership: the pointer is good only while the DC or another owner keeps the device.
Device* PeekDevice(HDC hdc)
{
	Dc* dc = FindDc(hdc);
	return dc ? dc->device.get() : nullptr;
}

BOOL IsPrinterDC(HDC hdc)
{
	Dc* dc = FindDc(hdc);
	return dc && dc->device->Caps().printing ? TRUE : FALSE;
}

// The caller keeps a share of the device next to the DC's, so it can still read the device after
// the DC is gone.
HDC CreateRecordDC(const DeviceCaps& caps, std::shared_ptr<RecordDevice>& device)
{
	device = std::make_shared<RecordDevice>(caps);
	return CreateDeviceDC(device);
}

HDC CreateNullDC(const DeviceCaps& caps, std::shared_ptr<NullDevice>& device)
{
	device = std::make_shared<NullDevice>(caps);
	return CreateDeviceDC(device);
}

BOOL GetPageTransform(HDC hdc, PageTransform* page)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !page)
		return FALSE;
	*page = PageOf(dc->state);
	return TRUE;
}

// Takes ownership of the filter; null just removes the current one. The replaced filter is
// destroyed on return, after its EndFrame.
BOOL SetDeviceFilter(HDC hdc, std::unique_ptr<Device> filter)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	// The filter goes before it is told, so that what it draws at its
	// frame's end reaches the device.
	std::unique_ptr<Device> previous = std::exchange(dc->filter, std::move(filter));
	if (previous)
		previous->EndFrame();
	return TRUE;
}

// The DC keeps ownership, so the pointer ends with DeleteDC or the next SetDeviceFilter.
Device* GetDeviceFilter(HDC hdc)
{
	Dc* dc = FindDc(hdc);
	return dc ? dc->filter.get() : nullptr;
}

BOOL ResetDeviceDC(HDC hdc)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return FALSE;
	ResetState(*dc);
	return TRUE;
}

namespace
{
bool IsPaperPenStyle(int nStyle)
{
	switch (nStyle)
	{
	case PS_SOLID:
	case PS_DASH:
	case PS_DOT:
	case PS_DASHDOT:
	case PS_DASHDOTDOT:
		return true;
	default:
		return false;
	}
}
} // namespace

BOOL SetPrintOptions(HDC hdc, const PrintOptions& options)
{
	Dc* dc = FindDc(hdc);
	// All checks come before the first write, so a refused call changes nothing. NaN and infinity
	// are rejected here because they would spread into the pen widths.
	if (!dc || !dc->device->Caps().printing || !std::isfinite(options.minimumPenMm) || options.minimumPenMm < 0 ||
	    !IsPaperPenStyle(options.solidPenStyle))
		return FALSE;
	dc->minimumPenPixels = options.minimumPenMm * dc->device->Caps().logPixelsX / 25.4;
	dc->paperPenStyle = options.solidPenStyle;
	for (DrawStateMemo& memo : dc->drawStates)
		memo.valid = false; // the pens of the states made so far
	StateChanged(*dc);
	return TRUE;
}

BOOL GetPrintOptions(HDC hdc, PrintOptions* options)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !options)
		return FALSE;
	const int dpi = dc->device->Caps().logPixelsX;
	// Reverses the conversion in SetPrintOptions; the test avoids dividing by a zero resolution.
	options->minimumPenMm = dpi > 0 ? dc->minimumPenPixels * 25.4 / dpi : 0;
	options->solidPenStyle = dc->paperPenStyle;
	return TRUE;
}

// With an empty factory, CreateDC fails for everything except "DISPLAY".
void SetPrinterDeviceFactory(PrinterDeviceFactory factory)
{
	PrinterFactory() = std::move(factory);
}

} // namespace ziz

HDC CreateDC(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszOutput, const DEVMODEA* pdm)
{
	// "DISPLAY" in any letter case never reaches the factory; any other driver, including null,
	// does.
	if (pszDriver && strcasecmp(pszDriver, "DISPLAY") == 0)
		return NewDc(std::make_shared<ziz::NullDevice>(), false);
	auto& factory = PrinterFactory();
	std::string whyNot;
	// The factory can explain a refusal through whyNot. A missing factory and a null device both
	// end as a null handle, so one error path serves both.
	HDC hdc =
	    factory ? NewDc(factory({Text(pszDriver), Text(pszDevice), Text(pszOutput), pdm, &whyNot}), false) : nullptr;
	if (!hdc)
		ziz::SetLastErrorReason(ERROR_INVALID_PRINTER_NAME, whyNot.empty() ? "no printer is installed" : whyNot);
	return hdc;
}

// A memory DC draws nowhere visible; it answers the capabilities of the DC it
// is compatible with (or of a default display).
HDC CreateCompatibleDC(HDC hdc)
{
	ziz::DeviceCaps caps;
	if (hdc)
	{
		Dc* source = FindDc(hdc);
		if (!source)
			return nullptr;
		// A copy, so the source device keeps its own values. Resolution and size carry over, but
		// the memory DC of a printer reports itself as a raster display and IsPrinterDC is false
		// for it.
		caps = source->device->Caps();
		caps.printing = false;
		caps.technology = ziz::Technology::RasterDisplay;
	}
	return NewDc(std::make_shared<ziz::NullDevice>(caps), true);
}

BOOL DeleteDC(HDC hdc)
{
	// The filter is detached and ended while the DC and its device still exist, so its last output
	// has somewhere to go; only then is the handle removed.
	if (Dc* dc = FindDc(hdc))
		if (std::unique_ptr<ziz::Device> filter = std::exchange(dc->filter, nullptr))
			filter->EndFrame();
	return RemoveDc(hdc) ? TRUE : FALSE;
}

int SaveDC(HDC hdc)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return 0;
	dc->saved.push_back(dc->state);
	// The depth of the stack is the level, starting at 1, which leaves 0 free for failure.
	return static_cast<int>(dc->saved.size());
}

// A positive level names a state SaveDC returned; a negative one counts back
// from the latest (-1 is the latest). The restored state and every state
// saved after it are dropped.
BOOL RestoreDC(HDC hdc, int nSavedDC)
{
	Dc* dc = FindDc(hdc);
	if (!dc || nSavedDC == 0)
		return FALSE;
	const long long count = static_cast<long long>(dc->saved.size());
	// With 3 saved states, -1 gives level 3 and -3 gives level 1, while -4 gives 0 and is refused.
	// The wide type keeps the sum from overflowing for any int.
	const long long level = nSavedDC > 0 ? nSavedDC : count + 1 + nSavedDC;
	if (level < 1 || level > count)
		return FALSE;
	// Copied out before the resize below destroys the entry.
	dc->state = dc->saved[static_cast<std::size_t>(level - 1)];
	dc->positionSet = true;
	PublishSelection(*dc);
	StateChanged(*dc);
	// Restoring level 2 of 3 leaves one saved state, so the next SaveDC returns 2 again.
	dc->saved.resize(static_cast<std::size_t>(level - 1));
	return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
	Dc* dc = FindDc(hdc);
	if (!dc)
		return 0;
	const ziz::DeviceCaps& c = dc->device->Caps();
	// At least 1, because both are divisors below.
	const int lpx = std::max(1, c.logPixelsX), lpy = std::max(1, c.logPixelsY);
	// Relative pixel width, height and diagonal, 36/36/51 for square pixels.
	const double longer = std::max(lpx, lpy);
	// At 600 by 300 dpi this gives 36 and 72, and a diagonal of 80 after rounding.
	const double aspectX = 36.0 * longer / lpx, aspectY = 36.0 * longer / lpy;
	switch (index)
	{
	case DRIVERVERSION:
		return 0x4000;
	case TECHNOLOGY:
		return c.technology == ziz::Technology::RasterPrinter ? DT_RASPRINTER : DT_RASDISPLAY;
	case HORZSIZE:
		return c.HorzSizeMm();
	case VERTSIZE:
		return c.VertSizeMm();
	case HORZRES:
		return c.widthPixels;
	case VERTRES:
		return c.heightPixels;
	case DESKTOPHORZRES:
		return c.widthPixels;
	case DESKTOPVERTRES:
		return c.heightPixels;
	case BITSPIXEL:
		return c.bitsPixel;
	case PLANES:
		return 1;
	case NUMCOLORS:
		// 8 bits give 256 colours; deeper devices report -1.
		return c.bitsPixel > 8 ? -1 : 1 << c.bitsPixel;
	case NUMBRUSHES:
	case NUMPENS:
	case NUMFONTS:
		return -1;
	case ASPECTX:
		return static_cast<int>(std::lround(aspectX));
	case ASPECTY:
		return static_cast<int>(std::lround(aspectY));
	case ASPECTXY:
		return static_cast<int>(std::lround(std::hypot(aspectX, aspectY)));
	case LOGPIXELSX:
		return c.logPixelsX;
	case LOGPIXELSY:
		return c.logPixelsY;
	case PHYSICALWIDTH:
		// A device that states no physical page size reports its pixel size instead.
		return c.physicalWidth > 0 ? c.physicalWidth : c.widthPixels;
	case PHYSICALHEIGHT:
		return c.physicalHeight > 0 ? c.physicalHeight : c.heightPixels;
	case PHYSICALOFFSETX:
		return c.physicalOffsetX;
	case PHYSICALOFFSETY:
		return c.physicalOffsetY;
	case RASTERCAPS:
		return RC_BITBLT | RC_SCALING | RC_STRETCHBLT;
	case COLORRES:
		return c.bitsPixel;
	case VREFRESH:
		return c.technology == ziz::Technology::RasterDisplay ? 60 : 0;
	default:
		return 0;
	}
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
	return SetAttribute(hdc, color, &DcState::textColour, kAny, COLORREF(CLR_INVALID));
}
COLORREF GetTextColor(HDC hdc)
{
	return GetAttribute(hdc, &DcState::textColour, COLORREF(CLR_INVALID));
}
COLORREF SetBkColor(HDC hdc, COLORREF color)
{
	return SetAttribute(hdc, color, &DcState::bkColour, kAny, COLORREF(CLR_INVALID));
}
COLORREF GetBkColor(HDC hdc)
{
	return GetAttribute(hdc, &DcState::bkColour, COLORREF(CLR_INVALID));
}

int SetBkMode(HDC hdc, int mode)
{
	// Both modes are nonzero, so 0 clearly means failure.
	return SetAttribute(
	    hdc, mode, &DcState::bkMode, [](int m) { return m == TRANSPARENT || m == OPAQUE; }, 0);
}
int GetBkMode(HDC hdc)
{
	return GetAttribute(hdc, &DcState::bkMode, 0);
}

UINT SetTextAlign(HDC hdc, UINT align)
{
	// Zero is a valid alignment (left, top), so failure needs GDI_ERROR instead.
	return SetAttribute(hdc, align, &DcState::textAlign, kAny, UINT(GDI_ERROR));
}
UINT GetTextAlign(HDC hdc)
{
	return GetAttribute(hdc, &DcState::textAlign, UINT(GDI_ERROR));
}

int SetArcDirection(HDC hdc, int dir)
{
	return SetAttribute(
	    hdc, dir, &DcState::arcDirection, [](int d) { return d == AD_COUNTERCLOCKWISE || d == AD_CLOCKWISE; }, 0);
}
int GetArcDirection(HDC hdc)
{
	return GetAttribute(hdc, &DcState::arcDirection, 0);
}

int SetPolyFillMode(HDC hdc, int mode)
{
	return SetAttribute(
	    hdc, mode, &DcState::polyFillMode, [](int m) { return m == ALTERNATE || m == WINDING; }, 0);
}
int GetPolyFillMode(HDC hdc)
{
	return GetAttribute(hdc, &DcState::polyFillMode, 0);
}

// The position is part of the saved state, so RestoreDC also brings back an earlier one.
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt)
{
	Dc* dc = FindDc(hdc);
	if (!dc || !lppt)
		return FALSE;
	*lppt = dc->state.position;
	return TRUE;
}
