// Null, deleted and bogus handles and pointers: the documented failure answer,
// the state unchanged, never a crash.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

// Each call is made with a DC handle that is not a live DC.
void ExpectAllFail(HDC bad)
{
	// The fields start with known values so that a failing call that still wrote its output can be
	// noticed.
	POINT pt{1, 2};
	SIZE sz{1, 2};
	RECT rc{0, 0, 1, 1};
	TEXTMETRIC tm{};
	EXPECT_EQ(::SetMapMode(bad, MM_TEXT), 0);
	EXPECT_EQ(::GetMapMode(bad), 0);
	EXPECT_FALSE(::SetWindowExtEx(bad, 1, 1, &sz));
	EXPECT_FALSE(::SetViewportOrgEx(bad, 1, 1, &pt));
	EXPECT_FALSE(::LPtoDP(bad, &pt, 1));
	EXPECT_FALSE(::DPtoLP(bad, &pt, 1));
	// The failed conversions must not have touched the point.
	EXPECT_EQ(pt.x, 1);
	EXPECT_EQ(::SaveDC(bad), 0);
	EXPECT_FALSE(::RestoreDC(bad, -1));
	EXPECT_EQ(::SelectObject(bad, ::GetStockObject(BLACK_PEN)), nullptr);
	// Failure is CLR_INVALID and not 0, because 0 is a valid colour, black.
	EXPECT_EQ(::SetTextColor(bad, 0), CLR_INVALID);
	EXPECT_EQ(::GetBkColor(bad), CLR_INVALID);
	EXPECT_EQ(::SetBkMode(bad, OPAQUE), 0);
	// TA_LEFT is 0, so zero could not mark a failure here; GDI_ERROR does.
	EXPECT_EQ(::SetTextAlign(bad, TA_LEFT), UINT(GDI_ERROR));
	EXPECT_EQ(::SetGraphicsMode(bad, GM_ADVANCED), 0);
	EXPECT_FALSE(::MoveToEx(bad, 0, 0, NULL));
	EXPECT_FALSE(::LineTo(bad, 1, 1));
	EXPECT_FALSE(::Rectangle(bad, 0, 0, 1, 1));
	EXPECT_FALSE(::Ellipse(bad, 0, 0, 1, 1));
	EXPECT_FALSE(::Arc(bad, 0, 0, 1, 1, 0, 0, 1, 1));
	EXPECT_EQ(::FillRect(bad, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))), 0);
	EXPECT_FALSE(::TextOut(bad, 0, 0, "a", 1));
	EXPECT_FALSE(::GetTextExtentPoint32(bad, "a", 1, &sz));
	EXPECT_FALSE(::GetTextMetrics(bad, &tm));
	EXPECT_EQ(::GetDeviceCaps(bad, LOGPIXELSX), 0);
	EXPECT_EQ(::StartDoc(bad, NULL), SP_ERROR);
	EXPECT_EQ(::EndPage(bad), SP_ERROR);
	// For a handle that was already deleted, this is a second DeleteDC, which has to fail rather
	// than free anything again.
	EXPECT_FALSE(::DeleteDC(bad));
}

TEST(GdiBadInput, NullDeletedAndBogusDcsFail)
{
	ExpectAllFail(NULL);
	// Created and deleted only to obtain a handle value that was once live. The assertion keeps
	// the test from running with a null handle by accident.
	HDC deleted = ziz::CreateDeviceDC(std::make_shared<ziz::RecordDevice>());
	ASSERT_NE(deleted, nullptr);
	EXPECT_TRUE(::DeleteDC(deleted));
	ExpectAllFail(deleted);
	// A made-up value, so a handle has to be checked before anything is read through it.
	ExpectAllFail(reinterpret_cast<HDC>(std::uintptr_t{0x1234}));
	// A GDI object is not a DC.
	ExpectAllFail(reinterpret_cast<HDC>(::GetStockObject(BLACK_PEN)));
	EXPECT_EQ(ziz::CreateDeviceDC(nullptr), nullptr);
	// Looking up the device of a deleted DC gives null, not the device it used to have.
	EXPECT_EQ(ziz::GetDevice(deleted), nullptr);
}

