// What the dialog manager, the edit control and the painting of the
// predefined controls share. Private to the USER implementation; written
// against the C API, as the dialog manager only drives windows through it.
#pragma once

#include <windows.h>
#include <ziz/dialog.h>

#include <string>
#include <vector>

namespace ziz::dialog
{

std::string WindowText(HWND hWnd);
// The class name in upper case, as the predefined classes are registered.
std::string ClassName(HWND hWnd);
// A resource's class name, as the predefined classes are registered.
std::string WindowClassFor(const char* pszClass);
// A push button (plain or default) of the BUTTON class.
bool IsPushButton(HWND hWnd);
// The dialog's child windows in tab (z) order.
std::vector<HWND> Children(HWND hDlg);
// A one-pixel frame just inside rc.
void DrawFrame(HDC hDC, const RECT& rc, COLORREF clr);

void RegisterEditClass();

// The colour of dialog backgrounds.
constexpr COLORREF kDialogFace = RGB(240, 240, 240);

// Paints a control's look into any DC (its own, or its dialog's at the
// control's offset).
void PaintControl(HWND hWnd, HDC hDC);
// Puts the painting procedure in front of a BUTTON or STATIC control.
void AdoptControl(HWND hCtl);
// Paints every visible control of the dialog into the dialog's DC, so that a
// picture of the dialog window shows its controls.
void PaintChildren(HWND hDlg, HDC hDC);
// The edit control's look.
void PaintEdit(HWND hWnd, HDC hDC);

// What the dialog manager keeps per dialog window.
struct DialogData
{
	HFONT hFont = nullptr; // owned: made from the resource's font
	SIZE sizeBaseUnits{4, 8};
	UINT nDefID = 0; // from DM_SETDEFID; 0 when never set
	BOOL bEnded = FALSE;
	INT_PTR nResult = -1;
};
// A fresh record for a window the dialog manager makes; DefDlgProc drops it
// when the window goes.
DialogData& AddDialogData(HWND hDlg);
// NULL for a window the dialog manager did not make.
DialogData* FindDialogData(HWND hDlg);

// Focuses a control as the dialog manager does: edit fields get their whole
// text selected.
void SetDialogFocus(HWND hCtl);

} // namespace ziz::dialog
