// The desktop's own records: window classes, windows, the message queue and
// the input state. Private to the USER implementation.
#pragma once

#include <windows.h>
#include <ziz/device.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ziz::user
{

struct WindowClass
{
	std::string name;
	UINT style = 0;
	WNDPROC proc = nullptr;
	int cbClsExtra = 0;
	int cbWndExtra = 0;
	HINSTANCE instance = nullptr;
	HICON icon = nullptr;
	HCURSOR cursor = nullptr;
	HBRUSH background = nullptr;
	ATOM atom = 0;
};

struct ScrollBar
{
	int min = 0;
	int max = 100;
	UINT page = 0;
	int pos = 0;
	bool shown = false;
};

struct Window
{
	HWND handle = nullptr;
	std::shared_ptr<const WindowClass> cls;
	DWORD style = 0;
	DWORD exStyle = 0;
	RECT rect{};                   // in the parent's client coordinates (screen for top level)
	Window* parent = nullptr;      // the desktop window for top-level windows
	HWND owner = nullptr;          // owner of a top-level window
	std::vector<Window*> children; // z order, topmost first
	UINT_PTR id = 0;               // control ID of a child, menu of a top-level window
	std::string text;
	WNDPROC proc = nullptr;
	HINSTANCE instance = nullptr;
	LONG_PTR userData = 0;
	std::vector<unsigned char> extra; // the class's cbWndExtra bytes
	HFONT font = nullptr;             // WM_SETFONT of the predefined controls
	UINT buttonState = 0;             // BST_* of a button

	// Painting
	bool hasUpdate = false;
	RECT update{}; // bounding rectangle of the update region, client coordinates
	bool erase = false;
	std::shared_ptr<Device> surface;
	bool customSurface = false;

	ScrollBar hscroll, vscroll, ctl;
	bool destroying = false;
	bool onDisplay = false;   // a top-level window of the attached display
	HWND lastFocus = nullptr; // the focus inside this top-level window when it was deactivated

	int ClientWidth() const { return rect.right - rect.left; }
	int ClientHeight() const { return rect.bottom - rect.top; }
	bool IsChild() const { return (style & WS_CHILD) != 0; }
};

// One queued message, with the key or button transition it carries so the
// thread's key state can follow it when it is retrieved.
struct QueuedMessage
{
	MSG msg{};
	int keyVk = 0; // 0: no key state change
	bool keyDown = false;
	int sideVk = 0;     // the left/right twin of a Shift, Control or Alt key
	bool mouse = false; // a mouse input message: WM_SETCURSOR precedes it
};

struct Timer
{
	HWND hwnd = nullptr;
	UINT_PTR id = 0;
	UINT elapse = 0;
	TIMERPROC proc = nullptr;
	DWORD due = 0;
};

class Desktop
{
public:
	static Desktop& Get();

	// Windows
	Window* Find(HWND hwnd) const;
	Window* Root() { return m_root.get(); }
	Window* Create();
	void Free(Window* w);

	std::map<std::string, std::shared_ptr<const WindowClass>> classes; // upper-case names
	ATOM nextAtom = 0xC000;

	// Queue and input state
	std::deque<QueuedMessage> posted;
	std::deque<QueuedMessage> input;
	bool quitPending = false;
	int quitCode = 0;
	std::array<BYTE, 256> syncKeys{};  // GetKeyState
	std::array<BYTE, 256> asyncKeys{}; // GetAsyncKeyState
	POINT cursorPos{};
	DWORD lastMessagePos = 0;
	DWORD now = 0;
	MSG current{}; // the message last retrieved

	HWND focus = nullptr;
	HWND capture = nullptr;
	HWND active = nullptr;
	HCURSOR cursor = nullptr;
	int cursorShowCount = 0;
	int beeps = 0;
	std::vector<Timer> timers;
	std::function<void(HWND)> creationHook;

	void ResetInputState();

private:
	Desktop();
	std::map<HWND, std::unique_ptr<Window>> m_windows;
	std::unique_ptr<Window> m_root;
	UINT_PTR m_nextHandle = 0x10000;
};

// Helpers shared by the USER files.
Window* Lookup(HWND hwnd);           // null for a null or destroyed window
POINT ClientOrigin(const Window* w); // screen position of the client area's top-left
RECT ClientRect(const Window* w);    // (0, 0, width, height)
bool IsShown(const Window* w);       // visible with all ancestors visible
bool IsReallyEnabled(const Window* w);
Window* HitTest(Window* root, POINT screen);
void InvalidateWhole(Window* w, bool erase);
void RegisterPredefinedClasses(Desktop& d);
ATOM RegisterIn(Desktop& d, const WNDCLASSEX& wc);
std::shared_ptr<const WindowClass> FindClass(LPCSTR name); // by name or atom
std::string UpperName(LPCSTR name);

// The attached display (display.cpp). Each call does nothing for a window
// that is not on the display.
Window* TopLevel(Window* w);
void DisplayCreated(Window* w);
void DisplayDestroyed(Window* w);
void DisplayShown(Window* w, bool show);
void DisplayPlaced(Window* w);
void DisplayRetitled(Window* w);
void DisplayEnabled(Window* w, bool enable);
void DisplayFocused(Window* w);
// A device over the window's part of its top-level back buffer, clipped to
// `clip` (client coordinates of w) and to the window's visible children;
// null when w is not on the display.
std::shared_ptr<ziz::Device> DisplaySurface(Window* w, const RECT& clip);
void DisplayPresent(HWND hwnd, const RECT& clip);
// Handles pending display events and brings the timers up to real time;
// false without a display.
bool DisplaySync();
// Waits for a display event, or until the next timer falls due; false
// without a display.
bool DisplayWait();
bool DisplayBeep();
void DisplayCursor(int idc); // IDC_* number, 0 for none
void DisplayCapture(Window* w);

} // namespace ziz::user
