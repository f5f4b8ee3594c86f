// CDB2dUnit: extents for fitting, effect range, diagram corners, and the
// fitting and transform operations that move a unit's geometry in place.
#include "DB2dUnit.h"
#include "draw/Angles.h"

#include <FiniteBox.h>

#include <ziz/numeric.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{

// Extents beyond this magnitude are clamped so that one stray unit cannot
// push the fitting arithmetic out of range.
constexpr double kExtentLimit = 1e9;

// The box that a text or numbered circle is taken to occupy, hanging to the
// right of and below its anchor.
constexpr double kTextBoxWidth = 100.0;
constexpr double kTextBoxHeight = 20.0;

// The effect type code whose diagram lies on the other side of the member.
constexpr int kMirroredEffectType = 3;

double ClampExtent(double dValue)
{
	return std::clamp(dValue, -kExtentLimit, kExtentLimit);
}

// Largest (bMax) or smallest of the values, as a unit's measure: 0 for none,
// NaN when none is finite.
double Extreme(std::initializer_list<double> values, bool bMax)
{
	CFiniteExtreme<double> run(bMax);
	for (double dValue : values)
		run.Take(dValue);
	return run.GetMeasure();
}

double ArrayExtreme(const CArray<double, double>& arr, bool bMax)
{
	CFiniteExtreme<double> run(bMax);
	for (INT_PTR i = 0; i < arr.GetSize(); i++)
		run.Take(arr[i]);
	return run.GetMeasure();
}

double QuadExtreme(const double (&dCorners)[4], bool bMax)
{
	return Extreme({dCorners[0], dCorners[1], dCorners[2], dCorners[3]}, bMax);
}

bool IsTextKind(UNIT2DTYPE nType)
{
	return nType == UNIT2D_TEXT || nType == UNIT2D_CIRCLETEXT;
}

// Loads of kinds 1 and 2 span the segment start-end; kind 0 sits at the start.
bool IsSegmentLoad(int nLoadType)
{
	return nLoadType == 1 || nLoadType == 2;
}

} // namespace

// Which of the unit's x (or y) values bound it, by kind; bMax picks the
// larger side. Texts and circles add their fixed box. Non-finite values are
// skipped; a unit with none finite measures NaN.
static double UnitExtent(const CDB2dUnit& unit, bool bX, bool bMax)
{
	const double dFirst = bX ? unit.m_dX1 : unit.m_dY1;
	const double dSecond = bX ? unit.m_dX2 : unit.m_dY2;
	const double dSegment = Extreme({dFirst, dSecond}, bMax);

	switch (unit.m_nUnitType)
	{
	case UNIT2D_LINE:
	case UNIT2D_MEMBER:
		return dSegment;
	case UNIT2D_QUAD:
		return QuadExtreme(bX ? unit.m_dQuadX : unit.m_dQuadY, bMax);
	case UNIT2D_POLYLINE:
		return ArrayExtreme(bX ? unit.m_arrPolyX : unit.m_arrPolyY, bMax);
	case UNIT2D_SUPPORT:
		return Extreme({bX ? unit.m_dSupportX : unit.m_dSupportY}, bMax);
	case UNIT2D_LOAD:
		if (unit.m_nLoadType == 0)
			return Extreme({dFirst}, bMax);
		return IsSegmentLoad(unit.m_nLoadType) ? dSegment : 0.0;
	default:
		break;
	}
	if (IsTextKind(unit.m_nUnitType))
	{
		if (bX)
			return Extreme({bMax ? unit.m_dTextX + kTextBoxWidth : unit.m_dTextX}, bMax);
		return Extreme({bMax ? unit.m_dTextY : unit.m_dTextY - kTextBoxHeight}, bMax);
	}
	return 0.0;
}

double CDB2dUnit::GetMaxX()
{
	return ClampExtent(UnitExtent(*this, true, true));
}
double CDB2dUnit::GetMinX()
{
	return ClampExtent(UnitExtent(*this, true, false));
}
double CDB2dUnit::GetMaxY()
{
	return ClampExtent(UnitExtent(*this, false, true));
}
double CDB2dUnit::GetMinY()
{
	return ClampExtent(UnitExtent(*this, false, false));
}

// Largest (bMax) or smallest value of both effect arrays taken together,
// compared with their signs; 0.0 when there are no values, NaN when none is
// finite.
static double EffectExtreme(const CDB2dUnit& unit, bool bMax)
{
	CFiniteExtreme<double> run(bMax);
	for (const CArray<double, double>* pArr : {&unit.m_arrEffectL, &unit.m_arrEffectR})
	{
		for (INT_PTR i = 0; i < pArr->GetSize(); i++)
			run.Take((*pArr)[i]);
	}
	return run.GetMeasure();
}

double CDB2dUnit::GetMaxEffect()
{
	return EffectExtreme(*this, true);
}
double CDB2dUnit::GetMinEffect()
{
	return EffectExtreme(*this, false);
}

