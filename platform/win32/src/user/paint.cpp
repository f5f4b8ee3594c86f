// Update regions, painting and the DCs over each window's surface.
//
// The update region is kept as its bounding rectangle: invalidating two
// areas leaves their union to paint.
#include "desktop_state.h"

#include <ziz/dc.h>
#include <ziz/desktop.h>
#include <ziz/record_device.h>

#include <map>

using namespace ziz::user;

namespace
{

// A DC handed out for a window; one over the display's back buffer shows
// what it painted inside `shown` when it is released.
struct OpenWindowDC
{
	HWND hwnd = nullptr;
	bool display = false;
	RECT shown{};
};

std::map<HDC, OpenWindowDC>& OpenDCs()
{
	static auto* dcs = new std::map<HDC, OpenWindowDC>; // outlives the statics, as the desktop does
	return *dcs;
}

// The default surface follows the client size; an installed one stays.
std::shared_ptr<ziz::Device> Surface(Window* w)
{
	int cx = w->ClientWidth();
	int cy = w->ClientHeight();
	if (!w->customSurface &&
	    (!w->surface || w->surface->Caps().widthPixels != cx || w->surface->Caps().heightPixels != cy))
	{
		ziz::DeviceCaps caps;
		caps.widthPixels = cx;
		caps.heightPixels = cy;
		w->surface = std::make_shared<ziz::RecordDevice>(caps);
	}
	return w->surface;
}

// On the display a DC draws only inside `clip` (client coordinates), as a
// paint DC there is clipped to the update region; headless it draws on the
// whole surface.
HDC OpenDC(Window* w, const RECT& clip)
{
	std::shared_ptr<ziz::Device> device = w->customSurface ? nullptr : DisplaySurface(w, clip);
	const bool display = device != nullptr;
	HDC hdc = ziz::CreateDeviceDC(display ? device : Surface(w));
	if (hdc)
		OpenDCs()[hdc] = {w->handle, display, clip};
	return hdc;
}

void ClearUpdate(Window* w)
{
	w->hasUpdate = false;
	w->update = {};
	w->erase = false;
}

} // namespace

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return FALSE;
	RECT client = ClientRect(w);
	RECT r = client;
	if (lpRect && !IntersectRect(&r, lpRect, &client))
		return TRUE; // nothing inside the window
	if (IsRectEmpty(&r))
		return TRUE;
	if (w->hasUpdate)
		UnionRect(&w->update, &w->update, &r);
	else
		w->update = r;
	w->hasUpdate = true;
	if (bErase)
		w->erase = true;
	return TRUE;
}

// Validating part of the region can only shrink the bounding rectangle when
// the validated rectangle covers it across one whole side.
BOOL ValidateRect(HWND hWnd, const RECT* lpRect)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return FALSE;
	if (!w->hasUpdate)
		return TRUE;
	if (!lpRect)
	{
		ClearUpdate(w);
		return TRUE;
	}
	RECT& u = w->update;
	const RECT& v = *lpRect;
	bool coversX = v.left <= u.left && v.right >= u.right;
	bool coversY = v.top <= u.top && v.bottom >= u.bottom;
	if (coversX && coversY)
	{
		ClearUpdate(w);
	}
	else if (coversX && v.top <= u.top && v.bottom > u.top)
	{
		u.top = v.bottom;
	}
	else if (coversX && v.bottom >= u.bottom && v.top < u.bottom)
	{
		u.bottom = v.top;
	}
	else if (coversY && v.left <= u.left && v.right > u.left)
	{
		u.left = v.right;
	}
	else if (coversY && v.right >= u.right && v.left < u.right)
	{
		u.right = v.left;
	}
	return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return FALSE;
	if (lpRect)
		*lpRect = w->hasUpdate ? w->update : RECT{};
	if (w->hasUpdate && bErase && w->erase)
	{
		w->erase = false;
		HDC hdc = OpenDC(w, w->update);
		SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
		ReleaseDC(hWnd, hdc);
	}
	w = Lookup(hWnd);
	return w && w->hasUpdate;
}

