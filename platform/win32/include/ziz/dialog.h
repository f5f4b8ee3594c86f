/// \file
/// The dialog manager beyond the C functions of <winuser.h>: dialog windows
/// made from a module's dialog resource (<ziz/resource.h>), their modal loop,
/// the idle handler that feeds a headless modal loop, and the painting of the
/// predefined controls.
///
/// Headless, a modal loop is fed by injected input (<ziz/input.h>); when the
/// queue runs dry with the dialog still open, the idle handler may look at the
/// dialog and inject more; when it adds nothing, or there is none, the loop
/// ends with -1 instead of waiting forever.
#pragma once

#include <windef.h>
#include <winuser.h>
#include <ziz/resource.h>

#include <functional>

namespace ziz
{

/// Called when a modal dialog's queue is empty; returns TRUE when it injected
/// input or ended the dialog. Pass an empty function to remove it.
using DialogIdleHandler = std::function<BOOL(HWND hDlg)>;
/// Installs the idle handler of modal dialog loops (an empty function removes it).
ZIZ_API void SetDialogIdleHandler(DialogIdleHandler handler);

/// The window class of dialogs; this and the edit control's are registered on
/// first use.
inline constexpr const char* kDialogClass = "#32770";
/// The edit control's window class.
inline constexpr const char* kEditClass = "EDIT";
/// Registers both classes now (safe to call again).
ZIZ_API void RegisterDialogClasses();

/// Creates a dialog window (popup or child of hParent) with its controls from
/// a dialog resource; texts are converted to the ANSI page, the dialog font is
/// sent to every control. Sends no WM_INITDIALOG (see InitDialog), so that the
/// caller can attach the window first. NULL on failure.
ZIZ_API HWND CreateDialogFromResource(const DialogResource& resource, HWND hParent);

/// Sends WM_INITDIALOG with the first tab stop and, when the dialog answers
/// TRUE and is still there, gives that control the focus (an edit field gets
/// its whole text selected).
ZIZ_API void InitDialog(HWND hDlg);

/// Runs the modal loop of a dialog made by CreateDialogFromResource: shows it
/// (unless EndDialog came first, from WM_INITDIALOG), then retrieves messages
/// until EndDialog. Each message goes to `preTranslate` first (IsDialogMessage
/// when it is empty); when that answers FALSE it is translated and
/// dispatched. Returns the EndDialog code; -1 when the dialog is destroyed
/// meanwhile, when WM_QUIT arrives (posted again for the outer loop) or when
/// input runs dry and the idle handler adds none.
ZIZ_API INT_PTR RunModalDialogLoop(HWND hDlg, const std::function<BOOL(MSG*)>& preTranslate);

/// The window procedure that paints a BUTTON or STATIC control and hands
/// every other message on to the class. The predefined classes draw nothing
/// themselves: the dialog manager puts this procedure in front of the
/// controls it makes, and a control object can put it between itself and the
/// class.
ZIZ_API WNDPROC ControlPaintProc();

} // namespace ziz
