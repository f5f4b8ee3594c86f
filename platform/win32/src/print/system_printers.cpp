// The system's printers through the print service (CUPS): listing the
// destinations, making one the default printer, and the printer device that
// sends a document to it as one PDF job.
#include "printer_settings.h"

#include "base/LastError.h"

#include <ziz/cairo_device.h>
#include <ziz/codepage.h>

#include <cups/cups.h>

#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ziz
{
namespace
{

constexpr int kDefaultDpi = 600;
constexpr int kDefaultTimeoutMs = 30000;
// A connection waits in slices of at most this long, so that a deadline is
// kept to about a slice.
constexpr int kWaitSliceMs = 250;
// A job is cancelled after a failure; a service that has just not answered
// is given this long (or the timeout, when shorter) to take the cancel.
constexpr int kCancelWaitMs = 5000;

std::atomic<int> g_timeoutMs{kDefaultTimeoutMs};

std::string Server()
{
	return cupsServer();
}

std::string Seconds(int ms)
{
	char text[32];
	std::snprintf(text, sizeof text, "%g s", ms / 1000.0);
	return text;
}

// The system's reason for a connection that could not be made, in the words
// of a reason: "no such file" for a socket that is not there.
std::string Cause(int error)
{
	switch (error)
	{
	case ENOENT:
		return "no such file";
	case ECONNREFUSED:
		return "connection refused";
	case 0:
		return "no answer";
	default:
		return std::strerror(error);
	}
}

// The client library reports a local socket it cannot reach as "host is
// down"; the socket file says what is wrong with it.
int SocketError(int reported)
{
	const char* server = cupsServer();
	if (server[0] != '/' || reported == ETIMEDOUT)
		return reported;
	struct stat st
	{
	};
	if (::stat(server, &st) != 0)
		return errno;
	return S_ISSOCK(st.st_mode) ? ECONNREFUSED : ENOTSOCK;
}

// One connection to the print service whose every wait has a deadline: a
// request that is not answered, or a write that is not taken, within the
// timeout fails, and the connection says the service did not answer.
class ServiceConnection
{
public:
	explicit ServiceConnection(int timeoutMs = g_timeoutMs.load())
	    : m_timeoutMs(std::max(1, timeoutMs))
	{
		// Made without connecting, so that the deadline holds for the connect
		// too and the system's reason for a failed one is kept.
		m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
		if (!m_http)
		{
			m_error = ENOMEM;
			return;
		}
		httpSetTimeout(m_http, std::min(m_timeoutMs, kWaitSliceMs) / 1000.0, &ServiceConnection::StillWaiting, this);
		Arm();
		if (httpReconnect2(m_http, m_timeoutMs, nullptr) != 0)
		{
			m_error = SocketError(httpError(m_http));
			Close();
		}
	}
	~ServiceConnection() { Close(); }
	ServiceConnection(const ServiceConnection&) = delete;
	ServiceConnection& operator=(const ServiceConnection&) = delete;

	bool IsOpen() const { return m_http != nullptr; }
	bool TimedOut() const { return m_timedOut || m_error == ETIMEDOUT; }

	// The connection for the next request or write, its deadline started.
	http_t* Arm()
	{
		m_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
		return m_http;
	}

	// Why the service could not be used: not running, not answering, or
	// `otherwise` (a reason of the caller's, with its error number).
	Device::Failure Why(Device::Failure otherwise = {}) const
	{
		if (TimedOut())
			return {ETIMEDOUT,
			        "print service not answering at " + Server() + ": no answer within " + Seconds(m_timeoutMs)};
		if (!IsOpen())
			return {ECONNREFUSED, "print service not running at " + Server() + ": " + Cause(m_error)};
		return otherwise;
	}

	void Close()
	{
		if (m_http)
			httpClose(m_http);
		m_http = nullptr;
	}

private:
	// Called by the client library each time a wait of a slice passed with
	// nothing to read or no room to write: go on until the deadline.
	static int StillWaiting(http_t* http, void* self)
	{
		auto* connection = static_cast<ServiceConnection*>(self);
		if (std::chrono::steady_clock::now() < connection->m_until)
			return 1;
		connection->m_timedOut = true;
		// What the client library still tries on this connection fails at once.
		::shutdown(httpGetFd(http), SHUT_RDWR);
		return 0;
	}

	int m_timeoutMs;
	http_t* m_http = nullptr;
	int m_error = 0; // errno of a connect that failed
	bool m_timedOut = false;
	std::chrono::steady_clock::time_point m_until;
};

// Jobs whose cancellation the service did not take because it was not
// answering. The next connection that the service does answer cancels them,
// so that a job abandoned part way does not print once the service goes on.
struct PendingCancel
{
	std::string queue;
	int jobId = 0;
};
std::mutex g_pendingMutex;
std::vector<PendingCancel> g_pendingCancels;

// Cancels the job; false when the service should be asked again later.
bool Cancel(ServiceConnection& connection, const std::string& queue, int jobId)
{
	if (!connection.IsOpen())
		return false;
	const ipp_status_t status = cupsCancelJob2(connection.Arm(), queue.c_str(), jobId, 1);
	// A job that is gone or done needs no more cancelling.
	return !connection.TimedOut() && (status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_NOT_FOUND ||
	                                  status == IPP_STATUS_ERROR_NOT_POSSIBLE);
}

void CancelLater(std::string queue, int jobId)
{
	const std::lock_guard<std::mutex> lock(g_pendingMutex);
	g_pendingCancels.push_back({std::move(queue), jobId});
}

// Cancels the jobs left to cancel, on a connection the service has just
// answered.
void CancelPending(ServiceConnection& connection)
{
	std::vector<PendingCancel> pending;
	{
		const std::lock_guard<std::mutex> lock(g_pendingMutex);
		pending.swap(g_pendingCancels);
	}
	for (const PendingCancel& job : pending)
		if (!Cancel(connection, job.queue, job.jobId))
			CancelLater(job.queue, job.jobId);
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

// The printer device of a destination: a PDF document streamed into one job.
// Each request and each write of the document has the service's timeout;
// when the service does not answer in time, the call fails and the job is
// cancelled.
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

	int JobId() const override { return m_jobId; }

	bool StartDoc(std::string_view docName) override
	{
		if (m_jobId > 0)
			return false;
		m_sendFailed = false;
		m_connection = std::make_unique<ServiceConnection>();
		if (!m_connection->IsOpen())
			return Failed(m_connection->Why());
		if (!FindDestination())
			return Failed(m_connection->Why(
			    {ENODEV, "the print service at " + Server() + " has no destination " + m_destination}));
		const std::string title = docName.empty() ? std::string("Document") : std::string(docName);
		cups_option_t* options = nullptr;
		const int count = JobOptions(&options);
		const ipp_status_t created =
		    cupsCreateDestJob(m_connection->Arm(), m_dest, m_info, &m_jobId, title.c_str(), count, options);
		const bool started = created <= IPP_STATUS_OK_CONFLICTING && m_jobId > 0 &&
		                     cupsStartDestDocument(m_connection->Arm(), m_dest, m_info, m_jobId, title.c_str(),
		                                           CUPS_FORMAT_PDF, count, options, 1) == HTTP_STATUS_CONTINUE;
		cupsFreeOptions(count, options);
		if (!started)
			return Failed(m_connection->Why(Refused("the job")));
		CancelPending(*m_connection);
		if (!PdfDevice::StartDoc(docName))
		{
			CancelJob();
			return false;
		}
		return true;
	}

	bool EndPage() override
	{
		if (PdfDevice::EndPage())
			return true;
		if (m_sendFailed)
			Failed(SendFailure());
		return false;
	}

	bool EndDoc() override
	{
		if (m_jobId <= 0)
			return false;
		if (!PdfDevice::EndDoc())
		{
			if (m_sendFailed)
				return Failed(SendFailure());
			CancelJob();
			return false;
		}
		// A job the service refused at the end is cancelled, so nothing of it
		// is left to print later.
		if (cupsFinishDestDocument(m_connection->Arm(), m_dest, m_info) > IPP_STATUS_OK_CONFLICTING)
			return Failed(m_connection->Why(Refused("the document")));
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
		if (m_connection && m_connection->IsOpen() &&
		    cupsWriteRequestData(m_connection->Arm(), reinterpret_cast<const char*>(data), length) ==
		        HTTP_STATUS_CONTINUE)
			return true;
		m_sendFailed = true;
		return false;
	}

	// Why the document's data did not reach the service.
	Device::Failure SendFailure() const
	{
		const int error = m_connection && m_connection->IsOpen() ? httpError(m_connection->Arm()) : 0;
		return m_connection
		           ? m_connection->Why({error != 0 ? error : EPIPE,
		                                "the print service at " + Server() + " stopped taking the document for " +
		                                    m_destination + ": " + std::strerror(error != 0 ? error : EPIPE)})
		           : Device::Failure{EPIPE, "the print job for " + m_destination + " has ended"};
	}

	// Puts the device in error with `failure` and cancels the job, if any.
	bool Failed(const Device::Failure& failure)
	{
		Fail(failure.reason, failure.errorNumber);
		CancelJob();
		return false;
	}

	// The service's refusal of `what`, in its words.
	Device::Failure Refused(const std::string& what) const
	{
		const ipp_status_t status = cupsLastError();
		const int error = status == IPP_STATUS_ERROR_FORBIDDEN || status == IPP_STATUS_ERROR_NOT_AUTHORIZED  ? EACCES
		                  : status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS || status == IPP_STATUS_ERROR_BUSY ? EBUSY
		                                                                                                     : EPROTO;
		return {error, "the print service at " + Server() + " refused " + what + " for " + m_destination + ": " +
		                   cupsLastErrorString()};
	}

	bool FindDestination()
	{
		const std::size_t slash = m_destination.find('/');
		const std::string name = m_destination.substr(0, slash);
		const std::string instance = slash == std::string::npos ? std::string() : m_destination.substr(slash + 1);
		// From the list of this connection: looking up one name would, when the
		// service does not answer, go on to browse the network without our
		// deadline.
		DestList list;
		list.count = cupsGetDests2(m_connection->Arm(), &list.dests);
		cups_dest_t* found =
		    cupsGetDest(name.c_str(), instance.empty() ? nullptr : instance.c_str(), list.count, list.dests);
		if (!found || m_connection->TimedOut() || cupsCopyDest(found, 0, &m_dest) != 1)
			return false;
		m_info = cupsCopyDestInfo(m_connection->Arm(), m_dest);
		return !m_connection->TimedOut();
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
	// cancelled over a new one, so no job is left in the queue. A service
	// that did not answer is not waited for long again; its job is
	// cancelled when it answers again.
	void CancelJob()
	{
		const int jobId = std::exchange(m_jobId, 0);
		const bool answering = !m_connection || !m_connection->TimedOut();
		Close();
		if (jobId <= 0)
			return;
		const int timeoutMs = g_timeoutMs.load();
		ServiceConnection connection(answering ? timeoutMs : std::min(timeoutMs, kCancelWaitMs));
		const std::string queue = m_destination.substr(0, m_destination.find('/'));
		if (!Cancel(connection, queue, jobId))
			CancelLater(queue, jobId);
	}

	void Close()
	{
		cupsFreeDestInfo(m_info);
		m_info = nullptr;
		if (m_dest)
			cupsFreeDests(1, m_dest);
		m_dest = nullptr;
		m_connection.reset();
	}

	std::string m_destination;
	PaperFormat m_paper;
	JobSettings m_settings;
	std::unique_ptr<ServiceConnection> m_connection;
	cups_dest_t* m_dest = nullptr;
	cups_dinfo_t* m_info = nullptr;
	int m_jobId = 0;
	bool m_sendFailed = false; // a write of the document failed
};

} // namespace

std::shared_ptr<Device> MakeSystemPrinterDevice(const std::string& destination, const PaperFormat& paper,
                                                const JobSettings& settings)
{
	return std::make_shared<SystemPrinterDevice>(destination, paper, settings);
}

void SetPrintServiceTimeout(int milliseconds)
{
	g_timeoutMs = milliseconds > 0 ? milliseconds : kDefaultTimeoutMs;
}

int GetPrintServiceTimeout()
{
	return g_timeoutMs.load();
}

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
