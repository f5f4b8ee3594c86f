// Drawing a host's unit list in its paint, on all paint workers where the
// DC's frame can take the units' drawing in shares (ziz::DrawInShares).
#include "Component2DGraphView.h"

#include <ziz/dc.h>

#include "DB2dUnit.h"
#include "DB3dUnit.h"

#include <thread>

namespace
{

// Below this many units the list is drawn in a loop: waking the workers and
// handing a frame to its bands cost more than drawing a few hundred units
// (about 2,000 primitives) on the painting thread.
constexpr INT_PTR kMinUnitsInShares = 200;

// A share's DC as a CDC for the units' Draw, handed back (not deleted) when
// the share ends, also by an exception. On a paint worker, the wrappers of
// the objects the share's units selected are its thread's own and go with
// it; the painting thread, which draws shares too, keeps its own for the
// host (the old objects of its selections, say) until its idle time.
class CShareDC
{
public:
	CShareDC(HDC hdc, std::thread::id painter)
	    : m_painter(painter)
	{
		m_dc.Attach(hdc);
	}
	~CShareDC()
	{
		m_dc.Detach();
		if (std::this_thread::get_id() != m_painter)
		{
			CGdiObject::DeleteTempMap();
			CDC::DeleteTempMap();
		}
	}
	CShareDC(const CShareDC&) = delete;
	CShareDC& operator=(const CShareDC&) = delete;
	CDC* Get() { return &m_dc; }

private:
	std::thread::id m_painter;
	CDC m_dc;
};

} // namespace

void CComponent2DGraphView::DrawUnitShares(CDC* pDC, INT_PTR nUnits,
                                           const std::function<void(CDC*, INT_PTR, INT_PTR)>& draw)
{
	// A DC whose texts move its current position makes each unit start where
	// the one before ended; one whose output and queries go to two DCs
	// cannot be copied as one: both are drawn in a loop.
	if (pDC != NULL && nUnits >= kMinUnitsInShares && pDC->m_hDC != NULL && pDC->m_hDC == pDC->m_hAttribDC &&
	    (pDC->GetTextAlign() & TA_UPDATECP) == 0 &&
	    ziz::DrawInShares(
	        pDC->m_hDC, static_cast<std::size_t>(nUnits),
	        [&draw, painter = std::this_thread::get_id()](HDC hdcShare, std::size_t first, std::size_t last) {
		        CShareDC dc(hdcShare, painter);
		        draw(dc.Get(), static_cast<INT_PTR>(first), static_cast<INT_PTR>(last));
	        }))
		return;
	draw(pDC, 0, nUnits);
}

void CComponent2DGraphView::DrawUnits(CDC* pDC, const CTypedPtrArray<CObArray, CDB2dUnit*>& arrUnits, CPen* pPen,
                                      CPen* pEffectPens, INT_PTR nEffectPens)
{
	DrawUnitShares(pDC, arrUnits.GetSize(), [&](CDC* pShareDC, INT_PTR nFirst, INT_PTR nLast) {
		for (INT_PTR i = nFirst; i < nLast; ++i)
			arrUnits.GetAt(i)->Draw(pShareDC, pPen, pEffectPens, nEffectPens, this);
	});
}

void CComponent2DGraphView::DrawUnits(CDC* pDC, CDB2dUnit* pUnits, INT_PTR nUnits, CPen* pPen, CPen* pEffectPens,
                                      INT_PTR nEffectPens)
{
	DrawUnitShares(pDC, pUnits ? nUnits : 0, [&](CDC* pShareDC, INT_PTR nFirst, INT_PTR nLast) {
		for (INT_PTR i = nFirst; i < nLast; ++i)
			pUnits[i].Draw(pShareDC, pPen, pEffectPens, nEffectPens, this);
	});
}

void CComponent2DGraphView::DrawUnits(CDC* pDC, const CTypedPtrArray<CObArray, CDB3dUnit*>& arrUnits, CPen* pPen,
                                      CPen* pPen2, CPen* pPen3)
{
	DrawUnitShares(pDC, arrUnits.GetSize(), [&](CDC* pShareDC, INT_PTR nFirst, INT_PTR nLast) {
		for (INT_PTR i = nFirst; i < nLast; ++i)
			arrUnits.GetAt(i)->Draw(pShareDC, pPen, pPen2, pPen3, this);
	});
}

void CComponent2DGraphView::DrawUnits(CDC* pDC, CDB3dUnit* pUnits, INT_PTR nUnits, CPen* pPen, CPen* pPen2, CPen* pPen3)
{
	DrawUnitShares(pDC, pUnits ? nUnits : 0, [&](CDC* pShareDC, INT_PTR nFirst, INT_PTR nLast) {
		for (INT_PTR i = nFirst; i < nLast; ++i)
			pUnits[i].Draw(pShareDC, pPen, pPen2, pPen3, this);
	});
}
