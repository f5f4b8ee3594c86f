// C3dAxis: the orientation tripod's members and its projection.
#include "3dAxis.h"

namespace
{
// Length of each axis on screen, in device pixels.
const int kAxisPixels = 50;
} // namespace

C3dAxis::C3dAxis()
    : m_vecX(kAxisPixels, 0, 0, 1)
    , m_vecY(0, kAxisPixels, 0, 1)
    , m_vecZ(0, 0, kAxisPixels, 1)
    , m_ptOrigin(0, 0)
{
}

C3dAxis::~C3dAxis() {}

void C3dAxis::Project(const CMatrix& m, CDC* pDC)
{
	// The length is the DC's: without one nothing is projected.
	if (pDC == NULL)
		return;
	// The horizontal logical length of the pixels serves all three axes, so
	// they stay equally long however the device's axes are scaled.
	CSize sizeAxis(kAxisPixels, kAxisPixels);
	pDC->DPtoLP(&sizeAxis);
	const double dLength = sizeAxis.cx;

	m_vecX.Set(dLength, 0, 0, 1);
	m_vecY.Set(0, dLength, 0, 1);
	m_vecZ.Set(0, 0, dLength, 1);

	// Projected as points: the translation row of m is added to every tip.
	m_ptX = (m_vecX * m).ToPoint();
	m_ptY = (m_vecY * m).ToPoint();
	m_ptZ = (m_vecZ * m).ToPoint();
}
