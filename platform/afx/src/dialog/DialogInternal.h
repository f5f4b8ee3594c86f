// Helpers shared by the dialog manager, the controls and CDialog.
#pragma once

#include <afxwin.h>

#include <string>

namespace ziz::dialog
{

std::string WindowText(HWND hWnd);
std::string ClassName(HWND hWnd);
// A push button (plain or default) of the BUTTON class.
bool IsPushButton(HWND hWnd);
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
// That procedure, for a control object to put between itself and the class.
WNDPROC ControlPaintProc();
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
// NULL for a window the dialog manager did not make.
DialogData* FindDialogData(HWND hDlg);

// Focuses a control as the dialog manager does: edit fields get their whole
// text selected.
void SetDialogFocus(HWND hCtl);

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailure
{
};

// The modal loop's idle handler; TRUE when it injected input or ended the
// dialog.
BOOL RunIdleHandler(HWND hDlg);

} // namespace ziz::dialog
