// Creating and destroying windows, and their attributes.
//
//   CreateWindowEx, DestroyWindow   creation messages, destruction tree
//   IsWindow ... EnumChildWindows   parents, owners, z order, enumeration
//   Get/SetWindowLong(Ptr)          the window's fields and extra bytes
//   Get/SetWindowText               through WM_GETTEXT / WM_SETTEXT
//   ShowWindow, EnableWindow        visibility and enabling, with focus
#include "desktop_state.h"

#include <ziz/numeric.h>

#include <algorithm>
#include <cstring>

using namespace ziz::user;

namespace
{

constexpr int kDefaultX = 40;
constexpr int kDefaultY = 40;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

void NotifyParent(Window* w, UINT event)
{
	if (!w->IsChild() || (w->exStyle & WS_EX_NOPARENTNOTIFY) || !w->parent)
		return;
	// The event and the low 16 bits of the child's ID share wParam; lParam is the child's handle.
	SendMessage(w->parent->handle, WM_PARENTNOTIFY, MAKEWPARAM(event, w->id), reinterpret_cast<LPARAM>(w->handle));
}

// WM_DESTROY goes to a window before its children; WM_NCDESTROY after them,
// when the children are gone. Owned windows go first.
void DestroyTree(HWND hwnd)
{
	Desktop& d = Desktop::Get();
	Window* w = d.Find(hwnd);
	if (!w)
		return;
	// Set before any message goes out, so a handler that calls DestroyWindow on this window again
	// gets FALSE, and painting passes the window over.
	w->destroying = true;

	// Handles are gathered first because each DestroyTree call runs window procedures and changes
	// the desktop's list of children.
	std::vector<HWND> owned;
	for (Window* top : d.Root()->children)
		if (top->owner == hwnd && !top->destroying)
			owned.push_back(top->handle);
	for (HWND h : owned)
		DestroyTree(h);

	// Capture, focus, activation and timers are given up before WM_DESTROY, so its handler no
	// longer finds them tied to this window.
	if (d.capture == hwnd)
		ReleaseCapture();
	if (d.focus == hwnd)
		d.focus = nullptr;
	if (d.active == hwnd)
		d.active = nullptr;
	std::erase_if(d.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });

