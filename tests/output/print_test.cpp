// Printing: the default printer, printer DCs, print dialogs and PDF jobs.
#include <afxdlgs.h>
#include <afxext.h>
#include <ziz/dc.h>
#include <ziz/printer.h>
#include <ziz/record_device.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tool_output.h"

namespace
{

using output_test::PdfInfo;
using output_test::PdfPageText;

// The folder is made on each call, so a test can run alone. Folders inside `name` are not made,
// which FailuresSayWhy needs for its path that cannot be opened.
std::string OutputPath(const std::string& name)
{
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	return std::string(ZIZ_TEST_OUTPUT_DIR) + "/" + name;
}

// The installed printer is shared by the whole process, so TearDown takes it away after each test,
// passed or failed; tests that begin without a printer depend on this.
class OutputPrinting : public ::testing::Test
{
protected:
	void TearDown() override { ziz::RemoveDefaultPrinter(); }

	// Installs an A4 portrait printer at 600 dpi whose jobs go to `pdf`. Its page is 4961 by 7016
	// pixels: 210 / 25.4 * 600 = 4960.6 and 297 / 25.4 * 600 = 7015.7, both rounded.
	static void InstallA4(const std::string& pdf)
	{
		ziz::PrinterSetup setup;
		setup.name = "Test PDF";
		setup.paper = {210, 297, 600};
		setup.pdfPath = pdf;
		ziz::InstallDefaultPrinter(setup);
	}
};

TEST_F(OutputPrinting, WithoutAPrinterEverythingFailsQuietly)
{
	PRINTDLG pd{};
	EXPECT_FALSE(AfxGetApp()->GetPrinterDeviceDefaults(&pd));
	EXPECT_EQ(pd.hDevMode, nullptr);
	CPrintDialog dlg(FALSE);
	EXPECT_EQ(dlg.DoModal(), IDCANCEL);
	EXPECT_EQ(CommDlgExtendedError(), DWORD(PDERR_NODEFAULTPRN));
	EXPECT_EQ(dlg.CreatePrinterDC(), nullptr);
	EXPECT_EQ(CreateDC("winspool", "Test PDF", nullptr, nullptr), nullptr);
}

// The page measurement the graph view makes: the printer's DC from the
// application's defaults, its size in millimetres.
TEST_F(OutputPrinting, PrinterDcFromTheApplicationDefaultsAnswersThePaper)
{
	InstallA4(OutputPath("output_unused.pdf"));
	CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
	                 NULL);
	// The defaults go straight into the dialog's own m_pd, so its getters and CreatePrinterDC()
	// work without DoModal().
	ASSERT_TRUE(AfxGetApp()->GetPrinterDeviceDefaults(&dlg.m_pd));
	EXPECT_EQ(dlg.GetDeviceName(), CString("Test PDF"));
	EXPECT_EQ(dlg.GetDriverName(), CString("winspool"));
	const LPDEVMODE dm = dlg.GetDevMode();
	ASSERT_NE(dm, nullptr);
	// DEVMODE holds paper sizes in tenths of a millimetre, while HORZSIZE and VERTSIZE below are
	// whole millimetres.
	EXPECT_EQ(dm->dmPaperWidth, 2100);
	EXPECT_EQ(dm->dmPaperLength, 2970);
	EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
	EXPECT_EQ(dm->dmPrintQuality, 600);
	GlobalUnlock(dlg.m_pd.hDevMode);

	CDC dc;
	ASSERT_TRUE(dc.Attach(dlg.CreatePrinterDC()));
	EXPECT_TRUE(dc.IsPrinting());
	struct Cap
	{
		int index;
		int value;
	};
	const Cap caps[] = {{HORZSIZE, 210},       {VERTSIZE, 297},
	                    {LOGPIXELSX, 600},     {LOGPIXELSY, 600},
	                    {HORZRES, 4961},       {VERTRES, 7016},
	                    {PHYSICALWIDTH, 4961}, {PHYSICALHEIGHT, 7016},
	                    {PHYSICALOFFSETX, 0},  {TECHNOLOGY, DT_RASPRINTER}};
	for (const Cap& c : caps)
		EXPECT_EQ(dc.GetDeviceCaps(c.index), c.value) << "index " << c.index;
	// Millimetres to hundredths of an inch, rounded: 210 * 1000 / 254 = 826.8 gives 827, or 8.27
	// inches.
	EXPECT_EQ(MulDiv(dc.GetDeviceCaps(HORZSIZE), 1000, 254), 827);
	EXPECT_EQ(MulDiv(dc.GetDeviceCaps(VERTSIZE), 1000, 254), 1169);
	// The DC belongs to `dc` now, which deletes it; the dialog must not.
	dlg.m_pd.hDC = NULL;
}

