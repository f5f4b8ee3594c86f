// Text sizes beyond what the font renderer makes: drawn at the largest size
// it does, the device staying sound, without a warning or a leak per paint.
#include <ziz/cairo_device.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr ziz::Colour kBlack = 0;
constexpr unsigned TA_CENTER = 6, TA_BASELINE = 24;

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
	s.textAlign = TA_CENTER | TA_BASELINE;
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

} // namespace
