// The printer device of a destination of the print service: the document
// streamed as PDF into one job, each request and write with the service's
// deadline; a job that fails part way is cancelled.
#include "print/print_service.h"
#include "printer_settings.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include <ziz/cairo_device.h>

namespace ziz
{
namespace
{

using service::Cancel;
using service::CancelLater;
using service::CancelPending;
using service::DestList;
using service::kCancelWaitMs;
using service::Server;
using service::ServiceConnection;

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
		const int timeoutMs = GetPrintServiceTimeout();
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

} // namespace ziz
