#include "LabelPlacement.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <unordered_set>

namespace ZizLabels
{
namespace
{

struct SBox
{
	double l = 0, t = 0, r = 0, b = 0;
	double Width() const { return r - l; }
	double Height() const { return b - t; }
	SBox Moved(double dx, double dy) const { return {l + dx, t + dy, r + dx, b + dy}; }
	bool Intersects(const SBox& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
	bool Inside(double dWidth, double dHeight) const { return l >= 0 && t >= 0 && r <= dWidth && b <= dHeight; }
};

// Whether the segment a-b passes through the inside of the box (Liang-Barsky).
bool SegmentCrosses(const ziz::DevicePoint& a, const ziz::DevicePoint& b, const SBox& box)
{
	double t0 = 0, t1 = 1;
	const double dx = b.x - a.x, dy = b.y - a.y;
	const double p[4] = {-dx, dx, -dy, dy};
	const double q[4] = {a.x - box.l, box.r - a.x, a.y - box.t, box.b - a.y};
	for (int i = 0; i < 4; ++i)
	{
		if (p[i] == 0)
		{
			if (q[i] <= 0)
				return false;
			continue;
		}
		const double r = q[i] / p[i];
		if (p[i] < 0)
			t0 = std::max(t0, r);
		else
			t1 = std::min(t1, r);
		if (t0 > t1)
			return false;
	}
	return t0 < t1 || (t0 == t1 && q[0] > 0 && q[1] > 0 && q[2] > 0 && q[3] > 0);
}

// Cells of a uniform grid over the device surface, each listing the texts
// placed and the lines that reach it, so that testing a box looks at its
// neighbourhood only.
class CGrid
{
public:
	CGrid(double dWidth, double dHeight, double dCell)
	    : m_dCell(dCell)
	    , m_nColumns(std::max(1, static_cast<int>(std::ceil(dWidth / dCell)) + 2))
	    , m_nRows(std::max(1, static_cast<int>(std::ceil(dHeight / dCell)) + 2))
	    , m_dWidth(dWidth)
	    , m_dHeight(dHeight)
	    , m_texts(static_cast<size_t>(m_nColumns) * m_nRows)
	    , m_lines(static_cast<size_t>(m_nColumns) * m_nRows)
	{
	}

	void AddSegment(const ziz::DevicePoint& a, const ziz::DevicePoint& b, int nSegment)
	{
		ziz::DevicePoint p = a, q = b;
		if (!ClipToSurface(p, q))
			return;
		// Walk the cells the segment passes through.
		int cx = Column(p.x), cy = Row(p.y);
		const int ex = Column(q.x), ey = Row(q.y);
		const double dx = q.x - p.x, dy = q.y - p.y;
		const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
		const double inf = std::numeric_limits<double>::infinity();
		double tMaxX = dx != 0 ? ((CellEdge(cx + (sx > 0 ? 1 : 0))) - p.x) / dx : inf;
		double tMaxY = dy != 0 ? ((CellEdge(cy + (sy > 0 ? 1 : 0))) - p.y) / dy : inf;
		const double tDeltaX = dx != 0 ? m_dCell / std::fabs(dx) : inf;
		const double tDeltaY = dy != 0 ? m_dCell / std::fabs(dy) : inf;
		int nSteps = std::abs(ex - cx) + std::abs(ey - cy) + 2;
		while (nSteps-- > 0)
		{
			Lines(cx, cy).push_back(nSegment);
			if (cx == ex && cy == ey)
				break;
			if (tMaxX < tMaxY)
			{
				tMaxX += tDeltaX;
				cx = std::clamp(cx + sx, 0, m_nColumns - 1);
			}
			else
			{
				tMaxY += tDeltaY;
				cy = std::clamp(cy + sy, 0, m_nRows - 1);
			}
		}
	}

	void AddText(const SBox& box, int nText)
	{
		ForCells(box, [&](int x, int y) { Texts(x, y).push_back(nText); });
	}

	template <typename F>
	void ForCells(const SBox& box, F f) const
	{
		const int x0 = Column(box.l), x1 = Column(box.r), y0 = Row(box.t), y1 = Row(box.b);
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				f(x, y);
	}

