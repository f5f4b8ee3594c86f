// The probe's tip over a view whose labels are placed: the labels are drawn
// before the overlay and none under the tip, so the tip reads as it does over
// a bare drawing; what the host draws after the overlay is drawn as it stands.
#include "LabelTestSupport.h"
#include "../ViewPrivateHandlers.h"
#include "../view/ViewPickingSupport.h"

#include <ziz/cairo_device.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace pick_test;

// The picking tests' view with the library view's preparation first, as a
// host that places its labels must call it.
class CPlacedPickView : public CPickView
{
public:
	void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
	{
		CComponent2DGraphView::OnPrepareDC(pDC, pInfo);
		CPickView::OnPrepareDC(pDC, pInfo);
	}
	// Draws after the overlay, as a host may.
	CString m_strAfter;

	void OnDraw(CDC* pDC) override
	{
		CPickView::OnDraw(pDC);
		if (!m_strAfter.IsEmpty())
		{
			pDC->SetTextAlign(TA_LEFT | TA_TOP);
			pDC->TextOut(LogicalX(200), LogicalY(140), m_strAfter);
		}
	}
};

// Rows of short members with their numbers and their ends' (the labels),
// and two values each for the probe to read; the tip shown over the middle
// of them.
struct CTipScene
{
	CTipScene()
	{
		DWORD dwNo = 1;
		for (int nRow = 0; nRow < 5; ++nRow)
			for (int nColumn = 0; nColumn < 8; ++nColumn)
			{
				const double x = 60 + 40 * nColumn, y = 90 + 30 * nRow;
				units.push_back(Member(x, y, x + 40, y, dwNo++));
				SetEffects(*units.back(), {10.0 * nColumn - 25, 3.5 + nRow}, {-12.5 + 5 * nRow, 1.0 * nColumn});
			}
	}
	std::vector<std::unique_ptr<CDB2dUnit>> units;
};

std::unique_ptr<CPlacedPickView, CViewDeleter> NewTipView(const CTipScene& scene, UINT nPlacement)
{
	std::unique_ptr<CPlacedPickView, CViewDeleter> pView(new CPlacedPickView);
	CreateTestWindow(pView.get(), kWidth, kHeight);
	for (const auto& pUnit : scene.units)
		pView->Add2DObject(pUnit.get());
	pView->EnableLabel(TRUE);
	pView->SetLabelPlacement(nPlacement);
	pView->SetProbe(TRUE);
	// On the member of row 1 from (100, 120): the tip stands right of and
	// below the pointer, over rows 2 and 3.
	view_private::MouseMove(*pView, 0, CPoint(110, 120));
	return pView;
}

// The view's frame (or its overlay alone) on an image, at once or, with
// nWorkers, by the banded painter.
template <typename View>
std::shared_ptr<ziz::ImageDevice> Picture(View& view, bool bUnits, int nWorkers = 0)
{
	auto pImage = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	if (nWorkers > 0)
	{
		ziz::SetPaintWorkers(nWorkers);
		pImage->BeginFrame();
	}
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pImage));
	view.OnPrepareDC(&dc, NULL);
	if (bUnits)
		view.OnDraw(&dc);
	else
		view.DrawOverlay(&dc);
	::DeleteDC(dc.Detach());
	if (nWorkers > 0)
	{
		pImage->EndFrame();
		ziz::SetPaintWorkers(0);
	}
	return pImage;
}

