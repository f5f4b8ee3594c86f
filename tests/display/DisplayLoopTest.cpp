// The message loop on the display: it waits without using the processor,
// timers run on real time, PostQuitMessage ends the application's loop, and
// the bell rings on the display.
#include "DisplayTestSupport.h"

#include <sys/resource.h>

#include <algorithm>

namespace disptest
{
namespace
{

using DisplayLoop = DisplayTest;

double CpuSeconds()
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(DisplayLoop, AnIdleWindowWaitsWithoutUsingTheProcessor)
{
	HWND frame = MakeFrame("idle", 0, 0, 200, 100);
	WaitShown(frame, "idle");
	PumpFor(200);
	// The least of three waits: a loop that spins uses the processor in
	// every one, while a late expose or the server's own work on a loaded
	// machine lands in one at most.
	double least = 1e9;
	for (int i = 0; i < 3 && least >= 0.05; ++i)
	{
		::SetTimer(frame, 1, 2000, nullptr);
		const double before = CpuSeconds();
		MSG msg;
		while (::GetMessage(&msg, nullptr, 0, 0) && msg.message != WM_TIMER)
			::DispatchMessage(&msg);
		least = std::min(least, CpuSeconds() - before);
		::KillTimer(frame, 1);
		EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
	}
	EXPECT_LT(least, 0.05);
}

TEST_F(DisplayLoop, TimersRunOnRealTimeAndQuitEndsTheApplicationsLoop)
{
	HWND frame = MakeFrame("timers", 0, 0, 200, 100);
	WaitShown(frame, "timers");
	RecordedMessages().clear();
	::SetTimer(frame, 7, 150, nullptr);
	const auto start = std::chrono::steady_clock::now();
	ASSERT_TRUE(PumpUntil([frame] { return Recorded(frame, WM_TIMER).size() >= 2; }));
	const auto elapsed =
	    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
	EXPECT_GE(elapsed, 290);
	EXPECT_EQ(Recorded(frame, WM_TIMER).front().wParam, 7u);
	::KillTimer(frame, 7);

	// A timer procedure posts the quit request; CWinApp::Run ends with its code.
	::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
		::KillTimer(nullptr, id);
		::PostQuitMessage(42);
	});
	EXPECT_EQ(AfxGetApp()->Run(), 42);
}

TEST_F(DisplayLoop, MessageBeepRingsTheBell)
{
	const int before = ziz::GetBeepCount();
	EXPECT_TRUE(::MessageBeep(MB_OK));
	EXPECT_EQ(ziz::GetBeepCount(), before + 1);
}

} // namespace
} // namespace disptest
