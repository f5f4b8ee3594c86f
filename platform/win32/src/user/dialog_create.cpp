// Dialog windows made from a module's dialog resource: the dialog class, the
// dialog font and its base units, dialog units, the controls of the
// template, and the first WM_INITDIALOG.
#include "dialog_state.h"

#include <ziz/codepage.h>

namespace ziz::dialog
{

namespace
{

// Turns a dialog resource into a live window in a fixed order. CreateDialogFromResource makes the
// dialog hidden and empty, attaches its DialogData and fills in the font and base units first,
// because PlaceDialog and CreateControl both convert template units through MapDialogRect, which
// reads them from that record. The controls follow in template order. InitDialog is a separate
// step for after a successful creation; it sends WM_INITDIALOG and sets the first focus. The
// window procedure leaves everything to DefDlgProc, which also releases the font and the record at
// WM_NCDESTROY.
LRESULT CALLBACK DialogWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
	return DefDlgProc(hWnd, message, wParam, lParam);
}

SIZE BaseUnits(HWND hDlg, HFONT hFont)
{
	HDC hDC = GetDC(hDlg);
	// Without a dialog font the text is measured in the font the DC already has, and nothing needs
	// selecting back.
	HGDIOBJ hOld = hFont ? SelectObject(hDC, hFont) : nullptr;
	static const char szAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
	SIZE size{};
	// The width of all 52 letters gives the horizontal unit: 338 pixels make 338 / 26 = 13, then
	// (13 + 1) / 2 = 7 per letter.
	GetTextExtentPoint32(hDC, szAlphabet, 52, &size);
	TEXTMETRIC tm{};
	GetTextMetrics(hDC, &tm);
	if (hOld)
		SelectObject(hDC, hOld);
	ReleaseDC(hDlg, hDC);
	// The average width of the letters, rounded, as the original dialog
	// manager computes it.
	SIZE units{(size.cx / 26 + 1) / 2, tm.tmHeight};
	// A zero unit would collapse every mapped rectangle; with 4 by 8 one dialog unit is one pixel.
	if (units.cx <= 0 || units.cy <= 0)
		units = {4, 8};
	return units;
}

HFONT CreateDialogFont(HWND hDlg, const DialogResource& resource)
{
	HDC hDC = GetDC(hDlg);
	const int nDpi = GetDeviceCaps(hDC, LOGPIXELSY);
	ReleaseDC(hDlg, hDC);
	// The negative height asks for the character height without internal leading: 8 points at 96
	// DPI give MulDiv(8, 96, 72) = 11, so -11.
	return CreateFont(-MulDiv(resource.nPointSize, nDpi > 0 ? nDpi : 96, 72), 0, 0, 0,
	                  resource.nWeight ? resource.nWeight : FW_NORMAL, resource.bItalic ? TRUE : FALSE, FALSE, FALSE,
	                  DEFAULT_CHARSET, 0, 0, 0, 0, resource.pszFaceName);
}

// Places and sizes the dialog from the template's dialog units.
void PlaceDialog(HWND hDlg, const DialogResource& resource, HWND hParent)
{
	const bool bChild = (resource.dwStyle & WS_CHILD) != 0;
	// Position and size become edges, since MapDialogRect scales edges; the pixel size is the
	// difference afterwards.
	RECT rc{resource.x, resource.y, resource.x + resource.cx, resource.y + resource.cy};
	MapDialogRect(hDlg, &rc);
	POINT pt{rc.left, rc.top};
	if (!bChild && (resource.dwStyle & DS_CENTER))
	{
		pt.x = (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2;
		pt.y = (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2;
	}
	else if (!bChild && hParent != nullptr)
	{
		// A popup is placed in screen coordinates, so the template's offset from the parent's
		// client area is converted. A child dialog keeps its parent-relative position.
		ClientToScreen(hParent, &pt);
	}
	MoveWindow(hDlg, pt.x, pt.y, rc.right - rc.left, rc.bottom - rc.top, FALSE);
}

HWND CreateControl(HWND hDlg, const DialogControl& control)
{
	RECT rcCtl{control.x, control.y, control.x + control.cx, control.y + control.cy};
	MapDialogRect(hDlg, &rcCtl);
	// For a child window the menu argument carries the control ID. WS_CHILD is forced because
	// GetDlgItem passes over windows without it.
	return CreateWindowEx(control.dwExStyle, WindowClassFor(control.pszClass).c_str(),
	                      Utf8ToAnsi(control.pszText ? control.pszText : "").c_str(), control.dwStyle | WS_CHILD,
	                      rcCtl.left, rcCtl.top, rcCtl.right - rcCtl.left, rcCtl.bottom - rcCtl.top, hDlg,
	                      reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(control.nID)), GetModuleHandle(nullptr),
	                      nullptr);
}

} // namespace

} // namespace ziz::dialog

