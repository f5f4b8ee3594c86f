/*
 * Runs a CUPS scheduler as a child process inside a temporary folder and lets tests print to it.
 * The constructor makes the folder, writes the configuration, starts cupsd and polls its socket;
 * only after an answer are this process's CUPS clients pointed there. A job goes through the
 * scheduler to the shell backend, which writes it to the file WaitForJob() looks for. m_pid is
 * positive only while there is a child to signal or reap, and the child must end before its folder
 * is removed.
 */
#include "private_cupsd.h"

#include "tool_output.h"

#include <cups/cups.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace output_test
{
namespace
{

constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr int kStartPolls = 200; // ten seconds for the scheduler to answer
constexpr int kJobPolls = 600;   // thirty seconds for a job to reach its backend

// Copies the job's document and its title, copies and options next to the
// file named by the device URI, the document last (renamed into place), so
// a test that sees it sees a complete job.
constexpr const char* kBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then
	echo 'file capture "Unknown" "Test capture"'
	exit 0
fi
out="${DEVICE_URI#capture:}"
printf '%s\n' "$3" > "$out.title"
printf '%s\n' "$4" > "$out.copies"
printf '%s\n' "$5" > "$out.options"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out"
)";

void WriteFile(const std::string& path, const std::string& text)
{
	std::ofstream(path) << text;
}

// A connection that opens is enough: no request is sent, so this shows that something listens, not
// that it would reply.
bool Answers(const std::string& socketPath)
{
	const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
	if (fd < 0)
		return false;
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
	const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
	close(fd);
	return ok;
}

} // namespace

PrivateCupsd::PrivateCupsd()
{
	// mkdtemp() writes the final name into this array. If it fails, m_dir stays empty and the
	// destructor has nothing to undo.
	char pattern[] = "/tmp/ziz-cupsd.XXXXXX";
	if (mkdtemp(pattern) == nullptr)
		return;
	m_dir = pattern;
	m_socket = m_dir + "/cups.sock";
	m_running = Start();
	if (m_running)
	{
		// The environment variable reaches child processes, and cupsSetServer() the client library
		// in this one.
		setenv("CUPS_SERVER", m_socket.c_str(), 1);
		cupsSetServer(m_socket.c_str());
	}
}

PrivateCupsd::~PrivateCupsd()
{
	// Comes first so that cupsd no longer writes into the folder being removed. It also ends a
	// child that started but never answered, when m_running is false.
	Stop();
	if (m_running)
	{
		unsetenv("CUPS_SERVER");
		cupsSetServer(nullptr);
	}
	if (!m_dir.empty())
	{
		std::error_code ec;
		std::filesystem::remove_all(m_dir, ec);
	}
}

void PrivateCupsd::WriteConfiguration() const
{
	for (const char* sub : {"/bin/backend", "/spool/tmp", "/cache", "/state", "/log", "/root"})
		std::filesystem::create_directories(m_dir + sub);
	// The system's daemon folder provides the helper through which cupsd runs
	// backends; the backend folder is the test's own.
	std::filesystem::create_directory_symlink("/usr/lib/cups/daemon", m_dir + "/bin/daemon");
	// The file name is the scheme of the device URI: AddQueue() gives its queues "capture:" and a
	// path.
	const std::string backend = m_dir + "/bin/backend/capture";
	WriteFile(backend, kBackend);
	chmod(backend.c_str(), 0700); // run as root, so it may write into the private folder
	WriteFile(m_dir + "/cupsd.conf", "Listen " + m_socket +
	                                     "\nLogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
	                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
	                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
	                                     "</Policy>\n");
	WriteFile(m_dir + "/cups-files.conf", "ServerRoot " + m_dir + "/root\nRequestRoot " + m_dir + "/spool\nCacheDir " +
	                                          m_dir + "/cache\nStateDir " + m_dir + "/state\nTempDir " + m_dir +
	                                          "/spool/tmp\nAccessLog " + m_dir + "/log/access_log\nErrorLog " + m_dir +
	                                          "/log/error_log\nPageLog " + m_dir + "/log/page_log\nServerBin " + m_dir +
	                                          "/bin\n");
}

