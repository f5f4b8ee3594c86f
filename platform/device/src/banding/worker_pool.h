// The threads that paint the bands of deferred frames.
//
// A small pool of its own: sized to the machine's cores (capped), or to
// ZIZ_PAINT_WORKERS, started at the first banded frame and joined when the
// device layer is unloaded. Every worker keeps its own text shaping state
// for its whole life (Pango objects are not shared between threads). The
// count is public (PaintWorkers, SetPaintWorkers in <ziz/cairo_device.h>),
// and may be set from any thread: it takes effect at the next batch.
#pragma once

#include <functional>

namespace ziz::paint
{

// Starts task(0) ... task(count - 1) on the workers and returns at once;
// tasks are taken in order by whichever worker is free, and `task` must live
// until Wait returns. False, having started nothing, while an earlier batch
// is still running (its caller has not waited for it yet).
bool Start(int count, const std::function<void(int)>& task);
// Returns when every task of the batch Start began is done: false when one
// of them ended by throwing (the worker went on with the rest).
bool Wait();

} // namespace ziz::paint