using namespace ziz::dialog;

void ziz::RegisterDialogClasses()
{
	WNDCLASS wc{};
	// This runs for every dialog created, so the class is registered only when it is not there
	// yet.
	if (!GetClassInfo(nullptr, kDialogClass, &wc))
	{
		wc.lpfnWndProc = &DialogWndProc;
		wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
		wc.lpszClassName = kDialogClass;
		RegisterClass(&wc);
	}
	RegisterEditClass();
}

HWND ziz::CreateDialogFromResource(const DialogResource& resource, HWND hParent)
{
	RegisterDialogClasses();
	const DWORD dwStyle = resource.dwStyle & ~WS_VISIBLE; // shown once initialised
	HWND hDlg = CreateWindowEx(resource.dwExStyle, kDialogClass,
	                           Utf8ToAnsi(resource.pszCaption ? resource.pszCaption : "").c_str(), dwStyle, 0, 0, 0, 0,
	                           hParent, nullptr, GetModuleHandle(nullptr), nullptr);
	if (hDlg == nullptr)
		return nullptr;
	// Messages sent during CreateWindowEx arrive before this record exists, which is why
	// DefDlgProc accepts a null one.
	DialogData& data = AddDialogData(hDlg);
	if ((resource.dwStyle & DS_SETFONT) && resource.pszFaceName)
		data.hFont = CreateDialogFont(hDlg, resource);
	// Has to follow the font, which it measures, and precede PlaceDialog, which maps with the
	// result.
	data.sizeBaseUnits = BaseUnits(hDlg, data.hFont);
	PlaceDialog(hDlg, resource, hParent);

	for (std::size_t i = 0; i < resource.nControls; ++i)
	{
		HWND hCtl = CreateControl(hDlg, resource.pControls[i]);
		if (hCtl == nullptr)
		{
			// Destroying the dialog takes the controls made so far with it, and WM_NCDESTROY drops
			// the font and the record.
			DestroyWindow(hDlg);
			return nullptr;
		}
		// The template's order is the tab order: each control goes below the
		// ones made before it.
		SetWindowPos(hCtl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
		AdoptControl(hCtl);
		if (data.hFont)
			SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(data.hFont), FALSE);
	}
	return hDlg;
}

void ziz::InitDialog(HWND hDlg)
{
	const HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
	// A nonzero answer asks for the default focus; zero means the handler chose its own. The
	// handler may also have destroyed the dialog, hence IsWindow.
	if (SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), 0) && hFirst != nullptr && IsWindow(hDlg))
		SetDialogFocus(hFirst);
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect)
{
	const DialogData* pData = FindDialogData(hDlg);
	if (pData == nullptr || lpRect == nullptr)
		return FALSE;
	const int nX = pData->sizeBaseUnits.cx;
	const int nY = pData->sizeBaseUnits.cy;
	// Horizontal units are quarters and vertical ones eighths of the base units: with a 7 by 16
	// base, x = 10 becomes 18 (17.5 rounded) and y = 10 becomes 20.
	lpRect->left = MulDiv(lpRect->left, nX, 4);
	lpRect->right = MulDiv(lpRect->right, nX, 4);
	lpRect->top = MulDiv(lpRect->top, nY, 8);
	lpRect->bottom = MulDiv(lpRect->bottom, nY, 8);
	return TRUE;
}
