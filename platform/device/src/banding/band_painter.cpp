// The bands of a frame, drawn on the paint workers.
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
//
// Every band draws on pixels of its own and gives its rows back to the image
// once every band has drawn the whole frame (a failed frame gives nothing
// back, so the image is as it was). Its own pixels start a row above its
// first: cairo's scan converter takes a path's edges that come from above
// its clip into the clip's first row and samples that row rather than
// computing its coverage exactly as it does where the edges merely pass, so
// a clip starting at the band's first row would shade that row a few levels
// apart from direct drawing. Starting the clip a row higher on pixels no one
// sees keeps the band's first row as direct drawing has it.
//
// cairo cuts a stroke that reaches past a surface's left or right edge and
// antialiases what is left a level or two differently, along its whole
// length. A column therefore draws each chunk over its rows as wide as every
// primitive of the chunk that reaches it, and gives back only its own
// columns.
#include "band_painter.h"
#include "cairo/cairo_surface.h"
#include "cairo/glyph_compositor.h"
#include "worker_pool.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace ziz
{
namespace
{

constexpr std::size_t kPixelBytes = 4; // of an RGB24 surface

// A CairoDevice over the columns [left, right) of rows [top, bottom) of an
// RGB24 surface whose pixel (left, 0) is at `origin`, clipped to the rows
// from `clipTop` (top, or the spare row above it), its context prepared as
// the banded device says. Its surface starts at the
// image's row 0, clipped to the rows, rather than at the band's first row
// with a device offset: cairo computes a stroke's miter joins in double from
// device coordinates before rounding them to its fixed point, and a different
// origin rounds some a 256th of a pixel apart, which shades the whole next
// segment a level differently. So a band keeps the image's rows, and the
// columns it starts at (0 unless the device draws in an area of the image).
// `origin` is where row 0 would be; only the rows [clipTop, bottom) are
// touched. The glyph compositor and the thin-line drawer are held to the
// band's rows, and the compositor only where it draws directly (`glyphs`:
// the device's own clip holds the whole image).
class BandDevice : public CairoDevice
{
public:
	BandDevice(const DeviceCaps& caps, unsigned char* origin, int stride, int left, int clipTop, int top, int right,
	           int bottom, bool glyphs, const std::function<void(cairo_t*)>& prepare)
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
		cairo_rectangle(cr, left, clipTop, right - left, bottom - clipTop);
		cairo_clip(cr);
		cairo_set_matrix(cr, &prepared);
		Attach(std::move(surface));
	}
};

// Where row 0 of the pixels whose row `top` is at `first` would be. For a
// band's own pixels, which hold its rows only, that is before them: an
// address for cairo's arithmetic only, never read or written through, as
// the band's clip keeps every access to its rows.
unsigned char* RowZero(unsigned char* first, int top, int stride)
{
	return reinterpret_cast<unsigned char*>(reinterpret_cast<std::uintptr_t>(first) -
	                                        static_cast<std::uintptr_t>(top) * static_cast<std::uintptr_t>(stride));
}

} // namespace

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

void Render(CairoDevice& device, const Primitive& p, const DrawState& state)
{
	// Qualified calls: the cairo device's own drawing, whatever derives from it.
	switch (p.kind)
	{
	case PrimitiveKind::Polyline:
		return device.CairoDevice::Polyline(*p.figure, state);
	case PrimitiveKind::Polygon:
		return device.CairoDevice::Polygon(*p.figure, state);
	case PrimitiveKind::Rectangle:
		return device.CairoDevice::Rectangle(*p.figure, state);
	case PrimitiveKind::Ellipse:
		return device.CairoDevice::Ellipse(*p.figure, state);
	case PrimitiveKind::Arc:
		return device.CairoDevice::Arc(*p.arc, state);
	case PrimitiveKind::FillRect:
		return device.CairoDevice::FillRect(*p.figure, *p.brush, state);
	case PrimitiveKind::Text:
		return device.CairoDevice::Text(*p.text, state);
	case PrimitiveKind::Pixel:
		return device.CairoDevice::SetPixel(*p.figure, p.colour, state);
	}
}

