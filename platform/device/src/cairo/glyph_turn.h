// Turns at drawing glyphs, for the threads that paint at the same time.
//
// cairo's image compositor draws every run of glyphs under one process-wide
// lock of its glyph cache. Paint workers drawing labels at once would sleep
// on that lock and wake one another for every label, which costs more than
// the drawing. They take turns here instead, spinning for the short while a
// label takes, so that cairo's lock is never contended. On one thread a turn
// is one uncontended atomic exchange.
#pragma once

#include <atomic>

namespace ziz
{

class GlyphTurn
{
public:
	GlyphTurn();
	~GlyphTurn();
	GlyphTurn(const GlyphTurn&) = delete;
	GlyphTurn& operator=(const GlyphTurn&) = delete;
};

} // namespace ziz
