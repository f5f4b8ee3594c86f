// A module that paints one banded frame, for the test that unloading the
// device layer joins the paint workers.
#include <ziz/cairo_device.h>

#include <string>

// Paints a frame of lines and labels on `workers` workers; 1 when the
// picture came out.
extern "C" __attribute__((visibility("default"))) int PaintProbeFrame(int workers)
{
	ziz::SetPaintWorkers(workers);
	ziz::ImageDevice image(640, 480);
	ziz::DrawState state;
	image.BeginFrame();
	for (int i = 0; i < 1500; ++i)
	{
		image.Polyline(ziz::Figure{{{i * 0.4, 0}, {640 - i * 0.4, 480}}, {}}, state);
		ziz::TextRun run;
		run.utf8 = run.ansi = "第" + std::to_string(i) + "跨";
		run.origin = {i * 0.4, i * 0.3};
		image.Text(run, state);
	}
	image.EndFrame();
	return image.IsOk() && image.PixelAt(320, 240) != 0x00FFFFFF ? 1 : 0;
}
