// One object per thread, made at the thread's first use. A host's thread
// keeps its object until the thread ends (a pthread key releases it); a
// thread of the library's own releases it with a worker scope, so that
// joining the thread leaves nothing behind. What is left is released when
// the library is unloaded. The thread's own pointer is a plain one: an
// object with a destructor per thread (a thread_local with one) would keep
// the library from being unloaded.
#pragma once

#include <mutex>
#include <unordered_set>

#include <pthread.h>

// Internal to the device library: called directly, never exported.
#pragma GCC visibility push(hidden)

namespace ziz
{

// Every thread's T. One holder per T, a static of the library.
template <typename T>
class PerThread
{
public:
	// `mayRelease`, asked at unload, says whether the objects left may go
	// (nullptr: always).
	explicit PerThread(bool (*mayRelease)() = nullptr)
	    : m_mayRelease(mayRelease)
	{
		s_holder = this;
		m_keyMade = pthread_key_create(&m_key, ReleaseAtThreadEnd) == 0;
	}
	~PerThread()
	{
		// The key's destructor is this library's code: no thread may call it
		// after the library is gone.
		if (m_keyMade)
			pthread_key_delete(m_key);
		if (m_mayRelease && !m_mayRelease())
			return;
		for (T* object : m_all)
			delete object;
	}
	PerThread(const PerThread&) = delete;
	PerThread& operator=(const PerThread&) = delete;

	// The calling thread's object, made at its first use.
	T& Mine() { return t_mine ? *t_mine : Make(); }
	// The calling thread's object, or nullptr before its first use.
	static T* IfMade() { return t_mine; }

	// Calls `f` with the set of every thread's object; until it returns, no
	// thread's object is made or released.
	template <typename F>
	void WithAll(F f)
	{
		std::lock_guard lock(m_mutex);
		f(static_cast<const std::unordered_set<T*>&>(m_all));
	}

	// From now until EndWorker, the calling thread's object goes with
	// EndWorker rather than with the thread.
	static void BeginWorker() { t_worker = true; }
	void EndWorker()
	{
		if (t_mine)
			Release(t_mine);
		t_mine = nullptr;
		t_worker = false;
	}

private:
	// Out of line: Mine() is asked often, Make once per thread.
	[[gnu::noinline]] T& Make()
	{
		T* object = new T();
		{
			std::lock_guard lock(m_mutex);
			m_all.insert(object);
		}
		t_mine = object;
		if (!t_worker && m_keyMade)
			pthread_setspecific(m_key, object);
		return *object;
	}
	void Release(T* object)
	{
		{
			std::lock_guard lock(m_mutex);
			m_all.erase(object);
		}
		delete object;
	}
	// Called by the thread library as a host thread that used its object ends.
	static void ReleaseAtThreadEnd(void* object)
	{
		if (object == t_mine)
			t_mine = nullptr;
		s_holder->Release(static_cast<T*>(object));
	}

	static inline thread_local T* t_mine = nullptr;
	static inline thread_local bool t_worker = false;
	static inline PerThread* s_holder = nullptr;

	std::mutex m_mutex; // guards m_all
	std::unordered_set<T*> m_all;
	pthread_key_t m_key{};
	bool m_keyMade = false;
	bool (*m_mayRelease)();
};

} // namespace ziz

#pragma GCC visibility pop
