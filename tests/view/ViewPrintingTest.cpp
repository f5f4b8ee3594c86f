// Printing draws exactly what OnDraw draws.
#include "ViewTestSupport.h"

#include <memory>

#include <ziz/dc.h>
#include <ziz/record_device.h>

namespace
{
// Hands back the device rather than a DC, so a test still holds the records after wrapping it with
// CreateDeviceDC. At 300 dots an inch, 2480 x 3508 pixels is about 8.27 x 11.69 inches, an upright
// A4 page.
std::shared_ptr<ziz::RecordDevice> NewPrinterRecord()
{
	ziz::DeviceCaps caps;
	caps.widthPixels = 2480;
	caps.heightPixels = 3508;
	caps.logPixelsX = caps.logPixelsY = 300;
	caps.technology = ziz::Technology::RasterPrinter;
	caps.printing = true;
	return std::make_shared<ziz::RecordDevice>(caps);
}

// What a page shows: kinds, device points and texts in drawing order.
void ExpectSameDrawing(const ziz::RecordDevice& expected, const ziz::RecordDevice& actual)
{
	// A differing count ends this function here, so the loop can't index past the shorter list;
	// the calling test carries on.
	ASSERT_EQ(expected.Records().size(), actual.Records().size());
	for (size_t i = 0; i < expected.Records().size(); ++i)
	{
		const ziz::Record& e = expected.Records()[i];
		const ziz::Record& a = actual.Records()[i];
		EXPECT_EQ(e.kind, a.kind) << i;
		EXPECT_EQ(e.points.device, a.points.device) << i;
		EXPECT_EQ(e.text, a.text) << i;
	}
}

// Draws nothing itself, so whatever reaches the device while it prints comes from the print steps.
class CCountingView : public CTestView
{
public:
	void OnDraw(CDC* pDC) override
	{
		++m_nDraws;
		m_pLastDC = pDC;
	}
	int m_nDraws = 0;
	CDC* m_pLastDC = nullptr;
};
} // namespace

TEST(ViewPrinting, PageIsTheWindowsDrawingWithoutHeadingOrFooting)
{
	CTestView view;
	std::unique_ptr<CDB2dUnit> pLine(NewPolylineUnit({0, 0, 100, 50, 200, 0}));
	CDB2dUnit text;
	text.SetUnitType(UNIT2D_TEXT);
	text.SetTextAttr(10, 10, CString("span 1"), RGB(0, 0, 0), 0);
	view.Add2DObject(pLine.get());
	view.Add2DObject(&text);
	// Both texts are set and switched on, so printing that added either to OnDraw's output would
	// record more than pDrawn holds.
	view.SetTitle("Bridge A");
	view.SetTitleFlag(1);
	view.SetCoord("[0001.000, 0002.000]");
	view.SetCoordFlag(1);

	// Equal capabilities keep the device points comparable; separate devices keep the two
	// recordings apart.
	auto pDrawn = NewPrinterRecord();
	auto pPrinted = NewPrinterRecord();
	CDC dcDrawn, dcPrinted;
	dcDrawn.Attach(ziz::CreateDeviceDC(pDrawn));
	dcPrinted.Attach(ziz::CreateDeviceDC(pPrinted));
	CPrintInfo info;
	view.OnDraw(&dcDrawn);
	view.OnPrint(&dcPrinted, &info);

	// Two empty recordings would compare as equal.
	ASSERT_FALSE(pDrawn->Records().empty());
	ExpectSameDrawing(*pDrawn, *pPrinted);
}

TEST(ViewPrinting, PrintStepsAreTheViewsOwn)
{
	CCountingView view;
	auto pDevice = NewPrinterRecord();
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pDevice));
	CPrintInfo info;

	// No printer is needed to accept the job; begin and end add nothing.
	EXPECT_EQ(TRUE, view.OnPreparePrinting(&info));
	view.OnBeginPrinting(&dc, &info);
	view.OnPrint(&dc, &info);
	view.OnEndPrinting(&dc, &info);
	EXPECT_EQ(1, view.m_nDraws); // the most-derived OnDraw, once
	// OnPrint must pass on the very DC it was given.
	EXPECT_EQ(&dc, view.m_pLastDC);
	EXPECT_TRUE(pDevice->Records().empty());
}
