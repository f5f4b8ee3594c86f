// Pens, brushes, fonts, stock objects, selection, deletion and saved states.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Pen, brush and font are compared as raw handles, so the checks need no MFC wrapper objects. No
// setter runs first: each value is the one a fresh DC starts with.
TEST(GdiObjects, NewDcHoldsTheDefaultStockObjects)
{
	CRecordDC dc;
	EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ::GetStockObject(BLACK_PEN));
	EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
	EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), ::GetStockObject(SYSTEM_FONT));
	EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
	EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
	EXPECT_EQ(dc.GetBkMode(), OPAQUE);
	// Both flags are zero, so this expects an alignment word with no bit set.
	EXPECT_EQ(dc.GetTextAlign(), UINT(TA_LEFT | TA_TOP));
	EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
	EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

// Each call both checks the previous selection and sets up the next one, so the order of the lines
// matters.
TEST(GdiObjects, SelectObjectAnswersThePreviousObjectOfThatKind)
{
	CRecordDC dc;
	CPen red(PS_SOLID, 2, RGB(255, 0, 0)), blue(PS_DASH, 0, RGB(0, 0, 255));
	CBrush green(RGB(0, 255, 0));
	CFont font;
	ASSERT_TRUE(font.CreatePointFont(100, "Arial", &dc));

	// This wrapper belongs to the temporary map and is used again further down, so the map may
	// only be cleared at the end.
	CPen* stockPen = dc.SelectObject(&red);
	ASSERT_NE(stockPen, nullptr);
	EXPECT_EQ(stockPen->m_hObject, ::GetStockObject(BLACK_PEN)); // a temporary wrapper
	EXPECT_EQ(dc.SelectObject(&blue), &red);                     // the owner itself
	EXPECT_EQ(dc.SelectObject(&green)->m_hObject, ::GetStockObject(WHITE_BRUSH));
	EXPECT_EQ(dc.SelectObject(&font)->m_hObject, ::GetStockObject(SYSTEM_FONT));
	// Selecting a brush leaves the pen alone.
	EXPECT_EQ(dc.GetCurrentPen(), &blue);
	EXPECT_EQ(dc.SelectObject(stockPen), &blue);
	EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), &green);
	// The cast picks the overload taking the base class, which has to find out the kind of object
	// itself.
	EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&green))->m_hObject, ::GetStockObject(NULL_BRUSH));
	// The DC is declared first and so destroyed last. Brush and font must be out of it before
	// their destructors run, because a selected object cannot be deleted.
	dc.SelectStockObject(WHITE_BRUSH);
	dc.SelectStockObject(SYSTEM_FONT);
	CGdiObject::DeleteTempMap();
}

TEST(GdiObjects, SelectedObjectIsNotDeleted)
{
	CRecordDC dc;
	HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
	HGDIOBJ old = ::SelectObject(dc, pen);
	// The refusal comes from the selection alone: the same call succeeds below once the old pen is
	// back.
	EXPECT_FALSE(::DeleteObject(pen));
	LOGPEN lp{};
	EXPECT_EQ(::GetObject(pen, sizeof lp, &lp), int(sizeof lp)); // still alive
	::SelectObject(dc, old);
	EXPECT_TRUE(::DeleteObject(pen));
	// A deleted handle fails everywhere it is used.
	EXPECT_FALSE(::DeleteObject(pen));
	// A failed select answers null and leaves the current pen in place, as the last check of this
	// test confirms.
	EXPECT_EQ(::SelectObject(dc, pen), nullptr);
	EXPECT_EQ(::GetObject(pen, sizeof lp, &lp), 0);
	EXPECT_EQ(::GetObjectType(pen), 0u);
	EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), old);
}

TEST(GdiObjects, StockObjectsSurviveDeletion)
{
	for (int index : {WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT})
	{
		HGDIOBJ stock = ::GetStockObject(index);
		ASSERT_NE(stock, nullptr) << index;
		// Deleting a stock object reports success but does nothing, so the handle stays the same
		// and keeps its type.
		EXPECT_TRUE(::DeleteObject(stock));
		EXPECT_EQ(::GetStockObject(index), stock);
		EXPECT_NE(::GetObjectType(stock), 0u);
	}
	// The stock numbering has a gap here, between NULL_PEN (8) and OEM_FIXED_FONT (10).
	EXPECT_EQ(::GetStockObject(9), nullptr);
	EXPECT_EQ(::GetStockObject(-1), nullptr);
	LOGBRUSH lb{};
	::GetObject(::GetStockObject(HOLLOW_BRUSH), sizeof lb, &lb);
	// HOLLOW_BRUSH is another name for NULL_BRUSH, hence the null style.
	EXPECT_EQ(lb.lbStyle, UINT(BS_NULL));
}

