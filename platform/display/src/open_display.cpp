// Opening the display and attaching it to the windowing layer.
#include "gtk_display.h"

#include <ziz/display.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif

namespace ziz
{
namespace
{

#ifdef GDK_WINDOWING_X11
// Xlib calls this once the connection to the X server has failed; nothing
// may use the connection again and the program cannot go back to waiting on
// it. The windowing layer lets the host save (WM_ENDSESSION, and what it
// posts), then the program ends with one line saying why.
int OnConnectionLost(::Display* display)
{
	const int error = errno;
	const char* name = display ? DisplayString(display) : "";
	std::string reason;
	if (error == 0 || error == EAGAIN || error == EPIPE || error == ECONNRESET)
		reason = std::string("the X server ") + name + " closed the connection";
	else
		reason = std::string(name) + ": " + std::strerror(error);
	DisplayConnectionLost();
	std::fflush(nullptr);
	std::fprintf(stderr, "display connection lost: %s\n", reason.c_str());
	std::fflush(stderr);
	// Not exit(): the toolkit's exit handlers would use the dead connection.
	_exit(1);
}
#endif

} // namespace

std::string OpenDisplay()
{
	if (GetAttachedDisplay() != nullptr)
		return {};
	const char* x11 = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
	if ((!x11 || !*x11) && (!wayland || !*wayland))
		return "cannot open display: DISPLAY is not set";
	if (!gtk_init_check(nullptr, nullptr))
		return std::string("cannot open display: ") + (x11 && *x11 ? x11 : wayland);
	GdkDisplay* display = gdk_display_get_default();
	if (!display)
		return "cannot open display: no default display";
	// The display serves the process until it ends, as the windows it holds.
	static auto* port = new display::GtkDisplay(display);
	AttachDisplay(port);
#ifdef GDK_WINDOWING_X11
	if (GDK_IS_X11_DISPLAY(display))
		XSetIOErrorHandler(OnConnectionLost);
#endif
	return {};
}

unsigned long GetDisplayFrameCount()
{
	return GetAttachedDisplay() ? display::Display().Frames() : 0;
}

} // namespace ziz
