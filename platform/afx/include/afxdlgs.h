// Common dialogs: the print and print-setup dialog.
#pragma once

#include "afxwin.h"
#include "afxprint.h"

// A dialog of the system's common-dialog family.
class ZIZ_API CCommonDialog : public CDialog
{
	DECLARE_DYNAMIC(CCommonDialog)
public:
	explicit CCommonDialog(CWnd* pParentWnd);
};

// The print dialog. Headless it never shows: DoModal accepts the default
// printer (see PrintDlg). m_pd's hDC belongs to whoever took it (CPrintInfo,
// or a CDC it was attached to); the dialog deletes no DC of its own accord.
class ZIZ_API CPrintDialog : public CCommonDialog
{
	DECLARE_DYNAMIC(CPrintDialog)
public:
	PRINTDLG m_pd;

	explicit CPrintDialog(BOOL bPrintSetupOnly,
	                      DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
	                                      PD_NOSELECTION,
	                      CWnd* pParentWnd = NULL);

	// IDOK when the default printer was accepted, IDCANCEL without one.
	INT_PTR DoModal() override;
	// Fills hDevMode/hDevNames (and hDC for a print dialog) with the default
	// printer's settings without showing anything; FALSE without a printer.
	BOOL GetDefaults();

	// A printer DC made from m_pd's hDevNames and hDevMode, kept in m_pd.hDC
	// (a DC made by an earlier call is deleted first); NULL on failure.
	HDC CreatePrinterDC();
	HDC GetPrinterDC() const;

	// The DEVMODE in m_pd.hDevMode (locked), or NULL.
	LPDEVMODE GetDevMode() const;
	CString GetDriverName() const;
	CString GetDeviceName() const;
	CString GetPortName() const;

	int GetCopies() const;
	BOOL PrintCollate() const;
	BOOL PrintSelection() const;
	BOOL PrintAll() const;
	BOOL PrintRange() const;
	BOOL PrintToFile() const;
	int GetFromPage() const;
	int GetToPage() const;
};
