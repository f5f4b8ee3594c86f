#include "display_list.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>

namespace ziz
{
namespace
{

constexpr double kAll = std::numeric_limits<double>::quiet_NaN();
// How far a stroke can reach beyond its points: half the pen, and a miter of
// a thin pen up to cairo's limit of ten half-widths; plus a pixel of
// antialiasing.
double StrokeMargin(const PenState& pen)
{
	return 6 * std::max(1.0, pen.width) + 2;
}
// A single segment has no join: its caps (flat for thin pens, round for wide
// ones) reach half the pen beyond its points, which are moved half a pixel
// to pixel centres; antialiasing shades only pixels the pen covers. Half a
// pixel more is room for rounding.
double SegmentMargin(const PenState& pen)
{
	return std::max(1.0, pen.width) / 2 + 1;
}
// How far a label can reach above or below its reference point, in units of
// the font's device height: the cell (about 1.15 em for the label faces) with
// the alignment that puts it all on one side, with room for fallback faces
// that stand taller than the primary.
constexpr double kLabelReach = 2;
// Distinct states looked back over before a new one is kept: a unit's
// drawing takes turns between a few pens and its label state.
constexpr std::size_t kStateLookBack = 8;

// `lo` and `hi` widened by `margin`, or NaN for all when they are not finite.
void Span(double lo, double hi, double margin, double& from, double& to)
{
	if (std::isfinite(lo) && std::isfinite(hi))
	{
		from = lo - margin;
		to = hi + margin;
	}
}

ZIZ_RECORD_STEP PixelArea AreaOf(const DevicePoint* points, std::size_t count, double margin)
{
	PixelArea area;
	if (count == 0)
		return area;
	double top = points[0].y, bottom = points[0].y, left = points[0].x, right = points[0].x;
	for (std::size_t i = 1; i < count; ++i)
	{
		top = std::min(top, points[i].y);
		bottom = std::max(bottom, points[i].y);
		left = std::min(left, points[i].x);
		right = std::max(right, points[i].x);
	}
	Span(top, bottom, margin, area.top, area.bottom);
	Span(left, right, margin, area.left, area.right);
	return area;
}

// A row or column as a float no farther in than itself: at or before it,
// and at or after it. Values beyond the float range stay beyond every band;
// NaN stays NaN.
float Before(double v)
{
	const double limit = std::numeric_limits<float>::max();
	const float f = static_cast<float>(std::clamp(v, -limit, limit));
	return f > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}

float After(double v)
{
	const double limit = std::numeric_limits<float>::max();
	const float f = static_cast<float>(std::clamp(v, -limit, limit));
	return f < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

// An area's rows and columns as floats no farther in than themselves. Most
// are floats as they stand, tested at once (in the float range, where
// converting them is defined; NaN is not); the others are rounded outwards.
struct Floats
{
	float top, bottom, left, right;
};

ZIZ_RECORD_STEP Floats FloatsOf(const PixelArea& a)
{
	const double limit = std::numeric_limits<float>::max();
	if (std::fabs(a.top) <= limit && std::fabs(a.bottom) <= limit && std::fabs(a.left) <= limit &&
	    std::fabs(a.right) <= limit)
	{
		const Floats f{static_cast<float>(a.top), static_cast<float>(a.bottom), static_cast<float>(a.left),
		               static_cast<float>(a.right)};
		if (f.top <= a.top && f.bottom >= a.bottom && f.left <= a.left && f.right >= a.right)
			return f;
	}
	return {Before(a.top), After(a.bottom), Before(a.left), After(a.right)};
}

// Along one axis, what either of two spans reaches; left NaN (all) when one
// reaches all.
void Join(double aFrom, double aTo, double bFrom, double bTo, double& from, double& to)
{
	if (std::isnan(aFrom) || std::isnan(bFrom))
		return;
	from = std::min(aFrom, bFrom);
	to = std::max(aTo, bTo);
}

PixelArea Union(const PixelArea& a, const PixelArea& b)
{
	PixelArea u;
	Join(a.top, a.bottom, b.top, b.bottom, u.top, u.bottom);
	Join(a.left, a.right, b.left, b.right, u.left, u.right);
	return u;
}

// The lines a text is laid out in: one more than its mandatory breaks (CR,
// LF, CR LF, VT, FF, NEL, LS and PS), each of which starts a line.
std::size_t LinesOf(std::string_view utf8)
{
	std::size_t lines = 1;
	for (std::size_t i = 0; i < utf8.size(); ++i)
	{
		const unsigned char c = static_cast<unsigned char>(utf8[i]);
		if (c == '\n' || c == '\v' || c == '\f' || (c == '\r' && (i + 1 == utf8.size() || utf8[i + 1] != '\n')))
			++lines;
		else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x85)
			++lines; // NEL
		else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
		         (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 || static_cast<unsigned char>(utf8[i + 2]) == 0xA9))
			++lines; // LS, PS
	}
	return lines;
}

// An upright label at its natural width stays within a few font heights of
// its reference point vertically per line, whatever its length (the lines
// go down from it, or up for a bottom alignment); other labels may go
// anywhere their length and transform take them.
PixelArea TextArea(const TextRun& run, const DrawState& state)
{
	const FontState& font = state.font;
	if (state.graphicsMode != GraphicsMode::Compatible || font.escapement != 0 || font.widthPixels != 0 ||
	    !std::isfinite(font.heightPixels))
		return {};
	const double lines = static_cast<double>(LinesOf(run.utf8));
	const double reach = kLabelReach * lines * std::abs(font.heightPixels) + 2;
	PixelArea area;
	Span(run.origin.y, run.origin.y, reach, area.top, area.bottom);
	return run.opaqueBox || run.clipped ? Union(area, AreaOf(run.box, 2, 1)) : area;
}

// The rows and columns a label reaches by the span of its state, if it is
// printable ASCII (nothing else is plain).
ZIZ_RECORD_STEP std::optional<PixelArea> PlainTextArea(const TextRun& run, const LabelReach& span)
{
	// Without a branch per character: one outside the table is noted, and
	// its advance (the table's last, in range) is not used.
	constexpr std::size_t last = std::tuple_size_v<decltype(span.advance)> - 1;
	double width = 0;
	bool outside = false;
	for (char c : run.utf8)
	{
		const auto i = static_cast<std::size_t>(static_cast<unsigned char>(c) - LabelReach::kFirst);
		outside |= i > last;
		width += span.advance[std::min(i, last)];
	}
	if (outside)
		return std::nullopt;
	PixelArea area{run.origin.y + span.top, run.origin.y + span.bottom,
	               run.origin.x - span.leftShare * width - span.margin,
	               run.origin.x + (1 - span.leftShare) * width + span.margin};
	if (!std::isfinite(area.left) || !std::isfinite(area.right))
		area.left = area.right = kAll;
	return run.opaqueBox ? Union(area, AreaOf(run.box, 2, 1)) : area;
}

// Widens [lo, hi] to [from, to], or marks every one reached for NaN.
void Widen(double from, double to, double& lo, double& hi, bool& every)
{
	if (std::isnan(from))
		every = true;
	else
	{
		lo = std::min(lo, from);
		hi = std::max(hi, to);
	}
}

} // namespace