CPoint CDB2dUnit::GetPoint(double dEffect, int nEffectType, int bStart, double dScale)
{
	if (nEffectType == kMirroredEffectType)
		dScale = -dScale;
	const double dAngle = std::atan2(m_dY2 - m_dY1, m_dX2 - m_dX1);
	const double dOffset = dEffect / dScale;
	const double dBaseX = bStart ? m_dX1 : m_dX2;
	const double dBaseY = bStart ? m_dY1 : m_dY2;
	return CPoint(ziz::DoubleToInt(dBaseX - std::sin(dAngle) * dOffset),
	              ziz::DoubleToInt(dBaseY + std::cos(dAngle) * dOffset));
}

namespace
{

void ScaleAbout(double& dValue, double dScale, double dCenter)
{
	dValue = dScale * (dValue - dCenter);
}

void ScaleArrayAbout(CArray<double, double>& arr, double dScale, double dCenter)
{
	for (INT_PTR i = 0; i < arr.GetSize(); i++)
		ScaleAbout(arr[i], dScale, dCenter);
}

} // namespace

void CDB2dUnit::SetUnitScale(double dScale, double dCenterX, double dCenterY)
{
	switch (m_nUnitType)
	{
	case UNIT2D_LINE:
	case UNIT2D_MEMBER:
	case UNIT2D_QUAD:
		// Lines and members keep their end points here; only the corner
		// values are fitted, as hosts of the drawing have always seen it.
		for (int i = 0; i < 4; i++)
		{
			ScaleAbout(m_dQuadX[i], dScale, dCenterX);
			ScaleAbout(m_dQuadY[i], dScale, dCenterY);
		}
		break;
	case UNIT2D_POLYLINE:
		ScaleArrayAbout(m_arrPolyX, dScale, dCenterX);
		ScaleArrayAbout(m_arrPolyY, dScale, dCenterY);
		break;
	case UNIT2D_SUPPORT:
		ScaleAbout(m_dSupportX, dScale, dCenterX);
		ScaleAbout(m_dSupportY, dScale, dCenterY);
		break;
	case UNIT2D_LOAD:
		ScaleAbout(m_dX1, dScale, dCenterX);
		ScaleAbout(m_dY1, dScale, dCenterY);
		ScaleAbout(m_dX2, dScale, dCenterX);
		ScaleAbout(m_dY2, dScale, dCenterY);
		break;
	default:
		break;
	}
}

// Applies fnX to every x and fnY to every y of the values that Translate and
// LogicalScale move: end points, corners, polyline points, text anchor.
template <typename FnX, typename FnY>
static void ForEachCoordinate(CDB2dUnit& unit, FnX fnX, FnY fnY)
{
	fnX(unit.m_dX1);
	fnY(unit.m_dY1);
	fnX(unit.m_dX2);
	fnY(unit.m_dY2);
	for (int i = 0; i < 4; i++)
	{
		fnX(unit.m_dQuadX[i]);
		fnY(unit.m_dQuadY[i]);
	}
	for (INT_PTR i = 0; i < unit.m_arrPolyX.GetSize(); i++)
		fnX(unit.m_arrPolyX[i]);
	for (INT_PTR i = 0; i < unit.m_arrPolyY.GetSize(); i++)
		fnY(unit.m_arrPolyY[i]);
	fnX(unit.m_dTextX);
	fnY(unit.m_dTextY);
}

void CDB2dUnit::Translate(double dX, double dY)
{
	ForEachCoordinate(
	    *this, [dX](double& x) { x += dX; }, [dY](double& y) { y += dY; });
}

void CDB2dUnit::LogicalScale(double dFactorX, double dFactorY)
{
	ForEachCoordinate(
	    *this, [dFactorX](double& x) { x *= dFactorX; }, [dFactorY](double& y) { y *= dFactorY; });
}

void CDB2dUnit::Rotate(double dCenterX, double dCenterY, double dAngle)
{
	const double dRadians = ZizDraw::DegreesToRadians(dAngle);
	const double c = std::cos(dRadians);
	const double s = std::sin(dRadians);
	auto turn = [c, s](double& x, double& y) {
		const double dX = c * x - s * y;
		y = s * x + c * y;
		x = dX;
	};

	Translate(-dCenterX, -dCenterY);
	turn(m_dX1, m_dY1);
	turn(m_dX2, m_dY2);
	for (int i = 0; i < 4; i++)
		turn(m_dQuadX[i], m_dQuadY[i]);
	// Points exist as pairs; an x or y value without its partner (arrays of
	// unequal length) has no position to turn and only follows the shifts.
	const INT_PTR nPairs = std::min(m_arrPolyX.GetSize(), m_arrPolyY.GetSize());
	for (INT_PTR i = 0; i < nPairs; i++)
		turn(m_arrPolyX[i], m_arrPolyY[i]);
	turn(m_dTextX, m_dTextY);
	Translate(dCenterX, dCenterY);
}

void CDB2dUnit::Transform(double dCenterX, double dCenterY, double dAngle, double dX, double dY)
{
	Rotate(dCenterX, dCenterY, dAngle);
	Translate(dX, dY);
}
