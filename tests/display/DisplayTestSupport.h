// Shared pieces of the display tests: a virtual X server of the test
// process's own, the display opened on it, a user driving it from outside
// with xdotool, screenshots of the server probed by pixels, and a window
// procedure that records what reaches the program.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>
#include <ziz/desktop.h>
#include <ziz/display.h>
#include <ziz/display_port.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace disptest
{

// A program built with DISPTEST_LARGE_SCREEN gets a screen that holds a
// window of 1900 x 1150 with a window manager's frame.
#ifdef DISPTEST_LARGE_SCREEN
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1200;
#else
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
#endif

// Starts Xvfb (it picks a free display number and tells it through
// -displayfd), points DISPLAY at it and opens the display; the server stops
// when the test program ends. Returns the display name, ":N".
const std::string& StartVirtualDisplay();

// Starts a window manager (openbox) on the test's display and waits until
// it manages windows; false when it did not come up. It goes with the program.
bool StartWindowManager();

// Runs a command with the test's DISPLAY and returns what it printed on
// standard output; `status` gets its exit status.
std::string RunCommand(const std::string& command, int* status = nullptr);
// xdotool with these arguments; fails the test when it fails.
std::string XDo(const std::string& args);
// The xdotool command that moves the pointer to this screen point.
std::string MouseMoveTo(POINT p);

// Where a window is on the screen and its size, as the X server has it.
struct Geometry
{
	int x = 0, y = 0, cx = 0, cy = 0;
};
Geometry XGeometry(unsigned long xid);

// The X window id of the visible window with this exact title, 0 when there
// is none after `timeoutMs`.
unsigned long FindXWindow(const std::string& title, int timeoutMs = 3000);

// Gives every character of `utf8` outside ASCII a key of its own on the
// server's keyboard, so that xdotool types it with that key: a keyboard
// that has them, whose keys the input method commits as text.
void BindKeysFor(const std::string& utf8);
// The same for key symbols (X keysyms) the keyboard lacks, a dead key, say.
void BindKeysyms(const std::vector<unsigned long>& keysyms);

// The pixels of the pointer's current shape, as the X server shows it.
std::vector<unsigned long> CursorImage();

// What the window manager's close button does: WM_DELETE_WINDOW to the window.
void SendCloseRequest(unsigned long xid);

// The whole screen, read back from the X server.
struct Screenshot
{
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> rgb;
	COLORREF At(int x, int y) const;
};
Screenshot TakeScreenshot();

// Retrieves and dispatches messages through the ordinary loop functions
// until `done` holds or `timeoutMs` of real time has passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Pumps for `ms` of real time.
void PumpFor(int ms);

struct RecordedMsg
{
	HWND hwnd;
	UINT message;
	WPARAM wParam;
	LPARAM lParam;
};
std::vector<RecordedMsg>& RecordedMessages();
std::vector<RecordedMsg> Recorded(UINT message);
std::vector<RecordedMsg> Recorded(HWND hwnd, UINT message);

// Class "DisplayRecorder": records every message, paints its client area
// with the colour in its GWLP_USERDATA (white when 0), CS_DBLCLKS.
const char* RecorderClass();

class DisplayTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// A top-level recorder window (a captioned frame), shown.
	HWND MakeFrame(const char* title, int x, int y, int cx, int cy, COLORREF fill = RGB(255, 255, 255),
	               HWND owner = nullptr);
	HWND MakeChild(HWND parent, int x, int y, int cx, int cy, COLORREF fill);
	// Shows the window and waits until it is on the screen and painted;
	// returns its X window id.
	unsigned long WaitShown(HWND hwnd, const char* title);
	// The screen point of a client point of the window.
	POINT OnScreen(HWND hwnd, int x, int y);
};

} // namespace disptest
