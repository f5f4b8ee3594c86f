#include "glyph_turn.h"

#include <thread>

namespace ziz
{
namespace
{

// Spins before giving the core away: a label takes about a microsecond.
constexpr int kSpinsBeforeYield = 200;

std::atomic<bool> theTurnTaken = false;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
	__builtin_ia32_pause();
#endif
}

} // namespace

GlyphTurn::GlyphTurn()
{
	int spins = 0;
	while (theTurnTaken.exchange(true, std::memory_order_acquire))
		while (theTurnTaken.load(std::memory_order_relaxed))
			if (++spins < kSpinsBeforeYield)
				Pause();
			else
				std::this_thread::yield();
}

GlyphTurn::~GlyphTurn()
{
	theTurnTaken.store(false, std::memory_order_release);
}

} // namespace ziz
