// Mapping modes, extents, origins and the logical/device conversions.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <climits>

namespace
{

// A y-up view: 1000 logical units across 500 pixels, the logical origin at
// the bottom-left of a 500 × 500 device.
void SetYUp(CDC& dc)
{
	// The mode comes first because the fixed modes ignore calls that set extents.
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(1000, 1000);
	// The negative height turns y around: device y is 500 - y / 2, so logical (200, 600) becomes
	// (100, 200).
	dc.SetViewportExt(500, -500);
	dc.SetViewportOrg(0, 500);
}

TEST(GdiMapping, YUpAnisotropicMapsAndRoundTrips)
{
	CRecordDC dc(500, 500);
	SetYUp(dc);
	struct Case
	{
		// The last row lies outside the 500 by 500 device, as conversions do not clip to the
		// surface.
		POINT logical, device;
	} cases[] = {{{0, 0}, {0, 500}}, {{1000, 1000}, {500, 0}}, {{200, 600}, {100, 200}}, {{-400, -2000}, {-200, 1500}}};
	for (const Case& c : cases)
	{
		CPoint p = c.logical;
		dc.LPtoDP(&p);
		EXPECT_EQ(p, CPoint(c.device)) << c.logical.x << "," << c.logical.y;
		dc.DPtoLP(&p);
		EXPECT_EQ(p, CPoint(c.logical));
	}
	// Top is above bottom in logical units, 1000 against 0. The flip turns that into device top 0
	// and bottom 500.
	CRect r(0, 1000, 1000, 0);
	dc.LPtoDP(&r);
	EXPECT_EQ(r, CRect(0, 0, 500, 500));
}

TEST(GdiMapping, ConversionsRoundHalvesAwayFromZero)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	// Two logical units make one pixel, so odd values fall on halves: 1 is 0.5 and goes to 1, -3
	// is -1.5 and goes to -2.
	dc.SetWindowExt(2, 2);
	dc.SetViewportExt(1, 1);
	struct Case
	{
		int logical, device;
	} cases[] = {{1, 1}, {-1, -1}, {3, 2}, {-3, -2}, {2, 1}, {0, 0}};
	for (const Case& c : cases)
	{
		CPoint p(c.logical, c.logical);
		dc.LPtoDP(&p);
		EXPECT_EQ(p, CPoint(c.device, c.device)) << c.logical;
	}
	// Three pixels are 1.5 logical units one way; DPtoLP rounds the same way.
	dc.SetWindowExt(1, 1);
	dc.SetViewportExt(2, 2);
	CPoint p(3, -3);
	dc.DPtoLP(&p);
	EXPECT_EQ(p, CPoint(2, -2));
}

TEST(GdiMapping, DPtoLPOfASizeGivesMagnitudes)
{
	// 16 pixels are 8 logical units, with y running up.
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(8, 8);
	dc.SetViewportExt(16, -16);
	// Converted with signs, the height would be 16 * 8 / -16 = -8; the size form drops the sign
	// and gives 8.
	CSize size(16, 16);
	dc.DPtoLP(&size);
	EXPECT_EQ(size, CSize(8, 8));
	dc.LPtoDP(&size);
	EXPECT_EQ(size, CSize(16, 16));
	// The rectangle form keeps directions: its height comes out negative.
	CRect r(0, 0, 16, 16);
	dc.DPtoLP(&r);
	EXPECT_EQ(r.Width(), 8);
	EXPECT_EQ(r.Height(), -8);
}

TEST(GdiMapping, IsotropicShrinksTheLargerScale)
{
	struct Case
	{
		// The adjusted value is the viewport extent read back after the mode has made both axes
		// use one scale.
		SIZE window, viewport, adjusted;
	} cases[] = {
	    {{100, 100}, {400, -200}, {200, -200}}, {{100, 50}, {400, -400}, {400, -200}},
	    {{-100, 100}, {300, 300}, {300, 300}},  {{1000, 1000}, {1, 1}, {1, 1}},
	    {{1000, 1}, {1, 1000}, {1, 1}}, // shrinks below one pixel: kept at one
	};
	// With a window of 100 by 100 and a viewport of 400 by -200, the scales are 4 and 2. The
	// larger one shrinks to 2, giving 200 by -200 with the signs kept.
	for (const Case& c : cases)
	{
		CRecordDC dc;
		dc.SetMapMode(MM_ISOTROPIC);
		// The window extent goes first so that the adjustment made when the viewport is set works
		// from the final window.
		dc.SetWindowExt(c.window);
		dc.SetViewportExt(c.viewport);
		EXPECT_EQ(dc.GetViewportExt(), CSize(c.adjusted)) << c.viewport.cx << "," << c.viewport.cy;
		EXPECT_EQ(dc.GetWindowExt(), CSize(c.window));
	}
}

