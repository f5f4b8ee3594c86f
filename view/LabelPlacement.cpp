#include "LabelPlacement.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "LabelGeometry.h"
#include "LabelImportance.h"

namespace ZizLabels
{
namespace
{

// The places a text tries, as moves of its own box: its own; around its
// anchor on the side it is written to, at the anchor's height and a half
// step and a step farther off; beside the anchor; steps along its member;
// then farther off on its side.
// A frame whose texts would cover its surface several times over is dense:
// most of its texts find no place whatever they try, so each tries its own,
// the places beside its anchor and one step along its member.
void Candidates(const SItem& item, bool bDense, std::vector<ziz::DevicePoint>& moves)
{
	const SBox& box = item.box;
	const double w = box.Width(), h = box.Height();
	const double ax = item.anchor.x;
	const double gap = 0.25 * h;
	// Left sides of the box: its own, centred on the anchor, right of it, left of it.
	const double lefts[4] = {box.l, ax - w / 2, ax + gap, ax - gap - w};
	moves.clear();
	auto around = [&](int k) {
		for (double l : lefts)
			moves.push_back({l - box.l, item.nSideY * k * 0.5 * h});
	};
	for (int k = 0; k < (bDense ? 1 : 3); ++k)
		around(k);
	// Beside the anchor, its middle at the anchor's height.
	const double dMiddle = item.anchor.y - (box.t + box.b) / 2;
	moves.push_back({ax + gap - box.l, dMiddle});
	moves.push_back({ax - gap - w - box.l, dMiddle});
	// Along the member, both ways, on the side written to and a step off.
	const double step = std::max(h, 0.5 * w);
	if (bDense)
	{
		for (int sign : {1, -1})
			moves.push_back({sign * step * item.dAlongX, sign * step * item.dAlongY});
		return;
	}
	for (int j = 1; j <= 4; ++j)
		for (int sign : {1, -1})
			for (int k = 0; k < 2; ++k)
				moves.push_back(
				    {sign * j * step * item.dAlongX, sign * j * step * item.dAlongY + item.nSideY * k * 0.6 * h});
	for (int k = 3; k < 5; ++k)
		around(k);
}

class CPlacer
{
public:
	CPlacer(const SPlacementRequest& request, size_t nItems, double dTextHeight)
	    : m_texts(request.dWidth, request.dHeight, 2 * dTextHeight)
	    , m_lines(*request.pSegments, request.dWidth, request.dHeight, std::max(1.0, dTextHeight / 6))
	    , m_segmentCells(request.dWidth, request.dHeight, dTextHeight)
	    , m_placed(nItems)
	{
		// The lines by the cells of their boxes, for the exact tests.
		for (const SSegment& segment : *request.pSegments)
		{
			const SBox bounds{std::min(segment.a.x, segment.b.x), std::min(segment.a.y, segment.b.y),
			                  std::max(segment.a.x, segment.b.x), std::max(segment.a.y, segment.b.y)};
			if (std::isfinite(bounds.l) && std::isfinite(bounds.t) && std::isfinite(bounds.r) &&
			    std::isfinite(bounds.b))
				m_segmentCells.Add(bounds, segment);
		}
		// A reserved box stands as a text placed before any.
		if (request.pReserved != nullptr)
			for (const SReservedBox& reserved : *request.pReserved)
			{
				const SBox box{reserved.l, reserved.t, reserved.r, reserved.b};
				m_texts.Add(box, box);
				m_reserved.push_back(box);
			}
	}

	bool FreeOfReserved(const SBox& box) const
	{
		for (const SBox& reserved : m_reserved)
			if (reserved.Intersects(box))
				return false;
		return true;
	}

	// The cells hold the placed boxes themselves: a box met in two cells is
	// tested twice, which costs less than looking it up elsewhere.
	bool FreeOfTexts(const SBox& box) const
	{
		bool bFree = true;
		m_texts.ForCells(box, [&](int x, int y) {
			if (!bFree)
				return;
			for (const SBox& placed : m_texts.At(x, y))
				if (placed.Intersects(box))
				{
					bFree = false;
					return;
				}
		});
		return bFree;
	}

	// Exactly: whether no line of a unit other than nUnit (or of the host)
	// passes through the box.
	bool FreeOfOtherLines(const SBox& box, std::uint64_t nUnit) const
	{
		if (m_lines.Free(box, nUnit))
			return FreeOfLeaders(box);
		if (m_lines.SurelyCrossed(box, nUnit))
			return false;
		bool bFree = true;
		m_segmentCells.ForCells(box, [&](int x, int y) {
			if (!bFree)
				return;
			for (const SSegment& segment : m_segmentCells.At(x, y))
			{
				if ((nUnit == 0 || segment.nUnit != nUnit) && SegmentCrosses(segment.a, segment.b, box))
				{
					bFree = false;
					return;
				}
			}
		});
		return bFree && FreeOfLeaders(box);
	}

