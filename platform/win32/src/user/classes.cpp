// Window classes: registration and lookup.
#include "desktop_state.h"

#include <cstring>

using namespace ziz::user;

namespace ziz::user
{

// Keeps the window classes in the desktop's map, keyed by upper-cased name. Both registration
// calls end in RegisterIn, which fills a shared record and numbers it with an atom; removal and
// queries go through FindClass, which takes a name or an atom.
ATOM RegisterIn(Desktop& d, const WNDCLASSEX& wc)
{
	if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr)
		return 0;
	std::string key = UpperName(wc.lpszClassName);
	// A name must be new under its key: registering "button" while "BUTTON" is in the map returns
	// 0 and leaves the first record as it was.
	if (key.empty() || d.classes.count(key))
		return 0;
	auto cls = std::make_shared<WindowClass>();
	cls->name = wc.lpszClassName;
	cls->style = wc.style;
	cls->proc = wc.lpfnWndProc;
	cls->cbClsExtra = wc.cbClsExtra < 0 ? 0 : wc.cbClsExtra;
	cls->cbWndExtra = wc.cbWndExtra < 0 ? 0 : wc.cbWndExtra;
	cls->instance = wc.hInstance;
	cls->icon = wc.hIcon;
	cls->cursor = wc.hCursor;
	cls->background = wc.hbrBackground;
	cls->atom = d.nextAtom++;
	d.classes.emplace(key, cls);
	return cls->atom;
}

// Class names may also be given as an atom in MAKEINTRESOURCE form.
std::shared_ptr<const WindowClass> FindClass(LPCSTR name)
{
	Desktop& d = Desktop::Get();
	if (name == nullptr)
		return nullptr;
	if (IS_INTRESOURCE(name))
	{
		ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
		// The map has no index by atom, so this walks the classes until one matches.
		for (auto& [key, cls] : d.classes)
			if (cls->atom == atom)
				return cls;
		return nullptr;
	}
	auto it = d.classes.find(UpperName(name));
	return it == d.classes.end() ? nullptr : it->second;
}

} // namespace ziz::user

ATOM RegisterClassEx(const WNDCLASSEX* lpWndClass)
{
	return lpWndClass ? RegisterIn(Desktop::Get(), *lpWndClass) : 0;
}

ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
	if (lpWndClass == nullptr)
		return 0;
	WNDCLASSEX wc{};
	wc.cbSize = sizeof(wc);
	wc.style = lpWndClass->style;
	wc.lpfnWndProc = lpWndClass->lpfnWndProc;
	wc.cbClsExtra = lpWndClass->cbClsExtra;
	wc.cbWndExtra = lpWndClass->cbWndExtra;
	wc.hInstance = lpWndClass->hInstance;
	wc.hIcon = lpWndClass->hIcon;
	wc.hCursor = lpWndClass->hCursor;
	wc.hbrBackground = lpWndClass->hbrBackground;
	wc.lpszMenuName = lpWndClass->lpszMenuName;
	wc.lpszClassName = lpWndClass->lpszClassName;
	return RegisterIn(Desktop::Get(), wc);
}

BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE)
{
	// The caller may pass an atom, so the key to erase is built from the name in the record, not
	// from the argument.
	auto cls = FindClass(lpClassName);
	if (!cls)
		return FALSE;
	// Windows of the class keep their shared record.
	Desktop::Get().classes.erase(UpperName(cls->name.c_str()));
	return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR lpClassName, WNDCLASS* lpWndClass)
{
	auto cls = FindClass(lpClassName);
	if (!cls || lpWndClass == nullptr)
		return FALSE;
	*lpWndClass = WNDCLASS{};
	lpWndClass->style = cls->style;
	lpWndClass->lpfnWndProc = cls->proc;
	lpWndClass->cbClsExtra = cls->cbClsExtra;
	lpWndClass->cbWndExtra = cls->cbWndExtra;
	lpWndClass->hInstance = cls->instance;
	lpWndClass->hIcon = cls->icon;
	lpWndClass->hCursor = cls->cursor;
	lpWndClass->hbrBackground = cls->background;
	// This points into the class record and is no copy: it is valid only while the map or a window
	// still holds that record.
	lpWndClass->lpszClassName = cls->name.c_str();
	return TRUE;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
	Window* w = Lookup(hWnd);
	if (!w || !w->cls || lpClassName == nullptr || nMaxCount <= 0)
		return 0;
	// The name is cut to leave room for the terminator: with nMaxCount 4, "BUTTON" comes back as
	// "BUT" and the result is 3.
	int n = static_cast<int>(w->cls->name.size());
	if (n > nMaxCount - 1)
		n = nMaxCount - 1;
	std::memcpy(lpClassName, w->cls->name.data(), static_cast<size_t>(n));
	lpClassName[n] = '\0';
	return n;
}