void DisplayList::Clear()
{
	m_commands.clear();
	m_extents.clear();
	m_reach = Reach{};
	m_points.clear();
	m_states.clear();
	m_stateSlots.fill({});
	m_spans.clear();
	m_brushes.clear();
	m_chars.clear();
	m_moreCount = 0;
}

ZIZ_RECORD_STEP void DisplayList::Push(const Command& command, const PixelArea& area)
{
	Widen(area.top, area.bottom, m_reach.top, m_reach.bottom, m_reach.everyRow);
	Widen(area.left, area.right, m_reach.left, m_reach.right, m_reach.everyColumn);
	m_commands.push_back(command);
	const Floats f = FloatsOf(area);
	m_extents.push_back({f.top, f.bottom, f.left, f.right});
	// Every command has its box and a kept state.
	assert(m_extents.size() == m_commands.size() && command.state < m_states.size());
}

bool DisplayList::Reaches(double top, double bottom, double left, double right) const
{
	return (m_reach.everyRow || (m_reach.bottom >= top && m_reach.top <= bottom)) &&
	       (m_reach.everyColumn || (m_reach.right >= left && m_reach.left <= right));
}

void DisplayList::Reserve(std::size_t primitives)
{
	m_commands.reserve(primitives);
	m_extents.reserve(primitives);
	m_points.reserve(2 * primitives);
	m_chars.reserve(16 * primitives);
}

