// A window paints through its own handlers into a picture saved as PNG.
#include <windows.h>
#include <ziz/desktop.h>
#include <ziz/printer.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

constexpr COLORREF kBackground = RGB(0, 128, 0);
constexpr COLORREF kFill = RGB(255, 0, 0);
int paints = 0;

LRESULT CALLBACK PictureWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
	if (msg != WM_PAINT)
		return DefWindowProc(hWnd, msg, wParam, lParam);
	++paints;
	PAINTSTRUCT ps;
	HDC hdc = BeginPaint(hWnd, &ps);
	HBRUSH brush = CreateSolidBrush(kFill);
	HGDIOBJ old = SelectObject(hdc, brush);
	Rectangle(hdc, 10, 10, 60, 40);
	SelectObject(hdc, old);
	DeleteObject(brush);
	EndPaint(hWnd, &ps);
	return 0;
}

TEST(OutputWindowPicture, PaintsThroughTheWindowsHandlersIntoAPng)
{
	WNDCLASS wc{};
	wc.lpfnWndProc = PictureWndProc;
	wc.lpszClassName = "OutputPictureWindow";
	wc.hbrBackground = CreateSolidBrush(kBackground);
	ASSERT_TRUE(RegisterClass(&wc));
	HWND hWnd = CreateWindowEx(0, "OutputPictureWindow", "picture", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 120,
	                           NULL, NULL, NULL, NULL);
	ASSERT_NE(hWnd, nullptr);
	RECT client;
	GetClientRect(hWnd, &client);

	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	const std::string png = std::string(ZIZ_TEST_OUTPUT_DIR) + "/output_window_picture.png";
	std::filesystem::remove(png);
	const int before = paints;
	ASSERT_TRUE(ziz::SaveWindowPicture(hWnd, png.c_str()));
	EXPECT_EQ(paints, before + 1);
	EXPECT_TRUE(std::filesystem::exists(png));

	std::shared_ptr<ziz::ImageDevice> picture = ziz::GetWindowPicture(hWnd);
	ASSERT_TRUE(picture);
	EXPECT_EQ(picture->Width(), client.right - client.left);
	EXPECT_EQ(picture->Height(), client.bottom - client.top);
	EXPECT_EQ(picture->PixelAt(30, 25), kFill);        // the handler's rectangle
	EXPECT_EQ(picture->PixelAt(10, 25), RGB(0, 0, 0)); // its outline, black pen
	EXPECT_EQ(picture->PixelAt(100, 80), kBackground); // erased with the class brush

	EXPECT_FALSE(ziz::SaveWindowPicture(hWnd, "/nonexistent-folder/x.png"));
	DestroyWindow(hWnd);
	EXPECT_FALSE(ziz::SaveWindowPicture(hWnd, png.c_str()));
	EXPECT_EQ(ziz::GetWindowPicture(hWnd), nullptr);
	UnregisterClass("OutputPictureWindow", NULL);
	DeleteObject(wc.hbrBackground);
}

} // namespace
