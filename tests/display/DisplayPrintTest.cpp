// Printing from a window: the toolkit's print dialog, "Print to File" as PDF,
// one page per StartPage/EndPage through the toolkit's print job.
#include "DisplayTestSupport.h"

#include <afxdlgs.h>

#include <filesystem>

namespace disptest
{
namespace
{

using DisplayPrint = DisplayTest;

int PdfPages(const std::string& path)
{
	const std::string info = RunCommand("pdfinfo '" + path + "' 2>/dev/null | grep '^Pages:'");
	return info.empty() ? 0 : std::stoi(info.substr(6));
}

TEST_F(DisplayPrint, ThePrintDialogsChoicePrintsOnePagePerPage)
{
	const std::filesystem::path folder =
	    std::filesystem::temp_directory_path() / ("ziz-print-" + std::to_string(getpid()));
	std::filesystem::create_directories(folder);
	const std::filesystem::path before = std::filesystem::current_path();
	std::filesystem::current_path(folder); // where "Print to File" writes unless told
	HWND frame = MakeFrame("printing", 0, 0, 300, 200);
	WaitShown(frame, "printing");

	CPrintDialog dlg(FALSE, PD_ALLPAGES, CWnd::FromHandle(frame));
	// The toolkit's dialog runs its own loop: the user acts from outside,
	// picks "Print to File" once the dialog lists it and accepts with Enter.
	RunCommand("(for i in $(seq 100); do w=$(xdotool search --onlyvisible --name '^Print$') && break; sleep 0.05; "
	           "done; sleep 1; xdotool windowfocus --sync $w mousemove --window $w 83 86 click 1 sleep 0.5 "
	           "key Return) >/dev/null 2>&1 &");
	ASSERT_EQ(dlg.DoModal(), IDOK);
	HDC hdc = dlg.GetPrinterDC();
	ASSERT_NE(hdc, nullptr);
	EXPECT_NE(::GetDeviceCaps(hdc, LOGPIXELSX), 0);
	DOCINFO doc{};
	doc.cbSize = sizeof doc;
	doc.lpszDocName = "bridge";
	ASSERT_GT(::StartDoc(hdc, &doc), 0);
	for (int page = 0; page < 3; ++page)
	{
		::StartPage(hdc);
		::Rectangle(hdc, 100, 100, 1000, 800);
		::EndPage(hdc);
	}
	EXPECT_GT(::EndDoc(hdc), 0);
	::DeleteDC(hdc);
	PumpFor(200);

	std::filesystem::current_path(before);
	std::string written;
	for (const auto& entry : std::filesystem::directory_iterator(folder))
		written = entry.path().string();
	ASSERT_FALSE(written.empty()) << "nothing printed to a file in " << folder;
	EXPECT_EQ(PdfPages(written), 3) << written;
	std::filesystem::remove_all(folder);
}

} // namespace
} // namespace disptest
