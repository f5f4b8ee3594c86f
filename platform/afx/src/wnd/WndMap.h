// The permanent map of window objects, shared by the CWnd sources.
#pragma once
#include <afxwin.h>

namespace ziz::afx
{

void MapPermanent(HWND hWnd, CWnd* pWnd);
void UnmapPermanent(HWND hWnd);

} // namespace ziz::afx
