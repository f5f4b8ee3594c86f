// A host's unit list drawn with the view's DrawUnits in a banded frame on 1,
// 2, 3 and 8 workers gives the picture of the host's own loop of Draw calls
// drawn directly, byte for byte: the benchmarks' 2D and 3D scenes with
// ASCII and Chinese labels, and scenes of every unit kind with loads and
// supports. The units really are drawn on the workers; the DC goes on in the
// loop's state; a unit that raises an exception leaves the loop's picture;
// record DCs and placed labels are drawn as the loop draws them.
#include <afxwin.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "PaintThreads.h"

namespace
{

constexpr int kMembers = 1000;

enum class Kinds
{
	Members, // the benchmarks' members with their names
	Every    // every kind of unit, loads and supports among them
};

struct UnitsCase
{
	const char* pszName;
	bool b3D;
	Kinds nKinds;
	bench::Script script;
};

const UnitsCase kCases[] = {
    {"Members2DAscii", false, Kinds::Members, bench::Script::Ascii},
    {"Members2DChinese", false, Kinds::Members, bench::Script::Chinese},
    {"Members3DAscii", true, Kinds::Members, bench::Script::Ascii},
    {"Members3DChinese", true, Kinds::Members, bench::Script::Chinese},
    {"EveryKind2DAscii", false, Kinds::Every, bench::Script::Ascii},
    {"EveryKind2DChinese", false, Kinds::Every, bench::Script::Chinese},
    {"EveryKind3DAscii", true, Kinds::Every, bench::Script::Ascii},
    {"EveryKind3DChinese", true, Kinds::Every, bench::Script::Chinese},
};

// Unit i of a 2D scene of every kind, beside member i of the grid.
std::unique_ptr<CDB2dUnit> Make2DUnit(int i, int nColumns, bench::Script script)
{
	const bench::GridCell cell = bench::CellOf(i, nColumns);
	const double x = cell.nColumn * 10.0, y = cell.nRow * 6.0;
	auto pUnit = std::make_unique<CDB2dUnit>();
	switch (i % 10)
	{
	case 0:
		pUnit->SetUnitType(UNIT2D_LINE);
		pUnit->SetUnitCoord(x, y + 1, x + 9, y + 4);
		pUnit->SetLineAttr(i % 20 ? PS_DASH : PS_SOLID, 0, RGB(0, 90, 200));
		break;
	case 1: {
		pUnit->SetUnitType(UNIT2D_QUAD);
		double dQuad[8] = {x, y, x + 4, y + 0.5, x + 5, y + 3, x + 0.5, y + 2};
		pUnit->SetUnitCoord(dQuad);
		pUnit->SetLineAttr(PS_SOLID, 0, RGB(120, 40, 160));
		pUnit->EnableFilled(i % 20 == 1);
		pUnit->SetUnitNumber(i, i + 1, i + 2, 1, 1, 1);
		break;
	}
	case 2: {
		pUnit->SetUnitType(UNIT2D_POLYLINE);
		CArray<double, double> arrX, arrY;
		for (int k = 0; k < 5; ++k)
		{
			arrX.Add(x + 2.0 * k);
			arrY.Add(y + (k % 2 ? 2.5 : 0.5));
		}
		pUnit->SetUnitCoord(arrX, arrY);
		pUnit->SetLineAttr(PS_DOT, 0, RGB(0, 140, 60));
		break;
	}
	case 3:
		pUnit->SetUnitType(UNIT2D_SUPPORT);
		pUnit->SetUnitCoord(x, y);
		break;
	case 4:
	case 5:
	case 6:
		pUnit->SetUnitType(UNIT2D_LOAD);
		pUnit->SetUnitLoad(i % 10 - 4, x, y + 3, x + 8, y + 3, 5 + i % 7, -10 - i % 5, 3, -4);
		break;
	case 7:
		pUnit->SetUnitType(UNIT2D_TEXT);
		pUnit->SetTextAttr(x + 1, y + 5, bench::MemberName(i, script), RGB(160, 0, 0),
		                   i % 20 == 7 ? TA_LEFT | TA_BASELINE : TA_RIGHT | TA_TOP);
		pUnit->SetFontAttr(i % 30 == 7 ? 300 : 0, 0, i % 40 == 7);
		break;
	case 8:
		pUnit->SetUnitType(UNIT2D_CIRCLETEXT);
		pUnit->SetTextAttr(x + 5, y + 4, bench::MemberName(i, script), RGB(0, 96, 0), TA_CENTER | TA_BOTTOM);
		pUnit->SetUnitLabelFlag(i % 20 == 8);
		break;
	default:
		return bench::Make2DMember(i, nColumns);
	}
	return pUnit;
}

// Unit i of a 3D scene of every kind.
std::unique_ptr<CDB3dUnit> Make3DUnit(int i, int nColumns, bench::Script script)
{
	const bench::GridCell cell = bench::CellOf(i, nColumns);
	const double x = cell.nColumn * 10.0, y = cell.nRow * 6.0;
	auto pUnit = std::make_unique<CDB3dUnit>();
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	switch (i % 9)
	{
	case 0:
		pUnit->m_nUnitType = UNIT3D_LINE;
		pUnit->SetUnitCoord(x, y, 0, x + 9, y + 2, 1);
		pUnit->m_clrLine = RGB(0, 90, 200);
		pUnit->m_strLineText = bench::MemberName(i, script);
		pUnit->m_bDrawLineText = TRUE;
		break;
	case 1:
		pUnit->m_nUnitType = UNIT3D_BAR;
		pUnit->SetUnitCoord(x, y, 0, x + 2, y, 0);
		for (int k = 0; k < 6; ++k)
		{
			arrL.Add(0);
			arrR.Add(k % 3 == 2 ? 3.0 + i % 5 : 0.0);
		}
		arrType.Add(2);
		arrType.Add(2);
		pUnit->SetUnitEffect(arrL, arrR, arrType, TRUE);
		pUnit->m_bDrawEL = TRUE;
		break;
	case 2: {
		pUnit->m_nUnitType = UNIT3D_QUAD;
		double dCorner[4][3] = {{x, y, 0}, {x + 4, y, 0.5}, {x + 4, y + 3, 1}, {x, y + 3, 0}};
		pUnit->SetUnitCoord(dCorner);
		pUnit->SetUnitNumber(i, i + 1, i + 2);
		pUnit->m_bDrawK = pUnit->m_bDrawHL = pUnit->m_bDrawHR = TRUE;
		break;
	}
	case 3: {
		pUnit->m_nUnitType = UNIT3D_POLYLINE;
		CArray<double, double> arrX, arrY, arrZ;
		for (int k = 0; k < 5; ++k)
		{
			arrX.Add(x + 2.0 * k);
			arrY.Add(y + (k % 2 ? 2.5 : 0.5));
			arrZ.Add(k * 0.3);
		}
		pUnit->SetUnitCoord(arrX, arrY, arrZ);
		break;
	}
	case 4:
		pUnit->m_nUnitType = UNIT3D_SUPPORT;
		pUnit->SetUnitCoord(x, y, 0);
		break;
	case 5:
	case 6:
		pUnit->m_nUnitType = UNIT3D_LOAD;
		pUnit->SetUnitLoad(i % 9 - 5, x, y, 2, x + 8, y, 2, 1, -1, -1, 0, 0, 0, 0.3 * (i % 4));
		break;
	case 7:
		pUnit->m_nUnitType = UNIT3D_ORDINATEMEMBER;
		pUnit->SetUnitCoord(x, y, 0, x + 10, y, 0.5);
		arrL.Add(-4 - i % 3);
		arrR.Add(5 + i % 4);
		arrType.Add(i % 2 ? 3 : 1);
		pUnit->SetUnitEffect(arrL, arrR, arrType, TRUE);
		pUnit->SetUnitNumber(i, i + 1, i + 2);
		pUnit->m_bDrawK = pUnit->m_bDrawEL = pUnit->m_bDrawER = TRUE;
		break;
	default:
		pUnit = bench::Make3DMember(i, nColumns);
		pUnit->m_strUnitText = bench::MemberName(i, script);
		pUnit->m_bDrawUnitText = TRUE;
		break;
	}
	return pUnit;
}

// One fitted scene, drawn by the host's own loop or by the view's DrawUnits.
class CScene
{
public:
	explicit CScene(const UnitsCase& scene, int nMembers = kMembers)
	{
		const int nColumns = bench::GridColumns(nMembers);
		if (scene.b3D)
		{
			if (scene.nKinds == Kinds::Members)
			{
				m_units3D = bench::Make3DMembers(nMembers);
				bench::Set3DCaptions(m_units3D, scene.script);
			}
			else
				for (int i = 0; i < nMembers; ++i)
					m_units3D.push_back(Make3DUnit(i, nColumns, scene.script));
			bench::Fit3D(View(), m_units3D);
		}
		else
		{
			if (scene.nKinds == Kinds::Members)
			{
				m_units2D = bench::Make2DMembers(nMembers);
				bench::Add2DNames(m_units2D, nMembers, scene.script);
			}
			else
			{
				View().EnableLabel(1);
				for (int i = 0; i < nMembers; ++i)
					m_units2D.push_back(Make2DUnit(i, nColumns, scene.script));
			}
			bench::Fit2D(View(), m_units2D);
		}
	}

