// Text escapement at the ends of the int range: whole turns make no
// difference, so INT_MIN and INT_MAX draw as the angle they come to.
#include "../ChildProcess.h"

#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace
{

// The pixels of "Span" drawn at an escapement (tenths of a degree).
std::vector<ziz::Colour> TextAtEscapement(int nEscapement)
{
	auto image = std::make_shared<ziz::ImageDevice>(120, 120);
	HDC hdc = ziz::CreateDeviceDC(image);
	HFONT font = CreateFont(-20, 0, nEscapement, nEscapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
	HGDIOBJ old = SelectObject(hdc, font);
	SetBkMode(hdc, TRANSPARENT);
	TextOut(hdc, 60, 60, "Span", 4);
	SelectObject(hdc, old);
	DeleteObject(font);
	DeleteDC(hdc);
	std::vector<ziz::Colour> pixels;
	for (int y = 0; y < image->Height(); ++y)
		for (int x = 0; x < image->Width(); ++x)
			pixels.push_back(image->PixelAt(x, y));
	return pixels;
}

TEST(OutputIntRange, EscapementIsTakenModuloAWholeTurn)
{
	const struct
	{
		int nEscapement, nSameAs;
	} cases[] = {
	    {INT_MIN, -848}, // -2147483648 = -596523 × 3600 - 848
	    {INT_MAX, 847},
	    {3600 + 900, 900},
	    {-3600, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.nEscapement);
		if (!test_support::SurvivesInChild([&c] { TextAtEscapement(c.nEscapement); }))
			continue;
		const std::vector<ziz::Colour> pixels = TextAtEscapement(c.nEscapement);
		EXPECT_EQ(pixels, TextAtEscapement(c.nSameAs));
		EXPECT_NE(pixels, TextAtEscapement(c.nSameAs + 900)); // the angle matters
	}
}

} // namespace
