// CDC: each member calls the handle function on m_hDC (output) or
// m_hAttribDC (queries); setters reach both when they differ.
#include <afxgdi.h>

#include "handle_map.h"

#include <climits>
#include <cstdlib>

namespace
{

void Forget(CDC& dc)
{
	dc.m_hDC = dc.m_hAttribDC = NULL;
}

ziz::afx::HandleMap<HDC, CDC>& Map()
{
	// Never destroyed: DCs with static storage may detach during exit.
	static auto& map = *new ziz::afx::HandleMap<HDC, CDC>(Forget);
	return map;
}

std::unique_ptr<CDC> MakeWrapper(HDC h)
{
	auto dc = std::make_unique<CDC>();
	dc->m_hDC = dc->m_hAttribDC = h;
	dc->m_bPrinting = ziz::IsPrinterDC(h);
	return dc;
}

// Calls `f` on the output DC and, when it is another one, on the attribute
// DC; answers the attribute DC's result as the original does.
template <typename F>
auto OnBoth(const CDC& dc, F f)
{
	if (dc.m_hDC != dc.m_hAttribDC && dc.m_hDC != NULL)
		f(dc.m_hDC);
	return f(dc.m_hAttribDC);
}

// The wrapper of a handle a selection answered, of the class asked for.
template <typename T, typename Handle>
T* Selected(HGDIOBJ previous)
{
	return T::FromHandle(static_cast<Handle>(previous));
}

} // namespace

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::CDC()
    : m_hDC(NULL)
    , m_hAttribDC(NULL)
    , m_bPrinting(FALSE)
{
}

CDC::~CDC()
{
	if (m_hDC != NULL)
		::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
	return Map().FromHandle<CDC>(hDC, MakeWrapper);
}

void PASCAL CDC::DeleteTempMap()
{
	Map().DeleteTemporary();
}

BOOL CDC::Attach(HDC hDC)
{
	if (hDC == NULL)
		return FALSE;
	m_hDC = m_hAttribDC = hDC;
	m_bPrinting = ziz::IsPrinterDC(hDC);
	Map().SetPermanent(hDC, this);
	return TRUE;
}

HDC CDC::Detach()
{
	HDC h = m_hDC;
	if (h != NULL)
		Map().RemovePermanent(h, this);
	m_hDC = m_hAttribDC = NULL;
	return h;
}

void CDC::SetAttribDC(HDC hDC)
{
	m_hAttribDC = hDC;
}
void CDC::SetOutputDC(HDC hDC)
{
	m_hDC = hDC;
}
void CDC::ReleaseAttribDC()
{
	m_hAttribDC = NULL;
}
void CDC::ReleaseOutputDC()
{
	m_hDC = NULL;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
	return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
	return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : NULL));
}

BOOL CDC::DeleteDC()
{
	if (m_hDC == NULL)
		return FALSE;
	return ::DeleteDC(Detach());
}

int CDC::GetDeviceCaps(int nIndex) const
{
	return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

int CDC::SaveDC()
{
	return OnBoth(*this, [](HDC h) { return ::SaveDC(h); });
}

BOOL CDC::RestoreDC(int nSavedDC)
{
	return OnBoth(*this, [=](HDC h) { return ::RestoreDC(h, nSavedDC); });
}

// ---- objects ---------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen)
{
	return Selected<CPen, HPEN>(OnBoth(*this, [=](HDC h) { return ::SelectObject(h, pPen ? pPen->m_hObject : NULL); }));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
	return Selected<CBrush, HBRUSH>(
	    OnBoth(*this, [=](HDC h) { return ::SelectObject(h, pBrush ? pBrush->m_hObject : NULL); }));
}

CFont* CDC::SelectObject(CFont* pFont)
{
	return Selected<CFont, HFONT>(
	    OnBoth(*this, [=](HDC h) { return ::SelectObject(h, pFont ? pFont->m_hObject : NULL); }));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
	return Selected<CBitmap, HBITMAP>(
	    OnBoth(*this, [=](HDC h) { return ::SelectObject(h, pBitmap ? pBitmap->m_hObject : NULL); }));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
	return CGdiObject::FromHandle(
	    OnBoth(*this, [=](HDC h) { return ::SelectObject(h, pObject ? pObject->m_hObject : NULL); }));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
	HGDIOBJ stock = ::GetStockObject(nIndex);
	return CGdiObject::FromHandle(OnBoth(*this, [=](HDC h) { return ::SelectObject(h, stock); }));
}

CPen* CDC::GetCurrentPen() const
{
	return Selected<CPen, HPEN>(::GetCurrentObject(m_hAttribDC, OBJ_PEN));
}
CBrush* CDC::GetCurrentBrush() const
{
	return Selected<CBrush, HBRUSH>(::GetCurrentObject(m_hAttribDC, OBJ_BRUSH));
}
CFont* CDC::GetCurrentFont() const
{
	return Selected<CFont, HFONT>(::GetCurrentObject(m_hAttribDC, OBJ_FONT));
}
CBitmap* CDC::GetCurrentBitmap() const
{
	return Selected<CBitmap, HBITMAP>(::GetCurrentObject(m_hAttribDC, OBJ_BITMAP));
}

// ---- attributes ------------------------------------------------------------

COLORREF CDC::GetTextColor() const
{
	return ::GetTextColor(m_hAttribDC);
}
COLORREF CDC::SetTextColor(COLORREF crColor)
{
	return OnBoth(*this, [=](HDC h) { return ::SetTextColor(h, crColor); });
}
COLORREF CDC::GetBkColor() const
{
	return ::GetBkColor(m_hAttribDC);
}
COLORREF CDC::SetBkColor(COLORREF crColor)
{
	return OnBoth(*this, [=](HDC h) { return ::SetBkColor(h, crColor); });
}
int CDC::GetBkMode() const
{
	return ::GetBkMode(m_hAttribDC);
}
int CDC::SetBkMode(int nBkMode)
{
	return OnBoth(*this, [=](HDC h) { return ::SetBkMode(h, nBkMode); });
}
UINT CDC::GetTextAlign() const
{
	return ::GetTextAlign(m_hAttribDC);
}
UINT CDC::SetTextAlign(UINT nFlags)
{
	return OnBoth(*this, [=](HDC h) { return ::SetTextAlign(h, nFlags); });
}
int CDC::GetArcDirection() const
{
	return ::GetArcDirection(m_hAttribDC);
}
int CDC::SetArcDirection(int nArcDirection)
{
	return OnBoth(*this, [=](HDC h) { return ::SetArcDirection(h, nArcDirection); });
}
int CDC::GetPolyFillMode() const
{
	return ::GetPolyFillMode(m_hAttribDC);
}
int CDC::SetPolyFillMode(int nPolyFillMode)
{
	return OnBoth(*this, [=](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); });
}
int CDC::GetGraphicsMode() const
{
	return ::GetGraphicsMode(m_hAttribDC);
}
int CDC::SetGraphicsMode(int iMode)
{
	return OnBoth(*this, [=](HDC h) { return ::SetGraphicsMode(h, iMode); });
}

