/*
 * Builds repeatable grids of 2D and 3D members with invented internal forces and fits them into a
 * view. A member's place and values follow from its index and the column count alone, so equal
 * counts give equal scenes. The Make functions fill vectors of units, names or captions may be
 * added, and Fit2D or Fit3D then hands the units to the view to be measured. The fitted window is
 * what OnPrepareDC and PrepareDC copy to a DC, so fitting comes before preparing one. The vectors
 * own the units; the view gets raw pointers, so the units must stay alive while it measures or
 * draws them.
 */
#include "BenchScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bench
{
namespace
{
// Span and spacing of the grid in model units (metres).
const double kMemberLength = 10.0;
const double kRowSpacing = 6.0;
} // namespace

CViewHolder::CViewHolder(int cx, int cy)
    : m_pView(new CBenchView)
{
	// A popup without caption or border has a client area as large as the window, so the view
	// measures exactly cx by cy pixels.
	if (!m_pView->CreateEx(0, NULL, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy), NULL, 0))
	{
		std::fprintf(stderr, "bench: cannot create the view's window\n");
		std::abort();
	}
}

CViewHolder::~CViewHolder()
{
	if (m_pView->GetSafeHwnd() != NULL)
		m_pView->DestroyWindow();
	// CObject's destructor is public and virtual, so deleting through it still runs the view's
	// own.
	delete static_cast<CObject*>(m_pView);
}

void CBenchView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
	// The view's own step first, as a host's: it places the labels when asked.
	CComponent2DGraphView::OnPrepareDC(pDC, pInfo);
	CRect rc;
	GetClientRect(&rc);
	// The mode comes first because GDI ignores window and viewport extents in the fixed modes such
	// as MM_TEXT.
	pDC->SetMapMode(MM_ANISOTROPIC);
	pDC->SetWindowExt(m_sizeWindowExt);
	pDC->SetWindowOrg(m_ptWindowOrg);
	pDC->SetViewportExt(rc.Width(), rc.Height());
	pDC->SetViewportOrg(0, 0);
}

// Sets the mapping of OnPrepareDC with the caller's size in place of the client area, for DCs that
// do not belong to the window.
void CViewHolder::PrepareDC(CDC* pDC, int cx, int cy)
{
	pDC->SetMapMode(MM_ANISOTROPIC);
	pDC->SetWindowExt(m_pView->m_sizeWindowExt);
	pDC->SetWindowOrg(m_pView->m_ptWindowOrg);
	pDC->SetViewportExt(cx, cy);
	pDC->SetViewportOrg(0, 0);
}

int GridColumns(int nMembers)
{
	// Columns : rows about 16 : 9, so the grid fills the picture.
	const int nColumns = static_cast<int>(std::ceil(std::sqrt(nMembers * 16.0 / 9.0)));
	// 1000 members give ceil(42.16) = 43 columns. No members would give 0, which CellOf could not
	// divide by, hence the minimum of 1.
	return nColumns < 1 ? 1 : nColumns;
}

GridCell CellOf(int nMember, int nColumns)
{
	// Fills row by row: with 43 columns, member 45 lies in column 2 of row 1.
	return GridCell{nMember % nColumns, nMember / nColumns};
}

double EffectValue(int nMember, int nDiagram, bool bStart)
{
	// Smoothly varying moments and shears, different at the two ends.
	const double t = nMember * 0.37 + (bStart ? 0.0 : 0.5) + nDiagram * 1.3;
	return (nDiagram == 0 ? 120.0 : 45.0) * std::sin(t);
}

std::unique_ptr<CDB2dUnit> Make2DMember(int nMember, int nColumns)
{
	const GridCell cell = CellOf(nMember, nColumns);
	auto pUnit = std::make_unique<CDB2dUnit>();
	pUnit->SetUnitType(UNIT2D_MEMBER);
	const double x = cell.nColumn * kMemberLength;
	const double y = cell.nRow * kRowSpacing;
	pUnit->SetUnitCoord(x, y, x + kMemberLength, y);
	// Numbers count from 1 and consecutive members share one: member 4 passes 5, 5, 6 and member 5
	// passes 6, 6, 7.
	pUnit->SetUnitNumber(nMember + 1, nMember + 1, nMember + 2, 1, 1, 1);

	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	for (int d = 0; d < 2; ++d)
	{
		arrL.Add(EffectValue(nMember, d, true));
		arrR.Add(EffectValue(nMember, d, false));
		// The three arrays run in parallel, one entry per diagram. DrawDirect2D flips the sign for
		// type 3, so equal values of the two diagrams lie on opposite sides of the axis.
		arrType.Add(d == 0 ? 0 : 3);
	}
	pUnit->SetUnitEffect(arrL, arrR, arrType);
	pUnit->SetKDrawFlag(1);
	pUnit->SetHLDrawFlag(1);
	pUnit->SetHRDrawFlag(1);
	pUnit->SetELDrawFlag(1);
	pUnit->SetERDrawFlag(1);
	return pUnit;
}

