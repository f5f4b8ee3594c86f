/// \file
/// The headless desktop behind HWND: what a host or test needs beyond the
/// USER functions of <winuser.h>.
///
/// Windows live on one process-wide desktop driven from the GUI thread. Each
/// window paints into a surface device of its own: by default a RecordDevice
/// of the window's client size (made again when that size changes), or any
/// device installed with SetWindowSurface (a cairo image device, for a window
/// that should be saved as a PNG).
#pragma once

#include <windef.h>
#include <winuser.h>
#include <ziz/device.h>

#include <functional>
#include <memory>

namespace ziz
{

/// The device a window paints into (BeginPaint, GetDC). Null for an invalid
/// window.
ZIZ_API std::shared_ptr<Device> GetWindowSurface(HWND hWnd);

/// Makes `device` the window's surface from now on; a null device goes back to
/// the default record surface. DCs already handed out keep their device.
/// FALSE for an invalid window.
ZIZ_API BOOL SetWindowSurface(HWND hWnd, std::shared_ptr<Device> device);

/// True while the window's pending paint will erase its background, i.e. some
/// invalidation since the last paint asked for it and no WM_ERASEBKGND has
/// been sent for it yet. The region itself is GetUpdateRect's.
ZIZ_API BOOL GetUpdateErase(HWND hWnd);

/// Calls `hook` once, for the next window CreateWindowEx makes, after the
/// window exists and before it receives its first message. The class library
/// uses it to attach its window object and subclass the window, so that
/// WM_NCCREATE and WM_CREATE already reach the object's message map. There is
/// one hook at a time; the next CreateWindowEx clears it, whether it succeeds
/// or not.
ZIZ_API void HookNextWindowCreation(std::function<void(HWND)> hook);

/// Retrieves and dispatches (with TranslateMessage) every posted and input
/// message until the queue is empty, as a message loop would, but paints
/// nothing: invalidated windows keep their update region until UpdateWindow
/// or a loop that retrieves WM_PAINT. Returns the number of messages
/// dispatched. A posted WM_QUIT stays pending for the next GetMessage.
ZIZ_API int PumpMessages();

/// Moves the desktop's clock on by `milliseconds` and posts WM_TIMER for every
/// timer that fell due (at most one per timer, as WM_TIMER is coalesced).
ZIZ_API void AdvanceTimers(DWORD milliseconds);

/// MessageBeep calls so far.
ZIZ_API int GetBeepCount();

/// Destroys every window (with the usual WM_DESTROY / WM_NCDESTROY), empties
/// the queue and forgets focus, capture, cursor, key and mouse state, timers
/// and the quit request. Registered classes stay. For tests that need a clean
/// desktop.
ZIZ_API void ResetDesktop();

} // namespace ziz
