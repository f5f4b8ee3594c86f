// The bridge sample's 2D sheet as an engineer hands it in, checked over the
// record device: no label runs into another label, a load or a support, on
// screen and on paper; on paper the two diagrams differ by pen style, which
// the legend repeats, and the mouse read-out is not printed.
#include "../RecordCrossing.h"
#include <gtest/gtest.h>

#include <afxgdi.h>

#include <ziz/cairo_device.h>
#include <ziz/record_device.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BridgePalette.h"
#include "BridgeScene2D.h"
#include "DemoTestSupport.h"

namespace
{

using demo_test::kHeight;
using demo_test::kWidth;
// A4 landscape at 600 dpi, as the sample prints.
constexpr int kPageWidth = 7016;
constexpr int kPageHeight = 4961;

struct Box
{
	double left, top, right, bottom;
	std::string text;

	bool Intersects(const Box& other) const
	{
		return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
	}
	bool Contains(const ziz::DevicePoint& pt) const
	{
		return pt.x > left && pt.x < right && pt.y > top && pt.y < bottom;
	}
};

// The box a text covers on the device, measured as the picture's cairo
// device lays it out, a pixel in from each side so that touching is allowed.
Box TextBox(const ziz::Record& r)
{
	static const ziz::ImageDevice measure(1, 1);
	const ziz::TextExtent ext = measure.MeasureText(r.text, r.state.font);
	const ziz::FontMetrics metrics = measure.GetFontMetrics(r.state.font);
	const ziz::DevicePoint& origin = r.points.device.at(0);
	const unsigned nAlign = ziz::TextAlignFlags(r.state.textAlign);
	double left = origin.x;
	if ((nAlign & TA_CENTER) == TA_CENTER)
		left -= ext.cx / 2;
	else if (nAlign & TA_RIGHT)
		left -= ext.cx;
	double top = origin.y;
	if ((nAlign & TA_BASELINE) == TA_BASELINE)
		top -= metrics.ascent;
	else if (nAlign & TA_BOTTOM)
		top -= ext.cy;
	return {left + 1, top + 1, left + ext.cx - 1, top + ext.cy - 1, r.text};
}

// Every text of the records once: a text written twice at one place (the
// two haunch loads of a pier both write the pier's value) reads as one.
std::vector<Box> TextBoxes(const std::vector<ziz::Record>& records)
{
	std::vector<Box> boxes;
	std::set<std::tuple<std::string, long, long>> seen;
	for (const ziz::Record& r : records)
	{
		if (r.kind != ziz::PrimitiveKind::Text || r.text.empty())
			continue;
		const ziz::DevicePoint& pt = r.points.device.at(0);
		if (!seen.insert({r.text, std::lround(pt.x), std::lround(pt.y)}).second)
			continue;
		boxes.push_back(TextBox(r));
	}
	return boxes;
}

class DemoSheet : public demo_test::BridgeTest
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_view.CreateHeadless("demo-sheet", kWidth, kHeight));
		m_view.SetTitle("sheet");
		m_view.SetCoordFlag(1);
		m_view.SetCoord("x = 50.00 m, y = 17.73 m");
		m_view.Show2D(&m_scene);
	}

	void Paint(CRecordDC& dc)
	{
		m_view.OnPrepareDC(&dc);
		m_view.OnDraw(&dc);
	}

	bridge::Scene2D m_scene{m_model, m_girder};
	CBridgeView m_view;
};

} // namespace

TEST_F(DemoSheet, NoLabelRunsIntoAnotherOnScreenOrPaper)
{
	struct Case
	{
		const char* pszWhere;
		int cx, cy, nLogPixels;
		BOOL bPrinting;
	};
	const Case cases[] = {{"screen", kWidth, kHeight, 96, FALSE}, {"paper", kPageWidth, kPageHeight, 600, TRUE}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszWhere);
		CRecordDC dc(c.cx, c.cy, c.nLogPixels, c.bPrinting);
		Paint(dc);
		const std::vector<Box> boxes = TextBoxes(dc.GetRecords());
		ASSERT_GT(boxes.size(), 60u);
		for (size_t i = 0; i < boxes.size(); ++i)
			for (size_t j = i + 1; j < boxes.size(); ++j)
				EXPECT_FALSE(boxes[i].Intersects(boxes[j]))
				    << "\"" << boxes[i].text << "\" and \"" << boxes[j].text << "\"";
	}
}

