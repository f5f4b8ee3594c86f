// The system's printers: a private print service, its destinations as the
// default printer, and print jobs that reach (or do not reach) its queues.
#include "private_cupsd.h"
#include "tool_output.h"

#include <windows.h>
#include <ziz/dc.h>
#include <ziz/printer.h>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace
{

using output_test::PdfInfo;
using output_test::PrivateCupsd;
using output_test::RunCommand;

std::string ReadText(const std::string& path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

class SystemPrinters : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(cupsd.Running()) << cupsd.Log();
		std::string error;
		ASSERT_TRUE(cupsd.AddQueue("plotter_a3", "iso_a3_297x420mm", true, error)) << error;
		ASSERT_TRUE(cupsd.AddQueue("office_letter", "na_letter_8.5x11in", false, error)) << error;
		ASSERT_TRUE(cupsd.AddQueue("drafting", "iso_a4_210x297mm", false, error,
		                           "-o orientation-requested-default=4 -o printer-resolution-default=300dpi"))
		    << error;
	}
	void TearDown() override { ziz::RemoveDefaultPrinter(); }

	// A DC of the default printer with its DEVMODE, after `edit` changed it.
	template <typename Edit>
	HDC PrinterDC(Edit edit)
	{
		HGLOBAL hDevMode = ziz::CopyDefaultPrinterDevMode();
		auto* dm = static_cast<DEVMODEA*>(GlobalLock(hDevMode));
		edit(*dm);
		HDC hdc = CreateDC("winspool", reinterpret_cast<const char*>(dm->dmDeviceName), nullptr, dm);
		GlobalUnlock(hDevMode);
		GlobalFree(hDevMode);
		return hdc;
	}

	static void DrawPage(HDC hdc)
	{
		MoveToEx(hdc, 100, 100, nullptr);
		LineTo(hdc, 2000, 1500);
		TextOut(hdc, 100, 100, "page", 4);
	}

	static int StartDocNamed(HDC hdc, const char* name)
	{
		DOCINFO info{};
		info.cbSize = sizeof info;
		info.lpszDocName = name;
		return StartDoc(hdc, &info);
	}

	PrivateCupsd cupsd;
};

TEST_F(SystemPrinters, DefaultDestinationBecomesTheDefaultPrinter)
{
	std::string reason;
	const auto printers = ziz::EnumSystemPrinters(&reason);
	ASSERT_EQ(printers.size(), 3u) << reason;
	const struct
	{
		const char* name;
		const char* media;
		double widthMm, heightMm;
		bool landscape;
		int dpi;
		bool isDefault;
	} expected[] = {
	    {"office_letter", "na_letter_8.5x11in", 215.9, 279.4, false, 600, false},
	    {"plotter_a3", "iso_a3_297x420mm", 297, 420, false, 600, true},
	    {"drafting", "iso_a4_210x297mm", 210, 297, true, 300, false},
	};
	for (const auto& e : expected)
	{
		SCOPED_TRACE(e.name);
		const auto it = std::find_if(printers.begin(), printers.end(), [&](const auto& p) { return p.name == e.name; });
		ASSERT_NE(it, printers.end());
		EXPECT_EQ(it->media, e.media);
		EXPECT_NEAR(it->paper.widthMm, e.widthMm, 0.05);
		EXPECT_NEAR(it->paper.heightMm, e.heightMm, 0.05);
		EXPECT_EQ(it->landscape, e.landscape);
		EXPECT_EQ(it->paper.dpi, e.dpi);
		EXPECT_EQ(it->isDefault, e.isDefault);
	}

	ASSERT_TRUE(ziz::UseSystemPrinters(&reason)) << reason;
	const auto printer = ziz::GetDefaultPrinter();
	ASSERT_TRUE(printer.has_value());
	EXPECT_EQ(printer->name, "plotter_a3");
	EXPECT_EQ(printer->destination, "plotter_a3");
	auto* dm = static_cast<DEVMODEA*>(GlobalLock(ziz::GetDefaultPrinterDevMode()));
	ASSERT_NE(dm, nullptr);
	EXPECT_EQ(dm->dmPaperSize, DMPAPER_A3);
	EXPECT_EQ(dm->dmPaperWidth, 2970);
	EXPECT_EQ(dm->dmPaperLength, 4200);
	EXPECT_EQ(dm->dmOrientation, DMORIENT_PORTRAIT);
	EXPECT_STREQ(reinterpret_cast<const char*>(dm->dmDeviceName), "plotter_a3");
	GlobalUnlock(ziz::GetDefaultPrinterDevMode());

	ASSERT_TRUE(ziz::UseSystemPrinter("drafting", &reason)) << reason;
	EXPECT_EQ(ziz::GetDefaultPrinter()->name, "drafting");
	dm = static_cast<DEVMODEA*>(GlobalLock(ziz::GetDefaultPrinterDevMode()));
	ASSERT_NE(dm, nullptr);
	EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
	EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
	EXPECT_EQ(dm->dmPrintQuality, 300);
	GlobalUnlock(ziz::GetDefaultPrinterDevMode());
	EXPECT_FALSE(ziz::UseSystemPrinter("no_such_queue", &reason));
	EXPECT_NE(reason.find("no_such_queue"), std::string::npos) << reason;
	EXPECT_EQ(ziz::GetDefaultPrinter()->name, "drafting");
}

