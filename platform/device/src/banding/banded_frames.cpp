// Frames of the banded devices: primitives kept in a display list and drawn
// in bands of pixel rows on the paint workers.
//
// Each band is a cairo image surface of its own over the surface's pixels
// down to the band's last row, clipped to the band's rows, so that it keeps
// the surface's device coordinates, and with what the device's own context
// has beyond them (a clip, a translation: BandedDevice::BandContext), drawn
// through a CairoDevice of its own: the very primitives of direct drawing,
// so a band's pixels are the direct pixels of its rows. Bands share no cairo
// or Pango object but the pixel memory, each writing only its rows.
//
// The bands do not wait for the frame's end: the list is handed to them in
// chunks as it fills, and each band draws the chunks in their order while
// the painting thread records the next, so recording and drawing overlap.
#include "worker_pool.h"
#include "cairo/cairo_surface.h"
#include "banded_frame.h"
#include "cairo/glyph_compositor.h"
#include "cairo/text_engine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>

namespace ziz
{
namespace
{

// Below this many primitives a frame costs less to draw at once than to
// hand to the workers: waking them and making a surface per band cost about
// 2 ms on 15 workers, as much as 1,500 primitives of a 3D model take.
constexpr std::size_t kMinBandedPrimitives = 2000;
// The primitives handed to the bands at a time. Each band makes a surface
// per chunk and reads all of its primitives, so chunks are not much smaller;
// larger ones keep the bands waiting longer at the frame's start.
constexpr std::size_t kChunkPrimitives = 4096;
// Chunks a frame has room for before its slots grow: a million primitives.
constexpr std::size_t kChunkSlots = 256;
// Bands per worker: more than one evens out what the cuts by the frames
// before could not foresee.
constexpr int kBandsPerWorker = 2;
// Bands thinner than this repeat too much of the labels that cross them.
constexpr int kMinBandRows = 16;

// Drawings made row after row reach few bands of rows with each chunk; once
// a frame's chunks reached on average less than this share of its bands,
// the next frame's bands are cut into columns as well.
constexpr double kColumnsBelowReach = 0.25;
// Columns per band then, cut where the frames before had their work as rows
// are, none narrower than kMinColumnPixels.
constexpr int kColumns = 4;
constexpr int kMinColumnPixels = 128;
// cairo cuts a stroke that reaches past a surface's left or right edge and
// antialiases what is left a level or two differently, along its whole
// length (a top or bottom edge changes nothing). A column therefore draws
// each chunk on pixels of its own over its rows, as wide as every primitive
// of the chunk that reaches it, and gives back its own columns.

constexpr std::size_t kPixelBytes = 4; // of an RGB24 surface

// A CairoDevice over the columns [left, right) of rows [top, bottom) of an
// RGB24 surface of `height` rows whose pixel (left, 0) is at `origin`, its
// context prepared as the banded device says. Its surface starts at the
// image's row 0, clipped to the rows, rather than at the band's first row
// with a device offset: cairo computes a stroke's miter joins in double from
// device coordinates before rounding them to its fixed point, and a different
// origin rounds some a 256th of a pixel apart, which shades the whole next
// segment a level differently. So a band keeps the image's rows, and the
// columns it starts at (0 unless the device draws in an area of the image).
// `origin` is where row 0 would be; only the rows [top, bottom) are touched.
// The glyph compositor is held to the band's pixels too, and only where it
// draws directly (`glyphs`: the device's own clip holds the whole image).
class BandDevice : public CairoDevice
{
public:
	BandDevice(const DeviceCaps& caps, unsigned char* origin, int stride, int left, int top, int right, int bottom,
	           bool glyphs, const std::function<void(cairo_t*)>& prepare)
	    : CairoDevice(caps)
	{
		cairo_surface_t* band =
		    cairo_image_surface_create_for_data(origin, CAIRO_FORMAT_RGB24, right - left, bottom, stride);
		cairo_surface_set_device_offset(band, -left, 0);
		SetGlyphWindow(band, glyphs ? GlyphWindow{0, top, right - left, bottom} : GlyphWindow{});
		auto surface = std::make_unique<Surface>(band);
		cairo_t* cr = surface->cr;
		prepare(cr);
		cairo_matrix_t prepared;
		cairo_get_matrix(cr, &prepared);
		cairo_identity_matrix(cr);
		cairo_rectangle(cr, left, top, right - left, bottom - top);
		cairo_clip(cr);
		cairo_set_matrix(cr, &prepared);
		Attach(std::move(surface));
	}
};

// Where row 0 of the pixels whose row `top` is at `first` would be. For a
// column's own pixels, which hold its rows only, that is before them: an
// address for cairo's arithmetic only, never read or written through, as
// the band's clip keeps every access to its rows.
unsigned char* RowZero(unsigned char* first, int top, int stride)
{
	return reinterpret_cast<unsigned char*>(reinterpret_cast<std::uintptr_t>(first) -
	                                        static_cast<std::uintptr_t>(top) * static_cast<std::uintptr_t>(stride));
}

// Whether the clip of a context on an image surface holds all of its pixels,
// as the glyph compositor asks of contexts it draws on.
bool ClipHoldsSurface(cairo_t* cr)
{
	cairo_surface_t* target = cairo_get_target(cr);
	double offsetX = 0, offsetY = 0;
	cairo_surface_get_device_offset(target, &offsetX, &offsetY);
	cairo_matrix_t m;
	cairo_get_matrix(cr, &m);
	cairo_identity_matrix(cr);
	double x1, y1, x2, y2;
	cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
	cairo_set_matrix(cr, &m);
	return x1 <= -offsetX && y1 <= -offsetY && x2 >= cairo_image_surface_get_width(target) - offsetX &&
	       y2 >= cairo_image_surface_get_height(target) - offsetY;
}

} // namespace

// The bands of one frame at work on the paint workers: rows of the surface,
// or columns of those rows. Every band draws every chunk that reaches its
// pixels, in the order the chunks came, one chunk at a time; a free worker
// takes the free band that is furthest behind. Each band first keeps its
// pixels as they were, so that a failed frame can be put back, and counts
// the time it spends drawing, by which the next frame's bands are cut.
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
	// Columns draw on pixels of `pool`, one buffer each.
	BandPainter(const DeviceCaps& caps, Image image, std::function<void(cairo_t*)> prepare,
	            std::vector<unsigned char>& before, const std::vector<int>& rows, const std::vector<int>& columns,
	            std::vector<std::vector<unsigned char>>& pool)
	    : m_caps(caps)
	    , m_image(image)
	    , m_prepare(std::move(prepare))
	    , m_before(before)
	{
		const bool inColumns = columns.size() > 2;
		if (inColumns)
			pool.resize(std::max(pool.size(), (rows.size() - 1) * (columns.size() - 1)));
		for (std::size_t row = 0; row + 1 < rows.size(); ++row)
			for (std::size_t column = 0; column + 1 < columns.size(); ++column)
			{
				Band& b = m_bands.emplace_back();
				b.top = rows[row];
				b.bottom = rows[row + 1];
				b.left = columns[column];
				b.right = columns[column + 1];
				if (inColumns)
				{
					b.own = &pool[m_bands.size() - 1];
					b.own->clear(); // keeps its storage
				}
			}
		m_before.resize(static_cast<std::size_t>(image.height) * image.stride);
		m_work = [this](int) {
			Work();
		};
		m_started = paint::Start(PaintWorkers(), m_work);
	}

