/// \file
/// A real display for the windows of the process, through GTK 3 (X11 or
/// Wayland).
///
/// A host that wants its windows on the screen links this library and calls
/// OpenDisplay once, before it creates windows; nothing else in the host
/// changes. From then on top-level windows are windows of the display, input
/// comes from the user, the message loop waits on the display and timers run
/// on real time. A host that does not call it keeps the headless desktop and
/// needs no GTK at all.
#pragma once

#include <windef.h>

#include <string>

namespace ziz
{

/// Opens the display named by the environment (DISPLAY, WAYLAND_DISPLAY).
/// Returns an empty string when the display is open (also when it already
/// was), otherwise what went wrong, such as
/// "cannot open display: DISPLAY is not set".
ZIZ_API std::string OpenDisplay();

/// The pictures the display has put on the screen so far, one per redraw of
/// a window: what a program that waits for its frame to be shown (a test, a
/// benchmark) counts. 0 without a display.
ZIZ_API unsigned long GetDisplayFrameCount();

} // namespace ziz
