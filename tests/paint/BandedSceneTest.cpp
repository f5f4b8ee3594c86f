// The benchmarks' scenes, 1,000 members with all their labels, painted at
// once and as a banded frame on 1, 2, 3 and 8 workers: the pictures are the
// same pixel for pixel, on an image and on a clipped area of a window's
// back buffer.
#include <afxwin.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "PaintPicture.h"
#include "PaintThreads.h"

namespace
{

using painttest::Picture;
using painttest::Threads;

constexpr int kMembers = 1000;

struct SceneCase
{
	const char* pszName;
	bool b3D;
	bench::Script script;
};

const SceneCase kScenes[] = {
    {"Draw2DAscii", false, bench::Script::Ascii},
    {"Draw2DChinese", false, bench::Script::Chinese},
    {"Draw3DAscii", true, bench::Script::Ascii},
    {"Draw3DChinese", true, bench::Script::Chinese},
};

// One fitted scene, drawn as the benchmarks' host draws it.
class CScene
{
public:
	explicit CScene(const SceneCase& scene, int nMembers = kMembers)
	    : m_b3D(scene.b3D)
	{
		if (m_b3D)
		{
			m_units3D = bench::Make3DMembers(nMembers);
			bench::Set3DCaptions(m_units3D, scene.script);
			bench::Fit3D(m_holder.View(), m_units3D);
		}
		else
		{
			m_units2D = bench::Make2DMembers(nMembers);
			bench::Add2DNames(m_units2D, nMembers, scene.script);
			bench::Fit2D(m_holder.View(), m_units2D);
		}
	}

	void Draw(CDC& dc)
	{
		m_holder.PrepareDC(&dc);
		dc.SetBkMode(TRANSPARENT);
		dc.SelectStockObject(DEFAULT_GUI_FONT);
		bench::CBenchView& view = m_holder.View();
		for (auto& pUnit : m_units2D)
			pUnit->Draw(&dc, &m_penAxis, m_penEffect, &view);
		for (auto& pUnit : m_units3D)
			pUnit->Draw(&dc, &m_penAxis, nullptr, nullptr, &view);
	}

private:
	bool m_b3D;
	bench::CViewHolder m_holder;
	bench::Units2D m_units2D;
	bench::Units3D m_units3D;
	CPen m_penAxis{PS_SOLID, 0, bench::kAxisColour};
	CPen m_penEffect[2] = {{PS_SOLID, 0, bench::kDiagramColour[0]}, {PS_SOLID, 0, bench::kDiagramColour[1]}};
};

// The scene painted on a new picture, as one frame or primitive by primitive.
std::shared_ptr<ziz::ImageDevice> Paint(CScene& scene, bool bFrame)
{
	auto pImage = std::make_shared<ziz::ImageDevice>(bench::kImageWidth, bench::kImageHeight);
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pImage));
	if (bFrame)
		pImage->BeginFrame();
	scene.Draw(dc);
	if (bFrame)
		pImage->EndFrame();
	dc.DeleteDC();
	return pImage;
}

struct Difference
{
	long nPixels = 0;
	int x = -1, y = -1; // the first one
};

Difference Compare(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	Difference d;
	for (int y = 0; y < a.Height(); ++y)
		for (int x = 0; x < a.Width(); ++x)
			if (a.PixelAt(x, y) != b.PixelAt(x, y) && d.nPixels++ == 0)
			{
				d.x = x;
				d.y = y;
			}
	return d;
}

long CountNot(const ziz::ImageDevice& image, COLORREF clr)
{
	long n = 0;
	for (int y = 0; y < image.Height(); ++y)
		for (int x = 0; x < image.Width(); ++x)
			n += image.PixelAt(x, y) != clr;
	return n;
}

class BandedScene : public ::testing::TestWithParam<std::tuple<SceneCase, int>>
{
protected:
	void TearDown() override { ziz::SetPaintWorkers(0); }
};