BandPainter::BandPainter(const DeviceCaps& caps, Image image, std::function<void(cairo_t*)> prepare,
                         const std::vector<int>& rows, const std::vector<int>& columns,
                         std::vector<std::vector<unsigned char>>& pool)
    : m_caps(caps)
    , m_image(image)
    , m_prepare(std::move(prepare))
    , m_inColumns(columns.size() > 2)
{
	pool.resize(std::max(pool.size(), (rows.size() - 1) * (columns.size() - 1)));
	for (std::size_t row = 0; row + 1 < rows.size(); ++row)
		for (std::size_t column = 0; column + 1 < columns.size(); ++column)
		{
			Band& b = m_bands.emplace_back();
			b.top = rows[row];
			b.bottom = rows[row + 1];
			b.left = columns[column];
			b.right = columns[column + 1];
			b.first = b.top > 0 ? b.top - 1 : b.top;
			b.own = &pool[m_bands.size() - 1];
			b.own->clear(); // keeps its storage
		}
	// The bands tile the rows and columns they share: each pixel is one band's.
	assert(!m_bands.empty() && rows.front() == image.top && rows.back() == image.bottom);
	assert(columns.front() == image.left && columns.back() == image.right);
	m_work = [this](int) {
		Work();
	};
	m_started = paint::Start(PaintWorkers(), m_work);
}

BandPainter::~BandPainter()
{
	if (m_started && !m_closed)
		Finish();
}

void BandPainter::Add(std::unique_ptr<DisplayList> chunk)
{
	const std::size_t n = m_published.load(std::memory_order_relaxed);
	if (n < m_chunks.size())
		m_chunks[n] = std::move(chunk);
	else
	{
		MutexLock lock(m_mutex); // the workers read the slots under it
		m_chunks.resize(2 * n);
		m_chunks[n] = std::move(chunk);
	}
	m_published.store(n + 1, std::memory_order_release);
	Signal();
}

bool BandPainter::Finish()
{
	{
		MutexLock lock(m_mutex);
		m_closed = true;
	}
	Signal();
	const bool finished = paint::Wait();
	return finished && !m_failed;
}

