// The application object's view of the default printer.
#include <afxwin.h>
#include <ziz/printer.h>

// The printer record keeps the DEVMODE and DEVNAMES, as the application
// object keeps them on the original platform: the PRINTDLG borrows them.
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
	if (!pPrintDlg || !ziz::GetDefaultPrinter())
		return FALSE;
	pPrintDlg->hDevMode = ziz::GetDefaultPrinterDevMode();
	pPrintDlg->hDevNames = ziz::GetDefaultPrinterDevNames();
	return TRUE;
}
