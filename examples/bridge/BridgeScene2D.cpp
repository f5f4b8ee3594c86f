#include "BridgeScene2D.h"

#include <algorithm>
#include <cmath>

#include "BridgePalette.h"
#include "BridgeText.h"
#include "Component2DGraphView.h"

namespace bridge
{

namespace
{

// Layout of the drawing, in drawing units (y up, the frame centred on 0).
constexpr double kBridgeWidth = 4400.0;    // abutment to abutment
constexpr double kSelfWeightRowY = 1150.0; // load scheme rows
constexpr double kHaunchRowY = 870.0;
constexpr double kLaneRowY = 590.0;
// Captions hang under the left end of their row, clear of the value
// labels above the arrows.
constexpr double kRowCaptionGap = 20.0;
constexpr double kBearingHeight = 60.0;
constexpr double kBearingHalfWidth = 35.0;
constexpr double kPierHalfWidth = 44.0;
constexpr double kLegendY = -950.0;
// The library draws load arrows this many pixels long (hundredths of an
// inch on paper), whatever the zoom.
constexpr int kLoadArrowPixels = 20;

constexpr UINT kAlignAbove = TA_LEFT | TA_BOTTOM;
constexpr UINT kAlignBelow = TA_LEFT | TA_TOP;
constexpr UINT kAlignBelowCentred = TA_CENTER | TA_TOP;
constexpr UINT kAlignAboveCentred = TA_CENTER | TA_BOTTOM;

// Node and element numbers stand this high above the girder (a line of
// text on paper, where texts are largest against the drawing).
constexpr double kNumberClearance = 70.0;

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
	AddStructure(model);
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
	return kGirderY + m_dScale * yModel;
}

CDB2dUnit* Scene2D::NewUnit(UNIT2DTYPE nType)
{
	m_units.push_back(std::make_unique<CDB2dUnit>());
	CDB2dUnit* pUnit = m_units.back().get();
	pUnit->SetUnitType(nType);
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
	CDB2dUnit* pFrame = NewUnit(UNIT2D_QUAD);
	SetQuad(pFrame, -kFrameWidth / 2, -kFrameHeight / 2, kFrameWidth / 2, kFrameHeight / 2);
	pFrame->SetLineAttr(PS_SOLID, 0, kStructure);

	const double xLeft = -kFrameWidth / 2 + 60;
	SetText(NewUnit(UNIT2D_TEXT), xLeft, kFrameHeight / 2 - 50,
	        "三跨连续梁桥 30 m + 40 m + 30 m    Three-span continuous girder bridge", kTitle, TA_LEFT | TA_TOP);
	SetText(NewUnit(UNIT2D_TEXT), xLeft, kFrameHeight / 2 - 140,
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
		CDB2dUnit* pRow = NewUnit(UNIT2D_LINE);
		pRow->SetUnitCoord(x0, y, x1, y);
		pRow->SetLineAttr(PS_DOT, 0, kStructure);
	}

	CString str;
	str.Format(AnsiText("自重 Self-weight  g = %.1f kN/m"), model.dSelfWeight);
	NewUnit(UNIT2D_TEXT)->SetTextAttr(x0, kSelfWeightRowY - kRowCaptionGap, str, kText, kAlignBelow);
	for (size_t i = 0; i + 1 < supports.size(); ++i)
		NewUnit(UNIT2D_LOAD)
		    ->SetUnitLoad(1, ToDrawingX(supports[i]), kSelfWeightRowY, ToDrawingX(supports[i + 1]), kSelfWeightRowY,
		                  0.0, -model.dSelfWeight, 0.0, 0.0);

	str.Format(AnsiText("梁腋自重 Haunch weight  0 ... %.1f kN/m over %.1f m at each pier"), model.dHaunchWeight,
	           model.dHaunchLength);
	NewUnit(UNIT2D_TEXT)->SetTextAttr(x0, kHaunchRowY - kRowCaptionGap, str, kText, kAlignBelow);
	for (const DistributedLoad& load : SelfWeightLoads(model).distributed)
	{
		if (load.q1 == load.q2)
			continue; // the uniform part is the row above
		NewUnit(UNIT2D_LOAD)
		    ->SetUnitLoad(2, ToDrawingX(load.x1), kHaunchRowY, ToDrawingX(load.x2), kHaunchRowY, 0.0, -load.q1, 0.0,
		                  -load.q2);
	}

	str.Format(AnsiText("车道荷载 Lane load  q = %.1f kN/m,  P = %.0f kN at x = %.0f m"), model.dLaneLoad,
	           model.dVehicleLoad, model.dVehicleAt);
	NewUnit(UNIT2D_TEXT)->SetTextAttr(x0, kLaneRowY - kRowCaptionGap, str, kText, kAlignBelow);
	// One load per span, the span under the vehicle cut at the vehicle: the
	// library draws four arrows a load and writes its value in the middle,
	// so this gives arrows at every third of a span and keeps the value
	// labels away from the vehicle's.
	std::vector<double> cuts = supports;
	cuts.push_back(model.dVehicleAt);
	std::sort(cuts.begin(), cuts.end());
	for (size_t i = 0; i + 1 < cuts.size(); ++i)
		if (cuts[i + 1] - cuts[i] > 1e-6)
			NewUnit(UNIT2D_LOAD)
			    ->SetUnitLoad(1, ToDrawingX(cuts[i]), kLaneRowY, ToDrawingX(cuts[i + 1]), kLaneRowY, 0.0,
			                  -model.dLaneLoad, 0.0, 0.0);
	// The vehicle's arrow stands on the lane load's arrows; its height
	// depends on the DC, so Paint places it.
	m_pVehicle = NewUnit(UNIT2D_LOAD);
	m_dVehicleX = ToDrawingX(model.dVehicleAt);
	m_dVehicleLoad = model.dVehicleLoad;
	m_pVehicle->SetUnitLoad(0, m_dVehicleX, kLaneRowY, m_dVehicleX, kLaneRowY, 0.0, -m_dVehicleLoad, 0.0, 0.0);
}

void Scene2D::AddStructure(const BridgeModel& model)
{
	const std::vector<double> supports = model.Supports();
	const double yBearing = kGirderY - kBearingHeight;
	const double yFooting = ToDrawingY(-model.dPierHeight);
	const double yAbutment = ToDrawingY(-model.dAbutmentHeight);

	for (size_t i = 0; i < supports.size(); ++i)
	{
		const double x = ToDrawingX(supports[i]);
		CDB2dUnit* pSupport = NewUnit(UNIT2D_SUPPORT);
		pSupport->SetUnitCoord(x, kGirderY);

		// Bearing: a triangle under the girder.
		CDB2dUnit* pBearing = NewUnit(UNIT2D_POLYLINE);
		SetPolyline(pBearing,
		            {x, kGirderY, x - kBearingHalfWidth, yBearing, x + kBearingHalfWidth, yBearing, x, kGirderY});
		pBearing->SetLineAttr(PS_SOLID, 0, kSupport);

		const bool bPier = i > 0 && i + 1 < supports.size();
		CDB2dUnit* pBody = NewUnit(UNIT2D_QUAD);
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
			NewUnit(UNIT2D_TEXT)
			    ->SetTextAttr(ToDrawingX((supports[i] + supports[i + 1]) / 2), yFooting - 90, strSpan, kText,
			                  kAlignBelowCentred);
		}
	}