// Paints the window (and then its children) when their update regions are
// not empty. Hidden windows are not painted; their regions wait.
BOOL UpdateWindow(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return FALSE;
	if (w->hasUpdate && IsShown(w))
		SendMessage(hWnd, WM_PAINT, 0, 0);
	if (!(w = Lookup(hWnd)))
		return TRUE;
	std::vector<HWND> children;
	for (Window* c : w->children)
		children.push_back(c->handle);
	for (HWND c : children)
		UpdateWindow(c);
	return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN, UINT flags)
{
	Window* w = hWnd ? Lookup(hWnd) : Desktop::Get().Root();
	if (!w)
		return FALSE;
	hWnd = w->handle;
	if (flags & RDW_INVALIDATE)
		InvalidateRect(hWnd, lprcUpdate, (flags & RDW_ERASE) ? TRUE : FALSE);
	if (flags & RDW_VALIDATE)
		ValidateRect(hWnd, lprcUpdate);
	if ((flags & RDW_NOERASE) && (w = Lookup(hWnd)))
		w->erase = false;
	if ((flags & RDW_ALLCHILDREN) && (w = Lookup(hWnd)))
	{
		std::vector<HWND> children;
		for (Window* c : w->children)
			children.push_back(c->handle);
		for (HWND c : children)
			RedrawWindow(c, nullptr, nullptr, flags & ~RDW_UPDATENOW);
	}
	if (flags & RDW_UPDATENOW)
		UpdateWindow(hWnd);
	return TRUE;
}

// BeginPaint erases first when the region asks for it (WM_ERASEBKGND with the
// paint DC; fErase stays TRUE when that message did not erase), then
// validates the whole region. The DC is not clipped to the region. The paint
// is one frame of the surface, from the erase to EndPaint.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
	Window* w = Lookup(hWnd);
	if (!w || !lpPaint)
		return nullptr;
	*lpPaint = PAINTSTRUCT{};
	HDC hdc = OpenDC(w, w->hasUpdate ? w->update : RECT{});
	if (hdc)
		if (std::shared_ptr<ziz::Device> device = ziz::GetDevice(hdc))
			device->BeginFrame();
	lpPaint->hdc = hdc;
	lpPaint->rcPaint = w->hasUpdate ? w->update : RECT{};
	bool erase = w->erase;
	ClearUpdate(w);
	if (erase)
	{
		LRESULT erased = SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
		lpPaint->fErase = erased ? FALSE : TRUE;
	}
	return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
	if (!lpPaint)
		return FALSE;
	if (ziz::Device* filter = ziz::GetDeviceFilter(lpPaint->hdc))
		filter->EndFrame();
	if (WindowFromDC(lpPaint->hdc))
		if (std::shared_ptr<ziz::Device> device = ziz::GetDevice(lpPaint->hdc))
			device->EndFrame();
	ReleaseDC(hWnd, lpPaint->hdc);
	return TRUE;
}

HDC GetDC(HWND hWnd)
{
	Window* w = hWnd ? Lookup(hWnd) : Desktop::Get().Root();
	return w ? OpenDC(w, ClientRect(w)) : nullptr;
}

HDC GetWindowDC(HWND hWnd)
{
	return GetDC(hWnd);
}

int ReleaseDC(HWND, HDC hDC)
{
	auto& dcs = OpenDCs();
	auto it = dcs.find(hDC);
	if (it == dcs.end())
		return 0;
	const OpenWindowDC record = it->second;
	dcs.erase(it);
	DeleteDC(hDC);
	if (record.display)
		DisplayPresent(record.hwnd, record.shown);
	return 1;
}

HWND WindowFromDC(HDC hDC)
{
	auto& dcs = OpenDCs();
	auto it = dcs.find(hDC);
	return it == dcs.end() ? nullptr : it->second.hwnd;
}

namespace ziz
{

std::shared_ptr<Device> GetWindowSurface(HWND hWnd)
{
	Window* w = hWnd ? Lookup(hWnd) : nullptr;
	if (!w)
		return nullptr;
	std::shared_ptr<Device> display = w->customSurface ? nullptr : user::DisplaySurface(w, user::ClientRect(w));
	return display ? display : Surface(w);
}

BOOL SetWindowSurface(HWND hWnd, std::shared_ptr<Device> device)
{
	Window* w = Lookup(hWnd);
	if (!w)
		return FALSE;
	w->customSurface = device != nullptr;
	w->surface = std::move(device);
	return TRUE;
}

BOOL GetUpdateErase(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	return w && w->hasUpdate && w->erase;
}

} // namespace ziz
