// The sample's views on the display as an engineer sizes them all day:
// maximised, shrunk and grown by the window manager, or by xdotool where
// there is none, each view shows on the screen exactly the picture it paints
// apart from the screen at that size, fitted to it; after a zoom a resize
// keeps the scale and the centre; the wheel zooms the view under the pointer;
// a message box keeps its owner from the mouse. Built twice: as
// display_sizing_tests on a bare X server, and as display_managed_tests
// (DISPTEST_WINDOW_MANAGER) under openbox.
#include "BridgeModel.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeView.h"
#include "BridgeViewPicture.h"
#include "DisplayTestSupport.h"
#include "VNMessageBox.h"

#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace disptest
{
namespace
{

#ifdef DISPTEST_WINDOW_MANAGER
constexpr bool kManaged = true;
#else
constexpr bool kManaged = false;
#endif

class DisplaySizingBase : public DisplayTest
{
protected:
	void SetUp() override
	{
		DisplayTest::SetUp();
		if (kManaged)
		{
			ASSERT_TRUE(StartWindowManager()) << "openbox did not come up";
		}
	}

	// A captioned view of the bridge as the sample opens it, on the screen.
	unsigned long Open(CBridgeView& view, bool b3D, const char* title, SIZE size)
	{
		EXPECT_TRUE(
		    view.CreateEx(0, NULL, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(CPoint(40, 40), size), NULL, 0));
		view.SetTitle(title);
		if (b3D)
			view.Show3D(&m_scene3D);
		else
			view.Show2D(&m_scene2D);
		return WaitShown(view.GetSafeHwnd(), title);
	}

	const bridge::BridgeModel m_model{};
	const bridge::BeamResult m_girder = bridge::SolveGirder(m_model);
	const bridge::Scene2D m_scene2D{m_model, m_girder};
	const bridge::Scene3D m_scene3D{m_model, m_girder};
};

// The two programs' tests have names of their own.
#ifdef DISPTEST_WINDOW_MANAGER
using DisplayManaged = DisplaySizingBase;
#define ZIZ_SIZING_FIXTURE DisplayManaged
#else
using DisplaySizing = DisplaySizingBase;
#define ZIZ_SIZING_FIXTURE DisplaySizing
#endif
#define ZIZ_SIZING_TEST_(fixture, name) TEST_F(fixture, name)
#define ZIZ_SIZING_TEST(name) ZIZ_SIZING_TEST_(ZIZ_SIZING_FIXTURE, name)

// Waits until the window has the size the X server gives it and has painted
// it, and the display has shown the frames since.
Geometry Settle(CWnd& view, unsigned long xid)
{
	Geometry g;
	PumpUntil(
	    [&] {
		    g = XGeometry(xid);
		    CRect rc;
		    view.GetClientRect(&rc);
		    return rc.Width() == g.cx && rc.Height() == g.cy && !view.GetUpdateRect(nullptr);
	    },
	    5000);
	PumpFor(300); // a window manager may still move the frame
	g = XGeometry(xid);
	return g;
}

struct Difference
{
	int pixels = 0;  // pixels that differ at all
	int largest = 0; // the largest difference of one channel
};

Difference Compare(const Screenshot& shot, const Geometry& g, const ziz::ImageDevice& picture)
{
	Difference d;
	for (int y = 0; y < picture.Height(); ++y)
		for (int x = 0; x < picture.Width(); ++x)
		{
			const COLORREF a = shot.At(g.x + x, g.y + y);
			const COLORREF b = picture.PixelAt(x, y);
			if (a == b)
				continue;
			++d.pixels;
			for (int shift : {0, 8, 16})
				d.largest = std::max(
				    d.largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
		}
	return d;
}

// The box of everything drawn on the (black) paper below the heading band.
CRect DrawnBox(const ziz::ImageDevice& picture)
{
	constexpr int kHeading = 32;
	CRect box(picture.Width(), picture.Height(), -1, -1);
	for (int y = kHeading; y < picture.Height(); ++y)
		for (int x = 0; x < picture.Width(); ++x)
			if ((picture.PixelAt(x, y) & 0xFFFFFF) != 0)
			{
				box.left = std::min<LONG>(box.left, x);
				box.top = std::min<LONG>(box.top, y);
				box.right = std::max<LONG>(box.right, x + 1);
				box.bottom = std::max<LONG>(box.bottom, y + 1);
			}
	return box;
}

// The box of the view's kit objects on its client area.
CRect KitBox(CBridgeView& view)
{
	CDblRect all;
	for (INT_PTR i = 0; i < view.GetGraphObjectCount(); ++i)
	{
		CDblRect r = view.GetGraphObject(i)->GetBoundingBox();
		r.NormalizeRect();
		all = i == 0 ? r
		             : CDblRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
		                        std::max(all.bottom, r.bottom));
	}
	const XxPageDeviceTransform xf = view.GetDocumentTransform();
	const CDblPoint a = xf.PageToDeviceExact(CDblPoint(all.left, all.top));
	const CDblPoint b = xf.PageToDeviceExact(CDblPoint(all.right, all.bottom));
	CRect box(static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
	          static_cast<int>(std::max(a.x, b.x)) + 1, static_cast<int>(std::max(a.y, b.y)) + 1);
	return box;
}

enum class Change
{
	Shrink,
	Grow,
	Maximise
};

void Apply(Change change, unsigned long xid)
{
	const std::string id = std::to_string(xid);
	if (kManaged)
		RunCommand("wmctrl -i -r " + id + " -b remove,maximized_vert,maximized_horz");
	switch (change)
	{
	case Change::Shrink:
		XDo("windowsize " + id + " 600 400");
		break;
	case Change::Grow:
		XDo("windowmove " + id + " 0 0 windowsize " + id + " 1900 1150"); // all of it on the screen
		break;
	case Change::Maximise:
		if (kManaged)
		{
			EXPECT_EQ(RunCommand("wmctrl -i -r " + id + " -b add,maximized_vert,maximized_horz; echo $?"), "0\n");
		}
		else
			XDo("windowmove " + id + " 0 0 windowsize " + id + " " + std::to_string(kScreenWidth) + " " +
			    std::to_string(kScreenHeight));
		break;
	}
}

const char* Name(Change change)
{
	return change == Change::Shrink ? "600 x 400" : change == Change::Grow ? "1900 x 1150" : "maximised";
}

// Both views, each shrunk, grown and maximised: the screen shows the whole
// window as the view paints it apart from the screen at that size, and the
// drawing fills the window without leaving it.
ZIZ_SIZING_TEST(EverySizeShowsTheHeadlessPictureOfThatSizeFitted)
{
	for (const bool b3D : {false, true})
	{
		CBridgeView view;
		const char* title = b3D ? "sized 3D" : "sized 2D";
		const unsigned long xid = Open(view, b3D, title, b3D ? SIZE{760, 520} : SIZE{1120, 720});
		for (const Change change : {Change::Shrink, Change::Grow, Change::Maximise})
		{
			Apply(change, xid);
			const Geometry g = Settle(view, xid);
			const int nExpected = change == Change::Shrink ? 600 : change == Change::Grow ? 1900 : kScreenWidth;
			EXPECT_EQ(g.cx, nExpected) << title;
			const Screenshot shot = TakeScreenshot();
			const auto picture = HeadlessPicture(view);
			const Difference d = Compare(shot, g, *picture);
			std::printf("%s %s (%d x %d): %d pixels differ, by at most %d\n", title, Name(change), g.cx, g.cy, d.pixels,
			            d.largest);
			EXPECT_EQ(d.pixels, 0) << title << " " << Name(change);
			if (d.pixels != 0)
				picture->SavePng(std::string("/tmp/ziz-sizing-") + (b3D ? "3d-" : "2d-") +
				                 std::to_string(static_cast<int>(change)) + ".png");

			// Fitted: inside the window with room to spare, and filling it
			// along one side at least (in 2D the kit's objects, whose
			// labels are sized in pixels and may reach out at small sizes).
			const CRect box = b3D ? DrawnBox(*picture) : KitBox(view);
			EXPECT_GT(box.left, 0) << title << " " << Name(change);
			EXPECT_GT(box.top, 0) << title << " " << Name(change);
			EXPECT_LT(box.right, g.cx) << title << " " << Name(change);
			EXPECT_LT(box.bottom, g.cy) << title << " " << Name(change);
			const double dFill =
			    std::max(box.Width() / static_cast<double>(g.cx), box.Height() / static_cast<double>(g.cy - 32));
			EXPECT_GT(dFill, b3D ? 0.6 : 0.85) << title << " " << Name(change);
		}
		view.DestroyWindow();
	}
}

// After the user zoomed, a resize keeps the zoom and the document point at
// the window's centre.
ZIZ_SIZING_TEST(AfterAZoomAResizeKeepsTheScaleAndTheCentre)
{
	CBridgeView view;
	const unsigned long xid = Open(view, false, "zoomed 2D", SIZE{800, 500});
	const double dFitted = view.GetDocumentTransform().GetScale();
	XDo(MouseMoveTo(OnScreen(view.GetSafeHwnd(), 300, 200)) + " click 4");
	ASSERT_TRUE(PumpUntil([&] { return view.GetDocumentTransform().GetScale() != dFitted; }));
	const double dZoomed = view.GetDocumentTransform().GetScale();
	const CDblPoint ptCentre = view.ClientToDocument(CPoint(400, 250));

	XDo("windowsize " + std::to_string(xid) + " 700 460");
	Settle(view, xid);
	EXPECT_DOUBLE_EQ(view.GetDocumentTransform().GetScale(), dZoomed);
	const CDblPoint ptNow = view.GetDocumentTransform().PageToDeviceExact(ptCentre);
	EXPECT_NEAR(ptNow.x, 350, 1e-6);
	EXPECT_NEAR(ptNow.y, 230, 1e-6);

	// A double click fits again, and from then on resizes refit.
	XDo(MouseMoveTo(OnScreen(view.GetSafeHwnd(), 300, 200)) + " click --repeat 2 --delay 80 1");
	ASSERT_TRUE(PumpUntil([&] { return view.GetDocumentTransform().GetScale() != dZoomed; }));
	XDo("windowsize " + std::to_string(xid) + " 800 500");
	Settle(view, xid);
	EXPECT_NEAR(view.GetDocumentTransform().GetScale(), dFitted, dFitted * 1e-9);
}

// The wheel zooms the view under the pointer, though the other one has the
// keyboard.
ZIZ_SIZING_TEST(TheWheelOverTheUnfocusedViewZoomsIt)
{
	CBridgeView view2D, view3D;
	Open(view2D, false, "wheel 2D", SIZE{600, 400});
	const unsigned long xid3D = Open(view3D, true, "wheel 3D", SIZE{300, 200});
	view3D.SetWindowPos(NULL, 700, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
	// A window manager places the window where it finds room first.
	ASSERT_TRUE(PumpUntil([&] { return XGeometry(xid3D).x >= 700; }));
	Settle(view3D, xid3D);
	XDo("windowfocus --sync " + std::to_string(xid3D));
	ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == view3D.GetSafeHwnd(); }));
	const double dScale = view2D.GetDocumentTransform().GetScale();
	XDo(MouseMoveTo(OnScreen(view2D.GetSafeHwnd(), 300, 200)) + " click 4");
	EXPECT_TRUE(PumpUntil([&] { return view2D.GetDocumentTransform().GetScale() != dScale; }));
	EXPECT_DOUBLE_EQ(view2D.GetDocumentTransform().GetScale(), dScale * CGraphWnd::kWheelZoomStep);
}

