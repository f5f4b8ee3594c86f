/*
 * Sends fake Left arrow strokes over its own X connection, which the constructor opens and the
 * destructor closes; the keycode is looked up once, and without a display PressLeft does nothing.
 */
#include "XKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace bench
{

XKeyboard::XKeyboard()
    : m_display(XOpenDisplay(nullptr))
    , m_left(m_display ? XKeysymToKeycode(static_cast<Display*>(m_display), XK_Left) : 0)
{
}

XKeyboard::~XKeyboard()
{
	if (m_display)
		XCloseDisplay(static_cast<Display*>(m_display));
}

void XKeyboard::PressLeft()
{
	auto* dpy = static_cast<Display*>(m_display);
	if (!dpy)
		return;
	XTestFakeKeyEvent(dpy, m_left, True, CurrentTime);
	XTestFakeKeyEvent(dpy, m_left, False, CurrentTime);
	// Xlib may hold requests in its buffer, so both events are pushed out now.
	XFlush(dpy);
}

} // namespace bench