	BandPainter(const BandPainter&) = delete;
	BandPainter& operator=(const BandPainter&) = delete;
	// The workers hold this: a device that goes with its frame unfinished
	// waits for them.
	~BandPainter()
	{
		if (m_started && !m_closed)
			Finish();
	}

	// False when the workers are busy with another frame's bands.
	bool Started() const { return m_started; }

	// The painting thread hands over a chunk without waiting for the workers,
	// who hold the lock often: a slot is published by the count after it.
	void Add(std::unique_ptr<DisplayList> chunk)
	{
		const std::size_t n = m_published.load(std::memory_order_relaxed);
		if (n < m_chunks.size())
			m_chunks[n] = std::move(chunk);
		else
		{
			std::lock_guard lock(m_mutex); // the workers read the slots under it
			m_chunks.resize(2 * n);
			m_chunks[n] = std::move(chunk);
		}
		m_published.store(n + 1, std::memory_order_release);
		Signal();
	}

	// Returns when every chunk is drawn: true, or false when a band's
	// context failed or its drawing threw.
	bool Finish()
	{
		{
			std::lock_guard lock(m_mutex);
			m_closed = true;
		}
		Signal();
		const bool finished = paint::Wait();
		return finished && !m_failed;
	}

	// Puts back the rows of every band that drew, as they were before.
	void Restore()
	{
		for (const Band& band : m_bands)
			if (band.saved)
				CopyColumns(m_before.data() + static_cast<std::size_t>(band.top) * m_image.stride,
				            m_image.pixels + static_cast<std::size_t>(band.top) * m_image.stride, band);
	}