// A state a DC made carries the number it gave it: the same number is the
// same state, so such states are matched by their number alone; states
// without one, by comparing them.
bool DisplayList::Matches(std::uint32_t index, const DrawState& state) const
{
	const DrawState& kept = m_states[index];
	return state.identity != 0 ? kept.identity == state.identity : kept == state;
}

inline std::uint32_t DisplayList::StateIndex(const DrawState& state)
{
	if (state.identity == 0)
	{
		// Runs of primitives in one state first.
		if (m_lastState >= m_states.size() || !Matches(m_lastState, state))
			m_lastState = LookUpState(state);
		return m_lastState;
	}
	StateSlot& slot = m_stateSlots[state.identity % kStateSlots];
	if (slot.identity != state.identity)
		slot = {state.identity, LookUpState(state)};
	return slot.index;
}

std::uint32_t DisplayList::LookUpState(const DrawState& state)
{
	const std::size_t n = m_states.size();
	const std::size_t lookBack = std::min(n, kStateLookBack);
	for (std::size_t back = 1; back <= lookBack; ++back)
		if (Matches(static_cast<std::uint32_t>(n - back), state))
			return static_cast<std::uint32_t>(n - back);
	m_states.push_back(state);
	m_spans.emplace_back();
	return static_cast<std::uint32_t>(n);
}

void DisplayList::Add(const Primitive& p, const DrawState& state, const PlainLabelSpan* plainSpan)
{
	const std::uint32_t index = StateIndex(state);
	switch (p.kind)
	{
	case PrimitiveKind::Polyline: {
		const std::vector<DevicePoint>& points = p.figure->device;
		return AddFigure(p.kind, points, index, points.size() == 2 ? SegmentMargin(state.pen) : StrokeMargin(state.pen),
		                 0);
	}
	case PrimitiveKind::Polygon:
	case PrimitiveKind::Rectangle:
	case PrimitiveKind::Ellipse:
		return AddFigure(p.kind, p.figure->device, index, StrokeMargin(state.pen), 0);
	case PrimitiveKind::Arc:
		return AddArc(*p.arc, index, StrokeMargin(state.pen));
	case PrimitiveKind::FillRect:
		m_brushes.push_back(*p.brush);
		return AddFigure(p.kind, p.figure->device, index, 1, static_cast<std::uint32_t>(m_brushes.size() - 1));
	case PrimitiveKind::Text:
		return AddText(*p.text, index, state, plainSpan);
	case PrimitiveKind::Pixel:
		return AddFigure(p.kind, p.figure->device, index, 1, p.colour);
	}
}

ZIZ_RECORD_STEP void DisplayList::AddFigure(PrimitiveKind kind, const std::vector<DevicePoint>& points,
                                            std::uint32_t state, double margin, std::uint32_t extra)
{
	const auto first = static_cast<std::uint32_t>(m_points.size());
	// Point by point: most figures have two, for which a bulk copy costs more.
	for (const DevicePoint& point : points)
		m_points.push_back(point);
	Push({kind, false, state, first, static_cast<std::uint32_t>(points.size()), extra},
	     AreaOf(points.data(), points.size(), margin));
}

// The box's corners, then the two ray points; the arc stays inside the box,
// wherever its rays point.
void DisplayList::AddArc(const ArcFigure& arc, std::uint32_t state, double margin)
{
	const std::vector<DevicePoint>& corners = arc.box.device;
	const PixelArea area = AreaOf(corners.data(), corners.size(), margin);
	Push({PrimitiveKind::Arc, arc.clockwise, state, static_cast<std::uint32_t>(m_points.size()),
	      static_cast<std::uint32_t>(corners.size() + 2), static_cast<std::uint32_t>(corners.size())},
	     area);
	m_points.insert(m_points.end(), corners.begin(), corners.end());
	m_points.push_back(arc.start);
	m_points.push_back(arc.end);
}

