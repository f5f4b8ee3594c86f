// The picking index: units projected into device pixels, and the uniform
// grid over them.
#include "ViewPickIndex.h"

#include <algorithm>
#include <cmath>

#include <ziz/numeric.h>

#include "DB2dUnit.h"
#include "DB3dUnit.h"

namespace
{
// A numbered circle is drawn 16 pixels across.
const float kCircleRadiusPixels = 8.0f;
// The grid aims at this many primitives a cell, with cells of at least
// kMinCellPixels so that a tolerance of a few pixels reaches few of them.
const double kPrimitivesPerCell = 2.0;
const double kMinCellPixels = 4.0;
// Build never uses cells smaller than the square root of area / kMaxCells, which bounds the memory
// of a huge client area whatever the number of primitives.
const double kMaxCells = 1 << 20;

bool Finite(double a, double b)
{
	return std::isfinite(a) && std::isfinite(b);
}

// Takes device coordinates and leaves the depths and the radius at 0; AddSegment2D and
// AddSegment3D fill in what their kind needs. Narrowing to float can turn a huge double infinite,
// so both callers test IsPlaced afterwards.
CPickPrimitive Segment(double x1, double y1, double x2, double y2, INT_PTR nIndex, VIEWHITKIND nKind)
{
	CPickPrimitive prim;
	prim.x1 = static_cast<float>(x1);
	prim.y1 = static_cast<float>(y1);
	prim.x2 = static_cast<float>(x2);
	prim.y2 = static_cast<float>(y2);
	prim.z1 = prim.z2 = 0.0f;
	prim.fRadius = 0.0f;
	prim.nUnit = static_cast<std::int32_t>(nIndex);
	prim.nKind = nKind;
	return prim;
}

// Device pixels beyond a float's range (a finite but huge coordinate) leave
// a primitive without a place on the grid.
bool IsPlaced(const CPickPrimitive& prim)
{
	return std::isfinite(prim.x1) && std::isfinite(prim.y1) && std::isfinite(prim.x2) && std::isfinite(prim.y2) &&
	       std::isfinite(prim.z1) && std::isfinite(prim.z2);
}

// Adds the segment between two logical points when both are finite.
void AddSegment2D(const CPickMapping& map, double x1, double y1, double x2, double y2, INT_PTR nIndex,
                  VIEWHITKIND nKind, std::vector<CPickPrimitive>& arrOut, float fRadius = 0.0f)
{
	if (!Finite(x1, y1) || !Finite(x2, y2))
		return;
	CPickPrimitive prim = Segment(x1 * map.dScaleX + map.dOffsetX, y1 * map.dScaleY + map.dOffsetY,
	                              x2 * map.dScaleX + map.dOffsetX, y2 * map.dScaleY + map.dOffsetY, nIndex, nKind);
	// Set after the mapping because it is in pixels already: a numbered circle keeps its 8 pixels
	// at every zoom.
	prim.fRadius = fRadius;
	if (IsPlaced(prim))
		arrOut.push_back(prim);
}

// The window point and depth of a model point under the unit's transform
// (the row vector (x, y, z, 1) times the matrix), then the DC's mapping.
struct CProjected
{
	double x, y, z;
	bool bFinite;
};

// The fourth matrix column is not read and nothing is divided by it, so the projection is
// parallel. Ratios along a line survive it, which HitTest relies on when it takes the station on
// the screen for the station along the member.
CProjected Project3D(const CDB3dUnit& unit, const CPickMapping& map, double x, double y, double z)
{
	const double(&a)[4][4] = unit.m_matTransform.m_dMatrix;
	const double dX = x * a[0][0] + y * a[1][0] + z * a[2][0] + a[3][0];
	const double dY = x * a[0][1] + y * a[1][1] + z * a[2][1] + a[3][1];
	const double dZ = x * a[0][2] + y * a[1][2] + z * a[2][2] + a[3][2];
	// The depth skips the DC's mapping: it is compared only with other depths, never with pixels.
	CProjected p = {dX * map.dScaleX + map.dOffsetX, dY * map.dScaleY + map.dOffsetY, dZ, false};
	p.bFinite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
	return p;
}

void AddSegment3D(const CDB3dUnit& unit, const CPickMapping& map, double x1, double y1, double z1, double x2, double y2,
                  double z2, INT_PTR nIndex, VIEWHITKIND nKind, std::vector<CPickPrimitive>& arrOut)
{
	// One end without a finite place drops the whole segment; it is not clipped to the good end.
	const CProjected p1 = Project3D(unit, map, x1, y1, z1);
	const CProjected p2 = Project3D(unit, map, x2, y2, z2);
	if (!p1.bFinite || !p2.bFinite)
		return;
	CPickPrimitive prim = Segment(p1.x, p1.y, p2.x, p2.y, nIndex, nKind);
	prim.z1 = static_cast<float>(p1.z);
	prim.z2 = static_cast<float>(p2.z);
	if (IsPlaced(prim))
		arrOut.push_back(prim);
}
} // namespace