TEST_F(DemoSheet, NoLabelCrossesALoadOrASupport)
{
	// On screen the library draws loads in blue, the sample its bearings
	// in the support colour and its haunch wedges in the loads' blue.
	CRecordDC dc(kWidth, kHeight);
	Paint(dc);
	const std::vector<Box> boxes = TextBoxes(dc.GetRecords());
	int nSymbols = 0;
	for (const ziz::Record& r : dc.GetRecords())
	{
		if (r.kind != ziz::PrimitiveKind::Polyline ||
		    (r.state.pen.colour != RGB(0, 0, 255) && r.state.pen.colour != bridge::kSupport))
			continue;
		++nSymbols;
		for (const Box& box : boxes)
			EXPECT_FALSE(RecordCrosses(r, box))
			    << "\"" << box.text << "\" at (" << box.left << ", " << box.top << ") - (" << box.right << ", "
			    << box.bottom << ") is crossed by a line from (" << r.points.device.front().x << ", "
			    << r.points.device.front().y << ")";
	}
	EXPECT_GT(nSymbols, 50);
}

TEST_F(DemoSheet, OnPaperTheDiagramsDifferByPenStyleAndTheReadOutIsNotPrinted)
{
	CRecordDC dc(kPageWidth, kPageHeight, 600, TRUE);
	Paint(dc);
	// Lines by pen style: the moment solid, the shear dashed, each also in
	// the legend, all black.
	std::map<ziz::PenStyle, int> lines;
	bool bReadOut = false, bTitle = false;
	for (const ziz::Record& r : dc.GetRecords())
	{
		if (r.kind == ziz::PrimitiveKind::Polyline)
		{
			++lines[r.state.pen.style];
			if (r.state.pen.style == ziz::PenStyle::Dash)
			{
				EXPECT_EQ(RGB(0, 0, 0), r.state.pen.colour);
			}
		}
		if (r.kind == ziz::PrimitiveKind::Text)
		{
			bReadOut |= r.text.find("x = 50.00 m") != std::string::npos;
			bTitle |= r.text == "sheet";
		}
	}
	// Twenty elements of shear and the legend's sample.
	EXPECT_GE(lines[ziz::PenStyle::Dash], static_cast<int>(m_girder.elements.size()) + 1);
	EXPECT_GT(lines[ziz::PenStyle::Solid], lines[ziz::PenStyle::Dash]);
	EXPECT_FALSE(bReadOut);
	EXPECT_TRUE(bTitle);

	// On screen the read-out is there, and nothing is dashed.
	CRecordDC dcScreen(kWidth, kHeight);
	Paint(dcScreen);
	bool bScreenReadOut = false;
	for (const ziz::Record& r : dcScreen.GetRecords())
	{
		bScreenReadOut |= r.kind == ziz::PrimitiveKind::Text && r.text.find("x = 50.00 m") != std::string::npos;
		EXPECT_FALSE(r.kind == ziz::PrimitiveKind::Polyline && r.state.pen.style == ziz::PenStyle::Dash);
	}
	EXPECT_TRUE(bScreenReadOut);
}

TEST_F(DemoSheet, PierMarksAreAtLeastThreeMillimetresOnPaper)
{
	CRecordDC dc(kPageWidth, kPageHeight, 600, TRUE);
	Paint(dc);
	int nMarks = 0;
	for (const ziz::Record& r : dc.GetRecords())
	{
		if (r.kind != ziz::PrimitiveKind::Ellipse)
			continue;
		++nMarks;
		const double dDiameterMm = std::fabs(r.points.device.at(1).x - r.points.device.at(0).x) * 25.4 / 600;
		EXPECT_GE(dDiameterMm, 3.0);
	}
	EXPECT_EQ(static_cast<int>(m_model.Supports().size()) - 2, nMarks);
}