TEST(GdiObjects, DescriptionsComeBackAsCreated)
{
	// GDI draws a dotted pen wider than one pixel as solid, but the description must still keep
	// both style and width.
	CPen pen(PS_DOT, 3, RGB(10, 20, 30));
	LOGPEN lp{};
	ASSERT_EQ(pen.GetLogPen(&lp), int(sizeof lp));
	EXPECT_EQ(lp.lopnStyle, UINT(PS_DOT));
	EXPECT_EQ(lp.lopnWidth.x, 3);
	EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));

	CBrush brush(RGB(7, 8, 9));
	LOGBRUSH lb{};
	ASSERT_EQ(brush.GetLogBrush(&lb), int(sizeof lb));
	EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
	EXPECT_EQ(lb.lbColor, RGB(7, 8, 9));

	CFont font;
	// A negative height asks for the character height without internal leading. Angles are in
	// tenths of a degree, so 900 is a quarter turn.
	ASSERT_TRUE(font.CreateFont(-24, 10, 900, 900, FW_BOLD, TRUE, TRUE, FALSE, GB2312_CHARSET, OUT_TT_PRECIS,
	                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_SWISS | VARIABLE_PITCH, "Arial"));
	LOGFONT lf{};
	ASSERT_EQ(font.GetLogFont(&lf), int(sizeof lf));
	EXPECT_EQ(lf.lfHeight, -24);
	EXPECT_EQ(lf.lfWidth, 10);
	EXPECT_EQ(lf.lfEscapement, 900);
	EXPECT_EQ(lf.lfOrientation, 900);
	EXPECT_EQ(lf.lfWeight, FW_BOLD);
	EXPECT_EQ(lf.lfItalic, 1);
	EXPECT_EQ(lf.lfUnderline, 1);
	EXPECT_EQ(lf.lfStrikeOut, 0);
	EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
	EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
	EXPECT_EQ(lf.lfPitchAndFamily, FF_SWISS | VARIABLE_PITCH);
	EXPECT_STREQ(lf.lfFaceName, "Arial");

	// A face name longer than the field is cut and terminated.
	const std::string longName(60, 'x');
	CFont cut;
	ASSERT_TRUE(cut.CreateFont(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, longName.c_str()));
	cut.GetLogFont(&lf);
	// The field holds 32 characters, so of the 60 given 31 remain, plus the terminator.
	EXPECT_EQ(std::strlen(lf.lfFaceName), size_t(LF_FACESIZE - 1));
	// Without a buffer GetObject answers the size it needs.
	EXPECT_EQ(font.GetObject(0, NULL), int(sizeof(LOGFONT)));
}

TEST(GdiObjects, PointFontHeightFollowsTheResolutionAndMapping)
{
	// The size 120 is in tenths of a point, so 12 points: 12 * 96 / 72 = 16 pixels, and 12 * 600 /
	// 72 = 100. In the last case two logical units make one pixel, giving 32, and the flipped y
	// axis does not change the sign.
	struct Case
	{
		int logPixels;
		SIZE window, viewport;
		LONG height;
	} cases[] = {{96, {1, 1}, {1, 1}, -16}, {600, {1, 1}, {1, 1}, -100}, {96, {2, 2}, {1, -1}, -32}};
	for (const Case& c : cases)
	{
		CRecordDC dc(800, 600, c.logPixels);
		// Extents can only be set freely in this mode; MM_TEXT ignores them.
		dc.SetMapMode(MM_ANISOTROPIC);
		dc.SetWindowExt(c.window);
		dc.SetViewportExt(c.viewport);
		CFont font;
		ASSERT_TRUE(font.CreatePointFont(120, "Arial", &dc));
		LOGFONT lf{};
		font.GetLogFont(&lf);
		EXPECT_EQ(lf.lfHeight, c.height) << c.logPixels;
	}
}

