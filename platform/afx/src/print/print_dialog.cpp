// CPrintDialog over the headless PrintDlg, and printer DCs from its settings.
#include <afxdlgs.h>
#include <ziz/printer.h>

#include <cstring>

// Keeps a print dialog's choices in one PRINTDLG, m_pd, and makes printer DCs from them. DoModal
// and GetDefaults let PrintDlg fill the structure, and the accessors decode its flags, DEVMODE and
// DEVNAMES. AfxCreateDC turns the two memory blocks into a DC and also works without a dialog.
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd)
    : CDialog(static_cast<UINT>(0), pParentWnd)
{
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
	std::memset(&m_pd, 0, sizeof m_pd);
	m_pd.lStructSize = sizeof m_pd;
	// PD_RETURNIC is dropped because the dialog asks for a full DC, not an information context.
	m_pd.Flags = dwFlags & ~PD_RETURNIC;
	// A setup dialog only chooses the printer; a print dialog also makes its DC.
	m_pd.Flags |= bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
	m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal()
{
	m_pd.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : NULL;
	return ::PrintDlg(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
	// Set for this call only; left on, it would make a later DoModal return the defaults without
	// asking the user.
	m_pd.Flags |= PD_RETURNDEFAULT;
	const BOOL ok = ::PrintDlg(&m_pd);
	m_pd.Flags &= ~PD_RETURNDEFAULT;
	return ok;
}

// Replaces the DC held in m_pd, so a handle returned earlier becomes invalid. The new one stays in
// m_pd, where CPrintInfo's destructor finds and deletes it.
HDC CPrintDialog::CreatePrinterDC()
{
	if (m_pd.hDC)
		::DeleteDC(m_pd.hDC);
	m_pd.hDC = AfxCreateDC(m_pd.hDevNames, m_pd.hDevMode);
	return m_pd.hDC;
}

HDC CPrintDialog::GetPrinterDC() const
{
	return m_pd.hDC;
}

// Returns the block locked: the caller must call GlobalUnlock on hDevMode, as GetCopies does.
LPDEVMODE CPrintDialog::GetDevMode() const
{
	return m_pd.hDevMode ? static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode)) : NULL;
}

namespace
{

// One of the names a DEVNAMES block carries, by its offset field.
CString NameAt(HGLOBAL hDevNames, WORD DEVNAMES::*offset)
{
	CString name;
	const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
	if (!names)
		return name;
	const ULONG_PTR size = ::GlobalSize(hDevNames);
	const WORD at = names->*offset;
	// An offset inside the header or past the block yields an empty name.
	if (at >= sizeof(DEVNAMES) && at < size)
	{
		const char* text = reinterpret_cast<const char*>(names) + at;
		// The length is capped at the block's end in case no terminator comes first: in a 40-byte
		// block, a name at offset 32 has at most 8 characters.
		name = CString(text, static_cast<int>(strnlen(text, size - at)));
	}
	::GlobalUnlock(hDevNames);
	return name;
}

} // namespace

CString CPrintDialog::GetDriverName() const
{
	return NameAt(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}
CString CPrintDialog::GetDeviceName() const
{
	return NameAt(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}
CString CPrintDialog::GetPortName() const
{
	return NameAt(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

int CPrintDialog::GetCopies() const
{
	if (m_pd.Flags & PD_USEDEVMODECOPIES)
	{
		const LPDEVMODE dm = GetDevMode();
		// Without a DEVMODE the dialog's own count serves.
		const int copies = dm ? dm->dmCopies : m_pd.nCopies;
		if (dm)
			::GlobalUnlock(m_pd.hDevMode);
		return copies;
	}
	return m_pd.nCopies;
}

BOOL CPrintDialog::PrintCollate() const
{
	return (m_pd.Flags & PD_COLLATE) != 0;
}
BOOL CPrintDialog::PrintSelection() const
{
	return (m_pd.Flags & PD_SELECTION) != 0;
}
// PD_ALLPAGES is zero and can't be tested as a bit, so "all" means neither of the others.
BOOL CPrintDialog::PrintAll() const
{
	return !PrintRange() && !PrintSelection();
}
BOOL CPrintDialog::PrintRange() const
{
	return (m_pd.Flags & PD_PAGENUMS) != 0;
}
BOOL CPrintDialog::PrintToFile() const
{
	return (m_pd.Flags & PD_PRINTTOFILE) != 0;
}
// Gives -1 unless a page range was chosen, whereas CPrintInfo::GetFromPage returns the stored
// field as it is.
int CPrintDialog::GetFromPage() const
{
	return PrintRange() ? m_pd.nFromPage : -1;
}
int CPrintDialog::GetToPage() const
{
	return PrintRange() ? m_pd.nToPage : -1;
}

HDC AFXAPI AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
	if (!hDevNames && !hDevMode)
	{
		ziz::SetLastErrorReason(ERROR_INVALID_PRINTER_NAME, "no printer is installed");
		return NULL;
	}
	const CString driver = NameAt(hDevNames, &DEVNAMES::wDriverOffset);
	const CString device = NameAt(hDevNames, &DEVNAMES::wDeviceOffset);
	const CString output = NameAt(hDevNames, &DEVNAMES::wOutputOffset);
	const auto* dm = hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(hDevMode)) : NULL;
	// Empty names are passed as NULL. The DEVMODE stays locked until the call is done with it.
	const HDC hdc = ::CreateDC(driver.IsEmpty() ? NULL : static_cast<LPCSTR>(driver),
	                           device.IsEmpty() ? NULL : static_cast<LPCSTR>(device),
	                           output.IsEmpty() ? NULL : static_cast<LPCSTR>(output), dm);
	if (dm)
		::GlobalUnlock(hDevMode);
	return hdc;
}