TEST_F(OutputPrinting, TwoPageJobWritesTwoA4PagesOfPdf)
{
	const std::string pdf = OutputPath("output_two_pages.pdf");
	// A PDF left by an earlier run could let the checks below pass without a new one being
	// written.
	std::filesystem::remove(pdf);
	InstallA4(pdf);
	CPrintInfo info;
	info.SetMaxPage(2);
	ASSERT_EQ(info.m_pPD->DoModal(), IDOK);
	CDC dc;
	ASSERT_TRUE(dc.Attach(info.m_pPD->GetPrinterDC()));
	int pagesPrinted = 0;
	// The empty preparation step leaves paging to the maximum page set above. The drawing step
	// runs once a page, with m_nCurPage counting from 1.
	const BOOL done = ziz::RunPrintJob(&dc, &info, "Two pages", {}, [&](CDC* pDC, CPrintInfo* pInfo) {
		++pagesPrinted;
		EXPECT_EQ(pInfo->m_rectDraw, CRect(0, 0, 4961, 7016));
		CFont font;
		font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
		CFont* old = pDC->SelectObject(&font);
		const CString text = pInfo->m_nCurPage == 1 ? "First page" : "Second page";
		pDC->TextOut(600, 600, text);
		pDC->Rectangle(600, 1200, 4361, 6416);
		// The old font goes back in before `font` is destroyed at the end of the step, so the DC
		// is not left holding a deleted font.
		pDC->SelectObject(old);
	});
	dc.Detach(); // CPrintInfo deletes the dialog's DC
	EXPECT_TRUE(done);
	EXPECT_EQ(pagesPrinted, 2);
	EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
	// A4 in points: 210 / 25.4 * 72 = 595.276 and 297 / 25.4 * 72 = 841.89.
	EXPECT_EQ(PdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
	EXPECT_EQ(PdfInfo(pdf, "Title"), "Two pages");
	EXPECT_NE(PdfPageText(pdf, 1).find("First page"), std::string::npos);
	EXPECT_NE(PdfPageText(pdf, 2).find("Second page"), std::string::npos);
}

// A record device as the printer's output: a host tests its printing without
// files. A document that never set its maximum page prints one page unless
// the preparation step keeps going.
TEST_F(OutputPrinting, RecordPrinterAndThePageLoop)
{
	ziz::PrinterSetup setup;
	setup.name = "Recorder";
	setup.paper = {210, 297, 300};
	// The test keeps a share of the recorder so it can read the pages after each job. One recorder
	// serves all the cases and its page count goes on rising, hence the difference from `before`
	// below.
	auto recorder = std::make_shared<ziz::RecordDevice>(ziz::PrinterCaps(setup.paper));
	setup.device = recorder;
	ziz::InstallDefaultPrinter(setup);

	// Runs one job from the default printer to the detached DC. A `maxPage` of 0 leaves the
	// maximum as CPrintInfo made it, which stands for a document that never set one.
	const auto print = [](const ziz::PrintStep& prepare, UINT maxPage) {
		CPrintInfo info;
		if (maxPage)
			info.SetMaxPage(maxPage);
		EXPECT_TRUE(info.m_pPD->GetDefaults());
		CDC dc;
		dc.Attach(info.m_pPD->GetPrinterDC());
		EXPECT_TRUE(dc.IsPrinting());
		ziz::RunPrintJob(&dc, &info, "job", prepare, [](CDC* pDC, CPrintInfo* pInfo) {
			pDC->TextOut(10, 10, CString("p") + CString(char('0' + pInfo->m_nCurPage)));
		});
		dc.Detach();
	};
	const struct
	{
		UINT maxPage;
		int stopAfter; // 0: the preparation step never stops the loop
		// With {5, 2, 2} the preparation step sees page 3, finds 3 <= 2 false and ends the job
		// before that page starts. With {0, 4, 4} it keeps setting the flag to true, which carries
		// the job past its first page until page 5 is refused.
		int pages;
	} cases[] = {{0, 0, 1}, {3, 0, 3}, {5, 2, 2}, {0, 4, 4}};
	for (const auto& c : cases)
	{
		const int before = recorder->PagesStarted();
		print(
		    [&](CDC*, CPrintInfo* pInfo) {
			    // Leaving the flag alone differs from setting it to true: untouched, a job with no
			    // maximum ends after one page.
			    if (c.stopAfter)
				    pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= UINT(c.stopAfter);
		    },
		    c.maxPage);
		EXPECT_EQ(recorder->PagesStarted() - before, c.pages) << "max " << c.maxPage << " stop " << c.stopAfter;
	}
	ASSERT_FALSE(recorder->Records().empty());
	EXPECT_EQ(recorder->Records().back().text, "p4");
}

TEST_F(OutputPrinting, DevModeChangesReachThePrinterDc)
{
	InstallA4(OutputPath("output_unused.pdf"));
	HGLOBAL hDevMode = ziz::CopyDefaultPrinterDevMode();
	auto* dm = static_cast<DEVMODE*>(GlobalLock(hDevMode));
	ASSERT_NE(dm, nullptr);
	dm->dmOrientation = DMORIENT_LANDSCAPE;
	dm->dmPrintQuality = 300;
	HDC hdc = AfxCreateDC(ziz::GetDefaultPrinterDevNames(), hDevMode);
	GlobalUnlock(hDevMode);
	ASSERT_NE(hdc, nullptr);
	EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), 297);
	EXPECT_EQ(GetDeviceCaps(hdc, VERTSIZE), 210);
	EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 300);
	DeleteDC(hdc);
	EXPECT_EQ(GlobalFree(hDevMode), nullptr);
	// A DC for a printer nobody installed.
	EXPECT_EQ(CreateDC("winspool", "Other", nullptr, nullptr), nullptr);
}