	bench::CBenchView& View() { return m_holder.View(); }
	std::vector<std::unique_ptr<CDB2dUnit>>& Units2D() { return m_units2D; }

	// The host's preparation of its DC: the view's mapping, labels on a
	// transparent background in the GUI font.
	void Prepare(CDC& dc)
	{
		View().OnPrepareDC(&dc);
		dc.SetBkMode(TRANSPARENT);
		dc.SelectStockObject(DEFAULT_GUI_FONT);
	}

	void DrawInLoop(CDC& dc)
	{
		for (auto& pUnit : m_units2D)
			pUnit->Draw(&dc, &m_penAxis, m_penEffect, 2, &View());
		for (auto& pUnit : m_units3D)
			pUnit->Draw(&dc, &m_penAxis, &m_penEffect[0], &m_penEffect[1], &View());
	}

	void DrawUnits(CDC& dc)
	{
		if (!m_units2D.empty())
			View().DrawUnits(&dc, View().m_arr2DUnits, &m_penAxis, m_penEffect, 2);
		if (!m_units3D.empty())
			View().DrawUnits(&dc, View().m_arr3DUnits, &m_penAxis, &m_penEffect[0], &m_penEffect[1]);
	}

private:
	bench::CViewHolder m_holder;
	bench::Units2D m_units2D;
	bench::Units3D m_units3D;
	CPen m_penAxis{PS_SOLID, 0, bench::kAxisColour};
	CPen m_penEffect[2] = {{PS_SOLID, 0, bench::kDiagramColour[0]}, {PS_DASH, 0, bench::kDiagramColour[1]}};
};

// What the DC holds after the drawing, as a host's next drawing sees it.
struct DcAfter
{
	CPoint ptPosition;
	HGDIOBJ hPen, hBrush, hFont;
	COLORREF clrText, clrBk;
	int nBkMode;
	UINT nAlign;

