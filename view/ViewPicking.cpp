// CComponent2DGraphView: hit tests through the picking index, and the value
// probe that reads a member's diagrams at the station under the pointer.
#include "Component2DGraphView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "DB2dUnit.h"
#include "DB3dUnit.h"
#include "ViewPickState.h"

namespace
{
// The index reaches this far beyond the client area, and no tolerance
// further.
const int kGridMarginPixels = 64;
// In 3D, units this much farther than the nearest still compete by depth.
const double kDepthBandPixels = 2.0;

// Supports and concentrated loads stand on member ends, where a member is
// as near: within this many pixels of their point they come first.
const double kPointPixels = 3.0;

// Which units a hit test prefers: a support or load at its point, then
// members, then the rest. dDistance says whether a point is near enough.
enum PICKTIER
{
	PICKTIER_POINT = 0,
	PICKTIER_MEMBER = 1,
	PICKTIER_OTHER = 2
};

PICKTIER TierOf(const CPickPrimitive& prim, double dDistance)
{
	if (prim.nKind == VIEWHIT_MEMBER)
		return PICKTIER_MEMBER;
	const bool bPoint = prim.x1 == prim.x2 && prim.y1 == prim.y2 && prim.fRadius == 0.0f;
	if (bPoint && (prim.nKind == VIEWHIT_SUPPORT || prim.nKind == VIEWHIT_LOAD) && dDistance <= kPointPixels)
		return PICKTIER_POINT;
	return PICKTIER_OTHER;
}

// The number text the units print their values with.
CString ValueText(double dValue)
{
	CString str;
	str.Format("%.3f", dValue);
	return str;
}

// Value i of a stored array, or NaN where the array ends.
double ValueAt(const CArray<double, double>& arr, INT_PTR i)
{
	return i >= 0 && i < arr.GetSize() ? arr.GetAt(i) : std::numeric_limits<double>::quiet_NaN();
}

double Interpolate(double dStart, double dEnd, double dStation)
{
	return dStart + (dEnd - dStart) * dStation;
}
} // namespace

void CComponent2DGraphView::InvalidatePickIndex()
{
	m_pPickState->m_bIndexValid = false;
}

void CComponent2DGraphView::UpdatePickIndex()
{
	CViewPickState& state = *m_pPickState;
	CClientDC dc(this);
	OnPrepareDC(&dc, NULL);

	CViewPickState::CKey key;
	key.map = CPickMapping::FromDC(&dc);
	if (GetSafeHwnd() != NULL)
		GetClientRect(&key.rcClient);
	key.b3D = m_b3D != 0 ? 1 : 0;
	key.nUnits = key.b3D ? m_arr3DUnits.GetSize() : m_arr2DUnits.GetSize();
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			key.dTransform[4 * r + c] = m_matTransform.m_dMatrix[r][c];
	key.bLabels = m_bLabel != 0 ? 1 : 0;
	if (state.m_bIndexValid && key == state.m_key)
		return;

	std::vector<CPickPrimitive> arrPrimitives;
	arrPrimitives.reserve(static_cast<std::size_t>(key.nUnits));
	if (key.b3D)
		for (INT_PTR i = 0; i < key.nUnits; ++i)
			ProjectPickUnit(m_arr3DUnits.GetAt(i), i, key.map, arrPrimitives);
	else
		for (INT_PTR i = 0; i < key.nUnits; ++i)
			ProjectPickUnit(m_arr2DUnits.GetAt(i), i, key.map, key.bLabels != 0, arrPrimitives);
	CRect rcArea = key.rcClient;
	rcArea.InflateRect(kGridMarginPixels, kGridMarginPixels);
	state.m_grid.Build(std::move(arrPrimitives), rcArea);
	state.m_key = key;
	state.m_bIndexValid = true;
}