	SendMessage(hwnd, WM_DESTROY, 0, 0);
	// The handler may have freed the window, so it is found again by handle after each message.
	if ((w = d.Find(hwnd)) == nullptr)
		return;
	std::vector<HWND> children;
	for (Window* c : w->children)
		children.push_back(c->handle);
	for (HWND h : children)
		DestroyTree(h);
	SendMessage(hwnd, WM_NCDESTROY, 0, 0);
	if ((w = d.Find(hwnd)) != nullptr)
	{
		// The display is told while the Window still exists; Free comes last.
		DisplayDestroyed(w);
		d.Free(w);
	}
}

} // namespace

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                    int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
	Desktop& d = Desktop::Get();
	// The hook is taken and cleared before anything can fail or send a message, so it serves this
	// call only and not a window created from within WM_CREATE.
	auto hook = std::move(d.creationHook);
	d.creationHook = nullptr;

	auto cls = FindClass(lpClassName);
	if (!cls)
		return nullptr;
	Window* parent = Lookup(hWndParent);
	// A child window needs an existing parent other than the desktop.
	if ((dwStyle & WS_CHILD) && (!parent || parent == d.Root()))
		return nullptr;

	if (!(dwStyle & WS_CHILD))
	{
		// Only X and nWidth are compared with CW_USEDEFAULT, and each decides for its partner too:
		// a default X also replaces Y, and a default width also replaces the height.
		if (X == CW_USEDEFAULT)
			X = kDefaultX, Y = kDefaultY;
		if (nWidth == CW_USEDEFAULT)
			nWidth = kDefaultWidth, nHeight = kDefaultHeight;
	}
	else
	{
		if (X == CW_USEDEFAULT)
			X = Y = 0;
		if (nWidth == CW_USEDEFAULT)
			nWidth = nHeight = 0;
	}
	nWidth = std::max(nWidth, 0);
	nHeight = std::max(nHeight, 0);

	Window* w = d.Create();
	HWND hwnd = w->handle;
	w->cls = cls;
	w->style = dwStyle;
	w->exStyle = dwExStyle;
	// A window reaching past the int range ends at its edge.
	w->rect = {X, Y, ziz::SaturatedAdd(X, nWidth), ziz::SaturatedAdd(Y, nHeight)};
	w->proc = cls->proc;
	w->instance = hInstance;
	// The extra bytes start at zero, and their number bounds the indexes that Get/SetWindowLongPtr
	// accept.
	w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
	// The menu argument is kept as the window's ID, which WM_PARENTNOTIFY and GWLP_ID report.
	w->id = reinterpret_cast<UINT_PTR>(hMenu);
	if (dwStyle & WS_CHILD)
	{
		w->parent = parent;
	}
	else
	{
		// A window without WS_CHILD always hangs under the desktop, and hWndParent only becomes
		// its owner. Naming the desktop itself leaves it without an owner.
		w->parent = d.Root();
		w->owner = parent && parent != d.Root() ? parent->handle : nullptr;
	}
	// The front of the list is the top of the z order, so a new window starts above its siblings.
	w->parent->children.insert(w->parent->children.begin(), w);

	// The window is already linked in but has received no message, so the hook acts ahead of
	// WM_NCCREATE.
	if (hook)
		hook(hwnd);

	CREATESTRUCT cs{};
	cs.lpCreateParams = lpParam;
	cs.hInstance = hInstance;
	cs.hMenu = hMenu;
	cs.hwndParent = hWndParent;
	cs.cx = nWidth;
	cs.cy = nHeight;
	cs.x = X;
	cs.y = Y;
	cs.style = static_cast<LONG>(dwStyle);
	cs.lpszName = lpWindowName;
	cs.lpszClass = lpClassName;
	cs.dwExStyle = dwExStyle;

	// A refusal here ends with WM_NCDESTROY alone, without WM_DESTROY, and the window is freed
	// directly.
	if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)))
	{
		if (Lookup(hwnd))
		{
			Lookup(hwnd)->destroying = true;
			SendMessage(hwnd, WM_NCDESTROY, 0, 0);
			if (Window* gone = Lookup(hwnd))
				d.Free(gone);
		}
		return nullptr;
	}
	// From this point a failure takes the full DestroyWindow path, so the window does get
	// WM_DESTROY.
	if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
	{
		DestroyWindow(hwnd);
		return nullptr;
	}
	// Any of these messages may destroy the window, so it is looked up again after each one and
	// creation then returns null.
	if (!(w = Lookup(hwnd)))
		return nullptr;
	SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
	if (!(w = Lookup(hwnd)))
		return nullptr;
	SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
	if (!(w = Lookup(hwnd)))
		return nullptr;
	NotifyParent(w, WM_CREATE);
	if ((w = Lookup(hwnd)))
		DisplayCreated(w);
	// A window created hidden has nothing to paint yet; ShowWindow invalidates it when it appears.
	if ((w = Lookup(hwnd)) && (w->style & WS_VISIBLE))
		InvalidateWhole(w, true);
	return Lookup(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                  HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
	return CreateWindowEx(0, lpClassName, lpWindowName, dwStyle, X, Y, nWidth, nHeight, hWndParent, hMenu, hInstance,
	                      lpParam);
}

BOOL DestroyWindow(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	if (!w || w == Desktop::Get().Root() || w->destroying)
		return FALSE;
	if (w->style & WS_VISIBLE)
	{
		// The window is hidden first, while its rectangle can still be read, so that the parent
		// repaints the area it covered.
		w->style &= ~WS_VISIBLE;
		if (Window* parent = w->IsChild() ? w->parent : nullptr)
			InvalidateRect(parent->handle, &w->rect, TRUE);
	}
	NotifyParent(w, WM_DESTROY);
	// The handle is passed rather than w because the parent's WM_PARENTNOTIFY handler may already
	// have destroyed the window.
	DestroyTree(hWnd);
	return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
	return Lookup(hWnd) != nullptr;
}

BOOL IsChild(HWND hWndParent, HWND hWnd)
{
	Window* parent = Lookup(hWndParent);
	Window* w = Lookup(hWnd);
	// The walk climbs only through child windows, so an owned popup is not a child of its owner,
	// and a window is never its own child.
	for (; w && w->IsChild(); w = w->parent)
		if (w->parent == parent)
			return parent != nullptr;
	return FALSE;
}

