// The permanent map of window objects, shared by the CWnd sources.
#pragma once
#include <afxwin.h>

namespace ziz::afx
{

void MapPermanent(HWND hWnd, CWnd* pWnd);
void UnmapPermanent(HWND hWnd);

// Called inside a catch block of the window-procedure dispatch: hands the
// exception being handled to the application's ProcessWndProcException
// (any C++ exception, not only CException*) and returns its answer.
LRESULT ProcessCurrentException(const MSG& msg) noexcept;

} // namespace ziz::afx
