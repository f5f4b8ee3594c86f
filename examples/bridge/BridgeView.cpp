#include "BridgeView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <ziz/numeric.h>

#include "BridgeDxf.h"
#include "BridgePalette.h"
#include "BridgeScene2D.h"
#include "BridgeScene3D.h"
#include "BridgeText.h"
#include "DB2dUnit.h"
#include "DB3dUnit.h"
#include "GraphWndFixedText.h"

BEGIN_MESSAGE_MAP(CBridgeView, CComponent2DGraphView)
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace
{

// Texts of the drawing: on screen in pixels, on paper in points.
constexpr int kLabelPixels = 12;
constexpr int kHeadingPoints = 10;
// The sheet's own texts are placed before the values (whose default
// priorities lie below), so that they keep their places where those are free.
constexpr int kSheetTextPriority = 900;
// Length of the axis indicator the sample draws on paper, millimetres.
constexpr double kAxisMm = 12.0;
// Share of the picture's width or height the 3D model fills.
constexpr double kModelShare = 0.88;

// Font whose characters are nPixels device pixels high under pDC's mapping.
void CreateDeviceFont(CDC* pDC, CFont& font, int nPixels)
{
	CSize size(0, nPixels);
	pDC->DPtoLP(&size);
	font.CreateFont(-std::max<int>(1, size.cy), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
	                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

// Screen pixels to device pixels of pDC: on paper a screen pixel is 1/96 in.
int ToDevicePixels(CDC* pDC, int nScreenPixels)
{
	if (!pDC->IsPrinting())
		return nScreenPixels;
	return MulDiv(nScreenPixels, pDC->GetDeviceCaps(LOGPIXELSY), 96);
}

} // namespace

CBridgeView::CBridgeView()
    : m_pScene2D(NULL)
    , m_pScene3D(NULL)
{
	// Readable at every size: labels never cover each other, and every
	// extreme value of the diagrams is shown.
	SetLabelPlacement(LABELS_PLACED | LABELS_EXTREMES_REQUIRED);
}

CBridgeView::~CBridgeView()
{
	if (GetSafeHwnd() != NULL)
		DestroyWindow();
}

BOOL CBridgeView::CreateHeadless(LPCTSTR lpszName, int cx, int cy)
{
	if (!CreateEx(0, NULL, lpszName, WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy), NULL, 0))
		return FALSE;
	SetFocus();
	return TRUE;
}

void CBridgeView::Show2D(const bridge::Scene2D* pScene)
{
	m_pScene2D = pScene;
	m_pScene3D = NULL;
	m_kitLayers = pScene->ShowIn(this);
	// The kit's objects include the drawing border, so showing all of them
	// shows the whole drawing; the units paint in the same frame.
	ShowAll();
}

void CBridgeView::Show3D(const bridge::Scene3D* pScene)
{
	m_pScene3D = pScene;
	m_pScene2D = NULL;
	m_kitLayers.clear();
	pScene->ShowIn(this);
	// Turning brings the diagrams to where the members' extents do not
	// reach: the view keeps all that is drawn in the window.
	SetKeep3DFitted(TRUE);
	Fit3DDrawing();
}

void CBridgeView::Draw3DUnits(CDC* pDC)
{
	// The shear diagrams have a scale of their own: measure them as painted.
	if (m_pScene3D != NULL)
		m_pScene3D->Paint(pDC, this);
}

// ---- Mapping ---------------------------------------------------------------

void CBridgeView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
	CComponent2DGraphView::OnPrepareDC(pDC, pInfo);
	if (m_pScene3D != NULL)
		ApplyFittedWindow(pDC);
	else
		ApplyDocumentMapping(pDC);
}

