// The sample's 2D sheet as SVG, read by a real browser: headless Chromium
// draws the file as our own PNG of the same drawing shows it, to within
// antialiasing, and the sheet's Chinese title is text in the file.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include "BridgeOutput.h"
#include "BridgeScene2D.h"
#include "BridgeText.h"
#include "DemoTestSupport.h"

namespace
{

namespace fs = std::filesystem;
using demo_test::kHeight;
using demo_test::kWidth;

constexpr const char* kTitle = "\xE5\x86\x85\xE5\x8A\x9B\xE5\x9B\xBE Internal forces"; // 内力图

std::string ReadAll(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), {}};
}

// Headless Chromium's picture of a file at a window of the sheet's size, in
// a profile of its own that it fetches nothing for; false when it drew none.
bool BrowserPicture(const std::string& svg, const std::string& png, const std::string& work)
{
	const std::string profile = work + "/chromium-profile";
	fs::remove_all(profile);
	fs::create_directories(profile);
	std::string command = "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
	                      "--disable-background-networking --disable-component-update --disable-sync "
	                      "--hide-scrollbars --force-device-scale-factor=1 ";
	if (::geteuid() == 0)
		command += "--no-sandbox "; // the sandbox refuses to run as root
	command += "--user-data-dir='" + profile + "' --window-size=" + std::to_string(kWidth) + "," +
	           std::to_string(kHeight) + " --screenshot='" + png + "' 'file://" + svg + "' > '" + work +
	           "/chromium.log' 2>&1";
	fs::remove(png);
	const int status = std::system(command.c_str());
	fs::remove_all(profile);
	return status == 0 && fs::exists(png);
}

// A PNG's pixels as 0x00RRGGBB, row by row.
struct Pixels
{
	int w = 0, h = 0;
	std::vector<unsigned> data;

	explicit Pixels(const std::string& path)
	{
		cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
		if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
		{
			cairo_surface_flush(s);
			w = cairo_image_surface_get_width(s);
			h = cairo_image_surface_get_height(s);
			const unsigned char* bytes = cairo_image_surface_get_data(s);
			const int stride = cairo_image_surface_get_stride(s);
			for (int y = 0; y < h; ++y)
				for (int x = 0; x < w; ++x)
					data.push_back(reinterpret_cast<const unsigned*>(bytes + y * stride)[x] & 0xFFFFFF);
		}
		cairo_surface_destroy(s);
	}
	unsigned At(int x, int y) const { return data[static_cast<std::size_t>(y) * w + x]; }
};

// How two pictures of one drawing differ. A pixel differs when its colour
// lies outside the range the other picture's pixels at most two pixels away
// span, channel by channel, by more than a small tolerance: antialiasing and
// glyph stems hinted to whole pixels or not make greys between the colours
// around them or spread a stem's ink over its neighbour, while a missing or misplaced label or line brings colours
// that are nowhere near. The pixels that differ are counted over the whole
// picture and in the worst 32 x 32 cell.
struct Difference
{
	long pixels = 0;
	long worstCell = 0;
	long inPlace = 0; // pixels whose colours differ by more than the tolerance, not looking around
};

constexpr int kTolerance = 48; // of 255, per channel
constexpr int kReach = 2;      // pixels

// True when the 3 x 3 pixels about a pixel carry the same ink in both
// pictures, channel by channel: a stem one pixel wide in one picture and
// spread over two in the other.
bool SameNearby(const Pixels& a, const Pixels& b, int x, int y)
{
	for (int shift = 0; shift < 24; shift += 8)
	{
		int sum = 0;
		for (int qy = std::max(0, y - 1); qy <= std::min(a.h - 1, y + 1); ++qy)
			for (int qx = std::max(0, x - 1); qx <= std::min(a.w - 1, x + 1); ++qx)
				sum +=
				    static_cast<int>((a.At(qx, qy) >> shift) & 0xFF) - static_cast<int>((b.At(qx, qy) >> shift) & 0xFF);
		if (std::abs(sum) > kTolerance * 9)
			return false;
	}
	return true;
}