BOOL CComponent2DGraphView::HitTest(CPoint ptClient, VIEWHITINFO* pHit, int nTolerance)
{
	VIEWHITINFO hit = {};
	hit.nKind = VIEWHIT_NONE;
	hit.nIndex = -1;
	UpdatePickIndex();
	const CViewPickState& state = *m_pPickState;
	const bool b3D = state.m_key.b3D != 0;
	const double dTolerance = std::clamp(nTolerance, 0, kGridMarginPixels);
	const double x = ptClient.x, y = ptClient.y;

	// First the best tier within reach and its nearest distance, then the
	// winner among the units of that tier near it.
	double dNearest = std::numeric_limits<double>::infinity();
	int nTier = PICKTIER_OTHER + 1;
	state.m_grid.Visit(x, y, dTolerance, [&](const CPickPrimitive& prim) {
		double t;
		const double d = PickDistance(prim, x, y, t);
		if (d > dTolerance)
			return;
		const int nPrimTier = TierOf(prim, d);
		if (nPrimTier < nTier)
		{
			nTier = nPrimTier;
			dNearest = d;
		}
		else if (nPrimTier == nTier)
			dNearest = std::min(dNearest, d);
	});
	if (!std::isfinite(dNearest))
	{
		if (pHit != NULL)
			*pHit = hit;
		return FALSE;
	}

	// 2D: the nearest, and of equals the one listed last (drawn on top).
	// 3D: of those within the depth band, the nearest to the viewer.
	const CPickPrimitive* pBest = NULL;
	double dBestDistance = 0, dBestStation = 0, dBestDepth = 0;
	state.m_grid.Visit(x, y, dTolerance, [&](const CPickPrimitive& prim) {
		double t;
		const double d = PickDistance(prim, x, y, t);
		if (d > dTolerance || TierOf(prim, d) != nTier)
			return;
		const double dDepth = prim.z1 + (static_cast<double>(prim.z2) - prim.z1) * t;
		bool bBetter;
		if (b3D)
		{
			if (d > dNearest + kDepthBandPixels)
				return;
			bBetter =
			    pBest == NULL || dDepth > dBestDepth ||
			    (dDepth == dBestDepth && (d < dBestDistance || (d == dBestDistance && prim.nUnit > pBest->nUnit)));
		}
		else
		{
			if (d > dNearest)
				return;
			bBetter = pBest == NULL || d < dBestDistance || (d == dBestDistance && prim.nUnit > pBest->nUnit);
		}
		if (bBetter)
		{
			pBest = &prim;
			dBestDistance = d;
			dBestStation = t;
			dBestDepth = dDepth;
		}
	});

	hit.nKind = pBest->nKind;
	hit.b3D = b3D ? TRUE : FALSE;
	hit.nIndex = pBest->nUnit;
	hit.dDistance = dBestDistance;
	hit.dDepth = b3D ? dBestDepth : 0.0;
	const double t = dBestStation;
	hit.ptClient = PickPixel(pBest->x1 + (static_cast<double>(pBest->x2) - pBest->x1) * t,
	                         pBest->y1 + (static_cast<double>(pBest->y2) - pBest->y1) * t);
	// The station along the device segment is the station along the member:
	// both mappings (and the parallel projection) keep ratios along a line.
	if (b3D)
	{
		const CDB3dUnit* pUnit = m_arr3DUnits.GetAt(hit.nIndex);
		hit.dwUnitNo = pUnit->m_dwUnitNo;
		if (hit.nKind == VIEWHIT_MEMBER)
		{
			hit.dStation = t;
			hit.dAxisX = Interpolate(pUnit->m_dX1, pUnit->m_dX2, t);
			hit.dAxisY = Interpolate(pUnit->m_dY1, pUnit->m_dY2, t);
			hit.dAxisZ = Interpolate(pUnit->m_dZ1, pUnit->m_dZ2, t);
		}
	}
	else
	{
		const CDB2dUnit* pUnit = m_arr2DUnits.GetAt(hit.nIndex);
		hit.dwUnitNo = pUnit->m_dwUnitNo;
		if (hit.nKind == VIEWHIT_MEMBER)
		{
			hit.dStation = t;
			hit.dAxisX = Interpolate(pUnit->m_dX1, pUnit->m_dX2, t);
			hit.dAxisY = Interpolate(pUnit->m_dY1, pUnit->m_dY2, t);
		}
	}
	if (pHit != NULL)
		*pHit = hit;
	return TRUE;
}

