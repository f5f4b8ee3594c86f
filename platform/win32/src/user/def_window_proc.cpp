// The default window procedure: what a window does with a message its own
// procedure leaves to the system.
#include "desktop_state.h"

#include <algorithm>
#include <cstring>

using namespace ziz::user;

namespace
{

// Gives the default answers to window messages: it keeps the window's text, erases with the class
// background and passes wheel and cursor messages up to the parent. A close command travels
// through WM_CLOSE to DestroyWindow, so a window's own procedure can still stop it there.
LRESULT EraseBackground(Window* w, HDC hdc)
{
	HBRUSH brush = w->cls ? w->cls->background : nullptr;
	if (!brush || !hdc)
		return 0;
	RECT r = ClientRect(w);
	auto index = reinterpret_cast<UINT_PTR>(brush);
	// A class background may be a colour number plus one instead of a brush handle. COLOR_WINDOW
	// is 5, so 6 gives white, while COLOR_BTNFACE + 1 = 16 gives grey.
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
		// One byte is kept for the terminator: with wParam 5, "Print" is returned as "Prin" and
		// the result is 4.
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
		// The pair marks the area as painted; without it WM_PAINT would keep coming back.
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
		// The parent's default handling may just have set its own cursor; it returns FALSE, so the
		// child's class cursor then replaces it.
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
		// The low four bits are not part of the command, so 0xF063 also closes.
		if ((wParam & 0xFFF0) == 0xF060)
			SendMessage(hWnd, WM_CLOSE, 0, 0); // SC_CLOSE
		return 0;
	default:
		return 0;
	}
}
