// The predefined control classes: "BUTTON" (push buttons send BN_CLICKED to
// their parent; check boxes and radio buttons keep their check state),
// "STATIC" and "SCROLLBAR". They keep their font and text; drawing is left to
// whoever subclasses them.
#include "desktop_state.h"

using namespace ziz::user;

namespace
{

// Runs the buttons, static texts and scroll bars. Each procedure looks up its window, handles its
// own messages and leaves the rest to ControlCommon, which keeps the font, repaints on a new text
// and falls back to DefWindowProc. Mouse, space key and BM_CLICK meet in Click, which changes the
// check state before Notify sends WM_COMMAND, so the parent already reads the new state.
void Notify(HWND hwnd, WORD code)
{
	Window* w = Lookup(hwnd);
	if (!w || !w->IsChild())
		return;
	SendMessage(w->parent->handle, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(hwnd));
}

void Click(HWND hwnd)
{
	Window* w = Lookup(hwnd);
	if (!w)
		return;
	switch (w->style & BS_TYPEMASK)
	{
	case BS_AUTOCHECKBOX:
		w->buttonState ^= BST_CHECKED;
		break;
	case BS_AUTO3STATE:
		// Steps through unchecked, checked and indeterminate: 0, 1, 2 and back to 0.
		w->buttonState = (w->buttonState + 1) % 3;
		break;
	case BS_AUTORADIOBUTTON:
		w->buttonState = BST_CHECKED;
		break;
	default:
		break;
	}
	Notify(hwnd, BN_CLICKED);
}

LRESULT ControlCommon(Window* w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
	switch (msg)
	{
	case WM_SETFONT:
		w->font = reinterpret_cast<HFONT>(wp);
		// The low word of lp is the caller's redraw flag; with 0 the new font shows at the next
		// paint.
		if (LOWORD(static_cast<DWORD_PTR>(lp)))
			InvalidateRect(hwnd, nullptr, TRUE);
		return 0;
	case WM_GETFONT:
		return reinterpret_cast<LRESULT>(w->font);
	case WM_SETTEXT: {
		LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
		InvalidateRect(hwnd, nullptr, TRUE);
		return r;
	}
	default:
		return DefWindowProc(hwnd, msg, wp, lp);
	}
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
	Window* w = Lookup(hwnd);
	if (!w)
		return 0;
	switch (msg)
	{
	case WM_LBUTTONDOWN:
	case WM_LBUTTONDBLCLK:
		w->buttonState |= BST_PUSHED;
		SetFocus(hwnd);
		// The capture brings the release here even when the mouse has left the button, and a
		// release outside the client area then ends the press without a click.
		SetCapture(hwnd);
		return 0;
	case WM_LBUTTONUP: {
		bool pushed = (w->buttonState & BST_PUSHED) != 0;
		// The flag goes before Click, whose three-state step works on the whole value: with
		// BST_PUSHED (4) still set, unchecked would become 5 % 3 = 2 instead of 1.
		w->buttonState &= ~static_cast<UINT>(BST_PUSHED);
		if (GetCapture() == hwnd)
			ReleaseCapture();
		RECT r = ClientRect(w);
		POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
		if (pushed && PtInRect(&r, p))
			Click(hwnd);
		return 0;
	}
	case WM_KEYUP:
		if (wp == VK_SPACE)
			Click(hwnd);
		return 0;
	case BM_CLICK:
		Click(hwnd);
		return 0;
	case BM_GETCHECK:
		return w->buttonState & 0x3;
	case BM_SETCHECK:
		// Only the two check bits are replaced, so a pushed button stays pushed; the parent is not
		// notified.
		w->buttonState = (w->buttonState & ~0x3u) | (static_cast<UINT>(wp) & 0x3);
		return 0;
	case BM_GETSTATE:
		return w->buttonState;
	case BM_SETSTATE:
		if (wp)
			w->buttonState |= BST_PUSHED;
		else
			w->buttonState &= ~static_cast<UINT>(BST_PUSHED);
		return 0;
	case BM_SETSTYLE:
		// Only the low word, the button's own styles, is replaced: 0x50010000 with wp 1 becomes
		// 0x50010001, and the general window styles stay.
		w->style = (w->style & ~0xFFFFu) | LOWORD(wp);
		return 0;
	default:
		return ControlCommon(w, hwnd, msg, wp, lp);
	}
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
	Window* w = Lookup(hwnd);
	if (!w)
		return 0;
	// A static text lets the mouse through to what lies beneath unless it
	// asks for notifications.
	if (msg == WM_NCHITTEST && !(w->style & SS_NOTIFY))
		return HTTRANSPARENT;
	if (msg == WM_LBUTTONDOWN && (w->style & SS_NOTIFY))
		Notify(hwnd, 0); // STN_CLICKED
	return ControlCommon(w, hwnd, msg, wp, lp);
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
	Window* w = Lookup(hwnd);
	if (!w)
		return 0;
	return ControlCommon(w, hwnd, msg, wp, lp);
}

} // namespace

namespace ziz::user
{

void RegisterPredefinedClasses(Desktop& d)
{
	struct Predefined
	{
		const char* name;
		WNDPROC proc;
		UINT style;
	};
	const Predefined classes[] = {
	    {"BUTTON", ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
	    {"STATIC", StaticProc, CS_DBLCLKS},
	    {"SCROLLBAR", ScrollBarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
	};
	for (const Predefined& p : classes)
	{
		WNDCLASSEX wc{};
		wc.cbSize = sizeof(wc);
		wc.style = p.style | CS_GLOBALCLASS;
		wc.lpfnWndProc = p.proc;
		wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
		wc.lpszClassName = p.name;
		// RegisterIn refuses a name already in the map, so a repeated call leaves the existing
		// classes alone.
		RegisterIn(d, wc);
	}
}

} // namespace ziz::user