	// The rows of each band of rows (or the columns of each column of
	// bands), the seconds its bands spent drawing and how late its last work
	// came, after Finish.
	std::vector<BandLoad> Loads(bool byRows) const
	{
		const double chunks = static_cast<double>(m_published.load(std::memory_order_acquire));
		std::vector<BandLoad> loads;
		for (const Band& band : m_bands)
		{
			const int from = byRows ? band.top : band.left, to = byRows ? band.bottom : band.right;
			const double late = chunks > 0 ? band.lastDrawn / chunks : 0;
			auto same = std::find_if(loads.begin(), loads.end(), [from](const BandLoad& l) { return l.top == from; });
			if (same == loads.end())
				loads.push_back({from, to, band.seconds, late});
			else
			{
				same->seconds += band.seconds;
				same->late = std::max(same->late, late);
			}
		}
		return loads;
	}

	// The share of the bands of rows that the frame's chunks reached on
	// average (whatever their columns), after Finish.
	double Reach() const
	{
		const std::size_t chunks = m_published.load(std::memory_order_acquire);
		std::size_t drawn = 0, rows = 0, inRow = 0; // the most any column of a row drew
		for (std::size_t i = 0; i < m_bands.size(); ++i)
		{
			if (i == 0 || m_bands[i - 1].top != m_bands[i].top)
			{
				drawn += inRow;
				inRow = 0;
				++rows;
			}
			inRow = std::max(inRow, m_bands[i].drawn);
		}
		drawn += inRow;
		return chunks == 0 ? 1 : static_cast<double>(drawn) / static_cast<double>(chunks * rows);
	}

	// The chunks handed over, after Finish.
	std::vector<std::unique_ptr<DisplayList>> TakeChunks()
	{
		m_chunks.resize(m_published.load(std::memory_order_acquire));
		return std::move(m_chunks);
	}

private:
	struct Band
	{
		int top = 0, bottom = 0, left = 0, right = 0;
		std::size_t next = 0; // the first chunk not drawn yet
		bool busy = false;
		bool saved = false; // its rows are kept in m_before
		double seconds = 0;
		std::size_t lastDrawn = 0; // one past the last chunk it drew
		std::size_t drawn = 0;     // chunks it drew
		// A column's own pixels: its rows over the surface's whole width
		// (each chunk draws on the part it needs), taken from the frame's
		// pool when it first draws.
		std::vector<unsigned char>* own = nullptr;
	};

	// Copies a band's columns of its rows between two images of the
	// surface's layout, each given by its first row.
	void CopyColumns(const unsigned char* from, unsigned char* to, const Band& band) const
	{
		const std::size_t left = static_cast<std::size_t>(band.left) * kPixelBytes;
		const std::size_t width = static_cast<std::size_t>(band.right - band.left) * kPixelBytes;
		for (int row = 0; row < band.bottom - band.top; ++row)
		{
			const std::size_t at = static_cast<std::size_t>(row) * m_image.stride + left;
			std::copy(from + at, from + at + width, to + at);
		}
	}

	// Tells the workers waiting for work that there may be some: a chunk, a
	// band set free, the frame's end.
	void Signal()
	{
		m_events.fetch_add(1, std::memory_order_release);
		m_events.notify_all();
	}

	// Moves a free band past the chunks that do not reach its rows.
	void SkipUnreached(Band& band, std::size_t chunks) const
	{
		while (band.next < chunks &&
		       !m_chunks[band.next]->Reaches(band.top - m_image.originY, band.bottom - m_image.originY,
		                                     band.left - m_image.originX, band.right - m_image.originX))
			++band.next;
	}

	// The free band furthest behind that has a chunk to draw.
	Band* Claimable()
	{
		const std::size_t chunks = m_published.load(std::memory_order_acquire);
		Band* best = nullptr;
		for (Band& band : m_bands)
		{
			if (band.busy)
				continue;
			SkipUnreached(band, chunks);
			if (band.next < chunks && (!best || band.next < best->next))
				best = &band;
		}
		return best;
	}