	const std::vector<int>& TextsAt(int x, int y) const { return m_texts[Index(x, y)]; }
	const std::vector<int>& LinesAt(int x, int y) const { return m_lines[Index(x, y)]; }

private:
	// Column and row of a coordinate; the cells at the sides take what lies
	// beyond the surface.
	int Column(double x) const { return std::clamp(static_cast<int>(std::floor(x / m_dCell)) + 1, 0, m_nColumns - 1); }
	int Row(double y) const { return std::clamp(static_cast<int>(std::floor(y / m_dCell)) + 1, 0, m_nRows - 1); }
	double CellEdge(int nCell) const { return (nCell - 1) * m_dCell; }
	size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_nColumns + x; }
	std::vector<int>& Texts(int x, int y) { return m_texts[Index(x, y)]; }
	std::vector<int>& Lines(int x, int y) { return m_lines[Index(x, y)]; }

	// Clips p-q to the surface with a cell's margin; false when nothing is left.
	bool ClipToSurface(ziz::DevicePoint& p, ziz::DevicePoint& q) const
	{
		const SBox box{-m_dCell, -m_dCell, m_dWidth + m_dCell, m_dHeight + m_dCell};
		double t0 = 0, t1 = 1;
		const double dx = q.x - p.x, dy = q.y - p.y;
		const double pp[4] = {-dx, dx, -dy, dy};
		const double qq[4] = {p.x - box.l, box.r - p.x, p.y - box.t, box.b - p.y};
		for (int i = 0; i < 4; ++i)
		{
			if (!std::isfinite(qq[i]))
				return false;
			if (pp[i] == 0)
			{
				if (qq[i] < 0)
					return false;
				continue;
			}
			const double r = qq[i] / pp[i];
			if (pp[i] < 0)
				t0 = std::max(t0, r);
			else
				t1 = std::min(t1, r);
			if (t0 > t1)
				return false;
		}
		const ziz::DevicePoint start{p.x + t0 * dx, p.y + t0 * dy};
		q = {p.x + t1 * dx, p.y + t1 * dy};
		p = start;
		return true;
	}