	// The valley the bridge crosses.
	const double xL = ToDrawingX(0), xR = ToDrawingX(model.Length());
	CDB2dUnit* pGround = NewUnit(UNIT2D_POLYLINE);
	SetPolyline(pGround, {-kFrameWidth / 2 + 20, yAbutment, xL + 2 * kPierHalfWidth, yAbutment, xL + 500, yFooting,
	                      xR - 500, yFooting, xR - 2 * kPierHalfWidth, yAbutment, kFrameWidth / 2 - 20, yAbutment});
	pGround->SetLineAttr(PS_SOLID, 0, kGround);
}

CDB2dUnit* Scene2D::NewMember(double x1, double x2, int nPen, UINT nAlign)
{
	CDB2dUnit* pMember = NewUnit(UNIT2D_MEMBER);
	pMember->SetUnitCoord(ToDrawingX(x1), kGirderY, ToDrawingX(x2), kGirderY);
	m_members.push_back({pMember, nPen, nAlign});
	return pMember;
}

void Scene2D::AddGirder(const BridgeModel& model, const BeamResult& girder)
{
	// Every element shows its number and the numbers of its end nodes. The
	// moments are labelled over the piers and at the largest sagging moment
	// of each span; the shear forces at both sides of every support and of
	// the vehicle.
	const std::vector<double> supports = model.Supports();
	auto isAt = [](const std::vector<double>& xs, double x) {
		return std::any_of(xs.begin(), xs.end(), [x](double s) { return std::fabs(s - x) < 1e-6; });
	};
	const std::vector<double> piers(supports.begin() + 1, supports.end() - 1);
	const std::vector<double> sagging = girder.SpanPeaks();
	std::vector<double> shearCuts = supports;
	shearCuts.push_back(model.dVehicleAt);

	double dMaxAbs = 0, dMaxE = -1e300, dMinE = 1e300;
	for (const ElementForces& e : girder.elements)
		for (double v : {e.m1, e.m2, e.v1, e.v2})
		{
			dMaxAbs = std::max(dMaxAbs, std::fabs(v));
			dMaxE = std::max(dMaxE, v);
			dMinE = std::min(dMinE, v);
		}
	// About how far from the girder a value is drawn, drawing units per kN.
	const double dDrawingPerValue = kDiagramHeight / std::max(dMaxAbs, 1e-12);

	DWORD dwUnit = 1;
	for (const ElementForces& e : girder.elements)
	{
		CDB2dUnit* pNumbers = NewMember(e.x1, e.x2, kMomentPen, kAlignAbove);
		pNumbers->SetUnitNumber(dwUnit, dwUnit, dwUnit + 1, 1, 0, 1);
		++dwUnit;

		// Moments on the tension side (sagging below the girder), their
		// values centred over or under the diagram's point.
		const bool bHogging = isAt(piers, e.x2);
		CDB2dUnit* pMoment = NewMember(e.x1, e.x2, kMomentPen, bHogging ? kAlignAboveCentred : kAlignBelowCentred);
		SetDiagram(pMoment, e.m1, e.m2, DiagramCode(true));
		pMoment->SetERDrawFlag(bHogging || isAt(sagging, e.x2));

		// Shear positive above the girder. A value beside a node is written
		// on its own side of the node, at the girder's ends outward; above
		// its point only where that clears the node numbers on the girder.
		const bool bLeftEnd = isAt(shearCuts, e.x1);
		const bool bRightEnd = isAt(shearCuts, e.x2);
		const double dShown = bRightEnd ? e.v2 : e.v1;
		const bool bTextLeft = bRightEnd ? e.x2 < model.Length() - 1e-6 : e.x1 < 1e-6;
		const bool bAbove = dShown * dDrawingPerValue > kNumberClearance;
		const UINT nAlign = (bTextLeft ? TA_RIGHT : TA_LEFT) | (bAbove ? TA_BOTTOM : TA_TOP);
		CDB2dUnit* pShear = NewMember(e.x1, e.x2, kShearPen, nAlign);
		SetDiagram(pShear, e.v1, e.v2, DiagramCode(false));
		pShear->SetELDrawFlag(bLeftEnd && !bRightEnd);
		pShear->SetERDrawFlag(bRightEnd);
	}

	// The view draws a value v at v / effect scale from its member, with
	// the effect scale (r / 20) / divisor and r the range of all values (or
	// the larger magnitude when they share a sign).
	const double r = dMaxE * dMinE > 0 ? std::max(std::fabs(dMaxE), std::fabs(dMinE)) : dMaxE - dMinE;
	const double dDivisor = kDiagramHeight * r / (20.0 * std::max(dMaxAbs, 1e-12));
	m_dwEffectDivisor = static_cast<DWORD>(std::max(1.0, std::round(dDivisor)));
}

