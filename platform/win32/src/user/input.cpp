// Injected keyboard and mouse input, queued as a display would deliver it.
#include "desktop_state.h"

#include <ziz/input.h>

using namespace ziz::user;

namespace
{

// The 0x80 bit of asyncKeys follows injection at once, while syncKeys catches up only when the
// queued message is retrieved. The index is not checked here, so vk must lie in 0..255.
bool AsyncDown(int vk)
{
	return (Desktop::Get().asyncKeys[static_cast<size_t>(vk)] & 0x80) != 0;
}

void SetAsync(int vk, bool down)
{
	// Split gives 0 for a key that has no side key, and this check turns that call into a no-op.
	if (vk <= 0 || vk > 255)
		return;
	auto& keys = Desktop::Get().asyncKeys;
	if (down)
	{
		// Bit 0x01 is the toggle and flips only when the key goes from up to down, so a repeated
		// press leaves it alone. From 0x00, a press gives 0x81, a release 0x01, the next press
		// 0x80 and its release 0x00.
		if (!(keys[static_cast<size_t>(vk)] & 0x80))
			keys[static_cast<size_t>(vk)] ^= 0x01;
		keys[static_cast<size_t>(vk)] |= 0x80;
	}
	else
	{
		keys[static_cast<size_t>(vk)] &= static_cast<BYTE>(~0x80);
	}
}

// The generic key a left/right key arrives as, and the side key a generic
// one stands for.
void Split(UINT vk, int& generic, int& side)
{
	switch (vk)
	{
	case VK_LSHIFT:
	case VK_RSHIFT:
		generic = VK_SHIFT;
		side = static_cast<int>(vk);
		return;
	case VK_LCONTROL:
	case VK_RCONTROL:
		generic = VK_CONTROL;
		side = static_cast<int>(vk);
		return;
	case VK_LMENU:
	case VK_RMENU:
		generic = VK_MENU;
		side = static_cast<int>(vk);
		return;
	// A generic modifier stands for the left key, so InjectKey marks both VK_SHIFT and VK_LSHIFT.
	case VK_SHIFT:
		generic = VK_SHIFT;
		side = VK_LSHIFT;
		return;
	case VK_CONTROL:
		generic = VK_CONTROL;
		side = VK_LCONTROL;
		return;
	case VK_MENU:
		generic = VK_MENU;
		side = VK_LMENU;
		return;
	default:
		// Only the low byte is kept, so the result always fits the 256-entry key tables: 0x141
		// becomes 0x41.
		generic = static_cast<int>(vk & 0xFF);
		side = 0;
		return;
	}
}

// InjectKey passes the side key when there is one, which is how VK_RCONTROL counts as extended
// while VK_CONTROL, taken as VK_LCONTROL, does not.
bool IsExtended(int vk)
{
	switch (vk)
	{
	case VK_LEFT:
	case VK_RIGHT:
	case VK_UP:
	case VK_DOWN:
	case VK_PRIOR:
	case VK_NEXT:
	case VK_HOME:
	case VK_END:
	case VK_INSERT:
	case VK_DELETE:
	case VK_DIVIDE:
	case VK_RCONTROL:
	case VK_RMENU:
		return true;
	default:
		return false;
	}
}

void QueueInput(const ziz::user::QueuedMessage& q)
{
	Desktop::Get().input.push_back(q);
}

// The time and cursor position are copied from the desktop as they are now, so a caller that moves
// the cursor must do so first.
MSG Message(HWND hwnd, UINT message, WPARAM wp, LPARAM lp)
{
	Desktop& d = Desktop::Get();
	return MSG{hwnd, message, wp, lp, d.now, d.cursorPos};
}

void InjectKey(UINT vk, bool down, UINT repeat)
{
	int generic = 0, side = 0;
	Split(vk, generic, side);
	// A code whose low byte is 0 queues nothing and changes no key state.
	if (generic <= 0)
		return;
	// The state has to be read before SetAsync below; afterwards every press would look like a
	// repeat.
	bool wasDown = AsyncDown(generic);
	bool alt = AsyncDown(VK_MENU) || generic == VK_MENU;
	bool ctrl = AsyncDown(VK_CONTROL);
	// Alt without Ctrl makes a system key, and so does F10 by itself. With Ctrl held as well, the
	// ordinary WM_KEYDOWN or WM_KEYUP is used.
	bool sys = (alt && !ctrl) || generic == VK_F10;
	UINT flags = 0;
	if (IsExtended(side ? side : generic))
		flags |= KF_EXTENDED;
	if (AsyncDown(VK_MENU) || (down && generic == VK_MENU))
		flags |= KF_ALTDOWN;
	// This flag tells that the key was down before the message: true for every release, and for a
	// press only while the key was already held.
	if (down ? wasDown : true)
		flags |= KF_REPEAT;
	if (!down)
		flags |= KF_UP;
	UINT count = down ? (repeat ? repeat : 1) : 1;
	// The flags fill the high word: a first press of VK_LEFT gives 0x01000001, and releasing 'A'
	// gives 0xC0000001. Going through DWORD keeps the top bit from being sign-extended into a
	// 64-bit LPARAM.
	LPARAM lp = static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(count & 0xFFFF, flags)));

	SetAsync(generic, down);
	SetAsync(side, down);
	UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
	ziz::user::QueuedMessage q;
	// The focus is read at injection, so a later focus change does not redirect the message.
	// wParam carries the generic key; sideVk travels beside it so that retrieval can update both
	// syncKeys entries.
	q.msg = Message(Desktop::Get().focus, message, static_cast<WPARAM>(generic), lp);
	q.keyVk = generic;
	q.sideVk = side;
	q.keyDown = down;
	QueueInput(q);
}