// ---- The value probe -----------------------------------------------------------

void CComponent2DGraphView::SetProbe(BOOL bProbe)
{
	CViewPickState& state = *m_pPickState;
	state.m_bProbe = bProbe ? TRUE : FALSE;
	if (!state.m_bProbe && !state.m_strProbe.IsEmpty())
	{
		state.m_strProbe.Empty();
		if (GetSafeHwnd() != NULL && !state.m_rcTip.IsRectEmpty())
			InvalidateRect(&state.m_rcTip, FALSE);
		state.m_rcTip.SetRectEmpty();
	}
}

BOOL CComponent2DGraphView::IsProbe() const
{
	return m_pPickState->m_bProbe;
}

const CString& CComponent2DGraphView::GetProbeText() const
{
	return m_pPickState->m_strProbe;
}

void CComponent2DGraphView::SetProbeText(VIEWHITKIND nKind, int nValue, LPCTSTR lpszName, LPCTSTR lpszUnit)
{
	const CString strName(lpszName != NULL ? lpszName : ""), strUnit(lpszUnit != NULL ? lpszUnit : "");
	for (CProbeText& text : m_pPickState->m_texts)
		if (text.nKind == nKind && text.nValue == nValue)
		{
			text.strName = strName;
			text.strUnit = strUnit;
			return;
		}
	m_pPickState->m_texts.push_back({nKind, nValue, strName, strUnit});
}

namespace
{
// "name = value unit" with the view's texts for the value.
CString ValueLine(CComponent2DGraphView& view, const VIEWHITINFO& hit, int nValue, double dValue)
{
	CString strName, strUnit;
	view.GetProbeValueText(hit, nValue, strName, strUnit);
	CString strLine = strName + " = " + ValueText(dValue);
	if (!strUnit.IsEmpty())
		strLine += " " + strUnit;
	return strLine;
}

void AddLine(CString& strText, const CString& strLine)
{
	if (!strText.IsEmpty())
		strText += "\n";
	strText += strLine;
}

CString Heading(const char* pszKind, DWORD dwUnitNo)
{
	CString str;
	str.Format("%s %lu", pszKind, static_cast<unsigned long>(dwUnitNo));
	return str;
}

// A 2D member's diagrams at the station; a support's reactions; a load's
// values that count.
void AddValues2D(CComponent2DGraphView& view, const CDB2dUnit& unit, const VIEWHITINFO& hit, CString& strText)
{
	if (hit.nKind == VIEWHIT_MEMBER)
	{
		for (INT_PTR i = 0; i < unit.m_arrEffectL.GetSize(); ++i)
		{
			const double dValue = Interpolate(unit.m_arrEffectL.GetAt(i), ValueAt(unit.m_arrEffectR, i), hit.dStation);
			AddLine(strText, ValueLine(view, hit, static_cast<int>(i), dValue));
		}
	}
	else if (hit.nKind == VIEWHIT_SUPPORT)
	{
		for (INT_PTR i = 0; i < unit.m_arrEffectL.GetSize(); ++i)
			AddLine(strText, ValueLine(view, hit, static_cast<int>(i), unit.m_arrEffectL.GetAt(i)));
	}
	else if (hit.nKind == VIEWHIT_LOAD)
	{
		const double dLoads[4] = {unit.m_dLoad1, unit.m_dLoad2, unit.m_dLoad3, unit.m_dLoad4};
		for (int i = 0; i < 4; ++i)
			if (dLoads[i] != 0.0)
				AddLine(strText, ValueLine(view, hit, i, dLoads[i]));
	}
}

// Component i of a 3D member as its printed value at the station.
double MemberValue3D(const CDB3dUnit& unit, INT_PTR i, double dStation)
{
	const int nType = unit.m_arrEffectType.GetAt(i);
	INT_PTR nValue = i;
	double dFactor = 1.0;
	if (unit.m_nUnitType == UNIT3D_MEMBER)
	{
		nValue = 3 * i + std::clamp(nType, 0, 2);
		dFactor = unit.m_dValueFactor;
	}
	else if (nType == 0)
		nValue = 3 * i + 2;
	return Interpolate(ValueAt(unit.m_arrEffectL, nValue), ValueAt(unit.m_arrEffectR, nValue), dStation) * dFactor;
}

void AddValues3D(CComponent2DGraphView& view, const CDB3dUnit& unit, const VIEWHITINFO& hit, CString& strText)
{
	if (hit.nKind == VIEWHIT_MEMBER)
	{
		for (INT_PTR i = 0; i < unit.m_arrEffectType.GetSize(); ++i)
			AddLine(strText, ValueLine(view, hit, static_cast<int>(i), MemberValue3D(unit, i, hit.dStation)));
	}
	else if (hit.nKind == VIEWHIT_SUPPORT)
	{
		for (INT_PTR i = 0; i < unit.m_arrEffectL.GetSize(); ++i)
			AddLine(strText, ValueLine(view, hit, static_cast<int>(i), unit.m_arrEffectL.GetAt(i)));
	}
	else if (hit.nKind == VIEWHIT_LOAD)
	{
		const double dLoads[3] = {unit.m_dLoad1, unit.m_dLoad2, unit.m_dLoad3};
		for (int i = 0; i < 3; ++i)
			if (dLoads[i] != 0.0)
				AddLine(strText, ValueLine(view, hit, i, dLoads[i]));
	}
}
} // namespace