TEST(GdiMapping, MetricModesMapByResolutionWithYUp)
{
	struct Case
	{
		// How many logical units the mode puts into one inch, so that many units must come out as
		// 96 pixels on a 96 dpi device.
		int mode, unitsPerInch;
	} cases[] = {{MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440}};
	for (const Case& c : cases)
	{
		// Each mode gets a new DC, so the previous mode returned by SetMapMode is always MM_TEXT.
		CRecordDC dc(800, 600, 96);
		EXPECT_EQ(dc.SetMapMode(c.mode), MM_TEXT);
		CPoint p(c.unitsPerInch, c.unitsPerInch);
		dc.LPtoDP(&p);
		EXPECT_EQ(p, CPoint(96, -96)) << c.mode;
		// The mode fixes its extents: setting them is accepted and ignored.
		const CSize window = dc.GetWindowExt();
		dc.SetWindowExt(1, 1);
		EXPECT_EQ(dc.GetWindowExt(), window);
	}
}

TEST(GdiMapping, ModeChangesKeepOrResetExtentsAsDocumented)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1)); // kept from MM_TEXT
	dc.SetWindowExt(10, 20);
	dc.SetViewportExt(30, 40);
	// Going back to MM_TEXT drops the extents set above, whereas entering MM_ANISOTROPIC kept
	// those already there.
	dc.SetMapMode(MM_TEXT);
	EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
	EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
	// 0 is the failure answer, and the current mode stays as it was.
	EXPECT_EQ(dc.SetMapMode(0), 0);
	EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC + 1), 0);
	EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

TEST(GdiMapping, ZeroExtentsFailAndChangeNothing)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(10, 20);
	dc.SetViewportExt(30, 40);
	// One zero is enough to refuse the pair, and the other, valid value must not be stored either.
	const SIZE zeros[] = {{0, 5}, {5, 0}, {0, 0}};
	for (const SIZE& z : zeros)
	{
		EXPECT_FALSE(::SetWindowExtEx(dc, z.cx, z.cy, NULL));
		EXPECT_FALSE(::SetViewportExtEx(dc, z.cx, z.cy, NULL));
	}
	// The second argument is the divisor for x, so 0 there has to be caught before dividing.
	EXPECT_FALSE(::ScaleWindowExtEx(dc, 1, 0, 1, 1, NULL));
	EXPECT_EQ(dc.GetWindowExt(), CSize(10, 20));
	EXPECT_EQ(dc.GetViewportExt(), CSize(30, 40));
}

TEST(GdiMapping, OriginsOffsetsAndScaling)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	// The setters return the value they replaced, which is why the results lag one step behind the
	// new state.
	EXPECT_EQ(dc.SetWindowOrg(10, 20), CPoint(0, 0));
	EXPECT_EQ(dc.OffsetWindowOrg(5, -5), CPoint(10, 20));
	EXPECT_EQ(dc.GetWindowOrg(), CPoint(15, 15));
	dc.SetViewportOrg(100, 100);
	EXPECT_EQ(dc.OffsetViewportOrg(1, 2), CPoint(100, 100));
	dc.SetWindowExt(10, 10);
	dc.SetViewportExt(10, 10);
	// Each axis is multiplied and then divided: 10 * 3 / 1 = 30 and 10 * 1 / 2 = 5.
	EXPECT_EQ(dc.ScaleViewportExt(3, 1, 1, 2), CSize(10, 10));
	EXPECT_EQ(dc.GetViewportExt(), CSize(30, 5));
	// The point equals the window origin, so it lands on the viewport origin whatever the extents
	// are.
	CPoint p(15, 15);
	dc.LPtoDP(&p);
	EXPECT_EQ(p, CPoint(101, 102));
}