// Rewrites device = (logical - window origin) * ratio + viewport origin as one scale and one
// offset. With extents 1000 and 500 and origins 100 and 20, the scale is 0.5 and the offset 20 -
// 50 = -30, so logical 300 lands on pixel 120. A y-up mapping simply gives a negative scale.
CPickMapping CPickMapping::FromDC(CDC* pDC)
{
	const CSize sizeWindow = pDC->GetWindowExt();
	const CSize sizeViewport = pDC->GetViewportExt();
	const CPoint ptWindowOrg = pDC->GetWindowOrg();
	const CPoint ptViewportOrg = pDC->GetViewportOrg();
	CPickMapping map;
	// A zero window extent falls back to scale 1 instead of dividing by zero.
	map.dScaleX = sizeWindow.cx != 0 ? static_cast<double>(sizeViewport.cx) / sizeWindow.cx : 1.0;
	map.dScaleY = sizeWindow.cy != 0 ? static_cast<double>(sizeViewport.cy) / sizeWindow.cy : 1.0;
	map.dOffsetX = ptViewportOrg.x - ptWindowOrg.x * map.dScaleX;
	map.dOffsetY = ptViewportOrg.y - ptWindowOrg.y * map.dScaleY;
	return map;
}

// nIndex is the unit's position in the view's list, and HitTest fetches the unit back by it. The
// index's key compares only the number of units, so a change to the units that keeps the count
// needs InvalidatePickIndex.
void ProjectPickUnit(CDB2dUnit* pUnit, INT_PTR nIndex, const CPickMapping& map, bool bLabels,
                     std::vector<CPickPrimitive>& arrOut)
{
	if (pUnit == NULL || !pUnit->IsDrawUnit() || (pUnit->IsLabelUnit() && !bLabels))
		return;
	const CDB2dUnit& u = *pUnit;
	switch (u.m_nUnitType)
	{
	case UNIT2D_MEMBER:
		AddSegment2D(map, u.m_dX1, u.m_dY1, u.m_dX2, u.m_dY2, nIndex, VIEWHIT_MEMBER, arrOut);
		break;
	case UNIT2D_SUPPORT:
		// Equal ends make a point, which TierOf recognises by exact comparison to let a support
		// win over the member ending there.
		AddSegment2D(map, u.m_dSupportX, u.m_dSupportY, u.m_dSupportX, u.m_dSupportY, nIndex, VIEWHIT_SUPPORT, arrOut);
		break;
	case UNIT2D_LOAD:
		// A concentrated load stands at its first point, a distributed one
		// along the line between its two.
		if (u.m_nLoadType == 0)
			AddSegment2D(map, u.m_dX1, u.m_dY1, u.m_dX1, u.m_dY1, nIndex, VIEWHIT_LOAD, arrOut);
		else
			AddSegment2D(map, u.m_dX1, u.m_dY1, u.m_dX2, u.m_dY2, nIndex, VIEWHIT_LOAD, arrOut);
		break;
	case UNIT2D_TEXT:
		if (!u.m_strText.IsEmpty())
			AddSegment2D(map, u.m_dTextX, u.m_dTextY, u.m_dTextX, u.m_dTextY, nIndex, VIEWHIT_TEXT, arrOut);
		break;
	case UNIT2D_CIRCLETEXT:
		if (u.m_bDrawShape)
			AddSegment2D(map, u.m_dTextX, u.m_dTextY, u.m_dTextX, u.m_dTextY, nIndex, VIEWHIT_CIRCLE, arrOut,
			             kCircleRadiusPixels);
		break;
	default:
		break;
	}
}

