// Focus, capture, activation, key state, the cursor and the beep.
#include "desktop_state.h"

#include <ziz/desktop.h>

using namespace ziz::user;

namespace
{

// Answers the Win32 calls for focus, capture, activation, keys and cursor from one shared Desktop
// object, and passes changes on to the display through the Display functions. Changes of focus and
// capture are recorded before the messages about them go out, so handlers that query or change
// them see the new state. Activation works on top-level windows, found by climbing from a child
// through its parents. The last functions expose the beep count and a creation hook, and return
// the desktop to an empty state.
HWND TopLevelOf(HWND hwnd)
{
	Window* w = Lookup(hwnd);
	while (w && w->IsChild())
		w = w->parent;
	return w ? w->handle : nullptr;
}

// Spreads the down bit over bits 7 to 15 so that a pressed key is negative, and keeps the toggle
// bit: 0x81 becomes 0xFF81, which is -127, and 0x01 stays 1.
SHORT KeyValue(BYTE state)
{
	return static_cast<SHORT>(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

constexpr int kFirstCursor = 32512;
constexpr int kLastCursor = 32651;

} // namespace

// WM_KILLFOCUS goes to the window losing the focus, then WM_SETFOCUS to the
// one gaining it; SetFocus(NULL) leaves no window with the focus.
HWND SetFocus(HWND hWnd)
{
	Desktop& d = Desktop::Get();
	HWND old = d.focus;
	if (hWnd)
	{
		Window* w = Lookup(hWnd);
		// An unknown, disabled or root window is refused and the focus stays where it was.
		if (!w || w == d.Root() || !IsReallyEnabled(w))
			return nullptr;
	}
	if (hWnd == old)
		return old;
	d.focus = hWnd;
	if (hWnd)
	{
		d.active = TopLevelOf(hWnd);
		DisplayFocused(Lookup(hWnd));
	}
	if (old && IsWindow(old))
		SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
	// The WM_KILLFOCUS handler may have destroyed hWnd or moved the focus elsewhere; in either
	// case this message would be false, so both are checked again.
	if (hWnd && IsWindow(hWnd) && d.focus == hWnd)
		SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
	return old;
}

HWND GetFocus(void)
{
	return Desktop::Get().focus;
}

HWND SetCapture(HWND hWnd)
{
	Desktop& d = Desktop::Get();
	HWND old = d.capture;
	// An unknown handle, null included, changes nothing and returns the present holder;
	// ReleaseCapture is the way to give the capture up.
	if (!Lookup(hWnd) || hWnd == old)
		return old;
	d.capture = hWnd;
	DisplayCapture(Lookup(hWnd));
	if (old && IsWindow(old))
		SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
	return old;
}

BOOL ReleaseCapture(void)
{
	Desktop& d = Desktop::Get();
	HWND old = d.capture;
	// Cleared before WM_CAPTURECHANGED is sent, so the handler finds no capture and may take a new
	// one.
	d.capture = nullptr;
	if (old)
		DisplayCapture(nullptr);
	if (old && IsWindow(old))
		SendMessage(old, WM_CAPTURECHANGED, 0, 0);
	return TRUE;
}

HWND GetCapture(void)
{
	return Desktop::Get().capture;
}

HWND SetActiveWindow(HWND hWnd)
{
	Desktop& d = Desktop::Get();
	HWND old = d.active;
	HWND top = TopLevelOf(hWnd);
	if (!top || top == d.Root()->handle)
		return nullptr;
	d.active = top;
	DisplayFocused(Lookup(top));
	return old;
}

HWND GetActiveWindow(void)
{
	return Desktop::Get().active;
}
BOOL SetForegroundWindow(HWND hWnd)
{
	// SetActiveWindow returns the previously active window, which is null when there was none, so
	// the second test recognises success in that case.
	return SetActiveWindow(hWnd) || GetActiveWindow() == TopLevelOf(hWnd);
}
HWND GetForegroundWindow(void)
{
	return Desktop::Get().active;
}

SHORT GetKeyState(int nVirtKey)
{
	if (nVirtKey <= 0 || nVirtKey > 255)
		return 0;
	return KeyValue(Desktop::Get().syncKeys[static_cast<size_t>(nVirtKey)]);
}

SHORT GetAsyncKeyState(int vKey)
{
	if (vKey <= 0 || vKey > 255)
		return 0;
	// Reports only whether the key is down, without the toggle bit that GetKeyState includes.
	return (Desktop::Get().asyncKeys[static_cast<size_t>(vKey)] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetKeyboardState(PBYTE lpKeyState)
{
	if (!lpKeyState)
		return FALSE;
	const auto& keys = Desktop::Get().syncKeys;
	// Copies the whole table, so the caller's buffer must have room for every entry.
	for (size_t i = 0; i < keys.size(); ++i)
		lpKeyState[i] = keys[i];
	return TRUE;
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
	if (!lpPoint)
		return FALSE;
	*lpPoint = Desktop::Get().cursorPos;
	return TRUE;
}

BOOL SetCursorPos(int X, int Y)
{
	Desktop::Get().cursorPos = {X, Y};
	return TRUE;
}

namespace
{

// The system cursors are distinct addresses in one static table, stable for
// the life of the process; modules' own cursor resources are not supported.
char systemCursors[kLastCursor - kFirstCursor + 1];

// The IDC_* number of a system cursor, 0 for none or another cursor.
int SystemCursorId(HCURSOR cursor)
{
	// A cursor's number follows from its place in the table: the address at offset 137 gives 32512
	// + 137 = 32649. Addresses outside the table give 0.
	auto* p = reinterpret_cast<char*>(cursor);
	if (p < systemCursors || p >= systemCursors + sizeof systemCursors)
		return 0;
	return kFirstCursor + static_cast<int>(p - systemCursors);
}

} // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName)
{
	if (hInstance != nullptr || !IS_INTRESOURCE(lpCursorName))
		return nullptr;
	int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(lpCursorName));
	// The numbers have gaps, so 32647, for example, lies within the table but yields no cursor.
	bool known = id == 32512 || id == 32513 || id == 32514 || id == 32515 || id == 32516 ||
	             (id >= 32640 && id <= 32646) || (id >= 32648 && id <= 32651);
	return known ? reinterpret_cast<HCURSOR>(&systemCursors[id - kFirstCursor]) : nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
	Desktop& d = Desktop::Get();
	HCURSOR old = d.cursor;
	d.cursor = hCursor;
	if (hCursor != old)
		DisplayCursor(SystemCursorId(hCursor));
	return old;
}

HCURSOR GetCursor(void)
{
	return Desktop::Get().cursor;
}

int ShowCursor(BOOL bShow)
{
	Desktop& d = Desktop::Get();
	// Returns the count after the change, which may go below zero; hides and shows have to
	// balance.
	return bShow ? ++d.cursorShowCount : --d.cursorShowCount;
}

BOOL MessageBeep(UINT)
{
	++Desktop::Get().beeps;
	DisplayBeep();
	return TRUE;
}

namespace ziz
{

int GetBeepCount()
{
	return user::Desktop::Get().beeps;
}

void HookNextWindowCreation(std::function<void(HWND)> hook)
{
	user::Desktop::Get().creationHook = std::move(hook);
}

void ResetDesktop()
{
	user::Desktop& d = user::Desktop::Get();
	d.creationHook = nullptr;
	std::vector<HWND> tops;
	// DestroyWindow changes the list of children, so the handles are collected before the first
	// window goes. Handles are kept instead of pointers because a destroy handler may take another
	// window with it.
	for (user::Window* w : d.Root()->children)
		tops.push_back(w->handle);
	for (HWND h : tops)
		DestroyWindow(h);
	d.Root()->hasUpdate = false;
	d.ResetInputState();
}

} // namespace ziz
