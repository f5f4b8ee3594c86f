// An exception that leaves a message handler of a window on the display is
// reported in the display's error box as well as on stderr; the user closes
// the box with Enter, the failing paint is not asked for again and the next
// paint works; a failing creation still fails.
#include "DisplayTestSupport.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace disptest
{
namespace
{

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// A window whose paint throws while m_bFail holds, and fills its client
// area with m_clrFill otherwise.
class CFailingPaintWnd : public CWnd
{
public:
	BOOL m_bFail = FALSE;
	COLORREF m_clrFill = kBlue;
	int m_nPaints = 0;

protected:
	afx_msg void OnPaint()
	{
		// The picture is worked out before BeginPaint, as a view that checks
		// its data first does: the failure leaves the paint asked for.
		++m_nPaints;
		if (m_bFail)
			AfxThrowInvalidArgException();
		CPaintDC dc(this);
		CRect rcClient;
		GetClientRect(&rcClient);
		dc.FillSolidRect(&rcClient, m_clrFill);
	}
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingPaintWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// What the boxes the display put up said, watched from inside the process
// while any loop runs (the box's own included): one entry each time a
// message dialog appears. Any box after the first is closed here, so that a
// program that puts up box after box fails the test instead of hanging it.
struct BoxSeen
{
	std::string title;
	std::string text;
	bool modal = false;
};

struct BoxWatch
{
	std::vector<BoxSeen> seen;
	bool up = false;
	GtkWidget* current = nullptr; // weak: null once the box seen last is gone
	guint source = 0;

	BoxWatch() { source = g_timeout_add(20, &BoxWatch::Look, this); }
	~BoxWatch()
	{
		g_source_remove(source);
		Watch(nullptr);
	}
	BoxWatch(const BoxWatch&) = delete;
	BoxWatch& operator=(const BoxWatch&) = delete;

	void Watch(GtkWidget* box)
	{
		if (current)
			g_object_remove_weak_pointer(G_OBJECT(current), reinterpret_cast<gpointer*>(&current));
		current = box;
		if (current)
			g_object_add_weak_pointer(G_OBJECT(current), reinterpret_cast<gpointer*>(&current));
	}

	static gboolean Look(gpointer data)
	{
		auto* watch = static_cast<BoxWatch*>(data);
		GtkWidget* box = nullptr;
		GList* windows = gtk_window_list_toplevels();
		for (GList* it = windows; it; it = it->next)
			if (GTK_IS_MESSAGE_DIALOG(it->data) && gtk_widget_get_visible(GTK_WIDGET(it->data)))
				box = GTK_WIDGET(it->data);
		g_list_free(windows);
		watch->up = box != nullptr;
		if (!box || box == watch->current)
			return G_SOURCE_CONTINUE;
		watch->Watch(box);
		gchar* text = nullptr;
		g_object_get(box, "text", &text, nullptr);
		const gchar* title = gtk_window_get_title(GTK_WINDOW(box));
		watch->seen.push_back({title ? title : "", text ? text : "", gtk_window_get_modal(GTK_WINDOW(box)) != 0});
		g_free(text);
		if (watch->seen.size() > 1)
			gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
		return G_SOURCE_CONTINUE;
	}
};

// The box runs its own loop: the user, from outside, finds the box by its
// title once it is up and answers it with Enter.
void AnswerTheBoxWithEnter(const std::string& strTitle)
{
	RunCommand(
	    "(for i in $(seq 100); do w=$(xdotool search --onlyvisible --name '^" + strTitle +
	    "$') && break; sleep 0.05; done; sleep 0.5; xdotool windowfocus --sync $w key Return) >/dev/null 2>&1 &");
}

// A window whose creation throws.
class CFailingCreateWnd : public CWnd
{
protected:
	afx_msg int OnCreate(LPCREATESTRUCT) { AfxThrowInvalidArgException(); }
	DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingCreateWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

using DisplayErrorBox = DisplayTest;

TEST_F(DisplayErrorBox, AFailingPaintShowsOneBoxThatEnterClosesAndTheNextPaintWorks)
{
	CFailingPaintWnd wnd;
	ASSERT_TRUE(wnd.CreateEx(0, NULL, "failing", WS_OVERLAPPEDWINDOW, CRect(120, 100, 420, 300), NULL, 0));
	WaitShown(wnd.m_hWnd, "failing");
	BoxWatch watch;
	const std::string strApp = AfxGetApp()->m_pszAppName;

	AnswerTheBoxWithEnter(strApp);
	wnd.m_bFail = TRUE;
	wnd.m_nPaints = 0;
	wnd.Invalidate(FALSE);
	::testing::internal::CaptureStderr();
	// Sent, not dispatched: nothing but the report validates the window.
	wnd.UpdateWindow();
	PumpFor(500); // room for a paint asked for again, and its box
	const std::string strReport = ::testing::internal::GetCapturedStderr();

	EXPECT_EQ(wnd.m_nPaints, 1) << "the failed paint was validated";
	ASSERT_EQ(watch.seen.size(), 1u);
	EXPECT_EQ(watch.seen[0].title, strApp);
	EXPECT_EQ(watch.seen[0].text, "CInvalidArgException: An argument is invalid or out of range.");
	EXPECT_TRUE(watch.seen[0].modal);
	EXPECT_FALSE(watch.up) << "Enter closed the box";
	EXPECT_NE(strReport.find(strApp + ": CInvalidArgException in message 0x000F: "
	                                  "An argument is invalid or out of range.\n"),
	          std::string::npos)
	    << strReport;

	// The program goes on: the next paint works and reaches the screen.
	wnd.m_bFail = FALSE;
	wnd.m_clrFill = kGreen;
	wnd.Invalidate(FALSE);
	ASSERT_TRUE(PumpUntil([&] { return wnd.m_nPaints == 2; }));
	PumpFor(200);
	EXPECT_EQ(watch.seen.size(), 1u);
	const Screenshot shot = TakeScreenshot();
	const POINT p = OnScreen(wnd.m_hWnd, 150, 100);
	EXPECT_EQ(shot.At(p.x, p.y), kGreen);
	wnd.DestroyWindow();
}

TEST_F(DisplayErrorBox, AFailingCreationShowsTheBoxAndTheWindowIsNotCreated)
{
	BoxWatch watch;
	const std::string strApp = AfxGetApp()->m_pszAppName;
	AnswerTheBoxWithEnter(strApp);
	CFailingCreateWnd wnd;
	::testing::internal::CaptureStderr();
	const BOOL bCreated =
	    wnd.CreateEx(0, NULL, "not created", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(120, 100, 420, 300), NULL, 0);
	PumpFor(300);
	const std::string strReport = ::testing::internal::GetCapturedStderr();

	EXPECT_FALSE(bCreated);
	EXPECT_EQ(wnd.m_hWnd, nullptr);
	ASSERT_EQ(watch.seen.size(), 1u);
	EXPECT_EQ(watch.seen[0].text, "CInvalidArgException: An argument is invalid or out of range.");
	EXPECT_FALSE(watch.up) << "Enter closed the box";
	EXPECT_NE(strReport.find(strApp + ": CInvalidArgException in message 0x0001: "), std::string::npos) << strReport;
	EXPECT_EQ(FindXWindow("not created", 300), 0u);
}

} // namespace
} // namespace disptest
