// CComponent2DGraphView: the 3D transform about the reference point, handed to
// every 3D unit, and the host's operations that set and read it.
#include "Component2DGraphView.h"

#include "DB3dUnit.h"
#include "ViewRotation.h"
#include "draw/Angles.h"

#include <cstddef>

using ZizDraw::DegreesToRadians;
using ZizDraw::RadiansToDegrees;

void ViewBuildRotation(double dAngleX, double dAngleY, double dAngleZ, CMatrix& matResult)
{
	CMatrix matRx, matRy, matRz;
	matRx.SetRotation(1, dAngleX);
	matRy.SetRotation(2, dAngleY);
	matRz.SetRotation(3, dAngleZ);
	matResult = matRx.Multiply(matRy).Multiply(matRz);
}

void CComponent2DGraphView::Set3DUnitsPosition()
{
	// p' = p x Tn x R x S x Tp: move the reference point to the origin, turn,
	// scale and move it back, so the reference point stays where it is.
	CMatrix matToOrigin, matBack, matScale;
	matToOrigin.SetTranslation(-m_dRefX, -m_dRefY, -m_dRefZ);
	matBack.SetTranslation(m_dRefX, m_dRefY, m_dRefZ);
	matScale.SetScale(m_d3DScale, m_d3DScale, m_d3DScale);
	ViewBuildRotation(m_dAngleX, m_dAngleY, m_dAngleZ, m_matRotation);

	m_matTransform = matToOrigin.Multiply(m_matRotation).Multiply(matScale).Multiply(matBack);

	// The units are far apart in memory: ask for the matrix of a unit some
	// steps ahead while this one is written (a hint only).
	const INT_PTR nUnits = m_arr3DUnits.GetSize();
	const INT_PTR kPrefetchAhead = 16;
	for (INT_PTR i = 0; i < nUnits; ++i)
	{
		if (i + kPrefetchAhead < nUnits)
		{
			const char* pMatrix =
			    reinterpret_cast<const char*>(&m_arr3DUnits.GetAt(i + kPrefetchAhead)->m_matTransform);
			for (std::size_t n = 0; n < sizeof(CMatrix); n += 64)
				__builtin_prefetch(pMatrix + n, 1);
		}
		m_arr3DUnits.GetAt(i)->SetMatrix(m_matTransform);
	}
}

void CComponent2DGraphView::SetReference(double dRefX, double dRefY, double dRefZ, double dAngleX, double dAngleY,
                                         double dAngleZ)
{
	// The reference point is kept in fitted coordinates.
	m_dRefX = (dRefX - GetExtMinX()) * GetExtScale();
	m_dRefY = (dRefY - GetExtMinY()) * GetExtScale();
	m_dRefZ = (dRefZ - GetExtMinZ()) * GetExtScale();
	m_dAngleX = DegreesToRadians(dAngleX);
	m_dAngleY = DegreesToRadians(dAngleY);
	m_dAngleZ = DegreesToRadians(dAngleZ);
	Set3DUnitsPosition();
}

void CComponent2DGraphView::GetReference(double& dRefX, double& dRefY, double& dRefZ, double& dAngleX, double& dAngleY,
                                         double& dAngleZ)
{
	// A fitting scale of 0 is the caller's error; it gives infinities/NaN here.
	dRefX = GetExtMinX() + m_dRefX / GetExtScale();
	dRefY = GetExtMinY() + m_dRefY / GetExtScale();
	dRefZ = GetExtMinZ() + m_dRefZ / GetExtScale();
	dAngleX = RadiansToDegrees(m_dAngleX);
	dAngleY = RadiansToDegrees(m_dAngleY);
	dAngleZ = RadiansToDegrees(m_dAngleZ);
}

void CComponent2DGraphView::Draw3DBridgeDefault()
{
	Set3DFlag(1);
	Set3DUnitsPosition();
	ShowAll();
}

void CComponent2DGraphView::Draw3DBridge()
{
	Set3DFlag(1);
	Set3DUnitsPosition();
	InvalidateRect(NULL, FALSE);
}
