// Which C++ object wraps a handle: permanent entries for objects that own
// their handle (Attach/Detach), temporary wrappers for the others.
//
// Each thread has maps of its own, as the original class library keeps
// them: a thread finds the wrappers it made, and the temporary wrappers it
// is handed are its own, so that threads drawing at once (the paint
// workers drawing a host's units) never share one, and DeleteTempMap on
// one thread leaves the others' alone.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace ziz::afx
{

template <typename Handle, typename Object>
class HandleMap
{
public:
	// `forget` clears a temporary wrapper's handle so that destroying the
	// wrapper leaves the handle alone: temporary wrappers never own it.
	explicit HandleMap(void (*forget)(Object&))
	    : m_forget(forget)
	{
	}
	~HandleMap() { DeleteTemporary(); }

	// The permanent object of `h` when it is a T, else a temporary T made by
	// `make` (which answers a std::unique_ptr<Object> holding a T).
	template <typename T, typename Make>
	T* FromHandle(Handle h, Make make)
	{
		if (!h)
			return nullptr;
		if (auto it = m_permanent.find(h); it != m_permanent.end())
			if (T* object = dynamic_cast<T*>(it->second))
				return object;
		auto& temporary = m_temporary[{h, std::type_index(typeid(T))}];
		if (!temporary)
			temporary = make(h);
		return dynamic_cast<T*>(temporary.get());
	}

	void SetPermanent(Handle h, Object* object) { m_permanent[h] = object; }
	void RemovePermanent(Handle h, Object* object)
	{
		if (auto it = m_permanent.find(h); it != m_permanent.end() && it->second == object)
			m_permanent.erase(it);
	}

	void DeleteTemporary()
	{
		auto temporary = std::move(m_temporary);
		m_temporary.clear();
		for (auto& entry : temporary)
			m_forget(*entry.second);
	}

private:
	void (*m_forget)(Object&);
	std::unordered_map<Handle, Object*> m_permanent;
	std::map<std::pair<Handle, std::type_index>, std::unique_ptr<Object>> m_temporary;
};

// The calling thread's map. The process's main thread keeps its own until
// the process ends, since objects with static storage may detach during
// exit; other threads' go with the thread.
template <typename Handle, typename Object>
HandleMap<Handle, Object>& ThreadMap(void (*forget)(Object&))
{
	using Map = HandleMap<Handle, Object>;
	struct Reaper
	{
		Map** map;
		~Reaper()
		{
			delete *map;
			*map = nullptr;
		}
	};
	thread_local Map* t_map = nullptr;
	if (!t_map)
	{
		t_map = new Map(forget);
		if (gettid() != getpid())
		{
			thread_local Reaper reaper{&t_map};
			(void)reaper;
		}
	}
	return *t_map;
}

} // namespace ziz::afx