	bool AllDrawn() const
	{
		const std::size_t chunks = m_published.load(std::memory_order_acquire);
		return std::all_of(m_bands.begin(), m_bands.end(),
		                   [chunks](const Band& band) { return !band.busy && band.next == chunks; });
	}

	void Work()
	{
		DisplayList::Scratch scratch;
		for (;;)
		{
			const unsigned seen = m_events.load(std::memory_order_acquire);
			Band* band = nullptr;
			const DisplayList* chunk = nullptr;
			bool save = false;
			{
				std::lock_guard lock(m_mutex);
				band = Claimable();
				if (!band && m_closed && AllDrawn())
					break;
				if (band)
				{
					band->busy = true;
					chunk = m_chunks[band->next].get();
					save = !band->saved;
					band->saved = true;
				}
			}
			if (!band)
			{
				m_events.wait(seen, std::memory_order_acquire);
				continue;
			}
			const auto start = std::chrono::steady_clock::now();
			try
			{
				Draw(*band, *chunk, save, scratch);
			}
			catch (...)
			{ // memory ran out in a band: the frame is drawn at once instead
				m_failed = true;
			}
			const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
			bool more = false;
			{
				std::lock_guard lock(m_mutex);
				band->seconds += took.count();
				band->lastDrawn = band->next + 1;
				++band->drawn;
				band->busy = false;
				more = ++band->next < m_published.load(std::memory_order_acquire);
			}
			if (more)
				Signal(); // the band may be another worker's to take
		}
		Signal(); // the others waiting see the frame drawn
	}

	void Draw(Band& band, const DisplayList& chunk, bool save, DisplayList::Scratch& scratch)
	{
		unsigned char* const rows = m_image.pixels + static_cast<std::size_t>(band.top) * m_image.stride;
		if (save)
			CopyColumns(rows, m_before.data() + static_cast<std::size_t>(band.top) * m_image.stride, band);
		if (band.own && band.own->empty())
		{
			band.own->resize(static_cast<std::size_t>(band.bottom - band.top) * m_image.stride);
			CopyColumns(rows, band.own->data(), band);
		}
		const double top = band.top - m_image.originY, bottom = band.bottom - m_image.originY;
		const double left = band.left - m_image.originX, right = band.right - m_image.originX;
		// A column draws over the columns its primitives reach, so that none
		// is cut at a side; its pixels beyond its own are never given back,
		// whatever they hold.
		int from = band.left, to = band.right;
		if (band.own)
		{
			double reachFrom = 0, reachTo = 0;
			chunk.ColumnsOf(top, bottom, left, right, reachFrom, reachTo);
			from = static_cast<int>(std::clamp(std::floor(reachFrom) + m_image.originX, 0.0, double(band.left)));
			to = static_cast<int>(
			    std::clamp(std::ceil(reachTo) + m_image.originX + 1, double(band.right), double(m_image.width)));
		}
		{
			BandDevice device(
			    m_caps, RowZero(band.own ? band.own->data() : rows, band.top, m_image.stride) + from * kPixelBytes,
			    m_image.stride, from, band.top, to, band.bottom, m_image.glyphs, m_prepare);
			chunk.Replay(device, top, bottom, left, right, scratch);
			if (!device.IsOk())
				m_failed = true;
		}
		if (band.own)
			CopyColumns(band.own->data(), rows, band);
	}

	const DeviceCaps& m_caps;
	const Image m_image;
	const std::function<void(cairo_t*)> m_prepare;
	std::vector<unsigned char>& m_before;
	std::vector<Band> m_bands;
	std::function<void(int)> m_work;
	bool m_started = false;
	std::atomic<bool> m_failed = false;
	std::mutex m_mutex;                 // guards the bands' progress, m_closed and growing m_chunks
	std::atomic<unsigned> m_events = 0; // counts Signal calls, for waiting on
	// The chunks' slots; the first m_published are handed over.
	std::vector<std::unique_ptr<DisplayList>> m_chunks = std::vector<std::unique_ptr<DisplayList>>(kChunkSlots);
	std::atomic<std::size_t> m_published = 0;
	bool m_closed = false;
};

BandedDevice::Frame::Frame() = default;
BandedDevice::Frame::~Frame() = default;

BandedDevice::BandedDevice(const DeviceCaps& caps)
    : CairoDevice(caps)
{
}

BandedDevice::~BandedDevice() = default;

BandedDevice::BandArea BandedDevice::Area() const
{
	Surface* s = Current();
	return {0, s ? cairo_image_surface_get_height(s->surface) : 0, 0,
	        0, s ? cairo_image_surface_get_width(s->surface) : 0,  0};
}

