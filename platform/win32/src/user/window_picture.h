// Saving window pictures, shared by the plain and the framed picture: the
// failures set GetLastError and its reason.
#pragma once

#include <windef.h>
#include <ziz/printer.h>

#include <memory>

namespace ziz
{

// The window's picture to save into `pngPath`, the window painted anew into
// it; null, with the reason set, for a missing path or an invalid window.
std::shared_ptr<ImageDevice> PictureToSave(HWND hWnd, const char* pngPath);
// Writes the picture; FALSE with the reason set when the file cannot be.
BOOL SavePicture(ImageDevice& picture, const char* pngPath);

} // namespace ziz
