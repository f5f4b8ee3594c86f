#include "display_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ziz
{
namespace
{

constexpr double kAllRows = std::numeric_limits<double>::quiet_NaN();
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

struct Rows
{
	double top = kAllRows;
	double bottom = kAllRows;
};

Rows RowsOf(const DevicePoint* points, std::size_t count, double margin)
{
	if (count == 0)
		return {};
	double top = points[0].y, bottom = points[0].y;
	for (std::size_t i = 1; i < count; ++i)
	{
		top = std::min(top, points[i].y);
		bottom = std::max(bottom, points[i].y);
	}
	if (!std::isfinite(top) || !std::isfinite(bottom))
		return {};
	return {top - margin, bottom + margin};
}

// A row as a float no farther in than the row itself: at or above it, and
// at or below it. Rows beyond the float range stay beyond every band; NaN
// stays NaN.
float Below(double row)
{
	const double limit = std::numeric_limits<float>::max();
	const float f = static_cast<float>(std::clamp(row, -limit, limit));
	return f > row ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}

float Above(double row)
{
	const double limit = std::numeric_limits<float>::max();
	const float f = static_cast<float>(std::clamp(row, -limit, limit));
	return f < row ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

Rows Union(Rows a, Rows b)
{
	if (std::isnan(a.top) || std::isnan(b.top))
		return {};
	return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

// An upright label at its natural width stays within a few font heights of
// its reference point vertically, whatever its length; other labels may go
// anywhere their length and transform take them.
Rows TextRows(const TextRun& run, const DrawState& state)
{
	const FontState& font = state.font;
	if (state.graphicsMode != GraphicsMode::Compatible || font.escapement != 0 || font.widthPixels != 0 ||
	    !std::isfinite(font.heightPixels))
		return {};
	const double reach = kLabelReach * std::abs(font.heightPixels) + 2;
	Rows rows = RowsOf(&run.origin, 1, reach);
	if (run.opaqueBox || run.clipped)
		rows = Union(rows, RowsOf(run.box, 2, 1));
	return rows;
}

} // namespace

void DisplayList::Clear()
{
	m_commands.clear();
	m_rows.clear();
	m_top = 0;
	m_bottom = -1;
	m_everyRow = false;
	m_points.clear();
	m_states.clear();
	m_spans.clear();
	m_brushes.clear();
	m_chars.clear();
	m_textRuns.clear();
	m_moreCount = 0;
}

void DisplayList::Push(const Command& command, double top, double bottom)
{
	if (std::isnan(top))
		m_everyRow = true;
	else if (m_commands.empty() || m_top > m_bottom)
	{
		m_top = top;
		m_bottom = bottom;
	}
	else
	{
		m_top = std::min(m_top, top);
		m_bottom = std::max(m_bottom, bottom);
	}
	m_commands.push_back(command);
	m_rows.push_back({Below(top), Above(bottom)});
}

void DisplayList::Reserve(std::size_t primitives)
{
	m_commands.reserve(primitives);
	m_rows.reserve(primitives);
	m_points.reserve(2 * primitives);
	m_textRuns.reserve(primitives);
	m_chars.reserve(16 * primitives);
}

// Numbered states are matched by their number; others, and a state made
// again under a new number, by comparing them.
bool DisplayList::Matches(std::uint32_t index, const DrawState& state) const
{
	const DrawState& kept = m_states[index];
	return (state.identity != 0 && kept.identity == state.identity) || kept == state;
}

std::uint32_t DisplayList::StateIndex(const DrawState& state)
{
	// Runs of primitives in one state first.
	if (m_lastState < m_states.size() && Matches(m_lastState, state))
		return m_lastState;
	m_lastState = LookUpState(state);
	return m_lastState;
}

std::uint32_t DisplayList::LookUpState(const DrawState& state)
{
	const std::size_t n = m_states.size();
	const std::size_t lookBack = std::min(n, kStateLookBack);
	if (state.identity != 0)
		for (std::size_t back = 1; back <= lookBack; ++back)
			if (m_states[n - back].identity == state.identity)
				return static_cast<std::uint32_t>(n - back);
	for (std::size_t back = 1; back <= lookBack; ++back)
		if (m_states[n - back] == state)
			return static_cast<std::uint32_t>(n - back);
	m_states.push_back(state);
	m_spans.emplace_back();
	return static_cast<std::uint32_t>(n);
}

void DisplayList::AddFigure(Kind kind, const std::vector<DevicePoint>& points, const DrawState& state, double margin)
{
	const Rows rows = RowsOf(points.data(), points.size(), margin);
	const Command c{kind,
	                false,
	                StateIndex(state),
	                static_cast<std::uint32_t>(m_points.size()),
	                static_cast<std::uint32_t>(points.size()),
	                0};
	m_points.insert(m_points.end(), points.begin(), points.end());
	Push(c, rows.top, rows.bottom);
}

void DisplayList::Polyline(const Figure& points, const DrawState& state)
{
	AddFigure(Kind::Polyline, points.device, state,
	          points.device.size() == 2 ? SegmentMargin(state.pen) : StrokeMargin(state.pen));
}

void DisplayList::Polygon(const Figure& points, const DrawState& state)
{
	AddFigure(Kind::Polygon, points.device, state, StrokeMargin(state.pen));
}

void DisplayList::Rectangle(const Figure& corners, const DrawState& state)
{
	AddFigure(Kind::Rectangle, corners.device, state, StrokeMargin(state.pen));
}

void DisplayList::Ellipse(const Figure& box, const DrawState& state)
{
	AddFigure(Kind::Ellipse, box.device, state, StrokeMargin(state.pen));
}

// The box's corners, then the two ray points; the arc stays inside the box,
// wherever its rays point.
void DisplayList::Arc(const ArcFigure& arc, const DrawState& state)
{
	const std::vector<DevicePoint>& corners = arc.box.device;
	const Rows rows = RowsOf(corners.data(), corners.size(), StrokeMargin(state.pen));
	Push({Kind::Arc, arc.clockwise, StateIndex(state), static_cast<std::uint32_t>(m_points.size()),
	      static_cast<std::uint32_t>(corners.size() + 2), static_cast<std::uint32_t>(corners.size())},
	     rows.top, rows.bottom);
	m_points.insert(m_points.end(), corners.begin(), corners.end());
	m_points.push_back(arc.start);
	m_points.push_back(arc.end);
}

void DisplayList::FillRect(const Figure& corners, const BrushState& brush, const DrawState& state)
{
	AddFigure(Kind::FillRect, corners.device, state, 1);
	m_commands.back().extra = static_cast<std::uint32_t>(m_brushes.size());
	m_brushes.push_back(brush);
}

void DisplayList::Text(const TextRun& run, const DrawState& state, const PlainLabelSpan* plainSpan)
{
	KeptText kept{run.origin, m_chars.size(), run.utf8.size(), kNoMore};
	m_chars.insert(m_chars.end(), run.utf8.begin(), run.utf8.end());
	// The drawing devices read the host's bytes only to share out advances.
	if (!run.dx.empty() || run.opaqueBox || run.clipped)
	{
		if (m_moreCount == m_moreText.size())
			m_moreText.emplace_back();
		MoreText& more = m_moreText[m_moreCount];
		more.ansi.assign(run.dx.empty() ? std::string_view() : std::string_view(run.ansi));
		more.dx = run.dx;
		more.opaqueBox = run.opaqueBox;
		more.clipped = run.clipped;
		more.box[0] = run.box[0];
		more.box[1] = run.box[1];
		kept.more = static_cast<std::uint32_t>(m_moreCount++);
	}
	m_textRuns.push_back(kept);
	const std::uint32_t index = StateIndex(state);
	StateSpan* known = plainSpan && std::isfinite(run.origin.y) ? &m_spans[index] : nullptr;
	if (known && !known->asked)
		*known = {true, (*plainSpan)(state)};
	Rows rows;
	if (known && known->span)
	{
		rows = {run.origin.y + known->span->top, run.origin.y + known->span->bottom};
		if (run.opaqueBox)
			rows = Union(rows, RowsOf(run.box, 2, 1));
	}
	else
		rows = TextRows(run, state);
	Push({Kind::Text, false, index, 0, 0, static_cast<std::uint32_t>(m_textRuns.size() - 1)}, rows.top, rows.bottom);
}

void DisplayList::SetPixel(const Figure& point, Colour colour, const DrawState& state)
{
	AddFigure(Kind::SetPixel, point.device, state, 1);
	m_commands.back().extra = colour;
}

const Figure& DisplayList::FigureOf(const Command& c, const std::vector<DevicePoint>& points, Figure& scratch)
{
	scratch.device.assign(points.begin() + c.first, points.begin() + c.first + c.count);
	return scratch;
}

const TextRun& DisplayList::TextOf(const KeptText& kept, const std::vector<char>& chars,
                                   const std::vector<MoreText>& more, TextRun& scratch)
{
	scratch.utf8.assign(chars.data() + kept.first, kept.count);
	scratch.origin = kept.origin;
	if (kept.more == kNoMore)
	{
		scratch.ansi.clear();
		scratch.dx.clear();
		scratch.opaqueBox = scratch.clipped = false;
		scratch.box[0] = scratch.box[1] = DevicePoint{};
		return scratch;
	}
	const MoreText& m = more[kept.more];
	scratch.ansi = m.ansi;
	scratch.dx = m.dx;
	scratch.opaqueBox = m.opaqueBox;
	scratch.clipped = m.clipped;
	scratch.box[0] = m.box[0];
	scratch.box[1] = m.box[1];
	return scratch;
}

void DisplayList::Replay(Device& device, double top, double bottom, Scratch& scratch) const
{
	for (std::size_t i = 0; i < m_rows.size(); ++i)
	{
		// NaN rows compare false both ways: such primitives reach every band.
		if (m_rows[i].bottom < top || m_rows[i].top > bottom)
			continue;
		const Command& c = m_commands[i];
		const DrawState& state = m_states[c.state];
		switch (c.kind)
		{
		case Kind::Polyline:
			device.Polyline(FigureOf(c, m_points, scratch.figure), state);
			break;
		case Kind::Polygon:
			device.Polygon(FigureOf(c, m_points, scratch.figure), state);
			break;
		case Kind::Rectangle:
			device.Rectangle(FigureOf(c, m_points, scratch.figure), state);
			break;
		case Kind::Ellipse:
			device.Ellipse(FigureOf(c, m_points, scratch.figure), state);
			break;
		case Kind::Arc: {
			const auto corners = m_points.begin() + c.first;
			scratch.arc.box.device.assign(corners, corners + c.extra);
			scratch.arc.start = corners[c.extra];
			scratch.arc.end = corners[c.extra + 1];
			scratch.arc.clockwise = c.clockwise;
			device.Arc(scratch.arc, state);
			break;
		}
		case Kind::FillRect:
			device.FillRect(FigureOf(c, m_points, scratch.figure), m_brushes[c.extra], state);
			break;
		case Kind::Text:
			device.Text(TextOf(m_textRuns[c.extra], m_chars, m_moreText, scratch.text), state);
			break;
		case Kind::SetPixel:
			device.SetPixel(FigureOf(c, m_points, scratch.figure), static_cast<Colour>(c.extra), state);
			break;
		}
	}
}

void DisplayList::ReplayAll(Device& device, Scratch& scratch) const
{
	Replay(device, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), scratch);
}

} // namespace ziz