BandedDevice::BandSetup BandedDevice::BandContext() const
{
	return [](cairo_t*) {
	};
}

bool BandedDevice::Holding() const
{
	return m_frame && m_frame->holding;
}

void BandedDevice::StopHolding()
{
	DrawHeld();
	if (m_frame)
		m_frame->holding = false;
}

void BandedDevice::BeginFrame()
{
	if (!m_frame)
	{
		m_frame = std::make_unique<Frame>();
		m_frame->list.Reserve(kChunkPrimitives);
		// Every chunk asks again for the states it keeps: the spans of the
		// last few numbered states are kept for them.
		m_frame->plainSpan =
		    [this, recent = std::array<std::pair<unsigned long long, std::optional<DisplayList::LabelSpan>>, 8>{},
		     next = std::size_t{0}](const DrawState& state) mutable {
			    if (state.identity != 0)
				    for (const auto& [identity, span] : recent)
					    if (identity == state.identity)
						    return span;
			    std::optional<DisplayList::LabelSpan> span;
			    if (LabelReach reach; PlainLabelReach(state, reach))
			    {
				    span = DisplayList::LabelSpan{reach.top, reach.bottom, {}, reach.leftShare, reach.margin};
				    std::copy(reach.advances, reach.advances + span->advance.size(), span->advance.begin());
			    }
			    recent[next] = {state.identity, span};
			    next = (next + 1) % recent.size();
			    return span;
		    };
	}
	if (m_frame->depth++ == 0)
		m_frame->holding = Current() != nullptr && PaintWorkers() > 1;
}

void BandedDevice::EndFrame()
{
	if (!m_frame || m_frame->depth == 0)
		return;
	if (--m_frame->depth > 0)
		return;
	DrawHeld();
	m_frame->holding = false;
}

// A full chunk goes to the bands, or is drawn at once where they cannot draw.
void BandedDevice::Hold()
{
	Frame& frame = *m_frame;
	if (frame.list.Size() < kChunkPrimitives || HandOver(frame))
		return;
	DrawAtOnce(frame, frame.list);
	frame.list.Clear();
}

void BandedDevice::DrawHeld()
{
	if (!m_frame)
		return;
	Frame& frame = *m_frame;
	if ((frame.bands && !frame.list.Empty()) || frame.list.Size() >= kMinBandedPrimitives)
		HandOver(frame);
	if (frame.bands)
		FinishBands(frame);
	DrawAtOnce(frame, frame.list);
	frame.list.Clear();
}

void BandedDevice::DrawAtOnce(Frame& frame, const DisplayList& list)
{
	const bool holding = frame.holding;
	frame.holding = false; // what the list replays on this device is drawn
	list.ReplayAll(*this, frame.scratch);
	frame.holding = holding;
}

// Hands what the frame holds to the bands; false, keeping it, when they
// cannot draw. The bands start with the first chunk, on an image whose
// context draws (one in error draws nothing more: bands must not either),
// while no other frame's bands have the workers.
bool BandedDevice::HandOver(Frame& frame)
{
	if (!frame.bands)
	{
		Surface* s = Current();
		if (!s || cairo_status(s->cr) != CAIRO_STATUS_SUCCESS ||
		    cairo_surface_get_type(s->surface) != CAIRO_SURFACE_TYPE_IMAGE ||
		    cairo_image_surface_get_format(s->surface) != CAIRO_FORMAT_RGB24 || PaintWorkers() <= 1)
			return false;
		cairo_surface_flush(s->surface);
		const int height = cairo_image_surface_get_height(s->surface);
		const int width = cairo_image_surface_get_width(s->surface);
		const BandArea area = Area();
		const BandPainter::Image image{cairo_image_surface_get_data(s->surface),
		                               width,
		                               height,
		                               cairo_image_surface_get_stride(s->surface),
		                               std::clamp(area.top, 0, height),
		                               std::clamp(area.bottom, 0, height),
		                               area.originY,
		                               std::clamp(area.left, 0, width),
		                               std::clamp(area.right, 0, width),
		                               area.originX,
		                               ClipHoldsSurface(s->cr)};
		if (!image.pixels || image.right <= image.left || image.bottom - image.top < kMinBandRows)
			return false;
		frame.rows = {image.top, image.bottom};
		frame.columns = {image.left, image.right};
		const int columns = frame.reach < kColumnsBelowReach ? kColumns : 1;
		frame.bands = std::make_unique<BandPainter>(
		    m_caps, image, BandContext(), frame.before,
		    frame.cuts.Cut(image.top, image.bottom, PaintWorkers() * kBandsPerWorker / columns, kMinBandRows),
		    frame.columnCuts.Cut(image.left, image.right, columns, kMinColumnPixels), frame.columnPixels);
		if (!frame.bands->Started())
		{
			frame.bands.reset();
			return false;
		}
	}
	std::unique_ptr<DisplayList> chunk;
	if (frame.spare.empty())
	{
		chunk = std::make_unique<DisplayList>();
		chunk->Reserve(kChunkPrimitives);
	}
	else
	{
		chunk = std::move(frame.spare.back());
		frame.spare.pop_back();
	}
	std::swap(*chunk, frame.list);
	frame.bands->Add(std::move(chunk));
	return true;
}