Difference Compare(const Pixels& a, const Pixels& b)
{
	constexpr int kCell = 32;
	const auto channel = [](unsigned colour, int c) {
		return static_cast<int>((colour >> (8 * c)) & 0xFF);
	};
	const auto explained = [&channel](const Pixels& p, const Pixels& q, int x, int y) {
		for (int c = 0; c < 3; ++c)
		{
			int lo = 255, hi = 0;
			for (int qy = std::max(0, y - kReach); qy <= std::min(q.h - 1, y + kReach); ++qy)
				for (int qx = std::max(0, x - kReach); qx <= std::min(q.w - 1, x + kReach); ++qx)
				{
					lo = std::min(lo, channel(q.At(qx, qy), c));
					hi = std::max(hi, channel(q.At(qx, qy), c));
				}
			const int v = channel(p.At(x, y), c);
			if (v < lo - kTolerance || v > hi + kTolerance)
				return false;
		}
		return true;
	};
	Difference d;
	const int across = a.w / kCell + 1;
	std::vector<long> cells(static_cast<std::size_t>(across * (a.h / kCell + 1)), 0);
	for (int y = 0; y < a.h; ++y)
		for (int x = 0; x < a.w; ++x)
		{
			bool same = true;
			for (int c = 0; c < 3; ++c)
				same = same && std::abs(channel(a.At(x, y), c) - channel(b.At(x, y), c)) <= kTolerance;
			if (!same)
				++d.inPlace;
			else if (a.At(x, y) == b.At(x, y))
				continue; // most of the sheet: no need to look around
			if ((explained(a, b, x, y) && explained(b, a, x, y)) || SameNearby(a, b, x, y))
				continue;
			++d.pixels;
			++cells[static_cast<std::size_t>((y / kCell) * across + x / kCell)];
		}
	d.worstCell = *std::max_element(cells.begin(), cells.end());
	return d;
}

class DemoSvgBrowser : public demo_test::BridgeTest
{
protected:
	void SetUp() override
	{
		fs::create_directories(m_work);
		ASSERT_TRUE(m_view.CreateHeadless("demo-svg", kWidth, kHeight));
		m_view.SetTitle(
		    bridge::AnsiText("\xE5\x86\x85\xE5\x8A\x9B\xE5\x9B\xBE Internal forces  M (kN\xC2\xB7m), V (kN)"));
		m_view.Show2D(&m_scene);
	}

	// Our own PNG of the drawing the SVG holds: the view's painting on an image.
	void SavePng(const std::string& path)
	{
		auto pImage = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
		CDC dc;
		dc.Attach(ziz::CreateDeviceDC(pImage));
		m_view.OnPrepareDC(&dc);
		m_view.OnDraw(&dc);
		::DeleteDC(dc.Detach());
		ASSERT_TRUE(pImage->SavePng(path)) << pImage->Status();
	}

	const std::string m_work = std::string(ZIZ_TEST_OUTPUT_DIR) + "/demo_svg_browser";
	bridge::Scene2D m_scene{m_model, m_girder};
	CBridgeView m_view;
};

} // namespace

TEST_F(DemoSvgBrowser, ChromiumDrawsTheSheetAsOurPngShowsItAndTheTitleIsText)
{
	const std::string svg = m_work + "/bridge-2d.svg", ours = m_work + "/bridge-2d.png",
	                  chromium = m_work + "/bridge-2d-chromium.png";
	std::string strError;
	ASSERT_TRUE(bridge::SaveViewSvg(m_view, svg, kWidth, kHeight, strError)) << strError;
	SavePng(ours);
	ASSERT_TRUE(BrowserPicture(svg, chromium, m_work)) << ReadAll(m_work + "/chromium.log");

	// The title is a text a search finds, and so are the labels.
	const std::string text = ReadAll(svg);
	EXPECT_NE(text.find(std::string(">") + kTitle), std::string::npos);
	EXPECT_EQ(text.find("<symbol"), std::string::npos);

	const Pixels a(ours), b(chromium);
	ASSERT_EQ(a.w, kWidth);
	ASSERT_EQ(b.w, kWidth);
	ASSERT_EQ(b.h, kHeight);
	const Difference d = Compare(a, b);
	std::printf("SVG in Chromium against our PNG: %ld of %d pixels differ beyond antialiasing (%ld in the worst "
	            "32 x 32 cell); %ld differ by more than %d of 255 in place\n",
	            d.pixels, kWidth * kHeight, d.worstCell, d.inPlace, kTolerance);
	// A node number left out of the file makes 16 pixels of one cell differ.
	EXPECT_LT(d.pixels, 40);
	EXPECT_LT(d.worstCell, 8);
}