ZIZ_RECORD_STEP void DisplayList::AddText(const TextRun& run, std::uint32_t index, const DrawState& state,
                                          const PlainLabelSpan* plainSpan)
{
	Command c{PrimitiveKind::Text,
	          false,
	          index,
	          static_cast<std::uint32_t>(m_points.size()),
	          static_cast<std::uint32_t>(run.utf8.size()),
	          static_cast<std::uint32_t>(m_chars.size())};
	m_points.push_back(run.origin);
	m_chars.insert(m_chars.end(), run.utf8.begin(), run.utf8.end());
	// Advances and a box only for the few runs that have them.
	if (!run.dx.empty() || run.opaqueBox || run.clipped)
	{
		if (m_moreCount == m_moreText.size())
			m_moreText.emplace_back();
		MoreText& more = m_moreText[m_moreCount++];
		more.command = m_commands.size();
		more.dx = run.dx;
		more.opaqueBox = run.opaqueBox;
		more.clipped = run.clipped;
		more.box[0] = run.box[0];
		more.box[1] = run.box[1];
		c.flag = true;
	}
	StateSpan* known = plainSpan && std::isfinite(run.origin.y) ? &m_spans[index] : nullptr;
	if (known && !known->asked)
		*known = {true, (*plainSpan)(state)};
	const std::optional<PixelArea> plain =
	    known && known->span ? PlainTextArea(run, *known->span) : std::optional<PixelArea>();
	Push(c, plain ? *plain : TextArea(run, state));
}

const Figure& DisplayList::FigureOf(const Command& c, Figure& scratch) const
{
	scratch.device.assign(m_points.begin() + c.first, m_points.begin() + c.first + c.count);
	return scratch;
}

void DisplayList::ColumnsOf(double top, double bottom, double left, double right, double& from, double& to) const
{
	from = std::numeric_limits<double>::infinity();
	to = -std::numeric_limits<double>::infinity();
	for (const Extent& e : m_extents)
	{
		if (e.bottom < top || e.top > bottom || e.right < left || e.left > right)
			continue;
		if (std::isnan(e.left))
		{
			from = -std::numeric_limits<double>::infinity();
			to = std::numeric_limits<double>::infinity();
			return;
		}
		from = std::min(from, double(e.left));
		to = std::max(to, double(e.right));
	}
}

const TextRun& DisplayList::TextOf(std::size_t command, TextRun& scratch) const
{
	const Command& c = m_commands[command];
	scratch.utf8.assign(m_chars.data() + c.extra, c.count);
	scratch.origin = m_points[c.first];
	if (!c.flag)
	{
		scratch.dx.clear();
		scratch.opaqueBox = scratch.clipped = false;
		scratch.box[0] = scratch.box[1] = DevicePoint{};
		return scratch;
	}
	const auto end = m_moreText.begin() + static_cast<std::ptrdiff_t>(m_moreCount);
	const MoreText& m = *std::lower_bound(m_moreText.begin(), end, command,
	                                      [](const MoreText& more, std::size_t at) { return more.command < at; });
	scratch.dx = m.dx;
	scratch.opaqueBox = m.opaqueBox;
	scratch.clipped = m.clipped;
	scratch.box[0] = m.box[0];
	scratch.box[1] = m.box[1];
	return scratch;
}

void DisplayList::Replay(const Draw& draw, double top, double bottom, double left, double right, Scratch& scratch) const
{
	for (std::size_t i = 0; i < m_extents.size(); ++i)
	{
		// NaN compares false both ways: such primitives reach every band.
		const Extent& e = m_extents[i];
		if (e.bottom < top || e.top > bottom || e.right < left || e.left > right)
			continue;
		const Command& c = m_commands[i];
		const DrawState& state = m_states[c.state];
		switch (c.kind)
		{
		case PrimitiveKind::Arc: {
			const auto corners = m_points.begin() + c.first;
			scratch.arc.box.device.assign(corners, corners + c.extra);
			scratch.arc.start = corners[c.extra];
			scratch.arc.end = corners[c.extra + 1];
			scratch.arc.clockwise = c.flag;
			draw(Primitive::OfArc(scratch.arc), state);
			break;
		}
		case PrimitiveKind::FillRect:
			draw(Primitive::OfFill(FigureOf(c, scratch.figure), m_brushes[c.extra]), state);
			break;
		case PrimitiveKind::Text:
			draw(Primitive::OfText(TextOf(i, scratch.text)), state);
			break;
		case PrimitiveKind::Pixel:
			draw(Primitive::OfPixel(FigureOf(c, scratch.figure), static_cast<Colour>(c.extra)), state);
			break;
		default:
			draw(Primitive::Of(c.kind, FigureOf(c, scratch.figure)), state);
			break;
		}
	}
}

void DisplayList::ReplayAll(const Draw& draw, Scratch& scratch) const
{
	constexpr double kInf = std::numeric_limits<double>::infinity();
	Replay(draw, -kInf, kInf, -kInf, kInf, scratch);
}

} // namespace ziz