TEST_P(BandedScene, PaintsThePixelsOfDirectPainting)
{
	const auto& [sceneCase, nWorkers] = GetParam();
	CScene scene(sceneCase);
	ziz::SetPaintWorkers(1);
	const std::shared_ptr<ziz::ImageDevice> pDirect = Paint(scene, false);
	ziz::SetPaintWorkers(nWorkers);
	ASSERT_EQ(ziz::PaintWorkers(), nWorkers);
	const std::shared_ptr<ziz::ImageDevice> pBanded = Paint(scene, true);
	if (nWorkers > 1)
	{
		EXPECT_GE(Threads(), 1 + nWorkers) << "the frame was not painted in bands";
	}

	ASSERT_TRUE(pDirect->IsOk()) << pDirect->Status();
	EXPECT_TRUE(pBanded->IsOk()) << pBanded->Status();
	// A scene that drew next to nothing would prove nothing.
	ASSERT_GT(CountNot(*pDirect, RGB(255, 255, 255)), 100000);
	const Difference d = Compare(*pDirect, *pBanded);
	EXPECT_EQ(d.nPixels, 0) << "first at (" << d.x << ", " << d.y << ")";
	if (d.nPixels != 0 && std::getenv("ZIZ_TEST_KEEP_PICTURES"))
	{
		pDirect->SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/banded_direct.png");
		pBanded->SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/banded_banded.png");
	}
}

INSTANTIATE_TEST_SUITE_P(Scenes, BandedScene,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::Values(1, 2, 3, 8)),
                         [](const ::testing::TestParamInfo<BandedScene::ParamType>& param) {
	                         return std::string(std::get<0>(param.param).pszName) + "_" +
	                                std::to_string(std::get<1>(param.param)) + "Workers";
                         });

// The 3D scene in a window's area of a back buffer larger than it: the
// window sits at an offset, is clipped short of its right and bottom edges,
// and a child in its middle and one across the clip's corner paint
// themselves.
constexpr int kTargetWidth = bench::kImageWidth + 140;
constexpr int kTargetHeight = bench::kImageHeight + 90;

ziz::SurfaceArea WindowArea()
{
	ziz::SurfaceArea area;
	area.originX = 60;
	area.originY = 40;
	area.width = bench::kImageWidth;
	area.height = bench::kImageHeight;
	area.clip = {75, 52, 60 + bench::kImageWidth - 90, 40 + bench::kImageHeight - 70};
	area.exclude = {{700, 300, 1150, 655}, {1800, 950, 2100, 1200}};
	return area;
}

bool Inside(const ziz::PixelRect& r, int x, int y)
{
	return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The target's pixels after painting the scene into the window's area.
std::vector<unsigned char> PaintArea(CScene& scene, bool bFrame)
{
	Picture target(kTargetWidth, kTargetHeight, 0.25, 0.5, 0.75);
	{
		auto pArea = std::make_shared<ziz::SurfaceAreaDevice>(target.surface, WindowArea());
		CDC dc;
		dc.Attach(ziz::CreateDeviceDC(pArea));
		if (bFrame)
			pArea->BeginFrame();
		scene.Draw(dc);
		if (bFrame)
			pArea->EndFrame();
		dc.DeleteDC();
		EXPECT_TRUE(pArea->IsOk()) << pArea->Status();
	}
	return target.Pixels();
}

class BandedArea : public ::testing::TestWithParam<int>
{
protected:
	void TearDown() override { ziz::SetPaintWorkers(0); }
};

TEST_P(BandedArea, PaintsThePixelsOfDirectPaintingInTheClipOnly)
{
	const int nWorkers = GetParam();
	CScene scene(kScenes[2]);
	ziz::SetPaintWorkers(1);
	const std::vector<unsigned char> direct = PaintArea(scene, false);
	ziz::SetPaintWorkers(nWorkers);
	const std::vector<unsigned char> banded = PaintArea(scene, true);
	EXPECT_GE(Threads(), 1 + nWorkers) << "the frame was not painted in bands";

	const Picture untouched(kTargetWidth, kTargetHeight, 0.25, 0.5, 0.75);
	const std::uint32_t background =
	    *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(untouched.surface));
	const int nStride = cairo_image_surface_get_stride(untouched.surface);
	const ziz::SurfaceArea area = WindowArea();
	Difference d;
	long nPainted = 0, nOutsideChanged = 0;
	for (int y = 0; y < kTargetHeight; ++y)
		for (int x = 0; x < kTargetWidth; ++x)
		{
			const std::size_t at = static_cast<std::size_t>(y) * nStride + static_cast<std::size_t>(x) * 4;
			std::uint32_t a, b;
			std::memcpy(&a, &direct[at], 4);
			std::memcpy(&b, &banded[at], 4);
			if (a != b && d.nPixels++ == 0)
			{
				d.x = x;
				d.y = y;
			}
			const bool bShown =
			    Inside(area.clip, x, y) && !Inside(area.exclude[0], x, y) && !Inside(area.exclude[1], x, y);
			(bShown ? nPainted : nOutsideChanged) += b != background;
		}
	EXPECT_EQ(d.nPixels, 0) << "first at (" << d.x << ", " << d.y << ")";
	EXPECT_EQ(nOutsideChanged, 0) << "pixels outside the clip or in a child changed";
	// A scene that drew next to nothing would prove nothing.
	EXPECT_GT(nPainted, 100000);
}

