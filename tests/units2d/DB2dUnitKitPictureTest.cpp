// Units converted into a kit window and painted into a PNG: every converted
// object appears where the window's transform places it, inside the client
// area.
#include "Units2dTestSupport.h"

#include <GraphWnd.h>
#include <ziz/cairo_device.h>
#include <ziz/desktop.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// True when some pixel within nReach of pt carries the target colour, also
// when antialiasing blended it halfway with the white paper.
bool ShowsColour(const ziz::ImageDevice& image, CPoint pt, int nReach, COLORREF clrTarget)
{
	auto channelGap = [](ziz::Colour c, COLORREF t, int shift) {
		return std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((t >> shift) & 0xFF));
	};
	for (int y = pt.y - nReach; y <= pt.y + nReach; y++)
		for (int x = pt.x - nReach; x <= pt.x + nReach; x++)
		{
			if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
				continue;
			const ziz::Colour c = image.PixelAt(x, y);
			if (c == 0x00FFFFFF)
				continue;
			if (channelGap(c, clrTarget, 0) <= 140 && channelGap(c, clrTarget, 8) <= 140 &&
			    channelGap(c, clrTarget, 16) <= 140)
				return true;
		}
	return false;
}

void AddToWindow(const CDB2dUnit& unit, CGraphWnd& wnd)
{
	CTypedPtrArray<CObArray, CGraphWndObject*> arrObjects;
	unit.CreateGraphWndObject(arrObjects);
	for (INT_PTR i = 0; i < arrObjects.GetSize(); i++)
		wnd.AddGraphObject(arrObjects[i]);
}

bool Inside(CPoint pt)
{
	return pt.x >= 0 && pt.y >= 0 && pt.x < kWidth && pt.y < kHeight;
}

} // namespace

TEST(Units2dKitPicture, ConvertedUnitsAppearInsideTheClientArea)
{
	const COLORREF clrQuad = RGB(255, 0, 0);
	const COLORREF clrPolyline = RGB(0, 160, 0);
	const COLORREF clrLine = RGB(0, 0, 255);
	const COLORREF clrCircle = RGB(160, 0, 160);
	const COLORREF clrText = RGB(0, 0, 0);

	CDB2dUnit quad;
	quad.SetUnitType(UNIT2D_QUAD);
	double corners[8] = {0, 0, 40, 0, 40, 30, 0, 30};
	quad.SetUnitCoord(corners);
	quad.SetLineAttr(PS_SOLID, 0, clrQuad);
	quad.EnableFilled(1);

	CDB2dUnit polyline;
	polyline.SetUnitType(UNIT2D_POLYLINE);
	CArray<double, double> arrX, arrY;
	polyline.SetUnitCoord(*FillDoubles(arrX, {50, 60, 70}), *FillDoubles(arrY, {0, 30, 0}));
	polyline.SetLineAttr(PS_SOLID, 0, clrPolyline);

	CDB2dUnit line;
	line.SetUnitCoord(0, -10, 100, -10);
	line.SetLineAttr(PS_SOLID, 0, clrLine);

	CDB2dUnit circle;
	circle.SetUnitType(UNIT2D_CIRCLETEXT);
	circle.SetTextAttr(85, 20, CString(), clrCircle, 0);

	CDB2dUnit text;
	text.SetUnitType(UNIT2D_TEXT);
	text.SetTextAttr(0, 50, CString("MIDSPAN"), clrText, TA_LEFT | TA_TOP);

	CDB2dUnit member; // no kit counterpart: must leave no trace
	member.SetUnitType(UNIT2D_MEMBER);
	member.SetUnitCoord(0, 40, 100, 40);

	CGraphWnd wnd;
	ASSERT_TRUE(wnd.CreateEx(0, NULL, "units", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, NULL, 0));
	auto pImage = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	ASSERT_TRUE(ziz::SetWindowSurface(wnd.GetSafeHwnd(), pImage));
	for (const CDB2dUnit* pUnit : {&quad, &polyline, &line, &circle, &text, &member})
		AddToWindow(*pUnit, wnd);
	ASSERT_EQ(wnd.GetGraphObjectCount(), 6); // circle-with-text gives two

	wnd.ShowAll();
	wnd.UpdateWindow();
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	EXPECT_TRUE(pImage->SavePng(ZIZ_TEST_OUTPUT_DIR "/units2d_kit_picture.png"));

	const XxPageDeviceTransform xf = wnd.GetDocumentTransform();
	const struct
	{
		const char* pszWhat;
		CDblPoint pt;
		COLORREF clr;
	} probes[] = {
	    {"outline, bottom edge", CDblPoint(20, 0), clrQuad},
	    {"outline, closing left edge", CDblPoint(0, 15), clrQuad},
	    {"outline, right edge", CDblPoint(40, 15), clrQuad},
	    {"polyline, first segment", CDblPoint(55, 15), clrPolyline},
	    {"polyline, second segment", CDblPoint(65, 15), clrPolyline},
	    {"line", CDblPoint(50, -10), clrLine},
	    {"circle, right of centre", CDblPoint(86, 20), clrCircle},
	    {"circle, left of centre", CDblPoint(84, 20), clrCircle},
	};
	for (const auto& p : probes)
	{
		const CPoint ptDevice = xf.PageToDevice(p.pt);
		EXPECT_TRUE(Inside(ptDevice)) << p.pszWhat;
		EXPECT_TRUE(ShowsColour(*pImage, ptDevice, 1, p.clr)) << p.pszWhat;
	}

	// Unfilled: the kit draws outlines only, the quadrilateral's inside stays
	// paper, and the member left nothing on its axis.
	EXPECT_EQ(pImage->PixelAt(xf.PageToDevice(CDblPoint(20, 15)).x, xf.PageToDevice(CDblPoint(20, 15)).y), 0x00FFFFFFu);
	EXPECT_FALSE(ShowsColour(*pImage, xf.PageToDevice(CDblPoint(30, 40)), 2, RGB(0, 0, 0)));
	EXPECT_FALSE(ShowsColour(*pImage, xf.PageToDevice(CDblPoint(20, 15)), 3, clrQuad));

	// The fixed text hangs to the right of and below its anchor.
	const CPoint ptAnchor = xf.PageToDevice(CDblPoint(0, 50));
	ASSERT_TRUE(Inside(ptAnchor));
	bool bText = false;
	for (int dx = 2; dx < 60 && !bText; dx += 4)
		bText = ShowsColour(*pImage, CPoint(ptAnchor.x + dx, ptAnchor.y + 7), 3, clrText);
	EXPECT_TRUE(bText);

	wnd.DestroyWindow();
	ziz::ResetDesktop();
}
