// The default handling of a dialog window's messages (background, painting
// of its controls, the close box, the dialog font, the default button, focus
// moves) and the record the dialog manager keeps per dialog.
#include "dialog_state.h"

#include <map>

namespace ziz::dialog
{

namespace
{

// Holds one DialogData per dialog, keyed by window handle, and gives dialog messages their default
// handling. The record is added once the window exists, looked up again by each call that needs
// it, and erased at WM_NCDESTROY. EndDialog only writes the result into it; the modal loop reads
// that and returns.
std::map<HWND, DialogData>& Dialogs()
{
	static auto* pDialogs = new std::map<HWND, DialogData>;
	return *pDialogs;
}

} // namespace

DialogData& AddDialogData(HWND hDlg)
{
	// Makes a record with default values, or returns the existing one. The reference survives the
	// adding of other dialogs, until this entry is erased.
	return Dialogs()[hDlg];
}

DialogData* FindDialogData(HWND hDlg)
{
	auto it = Dialogs().find(hDlg);
	return it == Dialogs().end() ? nullptr : &it->second;
}

} // namespace ziz::dialog

using namespace ziz::dialog;

LRESULT WINAPI DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
	DialogData* pData = FindDialogData(hDlg);
	switch (Msg)
	{
	case WM_ERASEBKGND:
	case WM_PRINTCLIENT: {
		const HDC hDC = reinterpret_cast<HDC>(wParam);
		RECT rc;
		GetClientRect(hDlg, &rc);
		HBRUSH hBrush = CreateSolidBrush(kDialogFace);
		FillRect(hDC, &rc, hBrush);
		DeleteObject(hBrush);
		// Both messages carry the DC in wParam and share the background; only printing adds the
		// controls here, since on the screen WM_PAINT draws them.
		if (Msg == WM_PRINTCLIENT)
			PaintChildren(hDlg, hDC);
		return 1;
	}
	case WM_PAINT: {
		PAINTSTRUCT ps;
		HDC hDC = BeginPaint(hDlg, &ps);
		PaintChildren(hDlg, hDC);
		EndPaint(hDlg, &ps);
		return 0;
	}
	case WM_CLOSE:
		// The close box answers as the Cancel button does.
		PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
		            reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
		return 0;
	case WM_SYSCOMMAND:
		// The system uses the low four bits of the command itself, so they are masked off.
		if ((wParam & 0xFFF0) == SC_CLOSE)
		{
			SendMessage(hDlg, WM_CLOSE, 0, 0);
			return 0;
		}
		break;
	case WM_GETFONT:
		return reinterpret_cast<LRESULT>(pData ? pData->hFont : nullptr);
	case DM_GETDEFID:
		// An ID from DM_SETDEFID wins, then the first default push button in tab order. The plain
		// 0 at the end lacks DC_HASDEFID and so means "none".
		if (pData && pData->nDefID)
			return MAKELRESULT(pData->nDefID, DC_HASDEFID);
		for (HWND hCtl : Children(hDlg))
		{
			if (ClassName(hCtl) == "BUTTON" && (GetWindowLong(hCtl, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
				return MAKELRESULT(GetDlgCtrlID(hCtl), DC_HASDEFID);
		}
		return 0;
	case DM_SETDEFID:
		if (pData)
			pData->nDefID = static_cast<UINT>(wParam);
		return TRUE;
	case WM_NEXTDLGCTL: {
		// The low word of lParam selects the meaning of wParam: a control handle when nonzero,
		// otherwise a direction, where nonzero means the previous stop.
		HWND hNext = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
		if (hNext)
			SetDialogFocus(hNext);
		return 0;
	}
	case WM_COMMAND:
	case WM_INITDIALOG:
		return 0;
	case WM_NCDESTROY:
		// The font goes before the record that owns it; pData is dangling after the erase.
		if (pData && pData->hFont)
			DeleteObject(pData->hFont);
		Dialogs().erase(hDlg);
		break;
	default:
		break;
	}
	return DefWindowProc(hDlg, Msg, wParam, lParam);
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult)
{
	DialogData* pData = FindDialogData(hDlg);
	if (pData == nullptr)
		return FALSE;
	// The window is not destroyed here, so the record and its result remain readable for the loop.
	pData->bEnded = TRUE;
	pData->nResult = nResult;
	return TRUE;
}
