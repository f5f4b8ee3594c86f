#include "draw/Lines.h"

#include "DB3dUnit.h"
#include "draw/DeviceUnits.h"

#include <ziz/numeric.h>

#include <cmath>

namespace
{
const int kArrowHeadPixels = 20;
const double kBarbAngle = 0.5235987666666667; // 30 degrees each side of the shaft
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
