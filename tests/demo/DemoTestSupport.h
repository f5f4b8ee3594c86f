// Shared pieces of the bridge sample's tests: the client size of the
// sample's window, the sample's bridge with its solved girder, and a view
// painted into a record device of that size.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <ziz/dc.h>
#include <ziz/record_device.h>

#include "BridgeModel.h"
#include "BridgeView.h"

namespace demo_test
{

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// The sample's bridge and the solver's result for its girder.
class BridgeTest : public ::testing::Test
{
protected:
	bridge::BridgeModel m_model;
	bridge::BeamResult m_girder = bridge::SolveGirder(m_model);
};

// Paints through a DC the view has prepared, the way its window does, into a
// record device of the client's size; fnPaint(CDC*) does the drawing.
template <typename Paint>
std::shared_ptr<ziz::RecordDevice> RecordPainted(CBridgeView& view, Paint fnPaint)
{
	ziz::DeviceCaps caps;
	caps.widthPixels = kWidth;
	caps.heightPixels = kHeight;
	auto pDevice = std::make_shared<ziz::RecordDevice>(caps);
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pDevice));
	view.OnPrepareDC(&dc);
	fnPaint(&dc);
	::DeleteDC(dc.Detach());
	return pDevice;
}

// The view's own painting (OnDraw), recorded as above.
inline std::shared_ptr<ziz::RecordDevice> RecordPainted(CBridgeView& view)
{
	return RecordPainted(view, [&view](CDC* pDC) { view.OnDraw(pDC); });
}

} // namespace demo_test