	double m_dCell;
	int m_nColumns, m_nRows;
	double m_dWidth, m_dHeight;
	std::vector<std::vector<int>> m_texts;
	std::vector<std::vector<int>> m_lines;
};

// A text's box at its own place, and what the placement knows of it.
struct SItem
{
	SBox box;
	ziz::DevicePoint anchor;
	double dAlongX = 1, dAlongY = 0; // the member's direction on the device
	int nSideY = 1;                  // 1: written below its anchor, -1: above
	int nPriority = kPriorityName;
	bool bFixed = false;  // the host's: stays if it can, no line moves it
	bool bTurned = false; // stays whatever it meets
	bool bRequired = false;
	bool bExtreme = false;
	bool bDuplicate = false;
};

SBox OwnBox(const SLabel& label, const ziz::Device& measure)
{
	const ziz::TextExtent ext = measure.MeasureText(label.run.utf8, label.state.font);
	const ziz::FontMetrics metrics = measure.GetFontMetrics(label.state.font);
	const unsigned nAlign = label.state.textAlign;
	const ziz::DevicePoint& o = label.run.origin;
	double l = o.x;
	if ((nAlign & TA_CENTER) == TA_CENTER)
		l -= ext.cx / 2;
	else if (nAlign & TA_RIGHT)
		l -= ext.cx;
	double t = o.y;
	if ((nAlign & TA_BASELINE) == TA_BASELINE)
		t -= metrics.ascent;
	else if (nAlign & TA_BOTTOM)
		t -= ext.cy;
	// A little room on each side: faces differ in their widths, and values
	// that touch read as one.
	const double padX = 0.2 * ext.cy, padY = 0.1 * ext.cy;
	return {l - padX, t - padY, l + ext.cx + padX, t + ext.cy + padY};
}

// The end of the member a diagram value stands at.
ziz::DevicePoint BasePoint(const ZizDraw::CLabelTag& tag)
{
	return tag.bStart ? ziz::DevicePoint{tag.dX1, tag.dY1} : ziz::DevicePoint{tag.dX2, tag.dY2};
}

// Marks the extreme values of each diagram along each run of members: the
// members of one diagram (its index and colour) that meet end to end in one
// direction make a run; along it, a value at least as large (or as small)
// as its neighbours, and larger (smaller) than one of them, is an extreme,
// and so is a run's only value.
void MarkExtremes(const std::vector<SLabel>& labels, std::vector<SItem>& items)
{
	struct SValue
	{
		int nLabel;
		double t;
	};
	std::map<std::pair<int, ziz::Colour>, std::vector<int>> groups;
	for (size_t i = 0; i < labels.size(); ++i)
		if (labels[i].bTagged && labels[i].tag.nRole == ZizDraw::ELabelRole::Diagram && !items[i].bDuplicate &&
		    std::isfinite(labels[i].tag.dValue))
			groups[{labels[i].tag.nDiagram, labels[i].state.textColour}].push_back(static_cast<int>(i));

	for (auto& [key, members] : groups)
	{
		// Runs by union of values whose members share an end and a direction.
		std::vector<int> parent(members.size());
		std::iota(parent.begin(), parent.end(), 0);
		auto find = [&](int i) {
			while (parent[i] != i)
				i = parent[i] = parent[parent[i]];
			return i;
		};
		std::map<std::pair<long, long>, std::vector<int>> ends;
		for (size_t k = 0; k < members.size(); ++k)
		{
			const ZizDraw::CLabelTag& tag = labels[members[k]].tag;
			ends[{std::lround(tag.dX1), std::lround(tag.dY1)}].push_back(static_cast<int>(k));
			ends[{std::lround(tag.dX2), std::lround(tag.dY2)}].push_back(static_cast<int>(k));
		}
		auto direction = [&](int k) {
			const ZizDraw::CLabelTag& tag = labels[members[k]].tag;
			const double dx = tag.dX2 - tag.dX1, dy = tag.dY2 - tag.dY1;
			const double len = std::hypot(dx, dy);
			return len > 0 ? std::pair{dx / len, dy / len} : std::pair{1.0, 0.0};
		};
		for (auto& [pt, at] : ends)
			for (size_t j = 1; j < at.size(); ++j)
			{
				const auto [ax, ay] = direction(at[0]);
				const auto [bx, by] = direction(at[j]);
				if (std::fabs(ax * by - ay * bx) < 0.02)
					parent[find(at[j])] = find(at[0]);
			}
		std::map<int, std::vector<SValue>> runs;
		for (size_t k = 0; k < members.size(); ++k)
		{
			const auto [dx, dy] = direction(find(static_cast<int>(k)));
			const ziz::DevicePoint base = BasePoint(labels[members[k]].tag);
			// A member's end value comes before the next member's start value at
			// their common node.
			const double t = dx * base.x + dy * base.y + (labels[members[k]].tag.bStart ? 1e-3 : 0);
			runs[find(static_cast<int>(k))].push_back({members[k], t});
		}
		for (auto& [root, values] : runs)
		{
			std::sort(values.begin(), values.end(), [](const SValue& a, const SValue& b) { return a.t < b.t; });
			auto valueOf = [&](size_t i) { return labels[values[i].nLabel].tag.dValue; };
			for (size_t i = 0; i < values.size(); ++i)
			{
				const double v = valueOf(i);
				const bool bPrev = i > 0, bNext = i + 1 < values.size();
				const double p = bPrev ? valueOf(i - 1) : v, n = bNext ? valueOf(i + 1) : v;
				const bool bMax = v >= p && v >= n && (v > p || v > n);
				const bool bMin = v <= p && v <= n && (v < p || v < n);
				if (bMax || bMin || values.size() == 1)
					items[values[i].nLabel].bExtreme = true;
			}
		}
	}
}

// Importance, requirement and direction of each text, and duplicates.
std::vector<SItem> Describe(const SPlacementRequest& request)
{
	const std::vector<SLabel>& labels = *request.pLabels;
	std::vector<SItem> items(labels.size());
	std::set<std::tuple<std::string, long, long, unsigned, ziz::Colour>> seen;
	for (size_t i = 0; i < labels.size(); ++i)
	{
		const SLabel& label = labels[i];
		SItem& item = items[i];
		item.box = OwnBox(label, *request.pMeasure);
		item.anchor = label.run.origin;
		item.nSideY = (label.state.textAlign & TA_BOTTOM) != 0 ? -1 : 1;
		item.bDuplicate = !seen.insert({label.run.utf8, std::lround(label.run.origin.x), std::lround(label.run.origin.y),
		                                label.state.textAlign, label.state.textColour})
		                       .second;
		const ZizDraw::CLabelTag& tag = label.tag;
		if (label.bTagged && (tag.dX1 != tag.dX2 || tag.dY1 != tag.dY2))
		{
			const double len = std::hypot(tag.dX2 - tag.dX1, tag.dY2 - tag.dY1);
			item.dAlongX = (tag.dX2 - tag.dX1) / len;
			item.dAlongY = (tag.dY2 - tag.dY1) / len;
		}
		// Turned texts and texts clipped to a box stay as the host drew them.
		item.bTurned = label.state.font.escapement != 0 || label.run.clipped || label.run.opaqueBox;
		item.bFixed = !label.bTagged || item.bTurned;
		if (item.bFixed)
		{
			item.nPriority = kPriorityFixed;
			continue;
		}
		switch (tag.nRole)
		{
		case ZizDraw::ELabelRole::Host:
			item.nPriority = tag.nPriority;
			item.bRequired = tag.bRequired != 0;
			break;
		case ZizDraw::ELabelRole::Diagram:
			item.nPriority = kPriorityValue;
			break;
		case ZizDraw::ELabelRole::Load:
			item.nPriority = kPriorityLoad;
			break;
		case ZizDraw::ELabelRole::Number:
			item.nPriority = kPriorityNumber;
			break;
		default:
			item.nPriority = kPriorityName;
			break;
		}
	}
	MarkExtremes(labels, items);
	for (SItem& item : items)
		if (item.bExtreme)
		{
			item.nPriority = std::max(item.nPriority, kPriorityExtreme);
			item.bRequired = item.bRequired || request.bExtremesRequired;
		}
	return items;
}

// The places a text tries, as moves of its own box: its own; around its
// anchor on the side it is written to, at the anchor's height and a half
// step and a step farther off; beside the anchor; steps along its member;
// then farther off on its side.
std::vector<ziz::DevicePoint> Candidates(const SItem& item)
{
	const SBox& box = item.box;
	const double w = box.Width(), h = box.Height();
	const double ax = item.anchor.x;
	const double gap = 0.25 * h;
	// Left sides of the box: its own, centred on the anchor, right of it, left of it.
	const double lefts[4] = {box.l, ax - w / 2, ax + gap, ax - gap - w};
	std::vector<ziz::DevicePoint> moves;
	moves.reserve(40);
	auto around = [&](int k) {
		for (double l : lefts)
			moves.push_back({l - box.l, item.nSideY * k * 0.5 * h});
	};
	for (int k = 0; k < 3; ++k)
		around(k);
	// Beside the anchor, its middle at the anchor's height.
	const double dMiddle = item.anchor.y - (box.t + box.b) / 2;
	moves.push_back({ax + gap - box.l, dMiddle});
	moves.push_back({ax - gap - w - box.l, dMiddle});
	// Along the member, both ways, on the side written to and a step off.
	const double step = std::max(h, 0.5 * w);
	for (int j = 1; j <= 4; ++j)
		for (int sign : {1, -1})
			for (int k = 0; k < 2; ++k)
				moves.push_back({sign * j * step * item.dAlongX, sign * j * step * item.dAlongY + item.nSideY * k * 0.6 * h});
	for (int k = 3; k < 5; ++k)
		around(k);
	return moves;
}

class CPlacer
{
public:
	CPlacer(const SPlacementRequest& request, const std::vector<SItem>& items, double dCell)
	    : m_request(request)
	    , m_grid(request.dWidth, request.dHeight, dCell)
	{
		const std::vector<SSegment>& segments = *request.pSegments;
		for (size_t i = 0; i < segments.size(); ++i)
			m_grid.AddSegment(segments[i].a, segments[i].b, static_cast<int>(i));
		m_stamps.assign(segments.size(), 0);
		m_textStamps.assign(items.size(), 0);
	}

