// Device-context and GDI-object classes: thin wrappers over HDC and HGDIOBJ.
// Every member is one call of the handle function; the state lives once,
// behind the handle.
#pragma once
#include "afx.h"

#include <ziz/dc.h>

#include <memory>
#include <vector>

class CDC;

// ---- GDI objects -----------------------------------------------------------

// Owns its handle: the destructor deletes it. FromHandle answers the object a
// handle is attached to, or a temporary wrapper that does not own the handle
// and lives until DeleteTempMap (called at idle time).
class ZIZ_API CGdiObject : public CObject
{
	DECLARE_DYNCREATE(CGdiObject)
public:
	HGDIOBJ m_hObject;

	CGdiObject();
	~CGdiObject() override;

	operator HGDIOBJ() const { return m_hObject; }
	HGDIOBJ GetSafeHandle() const { return m_hObject; }

	static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
	static void PASCAL DeleteTempMap();

	BOOL Attach(HGDIOBJ hObject);
	HGDIOBJ Detach();
	BOOL DeleteObject();

	int GetObject(int nCount, LPVOID lpObject) const;
	UINT GetObjectType() const;
	BOOL CreateStockObject(int nIndex);
	BOOL UnrealizeObject() { return m_hObject != NULL; }

	BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
	BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }
};

class ZIZ_API CPen : public CGdiObject
{
	DECLARE_DYNAMIC(CPen)
public:
	CPen();
	CPen(int nPenStyle, int nWidth, COLORREF crColor);
	CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = NULL);

	static CPen* PASCAL FromHandle(HPEN hPen);
	operator HPEN() const { return static_cast<HPEN>(m_hObject); }

	BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
	BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
	               const DWORD* lpStyle = NULL);
	BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
	int GetLogPen(LOGPEN* pLogPen) const;
};

class ZIZ_API CBrush : public CGdiObject
{
	DECLARE_DYNAMIC(CBrush)
public:
	CBrush();
	explicit CBrush(COLORREF crColor);
	CBrush(int nIndex, COLORREF crColor); // hatched

	static CBrush* PASCAL FromHandle(HBRUSH hBrush);
	operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

	BOOL CreateSolidBrush(COLORREF crColor);
	BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
	BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
	int GetLogBrush(LOGBRUSH* pLogBrush) const;
};

class ZIZ_API CFont : public CGdiObject
{
	DECLARE_DYNAMIC(CFont)
public:
	CFont();

	static CFont* PASCAL FromHandle(HFONT hFont);
	operator HFONT() const { return static_cast<HFONT>(m_hObject); }

	BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
	BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
	                BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
	                BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
	// nPointSize in tenths of a point, converted to logical units of pDC (of
	// a screen DC when pDC is NULL).
	BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = NULL);
	BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = NULL);
	int GetLogFont(LOGFONT* pLogFont) const;
};

class ZIZ_API CBitmap : public CGdiObject
{
	DECLARE_DYNAMIC(CBitmap)
public:
	CBitmap();

	static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);
	operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

	BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
	int GetBitmap(BITMAP* pBitMap) const;
};

// ---- device contexts -------------------------------------------------------

// Output goes to m_hDC, queries to m_hAttribDC; setters change both when they
// differ. Attach makes both the same DC.
class ZIZ_API CDC : public CObject
{
	DECLARE_DYNCREATE(CDC)
public:
	HDC m_hDC;
	HDC m_hAttribDC;
	BOOL m_bPrinting; // set by Attach from the device, and by printing code

	CDC();
	~CDC() override; // deletes an attached DC

	operator HDC() const { return m_hDC; }
	HDC GetSafeHdc() const { return m_hDC; }

	static CDC* PASCAL FromHandle(HDC hDC);
	static void PASCAL DeleteTempMap();
	BOOL Attach(HDC hDC);
	HDC Detach();
	virtual void SetAttribDC(HDC hDC);
	virtual void SetOutputDC(HDC hDC);
	virtual void ReleaseAttribDC();
	virtual void ReleaseOutputDC();

	BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
	BOOL CreateCompatibleDC(CDC* pDC);
	BOOL DeleteDC();
	BOOL IsPrinting() const { return m_bPrinting; }
	int GetDeviceCaps(int nIndex) const;

	virtual int SaveDC();
	virtual BOOL RestoreDC(int nSavedDC);

	// Objects. Each answers the object selected before, wrapped (a temporary
	// wrapper when nobody owns its handle), or NULL when the call fails.
	CPen* SelectObject(CPen* pPen);
	CBrush* SelectObject(CBrush* pBrush);
	virtual CFont* SelectObject(CFont* pFont);
	CBitmap* SelectObject(CBitmap* pBitmap);
	CGdiObject* SelectObject(CGdiObject* pObject);
	virtual CGdiObject* SelectStockObject(int nIndex);
	CPen* GetCurrentPen() const;
	CBrush* GetCurrentBrush() const;
	CFont* GetCurrentFont() const;
	CBitmap* GetCurrentBitmap() const;

