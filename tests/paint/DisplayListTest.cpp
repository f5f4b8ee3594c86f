// A frame's display list gives back every primitive it kept, in order, with
// its own arguments and in its own state, however the states take turns;
// and a band replays what can reach its pixels.
#include "banding/display_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{

using ziz::DevicePoint;
using ziz::DisplayList;
using ziz::DrawState;
using ziz::Primitive;
using ziz::PrimitiveKind;

// One primitive as a value, for comparing what was kept with what comes back.
struct Kept
{
	PrimitiveKind kind = PrimitiveKind::Polyline;
	std::vector<DevicePoint> points; // the figure's, or an arc's box
	ziz::ArcFigure arc;
	ziz::BrushState brush;
	ziz::TextRun text;
	ziz::Colour colour = 0;
	DrawState state;

	Primitive AsPrimitive(ziz::Figure& figure) const
	{
		figure.device = points;
		switch (kind)
		{
		case PrimitiveKind::Arc:
			return Primitive::OfArc(arc);
		case PrimitiveKind::FillRect:
			return Primitive::OfFill(figure, brush);
		case PrimitiveKind::Text:
			return Primitive::OfText(text);
		case PrimitiveKind::Pixel:
			return Primitive::OfPixel(figure, colour);
		default:
			return Primitive::Of(kind, figure);
		}
	}
};

Kept Replayed(const Primitive& p, const DrawState& state)
{
	Kept k;
	k.kind = p.kind;
	k.state = state;
	if (p.kind == PrimitiveKind::Arc)
		k.arc = *p.arc;
	else if (p.kind == PrimitiveKind::Text)
		k.text = *p.text;
	else
		k.points = p.figure->device;
	if (p.brush)
		k.brush = *p.brush;
	k.colour = p.colour;
	return k;
}

void ExpectSame(const Kept& want, const Kept& got, std::size_t i)
{
	SCOPED_TRACE("primitive " + std::to_string(i));
	ASSERT_EQ(static_cast<int>(want.kind), static_cast<int>(got.kind));
	EXPECT_TRUE(want.state == got.state);
	EXPECT_EQ(want.state.identity, got.state.identity);
	switch (want.kind)
	{
	case PrimitiveKind::Arc:
		EXPECT_EQ(want.arc.box.device, got.arc.box.device);
		EXPECT_EQ(want.arc.start, got.arc.start);
		EXPECT_EQ(want.arc.end, got.arc.end);
		EXPECT_EQ(want.arc.clockwise, got.arc.clockwise);
		break;
	case PrimitiveKind::Text:
		EXPECT_EQ(want.text.utf8, got.text.utf8);
		EXPECT_EQ(want.text.origin, got.text.origin);
		EXPECT_EQ(want.text.dx, got.text.dx);
		EXPECT_EQ(want.text.opaqueBox, got.text.opaqueBox);
		EXPECT_EQ(want.text.clipped, got.text.clipped);
		EXPECT_EQ(want.text.box[0], got.text.box[0]);
		EXPECT_EQ(want.text.box[1], got.text.box[1]);
		break;
	default:
		EXPECT_EQ(want.points, got.points);
		EXPECT_TRUE(want.brush == got.brush);
		EXPECT_EQ(want.colour, got.colour);
		break;
	}
}

// States that differ by their pen's colour: 40 numbered by a DC (more than
// the list's slots, so that numbers share slots), and three without a
// number, told apart by value.
std::vector<DrawState> States()
{
	std::vector<DrawState> states;
	for (unsigned long long i = 1; i <= 43; ++i)
	{
		DrawState s;
		s.pen.colour = static_cast<ziz::Colour>(i * 0x010203);
		s.font.heightPixels = 8 + static_cast<double>(i % 5);
		s.identity = i <= 40 ? i * 7 : 0;
		states.push_back(s);
	}
	return states;
}