void CBridgeView::ApplyFittedWindow(CDC* pDC)
{
	// The logical window of the last fit, centred on the device with equal
	// scales along x and y: the client area on screen, the page on paper.
	int nWidth = 0, nHeight = 0;
	if (pDC->IsPrinting())
	{
		nWidth = pDC->GetDeviceCaps(HORZRES);
		nHeight = pDC->GetDeviceCaps(VERTRES);
	}
	else
	{
		CRect rc;
		GetClientRect(&rc);
		nWidth = rc.Width();
		nHeight = rc.Height();
	}
	// The fit leaves the model three quarters of its window along the binding
	// side; a window about the same centre shows it at kModelShare instead.
	const double dShrink = 0.75 / kModelShare;
	const CSize sizeExt(std::max<int>(1, ziz::DoubleToInt(m_sizeWindowExt.cx * dShrink)),
	                    std::min<int>(-1, ziz::DoubleToInt(m_sizeWindowExt.cy * dShrink)));
	const CPoint ptOrg(m_nCenterX - sizeExt.cx / 2, m_nCenterY - sizeExt.cy / 2);
	const double dScale =
	    std::min(nWidth / static_cast<double>(sizeExt.cx), nHeight / static_cast<double>(-sizeExt.cy));
	const int nViewX = ziz::DoubleToInt(sizeExt.cx * dScale);
	const int nViewY = ziz::DoubleToInt(-sizeExt.cy * dScale);
	pDC->SetMapMode(MM_ANISOTROPIC);
	pDC->SetWindowOrg(ptOrg);
	pDC->SetWindowExt(sizeExt);
	pDC->SetViewportOrg((nWidth - nViewX) / 2, (nHeight - nViewY) / 2);
	pDC->SetViewportExt(std::max(1, nViewX), std::max(1, nViewY));
}

// ---- Painting --------------------------------------------------------------

void CBridgeView::OnDraw(CDC* pDC)
{
	PaintPaper(pDC);
	if (m_pScene2D != NULL)
		m_pScene2D->PaintBackground(pDC);
	PaintKitObjects(pDC);

	CFont fontLabels;
	CreateDeviceFont(pDC, fontLabels, LabelPixels(pDC));
	CFont* pOldFont = pDC->SelectObject(&fontLabels);
	const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
	const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
	if (m_pScene2D != NULL)
		m_pScene2D->Paint(pDC, this);
	if (m_pScene3D != NULL)
	{
		m_pScene3D->Paint(pDC, this);
		if (pDC->IsPrinting())
		{
			PaintAxisOnPaper(pDC);
			PaintLegendOnPaper(pDC);
		}
		else
		{
			// Every drawing of the indicator needs its own projection.
			bridge::DxfLayer layer(pDC, bridge::kLayerAxes);
			m_axis.Project(m_matRotation, pDC);
			m_axis.Draw(pDC, this);
		}
	}
	pDC->SetTextAlign(nOldAlign);
	pDC->SetBkMode(nOldBkMode);
	pDC->SelectObject(pOldFont);

	PaintHeading(pDC);
	// The selection and the probe's tip are the screen's; a CAD drawing
	// takes neither (and the view leaves them off paper itself).
	if (!bridge::IsDxfDrawing(pDC))
		DrawOverlay(pDC);
}

