// A frame of mixed lines and labels for the tests of painting on several
// threads: ASCII and Chinese labels, rotated ones, labels at a set character
// width, huge and tiny ones, labels of several lines, and lines of thin and
// wide pens, spread over the whole picture.
#pragma once

#include <ziz/device.h>

#include <string>

namespace painttest
{

constexpr int kStressWidth = 400;
constexpr int kStressHeight = 300;
// More primitives than a frame is drawn at once with: the frame goes to the
// bands.
constexpr int kStressItems = 2400;

// `variant` moves every primitive, so that consecutive frames differ.
inline void StressScene(ziz::Device& device, int variant)
{
	static const char* const kTexts[] = {"Span 12", "第12跨 kN·m", "Pier 2\r\nM = 12.5\r\nV = 3.1\r\nN = 0",
	                                     "Ag|",     "主梁 3",      "M = 1.5e3 kNm"};
	ziz::DrawState state;
	state.bkOpaque = false;
	for (int i = 0; i < kStressItems; ++i)
	{
		const int k = i + variant * 7;
		const double x = (k * 37) % kStressWidth, y = (k * 53) % kStressHeight;
		state.pen.colour = (k * 37 % 256) | (k * 11 % 256) << 8 | 90 << 16;
		state.pen.width = i % 5 == 0 ? 4 : 1;
		device.Polyline(ziz::Figure{{{x, y}, {kStressWidth - y, x * 0.75 + 0.5}}, {}}, state);
		if (i % 3 != 0)
			continue;

		ziz::DrawState label = state;
		label.textColour = (k % 200) << 8 | (k * 3 % 256);
		ziz::FontState& font = label.font;
		switch (i / 3 % 8)
		{
		case 2:
			font.escapement = 450 + (k % 4) * 300; // rotated
			break;
		case 3:
			font.width = 6;
			font.widthPixels = 3 + k % 9; // a set character width
			break;
		case 4:
			font.heightPixels = i % 48 == 12 ? 120 : 0.6; // huge and tiny
			break;
		case 5:
			font.height = 20;
			font.heightPixels = 20; // a cell height
			break;
		default:
			break;
		}
		ziz::TextRun run;
		run.utf8 = run.ansi = kTexts[k % 6];
		run.origin = {x * 0.9, y};
		device.Text(run, label);
	}
}

} // namespace painttest
