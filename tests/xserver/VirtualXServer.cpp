/*
 * Starts child processes for a virtual display and stops them at exit. Launch forks Xvfb and waits
 * for its display number, which StartVirtualXServer exports for later clients. StartXClient
 * children inherit that environment, so the server has to be started first.
 */
#include "VirtualXServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace xserver
{
namespace
{

pid_t g_server = 0;

void StopServer()
{
	// After a failed fork g_server is -1, and kill(-1) would signal every process it may reach.
	if (g_server > 0)
	{
		kill(g_server, SIGTERM);
		waitpid(g_server, nullptr, 0);
		g_server = 0;
	}
}

// Forks Xvfb and reads the display number it writes on the pipe.
std::string Launch(int nWidth, int nHeight)
{
	int fds[2];
	if (pipe(fds) != 0)
		return {};
	const pid_t pid = fork();
	if (pid == 0)
	{
		// The server goes with the program, however that ends.
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		close(fds[0]);
		const int devnull = open("/dev/null", O_WRONLY);
		dup2(devnull, 1);
		dup2(devnull, 2);
		const std::string fd = std::to_string(fds[1]);
		const std::string screen = std::to_string(nWidth) + "x" + std::to_string(nHeight) + "x24";
		execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
		       static_cast<char*>(nullptr));
		_exit(127);
	}
	// The parent must drop its write end, or the read loop would never see end of file when Xvfb
	// fails to start.
	close(fds[1]);
	g_server = pid;
	std::atexit(StopServer);
	std::string number;
	char c;
	while (read(fds[0], &c, 1) == 1 && c != '\n')
		number += c;
	close(fds[0]);
	return number.empty() ? std::string() : ":" + number;
}

std::vector<pid_t>& Clients()
{
	static std::vector<pid_t> clients;
	return clients;
}

void StopClients()
{
	for (pid_t pid : Clients())
	{
		kill(pid, SIGTERM);
		waitpid(pid, nullptr, 0);
	}
	Clients().clear();
}

} // namespace

int StartXClient(const char* const* argv)
{
	const pid_t pid = fork();
	if (pid == 0)
	{
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		const int devnull = open("/dev/null", O_WRONLY);
		dup2(devnull, 1);
		dup2(devnull, 2);
		execvp(argv[0], const_cast<char* const*>(argv));
		_exit(127);
	}
	if (pid < 0)
		return 0;
	// Calling Clients() before atexit constructs the vector first, so it is destroyed only after
	// StopClients has run. Handlers run in reverse order, so clients started after the server stop
	// before it.
	if (Clients().empty())
		std::atexit(StopClients);
	Clients().push_back(pid);
	return pid;
}

std::string StartVirtualXServer(int nWidth, int nHeight)
{
	static const std::string name = [&] {
		const std::string display = Launch(nWidth, nHeight);
		if (!display.empty())
		{
			setenv("DISPLAY", display.c_str(), 1);
			unsetenv("WAYLAND_DISPLAY");
		}
		return display;
	}();
	return name;
}

} // namespace xserver