namespace
{
// The members listed with the same axis as the hit one (either way round),
// in list order, the hit one among them, each with its station: a host may
// give each diagram of an element a member of its own.
struct CAxisMember
{
	INT_PTR nIndex;
	double dStation;
};

template <class TUnit>
bool SameEnds(const TUnit& a, const TUnit& b, bool bReversed)
{
	if (bReversed)
		return a.m_dX1 == b.m_dX2 && a.m_dY1 == b.m_dY2 && a.m_dX2 == b.m_dX1 && a.m_dY2 == b.m_dY1;
	return a.m_dX1 == b.m_dX1 && a.m_dY1 == b.m_dY1 && a.m_dX2 == b.m_dX2 && a.m_dY2 == b.m_dY2;
}

bool SameAxis(const CDB2dUnit& a, const CDB2dUnit& b, bool bReversed)
{
	return SameEnds(a, b, bReversed);
}

bool SameAxis(const CDB3dUnit& a, const CDB3dUnit& b, bool bReversed)
{
	if (!SameEnds(a, b, bReversed))
		return false;
	return bReversed ? (a.m_dZ1 == b.m_dZ2 && a.m_dZ2 == b.m_dZ1) : (a.m_dZ1 == b.m_dZ1 && a.m_dZ2 == b.m_dZ2);
}

template <class TUnit>
std::vector<CAxisMember> MembersOnAxis(const CPickGrid& grid, const CTypedPtrArray<CObArray, TUnit*>& arrUnits,
                                       const VIEWHITINFO& hit)
{
	std::vector<CAxisMember> arrMembers;
	const TUnit& unit = *arrUnits.GetAt(hit.nIndex);
	grid.Visit(hit.ptClient.x, hit.ptClient.y, 1.0, [&](const CPickPrimitive& prim) {
		if (prim.nKind != VIEWHIT_MEMBER)
			return;
		for (const CAxisMember& m : arrMembers)
			if (m.nIndex == prim.nUnit)
				return;
		const TUnit& other = *arrUnits.GetAt(prim.nUnit);
		if (prim.nUnit == hit.nIndex || SameAxis(unit, other, false))
			arrMembers.push_back({prim.nUnit, hit.dStation});
		else if (SameAxis(unit, other, true))
			arrMembers.push_back({prim.nUnit, 1.0 - hit.dStation});
	});
	if (arrMembers.empty())
		arrMembers.push_back({hit.nIndex, hit.dStation});
	// In list order. A handful of members, sorted by insertion: std::sort's
	// iterator comparison instantiates a standard variable that would join
	// the library's exported symbols.
	for (std::size_t i = 1; i < arrMembers.size(); ++i)
		for (std::size_t j = i; j > 0 && arrMembers[j - 1].nIndex > arrMembers[j].nIndex; --j)
			std::swap(arrMembers[j - 1], arrMembers[j]);
	return arrMembers;
}

// The heading and values of every member on the hit one's axis; the number
// is the first one that has one.
template <class TUnit, class TAddValues>
CString MemberText(const std::vector<CAxisMember>& arrMembers, const CTypedPtrArray<CObArray, TUnit*>& arrUnits,
                   const VIEWHITINFO& hit, TAddValues addValues)
{
	DWORD dwUnitNo = hit.dwUnitNo;
	for (const CAxisMember& m : arrMembers)
		if (arrUnits.GetAt(m.nIndex)->m_dwUnitNo != 0)
		{
			dwUnitNo = arrUnits.GetAt(m.nIndex)->m_dwUnitNo;
			break;
		}
	CString strText;
	strText.Format("Member %lu at %.2f", static_cast<unsigned long>(dwUnitNo), hit.dStation);
	for (const CAxisMember& m : arrMembers)
	{
		VIEWHITINFO hitMember = hit;
		hitMember.nIndex = m.nIndex;
		hitMember.dwUnitNo = arrUnits.GetAt(m.nIndex)->m_dwUnitNo;
		hitMember.dStation = m.dStation;
		addValues(*arrUnits.GetAt(m.nIndex), hitMember, strText);
	}
	return strText;
}
} // namespace

