// CGraphWndText: a text that scales with the document: its height is in
// document units, so it grows and shrinks with the zoom.
//   m_ptPosition    CDblPoint  reference point, document coordinates
//   m_strText       CString
//   m_dHeight       double     character height, document units (default 10)
//   m_nEscapement   int        tenths of a degree
//   m_nAlign        UINT       GDI text-alignment flags (default TA_LEFT|TA_TOP)
//   m_bWindowsFont  bool       true: m_strFaceNameOrSmallFontShx is a face
//                              name; false: it names a shape font (drawn
//                              with the kit's default face)
//   m_strFaceNameOrSmallFontShx, m_strBigFontShx   CString
#pragma once

#include "GraphWndObject.h"

class ZIZ_API CGraphWndText : public CGraphWndObject
{
	DECLARE_DYNAMIC(CGraphWndText)

public:
	CGraphWndText();
	CGraphWndText(const CGraphWndText& src) = default;

	CGraphWndObject* Clone() override;
	void Draw(CDC* pDC, const XxPageDeviceTransform& xf) override;
	// An estimate from the height and the number of characters.
	CDblRect GetBoundingBox() override;
	bool SnapPoint(const CDblPoint& pt, double dTolerance, double& dDistance, CDblPoint& ptSnap) override;
	// Texts carry no hint IDs.
	void SetHintIDArray(CArray<int, int>& arrHintID, int bAppend) override;

	bool IsWindowsFont() const { return m_bWindowsFont; }
	const CString& GetFaceNameOrSmallFontShx() const { return m_strFaceNameOrSmallFontShx; }
	const CString& GetBigFontShx() const { return m_strBigFontShx; }

	CDblPoint m_ptPosition;
	CString m_strText;
	double m_dHeight;
	int m_nEscapement;
	UINT m_nAlign;
	bool m_bWindowsFont;
	CString m_strFaceNameOrSmallFontShx;
	CString m_strBigFontShx;
};