std::unique_ptr<CDB3dUnit> Make3DMember(int nMember, int nColumns)
{
	const GridCell cell = CellOf(nMember, nColumns);
	auto pUnit = std::make_unique<CDB3dUnit>();
	pUnit->m_nUnitType = UNIT3D_MEMBER;
	const double x = cell.nColumn * kMemberLength;
	const double y = cell.nRow * kRowSpacing;
	// A gently cambered deck.
	const double z1 = 0.8 * std::sin(cell.nColumn * 0.2);
	// Taking the height at the next column makes neighbours in a row meet: column 3 ends and
	// column 4 starts at 0.8 * sin(0.8) = 0.57.
	const double z2 = 0.8 * std::sin((cell.nColumn + 1) * 0.2);
	pUnit->SetUnitCoord(x, y, z1, x + kMemberLength, y, z2);
	pUnit->SetUnitNumber(nMember + 1, nMember + 1, nMember + 2);

	// Component 0 a vertical moment diagram, component 1 a lateral one; the
	// type code names the vector element that the value label prints.
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	// Each component adds three numbers, so component d starts at 3 * d. The left array ends as 0,
	// 0, moment, 0, lateral, 0, and types 2 and 1 point at the non-zero elements.
	for (int d = 0; d < 2; ++d)
	{
		const double dL = EffectValue(nMember, d, true);
		const double dR = EffectValue(nMember, d, false);
		arrL.Add(0.0);
		arrL.Add(d == 1 ? dL : 0.0);
		arrL.Add(d == 0 ? dL : 0.0);
		arrR.Add(0.0);
		arrR.Add(d == 1 ? dR : 0.0);
		arrR.Add(d == 0 ? dR : 0.0);
		arrType.Add(d == 0 ? 2 : 1);
	}
	pUnit->SetUnitEffect(arrL, arrR, arrType, TRUE);
	// Added in component order, as DrawDirect3D takes colour i for component i.
	pUnit->AddEffectColor(kDiagramColour[0], TRUE);
	pUnit->AddEffectColor(kDiagramColour[1], FALSE);
	pUnit->m_dValueFactor = 1.0;
	pUnit->m_bDrawK = 1;
	pUnit->m_bDrawHL = 1;
	pUnit->m_bDrawHR = 1;
	pUnit->m_bDrawEL = 1;
	pUnit->m_bDrawER = 1;
	return pUnit;
}

Units2D Make2DMembers(int nMembers)
{
	Units2D units;
	units.reserve(nMembers);
	const int nColumns = GridColumns(nMembers);
	for (int i = 0; i < nMembers; ++i)
		units.push_back(Make2DMember(i, nColumns));
	return units;
}

Units3D Make3DMembers(int nMembers)
{
	Units3D units;
	units.reserve(nMembers);
	const int nColumns = GridColumns(nMembers);
	for (int i = 0; i < nMembers; ++i)
		units.push_back(Make3DMember(i, nColumns));
	return units;
}

CString MemberName(int nMember, Script script)
{
	CString strName;
	if (script == Script::Chinese)
		strName.Format("第%d跨主梁", nMember + 1);
	else
		strName.Format("Span %d girder", nMember + 1);
	return strName;
}

void Add2DNames(Units2D& units, int nMembers, Script script)
{
	// Must be the count the members were made with, or the names would fall on another grid.
	const int nColumns = GridColumns(nMembers);
	for (int i = 0; i < nMembers; ++i)
	{
		const GridCell cell = CellOf(i, nColumns);
		auto pName = std::make_unique<CDB2dUnit>();
		pName->SetUnitType(UNIT2D_CIRCLETEXT);
		// Column 2 of row 1 puts the text at x = 25, y = 7.5, a quarter of the row spacing above
		// the axis.
		pName->SetTextAttr((cell.nColumn + 0.5) * kMemberLength, cell.nRow * kRowSpacing + 0.25 * kRowSpacing,
		                   MemberName(i, script), RGB(0, 96, 0), TA_CENTER | TA_BOTTOM);
		units.push_back(std::move(pName));
	}
}

void Set3DCaptions(Units3D& units, Script script)
{
	for (std::size_t i = 0; i < units.size(); ++i)
	{
		// The name follows the position in the vector, so it agrees with the unit number only
		// while the units keep the order in which they were made.
		units[i]->m_strUnitText = MemberName(static_cast<int>(i), script);
		units[i]->m_bDrawUnitText = TRUE;
		units[i]->m_clrText = RGB(0, 96, 0);
	}
}

void Fit2D(CBenchView& view, Units2D& units)
{
	view.Clear();
	view.Set3DFlag(0);
	for (auto& pUnit : units)
		view.Add2DObject(pUnit.get());
	view.Prepare2DData(1);
}

void Fit3D(CBenchView& view, Units3D& units)
{
	view.Clear();
	view.Set3DFlag(1);
	// The model's centre, about which it is turned.
	double dMin[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
	// Starting from inverted infinities lets the first end point set both bounds. At least one
	// unit is needed, since an empty model has no centre.
	double dMax[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
	for (auto& pUnit : units)
	{
		view.Add3DObject(pUnit.get());
		const double dEnds[2][3] = {{pUnit->m_dX1, pUnit->m_dY1, pUnit->m_dZ1},
		                            {pUnit->m_dX2, pUnit->m_dY2, pUnit->m_dZ2}};
		for (const auto& p : dEnds)
			for (int k = 0; k < 3; ++k)
			{
				dMin[k] = std::fmin(dMin[k], p[k]);
				dMax[k] = std::fmax(dMax[k], p[k]);
			}
	}
	view.Prepare3DData(1);
	// Looked at from above and in front, then the window measured again
	// with the units' new transforms, as a host does before painting.
	view.SetReference((dMin[0] + dMax[0]) / 2, (dMin[1] + dMax[1]) / 2, (dMin[2] + dMax[2]) / 2, -55.0, 0.0, 15.0);
	view.SetUnitRect();
}
} // namespace bench