// ---- mapping ---------------------------------------------------------------

int CDC::GetMapMode() const
{
	return ::GetMapMode(m_hAttribDC);
}
int CDC::SetMapMode(int nMapMode)
{
	return OnBoth(*this, [=](HDC h) { return ::SetMapMode(h, nMapMode); });
}

CPoint CDC::GetViewportOrg() const
{
	CPoint point;
	::GetViewportOrgEx(m_hAttribDC, &point);
	return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
	CPoint point;
	OnBoth(*this, [&](HDC h) { return ::SetViewportOrgEx(h, x, y, &point); });
	return point;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
	CPoint point;
	OnBoth(*this, [&](HDC h) { return ::OffsetViewportOrgEx(h, nWidth, nHeight, &point); });
	return point;
}

CSize CDC::GetViewportExt() const
{
	CSize size;
	::GetViewportExtEx(m_hAttribDC, &size);
	return size;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
	CSize size;
	OnBoth(*this, [&](HDC h) { return ::SetViewportExtEx(h, cx, cy, &size); });
	return size;
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
	CSize size;
	OnBoth(*this, [&](HDC h) { return ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, &size); });
	return size;
}

CPoint CDC::GetWindowOrg() const
{
	CPoint point;
	::GetWindowOrgEx(m_hAttribDC, &point);
	return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
	CPoint point;
	OnBoth(*this, [&](HDC h) { return ::SetWindowOrgEx(h, x, y, &point); });
	return point;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
	CPoint point;
	OnBoth(*this, [&](HDC h) { return ::OffsetWindowOrgEx(h, nWidth, nHeight, &point); });
	return point;
}