void Scene2D::AddLegend()
{
	const double x = -kFrameWidth / 2 + 100;
	struct Entry
	{
		COLORREF clr;
		const char* pszText;
	};
	const Entry entries[] = {
	    {kMoment, "弯矩 Bending moment M (kN·m), drawn on the tension side"},
	    {kShear, "剪力 Shear force V (kN), positive above the girder"},
	};
	double y = kLegendY;
	for (const Entry& entry : entries)
	{
		CDB2dUnit* pSwatch = NewUnit(UNIT2D_QUAD);
		SetQuad(pSwatch, x, y - 50, x + 200, y);
		pSwatch->SetLineAttr(PS_SOLID, 0, entry.clr);
		pSwatch->EnableFilled(1);
		SetText(NewUnit(UNIT2D_TEXT), x + 260, y, entry.pszText, kText, TA_LEFT | TA_TOP);
		y -= 120;
	}
	// A sample of the ground line.
	CDB2dUnit* pGround = NewUnit(UNIT2D_POLYLINE);
	SetPolyline(pGround, {x, y - 40, x + 70, y - 10, x + 130, y - 40, x + 200, y - 10});
	pGround->SetLineAttr(PS_SOLID, 0, kGround);
	SetText(NewUnit(UNIT2D_TEXT), x + 260, y, "地面线 Ground line", kText, TA_LEFT | TA_TOP);
}