void CBridgeView::PaintAxisOnPaper(CDC* pDC)
{
	// The library's indicator is 50 device pixels long, about 2 mm on the
	// page, with its letters on top of each other: on paper the sample draws
	// its own, kAxisMm long in the page's lower left corner, each letter
	// beyond its tip.
	const int nSaved = pDC->SaveDC();
	pDC->SetMapMode(MM_TEXT);
	pDC->SetWindowOrg(0, 0);
	pDC->SetViewportOrg(0, 0);
	const double dDotsPerMm = pDC->GetDeviceCaps(LOGPIXELSX) / 25.4;
	const CPoint ptOrigin(ziz::DoubleToInt(2 * kAxisMm * dDotsPerMm),
	                      pDC->GetDeviceCaps(VERTRES) - ziz::DoubleToInt(2 * kAxisMm * dDotsPerMm));
	CPen pen(PS_SOLID, ziz::DoubleToInt(0.3 * dDotsPerMm), RGB(0, 0, 0));
	CFont font;
	font.CreatePointFont(90, "Arial", pDC);
	pDC->SelectObject(&pen);
	pDC->SelectObject(&font);
	pDC->SetTextColor(RGB(0, 0, 0));
	pDC->SetBkMode(TRANSPARENT);
	pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
	const double dLength = kAxisMm * dDotsPerMm;
	const int nHalfLetter = ziz::DoubleToInt(1.2 * dDotsPerMm);
	const char* const kNames[] = {"X", "Y", "Z"};
	for (int i = 0; i < 3; ++i)
	{
		// The model axis turned as the model is, seen in the screen's plane
		// (y up there, down on the device).
		CVector vecAxis(i == 0 ? dLength : 0, i == 1 ? dLength : 0, i == 2 ? dLength : 0, 0);
		CVector vecTurned;
		vecTurned = vecAxis * m_matRotation; // copies the held result
		const CPoint ptTip(ptOrigin.x + ziz::DoubleToInt(vecTurned.m_dX),
		                   ptOrigin.y - ziz::DoubleToInt(vecTurned.m_dY));
		pDC->MoveTo(ptOrigin);
		pDC->LineTo(ptTip);
		const double dShown = std::max(1.0, std::hypot(vecTurned.m_dX, vecTurned.m_dY));
		const double dBeyond = 2.5 * dDotsPerMm / dShown;
		pDC->TextOut(ptTip.x + ziz::DoubleToInt(vecTurned.m_dX * dBeyond),
		             ptTip.y - ziz::DoubleToInt(vecTurned.m_dY * dBeyond) + nHalfLetter, kNames[i]);
	}
	pDC->RestoreDC(nSaved);
}

void CBridgeView::PaintLegendOnPaper(CDC* pDC)
{
	// In the page's lower right corner, in dots, beside the axis indicator.
	const int nSaved = pDC->SaveDC();
	pDC->SetMapMode(MM_TEXT);
	pDC->SetWindowOrg(0, 0);
	pDC->SetViewportOrg(0, 0);
	const double dDotsPerMm = pDC->GetDeviceCaps(LOGPIXELSX) / 25.4;
	const CPoint ptTopLeft(pDC->GetDeviceCaps(HORZRES) - ziz::DoubleToInt(80 * dDotsPerMm),
	                       pDC->GetDeviceCaps(VERTRES) - ziz::DoubleToInt(25 * dDotsPerMm));
	m_pScene3D->PaintPaperLegend(pDC, ptTopLeft);
	pDC->RestoreDC(nSaved);
}

int CBridgeView::LabelPixels(CDC* pDC)
{
	// On paper the labels keep their size against the drawing: the page
	// shows the client area, so they grow with the page's width.
	if (!pDC->IsPrinting())
		return kLabelPixels;
	CRect rc;
	GetClientRect(&rc);
	return MulDiv(kLabelPixels, pDC->GetDeviceCaps(HORZRES), std::max(1, rc.Width()));
}

void CBridgeView::PaintPaper(CDC* pDC)
{
	// The view leaves erasing to its painting; paper stays white.
	if (pDC->IsPrinting())
		return;
	CRect rc;
	GetClientRect(&rc);
	const int nSaved = pDC->SaveDC();
	pDC->SetMapMode(MM_TEXT);
	pDC->SetWindowOrg(0, 0);
	pDC->SetViewportOrg(0, 0);
	pDC->FillSolidRect(&rc, bridge::kScreenPaper);
	pDC->RestoreDC(nSaved);
}

