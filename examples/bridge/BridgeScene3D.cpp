#include "BridgeScene3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <ziz/dc.h>
#include <ziz/numeric.h>

#include "BridgeDxf.h"
#include "BridgePalette.h"
#include "BridgeScaleView.h"
#include "BridgeText.h"
#include "Component2DGraphView.h"

namespace bridge
{

namespace
{

constexpr double kDeckZ = 0.6;                   // deck surface above the girder axes
constexpr double kBearingZ = -1.2;               // underside of the girders
constexpr double kLoadLineZ = 4.5;               // lane loads hang down from here onto the deck
constexpr double kNameOffset = 2.0;              // abutment and pier names, beyond the deck's near edge
constexpr COLORREF kMoment3D = RGB(0, 255, 255); // the member's own colour slot

// On paper every part is black: each is told by its line's weight and style,
// which the printer's options (ziz::PrintOptions) give the pens the units
// draw with, heaviest for the structure an engineer reads first.
struct PaperWeight
{
	const char* pszLayer;
	double dMm;
	int nStyle;
	const char* pszLegend; // UTF-8
};
constexpr PaperWeight kPaperWeights[] = {
    {kLayerStructure, 0.70, PS_SOLID, "\xE7\xBB\x93\xE6\x9E\x84 Structure"},                             // 结构
    {kLayerMoment, 0.35, PS_SOLID, "\xE5\xBC\xAF\xE7\x9F\xA9 Bending moment M"},                         // 弯矩
    {kLayerShear, 0.13, PS_DASH, "\xE5\x89\xAA\xE5\x8A\x9B Shear force V"},                              // 剪力
    {kLayerReactions, 0.50, PS_DASHDOT, "\xE6\x94\xAF\xE5\xBA\xA7\xE5\x8F\x8D\xE5\x8A\x9B Reactions R"}, // 支座反力
};
// Loads, and anything else, in the thinnest line.
constexpr double kPaperThinnestMm = 0.13;

ziz::PrintOptions PaperPens(const char* pszLayer)
{
	for (const PaperWeight& weight : kPaperWeights)
		if (std::strcmp(weight.pszLayer, pszLayer) == 0)
			return {weight.dMm, weight.nStyle};
	return {kPaperThinnestMm, PS_SOLID};
}

} // namespace

Scene3D::Scene3D(const BridgeModel& model, const BeamResult& girder)
{
	AddGirders(model, girder);
	AddDeckAndPiers(model);
	AddReactions(model, girder);
	AddLoads(model);

	// The view draws a value v at v / effect scale, the effect scale being
	// (r / 20) / divisor with r the range of all effect values.
	double dMax = 0, dMin = 0, dMaxAbs = 0;
	for (const auto& pUnit : m_units)
	{
		dMax = std::max(dMax, pUnit->GetMaxEffect());
		dMin = std::min(dMin, pUnit->GetMinEffect());
	}
	dMaxAbs = std::max(std::fabs(dMax), std::fabs(dMin));
	const double r = dMax * dMin > 0 ? dMaxAbs : dMax - dMin;
	m_dwEffectDivisor =
	    static_cast<DWORD>(std::max(1.0, std::round(kDiagramHeight * r / (20.0 * std::max(dMaxAbs, 1e-12)))));
	// The shear forces get a height of their own (drawn with their own
	// effect scale): under the moments' scale they would lie nearly flat.
	double dMaxShear = 0;
	for (const ElementForces& e : girder.elements)
		dMaxShear = std::max({dMaxShear, std::fabs(e.v1), std::fabs(e.v2)});
	m_dShearEffectScale = std::max(dMaxShear, 1e-12) / kShearHeight;
	m_dCenterX = model.Length() / 2;
	m_dCenterZ = (kLoadLineZ - model.dPierHeight) / 2;
}

Scene3D::~Scene3D() = default;

CDB3dUnit* Scene3D::NewUnit(UNIT3DTYPE nType, const char* pszLayer)
{
	m_units.push_back(std::make_unique<CDB3dUnit>());
	m_units.back()->m_nUnitType = nType;
	m_layers.push_back(pszLayer);
	return m_units.back().get();
}

void Scene3D::AddGirders(const BridgeModel& model, const BeamResult& girder)
{
	const double yGirders[] = {-model.dGirderSpacing / 2, model.dGirderSpacing / 2};
	const std::vector<double> supports = model.Supports();
	const std::vector<double> sagging = girder.SpanPeaks();
	DWORD dwUnit = 1;
	for (double y : yGirders)
	{
		const DWORD dwFirstNode = dwUnit + (y > 0 ? 1 : 0);
		for (size_t i = 0; i < girder.elements.size(); ++i)
		{
			const ElementForces& e = girder.elements[i];

			// Moments as offsets toward the tension side: sagging down.
			CDB3dUnit* pMember = NewUnit(UNIT3D_MEMBER, kLayerMoment);
			pMember->SetUnitCoord(e.x1, y, 0.0, e.x2, y, 0.0);
			CArray<double, double> arrL, arrR;
			CArray<int, int> arrType;
			arrL.Add(0.0);
			arrL.Add(0.0);
			arrL.Add(-e.m1);
			arrR.Add(0.0);
			arrR.Add(0.0);
			arrR.Add(-e.m2);
			arrType.Add(2); // the z offset is the printed value
			pMember->SetUnitEffect(arrL, arrR, arrType, TRUE);
			pMember->AddEffectColor(kMoment3D, TRUE);
			pMember->m_dValueFactor = -1.0; // print the moment, not its offset
			// Values over the piers and at the largest sagging moment of
			// each span, on the nearer girder only.
			const bool bOverPier = std::any_of(supports.begin() + 1, supports.end() - 1,
			                                   [&](double s) { return std::fabs(s - e.x2) < 1e-6; });
			const bool bSagging =
			    std::any_of(sagging.begin(), sagging.end(), [&](double s) { return std::fabs(s - e.x2) < 1e-6; });
			pMember->m_bDrawER = y < 0 && (bOverPier || bSagging);
			pMember->m_bDrawEL = FALSE;
			pMember->SetUnitNumber(dwUnit, dwFirstNode + 2 * i, dwFirstNode + 2 * i + 2);
			pMember->m_bDrawK = y < 0;
			++dwUnit;

			// Shear as signed ordinates, positive up.
			CDB3dUnit* pShear = NewUnit(UNIT3D_ORDINATEMEMBER, kLayerShear);
			pShear->SetUnitCoord(e.x1, y, 0.0, e.x2, y, 0.0);
			CArray<double, double> arrVL, arrVR;
			CArray<int, int> arrVType;
			arrVL.Add(e.v1);
			arrVR.Add(e.v2);
			arrVType.Add(2); // ordinate form, both ends on the positive side
			pShear->SetUnitEffect(arrVL, arrVR, arrVType, TRUE);
		}
	}
}

void Scene3D::AddDeckAndPiers(const BridgeModel& model)
{
	const std::vector<double> supports = model.Supports();
	const double yEdge = model.dDeckWidth / 2;
	for (size_t i = 0; i + 1 < supports.size(); ++i)
	{
		CDB3dUnit* pDeck = NewUnit(UNIT3D_QUAD, kLayerStructure);
		double corners[4][3] = {{supports[i], -yEdge, kDeckZ},
		                        {supports[i + 1], -yEdge, kDeckZ},
		                        {supports[i + 1], yEdge, kDeckZ},
		                        {supports[i], yEdge, kDeckZ}};
		pDeck->SetUnitCoord(corners);
		pDeck->SetUnitNumber(static_cast<DWORD>(i + 1), 0, 0);
		pDeck->m_bDrawK = TRUE; // the span number in the middle of its deck
	}

	for (size_t i = 0; i < supports.size(); ++i)
	{
		const double x = supports[i];
		const bool bPier = i > 0 && i + 1 < supports.size();
		const double zFoot = bPier ? -model.dPierHeight : -model.dAbutmentHeight;
		for (double y : {-model.dGirderSpacing / 2, model.dGirderSpacing / 2})
		{
			CDB3dUnit* pColumn = NewUnit(UNIT3D_LINE, kLayerStructure);
			pColumn->SetUnitCoord(x, y, kBearingZ, x, y, zFoot);
			pColumn->m_clrLine = kStructure;
			CDB3dUnit* pSupport = NewUnit(UNIT3D_SUPPORT, kLayerStructure);
			pSupport->SetUnitCoord(x, y, kBearingZ);
		}
		// Cap beam (or abutment seat) across both columns, named beside its
		// near end, off the deck: a line's own text would sit on the line.
		CDB3dUnit* pCap = NewUnit(UNIT3D_LINE, kLayerStructure);
		pCap->SetUnitCoord(x, -yEdge, kBearingZ, x, yEdge, kBearingZ);
		pCap->m_clrLine = kSupport;
		// A line of no length draws only its text, at its point.
		CDB3dUnit* pName = NewUnit(UNIT3D_LINE, kLayerText);
		const double yName = -yEdge - kNameOffset;
		pName->SetUnitCoord(x, yName, kBearingZ, x, yName, kBearingZ);
		pName->m_strLineText.Format(bPier ? "P%d" : "A%d", static_cast<int>(bPier ? i : (i == 0 ? 1 : 2)));
		pName->m_bDrawLineText = TRUE;
		pName->m_clrText = kText;
	}

	// The valley along the bridge's centre line.
	CDB3dUnit* pGround = NewUnit(UNIT3D_POLYLINE, kLayerStructure);
	CArray<double, double> arrX, arrY, arrZ;
	const double dLength = model.Length();
	const double profile[][2] = {{-5, -model.dAbutmentHeight},
	                             {2, -model.dAbutmentHeight},
	                             {12, -model.dPierHeight},
	                             {dLength - 12, -model.dPierHeight},
	                             {dLength - 2, -model.dAbutmentHeight},
	                             {dLength + 5, -model.dAbutmentHeight}};
	for (const auto& p : profile)
	{
		arrX.Add(p[0]);
		arrY.Add(0.0);
		arrZ.Add(p[1]);
	}
	pGround->SetUnitCoord(arrX, arrY, arrZ);
}

void Scene3D::AddReactions(const BridgeModel& model, const BeamResult& girder)
{
	// One bar per bearing under the near girder, standing on the foot of
	// the support: the reaction pushes up, and its value prints positive.
	const std::vector<double> supports = model.Supports();
	const double y = -model.dGirderSpacing / 2;
	for (size_t i = 0; i < supports.size(); ++i)
	{
		const bool bPier = i > 0 && i + 1 < supports.size();
		const double zFoot = bPier ? -model.dPierHeight : -model.dAbutmentHeight;
		CDB3dUnit* pBar = NewUnit(UNIT3D_BAR, kLayerReactions);
		pBar->SetUnitCoord(supports[i], y, zFoot, supports[i], y, zFoot);
		CArray<double, double> arrL, arrR;
		CArray<int, int> arrType;
		for (double d : {0.0, 0.0, girder.reactions[i]})
			arrL.Add(0.0), arrR.Add(d);
		arrType.Add(2);
		pBar->SetUnitEffect(arrL, arrR, arrType, TRUE);
		pBar->m_bDrawEL = TRUE;
	}
}

void Scene3D::AddLoads(const BridgeModel& model)
{
	// Lane load along both girders and the vehicle at mid-span; arrows
	// point down onto the deck.
	for (double y : {-model.dGirderSpacing / 2, model.dGirderSpacing / 2})
	{
		NewUnit(UNIT3D_LOAD, kLayerLoads)
		    ->SetUnitLoad(1, 0.0, y, kLoadLineZ, model.Length(), y, kLoadLineZ, 0.0, 0.0, -model.dLaneLoad, 0.0, 0.0,
		                  0.0, 0.0);
		NewUnit(UNIT3D_LOAD, kLayerLoads)
		    ->SetUnitLoad(0, model.dVehicleAt, y, kLoadLineZ + 1.5, model.dVehicleAt, y, kLoadLineZ + 1.5, 0.0, 0.0,
		                  -model.dVehicleLoad, 0.0, 0.0, 0.0, 0.0);
	}
}

void Scene3D::ShowIn(CComponent2DGraphView* pView) const
{
	for (const auto& pUnit : m_units)
		pView->Add3DObject(pUnit.get());
	pView->Prepare3DData(m_dwEffectDivisor);
	// The foot of a value bar is a y of its own, outside the fitted points:
	// put it at the bar's fitted position.
	for (const auto& pUnit : m_units)
		if (pUnit->GetUnitType() == UNIT3D_BAR)
			pUnit->m_dBarBaseY = pUnit->m_dY2;
	pView->SetReference(m_dCenterX, 0.0, m_dCenterZ, kStartAngleX, kStartAngleY, kStartAngleZ);
	pView->Draw3DBridge();
	pView->SetUnitRect();
}

void Scene3D::Paint(CDC* pDC, CComponent2DGraphView* pView) const
{
	const bool bPrinting = pDC->IsPrinting() != FALSE;
	CPen penAxis(PS_SOLID, 0, bPrinting ? RGB(0, 0, 0) : kStructure);
	CEffectScaleView viewShear(m_dShearEffectScale);
	ziz::PrintOptions optionsBefore;
	ziz::GetPrintOptions(pDC->m_hDC, &optionsBefore);
	for (size_t i = 0; i < m_units.size(); ++i)
	{
		const auto& pUnit = m_units[i];
		const bool bShear = pUnit->m_nUnitType == UNIT3D_ORDINATEMEMBER;
		DxfLayer layer(pDC, m_layers[i]);
		if (bPrinting)
			ziz::SetPrintOptions(pDC->m_hDC, PaperPens(m_layers[i]));
		pUnit->Draw(pDC, &penAxis, NULL, NULL, bShear ? &viewShear : pView);
	}
	if (bPrinting)
		ziz::SetPrintOptions(pDC->m_hDC, optionsBefore);
}

void Scene3D::PaintPaperLegend(CDC* pDC, CPoint ptTopLeft) const
{
	// One row per part: a line drawn as its units' lines are, then what it is.
	const double dDotsPerMm = pDC->GetDeviceCaps(LOGPIXELSX) / 25.4;
	const int nRow = ziz::DoubleToInt(5 * dDotsPerMm);
	const int nSample = ziz::DoubleToInt(15 * dDotsPerMm);
	CFont font;
	font.CreatePointFont(90, "Arial", pDC);
	CFont* pOldFont = pDC->SelectObject(&font);
	const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_BASELINE);
	const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
	const COLORREF clrOld = pDC->SetTextColor(RGB(0, 0, 0));
	ziz::PrintOptions optionsBefore;
	ziz::GetPrintOptions(pDC->m_hDC, &optionsBefore);
	CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
	int y = ptTopLeft.y;
	for (const PaperWeight& weight : kPaperWeights)
	{
		DxfLayer layer(pDC, weight.pszLayer);
		ziz::SetPrintOptions(pDC->m_hDC, PaperPens(weight.pszLayer));
		CPen* pOldPen = pDC->SelectObject(&pen);
		const int yLine = y - ziz::DoubleToInt(1.2 * dDotsPerMm);
		pDC->MoveTo(ptTopLeft.x, yLine);
		pDC->LineTo(ptTopLeft.x + nSample, yLine);
		pDC->SelectObject(pOldPen);
		ziz::SetPrintOptions(pDC->m_hDC, optionsBefore);
		char szWeight[32];
		std::snprintf(szWeight, sizeof szWeight, "  %.2f mm", weight.dMm);
		pDC->TextOut(ptTopLeft.x + nSample + ziz::DoubleToInt(3 * dDotsPerMm), y,
		             AnsiText(weight.pszLegend) + szWeight);
		y += nRow;
	}
	pDC->SetTextColor(clrOld);
	pDC->SetBkMode(nOldBkMode);
	pDC->SetTextAlign(nOldAlign);
	pDC->SelectObject(pOldFont);
}

} // namespace bridge