// Copies, orientation and paper of the DEVMODE go with the job; the pages
// are the paper actually used.
TEST_F(SystemPrinters, JobCarriesCopiesOrientationAndPaper)
{
	std::string reason;
	ASSERT_TRUE(ziz::UseSystemPrinters(&reason)) << reason;
	HDC hdc = PrinterDC([](DEVMODEA& dm) {
		dm.dmCopies = 3;
		dm.dmOrientation = DMORIENT_LANDSCAPE;
	});
	ASSERT_NE(hdc, nullptr);
	// The DC sees the landscape sheet: wider than high.
	EXPECT_GT(GetDeviceCaps(hdc, HORZSIZE), GetDeviceCaps(hdc, VERTSIZE));
	EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), 420);
	ASSERT_GT(StartDocNamed(hdc, "Girder G2 diagrams"), 0);
	for (int page = 0; page < 2; ++page)
	{
		ASSERT_GT(StartPage(hdc), 0);
		DrawPage(hdc);
		ASSERT_GT(EndPage(hdc), 0);
	}
	ASSERT_GT(EndDoc(hdc), 0);
	DeleteDC(hdc);

	ASSERT_TRUE(cupsd.WaitForJob("plotter_a3")) << cupsd.Log();
	const std::string job = cupsd.JobFile("plotter_a3");
	EXPECT_EQ(ReadText(job + ".title"), "Girder G2 diagrams\n");
	EXPECT_EQ(ReadText(job + ".copies"), "3\n");
	const std::string options = ReadText(job + ".options");
	EXPECT_NE(options.find("orientation-requested=4"), std::string::npos) << options;
	EXPECT_NE(options.find("media=iso_a3_297x420mm"), std::string::npos) << options;
	EXPECT_EQ(PdfInfo(job, "Pages"), "2");
	EXPECT_EQ(PdfInfo(job, "Page size"), "1190.55 x 841.89 pts (A3)");
	EXPECT_EQ(PdfInfo(job, "Title"), "Girder G2 diagrams");
}

// Letter chosen by its code alone, on a printer whose paper is A3: the job
// is Letter (612 x 792 pt) with the service's media name, and StartDoc
// answers the service's job id.
TEST_F(SystemPrinters, PaperChosenByCodeReachesTheJob)
{
	std::string reason;
	ASSERT_TRUE(ziz::UseSystemPrinters(&reason)) << reason;
	HDC hdc = PrinterDC([](DEVMODEA& dm) { dm.dmPaperSize = DMPAPER_LETTER; });
	ASSERT_NE(hdc, nullptr);
	// A job before it, so that its id is not the first.
	ASSERT_EQ(StartDocNamed(hdc, "Abandoned"), 1);
	AbortDoc(hdc);
	const int jobId = StartDocNamed(hdc, "Letter by code");
	ASSERT_EQ(jobId, 2);
	cups_job_t* jobs = nullptr;
	const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "plotter_a3", 0, CUPS_WHICHJOBS_ACTIVE);
	ASSERT_EQ(count, 1);
	EXPECT_EQ(jobs[0].id, jobId);
	cupsFreeJobs(count, jobs);
	ASSERT_GT(StartPage(hdc), 0);
	DrawPage(hdc);
	ASSERT_GT(EndPage(hdc), 0);
	ASSERT_GT(EndDoc(hdc), 0);
	DeleteDC(hdc);

	ASSERT_TRUE(cupsd.WaitForJob("plotter_a3")) << cupsd.Log();
	const std::string job = cupsd.JobFile("plotter_a3");
	EXPECT_EQ(PdfInfo(job, "Page size"), "612 x 792 pts (letter)");
	const std::string options = ReadText(job + ".options");
	EXPECT_NE(options.find("media=na_letter_8.5x11in"), std::string::npos) << options;
}