// A message box given no parent belongs to the active window: a click on
// that window while the box is up reaches nothing, the box has the keys, and
// the window is enabled and active again afterwards.
ZIZ_SIZING_TEST(AClickOnTheOwnerDuringAMessageBoxChangesNothing)
{
	HWND owner = MakeFrame("box owner", 0, 0, 500, 400);
	const unsigned long ownerXid = WaitShown(owner, "box owner");
	XDo("windowfocus --sync " + std::to_string(ownerXid));
	ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == owner; }));
	const POINT click = OnScreen(owner, 250, 200);
	RecordedMessages().clear();
	// The user, from outside: clicks the owner once the box is up, then
	// presses Enter without choosing a window; Enter again on the box
	// itself, should the first have gone astray.
	const std::string waitBox =
	    "for i in $(seq 200); do xdotool search --onlyvisible --name '^modal box$' >/dev/null 2>&1 && break; "
	    "sleep 0.05; done; ";
	RunCommand("(" + waitBox + "sleep 0.3; xdotool " + MouseMoveTo(click) +
	           " click 1; sleep 0.4; xdotool key Return; sleep 1.5; "
	           "xdotool search --onlyvisible --name '^modal box$' windowfocus --sync key Return) >/dev/null 2>&1 &");
	const int nAnswer = VNAfxMessageBox("Save?", "modal box");
	EXPECT_GE(nAnswer, 0);
	EXPECT_TRUE(Recorded(owner, WM_LBUTTONDOWN).empty());
	EXPECT_TRUE(::IsWindowEnabled(owner));
	EXPECT_EQ(::GetActiveWindow(), owner);
	PumpFor(1800); // the fallback finds no box
	EXPECT_TRUE(Recorded(owner, WM_KEYDOWN).empty());
}

