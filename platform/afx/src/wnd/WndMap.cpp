// Which window object belongs to which HWND: the permanent objects attached
// by Create/Attach/SubclassWindow, and temporary objects made on demand by
// FromHandle for windows no object owns.
#include "WndMap.h"

#include <map>
#include <memory>

namespace
{

// The maps are never destroyed: window objects with static storage consult
// them while the program's statics are torn down.
std::map<HWND, CWnd*>& Permanent()
{
	static auto* map = new std::map<HWND, CWnd*>;
	return *map;
}

// Temporary objects never own their window: they are detached before they
// are deleted.
template <class T>
struct TempMap
{
	std::map<HWND, std::unique_ptr<T>> objects;
	T* Get(HWND hWnd)
	{
		auto& slot = objects[hWnd];
		if (!slot)
		{
			slot = std::make_unique<T>();
			slot->m_hWnd = hWnd;
		}
		return slot.get();
	}
	void Clear()
	{
		for (auto& [h, obj] : objects)
			obj->m_hWnd = nullptr;
		objects.clear();
	}
};

TempMap<CWnd>& TempWindows()
{
	static auto* map = new TempMap<CWnd>;
	return *map;
}

TempMap<CScrollBar>& TempScrollBars()
{
	static auto* map = new TempMap<CScrollBar>;
	return *map;
}

} // namespace

namespace ziz::afx
{

void MapPermanent(HWND hWnd, CWnd* pWnd)
{
	Permanent()[hWnd] = pWnd;
}

void UnmapPermanent(HWND hWnd)
{
	Permanent().erase(hWnd);
}

} // namespace ziz::afx

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
	auto it = Permanent().find(hWnd);
	return it == Permanent().end() ? nullptr : it->second;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
	if (hWnd == nullptr)
		return nullptr;
	if (CWnd* pWnd = FromHandlePermanent(hWnd))
		return pWnd;
	return TempWindows().Get(hWnd);
}

void PASCAL CWnd::DeleteTempMap()
{
	TempWindows().Clear();
	TempScrollBars().Clear();
}

CScrollBar* PASCAL CScrollBar::FromHandle(HWND hWnd)
{
	if (hWnd == nullptr)
		return nullptr;
	if (auto* pBar = dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(hWnd)))
		return pBar;
	return TempScrollBars().Get(hWnd);
}
