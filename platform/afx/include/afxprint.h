// Printing: the print information a view's printing steps share, printer DCs
// from DEVMODE/DEVNAMES, and the page loop of a print job.
#pragma once

#include "afxwin.h"

#include <functional>

class CPrintDialog;

// What the printing steps of a view share while one document prints. The
// page range lives in the print dialog's PRINTDLG (m_pPD->m_pd), as the
// dialog hands it over.
struct ZIZ_API CPrintInfo
{
	CPrintInfo();
	// Deletes the print dialog, and the printer DC it made.
	~CPrintInfo();
	CPrintInfo(const CPrintInfo&) = delete;
	CPrintInfo& operator=(const CPrintInfo&) = delete;

	CPrintDialog* m_pPD; // the print dialog, made for printing (not setup)
	BOOL m_bDocObject;
	BOOL m_bPreview;          // TRUE in print preview
	BOOL m_bDirect;           // TRUE when printing without showing the dialog
	BOOL m_bContinuePrinting; // cleared to end the page loop
	UINT m_nCurPage;          // the page being printed, from 1
	UINT m_nNumPreviewPages;  // pages shown at once in preview (1 or 2; 0 at first)
	CString m_strPageDesc;    // preview's page-number format
	LPVOID m_lpUserData;      // the view's own data during the job
	CRect m_rectDraw;         // the page's usable area in logical units
	int m_nJobNumber;         // the spooler's job, or -1

	// Pages are WORD numbers in the PRINTDLG: larger values are capped at 0xFFFF.
	void SetMinPage(UINT nMinPage);
	void SetMaxPage(UINT nMaxPage);
	UINT GetMinPage() const;
	UINT GetMaxPage() const;
	UINT GetFromPage() const;
	UINT GetToPage() const;
	UINT GetOffsetPage() const;
};

// A printer DC from a DEVNAMES and DEVMODE pair (either may be NULL, not
// both); NULL when no installed printer matches, with GetLastError
// ERROR_INVALID_PRINTER_NAME and ziz::GetLastErrorReason saying why.
ZIZ_API HDC AFXAPI AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode);

namespace ziz
{

using PrintStep = std::function<void(CDC* pDC, CPrintInfo* pInfo)>;

// The page loop of a print job on a printer DC: StartDoc with `docName`,
// then for each page from GetMinPage to GetMaxPage (GetFromPage to
// GetToPage when the dialog asked for a range): m_nCurPage set,
// m_bContinuePrinting set (for a document whose maximum page is still
// 0xFFFF, only for the first page), `prepareDC` (may be empty) which may
// clear m_bContinuePrinting to stop before the page, m_rectDraw the
// printable area in logical units, then StartPage, `printPage`, EndPage.
// The DC's state is saved around each page. EndDoc after the last page,
// AbortDoc when a step fails. m_nJobNumber is the job StartDoc began (-1
// when it failed). TRUE when the document was completed; FALSE with
// GetLastError and ziz::GetLastErrorReason saying why.
ZIZ_API BOOL RunPrintJob(CDC* pDC, CPrintInfo* pInfo, LPCTSTR docName, const PrintStep& prepareDC,
                         const PrintStep& printPage);

} // namespace ziz
