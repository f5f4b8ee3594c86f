// Headless screenshots: a window paints into a cairo image of its client size.
#include "user/window_picture.h"

#include "base/LastError.h"

#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/desktop.h>

namespace ziz
{

// Gives a window a cairo image of its client size as its surface and saves that image as a PNG.
// PictureToSave takes the image from GetWindowPicture and has the window repaint into it before
// SavePicture writes it. The surface is reused while it is an ImageDevice of the same size;
// otherwise a new one replaces it.
std::shared_ptr<ImageDevice> GetWindowPicture(HWND hWnd)
{
	RECT client{};
	if (!IsWindow(hWnd) || !GetClientRect(hWnd, &client))
		return nullptr;
	const int width = client.right - client.left, height = client.bottom - client.top;
	auto current = std::dynamic_pointer_cast<ImageDevice>(GetWindowSurface(hWnd));
	if (current && current->Width() == width && current->Height() == height)
		return current;
	auto picture = std::make_shared<ImageDevice>(width, height);
	if (!SetWindowSurface(hWnd, picture))
		return nullptr;
	return picture;
}

BOOL SavePicture(ImageDevice& picture, const char* pngPath)
{
	if (picture.SavePng(pngPath))
		return TRUE;
	SetLastErrorReason(picture.LastFailure());
	return FALSE;
}

std::shared_ptr<ImageDevice> PictureToSave(HWND hWnd, const char* pngPath)
{
	if (!pngPath)
	{
		SetLastErrorReason(ERROR_INVALID_PARAMETER, "no file was named for the picture");
		return nullptr;
	}
	std::shared_ptr<ImageDevice> picture = GetWindowPicture(hWnd);
	if (!picture)
	{
		SetLastErrorReason(ERROR_INVALID_WINDOW_HANDLE, "not a window");
		return nullptr;
	}
	// UpdateWindow sends a paint message only when something is invalid, so the whole client area
	// is invalidated first.
	InvalidateRect(hWnd, nullptr, TRUE);
	UpdateWindow(hWnd);
	return picture;
}

BOOL SaveWindowPicture(HWND hWnd, const char* pngPath)
{
	std::shared_ptr<ImageDevice> picture = PictureToSave(hWnd, pngPath);
	return picture ? SavePicture(*picture, pngPath) : FALSE;
}

} // namespace ziz
