// The surfaces the repaint benchmarks draw on: a DC over the null device and
// a DC over a cairo image of the picture size, both prepared as a host's
// painting code prepares its DC (the view's mapping, transparent text
// background, the GUI font), and a bare cairo image for the baselines.
#pragma once

#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <memory>
#include <string>

#include <ziz/cairo_device.h>

#include "BenchScene.h"
#include "DirectCairo.h"

namespace bench
{
// Selects the view's mapping, TRANSPARENT background and DEFAULT_GUI_FONT.
void PrepareHostDC(CDC& dc, CViewHolder& holder);

class CImageTarget
{
public:
	CImageTarget();
	CDC& DC() { return m_dc; }
	ziz::ImageDevice& Image() { return *m_pImage; }
	void Clear() { m_pImage->Clear(0x00FFFFFF); }
	bool SavePng(const std::string& path) { return m_pImage->SavePng(path); }

private:
	std::shared_ptr<ziz::ImageDevice> m_pImage;
	CDC m_dc;
};

class CDirectTarget
{
public:
	CDirectTarget();
	~CDirectTarget();
	CDirectTarget(const CDirectTarget&) = delete;
	CDirectTarget& operator=(const CDirectTarget&) = delete;

	cairo_t* Context() { return m_cr; }
	void Clear();
	bool SavePng(const std::string& path);

private:
	cairo_surface_t* m_pSurface;
	cairo_t* m_cr;
};

// The folder for the pictures of one run (ZIZ_BENCH_OUT), empty when unset.
std::string PictureFolder();

// The processor time of every thread of the process so far.
double ProcessCpuSeconds();

// The processor time of the calling thread so far.
double ThreadCpuSeconds();

// The library's cost of painting a scene of state.range(0) members: the null
// device counts primitives and draws nothing.
template <class Scene>
void RunOnNullDevice(benchmark::State& state)
{
	Scene scene(static_cast<int>(state.range(0)));
	ziz::DeviceCaps caps;
	caps.widthPixels = kImageWidth;
	caps.heightPixels = kImageHeight;
	CNullDC dc(caps);
	PrepareHostDC(dc, scene.holder);
	for (auto _ : state)
		scene.Draw(dc);
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["primitives_per_member"] =
	    static_cast<double>(dc.GetPrimitiveCount()) / (state.iterations() * state.range(0));
}

// The same scene in real pixels through the cairo device; the last picture
// goes to PictureFolder()/pictureName.
template <class Scene>
void RunOnCairo(benchmark::State& state, const char* pictureName)
{
	Scene scene(static_cast<int>(state.range(0)));
	CImageTarget target;
	PrepareHostDC(target.DC(), scene.holder);
	for (auto _ : state)
	{
		target.Clear();
		scene.Draw(target.DC());
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	if (!PictureFolder().empty())
		target.SavePng(PictureFolder() + "/" + pictureName);
}
// The scene's primitives, recorded once, replayed with plain cairo; the
// counters say how many lines and texts a frame has.
template <class Scene>
void RunCairoReplay(benchmark::State& state, const char* pictureName)
{
	Scene scene(static_cast<int>(state.range(0)));
	const CCairoReplay replay(scene);
	CDirectTarget target;
	for (auto _ : state)
	{
		target.Clear();
		replay.Replay(target.Context());
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["lines"] = static_cast<double>(replay.Lines());
	state.counters["texts"] = static_cast<double>(replay.Texts());
	if (!PictureFolder().empty())
		target.SavePng(PictureFolder() + "/" + pictureName);
}
// Prepares `target` for banded frames of `scene` on `workers` paint workers
// (0: the machine's cores, or ZIZ_PAINT_WORKERS): a first frame starts the
// workers and loads their fonts.
template <class Scene>
void StartBanding(CImageTarget& target, Scene& scene, void (Scene::*draw)(CDC&) = &Scene::Draw, int workers = 0)
{
	PrepareHostDC(target.DC(), scene.holder);
	ziz::SetPaintWorkers(workers);
	target.Image().BeginFrame();
	(scene.*draw)(target.DC());
	target.Image().EndFrame();
}
// The scene painted as one frame, drawn by `draw`, in bands on `workers`
// paint workers (0: the machine's cores, or ZIZ_PAINT_WORKERS); wall time,
// as the workers do the drawing. The counter `workers` says how many
// painted.
template <class Scene>
void RunBandedFrames(benchmark::State& state, const char* pictureName, void (Scene::*draw)(CDC&), int workers)
{
	Scene scene(static_cast<int>(state.range(0)));
	CImageTarget target;
	StartBanding(target, scene, draw, workers);
	const double cpuBefore = ProcessCpuSeconds();
	double recording = 0;
	for (auto _ : state)
	{
		target.Clear();
		target.Image().BeginFrame();
		const auto start = std::chrono::steady_clock::now();
		(scene.*draw)(target.DC());
		recording += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		target.Image().EndFrame();
	}
	// How long the painting thread took to hand out the frame's primitives,
	// the part of the frame that does not run in parallel.
	state.counters["record_ms"] = recording * 1000 / state.iterations();
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["workers"] = ziz::PaintWorkers();
	// The work of all threads, against the wall time the frame took.
	state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuBefore) * 1000 / state.iterations();
	if (!PictureFolder().empty())
		target.SavePng(PictureFolder() + "/" + pictureName);
	ziz::SetPaintWorkers(0);
}
// The scene's own loop of Draw calls as one banded frame.
template <class Scene>
void RunBanded(benchmark::State& state, const char* pictureName)
{
	RunBandedFrames<Scene>(state, pictureName, &Scene::Draw, 0);
}
// The scene's units drawn with the view's DrawUnits as one banded frame, on
// state.range(1) workers (0: the machine's cores, or ZIZ_PAINT_WORKERS): the
// units' own drawing runs on the workers as well.
template <class Scene>
void RunParallelUnits(benchmark::State& state, const char* pictureName)
{
	RunBandedFrames<Scene>(state, pictureName, &Scene::DrawUnits, static_cast<int>(state.range(1)));
}
// The painting thread's part of a banded frame, timed alone: the scene's
// drawing calls recorded into the frame's display list and handed to the
// bands, which draw on the workers meanwhile. The frame's end, waiting for
// the bands, is not timed. Beside RunOnNullDevice: what recording costs over
// drawing nothing.
template <class Scene>
void RunRecording(benchmark::State& state)
{
	Scene scene(static_cast<int>(state.range(0)));
	CImageTarget target;
	StartBanding(target, scene);
	double threadSeconds = 0;
	for (auto _ : state)
	{
		target.Clear();
		target.Image().BeginFrame();
		const double threadStart = ThreadCpuSeconds();
		const auto start = std::chrono::steady_clock::now();
		scene.Draw(target.DC());
		state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
		threadSeconds += ThreadCpuSeconds() - threadStart;
		target.Image().EndFrame();
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["workers"] = ziz::PaintWorkers();
	// The painting thread's processor time per frame: what recording costs
	// it, without the time a loaded machine keeps it waiting for a core.
	state.counters["thread_cpu_ms"] = benchmark::Counter(1e3 * threadSeconds, benchmark::Counter::kAvgIterations);
}
} // namespace bench