bool PrivateCupsd::Start()
{
	WriteConfiguration();
	const std::string conf = m_dir + "/cupsd.conf", files = m_dir + "/cups-files.conf", log = m_dir + "/cupsd.out";
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	// Must follow the open above, as it sends stderr to wherever stdout points by then.
	posix_spawn_file_actions_adddup2(&actions, 1, 2);
	// With -f cupsd stays in the foreground, so m_pid remains the scheduler's own process for the
	// signals and waitpid() calls.
	const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
	const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (rc != 0)
	{
		m_pid = -1;
		return false;
	}
	for (int i = 0; i < kStartPolls; ++i)
	{
		if (Answers(m_socket))
			return true;
		int status = 0;
		if (waitpid(m_pid, &status, WNOHANG) == m_pid)
		{
			// The child has been reaped, so its number may be used again by another process and
			// must not be signalled later.
			m_pid = -1;
			return false;
		}
		std::this_thread::sleep_for(kPoll);
	}
	// After the time runs out m_pid is kept, so that Stop() can still end the child.
	return false;
}

std::string PrivateCupsd::Log() const
{
	std::ifstream in(m_dir + "/cupsd.out");
	std::stringstream text;
	text << in.rdbuf();
	std::ifstream errors(m_dir + "/log/error_log");
	text << errors.rdbuf();
	return text.str();
}

bool PrivateCupsd::AddQueue(const std::string& name, const std::string& media, bool makeDefault, std::string& error,
                            const std::string& defaults)
{
	const std::string server = "CUPS_SERVER='" + m_socket + "' ";
	int status = 0;
	// -E must come after -p, where it enables the queue and lets it accept jobs; before it,
	// lpadmin takes it as a request for encryption. `defaults` is unquoted, so the shell splits it
	// into separate options.
	error = RunCommand(server + "lpadmin -p " + name + " -v capture:" + JobFile(name) +
	                       " -E -m raw -o media-default=" + media + " " + defaults,
	                   &status);
	if (status == 0 && makeDefault)
		error += RunCommand(server + "lpadmin -d " + name, &status);
	return status == 0;
}

bool PrivateCupsd::RemoveQueue(const std::string& name)
{
	int status = 0;
	RunCommand("CUPS_SERVER='" + m_socket + "' lpadmin -x " + name, &status);
	return status == 0;
}

bool PrivateCupsd::WaitForJob(const std::string& queue) const
{
	for (int i = 0; i < kJobPolls; ++i)
	{
		// A file left by an earlier job also counts, so remove it before waiting for another job
		// on the same queue.
		if (std::filesystem::exists(JobFile(queue)))
			return true;
		std::this_thread::sleep_for(kPoll);
	}
	return false;
}

int PrivateCupsd::ActiveJobs(const std::string& queue) const
{
	cups_job_t* jobs = nullptr;
	const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
	cupsFreeJobs(count, jobs);
	// A failed query gives a negative count, reported as no jobs.
	return count < 0 ? 0 : count;
}

void PrivateCupsd::Stop()
{
	if (m_pid <= 0)
		return;
	// A process held by SIGSTOP does not act on SIGTERM until it continues, so without this the
	// waitpid() below would block for good.
	Resume();
	kill(m_pid, SIGTERM);
	int status = 0;
	waitpid(m_pid, &status, 0);
	m_pid = -1;
}

void PrivateCupsd::Pause()
{
	if (m_pid > 0 && !m_paused && kill(m_pid, SIGSTOP) == 0)
		m_paused = true;
}

void PrivateCupsd::Resume()
{
	if (m_pid > 0 && m_paused && kill(m_pid, SIGCONT) == 0)
		m_paused = false;
}

} // namespace output_test
