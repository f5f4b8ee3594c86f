// The system's printers through the print service (CUPS): listing the
// destinations, making one the default printer, and the printer device that
// sends a document to it as one PDF job.
#include "printer_settings.h"

#include <ziz/codepage.h>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace ziz
{
namespace
{

constexpr int kConnectTimeoutMs = 30000;
constexpr int kDefaultDpi = 600;

http_t* Connect()
{
	return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
}

// One connection to the service, closed with its owner.
struct Connection
{
	http_t* http = Connect();
	Connection() = default;
	~Connection()
	{
		if (http)
			httpClose(http);
	}
	Connection(const Connection&) = delete;
	Connection& operator=(const Connection&) = delete;
};

std::string Unreachable(int error)
{
	return std::string("cannot reach the print service at ") + cupsServer() + ": " +
	       (error != 0 ? std::strerror(error) : "no answer");
}

struct DestList
{
	cups_dest_t* dests = nullptr;
	int count = 0;
	~DestList() { cupsFreeDests(count, dests); }
};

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

SystemPrinter Describe(http_t* http, cups_dest_t* dest)
{
	SystemPrinter printer;
	printer.name = NameOf(*dest);
	printer.isDefault = dest->is_default != 0;
	cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
	printer.paper.dpi = ReadResolution(http, dest, info);
	ReadMedia(http, dest, info, printer);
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

bool Fail(std::string* pReason, std::string reason)
{
	if (pReason)
		*pReason = std::move(reason);
	return false;
}

// The scheduler's own default destination, for when the client's choice (a
// user's lpoptions naming a destination that is gone) marks none.
std::string ServerDefault(http_t* http)
{
	ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
	ipp_attribute_t* name = response ? ippFindAttribute(response, "printer-name", IPP_TAG_NAME) : nullptr;
	std::string result = name ? ippGetString(name, 0, nullptr) : "";
	ippDelete(response);
	return result;
}

// Lists the destinations; false with the reason when there are none.
bool ListDestinations(std::vector<SystemPrinter>& out, std::string& reason)
{
	errno = 0;
	Connection connection;
	if (!connection.http)
	{
		reason = Unreachable(errno);
		return false;
	}
	DestList list;
	list.count = cupsGetDests2(connection.http, &list.dests);
	if (list.count == 0)
	{
		reason = std::string("the print service at ") + cupsServer() + " has no destination" +
		         (cupsLastError() > IPP_STATUS_OK_CONFLICTING ? std::string(": ") + cupsLastErrorString() : "");
		return false;
	}
	for (int i = 0; i < list.count; ++i)
		out.push_back(Describe(connection.http, &list.dests[i]));
	if (std::none_of(out.begin(), out.end(), [](const SystemPrinter& p) { return p.isDefault; }))
	{
		const std::string fallback = ServerDefault(connection.http);
		for (SystemPrinter& printer : out)
			printer.isDefault = printer.name == fallback;
	}
	return true;
}

// The printer device of a destination: a PDF document streamed into one job.
class SystemPrinterDevice : public PdfDevice
{
public:
	SystemPrinterDevice(std::string destination, const PaperFormat& paper, const JobSettings& settings)
	    : PdfDevice([this](const unsigned char* data, std::size_t length) { return Send(data, length); }, paper)
	    , m_destination(std::move(destination))
	    , m_paper(paper)
	    , m_settings(settings)
	{
	}
	~SystemPrinterDevice() override
	{
		if (m_jobId > 0)
			AbortDoc();
	}

	bool StartDoc(std::string_view docName) override
	{
		if (m_jobId > 0)
			return false;
		m_http = Connect();
		if (!m_http || !FindDestination())
		{
			Close();
			return false;
		}
		const std::string title = docName.empty() ? std::string("Document") : std::string(docName);
		cups_option_t* options = nullptr;
		const int count = JobOptions(&options);
		const ipp_status_t created = cupsCreateDestJob(m_http, m_dest, m_info, &m_jobId, title.c_str(), count, options);
		const bool started = created <= IPP_STATUS_OK_CONFLICTING && m_jobId > 0 &&
		                     cupsStartDestDocument(m_http, m_dest, m_info, m_jobId, title.c_str(), CUPS_FORMAT_PDF,
		                                           count, options, 1) == HTTP_STATUS_CONTINUE;
		cupsFreeOptions(count, options);
		if (!started || !PdfDevice::StartDoc(docName))
		{
			CancelJob();
			return false;
		}
		return true;
	}

	bool EndDoc() override
	{
		if (m_jobId <= 0)
			return false;
		if (!PdfDevice::EndDoc())
		{
			CancelJob();
			return false;
		}
		// A job the service refused at the end is cancelled, so nothing of it
		// is left to print later.
		if (cupsFinishDestDocument(m_http, m_dest, m_info) > IPP_STATUS_OK_CONFLICTING)
		{
			CancelJob();
			return false;
		}
		m_jobId = 0;
		Close();
		return true;
	}

	void AbortDoc() override
	{
		PdfDevice::AbortDoc();
		CancelJob();
	}

private:
	bool Send(const unsigned char* data, std::size_t length)
	{
		return m_http &&
		       cupsWriteRequestData(m_http, reinterpret_cast<const char*>(data), length) == HTTP_STATUS_CONTINUE;
	}

	bool FindDestination()
	{
		const std::size_t slash = m_destination.find('/');
		const std::string name = m_destination.substr(0, slash);
		const std::string instance = slash == std::string::npos ? std::string() : m_destination.substr(slash + 1);
		m_dest = cupsGetNamedDest(m_http, name.c_str(), instance.empty() ? nullptr : instance.c_str());
		m_info = m_dest ? cupsCopyDestInfo(m_http, m_dest) : nullptr;
		return m_dest != nullptr;
	}

	// Copies, orientation and the paper of the DEVMODE, as job options.
	int JobOptions(cups_option_t** options) const
	{
		int count = 0;
		count = cupsAddIntegerOption("copies", m_settings.copies, count, options);
		count = cupsAddIntegerOption("orientation-requested",
		                             m_settings.landscape ? IPP_ORIENT_LANDSCAPE : IPP_ORIENT_PORTRAIT, count, options);
		// The media by its portrait size, whatever the orientation.
		const double shortSide = std::min(m_paper.widthMm, m_paper.heightMm);
		const double longSide = std::max(m_paper.widthMm, m_paper.heightMm);
		if (const pwg_media_t* media =
		        pwgMediaForSize(static_cast<int>(shortSide * 100 + 0.5), static_cast<int>(longSide * 100 + 0.5)))
			count = cupsAddOption("media", media->pwg, count, options);
		return count;
	}

	// The job's request is abandoned with its connection; the job is then
	// cancelled over a new one, so no job is left in the queue.
	void CancelJob()
	{
		const int jobId = std::exchange(m_jobId, 0);
		Close();
		if (jobId <= 0)
			return;
		Connection connection;
		if (connection.http)
			cupsCancelJob2(connection.http, m_destination.substr(0, m_destination.find('/')).c_str(), jobId, 1);
	}

	void Close()
	{
		cupsFreeDestInfo(m_info);
		m_info = nullptr;
		if (m_dest)
			cupsFreeDests(1, m_dest);
		m_dest = nullptr;
		if (m_http)
			httpClose(m_http);
		m_http = nullptr;
	}

	std::string m_destination;
	PaperFormat m_paper;
	JobSettings m_settings;
	http_t* m_http = nullptr;
	cups_dest_t* m_dest = nullptr;
	cups_dinfo_t* m_info = nullptr;
	int m_jobId = 0;
};

} // namespace

std::shared_ptr<Device> MakeSystemPrinterDevice(const std::string& destination, const PaperFormat& paper,
                                                const JobSettings& settings)
{
	return std::make_shared<SystemPrinterDevice>(destination, paper, settings);
}

std::vector<SystemPrinter> EnumSystemPrinters(std::string* pReason)
{
	std::vector<SystemPrinter> printers;
	std::string reason;
	if (!ListDestinations(printers, reason))
		Fail(pReason, reason);
	return printers;
}

bool UseSystemPrinters(std::string* pReason)
{
	std::vector<SystemPrinter> printers;
	std::string reason;
	if (!ListDestinations(printers, reason))
		return Fail(pReason, reason);
	for (const SystemPrinter& printer : printers)
		if (printer.isDefault)
		{
			Install(printer);
			return true;
		}
	return Fail(pReason, std::string("the print service at ") + cupsServer() + " has no default destination");
}

bool UseSystemPrinter(const std::string& name, std::string* pReason)
{
	std::vector<SystemPrinter> printers;
	std::string reason;
	if (!ListDestinations(printers, reason))
		return Fail(pReason, reason);
	for (const SystemPrinter& printer : printers)
		if (printer.name == name)
		{
			Install(printer);
			return true;
		}
	return Fail(pReason, "the print service at " + std::string(cupsServer()) + " has no destination " + name);
}

} // namespace ziz