	bool FreeOfTexts(const SBox& box)
	{
		++m_nStamp;
		bool bFree = true;
		m_grid.ForCells(box, [&](int x, int y) {
			if (!bFree)
				return;
			for (int n : m_grid.TextsAt(x, y))
			{
				if (m_textStamps[n] == m_nStamp)
					continue;
				m_textStamps[n] = m_nStamp;
				if (m_placed[n].Intersects(box))
				{
					bFree = false;
					return;
				}
			}
		});
		return bFree;
	}

	bool FreeOfLines(const SBox& box, std::uint64_t nUnit)
	{
		const std::vector<SSegment>& segments = *m_request.pSegments;
		const SBox inner{box.l + 0.5, box.t + 0.5, box.r - 0.5, box.b - 0.5};
		++m_nStamp;
		bool bFree = true;
		m_grid.ForCells(box, [&](int x, int y) {
			if (!bFree)
				return;
			for (int n : m_grid.LinesAt(x, y))
			{
				if (m_stamps[n] == m_nStamp)
					continue;
				m_stamps[n] = m_nStamp;
				const SSegment& s = segments[n];
				if (nUnit != 0 && s.nUnit == nUnit)
					continue;
				if (SegmentCrosses(s.a, s.b, inner))
				{
					bFree = false;
					return;
				}
			}
		});
		return bFree;
	}