	// Attributes.
	COLORREF GetTextColor() const;
	virtual COLORREF SetTextColor(COLORREF crColor);
	COLORREF GetBkColor() const;
	virtual COLORREF SetBkColor(COLORREF crColor);
	int GetBkMode() const;
	int SetBkMode(int nBkMode);
	UINT GetTextAlign() const;
	UINT SetTextAlign(UINT nFlags);
	int GetArcDirection() const;
	int SetArcDirection(int nArcDirection);
	int GetPolyFillMode() const;
	int SetPolyFillMode(int nPolyFillMode);
	int GetGraphicsMode() const;
	int SetGraphicsMode(int iMode);

	// Mapping.
	int GetMapMode() const;
	virtual int SetMapMode(int nMapMode);
	CPoint GetViewportOrg() const;
	virtual CPoint SetViewportOrg(int x, int y);
	CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
	virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
	CSize GetViewportExt() const;
	virtual CSize SetViewportExt(int cx, int cy);
	CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
	virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
	CPoint GetWindowOrg() const;
	CPoint SetWindowOrg(int x, int y);
	CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
	CPoint OffsetWindowOrg(int nWidth, int nHeight);
	CSize GetWindowExt() const;
	virtual CSize SetWindowExt(int cx, int cy);
	CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
	virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);

	void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
	void DPtoLP(LPRECT lpRect) const;
	// Sizes convert by the ratio of the extents' magnitudes, so they keep
	// their sign whatever the axis directions.
	void DPtoLP(LPSIZE lpSize) const;
	void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
	void LPtoDP(LPRECT lpRect) const;
	void LPtoDP(LPSIZE lpSize) const;

	// Drawing.
	CPoint GetCurrentPosition() const;
	CPoint MoveTo(int x, int y);
	CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
	BOOL LineTo(int x, int y);
	BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
	BOOL Polyline(const POINT* lpPoints, int nCount);
	BOOL Polygon(const POINT* lpPoints, int nCount);
	BOOL Rectangle(int x1, int y1, int x2, int y2);
	BOOL Rectangle(LPCRECT lpRect);
	BOOL Ellipse(int x1, int y1, int x2, int y2);
	BOOL Ellipse(LPCRECT lpRect);
	BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
	BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
	void FillRect(LPCRECT lpRect, CBrush* pBrush);
	// Fills with a solid colour; unlike the original, the background colour
	// of the DC is left as it was.
	void FillSolidRect(LPCRECT lpRect, COLORREF clr);
	void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
	BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
	COLORREF SetPixel(int x, int y, COLORREF crColor);
	COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }

	// Text.
	virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
	BOOL TextOut(int x, int y, const CString& str);
	virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
	                        LPINT lpDxWidths);
	BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
	CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
	CSize GetTextExtent(const CString& str) const;
	CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
	CSize GetOutputTextExtent(const CString& str) const;
	BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
	int GetTextFace(int nCount, LPTSTR lpszFacename) const;

	// Printing.
	int StartDoc(LPDOCINFO lpDocInfo);
	int StartDoc(LPCTSTR lpszDocName);
	int StartPage();
	int EndPage();
	int EndDoc();
	int AbortDoc();
};

// ---- test and benchmark DCs ------------------------------------------------

// A DC over a record device: draw on it as on any CDC, then read back every
// primitive with the state it was drawn with.
class ZIZ_API CRecordDC : public CDC
{
public:
	// A device of cx × cy pixels at nLogPixels per inch; bPrinting makes it
	// a printer (IsPrinting, TECHNOLOGY DT_RASPRINTER).
	explicit CRecordDC(int cx = 800, int cy = 600, int nLogPixels = 96, BOOL bPrinting = FALSE);
	explicit CRecordDC(const ziz::DeviceCaps& caps);
	// Out of line, with the class's vtable: a library that draws on a
	// record DC keeps none of the device's ownership code of its own.
	~CRecordDC() override;

	/// Reading the records ends the frame drawn so far: a DC filter that holds
	/// texts back (a view placing its labels) draws them first.
	const std::vector<ziz::Record>& GetRecords() const;
	void ClearRecords() { m_pDevice->Clear(); }
	ziz::RecordDevice& GetDevice() const { return *m_pDevice; }

private:
	std::shared_ptr<ziz::RecordDevice> m_pDevice;
};

// A DC over a null device, which only counts primitives.
class ZIZ_API CNullDC : public CDC
{
public:
	explicit CNullDC(const ziz::DeviceCaps& caps = {});

	std::size_t GetPrimitiveCount() const { return m_pDevice->Count(); }

private:
	std::shared_ptr<ziz::NullDevice> m_pDevice;
};
