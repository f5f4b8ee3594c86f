// 3D units painted on a cairo image under a zoom of two pixels a logical
// unit: the bars' colours and sides and the load arrow's pixel-sized head
// show in real pixels. The picture is written to the test output folder.
#include "Draw3dTestSupport.h"

#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// True when a pixel within nReach of (x, y) is near clrTarget, also when
// antialiasing blended it with the white paper.
bool ShowsColour(const ziz::ImageDevice& image, int x, int y, int nReach, COLORREF clrTarget)
{
	auto gap = [](ziz::Colour c, COLORREF t, int shift) {
		return std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((t >> shift) & 0xFF));
	};
	for (int py = y - nReach; py <= y + nReach; ++py)
		for (int px = x - nReach; px <= x + nReach; ++px)
		{
			const ziz::Colour c = image.PixelAt(px, py);
			if (c != 0x00FFFFFF && gap(c, clrTarget, 0) <= 120 && gap(c, clrTarget, 8) <= 120 &&
			    gap(c, clrTarget, 16) <= 120)
				return true;
		}
	return false;
}

bool Blank(const ziz::ImageDevice& image, int x, int y, int nReach)
{
	for (int py = y - nReach; py <= y + nReach; ++py)
		for (int px = x - nReach; px <= x + nReach; ++px)
			if (image.PixelAt(px, py) != 0x00FFFFFF)
				return false;
	return true;
}
} // namespace

TEST(Draw3dPicture, BarsAndALoadArrowUnderZoom)
{
	auto pImage = std::make_shared<ziz::ImageDevice>(400, 300);
	CDC dc;
	ASSERT_TRUE(dc.Attach(ziz::CreateDeviceDC(pImage)));
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(100, 100);
	dc.SetViewportExt(200, 200);

	CDrawTestView view;
	CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));

	// Foot at logical (150, 90); the cyan bar 60 units high on the left, the
	// magenta one 30 high on the right, 3 units (6 pixels) off the vertical.
	CDB3dUnit bars;
	SetUnit(bars, UNIT3D_BAR, 0, 0, 0, 150, 90, 0);
	bars.m_dBarBaseY = 90;
	AddComponent(bars, {0, 0, 0}, {0, -60, 0}, 1);
	AddComponent(bars, {0, 0, 0}, {0, -30, 0}, 1);
	bars.Draw(&dc, &penAxis, NULL, NULL, &view);

	// A concentrated load at (10, 10): a 50-pixel shaft to the right with a
	// 20-pixel head, whatever the zoom.
	CDB3dUnit load;
	load.m_nUnitType = UNIT3D_LOAD;
	load.SetUnitLoad(0, 10, 10, 0, 10, 10, 0, 1, 0, 0, 0, 0, 0, 0.0);
	load.Draw(&dc, &penAxis, NULL, NULL, &view);

	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	EXPECT_TRUE(pImage->SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/draw3d_bars_and_load.png"));

	const COLORREF kCyan = 0xFFFF00, kMagenta = 0xFF00FF, kBlue = 0xFF0000;
	EXPECT_TRUE(ShowsColour(*pImage, 294, 100, 1, kCyan));    // left edge of the cyan bar
	EXPECT_TRUE(Blank(*pImage, 306, 100, 1));                 // the magenta bar is lower
	EXPECT_TRUE(ShowsColour(*pImage, 306, 150, 1, kMagenta)); // right edge of the magenta bar
	EXPECT_TRUE(Blank(*pImage, 288, 150, 1));                 // nothing further left

	EXPECT_TRUE(ShowsColour(*pImage, 45, 20, 1, kBlue)); // the shaft, device (20..70, 20)
	EXPECT_TRUE(ShowsColour(*pImage, 62, 24, 1, kBlue)); // a barb, back to (54, 28)
	EXPECT_TRUE(Blank(*pImage, 110, 20, 2));             // a logical-unit shaft would reach here
	EXPECT_TRUE(Blank(*pImage, 90, 36, 2));              // and a logical-unit head here
	dc.DeleteDC();
}
