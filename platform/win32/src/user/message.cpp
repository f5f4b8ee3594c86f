// Sending, posting and retrieving messages; the default window procedure.
#include "desktop_state.h"

#include <ziz/desktop.h>

#include <algorithm>
#include <cstring>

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

// Characters of a US keyboard layout for TranslateMessage.
int CharFromKey(UINT vk, bool shift, bool caps, bool ctrl)
{
	if (vk >= 'A' && vk <= 'Z')
	{
		if (ctrl)
			return static_cast<int>(vk - 'A' + 1);
		return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
	}
	if (ctrl)
		return 0;
	if (vk >= '0' && vk <= '9')
		return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
	if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
		return static_cast<int>('0' + (vk - VK_NUMPAD0));
	struct Pair
	{
		UINT vk;
		char plain, shifted;
	};
	static const Pair table[] = {
	    {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},     {VK_TAB, '\t', '\t'},
	    {VK_ESCAPE, 0x1B, 0x1B},  {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'},
	    {VK_DECIMAL, '.', '.'},   {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'},
	    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
	    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},
	    {VK_OEM_7, '\'', '"'},
	};
	for (const Pair& p : table)
		if (p.vk == vk)
			return shift ? p.shifted : p.plain;
	return 0;
}

LRESULT EraseBackground(Window* w, HDC hdc)
{
	HBRUSH brush = w->cls ? w->cls->background : nullptr;
	if (!brush || !hdc)
		return 0;
	RECT r = ClientRect(w);
	auto index = reinterpret_cast<UINT_PTR>(brush);
	if (index <= 64)
	{
		// COLOR_xxx + 1: window backgrounds are white, the rest the face grey.
		HBRUSH solid = CreateSolidBrush(index == 6 ? RGB(255, 255, 255) : RGB(240, 240, 240));
		FillRect(hdc, &r, solid);
		DeleteObject(solid);
	}
	else
	{
		FillRect(hdc, &r, brush);
	}
	return 1;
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

BOOL TranslateMessage(const MSG* lpMsg)
{
	if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
		return FALSE;
	Desktop& d = Desktop::Get();
	bool shift = (d.syncKeys[VK_SHIFT] & 0x80) != 0;
	bool ctrl = (d.syncKeys[VK_CONTROL] & 0x80) != 0;
	bool caps = (d.syncKeys[VK_CAPITAL] & 0x01) != 0;
	int ch = CharFromKey(static_cast<UINT>(lpMsg->wParam), shift, caps, ctrl);
	if (ch == 0)
		return FALSE;
	QueuedMessage q;
	q.msg = *lpMsg;
	q.msg.message = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
	q.msg.wParam = static_cast<WPARAM>(static_cast<unsigned char>(ch));
	d.posted.push_back(q);
	return TRUE;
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

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return 0;
	switch (Msg)
	{
	case WM_NCCREATE: {
		auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
		if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
			w->text = cs->lpszName;
		return TRUE;
	}
	case WM_SETTEXT: {
		const char* text = reinterpret_cast<const char*>(lParam);
		w->text = text ? text : "";
		DisplayRetitled(w);
		return TRUE;
	}
	case WM_GETTEXT: {
		char* buffer = reinterpret_cast<char*>(lParam);
		if (!buffer || wParam == 0)
			return 0;
		size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
		std::memcpy(buffer, w->text.data(), n);
		buffer[n] = '\0';
		return static_cast<LRESULT>(n);
	}
	case WM_GETTEXTLENGTH:
		return static_cast<LRESULT>(w->text.size());
	case WM_CLOSE:
		DestroyWindow(hWnd);
		return 0;
	case WM_PAINT: {
		PAINTSTRUCT ps;
		if (BeginPaint(hWnd, &ps))
			EndPaint(hWnd, &ps);
		return 0;
	}
	case WM_ERASEBKGND:
		return EraseBackground(w, reinterpret_cast<HDC>(wParam));
	case WM_SETCURSOR:
		// A parent may decide the cursor of its children; else the class cursor.
		if (w->IsChild() && SendMessage(w->parent->handle, WM_SETCURSOR, wParam, lParam))
			return TRUE;
		if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT && w->cls && w->cls->cursor)
			SetCursor(w->cls->cursor);
		return FALSE;
	case WM_MOUSEWHEEL:
	case WM_MOUSEHWHEEL:
		return w->IsChild() ? SendMessage(w->parent->handle, Msg, wParam, lParam) : 0;
	case WM_NCHITTEST: {
		RECT r;
		GetWindowRect(hWnd, &r);
		POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
		return PtInRect(&r, p) ? HTCLIENT : HTNOWHERE;
	}
	case WM_MOUSEACTIVATE:
		return MA_ACTIVATE;
	case WM_SYSCOMMAND:
		if ((wParam & 0xFFF0) == 0xF060)
			SendMessage(hWnd, WM_CLOSE, 0, 0); // SC_CLOSE
		return 0;
	default:
		return 0;
	}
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
