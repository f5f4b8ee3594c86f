// XxPageDeviceTransform: how document (page) coordinates reach device
// pixels when the graph window paints: a uniform scale with the y axis
// pointing up, and the device position of the document origin.
//
//   device x = origin x + scale * x
//   device y = origin y - scale * y
#pragma once

#include <afxwin.h>
#include <DblPoint.h>
#include <FiniteBox.h>

class ZIZ_API XxPageDeviceTransform
{
public:
	// Scale 1 with the document origin at the device origin.
	XxPageDeviceTransform();
	XxPageDeviceTransform(double dScale, double dOriginX, double dOriginY);

	// The transform that shows box centred in a device area of nWidth x
	// nHeight pixels at the largest scale that fits it into dUsableX x
	// dUsableY pixels. A box without width (height) is fitted along its
	// other side; a point keeps dFallbackScale. The kit's ShowAll and the
	// view's host fits are made of it. box must not be empty.
	static XxPageDeviceTransform FitBox(const CFiniteBox& box, int nWidth, int nHeight, double dUsableX,
	                                    double dUsableY, double dFallbackScale);

	double GetScale() const { return m_dScale; }
	double GetOriginX() const { return m_dOriginX; }
	double GetOriginY() const { return m_dOriginY; }

	// Exact device position of a document point.
	CDblPoint PageToDeviceExact(const CDblPoint& pt) const;
	// Device pixel of a document point, rounded to the nearest pixel.
	CPoint PageToDevice(const CDblPoint& pt) const;
	// Device length (pixels) of a document length.
	double PageToDevice(double dLength) const { return dLength * m_dScale; }
	// Document point shown at a device position.
	CDblPoint DeviceToPage(double dDeviceX, double dDeviceY) const;

private:
	double m_dScale;
	double m_dOriginX;
	double m_dOriginY;
};
