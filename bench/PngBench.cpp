// Writing the sample host's pictures as PNG files: the 1600 x 1000 elevation
// with its force diagrams and the 3D model, painted once as the sample paints
// them, then saved again and again. The file size is the `png_bytes` counter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <ziz/desktop.h>
#include <ziz/input.h>
#include <ziz/printer.h>

#include "BridgeModel.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeView.h"
#include "DrawTargets.h"

namespace
{

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// Paints the view into its picture once, with the cursor read-out where the
// sample puts it, and times only the saving.
void SaveRepeatedly(benchmark::State& state, CBridgeView& view, int xMouse, int yMouse, const char* pszName)
{
	CPoint pt(xMouse, yMouse);
	view.ClientToScreen(&pt);
	ziz::InjectMouseMove(pt.x, pt.y);
	ziz::PumpMessages();
	const std::string strPath = bench::PictureFolder() + "/" + pszName;
	if (!ziz::SaveWindowPicture(view.GetSafeHwnd(), strPath.c_str()))
	{
		state.SkipWithError("the picture cannot be written");
		return;
	}
	const std::shared_ptr<ziz::ImageDevice> pPicture = ziz::GetWindowPicture(view.GetSafeHwnd());
	for (auto _ : state)
		benchmark::DoNotOptimize(pPicture->SavePng(strPath));
	state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(strPath));
}

// The sample's view of one scene (Scene2D or Scene3D), shown as the sample
// shows it, then saved repeatedly.
template <class Scene>
void SaveDemoPicture(benchmark::State& state, void (CBridgeView::*pfnShow)(const Scene*), int xMouse, int yMouse,
                     const char* pszName)
{
	const bridge::BridgeModel model;
	const bridge::BeamResult girder = bridge::SolveGirder(model);
	Scene scene(model, girder);
	CBridgeView view;
	if (!view.CreateHeadless(pszName, kWidth, kHeight))
	{
		state.SkipWithError("no view window");
		return;
	}
	view.SetCoordFlag(1);
	(view.*pfnShow)(&scene);
	SaveRepeatedly(state, view, xMouse, yMouse, pszName);
}

void BM_Png_Demo2D(benchmark::State& state)
{
	SaveDemoPicture(state, &CBridgeView::Show2D, kWidth / 2, kHeight / 3, "png_demo_2d.png");
}

void BM_Png_Demo3D(benchmark::State& state)
{
	SaveDemoPicture(state, &CBridgeView::Show3D, kWidth / 3, kHeight / 2, "png_demo_3d.png");
}

} // namespace

BENCHMARK(BM_Png_Demo2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png_Demo3D)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