// Every kind of primitive, at random places, in states taking turns at random.
std::vector<Kept> Frame(std::uint32_t seed, const std::vector<DrawState>& states)
{
	std::mt19937 random(seed);
	std::uniform_real_distribution<double> at(-50.0, 1200.0);
	const std::vector<std::string> labels = {"12.5", "", "N 7", "\xE4\xB8\xAD\xE6\x96\x87", "a\nb", "~}|{"};
	std::vector<Kept> frame;
	for (int i = 0; i < 3000; ++i)
	{
		Kept k;
		k.kind = static_cast<PrimitiveKind>(random() % 8);
		// Runs in one state, and a few states taking turns.
		k.state = states[random() % 4 == 0 ? random() % states.size() : (i / 7) % 3];
		const std::size_t points = k.kind == PrimitiveKind::Pixel ? 1 : 2 + random() % 4;
		for (std::size_t p = 0; p < points; ++p)
			k.points.push_back({at(random), at(random) + 0.5});
		switch (k.kind)
		{
		case PrimitiveKind::Arc:
			k.arc.box.device = {k.points[0], k.points[1]};
			k.arc.start = {at(random), at(random)};
			k.arc.end = {at(random), at(random)};
			k.arc.clockwise = random() % 2 == 0;
			break;
		case PrimitiveKind::FillRect:
			k.brush.colour = static_cast<ziz::Colour>(random() & 0xFFFFFF);
			break;
		case PrimitiveKind::Text:
			k.text.utf8 = labels[random() % labels.size()];
			k.text.origin = k.points[0];
			if (random() % 5 == 0)
				k.text.dx = {3.0, 4.5, 6.0};
			if (random() % 7 == 0)
			{
				k.text.opaqueBox = random() % 2 == 0;
				k.text.clipped = !k.text.opaqueBox;
				k.text.box[0] = k.points[0];
				k.text.box[1] = k.points[1];
			}
			break;
		case PrimitiveKind::Pixel:
			k.colour = static_cast<ziz::Colour>(random() & 0xFFFFFF);
			break;
		default:
			break;
		}
		frame.push_back(k);
	}
	return frame;
}

// Each printable character advances 10 pixels; a label stands in the rows
// [y - 12, y + 4] of its reference point.
std::optional<ziz::LabelReach> Span(const DrawState&)
{
	ziz::LabelReach reach;
	reach.top = -12;
	reach.bottom = 4;
	reach.advance.fill(10);
	reach.margin = 2;
	return reach;
}

void Record(DisplayList& list, const std::vector<Kept>& frame)
{
	const DisplayList::PlainLabelSpan span = Span;
	ziz::Figure figure;
	for (const Kept& k : frame)
	{
		const bool plain = k.kind == PrimitiveKind::Text && k.text.dx.empty() && !k.text.clipped;
		list.Add(k.AsPrimitive(figure), k.state, plain ? &span : nullptr);
	}
}

TEST(DisplayList, GivesBackEveryPrimitiveWithItsArgumentsInItsOwnState)
{
	const std::vector<DrawState> states = States();
	DisplayList list;
	list.Reserve(64); // it grows while recording too
	// A list cleared and used again for another frame keeps nothing of the
	// one before, in the same states.
	for (std::uint32_t seed : {1u, 2u})
	{
		SCOPED_TRACE("frame " + std::to_string(seed));
		const std::vector<Kept> frame = Frame(seed, states);
		list.Clear();
		Record(list, frame);
		ASSERT_EQ(list.Size(), frame.size());
		std::vector<Kept> replayed;
		DisplayList::Scratch scratch;
		list.ReplayAll([&](const Primitive& p, const DrawState& state) { replayed.push_back(Replayed(p, state)); },
		               scratch);
		ASSERT_EQ(replayed.size(), frame.size());
		for (std::size_t i = 0; i < frame.size(); ++i)
			ExpectSame(frame[i], replayed[i], i);
	}
}

// What bands of rows and columns replay of labels: a plain one only where
// its characters' advances take it, any other across every column of the
// rows its font can reach.
TEST(DisplayList, ABandReplaysTheLabelsThatReachIt)
{
	DrawState state;
	state.font.heightPixels = 10;
	state.identity = 99;
	struct Case
	{
		const char* name;
		std::string utf8;
		std::vector<double> dx;
		bool farColumns; // replayed for columns far right of its advances
	};
	const Case cases[] = {
	    {"printable ASCII", "abc", {}, false},
	    {"a byte beyond ASCII", "ab\xC3\xA9", {}, true},
	    {"a control character", "ab\tc", {}, true},
	    {"advances of its own", "abc", {10, 10, 10}, true},
	};
	const DisplayList::PlainLabelSpan span = Span;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		DisplayList list;
		ziz::TextRun run;
		run.utf8 = c.utf8;
		run.dx = c.dx;
		run.origin = {100, 500};
		list.Add(Primitive::OfText(run), state, c.dx.empty() ? &span : nullptr);
		DisplayList::Scratch scratch;
		const auto count = [&](double top, double bottom, double left, double right) {
			int n = 0;
			list.Replay([&](const Primitive&, const DrawState&) { ++n; }, top, bottom, left, right, scratch);
			return n;
		};
		EXPECT_EQ(count(495, 505, 0, 1000), 1) << "its own rows";
		EXPECT_EQ(count(0, 100, 0, 1000), 0) << "rows far above";
		EXPECT_EQ(count(495, 505, 90, 110), 1) << "its own columns";
		EXPECT_EQ(count(495, 505, 600, 700), c.farColumns ? 1 : 0) << "columns far right";
	}
}

} // namespace
