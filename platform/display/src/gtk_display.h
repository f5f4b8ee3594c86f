// The GTK display: one GtkWindow per top-level window of the desktop, with a
// back buffer the window and its children paint into.
#pragma once

#include <ziz/cairo_device.h>
#include <ziz/display_port.h>

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ziz::display
{

struct TopWindow
{
	HWND hwnd = nullptr;
	GtkWidget* widget = nullptr;
	GtkIMContext* im = nullptr;
	cairo_surface_t* buffer = nullptr; // device pixels, RGB24
	bool painted = false;              // the buffer holds a picture of the window
	// The last geometry the window manager gave the window (display units),
	// reported once the burst of configure events it came in has been read.
	GdkRectangle configured{};
	bool configurePending = false;
	double wheel = 0;   // smooth scrolling not yet a whole WHEEL_DELTA step
	unsigned keyVk = 0; // the key being filtered by the input method
	bool filtering = false;
	bool committed = false; // the input method committed text for that key
	bool composed = false;  // ... text the key's own translation would not give
	// The devices the window and its children painted through, by the
	// rectangle they paint: kept from one paint to the next, so that each
	// frame's bands are cut where the frames before had their work.
	struct KeptDevice
	{
		RECT area;
		std::shared_ptr<SurfaceAreaDevice> device;
	};
	std::vector<KeptDevice> devices;
};

class GtkDisplay : public DisplayPort
{
public:
	explicit GtkDisplay(GdkDisplay* display);

	int Scale() const override { return m_scale; }
	SIZE ScreenSize() const override;

	void CreateWindow(HWND hWnd, const DisplayWindowInfo& info) override;
	void DestroyWindow(HWND hWnd) override;
	void ShowWindow(HWND hWnd, bool show) override;
	void PlaceWindow(HWND hWnd, const RECT& screen) override;
	void SetTitle(HWND hWnd, const std::string& utf8) override;
	void EnableWindow(HWND hWnd, bool enable) override;
	void ActivateWindow(HWND hWnd) override;

	std::shared_ptr<Device> Surface(HWND hTop, const RECT& area, const RECT& clip,
	                                const std::vector<RECT>& exclude) override;
	void Present(HWND hTop, const RECT& area) override;

	void Wait(int timeoutMs) override;

	void Beep() override;
	void SetCursor(int idc) override;
	void SetCapture(HWND hTop) override;
	bool RunPrintDialog(HWND hOwner, PrinterSetup& chosen) override;
	void SetClipboardText(const std::string& utf8) override;
	bool GetClipboardText(std::string& utf8) override;
	void ShowError(HWND hTop, const std::string& titleUtf8, const std::string& textUtf8) override;

	// Reports to the windowing layer wait until the display's handlers have
	// returned: Wait delivers them in order.
	void Defer(std::function<void()> report) { m_pending.push_back(std::move(report)); }
	TopWindow* Find(HWND hWnd);
	void FrameShown() { ++m_frames; }
	unsigned long Frames() const { return m_frames; }
	void PointerIn(TopWindow* w);
	void Mapped(TopWindow* w);
	// The back buffer takes the window's new size in device pixels, keeping
	// what it showed; the windowing layer then paints the rest.
	void ResizeBuffer(TopWindow* w, int width, int height);

	// Event handlers (gtk_events.cpp).
	static void Connect(TopWindow* w);

private:
	void Deliver();
	void Raise(TopWindow* w);

	GdkDisplay* m_display;
	int m_scale = 1;
	std::map<HWND, std::unique_ptr<TopWindow>> m_windows;
	std::vector<std::function<void()>> m_pending;
	GdkCursor* m_cursor = nullptr;
	HWND m_pointerWindow = nullptr;
	HWND m_grabWindow = nullptr;
	unsigned long m_frames = 0;
	HWND m_wantsFocus = nullptr; // the window the program last gave the focus
};

GtkDisplay& Display();

} // namespace ziz::display
