#include "worker_pool.h"

#include "cairo/paint_resources.h"
#include "cairo/text_engine.h"
#include "thread_annotations.h"

#include <ziz/cairo_device.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <thread>
#include <vector>

namespace ziz::paint
{
namespace
{

// A worker's paint resources and text engine go with it, not at its
// thread's end, so that joining it leaves nothing behind.
struct OwnResources
{
	OwnResources()
	{
		paint::BeginWorker();
		text::BeginWorker();
	}
	~OwnResources()
	{
		text::EndWorker();
		paint::EndWorker();
	}
	OwnResources(const OwnResources&) = delete;
	OwnResources& operator=(const OwnResources&) = delete;
};

// More workers than this add contention on cairo's shared font caches and
// memory bandwidth, not speed.
constexpr int kMaxWorkers = 16;

int CoresAvailable()
{
	cpu_set_t set;
	if (sched_getaffinity(0, sizeof set, &set) == 0)
		return CPU_COUNT(&set);
	return static_cast<int>(std::thread::hardware_concurrency());
}

// ZIZ_PAINT_WORKERS when it is a positive number, else the cores this
// process may run on; at most kMaxWorkers.
int DefaultWorkers()
{
	if (const char* text = std::getenv("ZIZ_PAINT_WORKERS"))
	{
		char* end = nullptr;
		const long n = std::strtol(text, &end, 10);
		if (end != text && *end == '\0' && n > 0)
			return static_cast<int>(std::min<long>(n, kMaxWorkers));
	}
	return std::clamp(CoresAvailable(), 1, kMaxWorkers);
}

// Every member is guarded by m_mutex, so that the count may be asked for and
// set from any thread. The threads themselves are started, stopped and
// joined only by Start (between batches) and at unload, under m_control, so
// a batch never loses its workers. A thread holding both took m_control
// first.
class Pool
{
public:
	Pool() = default;
	Pool(const Pool&) = delete;
	Pool& operator=(const Pool&) = delete;
	~Pool()
	{
		MutexLock control(m_control);
		Stop();
	}

	int Workers() ZIZ_EXCLUDES(m_mutex)
	{
		MutexLock lock(m_mutex);
		return WorkersLocked();
	}

	// The new count holds for the next batch; while a batch runs (a frame's
	// bands wait for the rest of the frame, which may be what calls this),
	// it is kept for the batch's end, so that the batch keeps its count.
	void SetWorkers(int workers) ZIZ_EXCLUDES(m_mutex)
	{
		const int wanted = workers > 0 ? std::min(workers, kMaxWorkers) : DefaultWorkers();
		MutexLock lock(m_mutex);
		if (m_task)
			m_deferred = wanted;
		else
			m_workers = wanted;
	}

	bool Start(int count, const std::function<void(int)>& task) ZIZ_EXCLUDES(m_control, m_mutex)
	{
		MutexLock control(m_control);
		{
			MutexLock lock(m_mutex);
			if (m_task)
				return false;
			if (static_cast<int>(m_threads.size()) == WorkersLocked())
			{
				Launch(count, task);
				return true;
			}
		}
		Stop(); // idle: only Start begins a batch, under m_control
		MutexLock lock(m_mutex);
		const int n = WorkersLocked();
		try
		{
			for (int i = 0; i < n; ++i)
				m_threads.emplace_back([this] { Loop(); });
		}
		catch (const std::system_error&)
		{ // the system has no more threads for us: as many as it gave
		}
		if (m_threads.empty())
			return false;
		Launch(count, task);
		return true;
	}

	// False when a task ended by throwing.
	bool Wait() ZIZ_EXCLUDES(m_mutex)
	{
		MutexLock lock(m_mutex);
		while (m_done != m_count)
			lock.Wait(m_finished);
		m_task = nullptr;
		if (m_deferred > 0)
			m_workers = std::exchange(m_deferred, 0);
		return !std::exchange(m_thrown, false);
	}

private:
	int WorkersLocked() ZIZ_REQUIRES(m_mutex)
	{
		if (m_workers == 0)
			m_workers = DefaultWorkers();
		return m_workers;
	}

	void Launch(int count, const std::function<void(int)>& task) ZIZ_REQUIRES(m_mutex)
	{
		m_task = &task;
		m_next = 0;
		m_count = count;
		m_done = 0;
		++m_generation;
		m_wake.notify_all();
	}

	// With no batch running.
	void Stop() ZIZ_REQUIRES(m_control) ZIZ_EXCLUDES(m_mutex)
	{
		std::vector<std::thread> threads;
		{
			MutexLock lock(m_mutex);
			m_stop = true;
			threads.swap(m_threads);
		}
		m_wake.notify_all();
		for (std::thread& t : threads)
			t.join();
		MutexLock lock(m_mutex);
		m_stop = false;
	}

	void Loop() ZIZ_EXCLUDES(m_mutex)
	{
		// Named for profilers and debuggers, which tell the workers apart from
		// the painting thread by it.
		pthread_setname_np(pthread_self(), "ziz-paint");
		const OwnResources own;
		std::uint64_t seen = 0;
		MutexLock lock(m_mutex);
		for (;;)
		{
			while (!m_stop && m_generation == seen)
				lock.Wait(m_wake);
			if (m_stop)
				return;
			seen = m_generation;
			while (m_next < m_count)
			{
				const int i = m_next++;
				const std::function<void(int)>& task = *m_task;
				lock.Unlock();
				bool thrown = false;
				try
				{
					task(i);
				}
				catch (...)
				{ // the batch's caller learns of it; the worker goes on
					thrown = true;
				}
				lock.Lock();
				m_thrown = m_thrown || thrown;
				if (++m_done == m_count)
					m_finished.notify_all();
			}
		}
	}

	Mutex m_control; // held while threads are started or joined
	Mutex m_mutex;
	int m_workers ZIZ_GUARDED_BY(m_mutex) = 0; // 0 until first asked: the default
	std::vector<std::thread> m_threads ZIZ_GUARDED_BY(m_mutex);
	std::condition_variable m_wake;     // a batch began, or the workers stop
	std::condition_variable m_finished; // the batch's last task is done
	const std::function<void(int)>* m_task ZIZ_GUARDED_BY(m_mutex) = nullptr;
	int m_next ZIZ_GUARDED_BY(m_mutex) = 0;
	int m_count ZIZ_GUARDED_BY(m_mutex) = 0;
	int m_done ZIZ_GUARDED_BY(m_mutex) = 0;
	std::uint64_t m_generation ZIZ_GUARDED_BY(m_mutex) = 0;
	int m_deferred ZIZ_GUARDED_BY(m_mutex) = 0; // a count asked for while a batch ran
	bool m_thrown ZIZ_GUARDED_BY(m_mutex) = false;
	bool m_stop ZIZ_GUARDED_BY(m_mutex) = false;
};

// Destroyed when the device layer is unloaded: the workers are joined then.
// Made at its first use, after every object of the layer made at load (the
// text engine's shared state among them), it goes before them: the workers'
// text state is released while the text engine is still there, whatever
// order the linker put the layer's files in.
Pool& ThePool()
{
	static Pool pool;
	return pool;
}

} // namespace

bool Start(int count, const std::function<void(int)>& task)
{
	return ThePool().Start(count, task);
}

bool Wait()
{
	return ThePool().Wait();
}

} // namespace ziz::paint

namespace ziz
{

int PaintWorkers()
{
	return paint::ThePool().Workers();
}

void SetPaintWorkers(int workers)
{
	paint::ThePool().SetWorkers(workers);
}

} // namespace ziz
