// Sending, posting, retrieving and dispatching messages: the thread's queue.
#include "desktop_state.h"

#include <ziz/desktop.h>

#include <algorithm>

using namespace ziz::user;

namespace
{

HWND const kThreadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi)
{
	if (hwnd == kThreadOnly)
	{
		if (m.hwnd != nullptr)
			return false;
	}
	else if (hwnd != nullptr && m.hwnd != hwnd)
	{
		return false;
	}
	return (lo == 0 && hi == 0) || (m.message >= lo && m.message <= hi);
}

void Stamp(MSG& m)
{
	Desktop& d = Desktop::Get();
	m.time = d.now;
	m.pt = d.cursorPos;
}

void SetKey(std::array<BYTE, 256>& keys, int vk, bool down)
{
	if (vk <= 0 || vk > 255)
		return;
	if (down)
	{
		if (!(keys[vk] & 0x80))
			keys[vk] ^= 0x01; // the toggle flips on every press
		keys[vk] |= 0x80;
	}
	else
	{
		keys[vk] &= static_cast<BYTE>(~0x80);
	}
}

// What retrieving a queued input message does besides returning it: the
// thread's key state catches up with it, and an uncaptured mouse message is
// preceded by WM_SETCURSOR to its window.
void OnRetrieved(const QueuedMessage& q)
{
	Desktop& d = Desktop::Get();
	if (q.keyVk)
	{
		SetKey(d.syncKeys, q.keyVk, q.keyDown);
		SetKey(d.syncKeys, q.sideVk, q.keyDown);
	}
	d.current = q.msg;
	d.lastMessagePos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(q.msg.pt.x), static_cast<WORD>(q.msg.pt.y)));
	if (q.mouse && !d.capture && q.msg.hwnd && IsWindow(q.msg.hwnd))
		SendMessage(q.msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(q.msg.hwnd),
		            MAKELPARAM(HTCLIENT, q.msg.message));
}

bool TakeFrom(std::deque<QueuedMessage>& queue, LPMSG out, HWND hwnd, UINT lo, UINT hi, bool remove)
{
	auto it =
	    std::find_if(queue.begin(), queue.end(), [&](const QueuedMessage& q) { return Matches(q.msg, hwnd, lo, hi); });
	if (it == queue.end())
		return false;
	QueuedMessage q = *it;
	*out = q.msg;
	if (remove)
	{
		queue.erase(it);
		OnRetrieved(q);
	}
	return true;
}

Window* FindPainting(Window* w, HWND hwnd)
{
	for (Window* c : w->children)
	{
		if (!(c->style & WS_VISIBLE) || c->destroying)
			continue;
		if (c->hasUpdate && (hwnd == nullptr || hwnd == c->handle))
			return c;
		if (Window* found = FindPainting(c, hwnd))
			return found;
	}
	return nullptr;
}

// Posted messages first, then input, then a quit request, then paints: the
// order of a desktop's queue.
bool Retrieve(LPMSG out, HWND hwnd, UINT lo, UINT hi, bool remove, bool paints)
{
	Desktop& d = Desktop::Get();
	if (TakeFrom(d.posted, out, hwnd, lo, hi, remove))
		return true;
	if (TakeFrom(d.input, out, hwnd, lo, hi, remove))
		return true;
	if (d.quitPending)
	{
		*out = MSG{};
		out->message = WM_QUIT;
		out->wParam = static_cast<WPARAM>(d.quitCode);
		Stamp(*out);
		if (remove)
			d.quitPending = false;
		return true;
	}
	bool wantPaint = (lo == 0 && hi == 0) || (lo <= WM_PAINT && WM_PAINT <= hi);
	if (paints && wantPaint && hwnd != kThreadOnly)
	{
		if (Window* w = FindPainting(d.Root(), hwnd))
		{
			*out = MSG{};
			out->hwnd = w->handle;
			out->message = WM_PAINT;
			Stamp(*out);
			return true;
		}
	}
	return false;
}

} // namespace

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
	if (!IsWindow(hWnd))
		return 0;
	if (!lpPrevWndFunc)
		return DefWindowProc(hWnd, Msg, wParam, lParam);
	return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return 0;
	return CallWindowProc(w->proc, hWnd, Msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
	if (!Lookup(hWnd))
		return FALSE;
	QueuedMessage q;
	q.msg = {hWnd, Msg, wParam, lParam, 0, {}};
	Stamp(q.msg);
	Desktop::Get().posted.push_back(q);
	return TRUE;
}

BOOL PostThreadMessage(DWORD, UINT Msg, WPARAM wParam, LPARAM lParam)
{
	QueuedMessage q;
	q.msg = {nullptr, Msg, wParam, lParam, 0, {}};
	Stamp(q.msg);
	Desktop::Get().posted.push_back(q);
	return TRUE;
}

void PostQuitMessage(int nExitCode)
{
	Desktop& d = Desktop::Get();
	d.quitPending = true;
	d.quitCode = nExitCode;
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
	if (!lpMsg)
		return -1;
	// On a display an empty queue waits for the display's next event or
	// timer; headless, no message can come any more.
	for (;;)
	{
		DisplaySync();
		if (Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true, true))
			return lpMsg->message != WM_QUIT;
		if (!DisplayWait())
			break;
	}
	*lpMsg = MSG{};
	lpMsg->message = WM_QUIT;
	Stamp(*lpMsg);
	return FALSE;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
	if (!lpMsg)
		return FALSE;
	DisplaySync();
	return Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0, true);
}

BOOL WaitMessage(void)
{
	Desktop& d = Desktop::Get();
	MSG m;
	for (;;)
	{
		DisplaySync();
		if (!d.posted.empty() || !d.input.empty() || d.quitPending || Retrieve(&m, nullptr, 0, 0, false, true))
			return TRUE;
		if (!DisplayWait())
			return FALSE;
	}
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
	if (!lpMsg)
		return 0;
	if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0)
	{
		if (lpMsg->hwnd && !IsWindow(lpMsg->hwnd))
			return 0;
		reinterpret_cast<TIMERPROC>(lpMsg->lParam)(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, lpMsg->time);
		return 0;
	}
	LRESULT result = SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
	// A window procedure that leaves its update region in place would get
	// WM_PAINT again at once, and a loop that runs until the queue is empty
	// would never end; the region counts as painted.
	if (lpMsg->message == WM_PAINT)
	{
		Window* w = Lookup(lpMsg->hwnd);
		if (w && w->hasUpdate)
			ValidateRect(lpMsg->hwnd, nullptr);
	}
	return result;
}

DWORD GetMessagePos(void)
{
	return Desktop::Get().lastMessagePos;
}
LONG GetMessageTime(void)
{
	return static_cast<LONG>(Desktop::Get().current.time);
}
BOOL InSendMessage(void)
{
	return FALSE;
}

namespace ziz
{

int PumpMessages()
{
	int count = 0;
	MSG m;
	while (Retrieve(&m, nullptr, 0, 0, false, false) && m.message != WM_QUIT)
	{
		Retrieve(&m, nullptr, 0, 0, true, false);
		TranslateMessage(&m);
		DispatchMessage(&m);
		++count;
	}
	return count;
}

} // namespace ziz