// A host chooses the paper by its code alone, in the DEVMODE the printer gave
// it; width and length marked as set win over the code.
TEST_F(OutputPrinting, PaperChosenByItsCode)
{
	InstallA4(OutputPath("output_unused.pdf"));
	// Sizes are whole millimetres, so inch papers are rounded: Letter is 8.5 by 11 inches, or
	// 215.9 by 279.4 mm, which gives 216 by 279.
	const struct
	{
		short code;
		int widthMm, heightMm;
	} papers[] = {
	    {DMPAPER_A3, 297, 420},        {DMPAPER_A4, 210, 297},      {DMPAPER_A5, 148, 210},
	    {DMPAPER_B4, 257, 364},        {DMPAPER_B5, 182, 257},      {DMPAPER_LETTER, 216, 279},
	    {DMPAPER_LEGAL, 216, 356},     {DMPAPER_TABLOID, 279, 432}, {DMPAPER_LEDGER, 432, 279},
	    {DMPAPER_EXECUTIVE, 184, 267},
	};
	// Makes a printer DC for a paper code and returns its size in millimetres. `edit` runs after
	// the code is set, and dmFields stays as the printer gave it unless `edit` marks more.
	const auto sheet = [](short code, auto edit) {
		HGLOBAL hDevMode = ziz::CopyDefaultPrinterDevMode();
		auto* dm = static_cast<DEVMODE*>(GlobalLock(hDevMode));
		dm->dmPaperSize = code;
		edit(*dm);
		HDC hdc = AfxCreateDC(ziz::GetDefaultPrinterDevNames(), hDevMode);
		GlobalUnlock(hDevMode);
		// The block is gone before the size is read, so the DC must not depend on it.
		GlobalFree(hDevMode);
		const std::pair<int, int> size(GetDeviceCaps(hdc, HORZSIZE), GetDeviceCaps(hdc, VERTSIZE));
		DeleteDC(hdc);
		return size;
	};
	for (const auto& paper : papers)
	{
		SCOPED_TRACE(paper.code);
		EXPECT_EQ(sheet(paper.code, [](DEVMODE&) {}), std::make_pair(paper.widthMm, paper.heightMm));
		EXPECT_EQ(sheet(paper.code, [](DEVMODE& dm) { dm.dmOrientation = DMORIENT_LANDSCAPE; }),
		          std::make_pair(paper.heightMm, paper.widthMm));
	}
	// Only the width is marked: 2000 tenths give 200 mm, and the length still comes from Letter.
	EXPECT_EQ(sheet(DMPAPER_LETTER,
	                [](DEVMODE& dm) {
		                dm.dmFields |= DM_PAPERWIDTH;
		                dm.dmPaperWidth = 2000;
	                }),
	          std::make_pair(200, 279));
	EXPECT_EQ(sheet(DMPAPER_USER,
	                [](DEVMODE& dm) {
		                dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
		                dm.dmPaperWidth = 5000;
		                dm.dmPaperLength = 7000;
	                }),
	          std::make_pair(500, 700));
	EXPECT_EQ(sheet(999, [](DEVMODE&) {}), std::make_pair(210, 297)); // a code it does not know: the printer's paper
}