TEST_F(SystemPrinters, AbortDocLeavesNoJob)
{
	std::string reason;
	ASSERT_TRUE(ziz::UseSystemPrinters(&reason)) << reason;
	HDC hdc = PrinterDC([](DEVMODEA&) {});
	ASSERT_NE(hdc, nullptr);
	ASSERT_GT(StartDocNamed(hdc, "Cancelled"), 0);
	ASSERT_GT(StartPage(hdc), 0);
	DrawPage(hdc);
	ASSERT_GT(EndPage(hdc), 0);
	EXPECT_GT(AbortDoc(hdc), 0);
	DeleteDC(hdc);
	EXPECT_EQ(cupsd.ActiveJobs("plotter_a3"), 0);
	EXPECT_FALSE(std::filesystem::exists(cupsd.JobFile("plotter_a3")));
}

TEST_F(SystemPrinters, DestinationRemovedBeforeEndDocFailsTheJob)
{
	std::string reason;
	ASSERT_TRUE(ziz::UseSystemPrinters(&reason)) << reason;
	HDC hdc = PrinterDC([](DEVMODEA&) {});
	ASSERT_NE(hdc, nullptr);
	ASSERT_GT(StartDocNamed(hdc, "Orphan"), 0);
	ASSERT_GT(StartPage(hdc), 0);
	DrawPage(hdc);
	EndPage(hdc);
	ASSERT_TRUE(cupsd.RemoveQueue("plotter_a3"));
	EXPECT_LE(EndDoc(hdc), 0);
	DeleteDC(hdc);
	EXPECT_FALSE(std::filesystem::exists(cupsd.JobFile("plotter_a3")));
}

// A destination gone before the document starts: StartDoc fails, so a
// printing loop never begins.
TEST_F(SystemPrinters, StartDocFailsForADestinationThatIsGone)
{
	std::string reason;
	ASSERT_TRUE(ziz::UseSystemPrinters(&reason)) << reason;
	HDC hdc = PrinterDC([](DEVMODEA&) {});
	ASSERT_NE(hdc, nullptr);
	ASSERT_TRUE(cupsd.RemoveQueue("plotter_a3"));
	EXPECT_LE(StartDocNamed(hdc, "Nowhere"), 0);
	EXPECT_LE(EndDoc(hdc), 0);
	DeleteDC(hdc);
}

// A call into a stalled service runs on a thread of its own and must come
// back well within this; one still blocked then fails the test and ends the
// process, as the call cannot be taken back.
constexpr auto kStalledCallLimit = std::chrono::seconds(20);
constexpr int kShortTimeoutMs = 1000;

template <class Call>
auto ReturnsInTime(PrivateCupsd& cupsd, Call call) -> decltype(call())
{
	using Result = decltype(call());
	auto task = std::make_shared<std::packaged_task<Result()>>(std::move(call));
	std::future<Result> answer = task->get_future();
	std::thread([task] { (*task)(); }).detach();
	if (answer.wait_for(kStalledCallLimit) == std::future_status::timeout)
	{
		ADD_FAILURE() << "the call is still blocked after " << kStalledCallLimit.count() << " s";
		cupsd.Stop();
		std::fflush(stdout);
		std::_Exit(1);
	}
	return answer.get();
}