TEST(GdiObjects, InvalidCreationArgumentsGiveNoObject)
{
	// A user style needs a dash array, which only ExtCreatePen can take.
	EXPECT_EQ(::CreatePen(PS_USERSTYLE, 1, 0), nullptr);
	EXPECT_EQ(::CreatePen(-1, 1, 0), nullptr);
	EXPECT_EQ(::CreatePenIndirect(NULL), nullptr);
	EXPECT_EQ(::CreateFontIndirect(NULL), nullptr);
	EXPECT_EQ(::CreateBrushIndirect(NULL), nullptr);
	// A pattern brush needs a bitmap handle in the hatch member, and here it is zero.
	LOGBRUSH pattern{BS_PATTERN, 0, 0};
	EXPECT_EQ(::CreateBrushIndirect(&pattern), nullptr);
	EXPECT_EQ(::CreateHatchBrush(HS_DIAGCROSS + 1, 0), nullptr);
	CPen pen;
	EXPECT_FALSE(pen.CreatePen(PS_USERSTYLE, 1, RGB(0, 0, 0)));
	// After a failed creation the wrapper stays empty, so deleting it has nothing to act on and
	// answers FALSE.
	EXPECT_EQ(pen.m_hObject, nullptr);
	EXPECT_FALSE(pen.DeleteObject());
}

TEST(GdiObjects, FromHandleFindsTheOwnerOrATemporary)
{
	CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
	EXPECT_EQ(CPen::FromHandle(pen), &pen);
	EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), &pen);
	HBRUSH raw = ::CreateSolidBrush(RGB(1, 1, 1));
	CBrush* temporary = CBrush::FromHandle(raw);
	ASSERT_NE(temporary, nullptr);
	EXPECT_EQ(CBrush::FromHandle(raw), temporary); // the same wrapper until the map is cleared
	CGdiObject::DeleteTempMap();
	EXPECT_TRUE(::DeleteObject(raw)); // the temporary did not own it
	// Detach gives up ownership and the map entry, so the lookup below makes a new temporary and
	// the handle has to be deleted by hand.
	HGDIOBJ h = pen.Detach();
	EXPECT_NE(CGdiObject::FromHandle(h), &pen);
	CGdiObject::DeleteTempMap();
	EXPECT_TRUE(::DeleteObject(h));
}

TEST(GdiSaveRestore, RestoresAbsoluteAndRelativeLevels)
{
	CRecordDC dc;
	CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
	EXPECT_EQ(dc.SaveDC(), 1); // defaults
	dc.SelectObject(&pen);
	dc.SetTextColor(RGB(1, 2, 3));
	dc.SetMapMode(MM_LOMETRIC);
	dc.MoveTo(5, 6);
	EXPECT_EQ(dc.SaveDC(), 2);
	dc.SetTextColor(RGB(9, 9, 9));
	dc.SetMapMode(MM_TEXT);
	EXPECT_EQ(dc.SaveDC(), 3);

	// Relative levels count back from the top: with three saved, -1 means 3 and -2 means 2.
	EXPECT_TRUE(dc.RestoreDC(-2)); // back to level 2, dropping 3
	EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
	EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
	EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 6));
	EXPECT_EQ(dc.GetCurrentPen(), &pen);
	// Restoring a level also removes it, so only level 1 is left on the stack.
	EXPECT_FALSE(dc.RestoreDC(2)); // already consumed
	EXPECT_TRUE(dc.RestoreDC(1));
	EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ::GetStockObject(BLACK_PEN));
	EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
	// The stack is empty by now, so neither absolute nor relative levels can succeed, and 0 names
	// no level.
	for (int level : {0, 1, -1, 5})
		EXPECT_FALSE(dc.RestoreDC(level)) << level;
}

TEST(GdiSaveRestore, SavedObjectDeletedMeanwhileStillRestoresSafely)
{
	CRecordDC dc;
	HPEN pen = ::CreatePen(PS_SOLID, 4, RGB(0, 128, 0));
	HGDIOBJ stock = ::SelectObject(dc, pen);
	// The saved level still refers to the pen after the DC itself has gone back to the stock pen.
	dc.SaveDC();
	::SelectObject(dc, stock);
	EXPECT_TRUE(::DeleteObject(pen)); // no DC has it selected now
	EXPECT_TRUE(dc.RestoreDC(-1));
	dc.LineTo(10, 10);
	ASSERT_EQ(dc.GetRecords().size(), 1u);
	// The restored state still draws with the deleted pen's colour, so a saved level must keep the
	// pen's description usable beyond the life of its handle.
	EXPECT_EQ(dc.GetRecords()[0].state.pen.colour, RGB(0, 128, 0));
	::SelectObject(dc, stock);
}

} // namespace
