// The system's printers: the destinations of the print service listed with
// their paper and resolution, and one of them made the default printer.
#include "print/print_service.h"
#include "printer_settings.h"

#include "base/LastError.h"

#include <ziz/cairo_device.h>
#include <ziz/codepage.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ziz
{
namespace
{

using service::CancelPending;
using service::DestList;
using service::Server;
using service::ServiceConnection;

constexpr int kDefaultDpi = 600;

std::string NameOf(const cups_dest_t& dest)
{
	return dest.instance ? std::string(dest.name) + "/" + dest.instance : std::string(dest.name);
}

const pwg_media_t* MediaNamed(const char* name)
{
	if (!name || !*name)
		return nullptr;
	if (const pwg_media_t* media = pwgMediaForPWG(name))
		return media;
	if (const pwg_media_t* media = pwgMediaForLegacy(name))
		return media;
	return pwgMediaForPPD(name);
}

// The destination's default media: its "media" option, else what the
// service reports as the default size; A4 (the default paper) otherwise.
void ReadMedia(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, SystemPrinter& printer)
{
	constexpr double kHundredthsPerMm = 100.0;
	if (const pwg_media_t* media = MediaNamed(cupsGetOption("media", dest->num_options, dest->options)))
	{
		printer.paper.widthMm = media->width / kHundredthsPerMm;
		printer.paper.heightMm = media->length / kHundredthsPerMm;
		printer.media = media->pwg;
		return;
	}
	cups_size_t size{};
	if (info && cupsGetDestMediaDefault(http, dest, info, 0, &size) && size.width > 0 && size.length > 0)
	{
		printer.paper.widthMm = size.width / kHundredthsPerMm;
		printer.paper.heightMm = size.length / kHundredthsPerMm;
		printer.media = size.media;
	}
}

// The default resolution as the service reports it, 600 dpi without one.
int ReadResolution(http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
	constexpr double kCmPerInch = 2.54;
	ipp_attribute_t* attr = info ? cupsFindDestDefault(http, dest, info, "printer-resolution") : nullptr;
	if (!attr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION)
		return kDefaultDpi;
	int yres = 0;
	ipp_res_t units = IPP_RES_PER_INCH;
	const int xres = ippGetResolution(attr, 0, &yres, &units);
	const int dpi = units == IPP_RES_PER_CM ? static_cast<int>(xres * kCmPerInch + 0.5) : xres;
	return dpi > 0 ? dpi : kDefaultDpi;
}

SystemPrinter Describe(ServiceConnection& connection, cups_dest_t* dest)
{
	SystemPrinter printer;
	printer.name = NameOf(*dest);
	printer.isDefault = dest->is_default != 0;
	cups_dinfo_t* info = cupsCopyDestInfo(connection.Arm(), dest);
	printer.paper.dpi = ReadResolution(connection.Arm(), dest, info);
	ReadMedia(connection.Arm(), dest, info, printer);
	cupsFreeDestInfo(info);
	const char* orientation = cupsGetOption("orientation-requested", dest->num_options, dest->options);
	printer.landscape = orientation && std::atoi(orientation) == IPP_ORIENT_LANDSCAPE;
	return printer;
}

void Install(const SystemPrinter& printer)
{
	PrinterSetup setup;
	setup.name = Utf8ToAnsi(printer.name);
	setup.paper = printer.paper;
	setup.landscape = printer.landscape;
	setup.destination = printer.name;
	InstallDefaultPrinter(setup);
}

// A failure of the printer functions: the reason for the caller and for
// GetLastError.
bool Fail(std::string* pReason, const Device::Failure& failure)
{
	SetLastErrorReason(failure);
	if (pReason)
		*pReason = failure.reason;
	return false;
}

// The scheduler's own default destination, for when the client's choice (a
// user's lpoptions naming a destination that is gone) marks none.
std::string ServerDefault(ServiceConnection& connection)
{
	ipp_t* response = cupsDoRequest(connection.Arm(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
	ipp_attribute_t* name = response ? ippFindAttribute(response, "printer-name", IPP_TAG_NAME) : nullptr;
	std::string result = name ? ippGetString(name, 0, nullptr) : "";
	ippDelete(response);
	return result;
}

// Lists the destinations; false with the reason when there are none or the
// service did not answer.
bool ListDestinations(std::vector<SystemPrinter>& out, Device::Failure& failure)
{
	ServiceConnection connection;
	if (!connection.IsOpen())
	{
		failure = connection.Why();
		return false;
	}
	DestList list;
	list.count = cupsGetDests2(connection.Arm(), &list.dests);
	if (list.count == 0)
	{
		const bool refused = cupsLastError() > IPP_STATUS_OK_CONFLICTING;
		failure =
		    connection.Why({refused ? EPROTO : ENODEV, "the print service at " + Server() + " has no destination" +
		                                                   (refused ? std::string(": ") + cupsLastErrorString() : "")});
		return false;
	}
	CancelPending(connection);
	for (int i = 0; i < list.count && !connection.TimedOut(); ++i)
		out.push_back(Describe(connection, &list.dests[i]));
	if (!connection.TimedOut() &&
	    std::none_of(out.begin(), out.end(), [](const SystemPrinter& p) { return p.isDefault; }))
	{
		const std::string fallback = ServerDefault(connection);
		for (SystemPrinter& printer : out)
			printer.isDefault = printer.name == fallback;
	}
	// A service that stopped answering part way gives no list rather than
	// a list with guessed media.
	if (connection.TimedOut())
	{
		out.clear();
		failure = connection.Why();
		return false;
	}
	return true;
}

} // namespace

std::vector<SystemPrinter> EnumSystemPrinters(std::string* pReason)
{
	std::vector<SystemPrinter> printers;
	Device::Failure failure;
	if (!ListDestinations(printers, failure))
		Fail(pReason, failure);
	return printers;
}

bool UseSystemPrinters(std::string* pReason)
{
	std::vector<SystemPrinter> printers;
	Device::Failure failure;
	if (!ListDestinations(printers, failure))
		return Fail(pReason, failure);
	for (const SystemPrinter& printer : printers)
		if (printer.isDefault)
		{
			Install(printer);
			return true;
		}
	return Fail(pReason, {ENODEV, "the print service at " + Server() + " has no default destination"});
}

bool UseSystemPrinter(const std::string& name, std::string* pReason)
{
	std::vector<SystemPrinter> printers;
	Device::Failure failure;
	if (!ListDestinations(printers, failure))
		return Fail(pReason, failure);
	for (const SystemPrinter& printer : printers)
		if (printer.name == name)
		{
			Install(printer);
			return true;
		}
	return Fail(pReason, {ENODEV, "the print service at " + Server() + " has no destination " + name});
}

} // namespace ziz