	bool FreeOfLeaders(const SBox& box) const
	{
		for (const SSegment& leader : m_leaders)
			if (SegmentCrosses(leader.a, leader.b, box))
				return false;
		return true;
	}

	bool FreeOfLines(const SBox& box, std::uint64_t nUnit) const
	{
		return m_lines.Free(box, nUnit) && FreeOfLeaders(box);
	}

	// Whether the lines leave the text a place at all: its own, or one of
	// its candidates, in either round. The lines do not move while texts are
	// placed (leaders only take room), so a text they leave no place is
	// left out whatever comes before it, and need not wait its turn.
	bool LinesLeaveRoom(const SItem& item, const std::vector<ziz::DevicePoint>& moves) const
	{
		if (FreeOfOtherLines(item.ownBox, item.nUnit))
			return true;
		const std::uint64_t nUnit = item.bDiagram && item.nUnit != 0 ? item.nUnit : 0;
		for (const ziz::DevicePoint& move : moves)
			if (m_lines.Free(item.box.Moved(move.x, move.y), nUnit))
				return true;
		return false;
	}

	// Whether a leader from a to b passes through no text placed so far.
	bool LeaderFree(const ziz::DevicePoint& a, const ziz::DevicePoint& b) const
	{
		for (int n : m_kept)
			if (SegmentCrosses(a, b, m_placed[n]))
				return false;
		for (const SBox& reserved : m_reserved)
			if (SegmentCrosses(a, b, reserved))
				return false;
		return true;
	}

	void Keep(int nItem, const SBox& box)
	{
		m_placed[nItem] = box;
		m_texts.Add(box, box);
		m_kept.push_back(nItem);
	}

