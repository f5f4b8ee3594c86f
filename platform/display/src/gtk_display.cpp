// Top-level windows, their back buffers, the wait for events and the
// display's services (bell, cursor, capture, clipboard, error box).
#include "gtk_display.h"

#include <windows.h>
// Before Xlib, whose Status macro would rename the devices' Status().
#include <ziz/cairo_device.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <cmath>

namespace ziz::display
{
namespace
{

// The devices a top-level window keeps for the rectangles it and its
// children paint (the oldest goes first).
constexpr std::size_t kKeptDevices = 16;

bool SameRect(const RECT& a, const RECT& b)
{
	return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

GtkDisplay*& Instance()
{
	static GtkDisplay* display = nullptr;
	return display;
}

const char* CursorName(int idc)
{
	switch (idc)
	{
	case 32513:
		return "text";
	case 32514:
		return "wait";
	case 32515:
		return "crosshair";
	case 32516:
		return "n-resize";
	case 32640:
	case 32646:
		return "move";
	case 32642:
		return "nwse-resize";
	case 32643:
		return "nesw-resize";
	case 32644:
		return "ew-resize";
	case 32645:
		return "ns-resize";
	case 32648:
		return "not-allowed";
	case 32649:
		return "pointer";
	case 32650:
		return "progress";
	case 32651:
		return "help";
	default:
		return "default";
	}
}

// Display units covering a rectangle of device pixels, rounded outwards.
GdkRectangle ToUnits(const RECT& r, int scale)
{
	const int left = static_cast<int>(std::floor(r.left / static_cast<double>(scale)));
	const int top = static_cast<int>(std::floor(r.top / static_cast<double>(scale)));
	const int right = static_cast<int>(std::ceil(r.right / static_cast<double>(scale)));
	const int bottom = static_cast<int>(std::ceil(r.bottom / static_cast<double>(scale)));
	return {left, top, right - left, bottom - top};
}

} // namespace

GtkDisplay& Display()
{
	return *Instance();
}

GtkDisplay::GtkDisplay(GdkDisplay* display)
    : m_display(display)
{
	Instance() = this;
	GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
	if (!monitor)
		monitor = gdk_display_get_monitor(display, 0);
	m_scale = monitor ? std::max(1, gdk_monitor_get_scale_factor(monitor)) : 1;
}

SIZE GtkDisplay::ScreenSize() const
{
	GdkMonitor* monitor = gdk_display_get_primary_monitor(m_display);
	if (!monitor)
		monitor = gdk_display_get_monitor(m_display, 0);
	GdkRectangle r{0, 0, 1920, 1080};
	if (monitor)
		gdk_monitor_get_geometry(monitor, &r);
	return {(r.x + r.width) * m_scale, (r.y + r.height) * m_scale};
}

TopWindow* GtkDisplay::Find(HWND hWnd)
{
	auto it = m_windows.find(hWnd);
	return it == m_windows.end() ? nullptr : it->second.get();
}

void GtkDisplay::CreateWindow(HWND hWnd, const DisplayWindowInfo& info)
{
	auto w = std::make_unique<TopWindow>();
	w->hwnd = hWnd;
	GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
	w->widget = GTK_WIDGET(window);
	gtk_widget_set_app_paintable(w->widget, TRUE);
	gtk_widget_set_can_focus(w->widget, TRUE);
	gtk_window_set_title(window, info.title.c_str());
	// A popup without a caption has no frame of the window manager either.
	if ((info.style & WS_POPUP) && (info.style & WS_CAPTION) != WS_CAPTION)
		gtk_window_set_decorated(window, FALSE);
	TopWindow* owner = Find(info.owner);
	if (owner)
		gtk_window_set_transient_for(window, GTK_WINDOW(owner->widget));
	// An owned popup without a sizing border is a dialog to the window
	// manager: it stays above its owner and has no maximise button.
	const bool dialog = owner && (info.style & WS_POPUP) && !(info.style & WS_THICKFRAME);
	if (dialog)
		gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
	gtk_widget_add_events(w->widget, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
	                                     GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK |
	                                     GDK_KEY_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK |
	                                     GDK_STRUCTURE_MASK | GDK_EXPOSURE_MASK);
	w->im = gtk_im_multicontext_new();
	TopWindow* raw = w.get();
	m_windows.emplace(hWnd, std::move(w));
	Connect(raw);
	PlaceWindow(hWnd, info.rect);
	gtk_widget_realize(raw->widget);
	gtk_im_context_set_client_window(raw->im, gtk_widget_get_window(raw->widget));
	if (dialog)
	{
		gdk_window_set_functions(gtk_widget_get_window(raw->widget),
		                         static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
		gdk_window_set_decorations(gtk_widget_get_window(raw->widget),
		                           static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE));
	}
}

void GtkDisplay::DestroyWindow(HWND hWnd)
{
	auto it = m_windows.find(hWnd);
	if (it == m_windows.end())
		return;
	TopWindow* w = it->second.get();
	if (m_grabWindow == hWnd)
		SetCapture(nullptr);
	if (m_pointerWindow == hWnd)
		m_pointerWindow = nullptr;
	if (m_wantsFocus == hWnd)
		m_wantsFocus = nullptr;
	gtk_im_context_set_client_window(w->im, nullptr);
	g_object_unref(w->im);
	gtk_widget_destroy(w->widget);
	if (w->buffer)
		cairo_surface_destroy(w->buffer);
	m_windows.erase(it);
	// Reports still waiting for the window find it gone.
}

void GtkDisplay::ShowWindow(HWND hWnd, bool show)
{
	if (TopWindow* w = Find(hWnd))
	{
		if (show)
			gtk_widget_show(w->widget);
		else
			gtk_widget_hide(w->widget);
	}
}

void GtkDisplay::PlaceWindow(HWND hWnd, const RECT& screen)
{
	TopWindow* w = Find(hWnd);
	if (!w)
		return;
	const int width = std::max<int>(1, screen.right - screen.left);
	const int height = std::max<int>(1, screen.bottom - screen.top);
	ResizeBuffer(w, width, height);
	gtk_window_move(GTK_WINDOW(w->widget), screen.left / m_scale, screen.top / m_scale);
	gtk_window_resize(GTK_WINDOW(w->widget), std::max(1, width / m_scale), std::max(1, height / m_scale));
}

// A new buffer keeps what the old one showed, so a resize does not flash;
// the rest is white until the window paints it.
void GtkDisplay::ResizeBuffer(TopWindow* w, int width, int height)
{
	if (w->buffer && cairo_image_surface_get_width(w->buffer) == width &&
	    cairo_image_surface_get_height(w->buffer) == height)
		return;
	cairo_surface_t* buffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
	cairo_t* cr = cairo_create(buffer);
	cairo_set_source_rgb(cr, 1, 1, 1);
	cairo_paint(cr);
	if (w->buffer)
	{
		cairo_set_source_surface(cr, w->buffer, 0, 0);
		cairo_paint(cr);
		cairo_surface_destroy(w->buffer);
	}
	cairo_destroy(cr);
	w->buffer = buffer;
	w->devices.clear(); // each held the old buffer
}

void GtkDisplay::SetTitle(HWND hWnd, const std::string& utf8)
{
	if (TopWindow* w = Find(hWnd))
		gtk_window_set_title(GTK_WINDOW(w->widget), utf8.c_str());
}

void GtkDisplay::EnableWindow(HWND hWnd, bool enable)
{
	if (TopWindow* w = Find(hWnd))
		gtk_widget_set_sensitive(w->widget, enable ? TRUE : FALSE);
}

// A window not on the screen yet gets the focus once it is mapped.
void GtkDisplay::ActivateWindow(HWND hWnd)
{
	TopWindow* w = Find(hWnd);
	if (!w)
		return;
	m_wantsFocus = hWnd;
	if (gtk_widget_get_mapped(w->widget))
		Raise(w);
}

void GtkDisplay::Mapped(TopWindow* w)
{
	if (m_wantsFocus == w->hwnd)
		Raise(w);
}

// The program asks for the focus now: on X the request carries the server's
// current time, so that it is not older than a focus change another client
// made since the program's last input event (the X server ignores a request
// older than that, and the window would never get the keys).
void GtkDisplay::Raise(TopWindow* w)
{
	GdkWindow* window = gtk_widget_get_window(w->widget);
#ifdef GDK_WINDOWING_X11
	if (window && GDK_IS_X11_WINDOW(window))
	{
		gtk_window_present_with_time(GTK_WINDOW(w->widget), gdk_x11_get_server_time(window));
		return;
	}
#endif
	gtk_window_present(GTK_WINDOW(w->widget));
}

std::shared_ptr<Device> GtkDisplay::Surface(HWND hTop, const RECT& area, const RECT& clip,
                                            const std::vector<RECT>& exclude)
{
	TopWindow* w = Find(hTop);
	if (!w || !w->buffer)
		return nullptr;
	SurfaceArea a;
	a.originX = area.left;
	a.originY = area.top;
	a.width = area.right - area.left;
	a.height = area.bottom - area.top;
	a.clip = {clip.left, clip.top, clip.right, clip.bottom};
	for (const RECT& r : exclude)
		a.exclude.push_back({r.left, r.top, r.right, r.bottom});
	a.dpi = 96 * m_scale;
	// The device that painted this rectangle before, unless a paint still
	// holds it; the clip and the children may differ from paint to paint.
	for (TopWindow::KeptDevice& kept : w->devices)
		if (SameRect(kept.area, area) && kept.device.use_count() == 1 && kept.device->IsOk())
		{
			kept.device->SetArea(w->buffer, a);
			return kept.device;
		}
	auto device = std::make_shared<SurfaceAreaDevice>(w->buffer, a);
	if (w->devices.size() == kKeptDevices)
		w->devices.erase(w->devices.begin());
	w->devices.push_back({area, device});
	return device;
}

void GtkDisplay::Present(HWND hTop, const RECT& area)
{
	TopWindow* w = Find(hTop);
	if (!w || area.right <= area.left || area.bottom <= area.top)
		return;
	w->painted = true;
	const GdkRectangle r = ToUnits(area, m_scale);
	gtk_widget_queue_draw_area(w->widget, r.x, r.y, r.width, r.height);
}

void GtkDisplay::Wait(int timeoutMs)
{
	if (timeoutMs != 0)
	{
		// A timeout source wakes the wait when no event comes first.
		guint source = 0;
		bool fired = false;
		if (timeoutMs > 0)
			source = g_timeout_add(
			    static_cast<guint>(timeoutMs),
			    [](gpointer data) -> gboolean {
				    *static_cast<bool*>(data) = true;
				    return G_SOURCE_REMOVE;
			    },
			    &fired);
		g_main_context_iteration(nullptr, TRUE);
		if (source && !fired)
			g_source_remove(source);
	}
	// Reports go out once the events that came together have been read, and
	// before the display's next frame (its redraws wait behind the events),
	// so that what a resize exposes is painted when it is first shown.
	do
	{
		if (!gdk_events_pending())
			Deliver();
	} while (g_main_context_iteration(nullptr, FALSE));
	Deliver();
}

void GtkDisplay::Deliver()
{
	while (!m_pending.empty())
	{
		std::vector<std::function<void()>> reports;
		reports.swap(m_pending);
		for (auto& report : reports)
			report();
	}
}

// gtk_dialog_run's loop handles the display's events; the reports they make
// wait in m_pending for the next Wait, so the program's windows neither
// paint nor take input while the box is up.
void GtkDisplay::ShowError(HWND hTop, const std::string& titleUtf8, const std::string& textUtf8)
{
	TopWindow* owner = Find(hTop);
	GtkWidget* dialog = gtk_message_dialog_new(owner ? GTK_WINDOW(owner->widget) : nullptr, GTK_DIALOG_MODAL,
	                                           GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", textUtf8.c_str());
	gtk_window_set_title(GTK_WINDOW(dialog), titleUtf8.c_str());
	gtk_dialog_run(GTK_DIALOG(dialog));
	gtk_widget_destroy(dialog);
}

void GtkDisplay::Beep()
{
	gdk_display_beep(m_display);
}

void GtkDisplay::PointerIn(TopWindow* w)
{
	if (m_pointerWindow == w->hwnd)
		return;
	m_pointerWindow = w->hwnd;
	gdk_window_set_cursor(gtk_widget_get_window(w->widget), m_cursor);
}

void GtkDisplay::SetCursor(int idc)
{
	if (m_cursor)
		g_object_unref(m_cursor);
	m_cursor = idc ? gdk_cursor_new_from_name(m_display, CursorName(idc))
	               : gdk_cursor_new_for_display(m_display, GDK_BLANK_CURSOR);
	if (TopWindow* w = Find(m_pointerWindow))
		gdk_window_set_cursor(gtk_widget_get_window(w->widget), m_cursor);
}

void GtkDisplay::SetCapture(HWND hTop)
{
	GdkSeat* seat = gdk_display_get_default_seat(m_display);
	if (m_grabWindow)
	{
		gdk_seat_ungrab(seat);
		m_grabWindow = nullptr;
	}
	TopWindow* w = Find(hTop);
	if (!w || !gtk_widget_get_visible(w->widget))
		return;
	if (gdk_seat_grab(seat, gtk_widget_get_window(w->widget), GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, m_cursor,
	                  nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS)
		m_grabWindow = hTop;
}

void GtkDisplay::SetClipboardText(const std::string& utf8)
{
	gtk_clipboard_set_text(gtk_clipboard_get_for_display(m_display, GDK_SELECTION_CLIPBOARD), utf8.data(),
	                       static_cast<gint>(utf8.size()));
}

bool GtkDisplay::GetClipboardText(std::string& utf8)
{
	gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get_for_display(m_display, GDK_SELECTION_CLIPBOARD));
	if (!text)
		return false;
	utf8 = text;
	g_free(text);
	return true;
}

} // namespace ziz::display
