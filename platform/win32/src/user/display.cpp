// The attached display: top-level windows mirrored as windows of the display,
// painting into their back buffers, waiting on the display's events and
// timers on real time. Without a display every function here does nothing.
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

ziz::DisplayPort*& Port()
{
	static ziz::DisplayPort* port = nullptr;
	return port;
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

ziz::DisplayPort* PortFor(Window* w)
{
	Window* top = w ? TopLevel(w) : nullptr;
	return top && top->onDisplay ? Port() : nullptr;
}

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
	ziz::DisplayPort* port = Port();
	if (!port || w->IsChild() || w == Desktop::Get().Root())
		return;
	w->onDisplay = true;
	ziz::DisplayWindowInfo info;
	info.rect = w->rect;
	info.style = w->style;
	Window* owner = Lookup(w->owner);
	info.owner = owner && owner->onDisplay ? owner->handle : nullptr;
	info.title = ziz::AnsiToUtf8(w->text);
	port->CreateWindow(w->handle, info);
	if (w->style & WS_VISIBLE)
		port->ShowWindow(w->handle, true);
}

void DisplayDestroyed(Window* w)
{
	if (w->onDisplay && Port())
		Port()->DestroyWindow(w->handle);
	w->onDisplay = false;
}

void DisplayShown(Window* w, bool show)
{
	if (w->onDisplay && Port())
		Port()->ShowWindow(w->handle, show);
}

void DisplayPlaced(Window* w)
{
	if (w->onDisplay && Port() && !Reporting())
		Port()->PlaceWindow(w->handle, w->rect);
}

void DisplayRetitled(Window* w)
{
	if (w->onDisplay && Port())
		Port()->SetTitle(w->handle, ziz::AnsiToUtf8(w->text));
}

void DisplayEnabled(Window* w, bool enable)
{
	if (w->onDisplay && Port())
		Port()->EnableWindow(w->handle, enable);
}

void DisplayFocused(Window* w)
{
	Window* top = TopLevel(w);
	if (top && top->onDisplay && Port() && !Reporting())
		Port()->ActivateWindow(top->handle);
}

std::shared_ptr<ziz::Device> DisplaySurface(Window* w, const RECT& clip)
{
	ziz::DisplayPort* port = PortFor(w);
	if (!port)
		return nullptr;
	Window* top = TopLevel(w);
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
	return port->Surface(top->handle, area, inTop, exclude);
}

void DisplayPresent(HWND hwnd, const RECT& clip)
{
	Window* w = Lookup(hwnd);
	ziz::DisplayPort* port = PortFor(w);
	if (!port)
		return;
	RECT r = Offset(clip, OffsetInTop(w));
	port->Present(TopLevel(w)->handle, r);
}

bool DisplaySync()
{
	ziz::DisplayPort* port = Port();
	if (!port)
		return false;
	port->Wait(0);
	Desktop& d = Desktop::Get();
	const DWORD now = RealNow();
	if (now > d.now)
		ziz::AdvanceTimers(now - d.now);
	return true;
}

bool DisplayWait()
{
	ziz::DisplayPort* port = Port();
	if (!port)
		return false;
	Desktop& d = Desktop::Get();
	int timeout = -1;
	for (const Timer& t : d.timers)
	{
		const int untilDue = t.due > d.now ? static_cast<int>(std::min<DWORD>(t.due - d.now, INT_MAX)) : 0;
		timeout = timeout < 0 ? untilDue : std::min(timeout, untilDue);
	}
	port->Wait(timeout);
	return true;
}

bool DisplayBeep()
{
	if (!Port())
		return false;
	Port()->Beep();
	return true;
}

void DisplayCursor(int idc)
{
	if (Port())
		Port()->SetCursor(idc);
}

void DisplayCapture(Window* w)
{
	if (!Port())
		return;
	Window* top = w ? TopLevel(w) : nullptr;
	Port()->SetCapture(top && top->onDisplay ? top->handle : nullptr);
}

} // namespace ziz::user

namespace ziz
{

void AttachDisplay(DisplayPort* port)
{
	Port() = port;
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
	return Port();
}

BOOL IsDisplayWindow(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	return w && w->onDisplay ? TRUE : FALSE;
}

BOOL ShowDisplayError(HWND hWnd, LPCSTR lpszTitle, LPCSTR lpszText)
{
	DisplayPort* port = Port();
	if (!port)
		return FALSE;
	Window* w = Lookup(hWnd);
	HWND hTop = PortFor(w) ? TopLevel(w)->handle : nullptr;
	port->ShowError(hTop, AnsiToUtf8(lpszTitle ? lpszTitle : ""), AnsiToUtf8(lpszText ? lpszText : ""));
	return TRUE;
}

void DisplayConnectionLost()
{
	if (!Port())
		return;
	Port() = nullptr;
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
