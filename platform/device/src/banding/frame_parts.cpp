// A frame's long run of independent drawings (a host's unit list) recorded
// on the paint workers: each share of the items is drawn on a part device
// of its own, which records into display lists of its own; the lists then
// go to the bands in the items' order, after what the frame held before
// them, as chunks the painting thread would have handed over itself.
//
// The shares are the bands' help: a worker of the frame's bands (and the
// painting thread, which waits for the shares) takes a share before a band,
// and the shares go to the bands in order as they end, so that the bands
// draw the first shares while the last are being recorded.
#include "band_painter.h"
#include "banded_frame.h"
#include "worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

namespace ziz
{
namespace
{

// Shares per worker: more than one evens out units that draw more than
// others.
constexpr int kSharesPerWorker = 2;

// What a share of the items left: its primitives, in lists of at most
// kChunkPrimitives, and the exception that ended it early.
struct Share
{
	std::vector<std::unique_ptr<DisplayList>> lists;
	std::vector<std::unique_ptr<DisplayList>> spare; // lists of earlier frames, for their storage
	std::exception_ptr thrown;
};

// The device a share is drawn on: it records every primitive as the frame's
// own recording does, and measures, and answers for its capabilities, as
// the frame's device does (text is measured with the calling thread's own
// text engine, as on every thread).
class PartDevice final : public Device
{
public:
	PartDevice(const CairoDevice& frame, const DisplayList::PlainLabelSpan& plainSpan, Share& share)
	    : m_frame(frame)
	    , m_plainSpan(plainSpan)
	    , m_share(share)
	{
	}

	void Polyline(const Figure& points, const DrawState& state) override
	{
		Keep(Primitive::Of(PrimitiveKind::Polyline, points), state);
	}
	void Polygon(const Figure& points, const DrawState& state) override
	{
		Keep(Primitive::Of(PrimitiveKind::Polygon, points), state);
	}
	void Rectangle(const Figure& corners, const DrawState& state) override
	{
		Keep(Primitive::Of(PrimitiveKind::Rectangle, corners), state);
	}
	void Ellipse(const Figure& box, const DrawState& state) override
	{
		Keep(Primitive::Of(PrimitiveKind::Ellipse, box), state);
	}
	void Arc(const ArcFigure& arc, const DrawState& state) override { Keep(Primitive::OfArc(arc), state); }
	void FillRect(const Figure& corners, const BrushState& brush, const DrawState& state) override
	{
		Keep(Primitive::OfFill(corners, brush), state);
	}
	void Text(const TextRun& run, const DrawState& state) override { Keep(Primitive::OfText(run), state); }
	void SetPixel(const Figure& point, Colour colour, const DrawState& state) override
	{
		Keep(Primitive::OfPixel(point, colour), state);
	}
	TextExtent MeasureText(std::string_view utf8, const FontState& font) const override
	{
		return m_frame.MeasureText(utf8, font);
	}
	FontMetrics GetFontMetrics(const FontState& font) const override { return m_frame.GetFontMetrics(font); }
	const DeviceCaps& Caps() const override { return m_frame.Caps(); }

private:
	void Keep(const Primitive& p, const DrawState& state)
	{
		if (m_share.lists.empty() || m_share.lists.back()->Size() >= kChunkPrimitives)
		{
			if (m_share.spare.empty())
			{
				m_share.lists.push_back(std::make_unique<DisplayList>());
				m_share.lists.back()->Reserve(kChunkPrimitives);
			}
			else
			{
				m_share.lists.push_back(std::move(m_share.spare.back()));
				m_share.spare.pop_back();
			}
		}
		m_share.lists.back()->Add(p, state, IsPlainLabel(p) ? &m_plainSpan : nullptr);
	}

	const CairoDevice& m_frame;
	const DisplayList::PlainLabelSpan& m_plainSpan;
	Share& m_share;
};

} // namespace

bool BandedDevice::DrawParts(std::size_t count, const PartDrawing& draw)
{
	Frame* frame = m_frame.get();
	if (!frame || frame->depth == 0 || frame->stopped || count < 2 || !CanBand())
		return false;
	// What the frame holds goes to the bands first; without bands (another
	// frame's have the workers, or the surface is none they draw on) the
	// caller draws the items itself.
	if (!frame->bands && !StartBands(*frame))
		return false;
	if (!frame->recording)
		Record(true); // what the frame drew at once is on the surface, before the shares
	if (!frame->list.Empty())
		HandOver(*frame);
	const std::size_t shares = std::min(count, static_cast<std::size_t>(PaintWorkers()) * kSharesPerWorker);
	std::vector<Share> out(shares);
	for (std::size_t i = 0; !frame->spare.empty(); i = (i + 1) % shares)
	{
		out[i].spare.push_back(std::move(frame->spare.back()));
		frame->spare.pop_back();
	}
	// Each share as one piece of the bands' help: the workers (and this
	// thread) take the shares in turn, and as each ends, the shares ended
	// so far without a gap go to the bands in order; after a share that
	// raised an exception, none do.
	std::atomic<std::size_t> next = 0;
	std::mutex publishing;
	std::vector<char> ended(shares, 0);
	std::size_t published = 0;
	std::atomic<bool> stopped = false;
	std::exception_ptr thrown;
	const std::function<bool()> help = [&]() -> bool {
		const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
		if (i >= shares)
			return false;
		Share& share = out[i];
		if (!stopped.load(std::memory_order_relaxed))
			try
			{
				PartDevice device(*this, frame->plainSpan, share);
				draw(device, count * i / shares, count * (i + 1) / shares);
			}
			catch (...)
			{ // raised again on the painting thread, after the shares before it
				share.thrown = std::current_exception();
			}
		const std::lock_guard lock(publishing);
		ended[i] = 1;
		for (; published < shares && ended[published]; ++published)
		{
			Share& done = out[published];
			for (std::unique_ptr<DisplayList>& list : done.lists)
			{
				if (stopped)
				{
					list->Clear();
					frame->spare.push_back(std::move(list));
					continue;
				}
				frame->primitives += list->Size();
				frame->bands->Add(std::move(list));
			}
			for (std::unique_ptr<DisplayList>& list : done.spare)
				frame->spare.push_back(std::move(list));
			if (done.thrown && !stopped)
			{
				stopped.store(true, std::memory_order_relaxed);
				thrown = done.thrown;
			}
		}
		return true;
	};
	frame->bands->SetHelp(&help);
	while (help())
	{
	}
	frame->bands->ClearHelp(); // every share has ended, and gone to the bands
	if (thrown)
		std::rethrow_exception(thrown);
	return true;
}

} // namespace ziz
