// A long drawing in shares on the paint workers (DrawInShares): each share
// on a DC of its own over a part device of the DC's frame, made with a copy
// of the DC's state, so that every share starts where the serial drawing
// would have started each of its items.
#include "gdi_table.h"

#include <ziz/dc.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

using namespace ziz::gdi;

namespace
{

// What a share's DC held when its drawing ended.
struct Left
{
	std::size_t first; // the share's first item
	DcState state;
	std::vector<DcState> saved;
	bool positionSet = false;
	bool thrown = false;
};

// A DC over `part` in the state of `source`: the objects it has selected,
// its mapping, colours, modes and position, and its saved states.
std::unique_ptr<Dc> CopyOf(const Dc& source, ziz::Device& part)
{
	auto dc = std::make_unique<Dc>();
	dc->device = std::shared_ptr<ziz::Device>(std::shared_ptr<ziz::Device>(), &part); // not owned
	dc->memory = source.memory;
	dc->minimumPenPixels = source.minimumPenPixels;
	dc->paperPenStyle = source.paperPenStyle;
	dc->state = source.state;
	dc->saved = source.saved;
	PublishSelection(*dc);
	return dc;
}

} // namespace

namespace ziz
{

BOOL DrawInShares(HDC hdc, std::size_t count, const std::function<void(HDC, std::size_t, std::size_t)>& draw)
{
	Dc* dc = FindDc(hdc);
	if (!dc || dc->filter || !draw)
		return FALSE;
	std::mutex leftMutex;
	std::vector<Left> left; // one per share, in the order they ended
	// Each share's DC is made and deleted on the thread that draws it; the
	// source DC is only read meanwhile.
	const Device::PartDrawing part = [&](Device& device, std::size_t first, std::size_t last) {
		HDC share = nullptr;
		// What the share's DC holds when it ends (the DC's own when none could
		// be made), and the DC gone.
		const auto keep = [&](bool thrown) {
			const Dc* drawn = share ? FindDc(share) : dc;
			Left mine{first, drawn->state, drawn->saved, drawn != dc && drawn->positionSet, thrown};
			if (share)
				RemoveDc(share);
			const std::lock_guard lock(leftMutex);
			left.push_back(std::move(mine));
		};
		try
		{
			share = AddDc(CopyOf(*dc, device));
			draw(share, first, last);
		}
		catch (...)
		{
			keep(true);
			throw;
		}
		keep(false);
	};
	// The DC goes on in the state the last share drawn left (the first that
	// raised an exception, else the last of all), and from the position the
	// last share that moved it left: the units leave the rest of a DC as
	// they found it, and a share that moved no position would have left the
	// one before it.
	const auto goOn = [&] {
		std::sort(left.begin(), left.end(), [](const Left& a, const Left& b) { return a.first < b.first; });
		auto end = std::find_if(left.begin(), left.end(), [](const Left& l) { return l.thrown; });
		if (end != left.end())
			++end;
		if (end == left.begin())
			return;
		const POINT position = dc->state.position;
		dc->state = std::prev(end)->state;
		dc->saved = std::prev(end)->saved;
		dc->state.position = position;
		for (auto l = left.begin(); l != end; ++l)
			if (l->positionSet)
				SetPosition(*dc, l->state.position);
		PublishSelection(*dc);
		StateChanged(*dc);
	};
	try
	{
		if (!Output(*dc).DrawParts(count, part))
			return FALSE;
	}
	catch (...)
	{
		goOn();
		throw;
	}
	goOn();
	return TRUE;
}

} // namespace ziz
