/*
 * Text anchored at a document point, with its size given in points, so zooming moves it but does
 * not resize it. Draw works out the pixel height and leaves the font and the output to
 * DrawKitText.
 */
#include "GraphWndFixedText.h"

#include "KitGeometry.h"
#include "KitPixels.h"
#include "KitText.h"

IMPLEMENT_DYNAMIC(CGraphWndFixedText, CGraphWndObject)

namespace
{
constexpr int kPointsPerInch = 72;
}

CGraphWndFixedText::CGraphWndFixedText()
    : m_nSize(10)
    , m_nEscapement(0)
    , m_nOrientation(0)
    , m_bUnderline(false)
    , m_nAlign(TA_LEFT | TA_TOP)
    , m_strFaceName("Arial")
{
}

CGraphWndObject* CGraphWndFixedText::Clone()
{
	return new CGraphWndFixedText(*this);
}

void CGraphWndFixedText::Draw(CDC* pDC, const XxPageDeviceTransform& xf)
{
	if (!ziz::IsFinitePoint(m_ptPosition))
		return;
	// Points are converted with the device's own resolution, so the text has
	// the same physical size on screen and paper whatever the zoom.
	const int nHeight = MulDiv(m_nSize, pDC->GetDeviceCaps(LOGPIXELSY), kPointsPerInch);
	// At 96 pixels per inch the default size of 10 gives 13 pixels (13.33 rounded).
	const ziz::KitTextStyle style{nHeight,  m_nEscapement, m_nOrientation,           m_bUnderline,
	                              m_nAlign, m_clrColor,    m_strFaceName.GetString()};
	ziz::DrawKitText(pDC, xf.PageToDevice(m_ptPosition), m_strText, style);
}

CDblRect CGraphWndFixedText::GetBoundingBox()
{
	// The box is only the anchor: the extent in document units depends on the zoom, which is not
	// known here.
	return CDblRect(m_ptPosition, m_ptPosition);
}

bool CGraphWndFixedText::SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap)
{
	return ziz::SnapToNearest(pt, dTolerance, {m_ptPosition}, dDistance, ptSnap);
}
