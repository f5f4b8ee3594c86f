// A frame of random primitives painted in bands is the picture painted one
// primitive at a time: lines, polylines, polygons, rectangles, ellipses,
// arcs, filled rectangles, pixels and labels (with line breaks, Chinese,
// rotated, at set widths, huge and tiny), in pens of several widths and
// styles and solid, hatched and hollow brushes, mostly across the picture's
// band seams. The input picks the number of paint workers (1 to 8); any
// pixel that differs is a finding.
//
// Input: the worker count, then primitives until the input ends, each a kind
// byte followed by what the kind reads.
#include "FuzzInput.h"

#include <ziz/cairo_device.h>
#include <ziz/device.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 512;
constexpr int kHeight = 288;
// Enough primitives for a frame to be painted in bands, put outside the
// picture so that they change no pixel.
constexpr int kFiller = 2100;
constexpr int kMaxPrimitives = 48;

// Mostly a point on the picture or just beyond it, at quarter pixels; now and
// then any double the input holds.
double Coordinate(CFuzzInput& in, int nExtent)
{
	const std::uint8_t nSel = in.Byte();
	if ((nSel & 15) == 15)
		return in.Double();
	const unsigned nRaw = (static_cast<unsigned>(in.Byte()) << 8 | in.Byte()) % ((nExtent + 64) * 4);
	return nRaw / 4.0 - 32;
}

ziz::DevicePoint Point(CFuzzInput& in)
{
	const double x = Coordinate(in, kWidth);
	return {x, Coordinate(in, kHeight)};
}

ziz::Figure Points(CFuzzInput& in, std::size_t nCount)
{
	ziz::Figure figure;
	for (std::size_t i = 0; i < nCount; ++i)
		figure.device.push_back(Point(in));
	return figure;
}

void ChangeState(CFuzzInput& in, ziz::DrawState& state)
{
	static const double s_aPenWidths[] = {1, 1, 2, 3, 4.5, 7, 12, 25};
	static const ziz::PenStyle s_aPenStyles[] = {
	    ziz::PenStyle::Solid,      ziz::PenStyle::Dash, ziz::PenStyle::Dot,         ziz::PenStyle::DashDot,
	    ziz::PenStyle::DashDotDot, ziz::PenStyle::Null, ziz::PenStyle::InsideFrame, ziz::PenStyle::Solid};
	static const double s_aFontHeights[] = {16, 9, 1, 0.4, 33.5, 120, 3000, 1e6};
	const std::uint8_t nWhat = in.Byte();
	switch (nWhat % 6)
	{
	case 0:
		state.pen.width = s_aPenWidths[in.Choice(8)];
		state.pen.logicalWidth = static_cast<int>(state.pen.width) - 1;
		state.pen.style = s_aPenStyles[in.Choice(8)];
		state.pen.colour = in.Raw32() & 0xFFFFFF;
		break;
	case 1:
		state.brush.style = static_cast<ziz::BrushStyle>(in.Choice(3));
		state.brush.hatch = static_cast<ziz::HatchStyle>(in.Choice(6));
		state.brush.colour = in.Raw32() & 0xFFFFFF;
		break;
	case 2:
		state.bkOpaque = in.Byte() & 1;
		state.bkColour = in.Raw32() & 0xFFFFFF;
		state.polyFillWinding = in.Byte() & 1;
		break;
	case 3: {
		static const char* const s_aFaces[] = {"", "Sans", "Serif", "Monospace", "Noto Sans CJK SC", "No Such Face"};
		state.font.face = s_aFaces[in.Choice(6)];
		state.font.heightPixels = s_aFontHeights[in.Choice(8)];
		state.font.height =
		    in.Byte() & 1 ? static_cast<int>(state.font.heightPixels) : -static_cast<int>(state.font.heightPixels);
		state.font.widthPixels = in.Byte() & 1 ? in.Choice(40) : 0;
		state.font.width = static_cast<int>(state.font.widthPixels);
		state.font.weight = 100 * static_cast<int>(in.Choice(10));
		state.font.italic = in.Byte() & 1;
		state.font.underline = in.Byte() & 1;
		state.font.strikeOut = in.Byte() & 1;
		break;
	}
	case 4: {
		static const int s_aAngles[] = {0, 0, 900, 2700, 450, 1800, 3599, -300};
		state.font.escapement = state.font.orientation = s_aAngles[in.Choice(8)];
		using H = ziz::HorizontalAlign;
		using V = ziz::VerticalAlign;
		// Left top twice: the eighth choice was TA_UPDATECP, which the device never sees.
		static const ziz::TextAlign s_aAlign[] = {
		    {H::Left, V::Top},  {H::Left, V::Baseline},   {H::Left, V::Bottom},   {H::Center, V::Top},
		    {H::Right, V::Top}, {H::Center, V::Baseline}, {H::Center, V::Bottom}, {H::Left, V::Top}};
		state.textAlign = s_aAlign[in.Choice(8)];
		state.textColour = in.Raw32() & 0xFFFFFF;
		break;
	}
	default:
		state.pen.widened = in.Byte() & 1;
		break;
	}
}

