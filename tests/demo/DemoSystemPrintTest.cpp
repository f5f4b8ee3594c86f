// The bridge sample's two views printed through the view's printing to a
// system printer of a private print service: one job of two pages on the
// queue's paper, under the document's name.
#include <gtest/gtest.h>

#include <afxdlgs.h>
#include <afxprint.h>
#include <afxwin.h>

#include <string>

#include <ziz/printer.h>

#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "DemoTestSupport.h"
#include "private_cupsd.h"
#include "tool_output.h"

namespace
{

using demo_test::kHeight;
using demo_test::kWidth;
using output_test::PdfInfo;

using DemoSystemPrint = demo_test::BridgeTest;

// The two views as pages 1 and 2 of one document on the default printer.
BOOL PrintBoth(CBridgeView& first, CBridgeView& second, const char* pszDocName)
{
	CBridgeView* views[] = {&first, &second};
	CDC dc;
	dc.Attach(AfxCreateDC(ziz::GetDefaultPrinterDevNames(), ziz::GetDefaultPrinterDevMode()));
	if (dc.GetSafeHdc() == NULL)
		return FALSE;
	CPrintInfo info;
	info.SetMinPage(1);
	info.SetMaxPage(2);
	auto viewOf = [&](CPrintInfo* pInfo) {
		return views[pInfo->m_nCurPage == 1 ? 0 : 1];
	};
	const BOOL bDone = ziz::RunPrintJob(
	    &dc, &info, pszDocName, [&](CDC* pDC, CPrintInfo* pInfo) { viewOf(pInfo)->OnPrepareDC(pDC, pInfo); },
	    [&](CDC* pDC, CPrintInfo* pInfo) { viewOf(pInfo)->PrintPage(pDC, pInfo); });
	::DeleteDC(dc.Detach());
	return bDone;
}

} // namespace

TEST_F(DemoSystemPrint, BothViewsReachTheQueueAsOneJob)
{
	output_test::PrivateCupsd cupsd;
	ASSERT_TRUE(cupsd.Running()) << cupsd.Log();
	std::string error;
	ASSERT_TRUE(cupsd.AddQueue("bridge_letter", "na_letter_8.5x11in", true, error)) << error;
	ASSERT_TRUE(ziz::UseSystemPrinters(&error)) << error;
	// The application's defaults and the print dialog name the queue and its paper.
	CPrintDialog dlg(FALSE);
	ASSERT_TRUE(AfxGetApp()->GetPrinterDeviceDefaults(&dlg.m_pd));
	EXPECT_EQ(dlg.GetDeviceName(), CString("bridge_letter"));
	const LPDEVMODE dm = dlg.GetDevMode();
	ASSERT_NE(dm, nullptr);
	EXPECT_EQ(dm->dmPaperSize, DMPAPER_LETTER);
	EXPECT_EQ(dm->dmPaperWidth, 2159);
	EXPECT_EQ(dm->dmPaperLength, 2794);
	GlobalUnlock(dlg.m_pd.hDevMode);

	bridge::Scene2D scene2D(m_model, m_girder);
	bridge::Scene3D scene3D(m_model, m_girder);
	CBridgeView view2D, view3D;
	ASSERT_TRUE(view2D.CreateHeadless("print-2d", kWidth, kHeight));
	ASSERT_TRUE(view3D.CreateHeadless("print-3d", kWidth, kHeight));
	view2D.Show2D(&scene2D);
	view3D.Show3D(&scene3D);
	EXPECT_TRUE(PrintBoth(view2D, view3D, "Bridge 30+40+30"));
	ziz::RemoveDefaultPrinter();

	ASSERT_TRUE(cupsd.WaitForJob("bridge_letter")) << cupsd.Log();
	const std::string job = cupsd.JobFile("bridge_letter");
	EXPECT_EQ(PdfInfo(job, "Pages"), "2");
	EXPECT_EQ(PdfInfo(job, "Page size"), "612 x 792 pts (letter)");
	EXPECT_EQ(PdfInfo(job, "Title"), "Bridge 30+40+30");
}
