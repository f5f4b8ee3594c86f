// The picking index of the graph view: every pickable unit projected into
// device pixels as a segment or a disc, and a uniform grid over the client
// area that lists the primitives reaching each cell, so that a hit test
// looks at a few cells whatever the size of the model.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <vector>

#include "ViewHit.h"

class CDB2dUnit;
class CDB3dUnit;

// Logical to device coordinates of a DC without a world transform:
// device = logical * scale + offset on each axis.
struct CPickMapping
{
	double dScaleX = 1.0;
	double dScaleY = 1.0;
	double dOffsetX = 0.0;
	double dOffsetY = 0.0;

	// The mapping in force on pDC (mapping mode, origins and extents).
	static CPickMapping FromDC(CDC* pDC);
	bool operator==(const CPickMapping& other) const = default;
};

// One projected piece of a unit: the segment (x1, y1) - (x2, y2), a point
// when both ends agree, widened by fRadius (a numbered circle's disc).
// Depths are the projected z of the ends (3D only, larger is nearer).
struct CPickPrimitive
{
	float x1, y1, x2, y2;
	float z1, z2;
	float fRadius;
	std::int32_t nUnit;
	VIEWHITKIND nKind;
};

// The primitives of one unit, appended to arrOut; nothing for a kind that is
// never hit, a unit not shown or a place that is not finite. bLabels says
// whether the view shows label units.
void ProjectPickUnit(CDB2dUnit* pUnit, INT_PTR nIndex, const CPickMapping& map, bool bLabels,
                     std::vector<CPickPrimitive>& arrOut);
void ProjectPickUnit(CDB3dUnit* pUnit, INT_PTR nIndex, const CPickMapping& map, std::vector<CPickPrimitive>& arrOut);

// The pixel nearest to a device point, saturated at the ends of the int range.
CPoint PickPixel(double x, double y);

// Distance from (x, y) to the primitive, pixels, and the station (0 ... 1)
// of the nearest point along its segment.
double PickDistance(const CPickPrimitive& prim, double x, double y, double& dStation);

class CPickGrid
{
public:
	// Grids the primitives over the device rectangle rcArea; the grid keeps
	// its own copy of them.
	void Build(std::vector<CPickPrimitive> arrPrimitives, const CRect& rcArea);
	void Clear();

	// Calls visit(primitive) for every primitive listed in a cell that the
	// square of half side dRadius about (x, y) reaches; a primitive may come
	// more than once. Points outside the gridded area find nothing.
	template <class TVisit>
	void Visit(double x, double y, double dRadius, TVisit visit) const
	{
		if (m_nColumns == 0 || x < m_rcArea.left || y < m_rcArea.top || x >= m_rcArea.right || y >= m_rcArea.bottom)
			return;
		const int c0 = Column(x - dRadius), c1 = Column(x + dRadius);
		const int r0 = Row(y - dRadius), r1 = Row(y + dRadius);
		for (int r = r0; r <= r1; ++r)
			for (int c = c0; c <= c1; ++c)
			{
				const std::size_t nCell = static_cast<std::size_t>(r) * m_nColumns + c;
				for (std::uint32_t k = m_arrCellStart[nCell]; k < m_arrCellStart[nCell + 1]; ++k)
					visit(m_arrPrimitives[m_arrEntries[k]]);
			}
	}

	const std::vector<CPickPrimitive>& GetPrimitives() const { return m_arrPrimitives; }

private:
	int Column(double x) const;
	int Row(double y) const;
	// Calls cell(nCell) for every cell the primitive reaches.
	template <class TCell>
	void ForEachCell(const CPickPrimitive& prim, TCell cell) const;

	std::vector<CPickPrimitive> m_arrPrimitives;
	std::vector<std::uint32_t> m_arrCellStart; // m_nColumns * m_nRows + 1 offsets into m_arrEntries
	std::vector<std::uint32_t> m_arrEntries;   // primitive indices, cell after cell
	CRect m_rcArea;
	double m_dCellSize = 1.0;
	int m_nColumns = 0;
	int m_nRows = 0;
};