void Scene2D::ShowIn(CComponent2DGraphView* pView) const
{
	for (const auto& pUnit : m_units)
		pView->Add2DObject(pUnit.get());
	pView->Prepare2DData(m_dwEffectDivisor);
}

void Scene2D::PlaceVehicleArrow(CDC* pDC) const
{
	// The arrow's tip on the top of the lane load's arrows: its base two
	// arrow lengths above the row, in this DC's logical units.
	int nPixels = kLoadArrowPixels;
	if (pDC->IsPrinting())
		nPixels = pDC->GetDeviceCaps(LOGPIXELSX) * nPixels / 100;
	CSize size(nPixels, nPixels);
	pDC->DPtoLP(&size);
	const double y = kLaneRowY + 2.0 * size.cx;
	m_pVehicle->SetUnitLoad(0, m_dVehicleX, y, m_dVehicleX, y, 0.0, -m_dVehicleLoad, 0.0, 0.0);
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
	CPen penEffects[2];
	penEffects[kMomentPen].CreatePen(PS_SOLID, 0, bPrinting ? RGB(0, 0, 0) : kMoment);
	penEffects[kShearPen].CreatePen(PS_SOLID, 0, bPrinting ? RGB(0, 0, 0) : kShear);

	PlaceVehicleArrow(pDC);
	for (const auto& pUnit : m_units)
	{
		const UNIT2DTYPE nType = pUnit->GetUnitType();
		// Lines, outlines, polylines and texts are the kit's objects.
		const bool bOwnDrawing =
		    nType == UNIT2D_SUPPORT || nType == UNIT2D_LOAD || (nType == UNIT2D_QUAD && pUnit->m_bFilled);
		if (bOwnDrawing)
			pUnit->Draw(pDC, &penAxis, penEffects, 2, pView);
	}
	const UINT nOldAlign = pDC->GetTextAlign();
	for (const PaintedMember& member : m_members)
	{
		pDC->SetTextAlign(member.nAlign);
		member.pUnit->Draw(pDC, &penAxis, &penEffects[member.nPen], 1, pView);
	}
	pDC->SetTextAlign(nOldAlign);
	for (const auto& pMark : m_pierMarks)
		pMark->Draw(pDC, NULL, NULL, pView);
}

} // namespace bridge
