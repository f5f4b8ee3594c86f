// Text sizes beyond what the font renderer makes: drawn at the largest size
// it does, the device staying sound, without a warning or a leak per paint.
#include "align_flags.h"

#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr ziz::Colour kBlack = 0;
using namespace ziz_test; // the alignment flags

// "I" centred on (100, 30000), baseline down there: at any huge size its
// stem covers the whole 200 × 200 image.
struct HugeText
{
	const char* pszWhat;
	double heightPixels;
	bool advanced = false;
	double pageScale = 1;
};

std::vector<ziz::Colour> Paint(ziz::ImageDevice& image, const HugeText& c, int nPaints)
{
	ziz::DrawState s;
	s.font.face = "Arial";
	s.font.height = -1;
	s.font.heightPixels = c.heightPixels;
	s.bkOpaque = false;
	s.textAlign = AlignOf(TA_CENTER | TA_BASELINE);
	if (c.advanced)
	{
		s.graphicsMode = ziz::GraphicsMode::Advanced;
		s.font.height = -static_cast<int>(c.heightPixels / c.pageScale);
		s.page = {c.pageScale, 0, 0, c.pageScale, 0, 0};
	}
	ziz::TextRun run;
	run.utf8 = run.ansi = "I";
	run.origin = {100, 30000};
	for (int i = 0; i < nPaints; ++i)
	{
		image.Clear(0x00FFFFFF);
		image.Text(run, s);
		image.Polyline({{{0, 0}, {0, 0}}, {{}, {}}}, s); // nothing, but through the same context
	}
	std::vector<ziz::Colour> pixels;
	for (int y = 0; y < image.Height(); y += 10)
		for (int x = 0; x < image.Width(); x += 10)
			pixels.push_back(image.PixelAt(x, y));
	return pixels;
}

TEST(OutputHugeText, DrawsAtTheLargestSizeWithoutWarningOrError)
{
	const HugeText cases[] = {
	    {"just beyond 16 bits", 65536},
	    {"a hundred thousand", 1e5},
	    {"a million", 1e6},
	    {"a billion", 1e9},
	    {"logical size through a page that enlarges", 1e6, true, 1000},
	};
	const HugeText largest{"the reference", 1e12};
	ziz::ImageDevice reference(200, 200);
	const std::vector<ziz::Colour> expected = Paint(reference, largest, 1);
	ASSERT_TRUE(reference.IsOk()) << reference.Status();
	EXPECT_EQ(reference.PixelAt(100, 100), kBlack);
	for (const HugeText& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		ziz::ImageDevice image(200, 200);
		::testing::internal::CaptureStderr();
		const std::vector<ziz::Colour> pixels = Paint(image, c, 20);
		const std::string strWarnings = ::testing::internal::GetCapturedStderr();
		EXPECT_EQ(strWarnings, "");
		EXPECT_TRUE(image.IsOk()) << image.Status();
		EXPECT_EQ(pixels, expected);
		// Measuring at such a size is as sound as drawing.
		ziz::FontState font;
		font.face = "Arial";
		font.height = -1;
		font.heightPixels = c.heightPixels;
		EXPECT_GT(image.MeasureText("I", font).cx, 0);
		EXPECT_GT(image.GetFontMetrics(font).height, 0);
	}
}

// In the advanced mode a text's size is in logical units, which the page
// may shrink or enlarge by any factor: the font is made at its size on the
// device, so 20 logical units at 1:1, twenty million at a millionth and a
// height of a billionth of a unit at a billion times all draw the same
// 20-pixel label, without a warning.
TEST(OutputHugeText, AdvancedTextIsMadeAtItsSizeOnTheDevice)
{
	const struct
	{
		const char* pszWhat;
		double pageScale;
		int height;          // lfHeight, logical units; 0 takes heightPixels
		double heightPixels; // what the DC maps the height to
	} cases[] = {
	    {"twenty million units at a millionth", 1e-6, -20000000, 20},
	    {"a billionth of a unit at a billion", 2e9, 0, 20},
	    {"twenty units at 1:1", 1, -20, 20},
	};
	const auto paint = [](ziz::ImageDevice& image, double pageScale, int height, double heightPixels) {
		ziz::DrawState s;
		s.font.face = "Arial";
		s.font.height = height;
		s.font.heightPixels = heightPixels;
		s.bkOpaque = false;
		s.graphicsMode = ziz::GraphicsMode::Advanced;
		s.page = {pageScale, 0, 0, pageScale, 0, 0};
		ziz::TextRun run;
		run.utf8 = run.ansi = "Span \xE6\xA1\xA5"; // through the full layout
		run.origin = {20, 40};
		image.Text(run, s);
	};
	ziz::ImageDevice reference(200, 100);
	paint(reference, 1, -20, 20);
	int nReferenceInk = 0;
	for (int y = 0; y < 100; ++y)
		for (int x = 0; x < 200; ++x)
			nReferenceInk += reference.PixelAt(x, y) != 0x00FFFFFF;
	ASSERT_GT(nReferenceInk, 100);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		ziz::ImageDevice image(200, 100);
		::testing::internal::CaptureStderr();
		paint(image, c.pageScale, c.height, c.heightPixels);
		EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
		EXPECT_TRUE(image.IsOk()) << image.Status();
		int nDifferent = 0;
		for (int y = 0; y < 100; ++y)
			for (int x = 0; x < 200; ++x)
				nDifferent += image.PixelAt(x, y) != reference.PixelAt(x, y);
		EXPECT_LT(nDifferent, nReferenceInk / 10);
	}
}

} // namespace