void CBridgeView::PaintKitObjectsOneByOne(CDC* pDC)
{
	// The kit paints all its objects in one go; here they are painted one by
	// one, in the kit's order and its frame (device pixels): a CAD drawing
	// takes each on the layer of the unit it shows, and the sheet's own
	// texts (headings, captions, legend) go to the label placement as the
	// host's, which keeps them where they stand when that is clear of the
	// drawing and else moves them off it or, in a window too small for
	// them, leaves them out.
	const XxPageDeviceTransform xf = GetDrawTransform(pDC);
	const int nSaved = pDC->SaveDC();
	pDC->SetMapMode(MM_TEXT);
	pDC->SetWindowOrg(0, 0);
	pDC->SetViewportOrg(0, 0);
	pDC->SetGraphicsMode(GM_COMPATIBLE);
	for (INT_PTR i = 0; i < GetGraphObjectCount(); ++i)
	{
		const size_t nIndex = static_cast<size_t>(i);
		bridge::DxfLayer layer(pDC, nIndex < m_kitLayers.size() ? m_kitLayers[nIndex] : "");
		CGraphWndObject* pObject = GetGraphObject(i);
		const CGraphWndFixedText* pText = dynamic_cast<const CGraphWndFixedText*>(pObject);
		if (pText != NULL && !pText->m_strText.IsEmpty())
			SetNextLabel(pDC, kSheetTextPriority, FALSE);
		pObject->Draw(pDC, xf);
	}
	pDC->RestoreDC(nSaved);
}

void CBridgeView::PaintKitObjects(CDC* pDC)
{
	if (bridge::IsDxfDrawing(pDC) || !pDC->IsPrinting())
	{
		PaintKitObjectsOneByOne(pDC);
		return;
	}
	// Black on white paper: the objects keep their screen colours otherwise.
	// Texts in points would stand larger against the drawing on the page
	// than on screen (the page shows the client area): they shrink by the
	// page's inches over the client's.
	CRect rc;
	GetClientRect(&rc);
	const double dShrink = (pDC->GetDeviceCaps(HORZRES) / static_cast<double>(pDC->GetDeviceCaps(LOGPIXELSX))) /
	                       (std::max(1, rc.Width()) / 96.0);
	std::vector<COLORREF> colours;
	std::vector<int> sizes;
	for (INT_PTR i = 0; i < GetGraphObjectCount(); ++i)
	{
		CGraphWndObject* pObject = GetGraphObject(i);
		colours.push_back(pObject->m_clrColor);
		pObject->m_clrColor = RGB(0, 0, 0);
		CGraphWndFixedText* pText = dynamic_cast<CGraphWndFixedText*>(pObject);
		sizes.push_back(pText != NULL ? pText->m_nSize : 0);
		if (pText != NULL)
			pText->m_nSize = std::max(1, ziz::DoubleToInt(pText->m_nSize * dShrink + 0.5));
	}
	PaintKitObjectsOneByOne(pDC);
	for (INT_PTR i = 0; i < GetGraphObjectCount(); ++i)
	{
		CGraphWndObject* pObject = GetGraphObject(i);
		pObject->m_clrColor = colours[static_cast<size_t>(i)];
		if (CGraphWndFixedText* pText = dynamic_cast<CGraphWndFixedText*>(pObject))
			pText->m_nSize = sizes[static_cast<size_t>(i)];
	}
}

