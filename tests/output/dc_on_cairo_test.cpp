// A DC over a cairo image: the DC's mapping and modes reach the pixels.
#include "image_probe.h"

#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/codepage.h>
#include <ziz/dc.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using output_test::FindInk;
using output_test::InkInRow;

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// 100 logical units to 200 pixels, y up, the logical origin 300 pixels down.
class OutputDcOnCairo : public ::testing::Test
{
protected:
	void SetUp() override
	{
		image = std::make_shared<ziz::ImageDevice>(400, 320);
		hdc = ziz::CreateDeviceDC(image);
		ASSERT_NE(hdc, nullptr);
		SetMapMode(hdc, MM_ANISOTROPIC);
		SetWindowExtEx(hdc, 100, 100, nullptr);
		SetViewportExtEx(hdc, 200, -200, nullptr);
		SetViewportOrgEx(hdc, 0, 300, nullptr);
		SetBkMode(hdc, TRANSPARENT);
	}
	void TearDown() override
	{
		DeleteDC(hdc);
		std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
		const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
		image->SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/output_dc_" + info->name() + ".png");
	}

	void Line(int width, int y)
	{
		HPEN pen = CreatePen(PS_SOLID, width, kBlue);
		HGDIOBJ old = SelectObject(hdc, pen);
		MoveToEx(hdc, 10, y, nullptr);
		LineTo(hdc, 90, y);
		SelectObject(hdc, old);
		DeleteObject(pen);
	}

	void Text(const char* text, int x, int y, int mode)
	{
		SetGraphicsMode(hdc, mode);
		HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
		HGDIOBJ old = SelectObject(hdc, font);
		SetTextColor(hdc, kRed);
		SetTextAlign(hdc, TA_LEFT | TA_TOP);
		TextOut(hdc, x, y, text, lstrlen(text));
		SelectObject(hdc, old);
		DeleteObject(font);
	}

	std::shared_ptr<ziz::ImageDevice> image;
	HDC hdc = nullptr;
};

// Width 0 is one pixel whatever the mapping; other widths scale with it.
TEST_F(OutputDcOnCairo, PenWidthsFollowTheMapping)
{
	const struct
	{
		int width;
		int logicalY;
		int pixels;
	} cases[] = {{0, 140, 1}, {1, 120, 2}, {3, 100, 6}};
	for (const auto& c : cases)
	{
		Line(c.width, c.logicalY);
		const int deviceY = 300 - 2 * c.logicalY;
		const auto ink = FindInk(*image, kBlue, 0, deviceY - 10, 399, deviceY + 10);
		ASSERT_TRUE(ink) << c.width;
		EXPECT_NEAR(ink->Height(), c.pixels, 1) << "pen width " << c.width;
		EXPECT_NEAR(ink->left, 20, c.pixels) << "pen width " << c.width;
	}
}

// A 20-unit font is 40 pixels here. Compatible: upright below the point;
// advanced: the flipped axis mirrors it above the point.
TEST_F(OutputDcOnCairo, GraphicsModeDecidesWhetherTextFollowsTheFlip)
{
	Text("L", 20, 100, GM_COMPATIBLE); // device (40, 100)
	Text("L", 120, 100, GM_ADVANCED);  // device (240, 100)
	const auto upright = FindInk(*image, kRed, 0, 0, 199, 319);
	const auto mirrored = FindInk(*image, kRed, 200, 0, 399, 319);
	ASSERT_TRUE(upright && mirrored);
	EXPECT_GE(upright->top, 100);
	EXPECT_LE(mirrored->bottom, 100);
	EXPECT_NEAR(upright->Height(), 29, 2); // cap height of a 40-pixel em
	EXPECT_NEAR(mirrored->Height(), upright->Height(), 1);
	EXPECT_GT(InkInRow(*image, upright->bottom - 1, 0, 199), 2 * InkInRow(*image, upright->top + 1, 0, 199));
	EXPECT_GT(InkInRow(*image, mirrored->top + 1, 200, 399), 2 * InkInRow(*image, mirrored->bottom - 1, 200, 399));
}

// ExtTextOut's advances are per byte: a character of three UTF-8 bytes moves
// on by the sum of its three entries.
TEST_F(OutputDcOnCairo, PerByteAdvancesSpaceMultiByteCharacters)
{
	if (GetACP() != 65001)
		GTEST_SKIP() << "the text below is UTF-8";
	SetMapMode(hdc, MM_TEXT);
	SetViewportOrgEx(hdc, 0, 0, nullptr);
	HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "SimSun");
	HGDIOBJ old = SelectObject(hdc, font);
	SetTextColor(hdc, kRed);
	const char text[] = "\xE4\xB8\x80\xE4\xB8\x80"; // 一一
	const INT dx[] = {20, 20, 20, 10, 10, 10};      // 60 pixels, then 30
	ExtTextOut(hdc, 10, 10, 0, nullptr, text, 6, dx);
	SelectObject(hdc, old);
	DeleteObject(font);
	const auto first = FindInk(*image, kRed, 0, 0, 50, 60);
	const auto second = FindInk(*image, kRed, 51, 0, 120, 60);
	ASSERT_TRUE(first && second);
	EXPECT_NEAR(second->left - first->left, 60, 2);
}

// Per-byte advances of text whose characters have bytes of different
// counts: each character moves on by the sum of its own bytes' entries, in
// UTF-8 with an invalid byte (a character of one byte, shown as U+FFFD) and
// in GB18030 with a four-byte character.
TEST_F(OutputDcOnCairo, PerByteAdvancesFollowTheCharactersOfThePage)
{
	const struct
	{
		const char* pszWhat;
		UINT nPage;
		std::string strText; // three characters
		std::vector<INT> dx; // 60 pixels, 60, then the rest
	} cases[] = {
	    {"UTF-8 with an invalid byte", 65001, "\xE4\xB8\x80\xFF\xE4\xB8\x80", {20, 20, 20, 60, 10, 10, 10}},
	    {"GB18030 with a four-byte character",
	     54936,
	     "\xD2\xBB\x95\x32\x82\x36\xD2\xBB",
	     {30, 30, 15, 15, 15, 15, 10, 10}},
	};
	SetMapMode(hdc, MM_TEXT);
	SetViewportOrgEx(hdc, 0, 0, nullptr);
	HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "SimSun");
	HGDIOBJ old = SelectObject(hdc, font);
	SetTextColor(hdc, kRed);
	const UINT nSaved = GetACP();
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pszWhat);
		ASSERT_TRUE(ziz::SetAnsiCodePage(c.nPage));
		image->Clear(RGB(255, 255, 255));
		ExtTextOut(hdc, 10, 10, 0, nullptr, c.strText.data(), static_cast<UINT>(c.strText.size()), c.dx.data());
		const auto first = FindInk(*image, kRed, 0, 0, 60, 60);
		const auto third = FindInk(*image, kRed, 121, 0, 200, 60);
		ASSERT_TRUE(first && third);
		EXPECT_NEAR(third->left - first->left, 120, 2);
	}
	ziz::SetAnsiCodePage(nSaved);
	SelectObject(hdc, old);
	DeleteObject(font);
}

} // namespace
