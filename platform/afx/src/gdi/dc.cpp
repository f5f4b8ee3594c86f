// CDC: each member calls the handle function on m_hDC (output) or
// m_hAttribDC (queries); setters reach both when they differ. Here the
// wrapper and its handles, the selected objects, the attributes and the
// print job; the mapping, the drawing and the record DCs have files of their
// own.
#include <afxgdi.h>

#include "dc_both.h"
#include "handle_map.h"

namespace
{

// Ties CDC objects to device context handles and forwards selections, attributes and print jobs to
// GDI. Attach enters an object in the handle map as the permanent wrapper, Detach takes it out
// again, and the destructor deletes the output handle if one is still held. FromHandle looks in
// the same map, which has MakeWrapper to build wrappers. Attach puts one handle in both members;
// SetOutputDC and SetAttribDC can make them differ, and then setters reach both through OnBoth
// while queries ask the attribute DC.
void Forget(CDC& dc)
{
	// With m_hDC null the destructor skips DeleteDC, so a wrapper cleared this way leaves its
	// device context alive.
	dc.m_hDC = dc.m_hAttribDC = NULL;
}

ziz::afx::HandleMap<HDC, CDC>& Map()
{
	return ziz::afx::ThreadMap<HDC, CDC>(Forget);
}

std::unique_ptr<CDC> MakeWrapper(HDC h)
{
	auto dc = std::make_unique<CDC>();
	dc->m_hDC = dc->m_hAttribDC = h;
	dc->m_bPrinting = ziz::IsPrinterDC(h);
	return dc;
}

// The wrapper of a handle a selection answered, of the class asked for.
template <typename T, typename Handle>
T* Selected(HGDIOBJ previous)
{
	return T::FromHandle(static_cast<Handle>(previous));
}

} // namespace

using ziz::afx::OnBoth;

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::CDC()
    : m_hDC(NULL)
    , m_hAttribDC(NULL)
    , m_bPrinting(FALSE)
{
}

CDC::~CDC()
{
	// Detach runs first, so the map has dropped the handle before GDI can give the same value to a
	// new DC.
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
	// Lets CreateDC and CreateCompatibleDC pass their result straight in: a failed creation gives
	// FALSE and leaves the object unchanged.
	if (hDC == NULL)
		return FALSE;
	m_hDC = m_hAttribDC = hDC;
	m_bPrinting = ziz::IsPrinterDC(hDC);
	Map().SetPermanent(hDC, this);
	return TRUE;
}

HDC CDC::Detach()
{
	// Only the output handle is returned, and the caller then owns it. The attribute handle is
	// cleared without being deleted.
	HDC h = m_hDC;
	if (h != NULL)
		Map().RemovePermanent(h, this);
	m_hDC = m_hAttribDC = NULL;
	return h;
}

void CDC::SetAttribDC(HDC hDC)
{
	// A DC set only here stays the caller's to delete, because Detach and the destructor act on
	// m_hDC alone.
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
	// A null pDC asks for a memory DC compatible with the screen.
	return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : NULL));
}

BOOL CDC::DeleteDC()
{
	if (m_hDC == NULL)
		return FALSE;
	// The object is empty afterwards even if GDI refuses the deletion.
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
	// Both DCs get the same number. A positive level fits both only if they were saved equally
	// often; -1 means the latest save on each.
	return OnBoth(*this, [=](HDC h) { return ::RestoreDC(h, nSavedDC); });
}

// ---- objects ---------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen)
{
	// Answers the pen the attribute DC held before, for the caller to select back later. A null
	// pPen passes NULL on, which GDI rejects without changing the selection.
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
	// Looked up once for both DCs. Stock objects belong to the system, so the caller has nothing
	// to delete.
	HGDIOBJ stock = ::GetStockObject(nIndex);
	return CGdiObject::FromHandle(OnBoth(*this, [=](HDC h) { return ::SelectObject(h, stock); }));
}

CPen* CDC::GetCurrentPen() const
{
	// Asks the attribute DC, whose previous pen is also the one SelectObject reports.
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
	// The colour returned is the attribute DC's former one, even when the output DC had another.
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

// ---- printing --------------------------------------------------------------

int CDC::StartDoc(LPDOCINFO lpDocInfo)
{
	// A print job exists on the output DC alone, so the calls of this group do not go through
	// OnBoth.
	return ::StartDoc(m_hDC, lpDocInfo);
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
	// The zeroed fields leave lpszOutput null, which sends the job to the device of the DC and not
	// to a file.
	DOCINFO info{};
	info.cbSize = sizeof(info);
	info.lpszDocName = lpszDocName;
	return ::StartDoc(m_hDC, &info);
}

int CDC::StartPage()
{
	// Pages lie between StartDoc and EndDoc, each StartPage closed by an EndPage.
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
