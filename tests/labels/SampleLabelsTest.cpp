// The bridge sample with its labels placed, at every size it is shown at,
// on screen and on A4 paper at 600 dpi: no two texts cover each other, no
// line of another unit runs through a unit's text, no load arrow, diagram
// or legend sample runs through the sample's own headings, captions and
// legend, and every span's largest and smallest moment and shear are
// written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BridgeModel.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeView.h"
#include "LabelTestSupport.h"

namespace
{

using namespace label_test;

struct SSize
{
	const char* pszName;
	int cx, cy;  // the device
	bool bPaper; // A4 at 600 dpi; the window is then 1600 x 1000
};

const SSize kSizes[] = {
    {"600x400", 600, 400, false},      {"800x500", 800, 500, false},       {"1120x720", 1120, 720, false},
    {"1600x1000", 1600, 1000, false},  {"1920x1080", 1920, 1080, false},   {"3840x2160", 3840, 2160, false},
    {"A4 portrait", 4961, 7016, true}, {"A4 landscape", 7016, 4961, true},
};

class SampleLabels : public ::testing::Test
{
protected:
	std::shared_ptr<CUnitRecordDevice> Paint(CBridgeView& view, const SSize& size)
	{
		return RecordFrame(
		    Caps(size.cx, size.cy, size.bPaper), [&](CDC* pDC) { view.OnPrepareDC(pDC); },
		    [&](CDC* pDC) { view.OnDraw(pDC); });
	}

	void ExpectReadable(const CUnitRecordDevice& device)
	{
		const std::vector<SBox> boxes = TextBoxes(device);
		ASSERT_FALSE(boxes.empty());
		for (const std::string& pair : Overlaps(boxes))
			ADD_FAILURE() << "texts cover each other: " << pair;
		for (const std::string& text : CrossedTexts(device, boxes))
			ADD_FAILURE() << "a line of another unit runs through " << text;
		for (const std::string& text : CrossedHostTexts(device, boxes))
			ADD_FAILURE() << "a unit's line runs through the sample's own " << text;
	}

	// The largest and smallest moment and shear of each span, zeros left out.
	std::vector<std::string> SpanExtremes() const
	{
		std::vector<std::string> values;
		const std::vector<double>& supports = m_girder.supports;
		for (size_t s = 0; s + 1 < supports.size(); ++s)
		{
			double dMaxM = -1e300, dMinM = 1e300, dMaxV = -1e300, dMinV = 1e300;
			for (const bridge::ElementForces& e : m_girder.elements)
			{
				if (e.x1 < supports[s] - 1e-6 || e.x2 > supports[s + 1] + 1e-6)
					continue;
				dMaxM = std::max({dMaxM, e.m1, e.m2});
				dMinM = std::min({dMinM, e.m1, e.m2});
				dMaxV = std::max({dMaxV, e.v1, e.v2});
				dMinV = std::min({dMinV, e.v1, e.v2});
			}
			for (double d : {dMaxM, dMinM, dMaxV, dMinV})
				if (std::fabs(d) > 1e-6)
					values.push_back(Value(d));
		}
		return values;
	}

	// The sheet's own texts with their places, "text at x, y".
	static std::set<std::string> SheetTexts(const CUnitRecordDevice& device)
	{
		std::set<std::string> texts;
		for (const SBox& box : TextBoxes(device))
			if (box.nUnit == 0)
				texts.insert(box.text + " at " + std::to_string(std::lround(box.left)) + ", " +
				             std::to_string(std::lround(box.top)));
		return texts;
	}

	bridge::BridgeModel m_model;
	bridge::BeamResult m_girder = bridge::SolveGirder(m_model);
};

TEST_F(SampleLabels, TheSheetIsReadableAtEverySizeAndShowsEverySpansExtremes)
{
	bridge::Scene2D scene(m_model, m_girder);
	for (const SSize& size : kSizes)
	{
		SCOPED_TRACE(size.pszName);
		CBridgeView view;
		ASSERT_TRUE(view.CreateHeadless("labels-2d", size.bPaper ? 1600 : size.cx, size.bPaper ? 1000 : size.cy));
		view.SetTitle("sheet");
		view.Show2D(&scene);
		const std::shared_ptr<CUnitRecordDevice> pDevice = Paint(view, size);
		ExpectReadable(*pDevice);
		const std::set<std::string> texts = Texts(TextBoxes(*pDevice));
		for (const std::string& value : SpanExtremes())
			EXPECT_TRUE(texts.count(value)) << value << " is not written";
		// From 1120 x 720 up the sheet's own texts all stand where it lays
		// them out; smaller windows may move them or leave them out.
		if (size.cx < 1120)
			continue;
		view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLAIN);
		const std::set<std::string> placed = SheetTexts(*pDevice);
		for (const std::string& text : SheetTexts(*Paint(view, size)))
			EXPECT_TRUE(placed.count(text)) << text << " is not in its place";
	}
}

TEST_F(SampleLabels, AtItsOwnSizeTheSheetShowsEveryValueItShowsPlain)
{
	bridge::Scene2D scene(m_model, m_girder);
	CBridgeView view;
	ASSERT_TRUE(view.CreateHeadless("labels-2d", 1600, 1000));
	view.Show2D(&scene);
	const SSize size{"1600x1000", 1600, 1000, false};
	const std::set<std::string> placed = Texts(TextBoxes(*Paint(view, size)));
	view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLAIN);
	const std::set<std::string> plain = Texts(TextBoxes(*Paint(view, size)));
	ASSERT_GT(plain.size(), 40u);
	for (const std::string& text : plain)
		EXPECT_TRUE(placed.count(text)) << "\"" << text << "\" is left out";
}

TEST_F(SampleLabels, TheModelIsReadableAtEverySizeAndEveryTurn)
{
	bridge::Scene3D scene(m_model, m_girder);
	for (const SSize& size : kSizes)
	{
		SCOPED_TRACE(size.pszName);
		CBridgeView view;
		ASSERT_TRUE(view.CreateHeadless("labels-3d", size.bPaper ? 1600 : size.cx, size.bPaper ? 1000 : size.cy));
		view.Show3D(&scene);
		// The values the plain drawing writes (the moments over the piers and
		// the largest sagging ones) are all extremes of their girder.
		view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLAIN);
		const std::set<std::string> plain = Texts(TextBoxes(*Paint(view, size)));
		view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLACED | CComponent2DGraphView::LABELS_EXTREMES_REQUIRED);
		for (int nTurn = 0; nTurn < 3; ++nTurn)
		{
			SCOPED_TRACE("turn " + std::to_string(nTurn));
			const std::shared_ptr<CUnitRecordDevice> pDevice = Paint(view, size);
			ExpectReadable(*pDevice);
			if (nTurn == 0)
			{
				const std::set<std::string> placed = Texts(TextBoxes(*pDevice));
				for (const bridge::ElementForces& e : m_girder.elements)
					for (double d : {e.m1, e.m2})
						if (plain.count(Value(d)))
						{
							EXPECT_TRUE(placed.count(Value(d))) << Value(d) << " is left out";
						}
			}
			for (int i = 0; i < 4; ++i)
				view.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
		}
	}
}

} // namespace