// If any band's context failed (a primitive that cairo refuses, whose effect
// may depend on the band's extents), the rows are put back and the frame is
// drawn at once instead, so the picture and the device's status are exactly
// those of direct drawing.
void BandedDevice::FinishBands(Frame& frame)
{
	const bool drawn = frame.bands->Finish();
	if (drawn)
	{
		frame.cuts.Learn(frame.rows.first, frame.rows.second, frame.bands->Loads(true));
		frame.columnCuts.Learn(frame.columns.first, frame.columns.second, frame.bands->Loads(false));
		frame.reach = frame.bands->Reach();
	}
	else
		frame.bands->Restore();
	cairo_surface_mark_dirty(Current()->surface);
	for (std::unique_ptr<DisplayList>& chunk : frame.bands->TakeChunks())
	{
		if (!drawn)
			DrawAtOnce(frame, *chunk);
		chunk->Clear();
		frame.spare.push_back(std::move(chunk));
	}
	frame.bands.reset();
}

void BandedDevice::Polyline(const Figure& points, const DrawState& state)
{
	if (!m_frame || !m_frame->holding)
	{
		DrawingAtOnce();
		return CairoDevice::Polyline(points, state);
	}
	m_frame->list.Polyline(points, state);
	Hold();
}

void BandedDevice::Polygon(const Figure& points, const DrawState& state)
{
	if (!m_frame || !m_frame->holding)
	{
		DrawingAtOnce();
		return CairoDevice::Polygon(points, state);
	}
	m_frame->list.Polygon(points, state);
	Hold();
}

void BandedDevice::Rectangle(const Figure& corners, const DrawState& state)
{
	if (!m_frame || !m_frame->holding)
	{
		DrawingAtOnce();
		return CairoDevice::Rectangle(corners, state);
	}
	m_frame->list.Rectangle(corners, state);
	Hold();
}

void BandedDevice::Ellipse(const Figure& box, const DrawState& state)
{
	if (!m_frame || !m_frame->holding)
	{
		DrawingAtOnce();
		return CairoDevice::Ellipse(box, state);
	}
	m_frame->list.Ellipse(box, state);
	Hold();
}

void BandedDevice::Arc(const ArcFigure& arc, const DrawState& state)
{
	if (!m_frame || !m_frame->holding)
	{
		DrawingAtOnce();
		return CairoDevice::Arc(arc, state);
	}
	m_frame->list.Arc(arc, state);
	Hold();
}

void BandedDevice::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	if (!m_frame || !m_frame->holding)
	{
		DrawingAtOnce();
		return CairoDevice::FillRect(corners, brush, state);
	}
	m_frame->list.FillRect(corners, brush, state);
	Hold();
}

void BandedDevice::Text(const TextRun& run, const DrawState& state)
{
	if (!m_frame || !m_frame->holding)
	{
		DrawingAtOnce();
		return CairoDevice::Text(run, state);
	}
	const bool plain = run.dx.empty() && !run.clipped && text::IsPrintableAscii(run.utf8);
	m_frame->list.Text(run, state, plain ? &m_frame->plainSpan : nullptr);
	Hold();
}

void BandedDevice::SetPixel(const Figure& point, Colour colour, const DrawState& state)
{
	if (!m_frame || !m_frame->holding)
	{
		DrawingAtOnce();
		return CairoDevice::SetPixel(point, colour, state);
	}
	m_frame->list.SetPixel(point, colour, state);
	Hold();
}

} // namespace ziz