CString CComponent2DGraphView::FormatHitValues(const VIEWHITINFO& hit)
{
	static const char* const kKindNames[] = {"", "Member", "Support", "Load", "Text", "Circle"};
	CString strText;
	if (hit.nKind <= VIEWHIT_NONE || hit.nKind > VIEWHIT_CIRCLE)
		return strText;
	const INT_PTR nUnits = hit.b3D ? m_arr3DUnits.GetSize() : m_arr2DUnits.GetSize();
	if (hit.nIndex < 0 || hit.nIndex >= nUnits)
		return strText;
	UpdatePickIndex();
	const CPickGrid& grid = m_pPickState->m_grid;
	if (hit.b3D)
	{
		auto addValues = [&](const CDB3dUnit& unit, const VIEWHITINFO& h, CString& str) {
			AddValues3D(*this, unit, h, str);
		};
		if (hit.nKind == VIEWHIT_MEMBER)
			return MemberText(MembersOnAxis(grid, m_arr3DUnits, hit), m_arr3DUnits, hit, addValues);
		strText = Heading(kKindNames[hit.nKind], hit.dwUnitNo);
		addValues(*m_arr3DUnits.GetAt(hit.nIndex), hit, strText);
		return strText;
	}
	auto addValues = [&](const CDB2dUnit& unit, const VIEWHITINFO& h, CString& str) {
		AddValues2D(*this, unit, h, str);
	};
	if (hit.nKind == VIEWHIT_MEMBER)
		return MemberText(MembersOnAxis(grid, m_arr2DUnits, hit), m_arr2DUnits, hit, addValues);
	const CDB2dUnit& unit = *m_arr2DUnits.GetAt(hit.nIndex);
	if (hit.nKind == VIEWHIT_TEXT || hit.nKind == VIEWHIT_CIRCLE)
		return CString(kKindNames[hit.nKind]) + " " + unit.m_strText;
	strText = Heading(kKindNames[hit.nKind], hit.dwUnitNo);
	addValues(unit, hit, strText);
	return strText;
}

void CComponent2DGraphView::GetProbeValueText(const VIEWHITINFO& hit, int nValue, CString& strName, CString& strUnit)
{
	strName.Empty();
	strUnit.Empty();
	if (const CProbeText* pText = m_pPickState->FindText(hit.nKind, nValue))
	{
		strName = pText->strName;
		strUnit = pText->strUnit;
	}
	if (strName.IsEmpty())
	{
		const char* pszPrefix = hit.nKind == VIEWHIT_SUPPORT ? "R" : hit.nKind == VIEWHIT_LOAD ? "P" : "E";
		strName.Format("%s%d", pszPrefix, nValue + 1);
	}
}
