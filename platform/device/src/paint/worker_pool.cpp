#include "worker_pool.h"

#include "../cairo/text_engine.h"

#include <ziz/cairo_device.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace ziz::paint
{
namespace
{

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

class Pool
{
public:
	Pool() = default;
	Pool(const Pool&) = delete;
	Pool& operator=(const Pool&) = delete;
	~Pool() { Stop(); }

	int Workers()
	{
		if (m_workers == 0)
			m_workers = DefaultWorkers();
		return m_workers;
	}

	// Workers that are running stay when the count does not change. While a
	// batch runs (a frame's bands wait for the rest of the frame, which may
	// be what calls this), the new count waits for the batch's end.
	void SetWorkers(int workers)
	{
		const int wanted = workers > 0 ? std::min(workers, kMaxWorkers) : DefaultWorkers();
		{
			std::lock_guard lock(m_mutex);
			if (m_task)
			{
				m_deferred = wanted;
				return;
			}
		}
		Resize(wanted);
	}

	bool Start(int count, const std::function<void(int)>& task)
	{
		std::lock_guard lock(m_mutex);
		if (m_task)
			return false;
		Begin(); // the new threads wait for the lock
		m_task = &task;
		m_next = 0;
		m_count = count;
		m_done = 0;
		++m_generation;
		m_wake.notify_all();
		return true;
	}

	void Wait()
	{
		int deferred = 0;
		{
			std::unique_lock lock(m_mutex);
			m_finished.wait(lock, [this] { return m_done == m_count; });
			m_task = nullptr;
			std::swap(deferred, m_deferred);
		}
		if (deferred > 0)
			Resize(deferred);
	}

private:
	void Resize(int wanted)
	{
		if (wanted == m_workers)
			return;
		Stop();
		m_workers = wanted;
	}

	void Begin()
	{
		if (!m_threads.empty())
			return;
		const int n = Workers();
		for (int i = 0; i < n; ++i)
			m_threads.emplace_back([this] { Loop(); });
	}

	void Stop()
	{
		{
			std::lock_guard lock(m_mutex);
			m_stop = true;
		}
		m_wake.notify_all();
		for (std::thread& t : m_threads)
			t.join();
		m_threads.clear();
		m_stop = false;
	}

	void Loop()
	{
		// Named for profilers and debuggers, which tell the workers apart from
		// the painting thread by it.
		pthread_setname_np(pthread_self(), "ziz-paint");
		const text::WorkerScope ownText;
		std::uint64_t seen = 0;
		std::unique_lock lock(m_mutex);
		for (;;)
		{
			m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
			if (m_stop)
				return;
			seen = m_generation;
			while (m_next < m_count)
			{
				const int i = m_next++;
				lock.unlock();
				(*m_task)(i);
				lock.lock();
				if (++m_done == m_count)
					m_finished.notify_one();
			}
		}
	}

	int m_workers = 0; // 0 until first asked: the default
	std::vector<std::thread> m_threads;
	std::mutex m_mutex;
	std::condition_variable m_wake;
	std::condition_variable m_finished;
	const std::function<void(int)>* m_task = nullptr;
	int m_next = 0;
	int m_count = 0;
	int m_done = 0;
	std::uint64_t m_generation = 0;
	int m_deferred = 0; // a count asked for while a batch ran
	bool m_stop = false;
};

// Destroyed when the device layer is unloaded: the workers are joined then.
Pool thePool;

} // namespace

bool Start(int count, const std::function<void(int)>& task)
{
	return thePool.Start(count, task);
}

void Wait()
{
	thePool.Wait();
}

} // namespace ziz::paint

namespace ziz
{

int PaintWorkers()
{
	return paint::thePool.Workers();
}

void SetPaintWorkers(int workers)
{
	paint::thePool.SetWorkers(workers);
}

} // namespace ziz
