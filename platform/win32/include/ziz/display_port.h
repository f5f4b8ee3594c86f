/// \file
/// What the windowing layer needs of a real display, and what a display
/// reports back to it.
///
/// Without a display every window lives on the headless desktop. A display
/// backend (a library of its own, linked only by hosts that open it) attaches
/// a DisplayPort; from then on every top-level window created becomes a window
/// of the display, its children paint into its back buffer, the message loop
/// waits on the display and timers run on real time. The display feeds input
/// through <ziz/input.h>, exactly as injected input, and reports what the
/// window manager and the user do to the windows through the Display...
/// functions below.
///
/// Coordinates and sizes are device pixels of the display, as everywhere in
/// the windowing layer: with a display scale of 2 a window 400 display units
/// wide is 800 pixels wide and LOGPIXELSX says 192.
#pragma once

#include <windef.h>
#include <ziz/device.h>
#include <ziz/printer.h>

#include <memory>
#include <string>
#include <vector>

namespace ziz
{

/// What a display needs to show a top-level window.
struct DisplayWindowInfo
{
	RECT rect{};          ///< screen rectangle of the client area
	DWORD style = 0;      ///< WS_* of the window
	HWND owner = nullptr; ///< a top-level owner already on the display, or null
	std::string title;    ///< UTF-8
};

/// A real display under the headless desktop: the window system a host
/// attaches (ziz::OpenDisplay does, with GTK) shows the top-level windows,
/// takes their input and owns the clipboard. Every call comes on the
/// program's thread.
class ZIZ_API DisplayPort
{
public:
	virtual ~DisplayPort() = default;

	/// Device pixels per display unit (1, or 2 on a HiDPI screen), and the
	/// screen size in device pixels.
	virtual int Scale() const = 0;
	/// The screen size in desktop pixels.
	virtual SIZE ScreenSize() const = 0;

	/// Top-level windows.
	virtual void CreateWindow(HWND hWnd, const DisplayWindowInfo& info) = 0;
	/// Removes the window from the display.
	virtual void DestroyWindow(HWND hWnd) = 0;
	/// Shows or hides it.
	virtual void ShowWindow(HWND hWnd, bool show) = 0;
	/// Moves and sizes its client area to the screen rectangle.
	virtual void PlaceWindow(HWND hWnd, const RECT& screen) = 0;
	/// Sets its caption (UTF-8).
	virtual void SetTitle(HWND hWnd, const std::string& utf8) = 0;
	/// Lets it take input or not.
	virtual void EnableWindow(HWND hWnd, bool enable) = 0;
	/// Asks the window manager for the keyboard focus on the window.
	virtual void ActivateWindow(HWND hWnd) = 0;

	/// A device over the part `area` of the top-level window's back buffer
	/// (client coordinates of that window), drawing only inside `clip` and
	/// outside the rectangles of `exclude` (non-overlapping, inside `clip`).
	virtual std::shared_ptr<Device> Surface(HWND hTop, const RECT& area, const RECT& clip,
	                                        const std::vector<RECT>& exclude) = 0;
	/// The back buffer's `area` has been painted: show it on the screen.
	virtual void Present(HWND hTop, const RECT& area) = 0;

	/// Handles the display's events; waits at most `timeoutMs` for one when
	/// none is pending (-1: until one arrives, 0: not at all).
	virtual void Wait(int timeoutMs) = 0;

	/// Sounds the display's bell.
	virtual void Beep() = 0;
	/// The shape for one of the system cursors (IDC_* numbers), or 0 to hide it.
	virtual void SetCursor(int idc) = 0;
	/// Mouse events go to `hTop` wherever the pointer is, until null.
	virtual void SetCapture(HWND hTop) = 0;

	/// The display's print dialog, owned by `hOwner` (may be null): the
	/// printer the user chose with its paper, and a device that prints
	/// through the display's print job (one page per StartPage/EndPage).
	/// False when the user cancelled.
	virtual bool RunPrintDialog(HWND hOwner, PrinterSetup& chosen) = 0;

	/// Puts UTF-8 text on the clipboard.
	virtual void SetClipboardText(const std::string& utf8) = 0;
	/// False when the clipboard holds no text.
	virtual bool GetClipboardText(std::string& utf8) = 0;

	/// The display's own error box, modal and owned by the top-level window
	/// `hTop` (may be null): the title, the text and one OK button. Returns
	/// when the user has closed it. Its loop is the display's alone: the
	/// windowing layer hears of nothing that happens meanwhile until the next
	/// Wait, so no window of the program paints or handles input while it is
	/// up.
	virtual void ShowError(HWND hTop, const std::string& titleUtf8, const std::string& textUtf8) = 0;
};

/// Makes `port` the display of the process (it must outlive every window
/// created on it); windows created earlier stay headless.
ZIZ_API void AttachDisplay(DisplayPort* port);
/// The attached display, or null when windows are headless.
ZIZ_API DisplayPort* GetAttachedDisplay();

/// True when the window is a top-level window of the display.
ZIZ_API BOOL IsDisplayWindow(HWND hWnd);

/// Shows the display's error box (DisplayPort::ShowError) with a title and a
/// text in the ANSI code page, owned by the top-level window of `hWnd` when
/// that is a window of the display (`hWnd` may be null or any window), and
/// returns TRUE once the user has closed it. Without a display it shows
/// nothing and returns FALSE at once.
ZIZ_API BOOL ShowDisplayError(HWND hWnd, LPCSTR lpszTitle, LPCSTR lpszText);

/// Reports of the display, called while it handles its events. Each changes
/// the window as the user saw it happen and sends the messages the change
/// means; none of them is handed back to the display.
ZIZ_API void DisplayWindowMoved(HWND hWnd, int x, int y);   ///< WM_MOVE
ZIZ_API void DisplayWindowSized(HWND hWnd, int cx, int cy); ///< WM_SIZE, repaint
ZIZ_API void DisplayCloseRequested(HWND hWnd);              ///< WM_SYSCOMMAND SC_CLOSE, posted
ZIZ_API void DisplayExposed(HWND hWnd, const RECT& area);   ///< invalidates the area
ZIZ_API void DisplayActivated(HWND hWnd, bool active);      ///< activation and focus

} // namespace ziz
