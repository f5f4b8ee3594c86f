/// \file
/// Input injection: keys, characters and the mouse, as a display would deliver
/// them to the headless desktop.
///
/// Every call QUEUES the messages (input messages, after the posted ones, as
/// on a real desktop) and returns; nothing is dispatched until a message loop
/// or ziz::PumpMessages (<ziz/desktop.h>) retrieves them. The target window is
/// chosen when the input is injected:
///   - keys and characters go to the focus window (GetFocus); without one they
///     reach no window but still update the key state;
///   - mouse moves and buttons go to the capture window if there is one, else
///     to the topmost visible window under the point that does not answer
///     WM_NCHITTEST with HTTRANSPARENT (static texts do; the mouse goes on to
///     their parent); input over a disabled window (or one with a disabled
///     ancestor) reaches no window;
///   - the wheel goes to the focus window, else to the window under the point.
/// Coordinates are screen coordinates (ClientToScreen converts).
///
/// GetAsyncKeyState changes at once; GetKeyState changes when the message is
/// retrieved, so a handler sees the keys as they were when its message was
/// queued (Shift, then Left, then Shift up: the Left handler sees Shift down).
/// Before a mouse message is retrieved without capture, the target window is
/// sent WM_SETCURSOR (HTCLIENT, the mouse message).
#pragma once

#include <windef.h>
#include <winuser.h>

namespace ziz
{

/// The mouse buttons input can press.
enum class MouseButton
{
	Left,   ///< left button
	Middle, ///< middle button
	Right   ///< right button
};

/// WM_KEYDOWN (WM_SYSKEYDOWN with Alt held, or for Alt and F10 themselves) with
/// the repeat count in the low word of lParam and KF_REPEAT when the key was
/// already down. VK_LSHIFT/VK_RSHIFT (and the Control and Alt twins) arrive as
/// VK_SHIFT, VK_CONTROL, VK_MENU and update both states.
ZIZ_API void InjectKeyDown(UINT vk, UINT repeatCount = 1);
/// WM_KEYUP (WM_SYSKEYUP with Alt held) of the key.
ZIZ_API void InjectKeyUp(UINT vk);
/// Down then up.
ZIZ_API void InjectKeyPress(UINT vk);

/// WM_CHAR with one byte of the ANSI code page (TranslateMessage also makes
/// WM_CHAR from WM_KEYDOWN of character keys, on a US layout).
ZIZ_API void InjectChar(UINT ch);
/// One WM_CHAR per byte of `ansiText`.
ZIZ_API void InjectText(const char* ansiText);

/// WM_MOUSEMOVE with the MK_* flags of the buttons and keys held down.
ZIZ_API void InjectMouseMove(int x, int y);
/// WM_LBUTTONDOWN, WM_MBUTTONDOWN or WM_RBUTTONDOWN at the screen point
/// (a second press soon after at the same place is a double click).
ZIZ_API void InjectButtonDown(MouseButton button, int x, int y);
/// The button's release at the screen point.
ZIZ_API void InjectButtonUp(MouseButton button, int x, int y);
/// Down then up at the point.
ZIZ_API void InjectClick(MouseButton button, int x, int y);
/// Down, up, double click, up: the double-click message when the target's class
/// has CS_DBLCLKS, otherwise a second button down.
ZIZ_API void InjectDoubleClick(MouseButton button, int x, int y);
/// The second press of a double click alone: the double-click message when
/// the target's class has CS_DBLCLKS, otherwise a button down.
ZIZ_API void InjectSecondButtonDown(MouseButton button, int x, int y);
/// WM_MOUSEWHEEL: delta (WHEEL_DELTA per notch, positive away from the user)
/// in the high word of wParam, the MK_* flags in the low word, the screen
/// point in lParam.
ZIZ_API void InjectWheel(int delta, int x, int y);

} // namespace ziz