void ProjectPickUnit(CDB3dUnit* pUnit, INT_PTR nIndex, const CPickMapping& map, std::vector<CPickPrimitive>& arrOut)
{
	if (pUnit == NULL)
		return;
	const CDB3dUnit& u = *pUnit;
	switch (u.m_nUnitType)
	{
	case UNIT3D_MEMBER:
	// Both kinds are hit as members; MemberValue3D looks at the unit type again, because their
	// values lie at different places in the effect arrays.
	case UNIT3D_ORDINATEMEMBER:
		AddSegment3D(u, map, u.m_dX1, u.m_dY1, u.m_dZ1, u.m_dX2, u.m_dY2, u.m_dZ2, nIndex, VIEWHIT_MEMBER, arrOut);
		break;
	case UNIT3D_SUPPORT:
		AddSegment3D(u, map, u.m_dSupportX, u.m_dSupportY, u.m_dSupportZ, u.m_dSupportX, u.m_dSupportY, u.m_dSupportZ,
		             nIndex, VIEWHIT_SUPPORT, arrOut);
		break;
	case UNIT3D_LOAD:
		if (u.m_nLoadType == 0)
			AddSegment3D(u, map, u.m_dX1, u.m_dY1, u.m_dZ1, u.m_dX1, u.m_dY1, u.m_dZ1, nIndex, VIEWHIT_LOAD, arrOut);
		else
			AddSegment3D(u, map, u.m_dX1, u.m_dY1, u.m_dZ1, u.m_dX2, u.m_dY2, u.m_dZ2, nIndex, VIEWHIT_LOAD, arrOut);
		break;
	default:
		break;
	}
}

CPoint PickPixel(double x, double y)
{
	// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
	return CPoint(ziz::DoubleToInt(std::floor(x + 0.5)), ziz::DoubleToInt(std::floor(y + 0.5)));
}

// Drops a perpendicular onto the segment and clamps its foot to the ends. For (0, 0) - (10, 0) and
// the point (13, 4), t is 1.3, clamped to 1, and the distance is 5.
double PickDistance(const CPickPrimitive& prim, double x, double y, double& dStation)
{
	const double dx = static_cast<double>(prim.x2) - prim.x1;
	const double dy = static_cast<double>(prim.y2) - prim.y1;
	const double dLength2 = dx * dx + dy * dy;
	double t = 0.0;
	// A point has no direction to project on; its station stays 0.
	if (dLength2 > 0.0)
		t = std::clamp(((x - prim.x1) * dx + (y - prim.y1) * dy) / dLength2, 0.0, 1.0);
	dStation = t;
	const double dDistance = std::hypot(x - (prim.x1 + t * dx), y - (prim.y1 + t * dy));
	// Anywhere inside a disc counts as distance 0.
	return std::max(0.0, dDistance - prim.fRadius);
}

// ---- The grid ----------------------------------------------------------------

int CPickGrid::Column(double x) const
{
	// Clamped while still a double, since casting an out-of-range value to int is undefined.
	// Positions beyond the area fall into the edge cells, and at least one column must exist.
	const double c = std::floor((x - m_rcArea.left) / m_dCellSize);
	return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_nColumns - 1)));
}

int CPickGrid::Row(double y) const
{
	const double r = std::floor((y - m_rcArea.top) / m_dCellSize);
	return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(m_nRows - 1)));
}

