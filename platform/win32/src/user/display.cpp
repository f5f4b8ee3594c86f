// The attached display: top-level windows mirrored as windows of the display,
// painting into their back buffers, waiting on the display's events and
// timers on real time. A window that is not on the display (every window
// without one) talks to the null port, which does nothing.
//
//   NullDisplayPort, Port, PortOf   the port a call goes to
//   Display{Created ... Focused}    a window's changes handed to the display
//   DisplaySurface, DisplayPresent  painting into the back buffer
//   DisplaySync, DisplayWait        the message loop on the display's events
//   AttachDisplay ... ShowDisplayError    the public attachment calls
//   DisplayWindowMoved ... DisplayActivated  the display's reports
#include "desktop_state.h"

#include <ziz/codepage.h>
#include <ziz/desktop.h>
#include <ziz/display_port.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

using namespace ziz::user;

namespace
{

// The port of a desktop without a display, and of every window that is not
// on it: each call does nothing, so that the functions below need not ask
// first. It makes no surface, chooses no printer, holds no clipboard text.
class NullDisplayPort final : public ziz::DisplayPort
{
public:
	int Scale() const override { return 1; }
	SIZE ScreenSize() const override { return {}; }
	void CreateWindow(HWND, const ziz::DisplayWindowInfo&) override {}
	void DestroyWindow(HWND) override {}
	void ShowWindow(HWND, bool) override {}
	void PlaceWindow(HWND, const RECT&) override {}
	void SetTitle(HWND, const std::string&) override {}
	void EnableWindow(HWND, bool) override {}
	void ActivateWindow(HWND) override {}
	std::shared_ptr<ziz::Device> Surface(HWND, const RECT&, const RECT&, const std::vector<RECT>&) override
	{
		return nullptr;
	}
	void Present(HWND, const RECT&) override {}
	void Wait(int) override {}
	void Beep() override {}
	void SetCursor(int) override {}
	void SetCapture(HWND) override {}
	bool RunPrintDialog(HWND, ziz::PrinterSetup&) override { return false; }
	void SetClipboardText(const std::string&) override {}
	bool GetClipboardText(std::string&) override { return false; }
	void ShowError(HWND, const std::string&, const std::string&) override {}
};

// The attached display; null when the desktop is headless.
ziz::DisplayPort*& Attached()
{
	static ziz::DisplayPort* port = nullptr;
	return port;
}

ziz::DisplayPort& None()
{
	static NullDisplayPort none;
	return none;
}

// The attached display, or the null port without one.
ziz::DisplayPort& Port()
{
	ziz::DisplayPort* port = Attached();
	return port ? *port : None();
}

// The port of the window `w`: the display's when w is a top-level window of
// the display, else the null port (a child is never a window of the display
// itself; its calls go through its top-level window).
ziz::DisplayPort& PortOf(const Window* w)
{
	return w && w->onDisplay ? Port() : None();
}

// Set while a report of the display is applied, so that the change is not
// handed back to the display that reported it.
bool& Reporting()
{
	static bool reporting = false;
	return reporting;
}

struct ReportScope
{
	ReportScope() { Reporting() = true; }
	~ReportScope() { Reporting() = false; }
	ReportScope(const ReportScope&) = delete;
	ReportScope& operator=(const ReportScope&) = delete;
};

// Milliseconds of real time since the display was attached, on the
// desktop's clock.
DWORD RealNow()
{
	using namespace std::chrono;
	static const steady_clock::time_point start = steady_clock::now();
	return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

// Offset of w's client area inside its top-level window's client area.
POINT OffsetInTop(Window* w)
{
	POINT o = ClientOrigin(w);
	POINT t = ClientOrigin(TopLevel(w));
	return {o.x - t.x, o.y - t.y};
}

RECT Offset(RECT r, POINT by)
{
	OffsetRect(&r, by.x, by.y);
	return r;
}

// The enabled, visible window the disabled top-level `w` owns (a modal
// dialog), topmost first; null when there is none.
Window* EnabledOwnedPopup(Window* w)
{
	for (Window* t : Desktop::Get().Root()->children)
		if (t->owner == w->handle && t->onDisplay && (t->style & WS_VISIBLE) && IsReallyEnabled(t))
			return t;
	return nullptr;
}

bool ContainsFocus(Window* top)
{
	Window* f = Lookup(Desktop::Get().focus);
	return f && TopLevel(f) == top;
}

} // namespace

namespace ziz::user
{

Window* TopLevel(Window* w)
{
	while (w && w->IsChild())
		w = w->parent;
	return w;
}

void DisplayCreated(Window* w)
{
	if (!Attached() || w->IsChild() || w == Desktop::Get().Root())
		return;
	w->onDisplay = true;
	ziz::DisplayWindowInfo info;
	info.rect = w->rect;
	info.style = w->style;
	Window* owner = Lookup(w->owner);
	info.owner = owner && owner->onDisplay ? owner->handle : nullptr;
	info.title = ziz::AnsiToUtf8(w->text);
	ziz::DisplayPort& port = PortOf(w);
	port.CreateWindow(w->handle, info);
	if (w->style & WS_VISIBLE)
		port.ShowWindow(w->handle, true);
}

void DisplayDestroyed(Window* w)
{
	PortOf(w).DestroyWindow(w->handle);
	w->onDisplay = false;
}

void DisplayShown(Window* w, bool show)
{
	PortOf(w).ShowWindow(w->handle, show);
}

void DisplayPlaced(Window* w)
{
	if (!Reporting())
		PortOf(w).PlaceWindow(w->handle, w->rect);
}

void DisplayRetitled(Window* w)
{
	PortOf(w).SetTitle(w->handle, ziz::AnsiToUtf8(w->text));
}

void DisplayEnabled(Window* w, bool enable)
{
	PortOf(w).EnableWindow(w->handle, enable);
}

void DisplayFocused(Window* w)
{
	Window* top = TopLevel(w);
	if (top && !Reporting())
		PortOf(top).ActivateWindow(top->handle);
}

std::shared_ptr<ziz::Device> DisplaySurface(Window* w, const RECT& clip)
{
	Window* top = TopLevel(w);
	ziz::DisplayPort& port = PortOf(top);
	const POINT offset = OffsetInTop(w);
	RECT area = Offset(ClientRect(w), offset);
	RECT inTop = Offset(clip, offset);
	// A child shows only where all its ancestors do.
	for (Window* a = w->IsChild() ? w->parent : nullptr; a && a != top->parent; a = a->IsChild() ? a->parent : nullptr)
	{
		RECT visible = Offset(ClientRect(a), OffsetInTop(a));
		IntersectRect(&inTop, &inTop, &visible);
	}
	// Children paint themselves: the parent's painting leaves them alone.
	std::vector<RECT> exclude;
	for (Window* c : w->children)
	{
		if (!(c->style & WS_VISIBLE) || c->destroying)
			continue;
		RECT r = Offset(c->rect, offset);
		if (IntersectRect(&r, &r, &inTop))
			exclude.push_back(r);
	}
	return port.Surface(top->handle, area, inTop, exclude);
}

void DisplayPresent(HWND hwnd, const RECT& clip)
{
	Window* w = Lookup(hwnd);
	if (!w)
		return;
	Window* top = TopLevel(w);
	PortOf(top).Present(top->handle, Offset(clip, OffsetInTop(w)));
}

bool DisplaySync()
{
	if (!Attached())
		return false;
	Port().Wait(0);
	Desktop& d = Desktop::Get();
	const DWORD now = RealNow();
	if (now > d.now)
		ziz::AdvanceTimers(now - d.now);
	return true;
}

bool DisplayWait()
{
	if (!Attached())
		return false;
	Desktop& d = Desktop::Get();
	int timeout = -1;
	for (const Timer& t : d.timers)
	{
		const int untilDue = t.due > d.now ? static_cast<int>(std::min<DWORD>(t.due - d.now, INT_MAX)) : 0;
		timeout = timeout < 0 ? untilDue : std::min(timeout, untilDue);
	}
	Port().Wait(timeout);
	return true;
}

bool DisplayBeep()
{
	Port().Beep();
	return Attached() != nullptr;
}

void DisplayCursor(int idc)
{
	Port().SetCursor(idc);
}

void DisplayCapture(Window* w)
{
	Window* top = w ? TopLevel(w) : nullptr;
	Port().SetCapture(top && top->onDisplay ? top->handle : nullptr);
}

} // namespace ziz::user

namespace ziz
{

void AttachDisplay(DisplayPort* port)
{
	Attached() = port;
	user::Desktop& d = user::Desktop::Get();
	if (port)
	{
		const SIZE screen = port->ScreenSize();
		d.Root()->rect = {0, 0, screen.cx, screen.cy};
		d.now = std::max(d.now, RealNow());
	}
}

DisplayPort* GetAttachedDisplay()
{
	return Attached();
}

BOOL IsDisplayWindow(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	return w && w->onDisplay ? TRUE : FALSE;
}

BOOL ShowDisplayError(HWND hWnd, LPCSTR lpszTitle, LPCSTR lpszText)
{
	if (!Attached())
		return FALSE;
	Window* w = Lookup(hWnd);
	Window* top = w ? TopLevel(w) : nullptr;
	HWND hTop = top && top->onDisplay ? top->handle : nullptr;
	Port().ShowError(hTop, AnsiToUtf8(lpszTitle ? lpszTitle : ""), AnsiToUtf8(lpszText ? lpszText : ""));
	return TRUE;
}

void DisplayConnectionLost()
{
	if (!Attached())
		return;
	Attached() = nullptr;
	std::vector<HWND> tops;
	for (Window* t : user::Desktop::Get().Root()->children)
		if (t->onDisplay)
			tops.push_back(t->handle);
	for (HWND h : tops)
		if (IsWindow(h))
			SendMessage(h, WM_ENDSESSION, TRUE, 0);
	// Bounded, so that a host that keeps posting cannot keep the program up.
	MSG msg;
	for (int n = 0; n < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT; ++n)
	{
		TranslateMessage(&msg);
		DispatchMessage(&msg);
	}
}

void DisplayWindowMoved(HWND hWnd, int x, int y)
{
	Window* w = Lookup(hWnd);
	if (!w || !w->onDisplay)
		return;
	ReportScope scope;
	SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DisplayWindowSized(HWND hWnd, int cx, int cy)
{
	Window* w = Lookup(hWnd);
	if (!w || !w->onDisplay)
		return;
	{
		ReportScope scope;
		SetWindowPos(hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
	}
	// The new size is painted at once, before the display shows it: the
	// window manager's frame would otherwise show the old picture stretched
	// over a band of nothing until the next turn of the message loop.
	if (IsWindow(hWnd))
		RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void DisplayCloseRequested(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	if (w && w->onDisplay && IsReallyEnabled(w))
		PostMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DisplayExposed(HWND hWnd, const RECT& area)
{
	Window* w = Lookup(hWnd);
	if (w && w->onDisplay)
		RedrawWindow(hWnd, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void DisplayActivated(HWND hWnd, bool active)
{
	Window* w = Lookup(hWnd);
	if (!w || !w->onDisplay)
		return;
	// A window disabled for a modal dialog hands the activation on to the
	// dialog, as a click on it does: the keys stay with the dialog.
	if (active && !IsReallyEnabled(w))
	{
		if (Window* popup = EnabledOwnedPopup(w))
			SetActiveWindow(popup->handle);
		return;
	}
	ReportScope scope;
	user::Desktop& d = user::Desktop::Get();
	if (active)
	{
		d.active = hWnd;
		// The active window is on top, for hit tests as on the screen.
		SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
		if (!ContainsFocus(w))
		{
			Window* last = Lookup(w->lastFocus);
			SetFocus(last && TopLevel(last) == w ? last->handle : hWnd);
		}
	}
	else if (ContainsFocus(w))
	{
		w->lastFocus = d.focus;
		SetFocus(nullptr);
	}
}

} // namespace ziz