void CBridgeView::PaintHeading(CDC* pDC)
{
	// Title at the top left, read-out at the top right, in device units, in
	// the strip a mouse move invalidates, painted last, over the drawing.
	bridge::DxfLayer layer(pDC, bridge::kLayerText);
	const int nSaved = pDC->SaveDC();
	pDC->SetMapMode(MM_TEXT);
	pDC->SetWindowOrg(0, 0);
	pDC->SetViewportOrg(0, 0);
	int nWidth = 0;
	if (pDC->IsPrinting())
		nWidth = pDC->GetDeviceCaps(HORZRES);
	else
	{
		CRect rc;
		GetClientRect(&rc);
		nWidth = rc.Width();
	}
	CFont font;
	font.CreateFont(-MulDiv(kHeadingPoints, pDC->GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
	                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
	                "Arial");
	pDC->SelectObject(&font);
	pDC->SetBkMode(TRANSPARENT);
	pDC->SetTextColor(pDC->IsPrinting() ? RGB(0, 0, 0) : bridge::kTitle);
	const int nMargin = ToDevicePixels(pDC, 8);
	// On screen each text stands on a patch of paper of its own, so that a
	// zoomed or panned drawing under it leaves it readable.
	auto paperUnder = [&](int x, int y, const CString& str) {
		if (pDC->IsPrinting())
			return;
		const CSize size = pDC->GetTextExtent(str);
		const int nPad = nMargin / 2;
		pDC->FillSolidRect(CRect(x - nPad, y - nPad, x + size.cx + nPad, y + size.cy + nPad), bridge::kScreenPaper);
	};
	if (IsTitle() && !m_strTitle.IsEmpty())
	{
		paperUnder(nMargin, nMargin, m_strTitle);
		pDC->SetTextAlign(TA_LEFT | TA_TOP);
		pDC->TextOut(nMargin, nMargin, m_strTitle);
	}
	// The read-out follows the mouse on screen; on paper and in a CAD
	// drawing it says nothing.
	if (IsCoord() && !m_strCoord.IsEmpty() && !pDC->IsPrinting() && !bridge::IsDxfDrawing(pDC))
	{
		paperUnder(nWidth - nMargin - pDC->GetTextExtent(m_strCoord).cx, nMargin, m_strCoord);
		pDC->SetTextAlign(TA_RIGHT | TA_TOP);
		pDC->TextOut(nWidth - nMargin, nMargin, m_strCoord);
	}
	pDC->RestoreDC(nSaved);
}

// ---- Input -------------------------------------------------------------------

void CBridgeView::OnMouseMove(UINT nFlags, CPoint point)
{
	// The read-out: metres along and above the girder in 2D, metres in the
	// plane of the screen from the turning point in 3D.
	CPoint ptDoc = point;
	ClientToDoc(ptDoc);
	CString str;
	if (m_pScene2D != NULL)
		str.Format("x = %.2f m, y = %.2f m", m_pScene2D->ToModelX(ptDoc.x), m_pScene2D->ToModelY(ptDoc.y));
	else
		str.Format("[%08.3f, %08.3f] m", ptDoc.x / m_dExtScale, ptDoc.y / m_dExtScale);
	SetCoord(str);
	// The probe adds what lies under the pointer to the read-out.
	if (IsProbe())
		UpdateProbe(point);
	CRect rc;
	GetClientRect(&rc);
	InvalidateRect(CRect(0, 0, rc.Width() - 5, 30), TRUE);
	CGraphWnd::OnMouseMove(nFlags, point);
}

void CBridgeView::GetProbeValueText(const VIEWHITINFO& hit, int nValue, CString& strName, CString& strUnit)
{
	CComponent2DGraphView::GetProbeValueText(hit, nValue, strName, strUnit);
	bool bMoment = false, bShear = false, bLoad = false, bDistributed = false;
	if (hit.b3D && m_pScene3D != NULL)
	{
		const CDB3dUnit* pUnit = m_arr3DUnits.GetAt(hit.nIndex);
		bMoment = pUnit->m_nUnitType == UNIT3D_MEMBER;
		bShear = pUnit->m_nUnitType == UNIT3D_ORDINATEMEMBER;
		bLoad = pUnit->m_nUnitType == UNIT3D_LOAD;
		bDistributed = bLoad && pUnit->m_nLoadType != 0;
	}
	else if (!hit.b3D && m_pScene2D != NULL)
	{
		CDB2dUnit* pUnit = m_arr2DUnits.GetAt(hit.nIndex);
		bMoment = hit.nKind == VIEWHIT_MEMBER && pUnit->m_dY1 == bridge::Scene2D::kMomentGirderY;
		bShear = hit.nKind == VIEWHIT_MEMBER && pUnit->m_dY1 == bridge::Scene2D::kShearGirderY;
		bLoad = pUnit->GetUnitType() == UNIT2D_LOAD;
		bDistributed = bLoad && pUnit->m_nLoadType != 0;
	}
	if (hit.nKind == VIEWHIT_SUPPORT)
	{
		strName = "R";
		strUnit = "kN";
	}
	else if (bMoment || bShear)
	{
		strName = bMoment ? "M" : "V";
		strUnit = bMoment ? bridge::AnsiText("kN·m") : CString("kN");
	}
	else if (bLoad)
	{
		strName = bDistributed ? "q" : "P";
		strUnit = bDistributed ? "kN/m" : "kN";
	}
}