std::string LabelText(CFuzzInput& in)
{
	static const char* const s_aTexts[] = {"Span 12",
	                                       "第12跨 kN·m",
	                                       "Pier 2\r\nM = 12.5\r\nV = 3.1\r\nN = 0",
	                                       "A\nB\nC\nD\nE",
	                                       "A\rB\u2028C\u2029D\xC2\x85z",
	                                       "Agy|_^ QWj,'",
	                                       "桥墩 3\n弯矩 = 12.5",
	                                       ""};
	const std::uint8_t nSel = in.Byte();
	if (nSel & 8)
		return in.Bytes(48);
	return s_aTexts[nSel % 8];
}

// One primitive the input describes; the same calls on either device.
struct Primitive
{
	int nKind = 0;
	ziz::Figure figure;
	ziz::ArcFigure arc;
	ziz::TextRun text;
	ziz::BrushState brush;
	ziz::DrawState state;
};

std::vector<Primitive> ReadPrimitives(CFuzzInput& in)
{
	std::vector<Primitive> primitives;
	ziz::DrawState state;
	while (!in.IsEmpty() && primitives.size() < kMaxPrimitives)
	{
		Primitive p;
		p.nKind = static_cast<int>(in.Choice(10));
		switch (p.nKind)
		{
		case 0: // a state change, no primitive
			ChangeState(in, state);
			continue;
		case 1:
			p.figure = Points(in, 2);
			break;
		case 2:
		case 3:
			p.figure = Points(in, 1 + in.Choice(8));
			break;
		case 4:
		case 5:
		case 7:
			p.figure = Points(in, 2);
			break;
		case 6:
			p.arc.box = Points(in, 2);
			p.arc.start = Point(in);
			p.arc.end = Point(in);
			p.arc.clockwise = in.Byte() & 1;
			break;
		case 8:
			p.text.utf8 = p.text.ansi = LabelText(in);
			p.text.origin = Point(in);
			if (in.Byte() & 1)
			{
				p.text.opaqueBox = in.Byte() & 1;
				p.text.clipped = in.Byte() & 1;
				p.text.box[0] = Point(in);
				p.text.box[1] = Point(in);
			}
			break;
		default:
			p.figure = Points(in, 1);
			break;
		}
		p.brush = ziz::BrushState{static_cast<ziz::BrushStyle>(in.Choice(3)), in.Raw32() & 0xFFFFFF,
		                          static_cast<ziz::HatchStyle>(in.Choice(6))};
		p.state = state;
		primitives.push_back(std::move(p));
	}
	return primitives;
}