// Walks the rows the primitive spans and lists only the cells near the segment in each, so a long
// diagonal does not fill its whole bounding box.
template <class TCell>
void CPickGrid::ForEachCell(const CPickPrimitive& prim, TCell cell) const
{
	const double r = prim.fRadius;
	const double yLow = std::min(prim.y1, prim.y2) - r, yHigh = std::max(prim.y1, prim.y2) + r;
	// Without this test the clamping in Row and Column would list primitives wholly outside the
	// area in its edge cells.
	if (yHigh < m_rcArea.top || yLow >= m_rcArea.bottom || std::max(prim.x1, prim.x2) + r < m_rcArea.left ||
	    std::min(prim.x1, prim.x2) - r >= m_rcArea.right)
		return;
	const int r0 = Row(yLow), r1 = Row(yHigh);
	const double dy = static_cast<double>(prim.y2) - prim.y1;
	for (int nRow = r0; nRow <= r1; ++nRow)
	{
		// The part of the segment within the row's band, widened by the
		// radius: its x range gives the row's cells.
		const double yTop = std::max(yLow, m_rcArea.top + nRow * m_dCellSize);
		const double yBottom = std::min(yHigh, m_rcArea.top + (nRow + 1) * m_dCellSize);
		double xFrom = std::min(prim.x1, prim.x2), xTo = std::max(prim.x1, prim.x2);
		if (dy != 0.0)
		{
			// With no radius, 10 pixel cells and the area starting at (0, 0), the segment (0, 0) -
			// (100, 50) crosses row 2 (y 20 to 30) from t 0.4 to 0.6, so x 40 to 60 and columns 4
			// to 6. A horizontal segment skips this and keeps its full x range.
			const double t0 = std::clamp((yTop - r - prim.y1) / dy, 0.0, 1.0);
			const double t1 = std::clamp((yBottom + r - prim.y1) / dy, 0.0, 1.0);
			const double xa = prim.x1 + t0 * (static_cast<double>(prim.x2) - prim.x1);
			const double xb = prim.x1 + t1 * (static_cast<double>(prim.x2) - prim.x1);
			// A segment running upwards or leftwards gives the two ends in reverse order.
			xFrom = std::min(xa, xb);
			xTo = std::max(xa, xb);
		}
		const int c0 = Column(xFrom - r), c1 = Column(xTo + r);
		for (int c = c0; c <= c1; ++c)
			cell(static_cast<std::size_t>(nRow) * m_nColumns + c);
	}
}

void CPickGrid::Build(std::vector<CPickPrimitive> arrPrimitives, const CRect& rcArea)
{
	m_arrPrimitives = std::move(arrPrimitives);
	m_rcArea = rcArea;
	// At least 1 each, so an empty area still gets one cell.
	const double dWidth = std::max(1, rcArea.Width()), dHeight = std::max(1, rcArea.Height());
	const double dPrimitives = std::max<double>(1.0, static_cast<double>(m_arrPrimitives.size()));
	// For 1000 x 800 pixels and 4000 primitives this is sqrt(400) = 20 pixels, giving 50 columns
	// and 40 rows.
	double dCell = std::sqrt(dWidth * dHeight * kPrimitivesPerCell / dPrimitives);
	dCell = std::max({dCell, kMinCellPixels, std::sqrt(dWidth * dHeight / kMaxCells)});
	m_dCellSize = dCell;
	m_nColumns = static_cast<int>(std::ceil(dWidth / dCell));
	m_nRows = static_cast<int>(std::ceil(dHeight / dCell));

	// Count, then place: each cell's entries lie together.
	const std::size_t nCells = static_cast<std::size_t>(m_nColumns) * m_nRows;
	// Counts go one slot late so that the running sum turns them into starts: counts 2, 0, 3
	// become 0, 2, 2, 5, and an empty cell starts where the next one does.
	m_arrCellStart.assign(nCells + 1, 0);
	for (const CPickPrimitive& prim : m_arrPrimitives)
		ForEachCell(prim, [&](std::size_t nCell) { ++m_arrCellStart[nCell + 1]; });
	for (std::size_t i = 0; i < nCells; ++i)
		m_arrCellStart[i + 1] += m_arrCellStart[i];
	m_arrEntries.resize(m_arrCellStart[nCells]);
	// A moving copy of the starts, as Visit needs the originals. Both passes must reach the same
	// cells, or entries would spill into a neighbour's range.
	std::vector<std::uint32_t> arrFill(m_arrCellStart.begin(), m_arrCellStart.end() - 1);
	for (std::size_t i = 0; i < m_arrPrimitives.size(); ++i)
		ForEachCell(m_arrPrimitives[i],
		            [&](std::size_t nCell) { m_arrEntries[arrFill[nCell]++] = static_cast<std::uint32_t>(i); });
}

void CPickGrid::Clear()
{
	m_arrPrimitives.clear();
	m_arrCellStart.clear();
	m_arrEntries.clear();
	// Zero columns make Visit return before it touches the emptied arrays.
	m_nColumns = m_nRows = 0;
}
