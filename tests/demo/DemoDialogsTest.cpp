// The sample's dialog pictures: framed, and taken after the keys are typed,
// so that they show what was entered rather than the selected default.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "BridgeOutput.h"

namespace
{

// Columns of the picture in which the edit control's selection colour runs
// down at least nRun pixels: a selected text's highlight fills a block of
// such columns (its glyphs break the rows, not all columns), the default
// button's focus frame gives only its side lines.
int ColumnsWithSelectionRuns(cairo_surface_t* surface, int nRun)
{
	const unsigned kSelection = 0x0078D7; // RGB(0, 120, 215) as 0x00RRGGBB
	const int w = cairo_image_surface_get_width(surface);
	const int h = cairo_image_surface_get_height(surface);
	const unsigned char* data = cairo_image_surface_get_data(surface);
	const int stride = cairo_image_surface_get_stride(surface);
	int nColumns = 0;
	for (int x = 0; x < w; ++x)
	{
		int nLongest = 0, nCurrent = 0;
		for (int y = 0; y < h; ++y)
		{
			const auto* row = reinterpret_cast<const unsigned*>(data + y * stride);
			nCurrent = (row[x] & 0xFFFFFF) == kSelection ? nCurrent + 1 : 0;
			nLongest = std::max(nLongest, nCurrent);
		}
		nColumns += nLongest >= nRun;
	}
	return nColumns;
}

TEST(DemoDialogs, InputPictureIsFramedAndShowsTheTypedTextNotTheSelection)
{
	const std::string strPath = std::string(ZIZ_TEST_OUTPUT_DIR) + "/demo_input_dialog.png";
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	std::string strAnswer, strError;
	ASSERT_TRUE(bridge::RunInputDialog(strPath, strAnswer, strError)) << strError;
	EXPECT_EQ("Girder G2", strAnswer);

	cairo_surface_t* surface = cairo_image_surface_create_from_png(strPath.c_str());
	ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(surface));
	cairo_surface_flush(surface);
	// The caption bar's colour just inside the frame's top left corner.
	const auto* row = reinterpret_cast<const unsigned*>(cairo_image_surface_get_data(surface) +
	                                                    10 * cairo_image_surface_get_stride(surface));
	EXPECT_EQ(0x0A246Au, row[cairo_image_surface_get_width(surface) - 60] & 0xFFFFFF) << "no caption bar";
	// Typing replaced the selected default text: no block of selection
	// colour is left, only the default button's frame lines.
	EXPECT_LE(ColumnsWithSelectionRuns(surface, 8), 4);
	cairo_surface_destroy(surface);
}

} // namespace
