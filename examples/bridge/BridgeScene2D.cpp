#include "BridgeScene2D.h"

#include <algorithm>
#include <cmath>

#include "BridgeDxf.h"
#include "BridgePalette.h"
#include "BridgeScaleView.h"
#include "BridgeText.h"
#include "Component2DGraphView.h"

namespace bridge
{

namespace
{

// Layout of the drawing, in drawing units (y up, the frame centred on 0).
constexpr double kBridgeWidth = 4400.0;    // abutment to abutment
constexpr double kSelfWeightRowY = 1220.0; // load scheme rows
constexpr double kHaunchRowY = 1005.0;
constexpr double kLaneRowY = 790.0;
// Captions hang under the left end of their row, clear of the value
// labels above the arrows.
constexpr double kRowCaptionGap = 20.0;
constexpr double kBearingHeight = 60.0;
constexpr double kBearingHalfWidth = 35.0;
constexpr double kPierHalfWidth = 44.0;
// The legend, under the span captions: the two diagrams side by side, the
// ground line below.
constexpr double kLegendX = -Scene2D::kFrameWidth / 2 + 100;
constexpr double kLegendY = -1355.0;
constexpr double kLegendColumn = 2500.0;
// Rows and title lines far enough apart that their texts, with the room the
// label placement keeps about them, do not meet from a 1120 x 720 window
// up (smaller windows place, move or leave them out, BridgeView.cpp).
constexpr double kLegendRow = 95.0;
constexpr double kTitleLine = 90.0;
// The pier marks' circles on paper, millimetres across.
constexpr double kPierMarkMm = 4.0;
// The library draws load arrows this many pixels long (hundredths of an
// inch on paper), whatever the zoom.
constexpr int kLoadArrowPixels = 20;

constexpr UINT kAlignAbove = TA_LEFT | TA_BOTTOM;
constexpr UINT kAlignBelow = TA_LEFT | TA_TOP;
constexpr UINT kAlignBelowCentred = TA_CENTER | TA_TOP;
constexpr UINT kAlignAboveCentred = TA_CENTER | TA_BOTTOM;

constexpr int kMomentPen = 0;
constexpr int kShearPen = 1;

int DiagramCode(bool bTensionSide)
{
	return bTensionSide ? 3 : 0;
}

} // namespace

Scene2D::Scene2D(const BridgeModel& model, const BeamResult& girder)
    : m_dScale(kBridgeWidth / model.Length())
    , m_dOriginX(-kBridgeWidth / 2)
{
	AddFrameAndTitles();
	AddLoadScheme(model);
	AddStructure(model, girder);
	AddGirder(model, girder);
	AddLegend();
}

Scene2D::~Scene2D() = default;

double Scene2D::ToDrawingX(double xModel) const
{
	return m_dOriginX + m_dScale * xModel;
}

double Scene2D::ToDrawingY(double yModel) const
{
	return kStructureY + m_dScale * yModel;
}

CDB2dUnit* Scene2D::NewUnit(UNIT2DTYPE nType, const char* pszLayer)
{
	m_units.push_back(std::make_unique<CDB2dUnit>());
	CDB2dUnit* pUnit = m_units.back().get();
	pUnit->SetUnitType(nType);
	m_layers[pUnit] = pszLayer;
	return pUnit;
}

namespace
{

void SetText(CDB2dUnit* pUnit, double x, double y, const char* pszText, COLORREF clr, UINT nAlign)
{
	pUnit->SetTextAttr(x, y, AnsiText(pszText), clr, nAlign);
}

void SetPolyline(CDB2dUnit* pUnit, std::initializer_list<double> xy)
{
	CArray<double, double> arrX, arrY;
	for (auto it = xy.begin(); it != xy.end(); it += 2)
	{
		arrX.Add(it[0]);
		arrY.Add(it[1]);
	}
	pUnit->SetUnitCoord(arrX, arrY);
}

void SetQuad(CDB2dUnit* pUnit, double x1, double y1, double x2, double y2)
{
	double quad[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
	pUnit->SetUnitCoord(quad);
}

// A member's one diagram from its end values.
void SetDiagram(CDB2dUnit* pMember, double dLeft, double dRight, int nCode)
{
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(dLeft);
	arrR.Add(dRight);
	arrType.Add(nCode);
	pMember->SetUnitEffect(arrL, arrR, arrType);
	pMember->SetUnitNumber(0, 0, 0, 0, 0, 1);
	pMember->SetKDrawFlag(0);
	pMember->SetHLDrawFlag(0);
	pMember->SetHRDrawFlag(0);
	pMember->SetELDrawFlag(0);
	pMember->SetERDrawFlag(0);
}

} // namespace

void Scene2D::AddFrameAndTitles()
{
	// The border decides the fit: it is the largest thing in the drawing.
	CDB2dUnit* pFrame = NewUnit(UNIT2D_QUAD, kLayerFrame);
	SetQuad(pFrame, -kFrameWidth / 2, -kFrameHeight / 2, kFrameWidth / 2, kFrameHeight / 2);
	pFrame->SetLineAttr(PS_SOLID, 0, kStructure);

	const double xLeft = -kFrameWidth / 2 + 60;
	SetText(NewUnit(UNIT2D_TEXT, kLayerText), xLeft, kFrameHeight / 2 - 50,
	        "三跨连续梁桥 30 m + 40 m + 30 m    Three-span continuous girder bridge", kTitle, TA_LEFT | TA_TOP);
	SetText(NewUnit(UNIT2D_TEXT, kLayerText), xLeft, kFrameHeight / 2 - 50 - kTitleLine,
	        "单片主梁 标准组合: 自重 + 车道荷载    One girder, characteristic combination: "
	        "self-weight + lane load",
	        kTitle, TA_LEFT | TA_TOP);
}

void Scene2D::AddLoadScheme(const BridgeModel& model)
{
	const std::vector<double> supports = model.Supports();
	const double x0 = ToDrawingX(0), x1 = ToDrawingX(model.Length());
	for (double y : {kSelfWeightRowY, kHaunchRowY, kLaneRowY})
	{
		CDB2dUnit* pRow = NewUnit(UNIT2D_LINE, kLayerLoads);
		pRow->SetUnitCoord(x0, y, x1, y);
		pRow->SetLineAttr(PS_DOT, 0, kLoadPanelText);
	}

	CString str;
	str.Format(AnsiText("自重 Self-weight  g = %.1f kN/m"), model.dSelfWeight);
	NewUnit(UNIT2D_TEXT, kLayerText)
	    ->SetTextAttr(x0, kSelfWeightRowY - kRowCaptionGap, str, kLoadPanelText, kAlignBelow);
	for (size_t i = 0; i + 1 < supports.size(); ++i)
		NewUnit(UNIT2D_LOAD, kLayerLoads)
		    ->SetUnitLoad(1, ToDrawingX(supports[i]), kSelfWeightRowY, ToDrawingX(supports[i + 1]), kSelfWeightRowY,
		                  0.0, -model.dSelfWeight, 0.0, 0.0);

	str.Format(AnsiText("梁腋自重 Haunch weight  0 ... %.1f kN/m over %.1f m at each pier"), model.dHaunchWeight,
	           model.dHaunchLength);
	NewUnit(UNIT2D_TEXT, kLayerText)->SetTextAttr(x0, kHaunchRowY - kRowCaptionGap, str, kLoadPanelText, kAlignBelow);
	for (const DistributedLoad& load : SelfWeightLoads(model).distributed)
	{
		if (load.q1 == load.q2)
			continue; // the uniform part is the row above
		NewUnit(UNIT2D_LOAD, kLayerLoads)
		    ->SetUnitLoad(2, ToDrawingX(load.x1), kHaunchRowY, ToDrawingX(load.x2), kHaunchRowY, 0.0, -load.q1, 0.0,
		                  -load.q2);
		m_haunches.push_back({ToDrawingX(load.x1), ToDrawingX(load.x2), std::fabs(load.q1) / model.dHaunchWeight,
		                      std::fabs(load.q2) / model.dHaunchWeight});
	}
	m_loadPanel = CRect(static_cast<int>(x0 - 60), static_cast<int>(kSelfWeightRowY + 110), static_cast<int>(x1 + 60),
	                    static_cast<int>(kLaneRowY - 100));

	str.Format(AnsiText("车道荷载 Lane load  q = %.1f kN/m,  P = %.0f kN at x = %.0f m"), model.dLaneLoad,
	           model.dVehicleLoad, model.dVehicleAt);
	NewUnit(UNIT2D_TEXT, kLayerText)->SetTextAttr(x0, kLaneRowY - kRowCaptionGap, str, kLoadPanelText, kAlignBelow);
	// One load per span, the span under the vehicle cut at the vehicle: the
	// library draws four arrows a load and writes its value in the middle,
	// so this gives arrows at every third of a span and keeps the value
	// labels away from the vehicle's.
	std::vector<double> cuts = supports;
	cuts.push_back(model.dVehicleAt);
	std::sort(cuts.begin(), cuts.end());
	for (size_t i = 0; i + 1 < cuts.size(); ++i)
		if (cuts[i + 1] - cuts[i] > 1e-6)
			NewUnit(UNIT2D_LOAD, kLayerLoads)
			    ->SetUnitLoad(1, ToDrawingX(cuts[i]), kLaneRowY, ToDrawingX(cuts[i + 1]), kLaneRowY, 0.0,
			                  -model.dLaneLoad, 0.0, 0.0);
	// The vehicle's arrow stands on the lane load's arrows; its height
	// depends on the DC, so Paint places it.
	m_pVehicle = NewUnit(UNIT2D_LOAD, kLayerLoads);
	m_dVehicleX = ToDrawingX(model.dVehicleAt);
	m_dVehicleLoad = model.dVehicleLoad;
	m_pVehicle->SetUnitLoad(0, m_dVehicleX, kLaneRowY, m_dVehicleX, kLaneRowY, 0.0, -m_dVehicleLoad, 0.0, 0.0);
}

void Scene2D::AddStructure(const BridgeModel& model, const BeamResult& girder)
{
	const std::vector<double> supports = model.Supports();
	const double yBearing = kStructureY - kBearingHeight;
	const double yFooting = ToDrawingY(-model.dPierHeight);
	const double yAbutment = ToDrawingY(-model.dAbutmentHeight);

	for (size_t i = 0; i < supports.size(); ++i)
	{
		const double x = ToDrawingX(supports[i]);
		CDB2dUnit* pSupport = NewUnit(UNIT2D_SUPPORT, kLayerStructure);
		pSupport->SetUnitCoord(x, kStructureY);
		// The reaction, which the value probe shows over the support. A
		// support draws nothing; its value lies within the diagrams' range,
		// so the view's effect scale, which every unit's values set, stays.
		CArray<double, double> arrReaction;
		CArray<int, int> arrType;
		arrReaction.Add(girder.reactions[i]);
		arrType.Add(0);
		pSupport->SetUnitEffect(arrReaction, arrReaction, arrType);
		pSupport->SetUnitNumber(static_cast<DWORD>(i + 1), 0, 0, 0, 0, 0);

		// Bearing: a triangle under the girder.
		CDB2dUnit* pBearing = NewUnit(UNIT2D_POLYLINE, kLayerStructure);
		SetPolyline(pBearing,
		            {x, kStructureY, x - kBearingHalfWidth, yBearing, x + kBearingHalfWidth, yBearing, x, kStructureY});
		pBearing->SetLineAttr(PS_SOLID, 0, kSupport);

		const bool bPier = i > 0 && i + 1 < supports.size();
		CDB2dUnit* pBody = NewUnit(UNIT2D_QUAD, kLayerStructure);
		pBody->SetLineAttr(PS_SOLID, 0, kStructure);
		if (bPier)
		{
			SetQuad(pBody, x - kPierHalfWidth, yFooting, x + kPierHalfWidth, yBearing);
			// The pier's number in a circle, half-way down.
			m_pierMarks.push_back(std::make_unique<CDB2dUnit>());
			CDB2dUnit* pMark = m_pierMarks.back().get();
			pMark->SetUnitType(UNIT2D_CIRCLETEXT);
			CString strNo;
			strNo.Format("%d", static_cast<int>(i));
			pMark->SetTextAttr(x, (yFooting + yBearing) / 2, strNo, kText, kAlignBelowCentred);
		}
		else
		{
			const double dOut = i == 0 ? -2 * kPierHalfWidth : 2 * kPierHalfWidth;
			SetQuad(pBody, std::min(x, x + dOut), yAbutment, std::max(x, x + dOut), yBearing);
		}

		if (i + 1 < supports.size())
		{
			CString strSpan;
			strSpan.Format(AnsiText("第%d跨 Span %d   L = %.0f m"), static_cast<int>(i + 1), static_cast<int>(i + 1),
			               supports[i + 1] - supports[i]);
			NewUnit(UNIT2D_TEXT, kLayerText)
			    ->SetTextAttr(ToDrawingX((supports[i] + supports[i + 1]) / 2), yFooting - 25, strSpan, kText,
			                  kAlignBelowCentred);
		}
	}

	// The valley the bridge crosses.
	const double xL = ToDrawingX(0), xR = ToDrawingX(model.Length());
	CDB2dUnit* pGround = NewUnit(UNIT2D_POLYLINE, kLayerStructure);
	SetPolyline(pGround, {-kFrameWidth / 2 + 20, yAbutment, xL + 2 * kPierHalfWidth, yAbutment, xL + 500, yFooting,
	                      xR - 500, yFooting, xR - 2 * kPierHalfWidth, yAbutment, kFrameWidth / 2 - 20, yAbutment});
	pGround->SetLineAttr(PS_SOLID, 0, kGround);
}

CDB2dUnit* Scene2D::NewMember(double x1, double x2, double y, int nPen, UINT nAlign, const char* pszLayer)
{
	CDB2dUnit* pMember = NewUnit(UNIT2D_MEMBER, pszLayer);
	pMember->SetUnitCoord(ToDrawingX(x1), y, ToDrawingX(x2), y);
	m_members.push_back({pMember, nPen, nAlign});
	return pMember;
}

void Scene2D::AddBandCaption(double y, const char* pszText)
{
	SetText(NewUnit(UNIT2D_TEXT, kLayerText), -kFrameWidth / 2 + 60, y, pszText, kText, TA_LEFT | TA_BOTTOM);
}

void Scene2D::AddGirder(const BridgeModel& model, const BeamResult& girder)
{
	// Three lines of the girder. The structure's line carries the element
	// numbers and the node numbers, each node once. The moment's line shows
	// the moments on the tension side, labelled over the piers and at the
	// largest sagging moment of each span. The shear's line shows the shear
	// forces, positive above, labelled at both sides of every support and of
	// the vehicle: a value beside a node is written on its own side of the
	// node, above its corner when positive and below when negative, so the
	// two values of a jump stand apart.
	const std::vector<double> supports = model.Supports();
	auto isAt = [](const std::vector<double>& xs, double x) {
		return std::any_of(xs.begin(), xs.end(), [x](double s) { return std::fabs(s - x) < 1e-6; });
	};
	const std::vector<double> piers(supports.begin() + 1, supports.end() - 1);
	const std::vector<double> sagging = girder.SpanPeaks();
	std::vector<double> shearCuts = supports;
	shearCuts.push_back(model.dVehicleAt);

	AddBandCaption(kMomentGirderY + 60, "M (kN·m)");
	AddBandCaption(kShearGirderY + 200, "V (kN)");

	double dMaxMoment = 0, dMaxShear = 0, dMaxE = -1e300, dMinE = 1e300;
	for (const ElementForces& e : girder.elements)
	{
		dMaxMoment = std::max({dMaxMoment, std::fabs(e.m1), std::fabs(e.m2)});
		dMaxShear = std::max({dMaxShear, std::fabs(e.v1), std::fabs(e.v2)});
		for (double v : {e.m1, e.m2, e.v1, e.v2})
		{
			dMaxE = std::max(dMaxE, v);
			dMinE = std::min(dMinE, v);
		}
	}

	DWORD dwUnit = 1;
	for (const ElementForces& e : girder.elements)
	{
		CDB2dUnit* pNumbers = NewMember(e.x1, e.x2, kStructureY, kMomentPen, kAlignAbove, kLayerStructure);
		pNumbers->SetUnitNumber(dwUnit, dwUnit, dwUnit + 1, 1, 0, 1);
		pNumbers->SetHLDrawFlag(dwUnit == 1);
		pNumbers->SetKDrawFlag(0);
		CDB2dUnit* pElement = NewMember(e.x1, e.x2, kStructureY, kMomentPen, kAlignAbove, kLayerStructure);
		pElement->SetUnitNumber(dwUnit, dwUnit, dwUnit + 1, 1, 0, 1);
		pElement->SetHLDrawFlag(0);
		pElement->SetHRDrawFlag(0);
		m_members.back().bElementNumbers = true;
		++dwUnit;

		const bool bHogging = isAt(piers, e.x2);
		CDB2dUnit* pMoment = NewMember(e.x1, e.x2, kMomentGirderY, kMomentPen,
		                               bHogging ? kAlignAboveCentred : kAlignBelowCentred, kLayerMoment);
		SetDiagram(pMoment, e.m1, e.m2, DiagramCode(true));
		// The element's number, not drawn (the structure's line shows it),
		// for the value probe.
		pMoment->m_dwUnitNo = dwUnit - 1;
		pMoment->SetERDrawFlag(bHogging || isAt(sagging, e.x2));

		const bool bRightEnd = isAt(shearCuts, e.x2);
		const bool bLeftEnd = !bRightEnd && isAt(shearCuts, e.x1);
		const double dShown = bRightEnd ? e.v2 : e.v1;
		const UINT nAlign = (bRightEnd ? TA_RIGHT : TA_LEFT) | (dShown >= 0 ? TA_BOTTOM : TA_TOP);
		CDB2dUnit* pShear = NewMember(e.x1, e.x2, kShearGirderY, kShearPen, nAlign, kLayerShear);
		SetDiagram(pShear, e.v1, e.v2, DiagramCode(false));
		pShear->m_dwUnitNo = dwUnit - 1;
		pShear->SetELDrawFlag(bLeftEnd);
		pShear->SetERDrawFlag(bRightEnd);
	}

	// The view draws a value v at v / effect scale from its member, with
	// the effect scale (r / 20) / divisor and r the range of all values (or
	// the larger magnitude when they share a sign): the divisor that gives
	// the largest moment its height. The shear band has its own scale.
	const double r = dMaxE * dMinE > 0 ? std::max(std::fabs(dMaxE), std::fabs(dMinE)) : dMaxE - dMinE;
	const double dDivisor = kMomentHeight * r / (20.0 * std::max(dMaxMoment, 1e-12));
	m_dwEffectDivisor = static_cast<DWORD>(std::max(1.0, std::round(dDivisor)));
	m_dShearEffectScale = std::max(dMaxShear, 1e-12) / kShearHeight;
}

void Scene2D::AddLegend()
{
	struct Entry
	{
		int nPen;
		const char* pszLayer; // the sample goes with its diagram
		const char* pszText;
	};
	const Entry entries[] = {
	    {kMomentPen, kLayerMoment, "弯矩 Bending moment M (kN·m), drawn on the tension side"},
	    {kShearPen, kLayerShear, "剪力 Shear force V (kN), positive above the girder"},
	};
	double x = kLegendX;
	const double y = kLegendY;
	for (const Entry& entry : entries)
	{
		// A sample of the diagram's line, drawn with the diagram's pen, so
		// that the legend shows what the drawing shows, on paper too.
		CDB2dUnit* pSample = NewUnit(UNIT2D_MEMBER, entry.pszLayer);
		pSample->SetUnitCoord(x, y - 25, x + 200, y - 25);
		pSample->SetUnitNumber(0, 0, 0, 0, 0, 1);
		pSample->SetKDrawFlag(0);
		pSample->SetHLDrawFlag(0);
		pSample->SetHRDrawFlag(0);
		m_legendSamples.push_back({pSample, entry.nPen});
		SetText(NewUnit(UNIT2D_TEXT, kLayerText), x + 260, y, entry.pszText, kText, TA_LEFT | TA_TOP);
		x += kLegendColumn;
	}
	// A sample of the ground line.
	const double yGround = y - kLegendRow;
	CDB2dUnit* pGround = NewUnit(UNIT2D_POLYLINE, kLayerStructure);
	SetPolyline(pGround, {kLegendX, yGround - 40, kLegendX + 70, yGround - 10, kLegendX + 130, yGround - 40,
	                      kLegendX + 200, yGround - 10});
	pGround->SetLineAttr(PS_SOLID, 0, kGround);
	SetText(NewUnit(UNIT2D_TEXT, kLayerText), kLegendX + 260, yGround, "地面线 Ground line", kText, TA_LEFT | TA_TOP);
}

std::vector<const char*> Scene2D::ShowIn(CComponent2DGraphView* pView) const
{
	std::vector<const char*> kitLayers(static_cast<size_t>(pView->GetGraphObjectCount()), "");
	for (const auto& pUnit : m_units)
	{
		pView->Add2DObject(pUnit.get());
		// The kit objects the unit has just become.
		kitLayers.resize(static_cast<size_t>(pView->GetGraphObjectCount()), LayerOf(pUnit.get()));
	}
	pView->Prepare2DData(m_dwEffectDivisor);
	return kitLayers;
}

namespace
{

// A length of nScreenPixels on screen, or of dPaperMm millimetres on paper,
// in pDC's logical units.
int SymbolLength(CDC* pDC, int nScreenPixels, double dPaperMm)
{
	int nDevice = nScreenPixels;
	if (pDC->IsPrinting())
		nDevice = static_cast<int>(dPaperMm * pDC->GetDeviceCaps(LOGPIXELSX) / 25.4);
	CSize size(nDevice, 0);
	pDC->DPtoLP(&size);
	return std::max<int>(1, std::abs(static_cast<int>(size.cx)));
}

// The length of the library's load arrows in pDC's logical units.
int LoadArrowLength(CDC* pDC)
{
	int nPixels = kLoadArrowPixels;
	if (pDC->IsPrinting())
		nPixels = pDC->GetDeviceCaps(LOGPIXELSX) * nPixels / 100;
	CSize size(nPixels, nPixels);
	pDC->DPtoLP(&size);
	return static_cast<int>(size.cx);
}

} // namespace

void Scene2D::PaintBackground(CDC* pDC) const
{
	// The library draws loads in dark blue, which does not read on the
	// black screen: the load scheme stands on a light panel (paper is light).
	if (pDC->IsPrinting())
		return;
	CRect rc = m_loadPanel;
	DxfLayer layer(pDC, kLayerLoads);
	CBrush brush(kLoadPanel);
	CPen pen(PS_SOLID, 0, kLoadPanel);
	CBrush* pOldBrush = pDC->SelectObject(&brush);
	CPen* pOldPen = pDC->SelectObject(&pen);
	pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom);
	pDC->SelectObject(pOldPen);
	pDC->SelectObject(pOldBrush);
}

void Scene2D::PaintHaunchWedges(CDC* pDC) const
{
	// The library draws a linearly varying load like a uniform one, with
	// its two end values; a wedge over its arrows and values, growing to
	// three fifths of the arrows' length at the full intensity, shows how
	// the load grows toward the pier.
	const int q = LoadArrowLength(pDC);
	const int nWedge = q * 3 / 5;
	DxfLayer layer(pDC, kLayerLoads);
	CPen pen(PS_SOLID, 0, pDC->IsPrinting() ? RGB(0, 0, 0) : RGB(0, 0, 255));
	CPen* pOldPen = pDC->SelectObject(&pen);
	// Over the arrows and their end values.
	const int yBase =
	    static_cast<int>(kHaunchRowY) + q + static_cast<int>(pDC->GetTextExtent("0", 1).cy) + SymbolLength(pDC, 3, 0.5);
	for (const Haunch& haunch : m_haunches)
	{
		const int x1 = static_cast<int>(haunch.x1), x2 = static_cast<int>(haunch.x2);
		const int y1 = yBase + static_cast<int>(nWedge * haunch.dShare1);
		const int y2 = yBase + static_cast<int>(nWedge * haunch.dShare2);
		pDC->MoveTo(x1, yBase);
		pDC->LineTo(x1, y1);
		pDC->LineTo(x2, y2);
		pDC->LineTo(x2, yBase);
	}
	pDC->SelectObject(pOldPen);
}

void Scene2D::PlaceVehicleArrow(CDC* pDC) const
{
	// The arrow's tip a line of text and a gap over the lane load's arrows,
	// so that its value, written under the tip, stands clear of them and of
	// their values: its base an arrow length higher, in this DC's logical
	// units.
	const int q = LoadArrowLength(pDC);
	const int nText = static_cast<int>(pDC->GetTextExtent("0", 1).cy);
	const double y = kLaneRowY + 2.0 * q + nText + SymbolLength(pDC, 3, 0.5);
	m_pVehicle->SetUnitLoad(0, m_dVehicleX, y, m_dVehicleX, y, 0.0, -m_dVehicleLoad, 0.0, 0.0);
}

void Scene2D::PaintPierMark(CDC* pDC, CDB2dUnit& mark) const
{
	// The pier's number in a circle, sized for the page on paper (the
	// library's own circle is 16 device pixels, under a millimetre there).
	const int nRadius = SymbolLength(pDC, 10, kPierMarkMm / 2);
	const int x = static_cast<int>(mark.m_dTextX);
	const int y = static_cast<int>(mark.m_dTextY);
	const COLORREF clr = pDC->IsPrinting() ? RGB(0, 0, 0) : kText;
	DxfLayer layer(pDC, kLayerStructure);
	CPen pen(PS_SOLID, 0, clr);
	CPen* pOldPen = pDC->SelectObject(&pen);
	CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(HOLLOW_BRUSH));
	pDC->Ellipse(x - nRadius, y + nRadius, x + nRadius, y - nRadius);
	const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
	const COLORREF clrOldText = pDC->SetTextColor(clr);
	pDC->TextOut(x, y - nRadius / 2, mark.m_strText);
	pDC->SetTextColor(clrOldText);
	pDC->SetTextAlign(nOldAlign);
	pDC->SelectObject(pOldBrush);
	pDC->SelectObject(pOldPen);
}

