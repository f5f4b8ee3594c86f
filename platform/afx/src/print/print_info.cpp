// CPrintInfo: the state a print job's steps share.
#include <afxdlgs.h>

#include <algorithm>

namespace
{

// Holds a print job's state, keeping the page limits in the PRINTDLG of a dialog it owns. Those
// fields are WORDs, so page numbers are clamped on the way in: 70000 becomes 65535, where a bare
// cast would give 4464.
WORD PageNumber(UINT n)
{
	return static_cast<WORD>(std::min<UINT>(n, 0xFFFF));
}

} // namespace

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
    , m_bDocObject(FALSE)
    , m_bPreview(FALSE)
    , m_bDirect(FALSE)
    , m_bContinuePrinting(TRUE)
    , m_nCurPage(1)
    , m_nNumPreviewPages(0)
    , m_lpUserData(NULL)
    , m_rectDraw(0, 0, 0, 0)
    , m_nJobNumber(-1)
{
	SetMinPage(1);
	// 0xFFFF stands for an unknown page count; RunPrintJob then stops after one page unless the
	// preparation step continues.
	SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo()
{
	// The printer DC goes first, while the dialog holding its handle still exists.
	if (m_pPD->m_pd.hDC)
		::DeleteDC(m_pPD->m_pd.hDC);
	delete m_pPD;
}

void CPrintInfo::SetMinPage(UINT nMinPage)
{
	m_pPD->m_pd.nMinPage = PageNumber(nMinPage);
}
void CPrintInfo::SetMaxPage(UINT nMaxPage)
{
	m_pPD->m_pd.nMaxPage = PageNumber(nMaxPage);
}
UINT CPrintInfo::GetMinPage() const
{
	return m_pPD->m_pd.nMinPage;
}
UINT CPrintInfo::GetMaxPage() const
{
	return m_pPD->m_pd.nMaxPage;
}
UINT CPrintInfo::GetFromPage() const
{
	return m_pPD->m_pd.nFromPage;
}
UINT CPrintInfo::GetToPage() const
{
	return m_pPD->m_pd.nToPage;
}
UINT CPrintInfo::GetOffsetPage() const
{
	return m_nCurPage - GetFromPage();
}