	bool operator==(const DcAfter&) const = default;
};

DcAfter After(CDC& dc)
{
	return {dc.GetCurrentPosition(),
	        ::GetCurrentObject(dc.m_hDC, OBJ_PEN),
	        ::GetCurrentObject(dc.m_hDC, OBJ_BRUSH),
	        ::GetCurrentObject(dc.m_hDC, OBJ_FONT),
	        dc.GetTextColor(),
	        dc.GetBkColor(),
	        dc.GetBkMode(),
	        dc.GetTextAlign()};
}

// A picture of the scene: drawn by `draw` on a new image, as one frame or
// primitive by primitive; the DC's state after it goes to `pAfter`.
template <class Draw>
std::shared_ptr<ziz::ImageDevice> Paint(CScene& scene, bool bFrame, Draw draw, DcAfter* pAfter = nullptr)
{
	auto pImage = std::make_shared<ziz::ImageDevice>(bench::kImageWidth, bench::kImageHeight);
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(pImage));
	scene.Prepare(dc);
	if (bFrame)
		pImage->BeginFrame();
	// A line of the host's before the units and one after them: the units'
	// primitives stay between the two, and the host's next line goes on
	// from where the last unit left the current position.
	dc.MoveTo(-100000, -100000);
	dc.LineTo(100000, 100000);
	draw(dc);
	if (pAfter)
		*pAfter = After(dc);
	dc.LineTo(-100000, 100000);
	if (bFrame)
		pImage->EndFrame();
	dc.DeleteDC();
	return pImage;
}

