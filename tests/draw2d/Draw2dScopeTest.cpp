// The scope guards drawing code holds while it changes a DC: each puts back
// what it found, also when an exception leaves the scope.
#include "Draw2dTestSupport.h"

#include "draw/DCScope.h"

#include <stdexcept>

namespace
{

// Changes everything a drawing call may change, then throws.
void ChangeAllAndThrow(CDC& dc, CPen& pen, CBrush& brush, CFont& font)
{
	CDCSelectScope<CPen> selectPen(&dc, &pen);
	CDCSelectScope<CBrush> selectBrush(&dc, &brush);
	CDCSelectScope<CFont> selectFont(&dc, &font);
	CDCTextColorScope textColor(&dc, RGB(255, 0, 0));
	CDCTextAlignScope textAlign(&dc, TA_RIGHT | TA_BOTTOM);
	CDCGraphicsModeScope graphicsMode(&dc, GM_ADVANCED);
	CDCWindowExtScope windowExt(&dc, 7, -7);
	EXPECT_EQ(dc.GetCurrentPen()->GetSafeHandle(), pen.GetSafeHandle());
	EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
	EXPECT_EQ(dc.GetGraphicsMode(), GM_ADVANCED);
	EXPECT_EQ(dc.GetWindowExt(), CSize(7, -7));
	throw std::runtime_error("drawing failed");
}

} // namespace

TEST(Draw2dScope, GuardsPutTheDcBackWhenAnExceptionLeaves)
{
	CRecordDC dc;
	dc.SetMapMode(MM_ANISOTROPIC);
	dc.SetWindowExt(100, 100);
	dc.SetViewportExt(200, -200);
	const DcState before = DcState::Of(dc);
	CPen pen(PS_SOLID, 3, RGB(0, 0, 255));
	CBrush brush(RGB(0, 255, 0));
	CFont font;
	font.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
	EXPECT_THROW(ChangeAllAndThrow(dc, pen, brush, font), std::runtime_error);
	EXPECT_TRUE(DcState::Of(dc) == before);
}

TEST(Draw2dScope, StockSelectionIsPutBack)
{
	CRecordDC dc;
	const HGDIOBJ hBrush = dc.GetCurrentBrush()->GetSafeHandle();
	{
		CDCSelectScope<CGdiObject> selectHollow(&dc, HOLLOW_BRUSH);
		EXPECT_EQ(dc.GetCurrentBrush()->GetSafeHandle(), ::GetStockObject(HOLLOW_BRUSH));
	}
	EXPECT_EQ(dc.GetCurrentBrush()->GetSafeHandle(), hBrush);
}