WPARAM MouseKeyFlags()
{
	WPARAM mk = 0;
	if (AsyncDown(VK_LBUTTON))
		mk |= MK_LBUTTON;
	if (AsyncDown(VK_RBUTTON))
		mk |= MK_RBUTTON;
	if (AsyncDown(VK_MBUTTON))
		mk |= MK_MBUTTON;
	if (AsyncDown(VK_SHIFT))
		mk |= MK_SHIFT;
	if (AsyncDown(VK_CONTROL))
		mk |= MK_CONTROL;
	return mk;
}

// The window a mouse event at a screen point reaches, or null when it falls
// on no window or on a disabled one.
Window* MouseTarget(POINT screen)
{
	Desktop& d = Desktop::Get();
	// A captured mouse goes to its window wherever the point lies, with no hit test and no check
	// for being disabled.
	if (Window* captured = Lookup(d.capture))
		return captured;
	Window* hit = HitTest(d.Root(), screen);
	// A window answering HTTRANSPARENT (a static text) passes the mouse on to
	// its parent.
	while (hit != d.Root())
	{
		// The handle is kept because the window procedure may destroy the window while answering;
		// hit is looked up again before it is used.
		HWND h = hit->handle;
		LRESULT code =
		    SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
		if (!(hit = Lookup(h)))
			return nullptr;
		if (code != HTTRANSPARENT)
			break;
		hit = hit->parent;
	}
	if (hit == d.Root() || !IsReallyEnabled(hit))
		return nullptr;
	return hit;
}