long Differences(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	long n = 0;
	for (int y = 0; y < a.Height(); ++y)
		for (int x = 0; x < a.Width(); ++x)
			n += a.PixelAt(x, y) != b.PixelAt(x, y);
	return n;
}

long CountNot(const ziz::ImageDevice& image, COLORREF clr)
{
	long n = 0;
	for (int y = 0; y < image.Height(); ++y)
		for (int x = 0; x < image.Width(); ++x)
			n += image.PixelAt(x, y) != clr;
	return n;
}

double ThreadSeconds(clockid_t clock)
{
	timespec t{};
	clock_gettime(clock, &t);
	return t.tv_sec + t.tv_nsec * 1e-9;
}

class BandedUnits : public ::testing::TestWithParam<std::tuple<UnitsCase, int>>
{
protected:
	void TearDown() override { ziz::SetPaintWorkers(0); }
};

TEST_P(BandedUnits, DrawUnitsInAFramePaintsThePictureOfTheHostsLoop)
{
	const auto& [unitsCase, nWorkers] = GetParam();
	CScene scene(unitsCase);
	ziz::SetPaintWorkers(1);
	DcAfter afterLoop{}, afterUnits{};
	const auto pLoop = Paint(
	    scene, false, [&](CDC& dc) { scene.DrawInLoop(dc); }, &afterLoop);
	ziz::SetPaintWorkers(nWorkers);
	ASSERT_EQ(ziz::PaintWorkers(), nWorkers);
	// Who did the work: the painting thread's processor time while the units
	// are drawn, by the loop and by DrawUnits, in the same banded frame.
	const auto timed = [](double& dSeconds, auto draw) {
		return [&dSeconds, draw](CDC& dc) {
			const double dBefore = ThreadSeconds(CLOCK_THREAD_CPUTIME_ID);
			draw(dc);
			dSeconds = ThreadSeconds(CLOCK_THREAD_CPUTIME_ID) - dBefore;
		};
	};
	double dLoopSeconds = 0, dUnitsSeconds = 0;
	if (nWorkers >= 8)
		Paint(scene, true, timed(dLoopSeconds, [&](CDC& dc) { scene.DrawInLoop(dc); }));
	const auto pUnits = Paint(scene, true, timed(dUnitsSeconds, [&](CDC& dc) { scene.DrawUnits(dc); }), &afterUnits);

	ASSERT_TRUE(pLoop->IsOk()) << pLoop->Status();
	EXPECT_TRUE(pUnits->IsOk()) << pUnits->Status();
	ASSERT_GT(CountNot(*pLoop, RGB(255, 255, 255)), 100000) << "a scene that draws next to nothing proves nothing";
	EXPECT_EQ(Differences(*pLoop, *pUnits), 0);
	EXPECT_TRUE(afterLoop == afterUnits) << "the DC does not go on as after the loop";
	if (nWorkers >= 8)
	{
		// The painting thread draws a share of the units beside the workers,
		// one of about nine: far less than half of them. (With fewer workers
		// its share is too large, on a busy machine, for the test to tell.)
		EXPECT_LT(dUnitsSeconds, 0.5 * dLoopSeconds) << "the units were drawn on the painting thread";
	}
	if (::testing::Test::HasFailure() && std::getenv("ZIZ_TEST_KEEP_PICTURES"))
	{
		pLoop->SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/units_loop.png");
		pUnits->SavePng(std::string(ZIZ_TEST_OUTPUT_DIR) + "/units_parallel.png");
	}
}

INSTANTIATE_TEST_SUITE_P(Scenes, BandedUnits,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(1, 2, 3, 8)),
                         [](const ::testing::TestParamInfo<BandedUnits::ParamType>& param) {
	                         return std::string(std::get<0>(param.param).pszName) + "_" +
	                                std::to_string(std::get<1>(param.param)) + "Workers";
                         });

class BandedUnitsEdge : public ::testing::Test
{
protected:
	void TearDown() override { ziz::SetPaintWorkers(0); }
};

