// A frame's long run of independent drawings (a host's unit list) recorded
// on the paint workers: each share of the items is drawn on a part device
// of its own, which records into display lists of its own; the lists then
// go to the bands in the items' order, after what the frame held before
// them, as chunks the painting thread would have handed over itself.
//
// The workers first record the shares, then draw the bands: a frame whose
// bands already run finishes them before its shares are recorded (the
// workers are one pool), so that the order of the frame's primitives holds.
#include "band_painter.h"
#include "banded_frame.h"
#include "worker_pool.h"

#include <algorithm>
#include <exception>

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
	const std::size_t shares = std::min(count, static_cast<std::size_t>(PaintWorkers()) * kSharesPerWorker);
	// The workers are free for the shares once the bands of what the frame
	// handed over so far are drawn; what it holds stays, to go first.
	if (frame->bands)
		DrawHeld();
	std::vector<Share> out(shares);
	for (std::size_t i = 0; !frame->spare.empty(); i = (i + 1) % shares)
	{
		out[i].spare.push_back(std::move(frame->spare.back()));
		frame->spare.pop_back();
	}
	const std::function<void(int)> task = [&](int i) {
		Share& share = out[static_cast<std::size_t>(i)];
		PartDevice device(*this, frame->plainSpan, share);
		const std::size_t first = count * static_cast<std::size_t>(i) / shares;
		const std::size_t last = count * static_cast<std::size_t>(i + 1) / shares;
		try
		{
			draw(device, first, last);
		}
		catch (...)
		{ // raised again on the painting thread, after the shares before it
			share.thrown = std::current_exception();
		}
	};
	const bool started = paint::Start(static_cast<int>(shares), task);
	if (started)
		paint::Wait();
	for (Share& share : out)
		for (std::unique_ptr<DisplayList>& list : share.spare)
			frame->spare.push_back(std::move(list));
	if (!started) // another frame's bands have the workers
		return false;
	if (!frame->recording)
		Record(true); // what the frame drew at once is on the surface, before the shares
	std::exception_ptr thrown;
	if (!frame->list.Empty())
	{
		std::unique_ptr<DisplayList> held = std::make_unique<DisplayList>();
		if (!frame->spare.empty())
		{
			held = std::move(frame->spare.back());
			frame->spare.pop_back();
		}
		std::swap(*held, frame->list);
		HandOverPart(*frame, std::move(held));
	}
	for (Share& share : out)
	{
		if (thrown)
		{
			for (std::unique_ptr<DisplayList>& list : share.lists)
			{
				list->Clear();
				frame->spare.push_back(std::move(list));
			}
			continue;
		}
		for (std::unique_ptr<DisplayList>& list : share.lists)
		{
			frame->primitives += list->Size();
			HandOverPart(*frame, std::move(list));
		}
		thrown = share.thrown;
	}
	if (thrown)
		std::rethrow_exception(thrown);
	return true;
}

// A list of the frame's primitives to the bands, or drawn at once where they
// cannot draw.
void BandedDevice::HandOverPart(Frame& frame, std::unique_ptr<DisplayList> chunk)
{
	if (!chunk->Empty() && (frame.bands || StartBands(frame)))
	{
		frame.bands->Add(std::move(chunk));
		return;
	}
	DrawAtOnce(*chunk);
	chunk->Clear();
	frame.spare.push_back(std::move(chunk));
}

} // namespace ziz