CSize CDC::GetWindowExt() const
{
	CSize size;
	::GetWindowExtEx(m_hAttribDC, &size);
	return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
	CSize size;
	OnBoth(*this, [&](HDC h) { return ::SetWindowExtEx(h, cx, cy, &size); });
	return size;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
	CSize size;
	OnBoth(*this, [&](HDC h) { return ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, &size); });
	return size;
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
	::DPtoLP(m_hAttribDC, lpPoints, nCount);
}
void CDC::DPtoLP(LPRECT lpRect) const
{
	::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
	::LPtoDP(m_hAttribDC, lpPoints, nCount);
}
void CDC::LPtoDP(LPRECT lpRect) const
{
	::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

namespace
{

// value * |num| / |den| rounded half away from zero, with MulDiv's -1 for a
// zero divisor or a result outside the int range. The magnitudes are taken in
// 64 bits: an extent of INT_MIN has no int magnitude.
int ScaleByMagnitudes(int value, int num, int den)
{
	const long long n = std::llabs(static_cast<long long>(num));
	const long long d = std::llabs(static_cast<long long>(den));
	if (d == 0)
		return -1;
	const long long product = static_cast<long long>(value) * n;
	long long quotient = (std::llabs(product) + d / 2) / d;
	if (product < 0)
		quotient = -quotient;
	if (quotient > INT_MAX || quotient < INT_MIN)
		return -1;
	return static_cast<int>(quotient);
}

} // namespace

void CDC::DPtoLP(LPSIZE lpSize) const
{
	if (!lpSize)
		return;
	const CSize window = GetWindowExt(), viewport = GetViewportExt();
	lpSize->cx = ScaleByMagnitudes(lpSize->cx, window.cx, viewport.cx);
	lpSize->cy = ScaleByMagnitudes(lpSize->cy, window.cy, viewport.cy);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
	if (!lpSize)
		return;
	const CSize window = GetWindowExt(), viewport = GetViewportExt();
	lpSize->cx = ScaleByMagnitudes(lpSize->cx, viewport.cx, window.cx);
	lpSize->cy = ScaleByMagnitudes(lpSize->cy, viewport.cy, window.cy);
}

// ---- drawing ---------------------------------------------------------------

CPoint CDC::GetCurrentPosition() const
{
	CPoint point;
	::GetCurrentPositionEx(m_hAttribDC, &point);
	return point;
}

CPoint CDC::MoveTo(int x, int y)
{
	CPoint point;
	OnBoth(*this, [&](HDC h) { return ::MoveToEx(h, x, y, &point); });
	return point;
}

// LineTo draws on the output DC and keeps the attribute DC's position in step.
BOOL CDC::LineTo(int x, int y)
{
	if (m_hAttribDC != NULL && m_hAttribDC != m_hDC)
		::MoveToEx(m_hAttribDC, x, y, NULL);
	return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
	return ::Polyline(m_hDC, lpPoints, nCount);
}
BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
	return ::Polygon(m_hDC, lpPoints, nCount);
}
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
	return ::Rectangle(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Rectangle(LPCRECT lpRect)
{
	return lpRect && ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
	return ::Ellipse(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Ellipse(LPCRECT lpRect)
{
	return lpRect && ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
	return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
	return lpRect && ::Arc(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y,
	                       ptEnd.x, ptEnd.y);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
	::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : NULL);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
	HBRUSH brush = ::CreateSolidBrush(clr);
	::FillRect(m_hDC, lpRect, brush);
	::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
	const CRect rect(x, y, x + cx, y + cy);
	FillSolidRect(&rect, clr);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
	return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
	return ::SetPixel(m_hDC, x, y, crColor);
}

// ---- text ------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
	return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
	return TextOut(x, y, static_cast<LPCTSTR>(str), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
	return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
	return ExtTextOut(x, y, nOptions, lpRect, static_cast<LPCTSTR>(str), static_cast<UINT>(str.GetLength()),
	                  lpDxWidths);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
	CSize size(0, 0);
	::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
	return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
	return GetTextExtent(static_cast<LPCTSTR>(str), str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
	CSize size(0, 0);
	::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
	return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
	return GetOutputTextExtent(static_cast<LPCTSTR>(str), str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
	return ::GetTextMetrics(m_hAttribDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
	return ::GetTextFace(m_hAttribDC, nCount, lpszFacename);
}

// ---- printing --------------------------------------------------------------

int CDC::StartDoc(LPDOCINFO lpDocInfo)
{
	return ::StartDoc(m_hDC, lpDocInfo);
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
	DOCINFO info{};
	info.cbSize = sizeof(info);
	info.lpszDocName = lpszDocName;
	return ::StartDoc(m_hDC, &info);
}

int CDC::StartPage()
{
	return ::StartPage(m_hDC);
}
int CDC::EndPage()
{
	return ::EndPage(m_hDC);
}
int CDC::EndDoc()
{
	return ::EndDoc(m_hDC);
}
int CDC::AbortDoc()
{
	return ::AbortDoc(m_hDC);
}

// ---- record and null DCs ---------------------------------------------------

namespace
{
ziz::DeviceCaps CapsOf(int cx, int cy, int nLogPixels, BOOL bPrinting)
{
	ziz::DeviceCaps caps;
	caps.widthPixels = cx;
	caps.heightPixels = cy;
	caps.logPixelsX = caps.logPixelsY = nLogPixels;
	caps.printing = bPrinting != FALSE;
	caps.technology = bPrinting ? ziz::Technology::RasterPrinter : ziz::Technology::RasterDisplay;
	return caps;
}
} // namespace

CRecordDC::CRecordDC(int cx, int cy, int nLogPixels, BOOL bPrinting)
    : CRecordDC(CapsOf(cx, cy, nLogPixels, bPrinting))
{
}

CRecordDC::CRecordDC(const ziz::DeviceCaps& caps)
{
	Attach(ziz::CreateRecordDC(caps, m_pDevice));
}

CRecordDC::~CRecordDC() = default;

const std::vector<ziz::Record>& CRecordDC::GetRecords() const
{
	if (ziz::Device* pFilter = ziz::GetDeviceFilter(m_hDC))
		pFilter->EndFrame();
	return m_pDevice->Records();
}

CNullDC::CNullDC(const ziz::DeviceCaps& caps)
{
	Attach(ziz::CreateNullDC(caps, m_pDevice));
}
