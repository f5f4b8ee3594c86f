#include "LabelImportance.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ZizLabels
{
namespace
{

// std::lround without the call: the nearest whole number, halves away from
// zero. The truncation and the fraction are exact below 2^52, where doubles
// have fractions at all.
long RoundToLong(double x)
{
	if (!(std::fabs(x) < 4503599627370496.0))
		return std::lround(x);
	const long n = static_cast<long>(x);
	const double f = x - static_cast<double>(n);
	return f >= 0.5 ? n + 1 : f <= -0.5 ? n - 1 : n;
}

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

// Sorts the ends by their point, then their value. Points of a surface (and
// well beyond it) and the values of a frame fit one 64-bit key each, which
// sorts much faster than the ends themselves.
void SortEnds(std::vector<SEnd>& ends)
{
	constexpr long kReach = 1L << 20;
	const bool bKeys =
	    ends.size() < (size_t(1) << 23) && std::all_of(ends.data(), ends.data() + ends.size(), [](const SEnd& e) {
		    return e.x > -kReach && e.x < kReach && e.y > -kReach && e.y < kReach;
	    });
	if (!bKeys)
	{
		std::sort(ends.data(), ends.data() + ends.size(), [](const SEnd& a, const SEnd& b) {
			return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.nValue < b.nValue;
		});
		return;
	}
	// x in bits 43-63, y in 22-42, the value in 0-21 (a value has two ends).
	std::vector<std::uint64_t> keys;
	keys.reserve(ends.size());
	for (const SEnd& e : ends)
		keys.push_back((static_cast<std::uint64_t>(e.x + kReach) << 43) |
		               (static_cast<std::uint64_t>(e.y + kReach) << 22) | static_cast<std::uint64_t>(e.nValue));
	std::sort(keys.data(), keys.data() + keys.size(), [](std::uint64_t a, std::uint64_t b) { return a < b; });
	for (size_t i = 0; i < keys.size(); ++i)
		ends[i] = {static_cast<long>(keys[i] >> 43) - kReach,
		           static_cast<long>((keys[i] >> 22) & ((1u << 21) - 1)) - kReach,
		           static_cast<int>(keys[i] & ((1u << 22) - 1))};
}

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
		ends.push_back({RoundToLong(v.start.x), RoundToLong(v.start.y), static_cast<int>(k)});
		ends.push_back({RoundToLong(v.end.x), RoundToLong(v.end.y), static_cast<int>(k)});
	}
	SortEnds(ends);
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

	bool SameAs(const SIdentity& o) const
	{
		return x == o.x && y == o.y && nAlign == o.nAlign && clr == o.clr && *pText == *o.pText;
	}
	std::uint64_t Hash() const
	{
		std::uint64_t h = std::hash<std::string_view>()(*pText);
		for (const std::uint64_t n : {static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y),
		                              (static_cast<std::uint64_t>(nAlign) << 32) | clr})
			h = (h ^ n) * 0x9E3779B97F4A7C15ull + (h >> 29);
		return h;
	}
};

// The alignment as one number.
unsigned AlignKey(const ziz::TextAlign& align)
{
	return static_cast<unsigned>(align.horizontal) * 3 + static_cast<unsigned>(align.vertical);
}

// A slot of the table of identities: the first text of one, by its hash.
struct SIdentitySlot
{
	std::uint64_t nHash = 0;
	int nLabel = -1; // -1: free
};

// Marks every text drawn before at the same point in the same way: the first
// of each identity goes into a table (open addressing), the others find it.
void MarkDuplicates(const std::vector<SLabel>& labels, std::vector<SItem>& items)
{
	std::vector<SIdentity> ids;
	ids.reserve(labels.size());
	size_t nSlots = 16;
	while (nSlots < 2 * labels.size())
		nSlots *= 2;
	std::vector<std::uint64_t> hashes;
	hashes.reserve(labels.size());
	for (const SLabel& label : labels)
	{
		ids.push_back({&label.run.utf8, RoundToLong(label.run.origin.x), RoundToLong(label.run.origin.y),
		               AlignKey(label.State().textAlign), label.State().textColour});
		hashes.push_back(ids.back().Hash());
	}
	std::vector<SIdentitySlot> table(nSlots);
	for (size_t i = 0; i < labels.size(); ++i)
	{
		// The slots are all over the table: ask for those a few ahead.
		constexpr size_t kAhead = 16;
		if (i + kAhead < labels.size())
			__builtin_prefetch(&table[hashes[i + kAhead] & (nSlots - 1)]);
		const SIdentity& id = ids[i];
		const std::uint64_t nHash = hashes[i];
		for (size_t nSlot = nHash & (nSlots - 1);; nSlot = (nSlot + 1) & (nSlots - 1))
		{
			SIdentitySlot& slot = table[nSlot];
			if (slot.nLabel < 0)
			{
				slot = {nHash, static_cast<int>(i)};
				break;
			}
			if (slot.nHash == nHash && ids[slot.nLabel].SameAs(id))
			{
				items[i].bDuplicate = true;
				break;
			}
		}
	}
}

} // namespace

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
		item.nUnit = label.nUnit;
		item.bDiagram = label.bTagged && label.tag.nRole == ZizDraw::ELabelRole::Diagram;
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

} // namespace ZizLabels
