// Headless screenshots: a window paints into a cairo image of its client size.
#include <windows.h>
#include <ziz/desktop.h>
#include <ziz/printer.h>

namespace ziz
{

// Gives a window an image of exactly its client size as its surface, reusing one that already
// fits, so that what the window paints can be written out as a PNG.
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

BOOL SaveWindowPicture(HWND hWnd, const char* pngPath)
{
	if (!pngPath)
		return FALSE;
	std::shared_ptr<ImageDevice> picture = GetWindowPicture(hWnd);
	if (!picture)
		return FALSE;
	// Invalidating alone only marks the area; UpdateWindow has it painted before the picture is
	// saved.
	InvalidateRect(hWnd, nullptr, TRUE);
	UpdateWindow(hWnd);
	return picture->SavePng(pngPath) ? TRUE : FALSE;
}

} // namespace ziz
