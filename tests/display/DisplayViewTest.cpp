// The sample's views on the display, driven as a user drives them: the Left
// key turns the 3D model and its picture changes, the wheel zooms the 2D
// drawing about the cursor, a resize by the window manager refits the view.
#include "BridgeModel.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeView.h"
#include "DisplayTestSupport.h"

namespace disptest
{
namespace
{

class DisplayView : public DisplayTest
{
protected:
	const bridge::BridgeModel m_model{};
	const bridge::BeamResult m_girder = bridge::SolveGirder(m_model);
};

// Pixels inside the rectangle (screen coordinates) that differ between two
// screenshots.
int Differing(const Screenshot& a, const Screenshot& b, const RECT& r)
{
	int n = 0;
	for (int y = r.top; y < r.bottom; ++y)
		for (int x = r.left; x < r.right; ++x)
			n += a.At(x, y) != b.At(x, y) ? 1 : 0;
	return n;
}

TEST_F(DisplayView, TheLeftKeyTurnsTheModelByTwoAndAHalfDegreesAndThePictureChanges)
{
	bridge::Scene3D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("turning", 640, 400));
	view.Show3D(&scene);
	const unsigned long xid = WaitShown(view.GetSafeHwnd(), "turning");
	XDo("windowfocus --sync " + std::to_string(xid));
	PumpFor(100);
	const Screenshot before = TakeScreenshot();
	RECT onScreen;
	view.GetWindowRect(&onScreen);

	for (int nPress = 1; nPress <= 2; ++nPress)
	{
		const double dAngle = view.GetAngleY();
		XDo("key Left");
		ASSERT_TRUE(PumpUntil([&] { return view.GetAngleY() != dAngle; }));
		EXPECT_DOUBLE_EQ(dAngle - view.GetAngleY(), 0.043633230555555555) << nPress;
	}
	PumpUntil([&] { return !view.GetUpdateRect(nullptr); });
	const Screenshot after = TakeScreenshot();
	EXPECT_GT(Differing(before, after, onScreen), 500);
}

TEST_F(DisplayView, TheWheelZoomsAboutTheCursor)
{
	bridge::Scene2D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("zooming", 640, 400));
	view.Show2D(&scene);
	WaitShown(view.GetSafeHwnd(), "zooming");
	::SetFocus(nullptr); // the wheel goes to the window under the pointer
	const double dScale = view.GetDocumentTransform().GetScale();
	const CPoint ptCursor(200, 150);
	const CDblPoint ptDoc = view.ClientToDocument(ptCursor);
	const POINT s = OnScreen(view.GetSafeHwnd(), ptCursor.x, ptCursor.y);
	XDo(MouseMoveTo(s) + " click 4");
	ASSERT_TRUE(PumpUntil([&] { return view.GetDocumentTransform().GetScale() != dScale; }));
	EXPECT_DOUBLE_EQ(view.GetDocumentTransform().GetScale(), dScale * CGraphWnd::kWheelZoomStep);
	const CDblPoint ptAfter = view.GetDocumentTransform().PageToDeviceExact(ptDoc);
	EXPECT_NEAR(ptAfter.x, ptCursor.x, 1e-9);
	EXPECT_NEAR(ptAfter.y, ptCursor.y, 1e-9);
}

TEST_F(DisplayView, AResizeByTheWindowManagerRefitsTheView)
{
	bridge::Scene3D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("refitting", 400, 300));
	view.Show3D(&scene);
	const unsigned long xid = WaitShown(view.GetSafeHwnd(), "refitting");
	XDo("windowsize " + std::to_string(xid) + " 700 450");
	ASSERT_TRUE(PumpUntil([&] {
		CRect rc;
		view.GetClientRect(&rc);
		return rc.Width() == 700 && rc.Height() == 450;
	}));
	PumpUntil([&] { return !view.GetUpdateRect(nullptr); });
	// The view paints the paper over the whole new client area: its far
	// corner is the view's, not the white of a new buffer.
	const Screenshot shot = TakeScreenshot();
	const POINT corner = OnScreen(view.GetSafeHwnd(), 690, 440);
	EXPECT_NE(shot.At(corner.x, corner.y), RGB(255, 255, 255));
	EXPECT_EQ(shot.At(corner.x, corner.y), shot.At(OnScreen(view.GetSafeHwnd(), 5, 440).x, corner.y));
}

} // namespace
} // namespace disptest