// A service that has stopped answering (the scheduler stopped with SIGSTOP):
// with a short deadline every call fails soon and says why, and the
// service works again once it goes on.
class StalledService : public SystemPrinters
{
protected:
	void SetUp() override
	{
		SystemPrinters::SetUp();
		ziz::SetPrintServiceTimeout(kShortTimeoutMs);
	}
	void TearDown() override
	{
		cupsd.Resume();
		ziz::SetPrintServiceTimeout(0);
		SystemPrinters::TearDown();
	}

	std::string NotAnswering() const { return "print service not answering at " + cupsd.Socket(); }
};

TEST_F(StalledService, CallsFailInTimeAndSaySo)
{
	EXPECT_EQ(ziz::GetPrintServiceTimeout(), kShortTimeoutMs);
	std::string reason;
	ASSERT_TRUE(ziz::UseSystemPrinters(&reason)) << reason;
	HDC hdc = PrinterDC([](DEVMODEA&) {});
	ASSERT_NE(hdc, nullptr);
	cupsd.Pause();

	// What a call answered, and the thread's last error as it left it.
	struct Answer
	{
		bool failed = false;
		std::string reason;
		DWORD error = 0;
		std::string lastReason;
	};
	const auto answer = [](bool failed, std::string why) {
		return Answer{failed, std::move(why), GetLastError(), ziz::GetLastErrorReason()};
	};
	const struct
	{
		const char* what;
		std::function<Answer()> call;
	} calls[] = {
	    {"EnumSystemPrinters",
	     [&] {
		     std::string why;
		     const bool failed = ziz::EnumSystemPrinters(&why).empty();
		     return answer(failed, why);
	     }},
	    {"UseSystemPrinters",
	     [&] {
		     std::string why;
		     const bool failed = !ziz::UseSystemPrinters(&why);
		     return answer(failed, why);
	     }},
	    {"UseSystemPrinter",
	     [&] {
		     std::string why;
		     const bool failed = !ziz::UseSystemPrinter("drafting", &why);
		     return answer(failed, why);
	     }},
	    {"StartDoc",
	     [&] {
		     const bool failed = StartDocNamed(hdc, "Stalled") <= 0;
		     return answer(failed, ziz::GetLastErrorReason());
	     }},
	};
	for (const auto& c : calls)
	{
		SCOPED_TRACE(c.what);
		const Answer a = ReturnsInTime(cupsd, c.call);
		EXPECT_TRUE(a.failed);
		EXPECT_EQ(a.reason.rfind(NotAnswering(), 0), 0u) << a.reason;
		EXPECT_NE(a.reason.find("no answer within 1 s"), std::string::npos) << a.reason;
		EXPECT_EQ(a.error, DWORD(ERROR_TIMEOUT));
		EXPECT_EQ(a.lastReason, a.reason);
	}
	EXPECT_EQ(ziz::GetDevice(hdc)->LastFailure().reason.rfind(NotAnswering(), 0), 0u);
	EXPECT_EQ(ziz::GetDefaultPrinter()->name, "plotter_a3"); // left as it was
	DeleteDC(hdc);

	cupsd.Resume();
	EXPECT_EQ(ziz::EnumSystemPrinters(&reason).size(), 3u) << reason;
}

