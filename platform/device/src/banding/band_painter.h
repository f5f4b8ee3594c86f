// The bands of a frame drawn on the paint workers (band_painter.cpp).
#pragma once

#include "band_cuts.h"
#include "display_list.h"
#include "thread_annotations.h"

#include <ziz/cairo_device.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace ziz
{

// The bands of one frame at work on the paint workers: rows of the surface,
// or columns of those rows. Every band draws every chunk that reaches its
// pixels, in the order the chunks came, one chunk at a time, on pixels of its
// own; a free worker takes the free band that is furthest behind. When every
// band has drawn the whole frame, the workers give the bands' pixels back to
// the image: a failed frame leaves the image as it was. Each band counts the
// time it spends drawing, by which the next frame's bands are cut.
// Whether the clip of a context on an image surface holds all of its pixels,
// as the glyph compositor asks of contexts it draws on.
bool ClipHoldsSurface(cairo_t* cr);

class BandPainter
{
public:
	// The pixels of the surface, the rows [top, bottom) and columns [left,
	// right) the bands share, and the surface pixel of device pixel (0, 0).
	struct Image
	{
		unsigned char* pixels;
		int width, height, stride;
		int top, bottom, originY;
		int left, right, originX;
		bool glyphs; // the device's clip holds the whole image: glyphs may be composited
	};

	// `rows` are the first rows of the bands, rising from image.top, and
	// image.bottom; `columns` the first columns of each band's columns,
	// rising from image.left, and image.right.
	// The bands draw on pixels of `pool`, one buffer each.
	BandPainter(const DeviceCaps& caps, Image image, std::function<void(cairo_t*)> prepare,
	            const std::vector<int>& rows, const std::vector<int>& columns,
	            std::vector<std::vector<unsigned char>>& pool);

	BandPainter(const BandPainter&) = delete;
	BandPainter& operator=(const BandPainter&) = delete;
	// The workers hold this: a device that goes with its frame unfinished
	// waits for them.
	~BandPainter();

	// False when the workers are busy with another frame's bands.
	bool Started() const { return m_started; }

	// The painting thread hands over a chunk without waiting for the workers,
	// who hold the lock often: a slot is published by the count after it.
	void Add(std::unique_ptr<DisplayList> chunk);

	// Returns when every chunk is drawn and the bands' pixels are in the
	// image: true, or false, the image untouched, when a band's context
	// failed or its drawing threw.
	bool Finish() ZIZ_EXCLUDES(m_mutex);

	// The rows of each band of rows (or the columns of each column of
	// bands), the seconds its bands spent drawing and how late its last work
	// came, after Finish.
	std::vector<BandLoad> Loads(bool byRows) const ZIZ_EXCLUDES(m_mutex);

	// The share of the bands of rows that the frame's chunks reached on
	// average (whatever their columns), after Finish.
	double Reach() const ZIZ_EXCLUDES(m_mutex);

	// The chunks handed over, after Finish.
	std::vector<std::unique_ptr<DisplayList>> TakeChunks();

	// Work the workers take before any band while it is set (the shares of
	// a frame's parts, which make the chunks the bands wait for): `help`
	// does one piece of it and answers true, or false when none is left,
	// which ends it for all. Add may then be called from the helping
	// threads, one at a time. ClearHelp returns once no worker is in it.
	void SetHelp(const std::function<bool()>* help) ZIZ_EXCLUDES(m_mutex);
	void ClearHelp() ZIZ_EXCLUDES(m_mutex);

private:
	// Chunks a frame has room for before its slots grow: a million primitives.
	static constexpr std::size_t kChunkSlots = 256;

	struct Band
	{
		int top = 0, bottom = 0, left = 0, right = 0;
		int first = 0;        // the first row of its own pixels: the spare row above `top`, if any
		std::size_t next = 0; // the first chunk not drawn yet
		bool busy = false;
		bool given = false; // its pixels are given back, or being given
		double seconds = 0;
		std::size_t lastDrawn = 0; // one past the last chunk it drew
		std::size_t drawn = 0;     // chunks it drew
		// Its own pixels: the rows [first, bottom) over the surface's whole
		// width (each chunk of a column draws on the part it needs), from
		// the frame's pool, filled with its pixels when it first draws.
		std::vector<unsigned char>* own = nullptr;
	};

	// Copies a band's columns of its rows between two images of the
	// surface's layout, each given by its first row.
	void CopyColumns(const unsigned char* from, unsigned char* to, const Band& band) const;

	// Tells the workers waiting for work that there may be some: a chunk, a
	// band set free, the frame's end.
	void Signal();

	// Moves a free band past the chunks that do not reach its rows.
	void SkipUnreached(Band& band, std::size_t chunks) const ZIZ_REQUIRES(m_mutex);

	// The free band furthest behind that has a chunk to draw.
	Band* Claimable() ZIZ_REQUIRES(m_mutex);

	bool AllDrawn() const ZIZ_REQUIRES(m_mutex);

	// A band whose pixels are still to give back, once all are drawn; none
	// when the frame failed.
	Band* ToGiveBack() ZIZ_REQUIRES(m_mutex);

	// The band's row `top` in its own pixels.
	unsigned char* Own(const Band& band) const;

	void Work() ZIZ_EXCLUDES(m_mutex);

	void Draw(Band& band, const DisplayList& chunk, DisplayList::Scratch& scratch);

	const DeviceCaps& m_caps;
	const Image m_image;
	const std::function<void(cairo_t*)> m_prepare;
	const bool m_inColumns; // the rows are cut in columns too
	// The bands' progress (and their rows and columns, which never change)
	// is the workers' to share: Draw reads a band's rows and its own pixels
	// without the lock while the band is busy, its own to draw.
	std::vector<Band> m_bands ZIZ_GUARDED_BY(m_mutex);
	std::function<void(int)> m_work;
	bool m_started = false;
	std::atomic<bool> m_failed = false;
	mutable Mutex m_mutex;              // guards the bands' progress, m_closed and growing m_chunks
	std::atomic<unsigned> m_events = 0; // counts Signal calls, for waiting on
	// The chunks' slots; the first m_published are handed over.
	std::vector<std::unique_ptr<DisplayList>> m_chunks = std::vector<std::unique_ptr<DisplayList>>(kChunkSlots);
	std::atomic<std::size_t> m_published = 0;
	bool m_closed ZIZ_GUARDED_BY(m_mutex) = false;
	const std::function<bool()>* m_help ZIZ_GUARDED_BY(m_mutex) = nullptr;
	int m_helping ZIZ_GUARDED_BY(m_mutex) = 0; // workers in m_help
};

} // namespace ziz
