// CDC's output: lines, shapes, fills and text on the output DC; text
// measures from the attribute DC.
#include <afxgdi.h>

#include "dc_both.h"

using ziz::afx::OnBoth;

// Draws lines, shapes, fills and text on the output DC, while the current position and text
// measures come from the attribute DC; the GetOutputTextExtent pair measures on the output DC
// instead. MoveTo and LineTo keep the position of both DCs in step when they differ. Overloads
// that take a CString or single coordinates turn them into the basic form and call that.
CPoint CDC::GetCurrentPosition() const
{
	CPoint point;
	::GetCurrentPositionEx(m_hAttribDC, &point);
	return point;
}

CPoint CDC::MoveTo(int x, int y)
{
	CPoint point;
	// When the DCs differ, point is written twice. OnBoth calls the attribute DC last, so its
	// former position is the one returned.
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
	// A null rectangle gives FALSE without reaching GDI; the Ellipse and Arc overloads taking a
	// rectangle do the same.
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
	// The brush is needed for this one call only. FillRect does not leave it selected in the DC,
	// so it can be deleted straight afterwards.
	HBRUSH brush = ::CreateSolidBrush(clr);
	::FillRect(m_hDC, lpRect, brush);
	::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
	// FillRect leaves out the right and bottom edges: x = 10 and cx = 5 give right = 15 and fill
	// columns 10 to 14, five in all.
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
	// Passes the stored length, so a null character inside the string does not cut the text short.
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
	// Starts at zero so that a measurement that fails answers an empty size.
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
	// Differs from GetTextExtent only while the two DCs are different, for instance when each has
	// its own resolution.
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
	// Describes the attribute DC's font; selecting through SelectObject keeps it the same as the
	// font used for drawing.
	return ::GetTextMetrics(m_hAttribDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
	// nCount is the size of the caller's buffer and includes the terminating null; a longer name
	// is cut.
	return ::GetTextFace(m_hAttribDC, nCount, lpszFacename);
}