// The service stops while a document is on its way: the page or the end of
// the document that meets it fails in time, and the job is cancelled (by
// the next call the service answers, as it takes nothing while stopped), so
// nothing prints once the service goes on.
TEST_F(StalledService, JobFailsInTimeAndIsCancelled)
{
	std::string reason;
	ASSERT_TRUE(ziz::UseSystemPrinters(&reason)) << reason;
	HDC hdc = PrinterDC([](DEVMODEA&) {});
	ASSERT_NE(hdc, nullptr);
	ASSERT_GT(StartDocNamed(hdc, "Stalled job"), 0);
	ASSERT_EQ(cupsd.ActiveJobs("plotter_a3"), 1);
	cupsd.Pause();
	// Pages of lines that do not compress well, more than the system's
	// socket buffers hold.
	unsigned seed = 12345;
	const auto next = [&seed] {
		seed = seed * 1103515245u + 12345u;
		return int((seed >> 8) % 6000);
	};
	const auto failedWith = ReturnsInTime(cupsd, [&] {
		const auto failed = [] {
			return std::make_pair(GetLastError(), ziz::GetLastErrorReason());
		};
		for (int page = 0; page < 4; ++page)
		{
			if (StartPage(hdc) <= 0)
				return failed();
			for (int i = 0; i < 20000; ++i)
			{
				MoveToEx(hdc, next(), next(), nullptr);
				LineTo(hdc, next(), next());
			}
			if (EndPage(hdc) <= 0)
				return failed();
		}
		return EndDoc(hdc) <= 0 ? failed() : std::make_pair(DWORD(0), std::string());
	});
	EXPECT_EQ(failedWith.first, DWORD(ERROR_TIMEOUT));
	EXPECT_EQ(failedWith.second.rfind(NotAnswering(), 0), 0u) << failedWith.second;
	EXPECT_LE(EndDoc(hdc), 0);
	DeleteDC(hdc);

	// The job is cancelled by the first call the service answers again.
	cupsd.Resume();
	EXPECT_EQ(ziz::EnumSystemPrinters(&reason).size(), 3u) << reason;
	EXPECT_EQ(cupsd.ActiveJobs("plotter_a3"), 0) << cupsd.Log();
	EXPECT_FALSE(std::filesystem::exists(cupsd.JobFile("plotter_a3")));
}

// Without a service: a clear reason, and the headless PDF printer still
// prints.
TEST(SystemPrintersWithoutService, UseFailsAndPdfPrintingStillWorks)
{
	char pattern[] = "/tmp/ziz-no-cupsd.XXXXXX";
	ASSERT_NE(mkdtemp(pattern), nullptr);
	const std::filesystem::path folder = pattern;
	const std::string socket = (folder / "absent.sock").string();
	setenv("CUPS_SERVER", socket.c_str(), 1);
	cupsSetServer(socket.c_str());

	const std::string pdf = (folder / "headless.pdf").string();
	std::filesystem::remove(pdf);
	ziz::PrinterSetup setup;
	setup.name = "Headless PDF";
	setup.pdfPath = pdf;
	ziz::InstallDefaultPrinter(setup);

	std::string reason;
	const std::string notRunning = "print service not running at " + socket + ": no such file";
	EXPECT_FALSE(ziz::UseSystemPrinters(&reason));
	EXPECT_EQ(reason, notRunning);
	EXPECT_TRUE(ziz::EnumSystemPrinters(&reason).empty());
	EXPECT_EQ(reason, notRunning);
	EXPECT_EQ(GetLastError(), DWORD(ERROR_SERVICE_NOT_ACTIVE));
	ASSERT_EQ(ziz::GetDefaultPrinter()->name, "Headless PDF");

	// A printer of the service that has gone away.
	ziz::PrinterSetup gone;
	gone.name = "Gone";
	gone.destination = "gone";
	ziz::InstallDefaultPrinter(gone);
	HDC hGone = CreateDC("winspool", "Gone", nullptr, nullptr);
	ASSERT_NE(hGone, nullptr);
	DOCINFO goneInfo{};
	goneInfo.cbSize = sizeof goneInfo;
	goneInfo.lpszDocName = "Nowhere";
	SetLastError(0);
	EXPECT_LE(StartDoc(hGone, &goneInfo), 0);
	EXPECT_EQ(GetLastError(), DWORD(ERROR_SERVICE_NOT_ACTIVE));
	EXPECT_EQ(ziz::GetLastErrorReason(), notRunning);
	DeleteDC(hGone);
	ziz::InstallDefaultPrinter(setup);

	HDC hdc = CreateDC("winspool", "Headless PDF", nullptr, nullptr);
	ASSERT_NE(hdc, nullptr);
	DOCINFO info{};
	info.cbSize = sizeof info;
	info.lpszDocName = "Headless";
	ASSERT_GT(StartDoc(hdc, &info), 0);
	ASSERT_GT(StartPage(hdc), 0);
	LineTo(hdc, 100, 100);
	ASSERT_GT(EndPage(hdc), 0);
	ASSERT_GT(EndDoc(hdc), 0);
	DeleteDC(hdc);
	EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");

	ziz::RemoveDefaultPrinter();
	unsetenv("CUPS_SERVER");
	cupsSetServer(nullptr);
	std::filesystem::remove_all(folder);
}

} // namespace
