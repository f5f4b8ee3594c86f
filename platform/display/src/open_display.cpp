// Opening the display and attaching it to the windowing layer.
#include "gtk_display.h"

#include <ziz/display.h>

#include <cstdlib>

namespace ziz
{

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
	return {};
}

unsigned long GetDisplayFrameCount()
{
	return GetAttachedDisplay() ? display::Display().Frames() : 0;
}

} // namespace ziz
