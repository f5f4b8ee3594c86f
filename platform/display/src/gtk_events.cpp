// What the user and the window manager do to a window, turned into the
// windowing layer's input and reports. Every handler only records what
// happened (GtkDisplay::Defer); the windowing layer hears of it once the
// display's own dispatching has returned.
#include "gtk_display.h"
#include "keymap.h"

#include <windows.h>
#include <ziz/codepage.h>
#include <ziz/input.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ziz::display
{
namespace
{

TopWindow* From(gpointer data)
{
	return static_cast<TopWindow*>(data);
}

// Each report looks the window up again: it may be gone by the time the
// report is delivered.
void Report(TopWindow* w, std::function<void(HWND)> report)
{
	HWND hwnd = w->hwnd;
	Display().Defer([hwnd, report = std::move(report)] {
		if (Display().Find(hwnd))
			report(hwnd);
	});
}

// A point of the window (display units) on the desktop's screen, in device
// pixels, measured from where the desktop has the window.
POINT ScreenPoint(HWND hwnd, double x, double y)
{
	const int scale = Display().Scale();
	POINT p{static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale))};
	ClientToScreen(hwnd, &p);
	return p;
}

MouseButton ButtonOf(guint button)
{
	return button == 2 ? MouseButton::Middle : button == 3 ? MouseButton::Right : MouseButton::Left;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data)
{
	Report(From(data), [](HWND hwnd) { DisplayCloseRequested(hwnd); });
	return TRUE; // the window goes when the program destroys it
}

// A resize by the user comes as a burst of configure events: the window
// hears of the last one only, once the burst has been read, and paints its
// new size into the grown buffer before the display shows the next frame.
gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data)
{
	TopWindow* w = From(data);
	w->configured = {event->x, event->y, event->width, event->height};
	if (GdkWindow* window = gtk_widget_get_window(widget))
		gdk_window_get_origin(window, &w->configured.x, &w->configured.y);
	if (w->configurePending)
		return FALSE;
	w->configurePending = true;
	Report(w, [](HWND hwnd) {
		TopWindow* top = Display().Find(hwnd);
		top->configurePending = false;
		const int scale = Display().Scale();
		const GdkRectangle g = top->configured;
		const int x = g.x * scale, y = g.y * scale, cx = g.width * scale, cy = g.height * scale;
		Display().ResizeBuffer(top, std::max(1, cx), std::max(1, cy));
		RECT r;
		GetWindowRect(hwnd, &r);
		if (r.left != x || r.top != y)
			DisplayWindowMoved(hwnd, x, y);
		if (r.right - r.left != cx || r.bottom - r.top != cy)
			DisplayWindowSized(hwnd, cx, cy);
	});
	return FALSE;
}

// The back buffer goes to the screen pixel for pixel. A buffer the window
// has not painted yet asks the window to paint.
gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data)
{
	TopWindow* w = From(data);
	if (!w->buffer)
		return TRUE;
	const double scale = Display().Scale();
	cairo_save(cr);
	cairo_scale(cr, 1 / scale, 1 / scale);
	cairo_set_source_surface(cr, w->buffer, 0, 0);
	cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
	cairo_paint(cr);
	cairo_restore(cr);
	Display().FrameShown();
	if (!w->painted)
	{
		w->painted = true;
		Report(w, [](HWND hwnd) {
			RECT all;
			GetClientRect(hwnd, &all);
			DisplayExposed(hwnd, all);
		});
	}
	return TRUE;
}

gboolean OnFocus(GtkWidget*, GdkEventFocus* event, gpointer data)
{
	TopWindow* w = From(data);
	const bool in = event->in != 0;
	if (in)
		gtk_im_context_focus_in(w->im);
	else
		gtk_im_context_focus_out(w->im);
	Report(w, [in](HWND hwnd) { DisplayActivated(hwnd, in); });
	return FALSE;
}

// Keys keep their virtual-key codes; what they type arrives through the
// input method (OnCommit). A key the input method takes without committing
// text at once belongs to a composition and reaches no window; so does one
// that ends a composition (a dead key's accent and its letter): its text
// comes as characters, and a key message would type its letter once more.
gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data)
{
	TopWindow* w = From(data);
	const bool down = event->type == GDK_KEY_PRESS;
	const unsigned vk = VirtualKeyFromKeyval(event->keyval);
	w->keyVk = vk;
	w->committed = w->composed = false;
	w->filtering = true;
	const bool taken = gtk_im_context_filter_keypress(w->im, event);
	w->filtering = false;
	if (vk == 0 || (taken && (!w->committed || w->composed)))
		return TRUE;
	Display().Defer([vk, down] {
		if (down)
			InjectKeyDown(vk);
		else
			InjectKeyUp(vk);
	});
	return TRUE;
}

// The characters a key makes on a US layout come from the key itself (the
// message loop translates the key message); everything else the input
// method commits arrives as WM_CHAR bytes of the ANSI code page, character
// by character, leaving out those the page cannot hold.
bool TranslatedFromKey(const TopWindow* w, std::string_view text)
{
	return w->filtering && w->keyVk != 0 && text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80;
}