HWND GetParent(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return nullptr;
	if (w->IsChild())
		return w->parent->handle;
	// Only a popup reports its owner; other top-level windows give null even when they have one.
	return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
	Desktop& d = Desktop::Get();
	Window* w = Lookup(hWndChild);
	Window* parent = hWndNewParent ? Lookup(hWndNewParent) : d.Root();
	if (!w || !parent || w == d.Root())
		return nullptr;
	// The walk starts at the new parent itself, so making a window its own parent is refused as
	// well.
	for (Window* p = parent; p; p = p->parent)
		if (p == w)
			return nullptr; // would make a cycle
	HWND old = w->parent->handle;
	auto& siblings = w->parent->children;
	siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
	w->parent = parent;
	// The window goes to the top of its new siblings; its style and rectangle are left as they
	// were.
	parent->children.insert(parent->children.begin(), w);
	return old;
}

HWND GetDesktopWindow(void)
{
	return Desktop::Get().Root()->handle;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return nullptr;
	if (uCmd == GW_CHILD)
		return w->children.empty() ? nullptr : w->children.front()->handle;
	if (uCmd == GW_OWNER)
		return w->owner;
	// The desktop has no parent and therefore no siblings to step through.
	if (!w->parent)
		return nullptr;
	const auto& s = w->parent->children;
	auto it = std::find(s.begin(), s.end(), w);
	switch (uCmd)
	{
	case GW_HWNDFIRST:
		return s.front()->handle;
	case GW_HWNDLAST:
		return s.back()->handle;
	case GW_HWNDNEXT:
		// Next means further down the z order, previous further up; both give null past the end.
		return (it + 1) != s.end() ? (*(it + 1))->handle : nullptr;
	case GW_HWNDPREV:
		return it != s.begin() ? (*(it - 1))->handle : nullptr;
	default:
		return nullptr;
	}
}

HWND GetTopWindow(HWND hWnd)
{
	return GetWindow(hWnd ? hWnd : GetDesktopWindow(), GW_CHILD);
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
	Window* w = hWndParent ? Lookup(hWndParent) : Desktop::Get().Root();
	if (!w || !lpEnumFunc)
		return FALSE;
	// Depth first over a snapshot, so a callback may destroy windows.
	std::vector<HWND> all;
	std::function<void(Window*)> collect = [&](Window* p) {
		for (Window* c : p->children)
		{
			all.push_back(c->handle);
			collect(c);
		}
	};
	collect(w);
	// Handles whose windows an earlier callback destroyed are skipped. A callback returning FALSE
	// ends the enumeration, yet the result is still TRUE.
	for (HWND h : all)
		if (IsWindow(h) && !lpEnumFunc(h, lParam))
			break;
	return TRUE;
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return 0;
	switch (nIndex)
	{
	case GWLP_WNDPROC:
		return reinterpret_cast<LONG_PTR>(w->proc);
	case GWLP_HINSTANCE:
		return reinterpret_cast<LONG_PTR>(w->instance);
	case GWLP_HWNDPARENT:
		return reinterpret_cast<LONG_PTR>(GetParent(hWnd));
	case GWLP_ID:
		return static_cast<LONG_PTR>(w->id);
	case GWL_STYLE:
		// Going through LONG sign-extends the value, so a style with WS_POPUP set comes back
		// negative.
		return static_cast<LONG>(w->style);
	case GWL_EXSTYLE:
		return static_cast<LONG>(w->exStyle);
	case GWLP_USERDATA:
		return w->userData;
	default:
		break;
	}
	// A whole LONG_PTR must fit from nIndex on: with 16 extra bytes and 8-byte values, 8 is the
	// last index accepted. Negative indexes not handled above also end here.
	if (nIndex < 0 || static_cast<size_t>(nIndex) + sizeof(LONG_PTR) > w->extra.size())
		return 0;
	LONG_PTR v;
	// The offset need not be aligned for a LONG_PTR, so the bytes are copied.
	std::memcpy(&v, w->extra.data() + nIndex, sizeof v);
	return v;
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return 0;
	// The old value is read before the write and returned. Zero can thus mean either an old value
	// of zero or a failure.
	LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
	switch (nIndex)
	{
	case GWLP_WNDPROC:
		// Code that replaces the procedure keeps the returned one and passes messages on to it
		// through CallWindowProc.
		w->proc = reinterpret_cast<WNDPROC>(dwNewLong);
		return old;
	case GWLP_HINSTANCE:
		w->instance = reinterpret_cast<HINSTANCE>(dwNewLong);
		return old;
	case GWLP_HWNDPARENT:
		// This changes the owner only; moving a window in the tree is the work of SetParent.
		w->owner = reinterpret_cast<HWND>(dwNewLong);
		return old;
	case GWLP_ID:
		w->id = static_cast<UINT_PTR>(dwNewLong);
		return old;
	case GWL_STYLE:
		// Only the bits change: no message is sent, nothing is invalidated and the focus stays,
		// unlike with ShowWindow and EnableWindow.
		w->style = static_cast<DWORD>(dwNewLong);
		return old;
	case GWL_EXSTYLE:
		w->exStyle = static_cast<DWORD>(dwNewLong);
		return old;
	case GWLP_USERDATA:
		w->userData = dwNewLong;
		return old;
	default:
		break;
	}
	if (nIndex < 0 || static_cast<size_t>(nIndex) + sizeof(LONG_PTR) > w->extra.size())
		return 0;
	std::memcpy(w->extra.data() + nIndex, &dwNewLong, sizeof dwNewLong);
	return old;
}

