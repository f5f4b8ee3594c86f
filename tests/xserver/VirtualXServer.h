// A virtual X server of the program's own, so that programs needing a
// display run side by side on a machine without one.
#pragma once

#include <string>

namespace xserver
{

// Starts Xvfb with one screen of this size (it picks a free display number
// and tells it through -displayfd) and points DISPLAY at it, clearing
// WAYLAND_DISPLAY so that the toolkit takes the X server. The server stops
// when the program exits and goes with it however it ends. Returns the
// display name, ":N", or an empty string when the server did not start.
// One server a program: later calls return the name of the first.
std::string StartVirtualXServer(int nWidth, int nHeight);

// Runs a program of the server's (a window manager, say) with these
// arguments on the server; it goes with the program however that ends.
// Returns its process id, or 0 when it could not be started.
int StartXClient(const char* const* argv);

} // namespace xserver
