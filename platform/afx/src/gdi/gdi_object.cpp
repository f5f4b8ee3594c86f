// GDI object wrappers.
#include <afxgdi.h>

#include "handle_map.h"

#include <cstdlib>

namespace
{

// Wraps GDI handles in C++ objects that either own their handle or merely stand for it. The create
// functions pass a new handle to Attach, which records the owner in the calling thread's map;
// DeleteObject and the destructor go through Detach, which removes that record. FromHandle finds
// the owner or makes a temporary wrapper. Such a wrapper must have its handle cleared by Forget
// before it is destroyed, or the destructor would delete a handle it doesn't own.
void Forget(CGdiObject& object)
{
	object.m_hObject = NULL;
}

// The map belongs to the calling thread, so Detach has to run on the thread that called Attach to
// find the entry. Forget is stored when the thread's map is first made.
ziz::afx::HandleMap<HGDIOBJ, CGdiObject>& Map()
{
	return ziz::afx::ThreadMap<HGDIOBJ, CGdiObject>(Forget);
}

// A temporary wrapper of the class matching the handle's kind, so that the
// typed FromHandle functions hand out objects of their own class.
std::unique_ptr<CGdiObject> MakeWrapper(HGDIOBJ h)
{
	std::unique_ptr<CGdiObject> object;
	switch (::GetObjectType(h))
	{
	case OBJ_PEN:
	case OBJ_EXTPEN:
		object = std::make_unique<CPen>();
		break;
	case OBJ_BRUSH:
		object = std::make_unique<CBrush>();
		break;
	case OBJ_FONT:
		object = std::make_unique<CFont>();
		break;
	case OBJ_BITMAP:
		object = std::make_unique<CBitmap>();
		break;
	// Other kinds of object, and a handle whose type can't be told, get a plain CGdiObject.
	default:
		object = std::make_unique<CGdiObject>();
		break;
	}
	// Set directly and not through Attach, which would register the temporary as the handle's
	// owner.
	object->m_hObject = h;
	return object;
}

// Makes a T without asking GDI for the handle's kind, so the caller's handle type decides.
// Temporaries are keyed by handle and class, so one handle can have both a CGdiObject and a CPen
// wrapper. A null handle gives a null pointer.
template <typename T>
T* Typed(HGDIOBJ h)
{
	return Map().FromHandle<T>(h, [](HGDIOBJ handle) {
		std::unique_ptr<CGdiObject> object = std::make_unique<T>();
		object->m_hObject = handle;
		return object;
	});
}

} // namespace

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

CGdiObject::CGdiObject()
    : m_hObject(NULL)
{
}

CGdiObject::~CGdiObject()
{
	DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
	return Map().FromHandle<CGdiObject>(hObject, MakeWrapper);
}

// Pointers to this thread's temporary wrappers are invalid afterwards; the handles themselves stay
// open.
void PASCAL CGdiObject::DeleteTempMap()
{
	Map().DeleteTemporary();
}

// Takes ownership of the handle. A null handle returns FALSE and changes nothing, which is how the
// create functions report failure. The object should be empty beforehand, as a handle it still
// holds is replaced and not deleted.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
	if (hObject == NULL)
		return FALSE;
	m_hObject = hObject;
	Map().SetPermanent(hObject, this);
	return TRUE;
}

// Gives the handle and its ownership to the caller, or NULL if the object is empty.
HGDIOBJ CGdiObject::Detach()
{
	HGDIOBJ h = m_hObject;
	if (h != NULL)
		Map().RemovePermanent(h, this);
	m_hObject = NULL;
	return h;
}

BOOL CGdiObject::DeleteObject()
{
	if (m_hObject == NULL)
		return FALSE;
	// Detach runs first, so the map no longer names this object once GDI is free to reuse the
	// handle value.
	return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
	return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
	return ::GetObjectType(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
	return Attach(::GetStockObject(nIndex));
}

// ---- CPen ------------------------------------------------------------------

CPen::CPen() = default;

// A constructor can't return the result: if creation fails, m_hObject stays NULL.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
	CreatePen(nPenStyle, nWidth, crColor);
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
	CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
	return Typed<CPen>(hPen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
	return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
	return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
	                             static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
	return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
	return ::GetObject(m_hObject, sizeof(LOGPEN), pLogPen);
}

// ---- CBrush ----------------------------------------------------------------

CBrush::CBrush() = default;

CBrush::CBrush(COLORREF crColor)
{
	CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
	CreateHatchBrush(nIndex, crColor);
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
	return Typed<CBrush>(hBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
	return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
	return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
	return Attach(::CreateBrushIndirect(lpLogBrush));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
	return ::GetObject(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}

// ---- CFont -----------------------------------------------------------------

CFont::CFont() = default;

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
	return Typed<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
	return Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
	return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
	                           nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
	LOGFONT lf{};
	// Zero from the initializer would mean ANSI_CHARSET, not the default.
	lf.lfCharSet = DEFAULT_CHARSET;
	// Still tenths of a point here; CreatePointFontIndirect converts it.
	lf.lfHeight = nPointSize;
	if (lpszFaceName)
		lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
	return CreatePointFontIndirect(&lf, pDC);
}

// The height in tenths of a point becomes device pixels of the DC's
// resolution and then a logical height of its mapping.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
	if (!lpLogFont)
		return FALSE;
	HDC hDC = pDC ? pDC->m_hAttribDC : NULL;
	// Without a usable DC, a screen DC supplies the resolution and is deleted below.
	HDC hScreen = hDC ? NULL : ::CreateDC("DISPLAY", NULL, NULL, NULL);
	HDC hUse = hDC ? hDC : hScreen;
	LOGFONT lf = *lpLogFont;
	// There are 72 points to the inch and heights are in tenths, hence 720: 12 points is 120, and
	// at 96 dpi 96 * 120 / 720 gives 16 pixels.
	POINT pt{0, MulDiv(::GetDeviceCaps(hUse, LOGPIXELSY), lf.lfHeight, 720)};
	// Converting the origin too and subtracting it leaves a pure distance, whatever the window and
	// viewport origins are.
	POINT ptOrg{0, 0};
	::DPtoLP(hUse, &pt, 1);
	::DPtoLP(hUse, &ptOrg, 1);
	// A negative lfHeight asks for character height instead of cell height; abs keeps it so even
	// when the mapping flips the y axis.
	lf.lfHeight = -std::abs(pt.y - ptOrg.y);
	if (hScreen)
		::DeleteDC(hScreen);
	return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
	return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont);
}

// ---- CBitmap ---------------------------------------------------------------

CBitmap::CBitmap() = default;

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
	return Typed<CBitmap>(hBitmap);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
	return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : NULL, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
	return ::GetObject(m_hObject, sizeof(BITMAP), pBitMap);
}