std::vector<BandLoad> BandPainter::Loads(bool byRows) const
{
	MutexLock lock(m_mutex); // the workers are done: it costs nothing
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

double BandPainter::Reach() const
{
	MutexLock lock(m_mutex); // the workers are done: it costs nothing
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

std::vector<std::unique_ptr<DisplayList>> BandPainter::TakeChunks()
{
	m_chunks.resize(m_published.load(std::memory_order_acquire));
	return std::move(m_chunks);
}

void BandPainter::SetHelp(const std::function<bool()>* help)
{
	{
		MutexLock lock(m_mutex);
		m_help = help;
	}
	Signal();
}

void BandPainter::ClearHelp()
{
	for (;;)
	{
		const unsigned seen = m_events.load(std::memory_order_acquire);
		{
			MutexLock lock(m_mutex);
			m_help = nullptr;
			if (m_helping == 0)
				return;
		}
		m_events.wait(seen, std::memory_order_acquire);
	}
}

void BandPainter::CopyColumns(const unsigned char* from, unsigned char* to, const Band& band) const
{
	const std::size_t left = static_cast<std::size_t>(band.left) * kPixelBytes;
	const std::size_t width = static_cast<std::size_t>(band.right - band.left) * kPixelBytes;
	for (int row = 0; row < band.bottom - band.top; ++row)
	{
		const std::size_t at = static_cast<std::size_t>(row) * m_image.stride + left;
		std::copy(from + at, from + at + width, to + at);
	}
}

void BandPainter::Signal()
{
	m_events.fetch_add(1, std::memory_order_release);
	m_events.notify_all();
}

void BandPainter::SkipUnreached(Band& band, std::size_t chunks) const
{
	while (band.next < chunks &&
	       !m_chunks[band.next]->Reaches(band.top - m_image.originY, band.bottom - m_image.originY,
	                                     band.left - m_image.originX, band.right - m_image.originX))
		++band.next;
}

BandPainter::Band* BandPainter::Claimable()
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

bool BandPainter::AllDrawn() const
{
	const std::size_t chunks = m_published.load(std::memory_order_acquire);
	return std::all_of(m_bands.begin(), m_bands.end(),
	                   [chunks](const Band& band) { return !band.busy && band.next == chunks; });
}

BandPainter::Band* BandPainter::ToGiveBack()
{
	if (m_failed)
		return nullptr;
	auto band = std::find_if(m_bands.begin(), m_bands.end(), [](const Band& b) { return !b.given; });
	return band == m_bands.end() ? nullptr : &*band;
}

void BandPainter::Work()
{
	DisplayList::Scratch scratch;
	for (;;)
	{
		const unsigned seen = m_events.load(std::memory_order_acquire);
		Band* band = nullptr;
		const DisplayList* chunk = nullptr;
		bool giveBack = false;
		const std::function<bool()>* help = nullptr;
		{
			MutexLock lock(m_mutex);
			if (m_help)
			{
				help = m_help;
				++m_helping;
			}
		}
		if (help)
		{ // the help first: it makes the chunks
			const bool more = (*help)();
			{
				MutexLock lock(m_mutex);
				--m_helping;
				if (!more && m_help == help)
					m_help = nullptr;
			}
			Signal();
			continue;
		}
		{
			MutexLock lock(m_mutex);
			band = Claimable();
			// Once every band has drawn the whole frame, the workers give
			// the bands' rows back, each band's by one of them.
			if (!band && m_closed && AllDrawn())
			{
				band = ToGiveBack();
				if (!band)
					break;
				giveBack = true;
				band->given = true;
			}
			else if (band)
			{
				assert(!band->busy && band->next < m_published.load(std::memory_order_relaxed));
				band->busy = true;
				chunk = m_chunks[band->next].get();
			}
		}
		if (!band)
		{
			m_events.wait(seen, std::memory_order_acquire);
			continue;
		}
		if (giveBack)
		{
			if (!band->own->empty())
				CopyColumns(Own(*band), m_image.pixels + static_cast<std::size_t>(band->top) * m_image.stride, *band);
			continue;
		}
		const auto start = std::chrono::steady_clock::now();
		try
		{
			Draw(*band, *chunk, scratch);
		}
		catch (...)
		{ // memory ran out in a band: the frame is drawn at once instead
			m_failed = true;
		}
		const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
		bool more = false;
		{
			MutexLock lock(m_mutex);
			band->seconds += took.count();
			band->lastDrawn = band->next + 1;
			++band->drawn;
			band->busy = false;
			more = ++band->next < m_published.load(std::memory_order_acquire) || m_closed;
		}
		if (more)
			Signal(); // the band may be another worker's to take, or the frame drawn
	}
	Signal(); // the others waiting see the frame drawn
}

unsigned char* BandPainter::Own(const Band& band) const
{
	return band.own->data() + static_cast<std::size_t>(band.top - band.first) * m_image.stride;
}

void BandPainter::Draw(Band& band, const DisplayList& chunk, DisplayList::Scratch& scratch)
{
	if (band.own->empty())
	{
		band.own->resize(static_cast<std::size_t>(band.bottom - band.first) * m_image.stride);
		CopyColumns(m_image.pixels + static_cast<std::size_t>(band.top) * m_image.stride, Own(band), band);
	}
	const double top = band.top - m_image.originY, bottom = band.bottom - m_image.originY;
	const double left = band.left - m_image.originX, right = band.right - m_image.originX;
	// A column draws over the columns its primitives reach, so that none
	// is cut at a side; its pixels beyond its own are never given back,
	// whatever they hold.
	int from = band.left, to = band.right;
	if (m_inColumns)
	{
		double reachFrom = 0, reachTo = 0;
		chunk.ColumnsOf(top, bottom, left, right, reachFrom, reachTo);
		from = static_cast<int>(std::clamp(std::floor(reachFrom) + m_image.originX, 0.0, double(band.left)));
		to = static_cast<int>(
		    std::clamp(std::ceil(reachTo) + m_image.originX + 1, double(band.right), double(m_image.width)));
	}
	BandDevice device(m_caps, RowZero(band.own->data(), band.first, m_image.stride) + from * kPixelBytes,
	                  m_image.stride, from, band.first, band.top, to, band.bottom, m_image.glyphs, m_prepare);
	chunk.Replay([&device](const Primitive& p, const DrawState& state) { Render(device, p, state); }, top, bottom, left,
	             right, scratch);
	if (!device.IsOk())
		m_failed = true;
}

} // namespace ziz
