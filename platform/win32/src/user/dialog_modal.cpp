// The modal loop of a dialog, and the idle handler that feeds it when the
// desktop is headless and injected input runs dry.
#include "dialog_state.h"

namespace ziz::dialog
{

namespace
{

DialogIdleHandler& IdleHandler()
{
	static auto* pHandler = new DialogIdleHandler;
	return *pHandler;
}

// TRUE when the handler injected input or ended the dialog.
BOOL RunIdleHandler(HWND hDlg)
{
	// A copy: the handler may replace itself.
	const DialogIdleHandler handler = IdleHandler();
	return handler ? handler(hDlg) : FALSE;
}

} // namespace

} // namespace ziz::dialog

using namespace ziz::dialog;

void ziz::SetDialogIdleHandler(DialogIdleHandler handler)
{
	IdleHandler() = std::move(handler);
}

INT_PTR ziz::RunModalDialogLoop(HWND hDlg, const std::function<BOOL(MSG*)>& preTranslate)
{
	DialogData* pData = FindDialogData(hDlg);
	if (pData != nullptr && !pData->bEnded) // EndDialog in WM_INITDIALOG skips the loop
		ShowWindow(hDlg, SW_SHOW);
	for (;;)
	{
		pData = FindDialogData(hDlg);
		if (pData == nullptr) // destroyed meanwhile
			return -1;
		if (pData->bEnded)
			return pData->nResult;
		MSG msg;
		if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
		{
			if (msg.message == WM_QUIT)
			{
				// Leave the quit request for the outer loop.
				PostQuitMessage(static_cast<int>(msg.wParam));
				return -1;
			}
			const BOOL bTaken = preTranslate ? preTranslate(&msg) : IsDialogMessage(hDlg, &msg);
			if (!bTaken)
			{
				TranslateMessage(&msg);
				DispatchMessage(&msg);
			}
			continue;
		}
		// Nothing left to read: the idle handler may add input; without one,
		// or when it adds nothing, no answer can come any more, unless a
		// display is still to bring the user's (WaitMessage waits for it).
		if (!RunIdleHandler(hDlg) && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && !WaitMessage())
		{
			pData = FindDialogData(hDlg);
			return pData != nullptr && pData->bEnded ? pData->nResult : -1;
		}
	}
}