// A polyline whose y array is short raises CInvalidArgException from its
// Draw: the units before it and its own lines up to there are drawn, the
// ones after it are not, and the exception reaches the host.
TEST_F(BandedUnitsEdge, AUnitThatRaisesLeavesThePictureOfTheLoopAndTheExceptionReachesTheHost)
{
	CScene scene(kCases[4]);
	CDB2dUnit& bad = *scene.Units2D()[kMembers * 3 / 5 + 2];
	ASSERT_EQ(bad.GetUnitType(), UNIT2D_POLYLINE);
	CArray<double, double> arrX, arrY;
	for (int k = 0; k < 8; ++k)
		arrX.Add(k * 3.0), arrY.Add(k % 2 ? 40 : 10);
	arrY.SetSize(5);
	try
	{ // keeps the five points it could take, and the y array short
		bad.SetUnitCoord(arrX, arrY);
	}
	catch (CException* e)
	{
		e->Delete();
	}
	const auto drawCatching = [&](void (CScene::*pfnDraw)(CDC&)) {
		return [&scene, pfnDraw](CDC& dc) {
			try
			{
				(scene.*pfnDraw)(dc);
				ADD_FAILURE() << "no exception";
			}
			catch (CException* e)
			{
				EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
				e->Delete();
			}
		};
	};
	ziz::SetPaintWorkers(1);
	DcAfter afterLoop{}, afterUnits{};
	const auto pLoop = Paint(scene, false, drawCatching(&CScene::DrawInLoop), &afterLoop);
	ziz::SetPaintWorkers(8);
	const auto pUnits = Paint(scene, true, drawCatching(&CScene::DrawUnits), &afterUnits);
	EXPECT_EQ(Differences(*pLoop, *pUnits), 0);
	EXPECT_TRUE(afterLoop == afterUnits);
}

// Where the DC is no banded frame the units are drawn one after another:
// a record DC records the loop's primitives, in its order.
TEST_F(BandedUnitsEdge, ARecordDCRecordsThePrimitivesOfTheLoop)
{
	ziz::SetPaintWorkers(8);
	for (const UnitsCase& unitsCase : {kCases[4], kCases[6]})
	{
		CScene scene(unitsCase);
		CRecordDC loop(bench::kImageWidth, bench::kImageHeight), units(bench::kImageWidth, bench::kImageHeight);
		scene.Prepare(loop);
		scene.Prepare(units);
		scene.DrawInLoop(loop);
		scene.DrawUnits(units);
		const auto& a = loop.GetRecords();
		const auto& b = units.GetRecords();
		ASSERT_EQ(a.size(), b.size()) << unitsCase.pszName;
		ASSERT_GT(a.size(), 1000u);
		for (std::size_t i = 0; i < a.size(); ++i)
		{
			ASSERT_EQ(a[i].kind, b[i].kind) << unitsCase.pszName << " record " << i;
			ASSERT_EQ(a[i].points.device, b[i].points.device) << unitsCase.pszName << " record " << i;
			ASSERT_EQ(a[i].text, b[i].text) << unitsCase.pszName << " record " << i;
			ASSERT_TRUE(a[i].state == b[i].state) << unitsCase.pszName << " record " << i;
		}
	}
}

// With the view's label placement the frame's texts are collected in the
// order they are drawn: the units are drawn one after another, and the
// placed picture is the loop's.
TEST_F(BandedUnitsEdge, PlacedLabelsAreThoseOfTheLoop)
{
	for (const UnitsCase& unitsCase : {kCases[1], kCases[7]})
	{
		CScene scene(unitsCase);
		scene.View().SetLabelPlacement(CComponent2DGraphView::LABELS_PLACED |
		                               CComponent2DGraphView::LABELS_EXTREMES_REQUIRED);
		ziz::SetPaintWorkers(1);
		const auto pLoop = Paint(scene, false, [&](CDC& dc) { scene.DrawInLoop(dc); });
		ziz::SetPaintWorkers(8);
		const auto pUnits = Paint(scene, true, [&](CDC& dc) { scene.DrawUnits(dc); });
		EXPECT_EQ(Differences(*pLoop, *pUnits), 0) << unitsCase.pszName;
	}
}

} // namespace
