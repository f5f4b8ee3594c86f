// A private print service for tests: its own cupsd on a socket in a
// temporary folder, with raw queues whose backend copies each job to a file.
// The scheduler starts with the object and stops with it; while it runs,
// CUPS_SERVER (and the client library's server) name its socket.
#pragma once

#include <string>

namespace output_test
{

class PrivateCupsd
{
public:
	PrivateCupsd();
	~PrivateCupsd();
	PrivateCupsd(const PrivateCupsd&) = delete;
	PrivateCupsd& operator=(const PrivateCupsd&) = delete;

	// True once the scheduler answers on its socket; Log() says why not.
	bool Running() const { return m_running; }
	std::string Log() const;
	const std::string& Socket() const { return m_socket; }

	// A raw queue with the given default media (a PWG name), made the default
	// destination when asked; `defaults` adds lpadmin options such as
	// "-o orientation-requested-default=4". False with the reason in `error`.
	bool AddQueue(const std::string& name, const std::string& media, bool makeDefault, std::string& error,
	              const std::string& defaults = {});
	bool RemoveQueue(const std::string& name);

	// Where the queue's backend writes a job's document, and beside it the
	// job's title, copies and options (".title", ".copies", ".options").
	std::string JobFile(const std::string& queue) const { return m_dir + "/" + queue + ".job"; }
	// Waits (a bounded while) until the queue's backend has written a job.
	bool WaitForJob(const std::string& queue) const;
	// Jobs of the queue that are not completed, cancelled or aborted.
	int ActiveJobs(const std::string& queue) const;

	// Stops the scheduler where it is (SIGSTOP), as a hung service would be:
	// connections are still accepted by the system but nothing answers.
	// Resume lets it go on.
	void Pause();
	void Resume();
	// Ends the scheduler now (the destructor does it otherwise).
	void Stop();

private:
	bool Start();
	void WriteConfiguration() const;

	std::string m_dir;
	std::string m_socket;
	int m_pid = -1;
	bool m_running = false;
	bool m_paused = false;
};

} // namespace output_test