void OnCommit(GtkIMContext*, const gchar* text, gpointer data)
{
	TopWindow* w = From(data);
	const std::string_view utf8(text);
	w->committed = true;
	if (TranslatedFromKey(w, utf8))
		return;
	w->composed = w->filtering;
	std::string ansi;
	for (const gchar* p = text; *p; p = g_utf8_next_char(p))
	{
		const std::string_view one(p, static_cast<size_t>(g_utf8_next_char(p) - p));
		const std::string converted = Utf8ToAnsi(one);
		if (converted == "?" && one != "?")
			continue;
		ansi += converted;
	}
	Display().Defer([ansi] { InjectText(ansi.c_str()); });
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data)
{
	TopWindow* w = From(data);
	Display().PointerIn(w);
	const double x = event->x, y = event->y;
	Report(w, [x, y](HWND hwnd) {
		const POINT p = ScreenPoint(hwnd, x, y);
		InjectMouseMove(p.x, p.y);
	});
	return TRUE;
}

gboolean OnMap(GtkWidget*, GdkEvent*, gpointer data)
{
	Display().Mapped(From(data));
	return FALSE;
}

gboolean OnEnter(GtkWidget*, GdkEventCrossing*, gpointer data)
{
	Display().PointerIn(From(data));
	return FALSE;
}

// A press close enough in time and place to the one before is the second
// press of a double click.
struct LastPress
{
	guint button = 0;
	guint32 time = 0;
	double x = 0, y = 0;
	bool wasSecond = false;
};

bool IsSecondPress(GdkEventButton* event)
{
	static LastPress last;
	gint time = 400, distance = 5;
	g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, "gtk-double-click-distance", &distance,
	             nullptr);
	const bool second = !last.wasSecond && last.button == event->button &&
	                    event->time - last.time <= static_cast<guint32>(time) &&
	                    std::fabs(event->x - last.x) <= distance && std::fabs(event->y - last.y) <= distance;
	last = {event->button, event->time, event->x, event->y, second};
	return second;
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer data)
{
	if (event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS || event->button > 3)
		return TRUE; // doubles are told apart below; 4 to 7 are the wheel's
	TopWindow* w = From(data);
	const MouseButton button = ButtonOf(event->button);
	const bool down = event->type == GDK_BUTTON_PRESS;
	const bool second = down && IsSecondPress(event);
	const double x = event->x, y = event->y;
	Report(w, [button, down, second, x, y](HWND hwnd) {
		const POINT p = ScreenPoint(hwnd, x, y);
		if (!down)
			InjectButtonUp(button, p.x, p.y);
		else if (second)
			InjectSecondButtonDown(button, p.x, p.y);
		else
			InjectButtonDown(button, p.x, p.y);
	});
	return TRUE;
}

// Smooth scrolling adds up until it makes whole WHEEL_DELTA steps.
gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data)
{
	TopWindow* w = From(data);
	double notches = 0;
	switch (event->direction)
	{
	case GDK_SCROLL_UP:
		notches = 1;
		break;
	case GDK_SCROLL_DOWN:
		notches = -1;
		break;
	case GDK_SCROLL_SMOOTH:
		notches = -event->delta_y;
		break;
	default:
		return TRUE;
	}
	w->wheel += notches * WHEEL_DELTA;
	const int steps = static_cast<int>(w->wheel / WHEEL_DELTA);
	if (steps == 0)
		return TRUE;
	w->wheel -= steps * WHEEL_DELTA;
	const double x = event->x, y = event->y;
	const WPARAM modifiers =
	    ((event->state & GDK_SHIFT_MASK) ? MK_SHIFT : 0) | ((event->state & GDK_CONTROL_MASK) ? MK_CONTROL : 0);
	Report(w, [steps, x, y, modifiers](HWND hwnd) {
		const POINT p = ScreenPoint(hwnd, x, y);
		const int one = steps > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
		for (int i = 0; i < std::abs(steps); ++i)
			InjectWheel(one, p.x, p.y, modifiers);
	});
	return TRUE;
}

} // namespace

void GtkDisplay::Connect(TopWindow* w)
{
	g_signal_connect(w->widget, "delete-event", G_CALLBACK(OnDelete), w);
	g_signal_connect(w->widget, "configure-event", G_CALLBACK(OnConfigure), w);
	g_signal_connect(w->widget, "draw", G_CALLBACK(OnDraw), w);
	g_signal_connect(w->widget, "focus-in-event", G_CALLBACK(OnFocus), w);
	g_signal_connect(w->widget, "focus-out-event", G_CALLBACK(OnFocus), w);
	g_signal_connect(w->widget, "key-press-event", G_CALLBACK(OnKey), w);
	g_signal_connect(w->widget, "key-release-event", G_CALLBACK(OnKey), w);
	g_signal_connect(w->widget, "motion-notify-event", G_CALLBACK(OnMotion), w);
	g_signal_connect(w->widget, "enter-notify-event", G_CALLBACK(OnEnter), w);
	g_signal_connect(w->widget, "map-event", G_CALLBACK(OnMap), w);
	g_signal_connect(w->widget, "button-press-event", G_CALLBACK(OnButton), w);
	g_signal_connect(w->widget, "button-release-event", G_CALLBACK(OnButton), w);
	g_signal_connect(w->widget, "scroll-event", G_CALLBACK(OnScroll), w);
	g_signal_connect(w->im, "commit", G_CALLBACK(OnCommit), w);
}

} // namespace ziz::display
