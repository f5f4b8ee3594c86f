// From a Left key press to the turned frame on the display, for the 1k-member
// 3D scene, beside the same turn and paint on the headless image device.
//
// The program starts its own virtual X server (Xvfb, which tells its display
// number through -displayfd), opens the display on it and presses the key
// through the XTEST extension, as a keyboard would: the time runs until the
// display has shown the frame painted after the key.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <ziz/display.h>
#include <ziz/display_port.h>

#include "DrawTargets.h"
#include "VirtualXServer.h"
#include "XKeyboard.h"

namespace
{

// The view of the benchmark: Left turns the model (the library's handler),
// painting draws every unit on white, with the mapping a host applies.
class CFrameView : public bench::CBenchView
{
public:
	void Paint(CDC* pDC)
	{
		pDC->FillSolidRect(0, 0, bench::kImageWidth, bench::kImageHeight, RGB(255, 255, 255));
		pDC->SetMapMode(MM_ANISOTROPIC);
		pDC->SetWindowExt(m_sizeWindowExt);
		pDC->SetWindowOrg(m_ptWindowOrg);
		pDC->SetViewportExt(bench::kImageWidth, bench::kImageHeight);
		pDC->SetViewportOrg(0, 0);
		pDC->SetBkMode(TRANSPARENT);
		pDC->SelectStockObject(DEFAULT_GUI_FONT);
		for (INT_PTR i = 0; i < m_arr3DUnits.GetSize(); ++i)
			m_arr3DUnits[i]->Draw(pDC, &m_penAxis, nullptr, nullptr, this);
	}

	virtual void OnDraw(CDC* pDC) { Paint(pDC); }
	double AngleY() const { return m_dAngleY; }

protected:
	afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
	DECLARE_MESSAGE_MAP()

private:
	CPen m_penAxis{PS_SOLID, 0, bench::kAxisColour};
};

BEGIN_MESSAGE_MAP(CFrameView, bench::CBenchView)
ON_WM_KEYDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

struct CScene
{
	explicit CScene(int n)
	    : units(bench::Make3DMembers(n))
	{
		if (!view.CreateEx(0, NULL, "frame", WS_POPUP | WS_VISIBLE,
		                   CRect(0, 0, bench::kImageWidth, bench::kImageHeight), NULL, 0))
			std::abort();
		bench::Fit3D(view, units);
		view.SetFocus();
	}
	~CScene() { view.DestroyWindow(); }

	CFrameView view;
	bench::Units3D units;
};

// Dispatches what is queued until `done`, waiting for the display's next
// event in between: a shown frame is no message, so GetMessage would not
// return for it.
template <class Done>
void PumpUntil(Done done)
{
	for (;;)
	{
		MSG msg;
		while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
		{
			::TranslateMessage(&msg);
			::DispatchMessage(&msg);
		}
		if (done())
			return;
		ziz::GetAttachedDisplay()->Wait(-1);
	}
}

// Waits until everything asked to be drawn is on the screen.
void Settle()
{
	const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, nullptr);
	for (MSG msg; ::GetMessage(&msg, nullptr, 0, 0) && msg.message != WM_TIMER;)
	{
		::TranslateMessage(&msg);
		::DispatchMessage(&msg);
	}
	::KillTimer(nullptr, timer);
}

void BM_KeyToFrame_Display(benchmark::State& state)
{
	CScene scene(static_cast<int>(state.range(0)));
	bench::XKeyboard keyboard;
	Settle();
	for (auto _ : state)
	{
		const unsigned long shown = ziz::GetDisplayFrameCount();
		const double angle = scene.view.AngleY();
		keyboard.PressLeft();
		// The turn, its paint and the frame that shows it.
		PumpUntil([&] { return scene.view.AngleY() != angle && ziz::GetDisplayFrameCount() != shown; });
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_KeyToFrame_Image(benchmark::State& state)
{
	CScene scene(static_cast<int>(state.range(0)));
	Settle();
	bench::CImageTarget target;
	for (auto _ : state)
	{
		scene.view.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
		scene.view.ValidateRect(nullptr);
		scene.view.Paint(&target.DC());
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_KeyToFrame_Display)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeyToFrame_Image)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
	// The screen at the picture's size.
	if (xserver::StartVirtualXServer(bench::kImageWidth, bench::kImageHeight).empty())
	{
		std::fprintf(stderr, "bench_display: cannot start Xvfb\n");
		return 1;
	}
	const std::string error = ziz::OpenDisplay();
	if (!error.empty())
	{
		std::fprintf(stderr, "bench_display: %s\n", error.c_str());
		return 1;
	}
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