// Printing that fails says why: GetLastError and the reason, which the DC's
// device keeps too.
TEST_F(OutputPrinting, FailuresSayWhy)
{
	// The error is cleared before the call, here and below, so a code read afterwards comes from
	// that call and not from an earlier one.
	SetLastError(0);
	EXPECT_EQ(AfxCreateDC(ziz::GetDefaultPrinterDevNames(), ziz::GetDefaultPrinterDevMode()), nullptr);
	EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
	EXPECT_EQ(ziz::GetLastErrorReason(), "no printer is installed");

	// The missing folder does no harm until a document is opened: the DC below is still made, and
	// the failure first shows in RunPrintJob().
	const std::string pdf = OutputPath("no-such-folder/report.pdf");
	InstallA4(pdf);
	SetLastError(0);
	EXPECT_EQ(CreateDC("winspool", "Other", nullptr, nullptr), nullptr);
	EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
	EXPECT_EQ(ziz::GetLastErrorReason(), "no printer 'Other' is installed (the printer is 'Test PDF')");

	CDC dc;
	ASSERT_TRUE(dc.Attach(AfxCreateDC(ziz::GetDefaultPrinterDevNames(), ziz::GetDefaultPrinterDevMode())));
	SetLastError(0);
	EXPECT_LE(dc.StartPage(), 0);
	EXPECT_EQ(GetLastError(), DWORD(ERROR_SPL_NO_STARTDOC));

	CPrintInfo info;
	info.SetMaxPage(1);
	SetLastError(0);
	EXPECT_FALSE(ziz::RunPrintJob(&dc, &info, "Report", {}, {}));
	EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
	EXPECT_EQ(ziz::GetLastErrorReason(), pdf + ": No such file or directory");
	EXPECT_EQ(ziz::GetDevice(dc.GetSafeHdc())->LastFailure().reason, ziz::GetLastErrorReason());
	EXPECT_EQ(info.m_nJobNumber, -1);
	::DeleteDC(dc.Detach());

	SetLastError(0);
	EXPECT_EQ(StartDoc(nullptr, nullptr), SP_ERROR);
	EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(OutputPrinting, PrintInfoDefaultsAndPageLimits)
{
	CPrintInfo info;
	EXPECT_NE(info.m_pPD, nullptr);
	EXPECT_EQ(info.GetMinPage(), 1u);
	EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
	EXPECT_EQ(info.m_nCurPage, 1u);
	EXPECT_TRUE(info.m_bContinuePrinting);
	EXPECT_FALSE(info.m_bPreview);
	EXPECT_EQ(info.m_lpUserData, nullptr);
	EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_RETURNDC);
	// 70000 does not fit a 16-bit page number and is held at 65535; plain truncation would give
	// 4464.
	info.SetMaxPage(70000);
	EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
	CPrintDialog setup(TRUE);
	EXPECT_TRUE(setup.m_pd.Flags & PD_PRINTSETUP);
	EXPECT_FALSE(setup.m_pd.Flags & PD_RETURNDC);
}

// A stale handle is refused instead of reaching freed memory.
TEST(OutputGlobalMemory, StaleHandlesAreRefused)
{
	// GHND asks for movable, zeroed memory and GMEM_FIXED for neither, yet the last byte is
	// expected to be 0 for both.
	for (UINT flags : {UINT(GMEM_FIXED), UINT(GHND)})
	{
		HGLOBAL h = GlobalAlloc(flags, 16);
		ASSERT_NE(h, nullptr);
		EXPECT_EQ(GlobalSize(h), 16u);
		auto* bytes = static_cast<unsigned char*>(GlobalLock(h));
		ASSERT_NE(bytes, nullptr);
		EXPECT_EQ(bytes[15], 0);
		GlobalUnlock(h);
		EXPECT_EQ(GlobalFree(h), nullptr);
		EXPECT_EQ(GlobalLock(h), nullptr);
		// GlobalFree() returns null on success and the handle itself on failure, so this second
		// call must fail.
		EXPECT_EQ(GlobalFree(h), h);
	}
	EXPECT_EQ(GlobalAlloc(GHND, ULONG_PTR(1) << 40), nullptr);
}

} // namespace