// The sample ends by itself, successfully, once every window is closed with
// the window manager's close (WM_DELETE_WINDOW without one) and the box is
// answered.
ZIZ_SIZING_TEST(ClosingEveryWindowEndsTheSample)
{
	const std::string out = "/tmp/ziz-sizing-show-" + std::to_string(getpid());
	RunCommand("rm -rf '" + out + "'; ('" ZIZ_BRIDGE_SHOW "' '" + out + "' >/dev/null 2>&1; echo $? > '" + out +
	           ".rc') >/dev/null 2>&1 &");
	const unsigned long view2D = FindXWindow("内力图 Internal forces", 20000);
	const unsigned long view3D = FindXWindow("三维模型 3D model", 20000);
	ASSERT_NE(view2D, 0u);
	ASSERT_NE(view3D, 0u);
	for (const unsigned long xid : {view2D, view3D})
	{
		if (kManaged)
			RunCommand("wmctrl -i -c " + std::to_string(xid));
		else
			SendCloseRequest(xid);
		PumpFor(300);
	}
	const unsigned long box = FindXWindow("桥梁 Bridge", 10000);
	ASSERT_NE(box, 0u);
	XDo("windowfocus --sync " + std::to_string(box) + " key alt+a");
	const std::string rc =
	    RunCommand("for i in $(seq 400); do [ -s '" + out + ".rc' ] && break; sleep 0.05; done; cat '" + out + ".rc'");
	EXPECT_EQ(rc, "0\n") << "the sample did not end, or failed";
	RunCommand("rm -rf '" + out + "' '" + out + ".rc'");
}

} // namespace
} // namespace disptest