LONG GetWindowLong(HWND hWnd, int nIndex)
{
	// The value is cut to the width of LONG, so a 64-bit pointer needs GetWindowLongPtr.
	return static_cast<LONG>(GetWindowLongPtr(hWnd, nIndex));
}

LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong)
{
	return static_cast<LONG>(SetWindowLongPtr(hWnd, nIndex, dwNewLong));
}

BOOL SetWindowText(HWND hWnd, LPCSTR lpString)
{
	return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount)
{
	if (lpString == nullptr || nMaxCount <= 0)
		return 0;
	// The buffer is ended first, so it holds an empty string when the window does not exist or its
	// procedure writes nothing.
	lpString[0] = '\0';
	return static_cast<int>(
	    SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd)
{
	return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
	Window* w = Lookup(hWnd);
	if (!w || w == Desktop::Get().Root())
		return FALSE;
	bool wasVisible = (w->style & WS_VISIBLE) != 0;
	bool show = nCmdShow != SW_HIDE;
	// Every command other than SW_HIDE counts as showing, and a window already in that state gets
	// no message.
	if (show == wasVisible)
		return wasVisible;
	// WM_SHOWWINDOW is sent while the style still has its old value, and its handler may destroy
	// the window.
	SendMessage(hWnd, WM_SHOWWINDOW, show, 0);
	if (!(w = Lookup(hWnd)))
		return wasVisible;
	if (show)
	{
		w->style |= WS_VISIBLE;
		InvalidateWhole(w, true);
		DisplayShown(w, true);
	}
	else
	{
		w->style &= ~WS_VISIBLE;
		DisplayShown(w, false);
		if (w->IsChild())
			InvalidateRect(w->parent->handle, &w->rect, TRUE);
		Desktop& d = Desktop::Get();
		// The focus must not stay on a hidden window, whether it is this one or one inside it.
		if (d.focus && (d.focus == hWnd || IsChild(hWnd, d.focus)))
			SetFocus(nullptr);
	}
	return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	return w && IsShown(w);
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return FALSE;
	BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
	// Enabling an enabled window with TRUE, or disabling a disabled one, sends no WM_ENABLE. The
	// result tells whether the window was disabled before the call.
	if (bEnable == !wasDisabled)
		return wasDisabled;
	if (bEnable)
	{
		w->style &= ~WS_DISABLED;
	}
	else
	{
		w->style |= WS_DISABLED;
		Desktop& d = Desktop::Get();
		// The focus is dropped from the window and from everything inside it, but the capture only
		// when this very window holds it.
		if (d.focus && (d.focus == hWnd || IsChild(hWnd, d.focus)))
			SetFocus(nullptr);
		if (d.capture == hWnd)
			ReleaseCapture();
	}
	DisplayEnabled(w, bEnable != FALSE);
	SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
	return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	// Only the window's own flag counts here; a disabled parent does not change the answer.
	return w && !(w->style & WS_DISABLED);
}
