#include "PageDeviceTransform.h"

#include <ziz/numeric.h>

#include <cmath>

#include "KitPixels.h"

int ziz::RoundToPixel(double dValue)
{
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
	return CDblPoint((dDeviceX - m_dOriginX) / m_dScale, (m_dOriginY - dDeviceY) / m_dScale);
}
