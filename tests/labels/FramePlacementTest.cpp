// The pieces under the label placement, as a host meets them: a DC filter
// takes the primitives and is told when the frame ends; and a view that
// places labels keeps a host's more important text, leaves out or leads off
// the other, and draws a text written twice at one point once.
#include <gtest/gtest.h>

#include <afxgdi.h>

#include <memory>
#include <string>
#include <vector>

#include "Component2DGraphView.h"
#include "LabelTestSupport.h"

namespace
{

using namespace label_test;

// Counts what reaches it and when its frame ends.
class CCountingFilter : public ziz::Device
{
public:
	CCountingFilter(int& nLines, int& nComments, int& nFrameEnds)
	    : m_nLines(nLines)
	    , m_nComments(nComments)
	    , m_nFrameEnds(nFrameEnds)
	{
	}
	void Polyline(const ziz::Figure&, const ziz::DrawState&) override { ++m_nLines; }
	void Polygon(const ziz::Figure&, const ziz::DrawState&) override {}
	void Rectangle(const ziz::Figure&, const ziz::DrawState&) override {}
	void Ellipse(const ziz::Figure&, const ziz::DrawState&) override {}
	void Arc(const ziz::ArcFigure&, const ziz::DrawState&) override {}
	void FillRect(const ziz::Figure&, const ziz::BrushState&, const ziz::DrawState&) override {}
	void Text(const ziz::TextRun&, const ziz::DrawState&) override {}
	void SetPixel(const ziz::Figure&, ziz::Colour, const ziz::DrawState&) override {}
	void Comment(std::string_view) override { ++m_nComments; }
	const ziz::DeviceCaps& Caps() const override { return m_caps; }
	void EndFrame() override { ++m_nFrameEnds; }

private:
	int& m_nLines;
	int& m_nComments;
	int& m_nFrameEnds;
	ziz::DeviceCaps m_caps;
};

TEST(FrameFilter, TakesThePrimitivesAndIsToldWhenTheFrameEnds)
{
	int nLines = 0, nComments = 0, nFrameEnds = 0;
	CRecordDC dc(200, 100);
	const BYTE data[3] = {1, 2, 3};
	EXPECT_TRUE(::GdiComment(dc.GetSafeHdc(), 3, data)); // a drawing device ignores it
	ASSERT_TRUE(
	    ziz::SetDeviceFilter(dc.GetSafeHdc(), std::make_unique<CCountingFilter>(nLines, nComments, nFrameEnds)));
	dc.MoveTo(0, 0);
	dc.LineTo(10, 10);
	EXPECT_TRUE(::GdiComment(dc.GetSafeHdc(), 3, data));
	EXPECT_EQ(1, nLines);
	EXPECT_EQ(1, nComments);
	// The device stays the DC's: what it measures and what GetDevice answers.
	EXPECT_EQ(&dc.GetDevice(), ziz::GetDevice(dc.GetSafeHdc()).get());
	EXPECT_TRUE(dc.GetRecords().empty()); // reading the records ends the frame
	EXPECT_EQ(1, nFrameEnds);
	::EndPage(dc.GetSafeHdc());
	EXPECT_EQ(2, nFrameEnds);
	ASSERT_TRUE(ziz::SetDeviceFilter(dc.GetSafeHdc(), nullptr)); // replaced: told, then gone
	EXPECT_EQ(3, nFrameEnds);
	dc.LineTo(20, 20);
	EXPECT_EQ(1, nLines);
	EXPECT_EQ(1u, dc.GetRecords().size());
	EXPECT_FALSE(ziz::SetDeviceFilter(reinterpret_cast<HDC>(0x1234), nullptr));
}

// A view whose OnDraw writes the host's texts the test gives it.
class CTextsView : public CComponent2DGraphView
{
public:
	struct SText
	{
		int x, y;
		const char* psz;
		int nPriority; // < 0: untagged, the host's layout
		BOOL bRequired;
	};
	void OnDraw(CDC* pDC) override
	{
		pDC->SetTextAlign(TA_LEFT | TA_TOP);
		for (const SText& t : m_texts)
		{
			if (t.nPriority >= 0)
				SetNextLabel(pDC, t.nPriority, t.bRequired);
			pDC->TextOut(t.x, t.y, t.psz);
		}
	}
	std::vector<SText> m_texts;
};

std::vector<ziz::Record> PaintTexts(CTextsView& view)
{
	CRecordDC dc(400, 300);
	view.OnPrepareDC(&dc);
	view.OnDraw(&dc);
	return dc.GetRecords();
}

TEST(FramePlacement, TheHostsPrioritiesDecideAndARequiredTextGetsALeader)
{
	CTextsView view;
	// Two texts at one place: the second is the more important.
	view.m_texts = {{100, 100, "less", 10, FALSE}, {100, 100, "more", 20, FALSE}};
	EXPECT_EQ(2u, PaintTexts(view).size()); // plain by default: both, as drawn
	view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLACED);
	std::vector<ziz::Record> records = PaintTexts(view);
	// "more" keeps its place; "less" moves beside it (the view has no lines).
	ASSERT_EQ(2u, records.size());
	for (const ziz::Record& r : records)
		if (r.text == "more")
		{
			EXPECT_EQ(100, r.points.device[0].x);
			EXPECT_EQ(100, r.points.device[0].y);
		}

	// A wall of the host's layout over most of the width: a tagged text in it
	// finds no place near its anchor and is left out, or drawn off with a
	// leader when the host requires it.
	auto wall = [] {
		std::vector<CTextsView::SText> texts;
		for (int y = 0; y < 300; y += 20)
			texts.push_back({0, y, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", -1, FALSE});
		return texts;
	};
	view.m_texts = wall();
	view.m_texts.push_back({120, 150, "optional", 5, FALSE});
	records = PaintTexts(view);
	for (const ziz::Record& r : records)
		EXPECT_NE("optional", r.text);
	view.m_texts = wall();
	view.m_texts.push_back({120, 150, "needed", 5, TRUE});
	records = PaintTexts(view);
	bool bNeeded = false, bLeader = false;
	for (const ziz::Record& r : records)
	{
		bNeeded |= r.text == "needed";
		bLeader |= r.kind == ziz::PrimitiveKind::Polyline && r.points.device.front().x == 120;
	}
	EXPECT_TRUE(bNeeded);
	EXPECT_TRUE(bLeader);
}

TEST(FramePlacement, ATextWrittenTwiceAtOnePointIsDrawnOnce)
{
	CTextsView view;
	view.m_texts = {{50, 50, "-40", 10, FALSE}, {50, 50, "-40", 10, FALSE}, {50, 80, "-40", 10, FALSE}};
	view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLACED);
	const std::vector<ziz::Record> records = PaintTexts(view);
	ASSERT_EQ(2u, records.size());
	EXPECT_NE(records[0].points.device[0].y, records[1].points.device[0].y);
}

} // namespace
