// The desktop singleton, window records and the geometry helpers every USER
// file shares.
#include "desktop_state.h"

#include <ziz/numeric.h>

#include <algorithm>
#include <cctype>

namespace ziz::user
{

namespace
{
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
} // namespace

// Never destroyed: window objects with static storage may still destroy
// their windows while the program's statics are torn down.
Desktop& Desktop::Get()
{
	static Desktop* desktop = new Desktop;
	return *desktop;
}

Desktop::Desktop()
    : m_root(std::make_unique<Window>())
{
	m_root->handle = reinterpret_cast<HWND>(m_nextHandle);
	m_nextHandle += 4;
	m_root->style = WS_VISIBLE;
	m_root->rect = {0, 0, kScreenWidth, kScreenHeight};
	m_root->text = "Desktop";
	RegisterPredefinedClasses(*this);
}

Window* Desktop::Find(HWND hwnd) const
{
	if (hwnd == nullptr)
		return nullptr;
	if (hwnd == m_root->handle)
		return m_root.get();
	auto it = m_windows.find(hwnd);
	return it == m_windows.end() ? nullptr : it->second.get();
}

Window* Desktop::Create()
{
	// Handles are never reused, so a stale HWND can never reach a newer window.
	auto w = std::make_unique<Window>();
	w->handle = reinterpret_cast<HWND>(m_nextHandle);
	m_nextHandle += 4;
	Window* raw = w.get();
	m_windows.emplace(raw->handle, std::move(w));
	return raw;
}

void Desktop::Free(Window* w)
{
	if (w->parent)
	{
		auto& siblings = w->parent->children;
		siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
	}
	m_windows.erase(w->handle);
}

void Desktop::ResetInputState()
{
	posted.clear();
	input.clear();
	quitPending = false;
	quitCode = 0;
	syncKeys.fill(0);
	asyncKeys.fill(0);
	cursorPos = {};
	lastMessagePos = 0;
	now = 0;
	current = {};
	focus = capture = active = nullptr;
	cursor = nullptr;
	cursorShowCount = 0;
	beeps = 0;
	timers.clear();
	creationHook = nullptr;
}

Window* Lookup(HWND hwnd)
{
	return Desktop::Get().Find(hwnd);
}

POINT ClientOrigin(const Window* w)
{
	POINT p{0, 0};
	for (; w != nullptr; w = w->parent)
	{
		p.x = ziz::SaturatedAdd(p.x, w->rect.left);
		p.y = ziz::SaturatedAdd(p.y, w->rect.top);
	}
	return p;
}

RECT ClientRect(const Window* w)
{
	return RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
}

bool IsShown(const Window* w)
{
	for (; w != nullptr; w = w->parent)
		if (!(w->style & WS_VISIBLE))
			return false;
	return true;
}

bool IsReallyEnabled(const Window* w)
{
	for (; w != nullptr; w = w->parent)
		if (w->style & WS_DISABLED)
			return false;
	return true;
}

// The topmost visible window under a screen point, searching children before
// their parent.
Window* HitTest(Window* root, POINT screen)
{
	for (Window* child : root->children)
	{
		if (!(child->style & WS_VISIBLE) || child->destroying)
			continue;
		POINT o = ClientOrigin(child);
		if (screen.x >= o.x && screen.x < o.x + child->ClientWidth() && screen.y >= o.y &&
		    screen.y < o.y + child->ClientHeight())
			return HitTest(child, screen);
	}
	return root;
}

void InvalidateWhole(Window* w, bool erase)
{
	RECT all = ClientRect(w);
	::InvalidateRect(w->handle, &all, erase ? TRUE : FALSE);
}

std::string UpperName(LPCSTR name)
{
	std::string s = name ? name : "";
	for (char& c : s)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return s;
}

} // namespace ziz::user
