/// \file
/// The four-button question box.
#pragma once

#include <afxwin.h>

/// Asks strMessage with the buttons All, Yes, No and Cancel and returns 0, 1,
/// 2 or 3 for the button pressed; Escape and the close box give 2 (IDCANCEL),
/// a dialog that cannot be shown -1. The caption is strCaption, or "Tessivar"
/// when strCaption is empty. The box always comes from this library, even
/// when a host module holds a dialog resource with the same number.
AFX_EXT_API int VNAfxMessageBox(const CString& strMessage, const CString& strCaption = CString());