TEST(GdiBadInput, EmptyCDcMembersAnswerFailure)
{
	// The members must report failure through their own return values, such as a null object, a
	// zero size or FALSE, when there is no handle behind them.
	CDC dc; // attached to nothing
	EXPECT_EQ(dc.SelectStockObject(BLACK_PEN), nullptr);
	CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
	EXPECT_EQ(dc.SelectObject(&pen), nullptr);
	EXPECT_FALSE(dc.LineTo(1, 1));
	EXPECT_EQ(dc.GetTextExtent("abc", 3), CSize(0, 0));
	EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 0);
	EXPECT_FALSE(dc.DeleteDC());
	EXPECT_FALSE(dc.Attach(NULL));
}

TEST(GdiBadInput, BadPointersAndCountsFailWithoutDrawing)
{
	// This DC keeps a list of what was drawn, which lets the test prove that the refused calls
	// produced no output.
	CRecordDC dc;
	const POINT pts[2] = {{0, 0}, {1, 1}};
	EXPECT_FALSE(::Polyline(dc, NULL, 2));
	// A line needs two points, so a count of 1 is refused although the pointer is valid.
	EXPECT_FALSE(::Polyline(dc, pts, 1));
	EXPECT_FALSE(::Polygon(dc, pts, -1));
	EXPECT_FALSE(::LPtoDP(dc, NULL, 1));
	// Casting away const is harmless here because a negative count must fail before any point is
	// written.
	EXPECT_FALSE(::LPtoDP(dc, const_cast<POINT*>(pts), -1));
	EXPECT_FALSE(::TextOut(dc, 0, 0, NULL, 3));
	EXPECT_FALSE(::TextOut(dc, 0, 0, "abc", -1));
	EXPECT_EQ(::FillRect(dc, NULL, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))), 0);
	RECT rc{0, 0, 1, 1};
	EXPECT_EQ(::FillRect(dc, &rc, NULL), 0);
	EXPECT_EQ(::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_PEN))), 0); // not a brush
	EXPECT_FALSE(::GetTextExtentPoint32(dc, "a", 1, NULL));
	// An unknown mode is answered with 0, and the default OPAQUE stays in force.
	EXPECT_EQ(::SetBkMode(dc, 99), 0);
	EXPECT_EQ(dc.GetBkMode(), OPAQUE);
	// As with the background mode, a refused direction leaves the current one in place.
	EXPECT_EQ(::SetArcDirection(dc, 0), 0);
	EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
	EXPECT_EQ(::SelectObject(dc, NULL), nullptr);
	EXPECT_EQ(::SelectObject(dc, reinterpret_cast<HGDIOBJ>(std::uintptr_t{0x777})), nullptr);
	EXPECT_EQ(::GetObject(NULL, 0, NULL), 0);
	EXPECT_TRUE(dc.GetRecords().empty());
	// An empty text is accepted and draws nothing.
	EXPECT_TRUE(::TextOut(dc, 0, 0, NULL, 0));
	EXPECT_TRUE(dc.GetRecords().empty());
}

TEST(GdiBadInput, CreateDcWithoutPrinterFactoryFails)
{
	// The factory is a shared setting, so it is cleared first to make the result independent of
	// what ran earlier.
	ziz::SetPrinterDeviceFactory(nullptr);
	EXPECT_EQ(::CreateDC("WINSPOOL", "PDF", NULL, NULL), nullptr);
	CDC dc;
	EXPECT_FALSE(dc.CreateDC("WINSPOOL", "PDF", NULL, NULL));

	// The factory decides by device name. Returning null for an unknown name makes CreateDC fail,
	// while a device becomes the target of the new DC.
	ziz::SetPrinterDeviceFactory([](const ziz::PrinterRequest& request) -> std::shared_ptr<ziz::Device> {
		if (request.device != "PDF")
			return nullptr;
		ziz::DeviceCaps caps;
		caps.printing = true;
		caps.technology = ziz::Technology::RasterPrinter;
		return std::make_shared<ziz::RecordDevice>(caps);
	});
	EXPECT_EQ(::CreateDC("WINSPOOL", "Other", NULL, NULL), nullptr);
	// The earlier failed CreateDC left dc empty, so the same object can be used again.
	ASSERT_TRUE(dc.CreateDC("WINSPOOL", "PDF", "out.pdf", NULL));
	EXPECT_TRUE(dc.IsPrinting());
	EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
	EXPECT_TRUE(dc.DeleteDC());
	// Cleared again so that later tests do not find this factory installed.
	ziz::SetPrinterDeviceFactory(nullptr);
}

} // namespace
