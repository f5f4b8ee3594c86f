// Small device-space helpers shared by the kit's drawing code.
#pragma once

#include <afxwin.h>

namespace ziz
{

// Nearest device pixel of a coordinate; NaN gives 0, values beyond the int
// range saturate.
int RoundToPixel(double dValue);

// Selects a pen, brush or font into a DC for one scope and puts the previous
// one back.
class ScopedSelect
{
public:
	ScopedSelect(CDC* pDC, CGdiObject* pObject)
	    : m_pDC(pDC)
	    , m_pOld(pDC->SelectObject(pObject))
	{
	}
	ScopedSelect(CDC* pDC, int nStockObject)
	    : m_pDC(pDC)
	    , m_pOld(pDC->SelectStockObject(nStockObject))
	{
	}
	~ScopedSelect()
	{
		if (m_pOld != NULL)
			m_pDC->SelectObject(m_pOld);
	}
	ScopedSelect(const ScopedSelect&) = delete;
	ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
	CDC* m_pDC;
	CGdiObject* m_pOld;
};

} // namespace ziz
