// Frames of the image device: primitives kept in a display list and drawn
// in bands of pixel rows on the paint workers.
//
// Each band is a cairo image surface of its own over the band's rows of the
// image's pixels, with a device offset that keeps the image's coordinates,
// drawn through a CairoDevice of its own: the very primitives of direct
// drawing, so a band's pixels are the direct pixels of its rows. Bands share
// no cairo or Pango object but the image memory, each writing only its rows.
#include "../paint/worker_pool.h"
#include "cairo_surface.h"
#include "image_frame.h"

#include <algorithm>
#include <atomic>

namespace ziz
{
namespace
{

// Below this many primitives a frame costs less to draw at once than to
// hand to the workers: waking them and making a surface per band cost about
// 2 ms on 15 workers, as much as 1,500 primitives of a 3D model take.
constexpr std::size_t kMinBandedPrimitives = 2000;
// Bands per worker: more than one evens out rows that hold more of the
// drawing than others.
constexpr int kBandsPerWorker = 2;
// Bands thinner than this repeat too much of the labels that cross them.
constexpr int kMinBandRows = 32;

// A CairoDevice over rows [top, top + rows) of an RGB24 image's pixels.
class BandDevice : public CairoDevice
{
public:
	BandDevice(const DeviceCaps& caps, unsigned char* pixels, int width, int top, int rows, int stride)
	    : CairoDevice(caps)
	{
		cairo_surface_t* band = cairo_image_surface_create_for_data(pixels + static_cast<std::ptrdiff_t>(top) * stride,
		                                                            CAIRO_FORMAT_RGB24, width, rows, stride);
		cairo_surface_set_device_offset(band, 0, -top);
		Attach(std::make_unique<Surface>(band));
	}
};

} // namespace

void ImageDevice::BeginFrame()
{
	if (!m_frame)
		m_frame = std::make_unique<Frame>();
	if (m_frame->depth++ == 0)
		m_frame->holding = Current() != nullptr && PaintWorkers() > 1;
}

void ImageDevice::EndFrame()
{
	if (!m_frame || m_frame->depth == 0)
		return;
	if (--m_frame->depth > 0)
		return;
	DrawHeld();
	m_frame->holding = false;
}

void ImageDevice::DrawHeld()
{
	if (!m_frame || m_frame->list.Empty())
		return;
	Frame& frame = *m_frame;
	const bool holding = frame.holding;
	frame.holding = false; // what the list replays on this device is drawn
	// A context already in error draws nothing more: bands must not either.
	Surface* s = Current();
	if (s && cairo_status(s->cr) == CAIRO_STATUS_SUCCESS &&
	    cairo_image_surface_get_format(s->surface) == CAIRO_FORMAT_RGB24 && frame.list.Size() >= kMinBandedPrimitives &&
	    PaintWorkers() > 1)
		DrawBands(frame);
	else
		frame.list.ReplayAll(*this, frame.scratch);
	frame.list.Clear();
	frame.holding = holding;
}

// Each band keeps its rows as they were first; if any band's context fails
// (a primitive that cairo refuses, whose effect may depend on the band's
// extents), the rows are put back and the frame is drawn at once instead, so
// the picture and the device's status are exactly those of direct drawing.
void ImageDevice::DrawBands(Frame& frame)
{
	Surface* s = Current();
	cairo_surface_flush(s->surface);
	unsigned char* pixels = cairo_image_surface_get_data(s->surface);
	const int width = cairo_image_surface_get_width(s->surface);
	const int height = cairo_image_surface_get_height(s->surface);
	const int stride = cairo_image_surface_get_stride(s->surface);
	if (!pixels || width <= 0 || height < kMinBandRows)
	{
		frame.list.ReplayAll(*this, frame.scratch);
		return;
	}
	const int bands = std::clamp(std::min(PaintWorkers() * kBandsPerWorker, height / kMinBandRows), 1, height);
	frame.before.resize(static_cast<std::size_t>(height) * stride);
	std::atomic<bool> failed = false;
	paint::Run(bands, [&](int band) {
		const int top = static_cast<int>(static_cast<long long>(height) * band / bands);
		const int bottom = static_cast<int>(static_cast<long long>(height) * (band + 1) / bands);
		const std::size_t first = static_cast<std::size_t>(top) * stride;
		std::copy(pixels + first, pixels + static_cast<std::size_t>(bottom) * stride, frame.before.begin() + first);
		BandDevice device(m_caps, pixels, width, top, bottom - top, stride);
		DisplayList::Scratch scratch;
		frame.list.Replay(device, top, bottom, scratch);
		if (!device.IsOk())
			failed = true;
	});
	if (failed)
		std::copy(frame.before.begin(), frame.before.end(), pixels);
	cairo_surface_mark_dirty(s->surface);
	if (failed)
		frame.list.ReplayAll(*this, frame.scratch);
}

void ImageDevice::Polyline(const Figure& points, const DrawState& state)
{
	if (m_frame && m_frame->holding)
		m_frame->list.Polyline(points, state);
	else
		CairoDevice::Polyline(points, state);
}

void ImageDevice::Polygon(const Figure& points, const DrawState& state)
{
	if (m_frame && m_frame->holding)
		m_frame->list.Polygon(points, state);
	else
		CairoDevice::Polygon(points, state);
}

void ImageDevice::Rectangle(const Figure& corners, const DrawState& state)
{
	if (m_frame && m_frame->holding)
		m_frame->list.Rectangle(corners, state);
	else
		CairoDevice::Rectangle(corners, state);
}

void ImageDevice::Ellipse(const Figure& box, const DrawState& state)
{
	if (m_frame && m_frame->holding)
		m_frame->list.Ellipse(box, state);
	else
		CairoDevice::Ellipse(box, state);
}

void ImageDevice::Arc(const ArcFigure& arc, const DrawState& state)
{
	if (m_frame && m_frame->holding)
		m_frame->list.Arc(arc, state);
	else
		CairoDevice::Arc(arc, state);
}

void ImageDevice::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	if (m_frame && m_frame->holding)
		m_frame->list.FillRect(corners, brush, state);
	else
		CairoDevice::FillRect(corners, brush, state);
}

void ImageDevice::Text(const TextRun& run, const DrawState& state)
{
	if (m_frame && m_frame->holding)
		m_frame->list.Text(run, state);
	else
		CairoDevice::Text(run, state);
}

void ImageDevice::SetPixel(const Figure& point, Colour colour, const DrawState& state)
{
	if (m_frame && m_frame->holding)
		m_frame->list.SetPixel(point, colour, state);
	else
		CairoDevice::SetPixel(point, colour, state);
}

} // namespace ziz
