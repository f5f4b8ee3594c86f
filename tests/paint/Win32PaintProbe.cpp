// A module that paints one banded frame through a DC, for the test that a
// host plug-in linking the windowing layer unloads it and the device layer
// with it.
#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <memory>
#include <string>

// Paints a frame of lines and labels through a DC on `workers` workers; 1
// when the picture came out.
extern "C" __attribute__((visibility("default"))) int Win32PaintProbeFrame(int workers)
{
	ziz::SetPaintWorkers(workers);
	auto image = std::make_shared<ziz::ImageDevice>(640, 480);
	HDC hdc = ziz::CreateDeviceDC(image);
	HFONT font = CreateFont(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
	HGDIOBJ old = SelectObject(hdc, font);
	image->BeginFrame();
	for (int i = 0; i < 1500; ++i)
	{
		MoveToEx(hdc, i * 2 / 5, 0, nullptr);
		LineTo(hdc, 640 - i * 2 / 5, 480);
		const std::string text = "第" + std::to_string(i) + "跨";
		TextOut(hdc, i * 2 / 5, i * 3 / 10, text.c_str(), static_cast<int>(text.size()));
	}
	image->EndFrame();
	SelectObject(hdc, old);
	DeleteObject(font);
	DeleteDC(hdc);
	return image->IsOk() && image->PixelAt(320, 240) != 0x00FFFFFF ? 1 : 0;
}
