// CDB3dUnit: load arrows, the public DrawArrow they are drawn with, and the
// public pixel-length helper. The arrows are laid out in model space from the
// unit's own points and projected with its transform; their lengths are
// screen lengths, converted on every call so that they keep their size
// under zoom.
#include "DB3dUnit.h"

#include "draw/Angles.h"
#include "draw/DCScope.h"
#include "draw/DeviceUnits.h"
#include "draw/Finite.h"
#include "draw/Lines.h"

#include <ziz/numeric.h>

#include <cmath>

using namespace ZizDraw;

namespace
{
const COLORREF kLoadColor = 0xFF0000; // blue
const int kArrowPixels = 50;
const double kQuarterTurn = kPi / 2;
const double kLoadThreshold = 1e-6;
const int kArrowHeadPixels = 20;
const double kBarbAngle = kPi / 6; // 30 degrees each side of the shaft

// The point at k thirds of the way from c1 to c2 (k = 0 .. 3).
double Third(double c1, double c2, int k)
{
	switch (k)
	{
	case 0:
		return c1;
	case 1:
		return c1 + (c2 - c1) / 3.0;
	case 2:
		return c1 + ((c2 - c1) + (c2 - c1)) / 3.0;
	default:
		return c2;
	}
}
} // namespace

void DrawArrow(CDC* pDC, int x1, int y1, int x2, int y2)
{
	const double h = PixelsToLogical(pDC, kArrowHeadPixels);
	const double a = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);

	// Each barb reaches back from the tip, its offset truncated toward zero.
	auto barb = [&](double dAngle) {
		return CPoint(ziz::DoubleToInt(x2 - static_cast<double>(ziz::DoubleToInt(std::cos(dAngle) * h))),
		              ziz::DoubleToInt(y2 - static_cast<double>(ziz::DoubleToInt(std::sin(dAngle) * h))));
	};
	const CPoint ptTip(x2, y2);
	LineBetween(pDC, CPoint(x1, y1), ptTip);
	LineBetween(pDC, ptTip, barb(a - kBarbAngle));
	LineBetween(pDC, ptTip, barb(a + kBarbAngle));
}

int LogicalLength(CDC* pDC, int n)
{
	return PixelsToLogical(pDC, n);
}

void CDB3dUnit::DrawLoad(CDC* pDC)
{
	if (pDC == NULL)
		return;
	const COLORREF clr = ColorForDC(pDC, kLoadColor);
	CSolidPenScope pen(pDC, clr);
	CDCTextColorScope color(pDC, clr);

	const double r = PixelsToLogical(pDC, kArrowPixels);
	const double dValues[3] = {m_dLoad1, m_dLoad2, m_dLoad3};
	const double dDirections[3][3] = {
	    {std::cos(m_dLoadAngle), std::sin(m_dLoadAngle), 0.0},
	    {std::cos(m_dLoadAngle + kQuarterTurn), std::sin(m_dLoadAngle + kQuarterTurn), 0.0},
	    {0.0, 0.0, 1.0},
	};
	for (int i = 0; i < 3; ++i)
	{
		// Only the sign of a value shows: the arrow's length is fixed.
		const double v = dValues[i];
		if (!(std::fabs(v) > kLoadThreshold))
			continue;
		const double dLength = (v > 0) ? r : -r;
		DrawLoadArrows(pDC, dLength * dDirections[i][0], dLength * dDirections[i][1], dLength * dDirections[i][2]);
	}
}

void CDB3dUnit::DrawLoadArrows(CDC* pDC, double dOffX, double dOffY, double dOffZ)
{
	// Arrows without a place (a non-finite load point or angle) are left out.
	if (!AllFinite(dOffX, dOffY, dOffZ, m_dX1, m_dY1, m_dZ1))
		return;
	if (m_nLoadType == 1 && !AllFinite(m_dX2, m_dY2, m_dZ2))
		return;
	if (m_nLoadType == 0)
	{
		// Concentrated: from the load point, the head at the offset end.
		const CPoint ptLoad = GetPoint(m_dX1, m_dY1, m_dZ1);
		const CPoint ptTip = GetPoint(m_dX1 + dOffX, m_dY1 + dOffY, m_dZ1 + dOffZ);
		DrawArrow(pDC, ptLoad.x, ptLoad.y, ptTip.x, ptTip.y);
	}
	else if (m_nLoadType == 1)
	{
		// Distributed: four arrows at the thirds of the line, joined along
		// their bases and along their tops.
		CPoint ptBase[4], ptTop[4];
		for (int k = 0; k < 4; ++k)
		{
			const double x = Third(m_dX1, m_dX2, k);
			const double y = Third(m_dY1, m_dY2, k);
			const double z = Third(m_dZ1, m_dZ2, k);
			ptBase[k] = GetPoint(x, y, z);
			ptTop[k] = GetPoint(x + dOffX, y + dOffY, z + dOffZ);
		}
		for (int k = 0; k < 4; ++k)
		{
			LineBetween(pDC, ptBase[k], ptTop[k]);
			DrawArrow(pDC, ptBase[k].x, ptBase[k].y, ptTop[k].x, ptTop[k].y);
		}
		LineBetween(pDC, ptBase[0], ptBase[3]);
		LineBetween(pDC, ptTop[0], ptTop[3]);
	}
}