	void KeepLeader(const ziz::DevicePoint& a, const ziz::DevicePoint& b) { m_leaders.push_back({a, b, 0}); }

private:
	CCellGrid<SBox> m_texts;
	CLineMask m_lines;
	CCellGrid<SSegment> m_segmentCells; // the lines by the cells their boxes reach
	std::vector<SBox> m_placed;
	std::vector<int> m_kept;
	std::vector<SSegment> m_leaders;
	std::vector<SBox> m_reserved;
};

// How many times over a dense frame's texts would cover its surface.
constexpr double kDenseCover = 3.0;

// A text's place in the order of placing.
struct SOrder
{
	int nPriority;
	double dMagnitude;
	int nLabel;
};

// The point of the box nearest to pt.
ziz::DevicePoint NearestOnBox(const SBox& box, const ziz::DevicePoint& pt)
{
	return {std::clamp(pt.x, box.l, box.r), std::clamp(pt.y, box.t, box.b)};
}

} // namespace

std::vector<SPlacement> PlaceLabels(const SPlacementRequest& request)
{
	const std::vector<SLabel>& labels = *request.pLabels;
	std::vector<SItem> items = Describe(request);
	std::vector<SPlacement> placements(labels.size());

	// Grids sized by the texts' height on average.
	double dHeights = 0, dAreas = 0;
	for (const SItem& item : items)
	{
		dHeights += item.box.Height();
		if (!item.bDuplicate)
			dAreas += item.box.Height() * item.box.Width();
	}
	const bool bDense = dAreas > kDenseCover * request.dWidth * request.dHeight;
	const double dTextHeight = std::max(4.0, dHeights / static_cast<double>(std::max<size_t>(1, items.size())));

	CPlacer placer(request, items.size(), dTextHeight);
	std::vector<ziz::DevicePoint> moves; // a text's places, as moves
	// Most important first; among equals the larger values, then the order
	// of drawing. The host's texts and required ones always take their turn;
	// the others only when the lines leave them room.
	std::vector<SOrder> order;
	for (size_t i = 0; i < items.size(); ++i)
	{
		const SItem& item = items[i];
		if (item.bDuplicate)
			continue;
		SPlacement& placement = placements[i];
		placement.nPriority = item.nPriority;
		placement.bRequired = item.bRequired;
		placement.bExtreme = item.bExtreme;
		if (!item.bFixed && !item.bRequired)
		{
			Candidates(item, bDense, moves);
			if (!placer.LinesLeaveRoom(item, moves))
				continue;
		}
		order.push_back({item.nPriority, std::fabs(labels[i].tag.dValue), static_cast<int>(i)});
	}
	std::sort(order.data(), order.data() + order.size(), [](const SOrder& a, const SOrder& b) {
		if (a.nPriority != b.nPriority)
			return a.nPriority > b.nPriority;
		if (a.dMagnitude != b.dMagnitude)
			return a.dMagnitude > b.dMagnitude;
		return a.nLabel < b.nLabel;
	});

	std::vector<char> retry; // the places its own lines kept it from
	for (size_t nOrder = 0; nOrder < order.size(); ++nOrder)
	{
		// The texts come in their order of importance, from all over the
		// frame: ask for those a few ahead while this one is placed.
		constexpr size_t kAhead = 8;
		if (nOrder + kAhead < order.size())
		{
			const int nNext = order[nOrder + kAhead].nLabel;
			__builtin_prefetch(&items[nNext]);
			__builtin_prefetch(&placements[nNext]);
		}
		const int n = order[nOrder].nLabel;
		const SItem& item = items[n];
		SPlacement& placement = placements[n];
		// The host's own texts stand where they are drawn, free of each
		// other; one that meets another moves or is left out, lines or not.
		// A turned one stays whatever it meets, but not under a reserved box.
		if (item.bTurned && !placer.FreeOfReserved(item.box))
			continue;
		if (item.bFixed && (item.bTurned || placer.FreeOfTexts(item.box)))
		{
			placement.bKept = true;
			placer.Keep(n, item.box);
			continue;
		}
		const bool bOnSurface = item.box.Inside(request.dWidth, request.dHeight);
		const std::uint64_t nUnit = item.nUnit;
		// Its own place, as its unit wrote it, when no text and no line of
		// another unit runs through it (tested exactly); else a place clear
		// of every line, and at last, for a diagram's value, one that only
		// its own diagram reaches (it meets the value at its corner).
		if (!item.bFixed && placer.FreeOfTexts(item.box) && placer.FreeOfOtherLines(item.ownBox, nUnit))
		{
			placement = {true, 0, 0, false, {}, {}, item.nPriority, item.bRequired, item.bExtreme};
			placer.Keep(n, item.box);
			continue;
		}
		Candidates(item, bDense, moves);
		// First clear of every line; then, for a diagram's value, the places
		// only its own unit's lines kept it from (nothing else changes
		// between the two rounds, so a place off the surface or on a text
		// stays so). The texts are tested before the lines: in a dense
		// frame most places lie on a text, and the texts' cells are few.
		const bool bOwnLinesTier = item.bDiagram && !item.bFixed && nUnit != 0;
		retry.assign(moves.size(), 0);
		for (int nTier = 0; nTier < (bOwnLinesTier ? 2 : 1) && !placement.bKept; ++nTier)
			for (size_t k = 0; k < moves.size(); ++k)
			{
				const ziz::DevicePoint& move = moves[k];
				const SBox box = item.box.Moved(move.x, move.y);
				if (nTier == 0)
				{
					if ((bOnSurface && !box.Inside(request.dWidth, request.dHeight)) || !placer.FreeOfTexts(box))
						continue;
					if (!item.bFixed && !placer.FreeOfLines(box, 0))
					{
						retry[k] = 1; // free of texts, not of lines
						continue;
					}
				}
				else if (retry[k] == 0 || !placer.FreeOfLines(box, nUnit))
					continue;
				placement = {true, move.x, move.y, false, {}, {}, item.nPriority, item.bRequired, item.bExtreme};
				placer.Keep(n, box);
				break;
			}
		if (placement.bKept || !item.bRequired)
			continue;
		// A required text farther off, on rings about its anchor, with a
		// leader: free of lines and its leader of texts where that can be,
		// else its leader free of texts, else itself free of texts only.
		const double h = item.box.Height(), w = item.box.Width();
		for (int nPass = 0; nPass < 3 && !placement.bKept; ++nPass)
			for (int ring = 1; ring <= 12 && !placement.bKept; ++ring)
				for (int k = 0; k < 16; ++k)
				{
					const double a = k * 3.14159265358979 / 8;
					const double r = ring * 0.9 * h + 0.5 * w;
					const double cx = item.anchor.x + r * std::cos(a), cy = item.anchor.y + r * std::sin(a);
					const SBox box{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
					const ziz::DevicePoint ptTo = NearestOnBox(box, item.anchor);
					if ((bOnSurface && !box.Inside(request.dWidth, request.dHeight)) || !placer.FreeOfTexts(box) ||
					    (nPass == 0 && !placer.FreeOfLines(box, nUnit)) ||
					    (nPass < 2 && !placer.LeaderFree(item.anchor, ptTo)))
						continue;
					placement = {true, box.l - item.box.l, box.t - item.box.t, true,         item.anchor,
					             ptTo, item.nPriority,     item.bRequired,     item.bExtreme};
					placer.Keep(n, box);
					placer.KeepLeader(item.anchor, ptTo);
					break;
				}
	}
	return placements;
}

} // namespace ZizLabels
