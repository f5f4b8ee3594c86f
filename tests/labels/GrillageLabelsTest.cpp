// A generated grillage of 1,000 members at 1920 x 1080, every value and
// number written: far more texts than fit. With its labels placed no two
// texts cover each other, and every extreme of each girder's moments is
// among those kept.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Component2DGraphView.h"
#include "DB2dUnit.h"
#include "LabelTestSupport.h"

namespace
{

using namespace label_test;

constexpr int kGirders = 8;
constexpr int kElements = 100;       // per girder
constexpr int kCrossLines = 28;      // cross beams between every pair of girders
constexpr double kLength = 100000.0; // mm
constexpr double kSpacing = 6000.0;

// Moment of girder g at x: a continuous beam over four spans, each girder
// a little stronger than the one before, so that every value is its own.
double Moment(int g, double x)
{
	const double dSpan = kLength / 4;
	const double s = std::fmod(x, dSpan) / dSpan;
	return (1 + 0.07 * g) *
	       (400 * std::sin(3.14159265358979 * s) - 250 + 60 * std::cos(6.28318530717959 * x / kLength));
}

class CGrillageView : public CComponent2DGraphView
{
public:
	CGrillageView()
	{
		for (int g = 0; g < kGirders; ++g)
			for (int i = 0; i < kElements; ++i)
			{
				const double x1 = kLength * i / kElements, x2 = kLength * (i + 1) / kElements;
				AddMember(x1, g * kSpacing, x2, g * kSpacing, Moment(g, x1), Moment(g, x2));
			}
		for (int c = 0; c < kCrossLines; ++c)
			for (int g = 0; g + 1 < kGirders; ++g)
			{
				const double x = kLength * (c + 0.5) / kCrossLines;
				AddMember(x, g * kSpacing, x, (g + 1) * kSpacing, 20.0 + c, -20.0 - g);
			}
		// Up to 1,000 with a last row of cross beams at the far end.
		for (int g = 0; static_cast<int>(m_units.size()) < 1000; ++g)
			AddMember(kLength, g * kSpacing, kLength, (g + 1) * kSpacing, 5.0, -5.0);
	}

	void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override
	{
		CComponent2DGraphView::OnPrepareDC(pDC, pInfo);
		ApplyDocumentMapping(pDC);
	}
	void OnDraw(CDC* pDC) override
	{
		CFont font;
		font.CreatePointFont(80, "Arial", pDC);
		CFont* pOldFont = pDC->SelectObject(&font);
		pDC->SetBkMode(TRANSPARENT);
		pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
		CPen penAxis(PS_SOLID, 0, RGB(0, 0, 0));
		CPen penMoment(PS_SOLID, 0, RGB(200, 0, 0));
		for (const auto& pUnit : m_units)
			pUnit->Draw(pDC, &penAxis, &penMoment, 1, this);
		pDC->SelectObject(pOldFont);
	}

	std::vector<std::unique_ptr<CDB2dUnit>> m_units;

private:
	void AddMember(double x1, double y1, double x2, double y2, double dLeft, double dRight)
	{
		m_units.push_back(std::make_unique<CDB2dUnit>());
		CDB2dUnit& unit = *m_units.back();
		unit.SetUnitType(UNIT2D_MEMBER);
		unit.SetUnitCoord(x1, y1, x2, y2);
		CArray<double, double> arrL, arrR;
		CArray<int, int> arrType;
		arrL.Add(dLeft), arrR.Add(dRight), arrType.Add(3);
		unit.SetUnitEffect(arrL, arrR, arrType);
		const DWORD dwNo = static_cast<DWORD>(m_units.size());
		unit.SetUnitNumber(dwNo, dwNo, dwNo + 1, 1, 0, 1);
		unit.SetKDrawFlag(1), unit.SetHLDrawFlag(1), unit.SetHRDrawFlag(1);
		unit.SetELDrawFlag(1), unit.SetERDrawFlag(1);
		Add2DObject(&unit);
	}
};

// The extremes of girder g's moments along its nodes, as written.
std::vector<std::string> GirderExtremes(int g)
{
	std::vector<double> v;
	for (int i = 0; i <= kElements; ++i)
		v.push_back(Moment(g, kLength * i / kElements));
	std::vector<std::string> extremes;
	for (size_t i = 0; i < v.size(); ++i)
	{
		const double p = i > 0 ? v[i - 1] : v[i], n = i + 1 < v.size() ? v[i + 1] : v[i];
		if ((v[i] >= p && v[i] >= n && (v[i] > p || v[i] > n)) || (v[i] <= p && v[i] <= n && (v[i] < p || v[i] < n)))
			extremes.push_back(Value(v[i]));
	}
	return extremes;
}

TEST(GrillageLabels, AThousandMembersKeepEveryExtremeAndNoTextCoversAnother)
{
	CGrillageView view;
	ASSERT_TRUE(view.CreateEx(0, NULL, "grillage", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1920, 1080), NULL, 0));
	ASSERT_EQ(1000u, view.m_units.size());
	ASSERT_TRUE(view.FitAllUnits(60));
	ASSERT_TRUE(view.SetDiagramHeight(40));
	auto paint = [&] {
		return RecordFrame(
		    Caps(1920, 1080, false), [&](CDC* pDC) { view.OnPrepareDC(pDC); }, [&](CDC* pDC) { view.OnDraw(pDC); });
	};
	const size_t nPlain = TextBoxes(*paint()).size();
	view.SetLabelPlacement(CComponent2DGraphView::LABELS_PLACED | CComponent2DGraphView::LABELS_EXTREMES_REQUIRED);
	const std::shared_ptr<CUnitRecordDevice> pDevice = paint();
	const std::vector<SBox> boxes = TextBoxes(*pDevice);
	std::cout << "grillage of 1000 members at 1920 x 1080: " << boxes.size() << " of " << nPlain << " labels kept\n";
	EXPECT_LT(boxes.size(), nPlain);
	for (const std::string& pair : Overlaps(boxes))
		ADD_FAILURE() << "texts cover each other: " << pair;
	const std::set<std::string> texts = Texts(boxes);
	int nExtremes = 0;
	for (int g = 0; g < kGirders; ++g)
		for (const std::string& value : GirderExtremes(g))
		{
			++nExtremes;
			EXPECT_TRUE(texts.count(value)) << "girder " << g << ": extreme " << value << " is left out";
		}
	std::cout << "  the kept ones include all " << nExtremes << " extremes of the girders\n";
}

} // namespace