void QueueMouse(UINT message, int x, int y, int vk, bool down, bool useTarget = true)
{
	Desktop& d = Desktop::Get();
	// The position is set before the target is sought and before Message copies it.
	d.cursorPos = {x, y};
	// The button state changes before MouseKeyFlags reads it, so a button-down message includes
	// its own MK_ flag and a button-up message does not.
	if (vk)
		SetAsync(vk, down);
	// Without a target the message is still queued, with a null window and the point left in
	// screen coordinates.
	Window* target = useTarget ? MouseTarget({x, y}) : nullptr;
	POINT client{x, y};
	if (target)
		ScreenToClient(target->handle, &client);
	ziz::user::QueuedMessage q;
	q.msg = Message(target ? target->handle : nullptr, message, MouseKeyFlags(),
	                MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
	q.keyVk = vk;
	q.keyDown = down;
	// OnRetrieved sends WM_SETCURSOR only for messages marked here.
	q.mouse = target != nullptr;
	QueueInput(q);
}

struct ButtonInfo
{
	int vk;
	UINT down, up, dblclk;
};

ButtonInfo Info(ziz::MouseButton button)
{
	switch (button)
	{
	case ziz::MouseButton::Middle:
		return {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
	case ziz::MouseButton::Right:
		return {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
	default:
		return {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
	}
}

} // namespace

namespace ziz
{

void InjectKeyDown(UINT vk, UINT repeatCount)
{
	InjectKey(vk, true, repeatCount);
}
void InjectKeyUp(UINT vk)
{
	InjectKey(vk, false, 1);
}

void InjectKeyPress(UINT vk)
{
	InjectKeyDown(vk);
	InjectKeyUp(vk);
}

void InjectChar(UINT ch)
{
	// The character goes straight to the focus as its low byte with a repeat count of 1; no key is
	// pressed and asyncKeys stays as it is.
	user::QueuedMessage q;
	q.msg = Message(user::Desktop::Get().focus, WM_CHAR, static_cast<WPARAM>(ch & 0xFF), 1);
	QueueInput(q);
}

void InjectText(const char* ansiText)
{
	for (const char* p = ansiText; p && *p; ++p)
		InjectChar(static_cast<unsigned char>(*p));
}

void InjectMouseMove(int x, int y)
{
	QueueMouse(WM_MOUSEMOVE, x, y, 0, false);
}

void InjectButtonDown(MouseButton button, int x, int y)
{
	QueueMouse(Info(button).down, x, y, Info(button).vk, true);
}

void InjectButtonUp(MouseButton button, int x, int y)
{
	QueueMouse(Info(button).up, x, y, Info(button).vk, false);
}

void InjectClick(MouseButton button, int x, int y)
{
	InjectButtonDown(button, x, y);
	InjectButtonUp(button, x, y);
}

void InjectDoubleClick(MouseButton button, int x, int y)
{
	InjectClick(button, x, y);
	InjectSecondButtonDown(button, x, y);
	InjectButtonUp(button, x, y);
}

void InjectSecondButtonDown(MouseButton button, int x, int y)
{
	// The second press becomes a double-click message only when the target's class has CS_DBLCLKS;
	// otherwise it is a plain button-down. QueueMouse seeks the target again, so WM_NCHITTEST can
	// be sent twice.
	user::Window* target = MouseTarget({x, y});
	bool dbl = target && target->cls && (target->cls->style & CS_DBLCLKS);
	QueueMouse(dbl ? Info(button).dblclk : Info(button).down, x, y, Info(button).vk, true);
}

// The wheel message carries screen coordinates.
void InjectWheel(int delta, int x, int y)
{
	InjectWheel(delta, x, y, MouseKeyFlags() & (MK_SHIFT | MK_CONTROL));
}

void InjectWheel(int delta, int x, int y, WPARAM modifiers)
{
	user::Desktop& d = user::Desktop::Get();
	d.cursorPos = {x, y};
	// The window under the pointer scrolls, focused or not, as desktop users
	// expect; a disabled one (the owner of a modal box) gets nothing. Away
	// from every window the wheel goes to the focus.
	user::Window* target = MouseTarget({x, y});
	// MouseTarget returns null both for a disabled window and for the bare desktop. This second
	// hit test tells them apart, so that only the desktop case falls back to the focus.
	if (!target && HitTest(d.Root(), {x, y}) == d.Root())
	{
		target = user::Lookup(d.focus);
		if (target && !user::IsReallyEnabled(target))
			target = nullptr;
	}
	user::QueuedMessage q;
	// Shift and Ctrl come from the modifiers argument alone, while the button flags come from the
	// current key state. A delta of -120 is stored as 0xFF88 in the high word.
	q.msg =
	    Message(target ? target->handle : nullptr, WM_MOUSEWHEEL,
	            MAKEWPARAM((MouseKeyFlags() & ~WPARAM{MK_SHIFT | MK_CONTROL}) | (modifiers & (MK_SHIFT | MK_CONTROL)),
	                       static_cast<WORD>(static_cast<short>(delta))),
	            MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
	QueueInput(q);
}

} // namespace ziz
