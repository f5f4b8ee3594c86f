// The threads of the process, where the paint tests see the paint workers.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace painttest
{

// The threads of the process: the paint workers show up once a frame was
// really handed to them.
inline int Threads()
{
	int n = 0;
	for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
		++n;
	return n;
}

// The paint workers alone, by their name: a sanitizer's own threads do
// not count.
inline int PaintWorkerThreads()
{
	int n = 0;
	for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
	{
		std::ifstream comm(entry.path() / "comm");
		std::string name;
		std::getline(comm, name);
		n += name == "ziz-paint";
	}
	return n;
}

} // namespace painttest
