// The print service (CUPS) as the system's printers use it: connections
// whose every wait has a deadline, and the cancellations of jobs a service
// did not answer for. Private to the printing files.
#pragma once

#include <ziz/device.h>
#include <ziz/printer.h>

#include <cups/cups.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace ziz::service
{

constexpr int kDefaultTimeoutMs = 30000;
// A job is cancelled after a failure; a service that has just not answered
// is given this long (or the timeout, when shorter) to take the cancel.
constexpr int kCancelWaitMs = 5000;

// Where the client library sends its requests: a socket path or a host.
std::string Server();

// One connection to the print service whose every wait has a deadline: a
// request that is not answered, or a write that is not taken, within the
// timeout fails, and the connection says the service did not answer.
class ServiceConnection
{
public:
	explicit ServiceConnection(int timeoutMs = GetPrintServiceTimeout());
	~ServiceConnection() { Close(); }
	ServiceConnection(const ServiceConnection&) = delete;
	ServiceConnection& operator=(const ServiceConnection&) = delete;

	bool IsOpen() const { return m_http != nullptr; }
	bool TimedOut() const { return m_timedOut || m_error == ETIMEDOUT; }

	// The connection for the next request or write, its deadline started.
	http_t* Arm();

	// Why the service could not be used: not running, not answering, or
	// `otherwise` (a reason of the caller's, with its error number).
	Device::Failure Why(Device::Failure otherwise = {}) const;

	void Close();

private:
	static int StillWaiting(http_t* http, void* self);

	int m_timeoutMs;
	http_t* m_http = nullptr;
	int m_error = 0; // errno of a connect that failed
	bool m_timedOut = false;
	std::chrono::steady_clock::time_point m_until;
};

// The destinations the client library lists, freed with the list.
struct DestList
{
	cups_dest_t* dests = nullptr;
	int count = 0;
	DestList() = default;
	~DestList() { cupsFreeDests(count, dests); }
	DestList(const DestList&) = delete;
	DestList& operator=(const DestList&) = delete;
};

// Cancels the job; false when the service should be asked again later.
bool Cancel(ServiceConnection& connection, const std::string& queue, int jobId);
// Keeps the job for the next connection the service answers.
void CancelLater(std::string queue, int jobId);
// Cancels the jobs left to cancel, on a connection the service has just
// answered.
void CancelPending(ServiceConnection& connection);

} // namespace ziz::service