void Draw(ziz::Device& device, const Primitive& p)
{
	switch (p.nKind)
	{
	case 1:
	case 2:
		device.Polyline(p.figure, p.state);
		break;
	case 3:
		device.Polygon(p.figure, p.state);
		break;
	case 4:
		device.Rectangle(p.figure, p.state);
		break;
	case 5:
		device.Ellipse(p.figure, p.state);
		break;
	case 6:
		device.Arc(p.arc, p.state);
		break;
	case 7:
		device.FillRect(p.figure, p.brush, p.state);
		break;
	case 8:
		device.Text(p.text, p.state);
		break;
	default:
		device.SetPixel(p.figure, p.brush.colour, p.state);
		break;
	}
}

void Paint(ziz::Device& device, const std::vector<Primitive>& primitives)
{
	const ziz::DrawState plain;
	ziz::Figure outside;
	outside.device = {{-100, -100}};
	for (int i = 0; i < kFiller / 2; ++i)
		device.SetPixel(outside, 0, plain);
	for (const Primitive& p : primitives)
		Draw(device, p);
	for (int i = 0; i < kFiller / 2; ++i)
		device.SetPixel(outside, 0, plain);
}

// What a finding drew, for its report.
void Describe(const std::vector<Primitive>& primitives)
{
	static const char* const s_aKinds[] = {"",        "line", "polyline", "polygon", "rectangle",
	                                       "ellipse", "arc",  "fillrect", "text",    "pixel"};
	for (const Primitive& p : primitives)
	{
		std::fprintf(stderr, "%s pen %g style %d brush %d hatch %d font %g esc %d:", s_aKinds[p.nKind],
		             p.state.pen.width, static_cast<int>(p.state.pen.style), static_cast<int>(p.state.brush.style),
		             static_cast<int>(p.state.brush.hatch), p.state.font.heightPixels, p.state.font.escapement);
		const auto& points = p.nKind == 6 ? p.arc.box.device : p.figure.device;
		for (const ziz::DevicePoint& point : points)
			std::fprintf(stderr, " (%g, %g)", point.x, point.y);
		if (p.nKind == 6)
			std::fprintf(stderr, " rays (%g, %g) (%g, %g)", p.arc.start.x, p.arc.start.y, p.arc.end.x, p.arc.end.y);
		if (p.nKind == 8)
			std::fprintf(stderr, " at (%g, %g) \"%s\"", p.text.origin.x, p.text.origin.y, p.text.utf8.c_str());
		std::fprintf(stderr, "\n");
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
	CFuzzInput in(pData, nSize);
	const int nWorkers = 1 + static_cast<int>(in.Choice(8));
	const std::vector<Primitive> primitives = ReadPrimitives(in);

	ziz::SetPaintWorkers(1);
	ziz::ImageDevice direct(kWidth, kHeight);
	Paint(direct, primitives);

	ziz::SetPaintWorkers(nWorkers);
	ziz::ImageDevice banded(kWidth, kHeight);
	banded.BeginFrame();
	Paint(banded, primitives);
	banded.EndFrame();

	long nDifferent = 0;
	int nFirstX = -1, nFirstY = -1, nMostLevels = 0;
	for (int y = 0; y < kHeight; ++y)
		for (int x = 0; x < kWidth; ++x)
		{
			const ziz::Colour a = direct.PixelAt(x, y), b = banded.PixelAt(x, y);
			if (a == b)
				continue;
			if (nDifferent++ == 0)
			{
				nFirstX = x;
				nFirstY = y;
			}
			for (int nShift : {0, 8, 16})
				nMostLevels = std::max(nMostLevels, std::abs(static_cast<int>((a >> nShift) & 0xFF) -
				                                             static_cast<int>((b >> nShift) & 0xFF)));
		}
	if (nDifferent != 0)
	{
		Describe(primitives);
		std::fprintf(stderr, "%ld pixels differ by up to %d levels on %d workers, the first at (%d, %d)\n", nDifferent,
		             nMostLevels, nWorkers, nFirstX, nFirstY);
	}
	FUZZ_CHECK(nDifferent == 0);
	FUZZ_CHECK(banded.IsOk() == direct.IsOk());
	return 0;
}
