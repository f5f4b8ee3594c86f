// Connections to the print service with a deadline on every wait, the
// service's timeout, and the job cancellations left for a service that did
// not answer.
#include "print/print_service.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace ziz::service
{
namespace
{

// A connection waits in slices of at most this long, so that a deadline is
// kept to about a slice.
constexpr int kWaitSliceMs = 250;

std::atomic<int> g_timeoutMs{kDefaultTimeoutMs};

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

} // namespace

std::string Server()
{
	return cupsServer();
}

ServiceConnection::ServiceConnection(int timeoutMs)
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

http_t* ServiceConnection::Arm()
{
	m_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
	return m_http;
}

Device::Failure ServiceConnection::Why(Device::Failure otherwise) const
{
	if (TimedOut())
		return {ETIMEDOUT, "print service not answering at " + Server() + ": no answer within " + Seconds(m_timeoutMs)};
	if (!IsOpen())
		return {ECONNREFUSED, "print service not running at " + Server() + ": " + Cause(m_error)};
	return otherwise;
}

void ServiceConnection::Close()
{
	if (m_http)
		httpClose(m_http);
	m_http = nullptr;
}

// Called by the client library each time a wait of a slice passed with
// nothing to read or no room to write: go on until the deadline.
int ServiceConnection::StillWaiting(http_t* http, void* self)
{
	auto* connection = static_cast<ServiceConnection*>(self);
	if (std::chrono::steady_clock::now() < connection->m_until)
		return 1;
	connection->m_timedOut = true;
	// What the client library still tries on this connection fails at once.
	::shutdown(httpGetFd(http), SHUT_RDWR);
	return 0;
}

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

} // namespace ziz::service

namespace ziz
{

void SetPrintServiceTimeout(int milliseconds)
{
	service::g_timeoutMs = milliseconds > 0 ? milliseconds : service::kDefaultTimeoutMs;
}

int GetPrintServiceTimeout()
{
	return service::g_timeoutMs.load();
}

} // namespace ziz