	void Keep(int nItem, const SBox& box)
	{
		m_placed[nItem] = box;
		m_grid.AddText(box, nItem);
	}

	std::vector<SBox> m_placed;

private:
	const SPlacementRequest& m_request;
	CGrid m_grid;
	std::vector<unsigned> m_stamps;
	std::vector<unsigned> m_textStamps;
	unsigned m_nStamp = 0;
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

	// Cells twice as high as the usual text.
	std::vector<double> heights;
	for (const SItem& item : items)
		heights.push_back(item.box.Height());
	std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
	const double dCell = std::max(8.0, 2 * heights[heights.size() / 2]);

	std::vector<int> order;
	for (size_t i = 0; i < items.size(); ++i)
		if (!items[i].bDuplicate)
			order.push_back(static_cast<int>(i));
	std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
		if (items[a].nPriority != items[b].nPriority)
			return items[a].nPriority > items[b].nPriority;
		return std::fabs(labels[a].tag.dValue) > std::fabs(labels[b].tag.dValue);
	});

	CPlacer placer(request, items, dCell);
	placer.m_placed.resize(items.size());
	for (int n : order)
	{
		const SItem& item = items[n];
		SPlacement& placement = placements[n];
		placement.nPriority = item.nPriority;
		placement.bRequired = item.bRequired;
		placement.bExtreme = item.bExtreme;
		// The host's own texts stand where they are drawn, free of each
		// other; one that meets another moves or is left out, lines or not.
		if (item.bFixed && (item.bTurned || placer.FreeOfTexts(item.box)))
		{
			placement.bKept = true;
			placer.Keep(n, item.box);
			continue;
		}
		const bool bOnSurface = item.box.Inside(request.dWidth, request.dHeight);
		const std::uint64_t nUnit = labels[n].nUnit;
		for (const ziz::DevicePoint& move : Candidates(item))
		{
			const SBox box = item.box.Moved(move.x, move.y);
			if ((bOnSurface && !box.Inside(request.dWidth, request.dHeight)) || !placer.FreeOfTexts(box) ||
			    (!item.bFixed && !placer.FreeOfLines(box, nUnit)))
				continue;
			placement = {true, move.x, move.y, false, {}, {}, item.nPriority, item.bRequired, item.bExtreme};
			placer.Keep(n, box);
			break;
		}
		if (placement.bKept || !item.bRequired)
			continue;
		// A required text farther off, on rings about its anchor, with a
		// leader; free of lines where that can be, else of texts only.
		const double h = item.box.Height(), w = item.box.Width();
		for (int nPass = 0; nPass < 2 && !placement.bKept; ++nPass)
			for (int ring = 1; ring <= 12 && !placement.bKept; ++ring)
				for (int k = 0; k < 16; ++k)
				{
					const double a = k * 3.14159265358979 / 8;
					const double r = ring * 0.9 * h + 0.5 * w;
					const double cx = item.anchor.x + r * std::cos(a), cy = item.anchor.y + r * std::sin(a);
					const SBox box{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
					if ((bOnSurface && !box.Inside(request.dWidth, request.dHeight)) || !placer.FreeOfTexts(box) ||
					    (nPass == 0 && !placer.FreeOfLines(box, nUnit)))
						continue;
					placement = {true, box.l - item.box.l, box.t - item.box.t, true, item.anchor,
					             NearestOnBox(box, item.anchor), item.nPriority, item.bRequired, item.bExtreme};
					placer.Keep(n, box);
					break;
				}
	}
	return placements;
}

} // namespace ZizLabels