TEST(GdiMapping, HugeValuesSaturateInsteadOfOverflowing)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(1, 1);
	// INT_MIN + 1 is -INT_MAX, so scaling INT_MAX gives products far beyond an int. They must stop
	// at INT_MAX and INT_MIN instead of wrapping to the other sign.
	dc.SetViewportExt(INT_MAX, INT_MIN + 1);
	CPoint p(INT_MAX, INT_MAX);
	dc.LPtoDP(&p);
	EXPECT_EQ(p, CPoint(INT_MAX, INT_MIN));
	dc.SetWindowOrg(INT_MIN, 0);
	// Adding INT_MIN to INT_MIN stays at INT_MIN; a wrapped sum would be 0.
	dc.OffsetWindowOrg(INT_MIN, 0);
	EXPECT_EQ(dc.GetWindowOrg().x, INT_MIN);
	// Drawing with such a mapping reaches the device with finite points.
	dc.MoveTo(0, 0);
	dc.LineTo(INT_MAX, INT_MIN);
	ASSERT_EQ(dc.GetRecords().size(), 1u);
	// Index 1 is the end point of the line, whose x is clamped like that of a converted point.
	EXPECT_EQ(dc.GetRecords()[0].points.device[1].x, INT_MAX);
}

TEST(GdiMapping, SizesUnderAnExtentOfIntMinStayMagnitudes)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	// The magnitude of INT_MIN is 2^31, which an int cannot hold, so it has to be taken in a wider
	// type.
	dc.SetWindowExt(INT_MIN, 2);
	dc.SetViewportExt(INT_MIN, -1);
	CSize size(7, 3);
	dc.DPtoLP(&size);
	// In x the equal extents cancel and leave 7; in y, 3 * 2 / 1 gives 6 and the viewport's minus
	// sign is dropped.
	EXPECT_EQ(size, CSize(7, 6));
	dc.SetViewportExt(1, 1);
	size = CSize(1, 1);
	dc.LPtoDP(&size); // 1 / 2^31 rounds to 0; nothing overflows
	EXPECT_EQ(size, CSize(0, 1));
	size = CSize(2, 1);
	dc.DPtoLP(&size); // 2^32 does not fit an int: MulDiv's answer
	EXPECT_EQ(size, CSize(-1, 2));
}

TEST(GdiMapping, GraphicsModeIsStateOfTheDc)
{
	CRecordDC dc;
	EXPECT_EQ(::GetGraphicsMode(dc), GM_COMPATIBLE);
	EXPECT_EQ(::SetGraphicsMode(dc, GM_ADVANCED), GM_COMPATIBLE);
	EXPECT_EQ(dc.GetGraphicsMode(), GM_ADVANCED);
	// An unknown mode returns 0 and leaves GM_ADVANCED selected.
	EXPECT_EQ(::SetGraphicsMode(dc, 7), 0);
	EXPECT_EQ(dc.GetGraphicsMode(), GM_ADVANCED);
}

TEST(GdiDeviceCaps, AnswersFromTheDevice)
{
	ziz::DeviceCaps caps;
	caps.widthPixels = 4961;
	caps.heightPixels = 7016;
	// Sizes in millimetres follow from pixels and resolution: 4961 / 600 * 25.4 is about 210, and
	// 7016 gives 297.
	caps.logPixelsX = caps.logPixelsY = 600;
	caps.printing = true;
	caps.technology = ziz::Technology::RasterPrinter;
	// The physical height is left unset on purpose: its query then answers with the printable
	// height, 7016.
	caps.physicalWidth = 5100;
	caps.physicalOffsetX = 70;
	CRecordDC dc(caps);
	// ASPECTXY is the diagonal of the two aspect values: the square root of 36 * 36 + 36 * 36 is
	// about 50.9, rounded to 51.
	struct Case
	{
		int index, value;
	} cases[] = {{HORZRES, 4961},
	             {VERTRES, 7016},
	             {LOGPIXELSX, 600},
	             {LOGPIXELSY, 600},
	             {HORZSIZE, 210},
	             {VERTSIZE, 297},
	             {TECHNOLOGY, DT_RASPRINTER},
	             {PLANES, 1},
	             {BITSPIXEL, 24},
	             {NUMCOLORS, -1},
	             {PHYSICALWIDTH, 5100},
	             {PHYSICALHEIGHT, 7016},
	             {PHYSICALOFFSETX, 70},
	             {PHYSICALOFFSETY, 0},
	             {ASPECTX, 36},
	             {ASPECTY, 36},
	             {ASPECTXY, 51}};
	for (const Case& c : cases)
		EXPECT_EQ(dc.GetDeviceCaps(c.index), c.value) << c.index;
	EXPECT_TRUE(dc.IsPrinting());

	// Without explicit caps the recording DC acts as a 96 dpi display, not a printer.
	CRecordDC screen;
	EXPECT_FALSE(screen.IsPrinting());
	EXPECT_EQ(screen.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
	EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), 96);
}

} // namespace
