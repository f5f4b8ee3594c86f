// The frames of the banded devices: each primitive drawn at once, or
// recorded and drawn in bands of pixel rows on the paint workers
// (band_painter.cpp).
//
// The device takes its eight drawing calls as one Primitive (Take): while its
// frame records, the frame's display list keeps it; else Render, the cairo
// device's own drawing, draws it on the device's surface. What a frame
// recorded and the bands cannot draw is replayed through Render too: the
// device's public drawing calls are never entered again.
//
// A frame after one of fewer than kMinBandedPrimitives primitives is drawn
// at once (a small frame costs less so than banded), until it grows past
// that many; then it records the rest. The primitives drawn at once are on
// the surface before any the bands draw, so the order holds.
#include "band_painter.h"
#include "banded_frame.h"
#include "cairo/cairo_surface.h"
#include "cairo/label_reach.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace ziz
{
namespace
{

// Below this many primitives a frame costs less to draw at once than to
// hand to the workers: waking them and making a surface per band cost about
// 2 ms on 15 workers, as much as 1,500 primitives of a 3D model take.
constexpr std::size_t kMinBandedPrimitives = 2000;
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

// Whether cuts tile [from, to]: strictly rising from `from` to `to`, so that
// every row (or column) is in exactly one band.
[[maybe_unused]] bool SoundCuts(const std::vector<int>& cuts, int from, int to)
{
	return cuts.size() >= 2 && cuts.front() == from && cuts.back() == to && std::is_sorted(cuts.begin(), cuts.end()) &&
	       std::adjacent_find(cuts.begin(), cuts.end()) == cuts.end();
}

} // namespace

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
	return m_frame && m_frame->recording;
}

// Banding needs a surface and more than one worker.
bool BandedDevice::CanBand() const
{
	return Current() != nullptr && PaintWorkers() > 1;
}

void BandedDevice::Record(bool on)
{
	m_frame->recording = on;
	HoldingChanged(on);
}

void BandedDevice::StopHolding()
{
	DrawHeld();
	if (!m_frame)
		return;
	m_frame->stopped = m_frame->depth > 0; // the rest of this frame is drawn at once
	Record(false);
}

void BandedDevice::BeginFrame()
{
	if (!m_frame)
	{
		m_frame = std::make_unique<Frame>();
		m_frame->list.Reserve(kChunkPrimitives);
		m_frame->plainSpan = [this](const DrawState& state) {
			Surface* s = Current();
			cairo_matrix_t matrix{};
			if (s)
				cairo_get_matrix(s->cr, &matrix);
			return m_frame->PlainSpan(state, s, matrix, [&] {
				LabelReach reach;
				return PlainLabelReach(state, reach) ? std::optional(reach) : std::nullopt;
			});
		};
	}
	if (m_frame->depth++ > 0)
		return;
	m_frame->ForgetSpans();
	m_frame->primitives = 0;
	m_frame->stopped = false;
	Record(CanBand() && m_frame->lastPrimitives >= kMinBandedPrimitives);
}

void BandedDevice::EndFrame()
{
	if (!m_frame || m_frame->depth == 0)
		return;
	if (--m_frame->depth > 0)
		return;
	DrawHeld();
	m_frame->lastPrimitives = m_frame->primitives;
	Record(false);
}

ZIZ_RECORD_STEP void BandedDevice::Take(const Primitive& p, const DrawState& state)
{
	Frame* frame = m_frame.get();
	if (frame && frame->recording)
	{
		frame->list.Add(p, state, IsPlainLabel(p) ? &frame->plainSpan : nullptr);
		++frame->primitives;
		if (frame->list.Size() >= kChunkPrimitives)
			Hold();
		return;
	}
	DrawingAtOnce();
	Render(*this, p, state);
	// A frame that outgrows drawing at once records the rest.
	if (frame && frame->depth > 0 && !frame->stopped && ++frame->primitives == kMinBandedPrimitives && CanBand())
		Record(true);
}

// A full chunk goes to the bands, or is drawn at once where they cannot draw.
void BandedDevice::Hold()
{
	Frame& frame = *m_frame;
	if (HandOver(frame))
		return;
	DrawAtOnce(frame.list);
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
	DrawAtOnce(frame.list);
	frame.list.Clear();
}

void BandedDevice::DrawAtOnce(const DisplayList& list)
{
	if (list.Empty())
		return;
	DrawingAtOnce();
	list.ReplayAll([this](const Primitive& p, const DrawState& state) { Render(*this, p, state); }, m_frame->scratch);
}

// Hands what the frame holds to the bands; false, keeping it, when they
// cannot draw. The bands start with the first chunk, on an image whose
// context draws (one in error draws nothing more: bands must not either),
// while no other frame's bands have the workers.
bool BandedDevice::HandOver(Frame& frame)
{
	if (!frame.bands && !StartBands(frame))
		return false;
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

bool BandedDevice::StartBands(Frame& frame)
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
	const std::vector<int> rowCuts =
	    frame.cuts.Cut(image.top, image.bottom, PaintWorkers() * kBandsPerWorker / columns, kMinBandRows);
	const std::vector<int> columnCuts = frame.columnCuts.Cut(image.left, image.right, columns, kMinColumnPixels);
	// The bands tile the rows and columns they share, each pixel in one band.
	assert(SoundCuts(rowCuts, image.top, image.bottom));
	assert(SoundCuts(columnCuts, image.left, image.right));
	frame.bands = std::make_unique<BandPainter>(m_caps, image, BandContext(), rowCuts, columnCuts, frame.bandPixels);
	if (frame.bands->Started())
		return true;
	frame.bands.reset();
	return false;
}

// If any band's context failed (a primitive that cairo refuses, whose effect
// may depend on the band's extents), the image is left as it was and the frame is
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
		assert(frame.reach >= 0 && frame.reach <= 1);
	}
	cairo_surface_mark_dirty(Current()->surface);
	for (std::unique_ptr<DisplayList>& chunk : frame.bands->TakeChunks())
	{
		if (!drawn)
			DrawAtOnce(*chunk);
		chunk->Clear();
		frame.spare.push_back(std::move(chunk));
	}
	frame.bands.reset();
}

void BandedDevice::Polyline(const Figure& points, const DrawState& state)
{
	Take(Primitive::Of(PrimitiveKind::Polyline, points), state);
}

void BandedDevice::Polygon(const Figure& points, const DrawState& state)
{
	Take(Primitive::Of(PrimitiveKind::Polygon, points), state);
}

void BandedDevice::Rectangle(const Figure& corners, const DrawState& state)
{
	Take(Primitive::Of(PrimitiveKind::Rectangle, corners), state);
}

void BandedDevice::Ellipse(const Figure& box, const DrawState& state)
{
	Take(Primitive::Of(PrimitiveKind::Ellipse, box), state);
}

void BandedDevice::Arc(const ArcFigure& arc, const DrawState& state)
{
	Take(Primitive::OfArc(arc), state);
}

void BandedDevice::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	Take(Primitive::OfFill(corners, brush), state);
}

void BandedDevice::Text(const TextRun& run, const DrawState& state)
{
	Take(Primitive::OfText(run), state);
}

void BandedDevice::SetPixel(const Figure& point, Colour colour, const DrawState& state)
{
	Take(Primitive::OfPixel(point, colour), state);
}

} // namespace ziz
