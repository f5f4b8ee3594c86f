#include "GraphWndText.h"

#include "KitGeometry.h"
#include "KitPixels.h"
#include "KitText.h"

IMPLEMENT_DYNAMIC(CGraphWndText, CGraphWndObject)

namespace
{

// Average character width of the kit's faces as a share of the height; used
// only to estimate the box a text covers.
constexpr double kCharWidthFactor = 0.6;
// Shape fonts have no outline here; their texts use this face.
constexpr const char* kDefaultFace = "Arial";

} // namespace

CGraphWndText::CGraphWndText()
    : m_dHeight(10.0)
    , m_nEscapement(0)
    , m_nAlign(TA_LEFT | TA_TOP)
    , m_bWindowsFont(true)
    , m_strFaceNameOrSmallFontShx(kDefaultFace)
{
}

CGraphWndObject* CGraphWndText::Clone()
{
	return new CGraphWndText(*this);
}

void CGraphWndText::Draw(CDC* pDC, const XxPageDeviceTransform& xf)
{
	const ziz::KitTextStyle style{ziz::RoundToPixel(xf.PageToDevice(m_dHeight)),
	                              m_nEscapement,
	                              m_nEscapement,
	                              false,
	                              m_nAlign,
	                              m_clrColor,
	                              m_bWindowsFont ? m_strFaceNameOrSmallFontShx.GetString() : kDefaultFace};
	ziz::DrawKitText(pDC, xf.PageToDevice(m_ptPosition), m_strText, style);
}

CDblRect CGraphWndText::GetBoundingBox()
{
	const double dWidth = kCharWidthFactor * m_dHeight * m_strText.GetLength();
	double dLeft = m_ptPosition.x;
	if ((m_nAlign & TA_CENTER) == TA_CENTER)
		dLeft -= dWidth / 2;
	else if ((m_nAlign & TA_RIGHT) == TA_RIGHT)
		dLeft -= dWidth;
	// Top-aligned text hangs below its reference point (y up); bottom and
	// baseline alignment put it above.
	const bool bAbove = (m_nAlign & (TA_BOTTOM | TA_BASELINE)) != 0;
	const double dBottom = bAbove ? m_ptPosition.y : m_ptPosition.y - m_dHeight;
	return CDblRect(dLeft, dBottom, dLeft + dWidth, dBottom + m_dHeight);
}

bool CGraphWndText::SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap)
{
	return ziz::SnapToNearest(pt, dTolerance, {m_ptPosition}, dDistance, ptSnap);
}

void CGraphWndText::SetHintIDArray(CArray<int, int>&, int) {}
