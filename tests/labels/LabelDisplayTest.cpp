// The sample's views in windows of a display of the test's own (Xvfb), at
// sizes where the label placement moves and leaves out labels: each window
// shows, pixel for pixel, the picture the view paints apart from the screen
// at that size, so the labels are placed alike on the screen and off it.
#include "BridgeModel.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeText.h"
#include "BridgeView.h"
#include "../display/BridgeViewPicture.h"
#include "../display/DisplayTestSupport.h"

#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <memory>
#include <string>

namespace
{

using namespace disptest;

class LabelsOnTheDisplay : public DisplayTest
{
protected:
	const bridge::BridgeModel m_model{};
	const bridge::BeamResult m_girder = bridge::SolveGirder(m_model);
	const bridge::Scene2D m_scene2D{m_model, m_girder};
	const bridge::Scene3D m_scene3D{m_model, m_girder};
};

int Differing(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	int n = 0;
	for (int y = 0; y < a.Height(); ++y)
		for (int x = 0; x < a.Width(); ++x)
			n += a.PixelAt(x, y) != b.PixelAt(x, y) ? 1 : 0;
	return n;
}

TEST_F(LabelsOnTheDisplay, EveryWindowSizeShowsTheLabelsPlacedAsOffTheScreen)
{
	const SIZE sizes[] = {{800, 500}, {1120, 720}, {1600, 1000}};
	for (const bool b3D : {false, true})
		for (const SIZE& size : sizes)
		{
			const std::string title = std::string(b3D ? "labels 3D " : "labels 2D ") + std::to_string(size.cx) + " x " +
			                          std::to_string(size.cy);
			SCOPED_TRACE(title);
			CBridgeView view;
			ASSERT_TRUE(view.CreateHeadless(title.c_str(), size.cx, size.cy));
			view.SetTitle(title.c_str());
			if (b3D)
				view.Show3D(&m_scene3D);
			else
				view.Show2D(&m_scene2D);
			ASSERT_NE(view.GetLabelPlacement() & CComponent2DGraphView::LABELS_PLACED, 0u);
			const unsigned long xid = WaitShown(view.GetSafeHwnd(), title.c_str());
			PumpUntil([&] { return !view.GetUpdateRect(nullptr); });
			PumpFor(100);
			const Geometry g = XGeometry(xid);
			ASSERT_EQ(g.cx, size.cx);
			ASSERT_EQ(g.cy, size.cy);
			const Screenshot shot = TakeScreenshot();

			const auto placed = HeadlessPicture(view);
			int nDiffering = 0;
			for (int y = 0; y < size.cy; ++y)
				for (int x = 0; x < size.cx; ++x)
					nDiffering += shot.At(g.x + x, g.y + y) != placed->PixelAt(x, y) ? 1 : 0;
			EXPECT_EQ(nDiffering, 0) << "pixels of the window differ from the picture painted apart";
			if (nDiffering != 0)
				placed->SavePng("/tmp/ziz-labels-" + std::string(b3D ? "3d-" : "2d-") + std::to_string(size.cx) +
				                ".png");

			// The placement shapes what the window shows at this size.
			view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLAIN);
			EXPECT_GT(Differing(*placed, *HeadlessPicture(view)), 100) << "placed and plain look alike";
			view.DestroyWindow();
		}
}

} // namespace
