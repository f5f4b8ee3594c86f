// CDB2dUnit::Draw on a cairo image, for what only real pixels show: texts
// of kind 7 standing upright in a y-up mapping, and the fill of a
// quadrilateral. Each test leaves its picture in the test output folder.
#include "Draw2dTestSupport.h"

#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr COLORREF kInk = RGB(0, 0, 0);

bool IsInk(ziz::Colour c)
{
	return (c & 0xFF) < 160 && ((c >> 8) & 0xFF) < 160 && ((c >> 16) & 0xFF) < 160;
}

// The box of all dark pixels, and the row with the most of them.
struct InkBox
{
	int nLeft = kWidth, nTop = kHeight, nRight = -1, nBottom = -1;
	int nWidestRow = -1;
	bool IsEmpty() const { return nRight < 0; }
};

InkBox FindInk(const ziz::ImageDevice& image)
{
	InkBox box;
	int nMost = 0;
	for (int y = 0; y < kHeight; y++)
	{
		int nRow = 0;
		for (int x = 0; x < kWidth; x++)
		{
			if (!IsInk(image.PixelAt(x, y)))
				continue;
			nRow++;
			box.nLeft = std::min(box.nLeft, x);
			box.nRight = std::max(box.nRight, x);
			box.nTop = std::min(box.nTop, y);
			box.nBottom = std::max(box.nBottom, y);
		}
		if (nRow > nMost)
		{
			nMost = nRow;
			box.nWidestRow = y;
		}
	}
	return box;
}

// A DC over a white image with the view's kind of mapping: one logical unit
// a pixel, y up, the logical origin at the bottom-left corner.
class Draw2dPicture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_pImage = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
		ASSERT_TRUE(m_dc.Attach(ziz::CreateDeviceDC(m_pImage)));
		m_dc.SetMapMode(MM_ANISOTROPIC);
		m_dc.SetWindowExt(1, 1);
		m_dc.SetViewportExt(1, -1);
		m_dc.SetViewportOrg(0, kHeight);
		m_dc.SetBkMode(TRANSPARENT);
	}
	void TearDown() override
	{
		std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
		const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
		m_pImage->SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/draw2d_" + pInfo->name() + ".png");
	}

	void DrawText(const char* pszText, double x, double y, UINT nAlign, int nEscapement)
	{
		CDB2dUnit unit;
		unit.SetUnitType(UNIT2D_TEXT);
		unit.SetTextAttr(x, y, pszText, kInk, nAlign);
		unit.SetFontAttr(nEscapement, nEscapement, 0);
		unit.Draw(&m_dc, nullptr, nullptr, nullptr);
	}

	std::shared_ptr<ziz::ImageDevice> m_pImage;
	CDC m_dc;
};

} // namespace

// "T" hung below its anchor (TA_TOP) at device (100, 100): upright, the ink
// lies below the anchor with the bar as its widest row at the top; a
// mirrored text would stand above the anchor with the bar at its bottom.
TEST_F(Draw2dPicture, TextIsUprightInAYUpMapping)
{
	DrawText("T", 100, 200, TA_LEFT | TA_TOP, 0);
	const InkBox box = FindInk(*m_pImage);
	ASSERT_FALSE(box.IsEmpty());
	EXPECT_GE(box.nTop, 99);
	EXPECT_LE(box.nBottom, 100 + 16);
	EXPECT_GE(box.nLeft, 99);
	EXPECT_LT(box.nWidestRow - box.nTop, (box.nBottom - box.nTop) / 3);
}

// With an escapement of 90 degrees the text runs up the picture from its
// anchor at device (200, 200), its glyphs hanging to the right (TA_TOP).
TEST_F(Draw2dPicture, EscapementTurnsTheTextCounterClockwise)
{
	DrawText("Span 12", 200, 100, TA_LEFT | TA_TOP, 900);
	const InkBox box = FindInk(*m_pImage);
	ASSERT_FALSE(box.IsEmpty());
	EXPECT_GT(box.nBottom - box.nTop, 2 * (box.nRight - box.nLeft));
	EXPECT_LE(box.nBottom, 201);
	EXPECT_GE(box.nLeft, 199);
	EXPECT_LT(box.nTop, 200 - 30);
}

// A filled quadrilateral paints its inside in the line colour, an outlined
// one leaves the inside as it was.
TEST_F(Draw2dPicture, QuadrilateralFillShowsOnlyWhenFilled)
{
	const COLORREF clrFill = RGB(0, 160, 0);
	for (int bFilled : {1, 0})
	{
		CDB2dUnit quad;
		quad.SetUnitType(UNIT2D_QUAD);
		const double x0 = bFilled ? 20 : 220;
		double corners[8] = {x0, 20, x0 + 100, 20, x0 + 100, 120, x0, 120};
		quad.SetUnitCoord(corners);
		quad.SetLineAttr(PS_SOLID, 0, clrFill);
		quad.EnableFilled(bFilled);
		quad.Draw(&m_dc, nullptr, nullptr, nullptr);
	}
	// Device y of logical 70 is 230.
	EXPECT_EQ(m_pImage->PixelAt(70, 230), clrFill);
	EXPECT_EQ(m_pImage->PixelAt(270, 230), RGB(255, 255, 255));
	// The one-pixel outline, however it falls on the pixel grid.
	bool bOutline = false;
	for (int x = 219; x <= 221; x++)
		bOutline = bOutline || (m_pImage->PixelAt(x, 230) & 0xFF00FF) < 0x600060;
	EXPECT_TRUE(bOutline);
}
