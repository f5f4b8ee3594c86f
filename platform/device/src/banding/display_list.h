// A frame's primitives kept for drawing later, in bands of pixels.
//
// The list holds what a Device is called with: the device points of each
// figure in one array, each distinct DrawState once (a run of primitives in
// the same state shares it), and the texts. Logical points and the host's
// bytes of a text are not kept: drawing devices ignore them. Every
// primitive also keeps the rows and columns it can touch (its points widened
// by what a pen, a miter or a label can add), so a band replays only what
// reaches it; a primitive whose rows or columns cannot be told (a rotated or
// transformed label, coordinates that are not finite) goes to every band
// along that axis, where the device handles it exactly as it would have at
// once.
#pragma once

#include "primitive.h"

#include "cairo/label_reach.h"

#include <ziz/device.h>

#include <array>
#include <cstdint>
#include <limits>
#include <functional>
#include <string>
#include <optional>
#include <vector>

// The few steps each recorded primitive takes are inlined where the
// compiler would call them: a call costs about as much as the step.
#if defined(__GNUC__)
#define ZIZ_RECORD_STEP inline __attribute__((always_inline))
#else
#define ZIZ_RECORD_STEP inline
#endif

namespace ziz
{

// The device pixels a primitive can reach: its rows and columns, each NaN
// for all of them.
struct PixelArea
{
	double top = std::numeric_limits<double>::quiet_NaN(), bottom = std::numeric_limits<double>::quiet_NaN();
	double left = std::numeric_limits<double>::quiet_NaN(), right = std::numeric_limits<double>::quiet_NaN();
};

class DisplayList
{
public:
	void Clear();
	// Room for this many primitives (two points each, any of them texts)
	// without growing: a list that grows while a frame is recorded copies
	// everything it holds, and the memory it leaves goes back to the system
	// only to be asked for again in the next frame.
	void Reserve(std::size_t primitives);
	bool Empty() const { return m_commands.empty(); }
	std::size_t Size() const { return m_commands.size(); }
	// Whether any primitive may touch the pixels in rows [top, bottom] and
	// columns [left, right].
	bool Reaches(double top, double bottom, double left, double right) const;
	// The columns [from, to] that the primitives touching those pixels reach
	// together: infinite when one of them may reach any column.
	void ColumnsOf(double top, double bottom, double left, double right, double& from, double& to) const;

	// Where a plain label (one the device draws as upright printable ASCII
	// at its natural width, without per-character advances or a clip box) can
	// reach in the state it is drawn in (label_reach.h); nothing for a state
	// whose labels may go elsewhere.
	using PlainLabelSpan = std::function<std::optional<LabelReach>(const DrawState&)>;
	// Keeps a primitive. For a label without advances or a clip box,
	// `plainSpan` (asked once per kept state) narrows the rows and columns of
	// one of printable ASCII from the few font heights any upright label may
	// reach.
	void Add(const Primitive& p, const DrawState& state, const PlainLabelSpan* plainSpan = nullptr);

	// Calls `draw` with every primitive that may touch the pixels in rows
	// [top, bottom) and columns [left, right), in the order they were added,
	// or with every one. Each thread replays with a scratch of its own.
	struct Scratch
	{
		Figure figure;
		ArcFigure arc;
		TextRun text;
	};
	using Draw = std::function<void(const Primitive&, const DrawState&)>;
	void Replay(const Draw& draw, double top, double bottom, double left, double right, Scratch& scratch) const;
	void ReplayAll(const Draw& draw, Scratch& scratch) const;

private:
	// One primitive in 20 bytes. A text's origin is a point like a figure's,
	// its UTF-8 bytes are `count` bytes of m_chars from `extra`.
	struct Command
	{
		PrimitiveKind kind;
		bool flag;           // Arc: clockwise; Text: it has advances or a box (m_moreText)
		std::uint32_t state; // index into m_states
		std::uint32_t first; // first point in m_points
		std::uint32_t count; // points; Text: bytes
		std::uint32_t extra; // Arc: corners before the rays; FillRect: brush; Text: first byte; Pixel: colour
	};
	// The device rows and columns a primitive can reach (NaN for all),
	// widened to floats: every band reads all of a chunk's, so they are kept
	// apart and small.
	struct Extent
	{
		float top, bottom, left, right;
	};

	void Push(const Command& command, const PixelArea& area);
	std::uint32_t StateIndex(const DrawState& state);
	std::uint32_t LookUpState(const DrawState& state);
	bool Matches(std::uint32_t index, const DrawState& state) const;
	void AddFigure(PrimitiveKind kind, const std::vector<DevicePoint>& points, std::uint32_t state, double margin,
	               std::uint32_t extra);
	void AddArc(const ArcFigure& arc, std::uint32_t state, double margin);
	void AddText(const TextRun& run, std::uint32_t state, const DrawState& drawState, const PlainLabelSpan* plainSpan);
	const Figure& FigureOf(const Command& c, Figure& scratch) const;
	const TextRun& TextOf(std::size_t command, TextRun& scratch) const;

	std::vector<Command> m_commands;
	std::vector<Extent> m_extents; // one per command
	// What the primitives reach together, and whether one may reach every
	// row or every column.
	struct Reach
	{
		double top = std::numeric_limits<double>::infinity(), bottom = -std::numeric_limits<double>::infinity();
		double left = std::numeric_limits<double>::infinity(), right = -std::numeric_limits<double>::infinity();
		bool everyRow = false, everyColumn = false;
	} m_reach;
	std::vector<DevicePoint> m_points;
	std::vector<DrawState> m_states;
	// The kept state of each identity seen lately, in the slot of its
	// number: a drawing takes turns between a few states (a pen, a label's
	// colour), and each primitive finds its own in one comparison.
	struct StateSlot
	{
		unsigned long long identity = 0; // none
		std::uint32_t index = 0;
	};
	static constexpr std::size_t kStateSlots = 16;
	std::array<StateSlot, kStateSlots> m_stateSlots{};
	std::uint32_t m_lastState = 0; // of the last primitive in a state without identity
	// Per kept state: whether plainSpan was asked, and its answer.
	struct StateSpan
	{
		bool asked = false;
		std::optional<LabelReach> span;
	};
	std::vector<StateSpan> m_spans;
	std::vector<BrushState> m_brushes;
	// Every label's UTF-8 bytes one after another.
	std::vector<char> m_chars;
	// What else a run holds, only for the few that have it (advances, a
	// box), in the order of their commands. Kept between frames so that the
	// advances keep their storage; the first m_moreCount are this frame's.
	struct MoreText
	{
		std::size_t command;
		std::vector<double> dx;
		bool opaqueBox, clipped;
		DevicePoint box[2];
	};
	std::vector<MoreText> m_moreText;
	std::size_t m_moreCount = 0;
};

} // namespace ziz
