#include "LabelPlacement.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>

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

// Whether the segment a-b passes through the inside of the box.
bool SegmentCrosses(const ziz::DevicePoint& a, const ziz::DevicePoint& b, const SBox& box);

// Clips p-q to the box; false when nothing of it is inside (Liang-Barsky).
bool ClipSegment(ziz::DevicePoint& p, ziz::DevicePoint& q, const SBox& box)
{
	double t0 = 0, t1 = 1;
	const double dx = q.x - p.x, dy = q.y - p.y;
	const double pp[4] = {-dx, dx, -dy, dy};
	const double qq[4] = {p.x - box.l, box.r - p.x, p.y - box.t, box.b - p.y};
	for (int i = 0; i < 4; ++i)
	{
		if (!std::isfinite(qq[i]) || !std::isfinite(pp[i]))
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

bool SegmentCrosses(const ziz::DevicePoint& a, const ziz::DevicePoint& b, const SBox& box)
{
	ziz::DevicePoint p = a, q = b;
	return box.l < box.r && box.t < box.b && ClipSegment(p, q, box);
}

// Cells of a uniform grid over the device surface, each listing what reaches
// it (the boxes of the texts placed, or the indices of the lines), so that
// testing a box looks at its neighbourhood only. The cells at the sides take
// what lies beyond the surface.
template <typename T>
class CCellGrid
{
public:
	CCellGrid(double dWidth, double dHeight, double dCell)
	    : m_dCell(dCell)
	    , m_nColumns(std::max(1, static_cast<int>(std::ceil(dWidth / dCell)) + 2))
	    , m_nRows(std::max(1, static_cast<int>(std::ceil(dHeight / dCell)) + 2))
	    , m_cells(static_cast<size_t>(m_nColumns) * m_nRows)
	{
	}

	void Add(const SBox& box, const T& entry)
	{
		ForCells(box, [&](int x, int y) { m_cells[Index(x, y)].push_back(entry); });
	}

	template <typename F>
	void ForCells(const SBox& box, F f) const
	{
		const int x0 = Column(box.l), x1 = Column(box.r), y0 = Row(box.t), y1 = Row(box.b);
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				f(x, y);
	}

	const std::vector<T>& At(int x, int y) const { return m_cells[Index(x, y)]; }

private:
	int Column(double x) const { return std::clamp(static_cast<int>(std::floor(x / m_dCell)) + 1, 0, m_nColumns - 1); }
	int Row(double y) const { return std::clamp(static_cast<int>(std::floor(y / m_dCell)) + 1, 0, m_nRows - 1); }
	size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_nColumns + x; }

	double m_dCell;
	int m_nColumns, m_nRows;
	std::vector<std::vector<T>> m_cells;
};

// The frame's lines on a fine grid of the surface: each cell knows whether
// lines pass through it and of which unit, summed over rectangles of cells
// (summed-area tables), so that whether a box meets a line of another unit
// takes four lookups a table. A cell a line only grazes counts: texts keep a
// cell's width off other units' lines.
class CLineMask
{
	// The three tables side by side: a box's test reads four corners, each
	// of them once.
	struct SSums
	{
		std::uint64_t nSingle = 0, nMixed = 0, nHashes = 0;
	};

public:
	CLineMask(const std::vector<SSegment>& segments, double dWidth, double dHeight, double dCell)
	    : m_dCell(dCell)
	    , m_nColumns(std::max(1, static_cast<int>(std::ceil(dWidth / dCell)) + 2))
	    , m_nRows(std::max(1, static_cast<int>(std::ceil(dHeight / dCell)) + 2))
	{
		const size_t nCells = static_cast<size_t>(m_nColumns) * m_nRows;
		std::vector<std::uint64_t> owner(nCells, 0); // 0 none, kMixed several, else unit + 1
		const SBox surface{-dCell, -dCell, dWidth + dCell, dHeight + dCell};
		for (const SSegment& segment : segments)
		{
			ziz::DevicePoint p = segment.a, q = segment.b;
			if (!ClipSegment(p, q, surface))
				continue;
			ForCellsOn(p, q, [&](size_t n) {
				std::uint64_t& o = owner[n];
				const std::uint64_t mark = segment.nUnit == 0 ? kMixed : segment.nUnit + 1;
				o = (o == 0 || o == mark) ? mark : kMixed;
			});
		}
		// Tables of (m_nColumns + 1) x (m_nRows + 1): cells with lines of one
		// unit, cells with lines of several (or of the host), and the sum of
		// the one units' hashes.
		const size_t nStride = static_cast<size_t>(m_nColumns) + 1;
		m_sums.assign(nStride * (m_nRows + 1), SSums{});
		for (int y = 0; y < m_nRows; ++y)
			for (int x = 0; x < m_nColumns; ++x)
			{
				const std::uint64_t o = owner[static_cast<size_t>(y) * m_nColumns + x];
				const size_t n = (y + 1) * nStride + (x + 1);
				const size_t up = y * nStride + (x + 1), left = (y + 1) * nStride + x, diag = y * nStride + x;
				const bool bSingle = o != 0 && o != kMixed;
				SSums& sums = m_sums[n];
				sums.nSingle = m_sums[up].nSingle + m_sums[left].nSingle - m_sums[diag].nSingle + (bSingle ? 1 : 0);
				sums.nMixed = m_sums[up].nMixed + m_sums[left].nMixed - m_sums[diag].nMixed + (o == kMixed ? 1 : 0);
				sums.nHashes =
				    m_sums[up].nHashes + m_sums[left].nHashes - m_sums[diag].nHashes + (bSingle ? Hash(o) : 0);
			}
	}

	// Whether no line but those of nUnit passes through the box (0: no line).
	bool Free(const SBox& box, std::uint64_t nUnit) const
	{
		const int x0 = Column(box.l), x1 = Column(box.r) + 1;
		const int y0 = Row(box.t), y1 = Row(box.b) + 1;
		if (Sum(&SSums::nMixed, x0, y0, x1, y1) != 0)
			return false;
		const std::uint64_t nSingle = Sum(&SSums::nSingle, x0, y0, x1, y1);
		if (nSingle == 0)
			return true;
		// Every such cell is nUnit's exactly when their hashes add up to as
		// many of its hash.
		return nUnit != 0 && Sum(&SSums::nHashes, x0, y0, x1, y1) == nSingle * Hash(nUnit + 1);
	}

private:
	static constexpr std::uint64_t kMixed = ~std::uint64_t(0);

	// A 64-bit mix of a unit's mark (splitmix64's finaliser).
	static std::uint64_t Hash(std::uint64_t x)
	{
		x += 0x9E3779B97F4A7C15ull;
		x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
		x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
		return x ^ (x >> 31);
	}

	std::uint64_t Sum(std::uint64_t SSums::*pField, int x0, int y0, int x1, int y1) const
	{
		const size_t nStride = static_cast<size_t>(m_nColumns) + 1;
		return m_sums[y1 * nStride + x1].*pField - m_sums[y0 * nStride + x1].*pField -
		       m_sums[y1 * nStride + x0].*pField + m_sums[y0 * nStride + x0].*pField;
	}

	int Column(double x) const { return std::clamp(static_cast<int>(std::floor(x / m_dCell)) + 1, 0, m_nColumns - 1); }
	int Row(double y) const { return std::clamp(static_cast<int>(std::floor(y / m_dCell)) + 1, 0, m_nRows - 1); }

	// Calls f with the index of every cell the segment p-q passes through.
	template <typename F>
	void ForCellsOn(const ziz::DevicePoint& p, const ziz::DevicePoint& q, F f) const
	{
		int cx = Column(p.x), cy = Row(p.y);
		const int ex = Column(q.x), ey = Row(q.y);
		const double dx = q.x - p.x, dy = q.y - p.y;
		const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
		const double inf = std::numeric_limits<double>::infinity();
		// Cell c spans [(c - 1) * m_dCell, c * m_dCell).
		double tMaxX = dx != 0 ? ((cx - 1 + (sx > 0 ? 1 : 0)) * m_dCell - p.x) / dx : inf;
		double tMaxY = dy != 0 ? ((cy - 1 + (sy > 0 ? 1 : 0)) * m_dCell - p.y) / dy : inf;
		const double tDeltaX = dx != 0 ? m_dCell / std::fabs(dx) : inf;
		const double tDeltaY = dy != 0 ? m_dCell / std::fabs(dy) : inf;
		int nSteps = std::abs(ex - cx) + std::abs(ey - cy) + 2;
		while (nSteps-- > 0)
		{
			f(static_cast<size_t>(cy) * m_nColumns + cx);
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

	double m_dCell;
	int m_nColumns, m_nRows;
	std::vector<SSums> m_sums;
};

// A text's box at its own place, and what the placement knows of it.
struct SItem
{
	SBox box;
	SBox ownBox; // without the room around it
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

// A text's box at its own place, measured once: the box it is placed by and
// the box its own place is tested by.
struct SOwnBoxes
{
	SBox padded;
	SBox exact;
};

SOwnBoxes OwnBoxes(const SLabel& label, const ziz::Device& measure)
{
	const ziz::TextExtent ext = measure.MeasureText(label.run.utf8, label.State().font);
	const ziz::FontMetrics metrics = measure.GetFontMetrics(label.State().font);
	const ziz::TextAlign& align = label.State().textAlign;
	const ziz::DevicePoint& o = label.run.origin;
	double l = o.x;
	if (align.horizontal == ziz::HorizontalAlign::Center)
		l -= ext.cx / 2;
	else if (align.horizontal == ziz::HorizontalAlign::Right)
		l -= ext.cx;
	double t = o.y;
	if (align.vertical == ziz::VerticalAlign::Baseline)
		t -= metrics.ascent;
	else if (align.vertical == ziz::VerticalAlign::Bottom)
		t -= ext.cy;
	// A little room on each side of a text that moves: faces differ in
	// their widths, and values that touch read as one. The host's own texts
	// keep the boxes it laid them out by, a pixel in, so that touching is
	// allowed.
	const double padX = 0.2 * ext.cy, padY = 0.1 * ext.cy;
	return {{l - padX, t - padY, l + ext.cx + padX, t + ext.cy + padY}, {l + 1, t + 1, l + ext.cx - 1, t + ext.cy - 1}};
}

// The end of the member a diagram value stands at.
ziz::DevicePoint BasePoint(const ZizDraw::CLabelTag& tag)
{
	return tag.bStart ? ziz::DevicePoint{tag.dX1, tag.dY1} : ziz::DevicePoint{tag.dX2, tag.dY2};
}

// A diagram value with what groups it: its diagram (index and colour), the
// run its member belongs to, and its place along the run. (The library's
// containers hold its own types only and are sorted through pointers:
// standard templates instantiated over plain types, or its iterators'
// comparisons, would be exported with the library.)
struct SValue
{
	int nDiagram = 0;
	ziz::Colour clr = 0;
	int nRun = 0;
	double t = 0;
	int nLabel = 0;
	// Of its tag, held here so that the passes over the values stay in them.
	double dValue = 0;
	ziz::DevicePoint start, end; // its member's ends
	ziz::DevicePoint base;       // the end it stands at
	ziz::DevicePoint direction;  // its member's, of length 1
	bool bStart = false;
};

// An end of a member: its point, rounded, and the value that stands on it.
struct SEnd
{
	long x = 0, y = 0;
	int nValue = 0;
};

// Marks the extreme values of each diagram along each run of members: the
// members of one diagram (its index and colour) that meet end to end in one
// direction make a run; along it, a value at least as large (or as small)
// as its neighbours, and larger (smaller) than one of them, is an extreme,
// and so is a run's only value.
void MarkExtremes(const std::vector<SLabel>& labels, std::vector<SItem>& items)
{
	std::vector<SValue> values;
	for (size_t i = 0; i < labels.size(); ++i)
		if (labels[i].bTagged && labels[i].tag.nRole == ZizDraw::ELabelRole::Diagram && !items[i].bDuplicate &&
		    std::isfinite(labels[i].tag.dValue))
		{
			const ZizDraw::CLabelTag& tag = labels[i].tag;
			SValue v;
			v.nDiagram = tag.nDiagram;
			v.clr = labels[i].State().textColour;
			v.nLabel = static_cast<int>(i);
			v.dValue = tag.dValue;
			v.start = {tag.dX1, tag.dY1};
			v.end = {tag.dX2, tag.dY2};
			v.base = BasePoint(tag);
			v.bStart = tag.bStart != 0;
			const double dx = tag.dX2 - tag.dX1, dy = tag.dY2 - tag.dY1;
			const double len = std::hypot(dx, dy);
			v.direction = len > 0 ? ziz::DevicePoint{dx / len, dy / len} : ziz::DevicePoint{1.0, 0.0};
			values.push_back(v);
		}

	// Runs: the union of values whose members share an end, a diagram and a
	// direction.
	std::vector<int> parent(values.size());
	for (size_t k = 0; k < values.size(); ++k)
		parent[k] = static_cast<int>(k);
	auto find = [&](int k) {
		while (parent[k] != k)
			k = parent[k] = parent[parent[k]];
		return k;
	};
	std::vector<SEnd> ends;
	for (size_t k = 0; k < values.size(); ++k)
	{
		const SValue& v = values[k];
		ends.push_back({std::lround(v.start.x), std::lround(v.start.y), static_cast<int>(k)});
		ends.push_back({std::lround(v.end.x), std::lround(v.end.y), static_cast<int>(k)});
	}
	std::sort(ends.data(), ends.data() + ends.size(), [](const SEnd& a, const SEnd& b) {
		return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.nValue < b.nValue;
	});
	for (size_t first = 0; first < ends.size();)
	{
		size_t last = first + 1;
		while (last < ends.size() && ends[last].x == ends[first].x && ends[last].y == ends[first].y)
			++last;
		for (size_t a = first; a < last; ++a)
			for (size_t b = a + 1; b < last; ++b)
			{
				const SValue& va = values[ends[a].nValue];
				const SValue& vb = values[ends[b].nValue];
				const ziz::DevicePoint &da = va.direction, &db = vb.direction;
				if (va.nDiagram == vb.nDiagram && va.clr == vb.clr && std::fabs(da.x * db.y - da.y * db.x) < 0.02)
					parent[find(ends[b].nValue)] = find(ends[a].nValue);
			}
		first = last;
	}
	for (size_t k = 0; k < values.size(); ++k)
	{
		SValue& v = values[k];
		v.nRun = find(static_cast<int>(k));
		const ziz::DevicePoint d = values[v.nRun].direction;
		// A member's end value comes before the next member's start value at
		// their common node.
		v.t = d.x * v.base.x + d.y * v.base.y + (v.bStart ? 1e-3 : 0);
	}
	std::sort(values.data(), values.data() + values.size(), [](const SValue& a, const SValue& b) {
		return a.nRun != b.nRun ? a.nRun < b.nRun : a.t != b.t ? a.t < b.t : a.nLabel < b.nLabel;
	});
	for (size_t first = 0; first < values.size();)
	{
		size_t last = first + 1;
		while (last < values.size() && values[last].nRun == values[first].nRun)
			++last;
		auto valueOf = [&](size_t i) {
			return values[i].dValue;
		};
		for (size_t i = first; i < last; ++i)
		{
			const double v = valueOf(i);
			const double p = i > first ? valueOf(i - 1) : v, n = i + 1 < last ? valueOf(i + 1) : v;
			const bool bMax = v >= p && v >= n && (v > p || v > n);
			const bool bMin = v <= p && v <= n && (v < p || v < n);
			if (bMax || bMin || last - first == 1)
				items[values[i].nLabel].bExtreme = true;
		}
		first = last;
	}
}

// A text's identity for drawing it once: its text, place, alignment and
// colour.
struct SIdentity
{
	const std::string* pText;
	long x, y;
	unsigned nAlign;
	ziz::Colour clr;
	int nLabel;

	bool SameAs(const SIdentity& o) const
	{
		return x == o.x && y == o.y && nAlign == o.nAlign && clr == o.clr && *pText == *o.pText;
	}
	bool operator<(const SIdentity& o) const
	{
		if (x != o.x)
			return x < o.x;
		if (y != o.y)
			return y < o.y;
		if (nAlign != o.nAlign)
			return nAlign < o.nAlign;
		if (clr != o.clr)
			return clr < o.clr;
		const int c = pText->compare(*o.pText);
		return c != 0 ? c < 0 : nLabel < o.nLabel;
	}
};

// The alignment as one number to sort by.
unsigned AlignKey(const ziz::TextAlign& align)
{
	return static_cast<unsigned>(align.horizontal) * 3 + static_cast<unsigned>(align.vertical);
}

// Marks every text drawn before at the same point in the same way.
void MarkDuplicates(const std::vector<SLabel>& labels, std::vector<SItem>& items)
{
	std::vector<SIdentity> ids;
	ids.reserve(labels.size());
	for (size_t i = 0; i < labels.size(); ++i)
		ids.push_back({&labels[i].run.utf8, std::lround(labels[i].run.origin.x), std::lround(labels[i].run.origin.y),
		               AlignKey(labels[i].State().textAlign), labels[i].State().textColour, static_cast<int>(i)});
	std::sort(ids.data(), ids.data() + ids.size());
	for (size_t i = 1; i < ids.size(); ++i)
		if (ids[i].SameAs(ids[i - 1]))
			items[ids[i].nLabel].bDuplicate = true;
}

// Importance, requirement and direction of each text, and duplicates.
std::vector<SItem> Describe(const SPlacementRequest& request)
{
	const std::vector<SLabel>& labels = *request.pLabels;
	std::vector<SItem> items(labels.size());
	MarkDuplicates(labels, items);
	for (size_t i = 0; i < labels.size(); ++i)
	{
		const SLabel& label = labels[i];
		SItem& item = items[i];

		item.anchor = label.run.origin;
		item.nSideY = label.State().textAlign.vertical != ziz::VerticalAlign::Top ? -1 : 1;
		const ZizDraw::CLabelTag& tag = label.tag;
		if (label.bTagged && (tag.dX1 != tag.dX2 || tag.dY1 != tag.dY2))
		{
			const double len = std::hypot(tag.dX2 - tag.dX1, tag.dY2 - tag.dY1);
			item.dAlongX = (tag.dX2 - tag.dX1) / len;
			item.dAlongY = (tag.dY2 - tag.dY1) / len;
		}
		// Turned texts and texts clipped to a box stay as the host drew them.
		item.bTurned = label.State().font.escapement != 0 || label.run.clipped || label.run.opaqueBox;
		item.bFixed = !label.bTagged || item.bTurned;
		const SOwnBoxes boxes = OwnBoxes(label, *request.pMeasure);
		item.box = item.bFixed ? boxes.exact : boxes.padded;
		item.ownBox = boxes.exact;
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

	// Whether a leader from a to b passes through no text placed so far.
	bool LeaderFree(const ziz::DevicePoint& a, const ziz::DevicePoint& b) const
	{
		for (int n : m_kept)
			if (SegmentCrosses(a, b, m_placed[n]))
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

	// Most important first; among equals the larger values, then the order
	// of drawing.
	std::vector<SOrder> order;
	for (size_t i = 0; i < items.size(); ++i)
		if (!items[i].bDuplicate)
			order.push_back({items[i].nPriority, std::fabs(labels[i].tag.dValue), static_cast<int>(i)});
	std::sort(order.data(), order.data() + order.size(), [](const SOrder& a, const SOrder& b) {
		if (a.nPriority != b.nPriority)
			return a.nPriority > b.nPriority;
		if (a.dMagnitude != b.dMagnitude)
			return a.dMagnitude > b.dMagnitude;
		return a.nLabel < b.nLabel;
	});

	CPlacer placer(request, items.size(), dTextHeight);
	std::vector<ziz::DevicePoint> moves; // a text's places, as moves
	std::vector<char> retry;             // the places its own lines kept it from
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
		// stays so).
		const bool bOwnLinesTier = labels[n].tag.nRole == ZizDraw::ELabelRole::Diagram && !item.bFixed && nUnit != 0;
		retry.assign(moves.size(), 0);
		for (int nTier = 0; nTier < (bOwnLinesTier ? 2 : 1) && !placement.bKept; ++nTier)
			for (size_t k = 0; k < moves.size(); ++k)
			{
				const ziz::DevicePoint& move = moves[k];
				const SBox box = item.box.Moved(move.x, move.y);
				if (nTier == 0)
				{
					if (bOnSurface && !box.Inside(request.dWidth, request.dHeight))
						continue;
					if (!item.bFixed && !placer.FreeOfLines(box, 0))
					{
						retry[k] = 1;
						continue;
					}
				}
				else if (retry[k] == 0 || !placer.FreeOfLines(box, nUnit))
					continue;
				if (!placer.FreeOfTexts(box))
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