void Scene2D::Paint(CDC* pDC, CComponent2DGraphView* pView) const
{
	const bool bPrinting = pDC->IsPrinting() != FALSE;
	// Two device pixels (or about half a point on paper) for the girder.
	CSize sizeAxis(2, 2);
	if (bPrinting)
		sizeAxis = CSize(pDC->GetDeviceCaps(LOGPIXELSX) / 150, 0);
	pDC->DPtoLP(&sizeAxis);
	CPen penAxis(PS_SOLID, std::max(1, static_cast<int>(sizeAxis.cx)), bPrinting ? RGB(0, 0, 0) : kStructure);
	// On paper both diagrams are black: the shear is dashed.
	CPen penEffects[2];
	penEffects[kMomentPen].CreatePen(PS_SOLID, 0, bPrinting ? RGB(0, 0, 0) : kMoment);
	penEffects[kShearPen].CreatePen(bPrinting ? PS_DASH : PS_SOLID, 0, bPrinting ? RGB(0, 0, 0) : kShear);

	PlaceVehicleArrow(pDC);
	PaintHaunchWedges(pDC);
	for (const auto& pUnit : m_units)
	{
		const UNIT2DTYPE nType = pUnit->GetUnitType();
		// Lines, outlines, polylines and texts are the kit's objects.
		const bool bOwnDrawing =
		    nType == UNIT2D_SUPPORT || nType == UNIT2D_LOAD || (nType == UNIT2D_QUAD && pUnit->m_bFilled);
		if (!bOwnDrawing)
			continue;
		// The vehicle's value hangs under its tip, beside the arrowhead; at
		// its tip's top it would stand on the shaft.
		const UINT nAlign = pDC->GetTextAlign();
		if (pUnit.get() == m_pVehicle)
			pDC->SetTextAlign(kAlignBelow);
		DxfLayer layer(pDC, LayerOf(pUnit.get()));
		pUnit->Draw(pDC, &penAxis, penEffects, 2, pView);
		pDC->SetTextAlign(nAlign);
	}
	// Members read the effect scale from the view they are drawn with: the
	// shear band's from a view of its own, never shown.
	CEffectScaleView viewShear(m_dShearEffectScale);
	CPen penNoAxis(PS_NULL, 0, RGB(0, 0, 0));
	CFont fontElements;
	if (bPrinting)
	{
		LOGFONT lf;
		pDC->GetCurrentFont()->GetLogFont(&lf);
		lf.lfItalic = TRUE;
		fontElements.CreateFontIndirect(&lf);
	}
	const UINT nOldAlign = pDC->GetTextAlign();
	for (const PaintedMember& member : m_members)
	{
		pDC->SetTextAlign(member.nAlign);
		CComponent2DGraphView* pScaleView = member.nPen == kShearPen ? &viewShear : pView;
		DxfLayer layer(pDC, LayerOf(member.pUnit));
		CFont* pOldFont = bPrinting && member.bElementNumbers ? pDC->SelectObject(&fontElements) : NULL;
		member.pUnit->Draw(pDC, member.bElementNumbers ? &penNoAxis : &penAxis, &penEffects[member.nPen], 1,
		                   pScaleView);
		if (pOldFont)
			pDC->SelectObject(pOldFont);
	}
	pDC->SetTextAlign(nOldAlign);
	for (const LegendSample& sample : m_legendSamples)
	{
		DxfLayer layer(pDC, LayerOf(sample.pUnit));
		sample.pUnit->Draw(pDC, &penEffects[sample.nPen], NULL, pView);
	}
	for (const auto& pMark : m_pierMarks)
		PaintPierMark(pDC, *pMark);
}

} // namespace bridge
