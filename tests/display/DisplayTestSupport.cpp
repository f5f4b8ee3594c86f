/*
 * Drives a windowing program from two sides: shell commands and separate X connections act on the
 * X server as a user would, while a message loop in the same process lets the program react. The
 * display has to be up first, which DisplayTest::SetUp sees to. Commands block without dispatching
 * messages, so the waits alternate between a check and a spell of pumping, all of it through
 * PumpUntil. Messages to windows of the recorder class land in one process-wide log, which the
 * fixture empties around each test.
 */
#include "DisplayTestSupport.h"

#include "VirtualXServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace disptest
{
const std::string& StartVirtualDisplay()
{
	// The static runs the lambda once per process, so a failed start is remembered too: every
	// later call returns the same empty name instead of trying again.
	static const std::string name = [] {
		std::string display = xserver::StartVirtualXServer(kScreenWidth, kScreenHeight);
		if (!display.empty())
		{
			const std::string error = ziz::OpenDisplay();
			if (!error.empty())
				ADD_FAILURE() << error;
		}
		return display;
	}();
	return name;
}

bool StartWindowManager()
{
	static const bool started = [] {
		if (StartVirtualDisplay().empty())
			return false;
		const char* const argv[] = {"openbox", "--sm-disable", nullptr};
		if (xserver::StartXClient(argv) == 0)
			return false;
		// wmctrl answers once the manager has taken the screen.
		for (int i = 0; i < 200; ++i)
		{
			// Starts at 1 so that only a reported exit status of 0 counts as success.
			int status = 1;
			RunCommand("wmctrl -m >/dev/null 2>&1", &status);
			if (status == 0)
				return true;
			PumpFor(25);
		}
		return false;
	}();
	return started;
}

// Blocks until the command's standard output reaches end of file. A job put in the background with
// & must therefore redirect its output, or the call lasts as long as the job.
std::string RunCommand(const std::string& command, int* status)
{
	std::string out;
	FILE* pipe = popen(command.c_str(), "r");
	if (!pipe)
	{
		if (status)
			*status = -1;
		return out;
	}
	char buffer[4096];
	size_t n;
	while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
		out.append(buffer, n);
	const int rc = pclose(pipe);
	// A command ended by a signal has no exit status and yields -1, as does a pipe that could not
	// be opened.
	if (status)
		*status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
	return out;
}

std::string XDo(const std::string& args)
{
	int status = 0;
	std::string out = RunCommand("xdotool " + args + " 2>&1", &status);
	EXPECT_EQ(status, 0) << "xdotool " << args << ": " << out;
	return out;
}

std::string MouseMoveTo(POINT p)
{
	return "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// xwininfo's absolute position: under a window manager the window is a
// child of the manager's frame, and xdotool counts the frame in once more.
Geometry XGeometry(unsigned long xid)
{
	const std::string out = RunCommand("xwininfo -id " + std::to_string(xid) + " 2>/dev/null");
	Geometry g;
	std::istringstream in(out);
	std::string line;
	// A key that is not in the line leaves the value alone, so a failed xwininfo gives a geometry
	// of zeros. The match is case-sensitive, which keeps "Border width:" from being read as
	// "Width:".
	auto valueOf = [&](const char* key, int& value) {
		const auto at = line.find(key);
		if (at != std::string::npos)
			value = std::stoi(line.substr(at + std::string(key).size()));
	};
	while (std::getline(in, line))
	{
		valueOf("Absolute upper-left X:", g.x);
		valueOf("Absolute upper-left Y:", g.y);
		valueOf("Width:", g.cx);
		valueOf("Height:", g.cy);
	}
	return g;
}

unsigned long FindXWindow(const std::string& title, int timeoutMs)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	for (;;)
	{
		PumpFor(20);
		// The title is pasted into a regular expression inside single quotes, so it must hold
		// neither quotes nor characters special to a pattern.
		const std::string out = RunCommand("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null");
		// With several matches, stoul stops at the first line break and the first id wins. The
		// deadline is tested after the search, so even a timeout of 0 gets one try.
		if (!out.empty())
			return std::stoul(out);
		if (std::chrono::steady_clock::now() > deadline)
			return 0;
	}
}

void BindKeysyms(const std::vector<unsigned long>& keysyms)
{
	Display* dpy = XOpenDisplay(StartVirtualDisplay().c_str());
	ASSERT_NE(dpy, nullptr);
	int minCode = 0, maxCode = 0;
	XDisplayKeycodes(dpy, &minCode, &maxCode);
	int perCode = 0;
	// The table holds perCode symbols for each key code, in rows from minCode on: with minCode 8
	// and perCode 7, code 10 starts at index 14.
	KeySym* map = XGetKeyboardMapping(dpy, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
	auto isFree = [&](int code) {
		for (int i = 0; i < perCode; ++i)
			if (map[(code - minCode) * perCode + i] != NoSymbol)
				return false;
		return true;
	};
	auto isBound = [&](KeySym sym) {
		for (int i = 0; i < (maxCode - minCode + 1) * perCode; ++i)
			if (map[i] == sym)
				return true;
		return false;
	};
	// Free keys are taken from the top down, and the position carries over from one symbol to the
	// next.
	int code = maxCode;
	for (const unsigned long sym : keysyms)
	{
		if (isBound(sym))
			continue;
		while (code >= minCode && !isFree(code))
			--code;
		ASSERT_GE(code, minCode) << "no free key";
		// The same symbol with and without Shift, so the modifier's state does not matter.
		KeySym both[2] = {sym, sym};
		XChangeKeyboardMapping(dpy, code, 2, both, 1);
		// Keeps the local copy current, so a symbol listed twice is found bound the second time
		// and uses no second key.
		map[(code - minCode) * perCode] = sym;
		--code;
	}
	XFree(map);
	XSync(dpy, False);
	XCloseDisplay(dpy);
	PumpFor(100); // the display hears of the new keys
}

void BindKeysFor(const std::string& utf8)
{
	std::vector<unsigned long> keysyms;
	for (size_t i = 0; i < utf8.size();)
	{
		// One UTF-8 sequence to its code point; Unicode keysyms are
		// 0x01000000 + the code point.
		const unsigned char lead = static_cast<unsigned char>(utf8[i]);
		// For the bytes C3 A9 the length is 2, the lead gives C3 & 1F = 3, and the next byte makes
		// (3 << 6) | 29 = E9, all in hex; the keysym is 0x010000E9.
		const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
		unsigned long cp = length == 1 ? lead : lead & (0x7F >> length);
		for (int k = 1; k < length && i + k < utf8.size(); ++k)
			cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
		i += length;
		if (cp >= 0x80)
			keysyms.push_back(0x01000000 | cp);
	}
	BindKeysyms(keysyms);
}

std::vector<unsigned long> CursorImage()
{
	std::vector<unsigned long> pixels;
	Display* dpy = XOpenDisplay(StartVirtualDisplay().c_str());
	if (!dpy)
		return pixels;
	if (XFixesCursorImage* image = XFixesGetCursorImage(dpy))
	{
		pixels.assign(image->pixels, image->pixels + image->width * image->height);
		// The width goes last, so shapes with equal pixels in a different layout compare unequal.
		pixels.push_back(image->width);
		XFree(image);
	}
	XCloseDisplay(dpy);
	return pixels;
}

void SendCloseRequest(unsigned long xid)
{
	Display* dpy = XOpenDisplay(StartVirtualDisplay().c_str());
	ASSERT_NE(dpy, nullptr);
	XEvent event{};
	event.xclient.type = ClientMessage;
	event.xclient.window = xid;
	event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
	event.xclient.data.l[1] = CurrentTime;
	// With an empty event mask the X server delivers the event to the client that created the
	// window.
	XSendEvent(dpy, xid, False, NoEventMask, &event);
	XCloseDisplay(dpy);
}

COLORREF Screenshot::At(int x, int y) const
{
	if (x < 0 || y < 0 || x >= width || y >= height)
		return CLR_INVALID;
	// Three bytes a pixel, row by row: At(2, 1) on a screen 1024 wide reads from (1024 + 2) * 3 =
	// 3078.
	const size_t i = (static_cast<size_t>(y) * width + x) * 3;
	return RGB(rgb[i], rgb[i + 1], rgb[i + 2]);
}

Screenshot TakeScreenshot()
{
	PumpFor(50); // what was asked to be drawn reaches the server
	Screenshot shot;
	const std::string raw = RunCommand("import -window root -depth 8 rgb:- 2>/dev/null");
	shot.width = kScreenWidth;
	shot.height = kScreenHeight;
	shot.rgb.assign(raw.begin(), raw.end());
	EXPECT_EQ(shot.rgb.size(), static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
	// After a failed or short capture this pads with zeros, so At stays within the buffer.
	shot.rgb.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
	return shot;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	while (!done())
	{
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		// GetMessage blocks while the queue is empty; the 10 ms timer wakes it so that the
		// condition and the deadline are looked at again.
		const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
		MSG msg;
		if (::GetMessage(&msg, nullptr, 0, 0))
		{
			::TranslateMessage(&msg);
			::DispatchMessage(&msg);
		}
		::KillTimer(nullptr, timer);
	}
	return true;
}

void PumpFor(int ms)
{
	const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
	// The extra second leaves it to the condition, not the timeout, to end the wait.
	PumpUntil([end] { return std::chrono::steady_clock::now() >= end; }, ms + 1000);
}

std::vector<RecordedMsg>& RecordedMessages()
{
	static std::vector<RecordedMsg> log;
	return log;
}

std::vector<RecordedMsg> Recorded(UINT message)
{
	return Recorded(nullptr, message);
}

std::vector<RecordedMsg> Recorded(HWND hwnd, UINT message)
{
	std::vector<RecordedMsg> out;
	for (const RecordedMsg& m : RecordedMessages())
		if (m.message == message && (!hwnd || m.hwnd == hwnd))
			out.push_back(m);
	return out;
}

namespace
{

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
	// A WM_TIMER without a window, the kind PumpUntil sets, is kept out of the log.
	if (msg != WM_TIMER || hwnd)
		RecordedMessages().push_back({hwnd, msg, wp, lp});
	switch (msg)
	{
	case WM_ERASEBKGND:
		return 1;
	case WM_PAINT: {
		PAINTSTRUCT ps;
		HDC hdc = ::BeginPaint(hwnd, &ps);
		// MakeFrame and MakeChild set bit 0x01000000 beside the colour, so black is stored as
		// nonzero and told apart from an unset value, which paints white; the mask drops the bit
		// again.
		const LONG_PTR fill = ::GetWindowLongPtr(hwnd, GWLP_USERDATA);
		HBRUSH brush = ::CreateSolidBrush(fill ? static_cast<COLORREF>(fill & 0xFFFFFF) : RGB(255, 255, 255));
		RECT all;
		::GetClientRect(hwnd, &all);
		// Beyond the client area on purpose: the DC must clip it.
		::InflateRect(&all, 40, 40);
		::FillRect(hdc, &all, brush);
		::DeleteObject(brush);
		::EndPaint(hwnd, &ps);
		return 0;
	}
	default:
		return ::DefWindowProc(hwnd, msg, wp, lp);
	}
}

} // namespace

const char* RecorderClass()
{
	static bool registered = [] {
		WNDCLASS wc{};
		wc.style = CS_DBLCLKS;
		wc.lpfnWndProc = RecorderProc;
		wc.lpszClassName = "DisplayRecorder";
		wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
		return ::RegisterClass(&wc) != 0;
	}();
	(void)registered;
	return "DisplayRecorder";
}

void DisplayTest::SetUp()
{
	ASSERT_FALSE(StartVirtualDisplay().empty()) << "Xvfb did not start";
	ASSERT_NE(ziz::GetAttachedDisplay(), nullptr);
	RecordedMessages().clear();
}

void DisplayTest::TearDown()
{
	ziz::ResetDesktop();
	CWnd::DeleteTempMap();
	PumpFor(50);
	// Emptied last, because the pumping above can still record messages.
	RecordedMessages().clear();
}

HWND DisplayTest::MakeFrame(const char* title, int x, int y, int cx, int cy, COLORREF fill, HWND owner)
{
	// Created without WS_VISIBLE, so the colour is stored before WaitShown first shows the window.
	HWND hwnd = ::CreateWindowEx(0, RecorderClass(), title, WS_OVERLAPPEDWINDOW, x, y, cx, cy, owner, nullptr, nullptr,
	                             nullptr);
	::SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(fill | 0x01000000));
	return hwnd;
}

HWND DisplayTest::MakeChild(HWND parent, int x, int y, int cx, int cy, COLORREF fill)
{
	HWND hwnd = ::CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, x, y, cx, cy, parent, nullptr, nullptr,
	                             nullptr);
	::SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(fill | 0x01000000));
	return hwnd;
}

unsigned long DisplayTest::WaitShown(HWND hwnd, const char* title)
{
	::ShowWindow(hwnd, SW_SHOW);
	::SetFocus(hwnd);
	// The window is found by its title alone, so the title must be unique among the visible
	// windows. The search also pumps, which lets the window's messages be handled meanwhile.
	const unsigned long xid = FindXWindow(title);
	EXPECT_NE(xid, 0u) << title;
	// Mapped, placed where the program asked and painted.
	PumpUntil([hwnd] { return !::GetUpdateRect(hwnd, nullptr, FALSE); });
	PumpFor(100);
	return xid;
}

POINT DisplayTest::OnScreen(HWND hwnd, int x, int y)
{
	POINT p{x, y};
	::ClientToScreen(hwnd, &p);
	return p;
}

} // namespace disptest
