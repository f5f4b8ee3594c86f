// CGraphWndFixedText: a text that keeps its size in points whatever the
// zoom; only its reference point follows the document.
//   m_ptPosition     CDblPoint  reference point, document coordinates
//   m_nSize          int        character height in points (default 10)
//   m_nEscapement    int        tenths of a degree
//   m_nOrientation   int        tenths of a degree
//   m_bUnderline     bool
//   m_strText        CString
//   m_nAlign         UINT       GDI text-alignment flags (default TA_LEFT|TA_TOP)
//   m_strFaceName    CString    (default "Arial")
#pragma once

#include "GraphWndObject.h"

class ZIZ_API CGraphWndFixedText : public CGraphWndObject
{
	DECLARE_DYNAMIC(CGraphWndFixedText)

public:
	CGraphWndFixedText();
	CGraphWndFixedText(const CGraphWndFixedText& src) = default;

	CGraphWndObject* Clone() override;
	void Draw(CDC* pDC, const XxPageDeviceTransform& xf) override;
	// The reference point: the text's own size is not in document units.
	CDblRect GetBoundingBox() override;
	bool SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap) override;

	CDblPoint m_ptPosition;
	int m_nSize;
	int m_nEscapement;
	int m_nOrientation;
	bool m_bUnderline;
	CString m_strText;
	UINT m_nAlign;
	CString m_strFaceName;
};