INSTANTIATE_TEST_SUITE_P(Workers, BandedArea, ::testing::Values(2, 3, 8),
                         [](const ::testing::TestParamInfo<int>& param) {
	                         return std::to_string(param.param) + "Workers";
                         });

// The 2D scene of the benchmarks' large size is drawn a row of beams after
// another, so that each chunk of a frame reaches few bands of rows: from the
// second frame on, its bands are cut into columns as well. Frame after
// frame, on an image and in a window's clipped area, the pixels are those of
// direct painting.
constexpr int kRowAfterRowMembers = 10000;

TEST(BandedColumns, FramesOfADrawingMadeRowAfterRowPaintThePixelsOfDirectPainting)
{
	CScene scene(kScenes[0], kRowAfterRowMembers);
	ziz::SetPaintWorkers(1);
	const std::shared_ptr<ziz::ImageDevice> pDirect = Paint(scene, false);
	ziz::SetPaintWorkers(8);
	auto pBanded = std::make_shared<ziz::ImageDevice>(bench::kImageWidth, bench::kImageHeight);
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pBanded));
	for (int nFrame = 0; nFrame < 3; ++nFrame)
	{
		pBanded->Clear(RGB(255, 255, 255));
		pBanded->BeginFrame();
		scene.Draw(dc);
		pBanded->EndFrame();
		const Difference d = Compare(*pDirect, *pBanded);
		EXPECT_EQ(d.nPixels, 0) << "frame " << nFrame << ", first at (" << d.x << ", " << d.y << ")";
	}
	dc.DeleteDC();
	ziz::SetPaintWorkers(0);
}

TEST(BandedColumns, FramesInAWindowsAreaChangeItsClipOnly)
{
	CScene scene(kScenes[0], kRowAfterRowMembers);
	// The same frames, painted over one another, at once and in bands.
	const auto paint = [&scene](int nWorkers) {
		ziz::SetPaintWorkers(nWorkers);
		Picture target(kTargetWidth, kTargetHeight, 0.25, 0.5, 0.75);
		auto pArea = std::make_shared<ziz::SurfaceAreaDevice>(target.surface, WindowArea());
		CDC dc;
		dc.Attach(ziz::CreateDeviceDC(pArea));
		for (int nFrame = 0; nFrame < 3; ++nFrame)
		{
			pArea->BeginFrame();
			scene.Draw(dc);
			pArea->EndFrame();
		}
		dc.DeleteDC();
		return target.Pixels();
	};
	const std::vector<unsigned char> direct = paint(1);
	const std::vector<unsigned char> banded = paint(8);
	ziz::SetPaintWorkers(0);
	long nDifferent = 0;
	for (std::size_t i = 0; i < direct.size(); i += 4)
		nDifferent += std::memcmp(&direct[i], &banded[i], 4) != 0;
	EXPECT_EQ(nDifferent, 0);
}

} // namespace
