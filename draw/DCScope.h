// Scope guards for drawing code that changes a DC for the length of one call.
// Each sets one piece of DC state when it is made and puts back what it found
// when it goes out of scope, also when an exception (an out-of-range array
// element, say) leaves the drawing half done. Header-only, so that the 2D
// units in the shared object and the 3D units and the axis indicator in the
// static library can all use them.
//
// Declare a GDI object before the guard that selects it: the guard, made
// later, is destroyed first and deselects the object before it is deleted.
#pragma once

#include <afxwin.h>

#include <concepts>

// Selects a pen, brush or font (or a stock object, with TObject CGdiObject)
// and selects the previous object back. A selection that fails (NULL answer)
// leaves nothing to put back.
template <class TObject>
class CDCSelectScope
{
public:
	CDCSelectScope(CDC* pDC, TObject* pObject)
	    : m_pDC(pDC)
	    , m_pOldObject(pDC->SelectObject(pObject))
	{
	}
	CDCSelectScope(CDC* pDC, int nStockObject) requires std::same_as<TObject, CGdiObject>
	    : m_pDC(pDC), m_pOldObject(pDC->SelectStockObject(nStockObject))
	{
	}
	~CDCSelectScope()
	{
		if (m_pOldObject != NULL)
			m_pDC->SelectObject(m_pOldObject);
	}
	CDCSelectScope(const CDCSelectScope&) = delete;
	CDCSelectScope& operator=(const CDCSelectScope&) = delete;

private:
	CDC* m_pDC;
	TObject* m_pOldObject;
};

// Sets one value attribute through its CDC setter, which answers the previous
// value or nFailed, and sets the previous value back.
template <auto pfnSet, auto nFailed>
class CDCValueScope
{
	using TValue = decltype(nFailed);

public:
	CDCValueScope(CDC* pDC, TValue value)
	    : m_pDC(pDC)
	    , m_oldValue((pDC->*pfnSet)(value))
	{
	}
	~CDCValueScope()
	{
		if (m_oldValue != nFailed)
			(m_pDC->*pfnSet)(m_oldValue);
	}
	CDCValueScope(const CDCValueScope&) = delete;
	CDCValueScope& operator=(const CDCValueScope&) = delete;

private:
	CDC* m_pDC;
	TValue m_oldValue;
};

using CDCTextColorScope = CDCValueScope<&CDC::SetTextColor, COLORREF(CLR_INVALID)>;
using CDCTextAlignScope = CDCValueScope<&CDC::SetTextAlign, UINT(GDI_ERROR)>;
using CDCGraphicsModeScope = CDCValueScope<&CDC::SetGraphicsMode, 0>;
using CDCBkModeScope = CDCValueScope<&CDC::SetBkMode, 0>;

// Sets the window extent and sets the previous one back.
class CDCWindowExtScope
{
public:
	CDCWindowExtScope(CDC* pDC, int cx, int cy)
	    : m_pDC(pDC)
	    , m_sizeOld(pDC->SetWindowExt(cx, cy))
	{
	}
	~CDCWindowExtScope() { m_pDC->SetWindowExt(m_sizeOld); }
	CDCWindowExtScope(const CDCWindowExtScope&) = delete;
	CDCWindowExtScope& operator=(const CDCWindowExtScope&) = delete;

private:
	CDC* m_pDC;
	CSize m_sizeOld;
};

// A solid pen of one device pixel, made and selected for the scope's
// lifetime; it is deselected (the previous pen put back) before it is
// destroyed, since members go in reverse order.
class CSolidPenScope
{
public:
	CSolidPenScope(CDC* pDC, COLORREF clr)
	    : m_pen(PS_SOLID, 0, clr)
	    , m_selection(pDC, &m_pen)
	{
	}
	CSolidPenScope(const CSolidPenScope&) = delete;
	CSolidPenScope& operator=(const CSolidPenScope&) = delete;

private:
	CPen m_pen;
	CDCSelectScope<CPen> m_selection;
};