// The tip's box: the rectangle filled with its paper.
CRect TipBox(const std::vector<ziz::Record>& records, size_t& nAt)
{
	for (size_t i = 0; i < records.size(); ++i)
		if (records[i].kind == ziz::PrimitiveKind::Rectangle && records[i].state.brush.colour == RGB(255, 255, 225))
		{
			nAt = i;
			const ziz::DevicePoint a = records[i].points.device.front(), b = records[i].points.device.back();
			return CRect(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
		}
	nAt = records.size();
	return CRect(0, 0, 0, 0);
}

TEST(LabelsAndTheProbeTip, NoLabelIsDrawnUnderTheTipAndTheTipIsDrawnOverThem)
{
	const CTipScene scene;
	auto pView = NewTipView(scene, CComponent2DGraphView::LABELS_PLACED);
	ASSERT_FALSE(pView->GetProbeText().IsEmpty());

	ziz::DeviceCaps caps;
	caps.widthPixels = kWidth;
	caps.heightPixels = kHeight;
	auto pDevice = label_test::RecordFrame(
	    caps, [&](CDC* pDC) { pView->OnPrepareDC(pDC, NULL); }, [&](CDC* pDC) { pView->OnDraw(pDC); });
	const std::vector<ziz::Record>& records = pDevice->Records();
	size_t nTip = 0;
	const CRect rcTip = TipBox(records, nTip);
	ASSERT_FALSE(rcTip.IsRectEmpty());
	// Every label comes before the tip and none stands on it; the tip's own
	// texts follow it.
	const label_test::SBox tip{static_cast<double>(rcTip.left),
	                           static_cast<double>(rcTip.top),
	                           static_cast<double>(rcTip.right),
	                           static_cast<double>(rcTip.bottom),
	                           "tip",
	                           0};
	int nLabels = 0;
	for (size_t i = 0; i < records.size(); ++i)
	{
		if (records[i].kind != ziz::PrimitiveKind::Text || pDevice->Units()[i] == 0)
			continue;
		++nLabels;
		EXPECT_LT(i, nTip) << records[i].text;
		EXPECT_FALSE(label_test::TextBox(records[i], 0).Intersects(tip)) << records[i].text;
	}
	EXPECT_GT(nLabels, 20); // the drawing keeps its labels beside the tip

	// As the user sees it: inside its border the tip is pixel for pixel the
	// tip drawn over nothing.
	const auto pFrame = Picture(*pView, true);
	const auto pAlone = Picture(*pView, false);
	int nDiffering = 0;
	for (int y = rcTip.top + 1; y < rcTip.bottom - 1; ++y)
		for (int x = rcTip.left + 1; x < rcTip.right - 1; ++x)
			nDiffering += pFrame->PixelAt(x, y) != pAlone->PixelAt(x, y) ? 1 : 0;
	EXPECT_EQ(0, nDiffering);

	// The banded painter draws the frame as it is drawn at once.
	const auto pBanded = Picture(*pView, true, 4);
	nDiffering = 0;
	for (int y = 0; y < kHeight; ++y)
		for (int x = 0; x < kWidth; ++x)
			nDiffering += pFrame->PixelAt(x, y) != pBanded->PixelAt(x, y) ? 1 : 0;
	EXPECT_EQ(0, nDiffering);
}

TEST(LabelsAndTheProbeTip, WhatTheHostDrawsAfterTheOverlayIsDrawnAsItStands)
{
	const CTipScene scene;
	for (const UINT nPlacement :
	     {UINT(CComponent2DGraphView::LABELS_PLAIN), UINT(CComponent2DGraphView::LABELS_PLACED)})
	{
		SCOPED_TRACE(nPlacement);
		auto pView = NewTipView(scene, nPlacement);
		pView->m_strAfter = "after the overlay";
		ziz::DeviceCaps caps;
		caps.widthPixels = kWidth;
		caps.heightPixels = kHeight;
		CDC dc;
		std::shared_ptr<ziz::RecordDevice> pDevice;
		dc.Attach(ziz::CreateRecordDC(caps, pDevice));
		// Two frames on one DC: the second is placed as the first.
		for (int nFrame = 0; nFrame < 2; ++nFrame)
		{
			pDevice->Clear();
			pView->OnPrepareDC(&dc, NULL);
			pView->OnDraw(&dc);
			::EndPage(dc.GetSafeHdc());
			const std::vector<ziz::Record>& records = pDevice->Records();
			size_t nTip = 0;
			TipBox(records, nTip);
			ASSERT_LT(nTip, records.size());
			// Its text comes last, over the tip, at its own place.
			ASSERT_EQ(records.back().kind, ziz::PrimitiveKind::Text);
			EXPECT_EQ(records.back().text, "after the overlay");
			EXPECT_EQ(records.back().points.device.front(), (ziz::DevicePoint{200, 140}));
		}
	}
}

} // namespace
