// What each mutex guards, said in code: clang's thread-safety attributes,
// which `-Wthread-safety` checks (reading or writing a guarded member
// without its mutex, calling a function without the mutex it requires).
// Under other compilers they are nothing. std::mutex carries no attributes
// in libstdc++, so the annotated code locks a Mutex through a MutexLock.
#pragma once

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define ZIZ_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define ZIZ_THREAD_ATTRIBUTE(x)
#endif

#define ZIZ_CAPABILITY(name) ZIZ_THREAD_ATTRIBUTE(capability(name))
#define ZIZ_SCOPED_CAPABILITY ZIZ_THREAD_ATTRIBUTE(scoped_lockable)
#define ZIZ_GUARDED_BY(mutex) ZIZ_THREAD_ATTRIBUTE(guarded_by(mutex))
#define ZIZ_REQUIRES(...) ZIZ_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define ZIZ_EXCLUDES(...) ZIZ_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define ZIZ_ACQUIRE(...) ZIZ_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define ZIZ_RELEASE(...) ZIZ_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))

namespace ziz
{

// A std::mutex the analysis knows as a capability.
class ZIZ_CAPABILITY("mutex") Mutex
{
public:
	void lock() ZIZ_ACQUIRE() { m_mutex.lock(); }
	void unlock() ZIZ_RELEASE() { m_mutex.unlock(); }

private:
	friend class MutexLock;
	std::mutex m_mutex;
};

// Holds a Mutex from its making to its end, except while Wait waits or
// between Unlock and Lock.
class ZIZ_SCOPED_CAPABILITY MutexLock
{
public:
	explicit MutexLock(Mutex& mutex) ZIZ_ACQUIRE(mutex)
	    : m_lock(mutex.m_mutex)
	{
	}
	~MutexLock() ZIZ_RELEASE() {}
	MutexLock(const MutexLock&) = delete;
	MutexLock& operator=(const MutexLock&) = delete;

	// Waits for a notification of `condition` (or a spurious wake): the
	// caller tests what it waits for again, in a loop, holding the mutex.
	void Wait(std::condition_variable& condition) { condition.wait(m_lock); }
	void Unlock() ZIZ_RELEASE() { m_lock.unlock(); }
	void Lock() ZIZ_ACQUIRE() { m_lock.lock(); }

private:
	std::unique_lock<std::mutex> m_lock;
};

} // namespace ziz
