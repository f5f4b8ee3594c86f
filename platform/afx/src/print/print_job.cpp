// The page loop of a print job.
#include <afxdlgs.h>
#include <ziz/printer.h>

namespace ziz
{

namespace
{

// The printable area in the DC's logical units, as the page's steps use it.
CRect DrawRect(CDC* pDC)
{
	CRect rect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
	pDC->DPtoLP(&rect);
	return rect;
}

} // namespace

BOOL RunPrintJob(CDC* pDC, CPrintInfo* pInfo, LPCTSTR docName, const PrintStep& prepareDC, const PrintStep& printPage)
{
	if (!pDC || !pDC->GetSafeHdc() || !pInfo)
	{
		SetLastErrorReason(pInfo ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER,
		                   pInfo ? "no printer device context" : "no print information");
		return FALSE;
	}
	pInfo->m_nJobNumber = pDC->StartDoc(docName ? docName : "");
	if (pInfo->m_nJobNumber <= 0)
	{
		pInfo->m_nJobNumber = -1;
		return FALSE;
	}
	const BOOL range = pInfo->m_pPD->PrintRange();
	const UINT first = range ? pInfo->GetFromPage() : pInfo->GetMinPage();
	const UINT last = range ? pInfo->GetToPage() : pInfo->GetMaxPage();
	BOOL ok = TRUE;
	for (UINT page = first; page <= last && ok; ++page)
	{
		pInfo->m_nCurPage = page;
		// A document that never said how many pages it has prints one,
		// unless the preparation step asks for more.
		pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || page == first;
		const int saved = pDC->SaveDC();
		if (prepareDC)
			prepareDC(pDC, pInfo);
		if (!pInfo->m_bContinuePrinting)
		{
			pDC->RestoreDC(saved);
			break;
		}
		pInfo->m_rectDraw = DrawRect(pDC);
		ok = pDC->StartPage() > 0;
		if (ok && printPage)
			printPage(pDC, pInfo);
		ok = ok && pDC->EndPage() > 0;
		pDC->RestoreDC(saved);
	}
	if (!ok)
	{
		pDC->AbortDoc();
		return FALSE;
	}
	return pDC->EndDoc() > 0;
}

} // namespace ziz
