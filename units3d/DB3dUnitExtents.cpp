// CDB3dUnit: the extents the view fits by, the normalisation into its common
// frame and the range of the effect values.
//
// Every kind measures a fixed set of its stored points (painted additions
// such as bars, ordinates and arrows are not measured):
//   line, member, bar, ordinate member   start and end point
//   quadrilateral                        the four corners
//   polyline                             every point
//   support                              the support position
//   load                                 type 0: start point; type 1: both
//                                        end points; other types: none
//   any other kind value                 none
// The ordinate member is painted by its end points like the member, so it is
// measured and normalised like the member to land in the same frame.
#include "DB3dUnit.h"

#include <FiniteBox.h>

#include <cmath>

namespace
{
enum
{
	kAxisX,
	kAxisY,
	kAxisZ
};

// Values are taken one by one, the largest or the smallest kept; non-finite
// values are skipped. Without any value the result is 0.0, without a finite
// one NaN.
using CExtentRun = CFiniteExtreme<double>;

bool IsFinitePoint(double x, double y, double z)
{
	return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

void MapCoord(double& c, double dCenter, double dScale)
{
	c = (c - dCenter) * dScale;
}

void MapPoint(double& x, double& y, double& z, double dScale, double dCenterX, double dCenterY, double dCenterZ)
{
	MapCoord(x, dCenterX, dScale);
	MapCoord(y, dCenterY, dScale);
	MapCoord(z, dCenterZ, dScale);
}
// The range of the values at both ends. The kind is not consulted: every
// stored value takes part. The end array must be at least as long as the
// start array.
double EffectExtent(CArray<double, double>& arrL, CArray<double, double>& arrR, bool bMax)
{
	CExtentRun run(bMax);
	for (INT_PTR i = 0; i < arrL.GetSize(); ++i)
	{
		run.Take(arrL.GetAt(i));
		run.Take(arrR.GetAt(i));
	}
	return run.GetMeasure();
}
} // namespace

int CDB3dUnit::GetMeasuredPoints(double dPoints[4][3])
{
	auto put = [dPoints](int n, double x, double y, double z) {
		dPoints[n][kAxisX] = x;
		dPoints[n][kAxisY] = y;
		dPoints[n][kAxisZ] = z;
	};

	switch (m_nUnitType)
	{
	case UNIT3D_LINE:
	case UNIT3D_MEMBER:
	case UNIT3D_BAR:
	case UNIT3D_ORDINATEMEMBER:
		put(0, m_dX1, m_dY1, m_dZ1);
		put(1, m_dX2, m_dY2, m_dZ2);
		return 2;
	case UNIT3D_QUAD:
		for (int i = 0; i < 4; ++i)
			put(i, m_dQuadX[i], m_dQuadY[i], m_dQuadZ[i]);
		return 4;
	case UNIT3D_SUPPORT:
		put(0, m_dSupportX, m_dSupportY, m_dSupportZ);
		return 1;
	case UNIT3D_LOAD:
		if (m_nLoadType != 0 && m_nLoadType != 1)
			return 0;
		put(0, m_dX1, m_dY1, m_dZ1);
		put(1, m_dX2, m_dY2, m_dZ2);
		return m_nLoadType == 0 ? 1 : 2;
	default:
		// The polyline is measured from its arrays; other values have no point.
		return 0;
	}
}

double CDB3dUnit::Extent(int nAxis, bool bMax, BOOL bProjected)
{
	CExtentRun run(bMax);
	auto take = [&](double x, double y, double z) {
		if (!bProjected)
		{
			const double dModel[3] = {x, y, z};
			run.Take(dModel[nAxis]);
			return;
		}
		// A point with a non-finite coordinate has no projection.
		if (!IsFinitePoint(x, y, z))
		{
			run.Take(NAN);
			return;
		}
		const CPoint pt = GetPoint(x, y, z);
		run.Take(nAxis == kAxisX ? pt.x : pt.y);
	};

	if (m_nUnitType == UNIT3D_POLYLINE)
	{
		// The loop runs over the array of the coordinate asked for; projected
		// points are read from all three arrays at the same index.
		CArray<double, double>* pArrays[3] = {&m_arrPolyX, &m_arrPolyY, &m_arrPolyZ};
		const INT_PTR nPoints = pArrays[nAxis]->GetSize();
		for (INT_PTR i = 0; i < nPoints; ++i)
		{
			if (bProjected)
				take(m_arrPolyX.GetAt(i), m_arrPolyY.GetAt(i), m_arrPolyZ.GetAt(i));
			else
				run.Take(pArrays[nAxis]->GetAt(i));
		}
		return run.GetMeasure();
	}

	double dPoints[4][3];
	const int nPoints = GetMeasuredPoints(dPoints);
	for (int i = 0; i < nPoints; ++i)
		take(dPoints[i][kAxisX], dPoints[i][kAxisY], dPoints[i][kAxisZ]);
	return run.GetMeasure();
}

double CDB3dUnit::GetMaxX(BOOL bProjected)
{
	return Extent(kAxisX, true, bProjected);
}

double CDB3dUnit::GetMinX(BOOL bProjected)
{
	return Extent(kAxisX, false, bProjected);
}

double CDB3dUnit::GetMaxY(BOOL bProjected)
{
	return Extent(kAxisY, true, bProjected);
}

double CDB3dUnit::GetMinY(BOOL bProjected)
{
	return Extent(kAxisY, false, bProjected);
}

double CDB3dUnit::GetMaxZ()
{
	return Extent(kAxisZ, true, 0);
}

double CDB3dUnit::GetMinZ()
{
	return Extent(kAxisZ, false, 0);
}

void CDB3dUnit::NormalizeCoord(double dScale, double dCenterX, double dCenterY, double dCenterZ)
{
	switch (m_nUnitType)
	{
	case UNIT3D_LINE:
	case UNIT3D_MEMBER:
	case UNIT3D_BAR:
	case UNIT3D_ORDINATEMEMBER:
	case UNIT3D_LOAD:
		// A load maps both end points whatever its type.
		MapPoint(m_dX1, m_dY1, m_dZ1, dScale, dCenterX, dCenterY, dCenterZ);
		MapPoint(m_dX2, m_dY2, m_dZ2, dScale, dCenterX, dCenterY, dCenterZ);
		break;
	case UNIT3D_QUAD:
		for (int i = 0; i < 4; ++i)
			MapPoint(m_dQuadX[i], m_dQuadY[i], m_dQuadZ[i], dScale, dCenterX, dCenterY, dCenterZ);
		break;
	case UNIT3D_POLYLINE:
		for (INT_PTR i = 0; i < m_arrPolyX.GetSize(); ++i)
			MapPoint(m_arrPolyX.ElementAt(i), m_arrPolyY.ElementAt(i), m_arrPolyZ.ElementAt(i), dScale, dCenterX,
			         dCenterY, dCenterZ);
		break;
	case UNIT3D_SUPPORT:
		MapPoint(m_dSupportX, m_dSupportY, m_dSupportZ, dScale, dCenterX, dCenterY, dCenterZ);
		break;
	default:
		// A unit without a kind has no point to map.
		break;
	}
}

double CDB3dUnit::GetMaxEffect()
{
	return EffectExtent(m_arrEffectL, m_arrEffectR, true);
}

double CDB3dUnit::GetMinEffect()
{
	return EffectExtent(m_arrEffectL, m_arrEffectR, false);
}
