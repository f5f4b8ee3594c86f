/*
 * Converts between document coordinates, with y upward, and device pixels, with y downward, using
 * one scale for both axes and the device position of the document origin. FitBox derives these
 * values from a box, and the conversion methods apply them or their inverse.
 */
#include "PageDeviceTransform.h"

#include <ziz/numeric.h>

#include <algorithm>
#include <cmath>

#include "KitPixels.h"

int ziz::RoundToPixel(double dValue)
{
	// Halves go up for both signs: 2.5 gives 3 and -2.5 gives -2.
	return ziz::DoubleToInt(std::floor(dValue + 0.5));
}

XxPageDeviceTransform::XxPageDeviceTransform()
    : m_dScale(1.0)
    , m_dOriginX(0.0)
    , m_dOriginY(0.0)
{
}

XxPageDeviceTransform::XxPageDeviceTransform(double dScale, double dOriginX, double dOriginY)
    : m_dScale(dScale)
    , m_dOriginX(dOriginX)
    , m_dOriginY(dOriginY)
{
}

XxPageDeviceTransform XxPageDeviceTransform::FitBox(const CFiniteBox& box, int nWidth, int nHeight, double dUsableX,
                                                    double dUsableY, double dFallbackScale)
{
	const double dDocX = box.GetRight() - box.GetLeft();
	const double dDocY = box.GetTop() - box.GetBottom();
	double dScale = dFallbackScale;
	if (dDocX > 0 && dDocY > 0)
		dScale = std::min(dUsableX / dDocX, dUsableY / dDocY);
	else if (dDocX > 0)
		dScale = dUsableX / dDocX;
	else if (dDocY > 0)
		dScale = dUsableY / dDocY;
	const double dCenterX = (box.GetLeft() + box.GetRight()) / 2;
	const double dCenterY = (box.GetBottom() + box.GetTop()) / 2;
	// A box from (0, 0) to (10, 20) in a fully usable area of 100 x 100 pixels has scales 10 and
	// 5; the smaller, 5, gives origin (25, 100), and the box centre lands on (50, 50).
	return XxPageDeviceTransform(dScale, nWidth / 2.0 - dScale * dCenterX, nHeight / 2.0 + dScale * dCenterY);
}

CDblPoint XxPageDeviceTransform::PageToDeviceExact(const CDblPoint& pt) const
{
	return CDblPoint(m_dOriginX + m_dScale * pt.x, m_dOriginY - m_dScale * pt.y);
}

CPoint XxPageDeviceTransform::PageToDevice(const CDblPoint& pt) const
{
	const CDblPoint ptDevice = PageToDeviceExact(pt);
	return CPoint(ziz::RoundToPixel(ptDevice.x), ziz::RoundToPixel(ptDevice.y));
}

CDblPoint XxPageDeviceTransform::DeviceToPage(double dDeviceX, double dDeviceY) const
{
	// The scale must not be 0 here.
	return CDblPoint((dDeviceX - m_dOriginX) / m_dScale, (m_dOriginY - dDeviceY) / m_dScale);
}
