// The threads of the process, where the paint tests see the paint workers.
#pragma once

#include <filesystem>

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

} // namespace painttest
