// A window paints through its own handlers into a picture saved as PNG.
#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/desktop.h>
#include <ziz/printer.h>

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <string>

namespace
{

constexpr COLORREF kBackground = RGB(0, 128, 0);
constexpr COLORREF kFill = RGB(255, 0, 0);
// Counts WM_PAINT messages across all tests of the process, so a test compares it with an earlier
// reading.
int paints = 0;

LRESULT CALLBACK PictureWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
	if (msg != WM_PAINT)
		return DefWindowProc(hWnd, msg, wParam, lParam);
	++paints;
	PAINTSTRUCT ps;
	HDC hdc = BeginPaint(hWnd, &ps);
	HBRUSH brush = CreateSolidBrush(kFill);
	// The old brush is kept because a brush must be selected out of the DC before it is deleted.
	HGDIOBJ old = SelectObject(hdc, brush);
	Rectangle(hdc, 10, 10, 60, 40);
	SelectObject(hdc, old);
	DeleteObject(brush);
	EndPaint(hWnd, &ps);
	return 0;
}

// A window class of PictureWndProc that erases with kBackground, and one
// window of it; the class and its brush go at the end of the test.
class OutputWindowPicture : public ::testing::Test
{
protected:
	// A failed ASSERT here returns from this helper only, so a caller that must not go on wraps
	// the call in ASSERT_NO_FATAL_FAILURE. The class data lives in m_wc so that TearDown can undo
	// a setup that stopped halfway.
	void CreatePictureWindow(const char* pszClass, const char* pszTitle, DWORD dwStyle, int cx, int cy)
	{
		m_wc.lpfnWndProc = PictureWndProc;
		m_wc.lpszClassName = pszClass;
		m_wc.hbrBackground = CreateSolidBrush(kBackground);
		ASSERT_TRUE(RegisterClass(&m_wc));
		m_hWnd = CreateWindowEx(0, pszClass, pszTitle, dwStyle, 0, 0, cx, cy, NULL, NULL, NULL, NULL);
		ASSERT_NE(m_hWnd, nullptr);
	}
	void TearDown() override
	{
		// m_wc starts zeroed, so a null name or brush means that CreatePictureWindow never got
		// that far. The class goes before the brush it refers to; the tests destroy their window
		// themselves, as a class with a live window cannot be unregistered.
		if (m_wc.lpszClassName != nullptr)
			UnregisterClass(m_wc.lpszClassName, NULL);
		if (m_wc.hbrBackground != NULL)
			DeleteObject(m_wc.hbrBackground);
	}

	WNDCLASS m_wc{};
	HWND m_hWnd = NULL;
};

TEST_F(OutputWindowPicture, PaintsThroughTheWindowsHandlersIntoAPng)
{
	ASSERT_NO_FATAL_FAILURE(
	    CreatePictureWindow("OutputPictureWindow", "picture", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 120));
	const HWND hWnd = m_hWnd;
	RECT client;
	// With WS_OVERLAPPEDWINDOW the 200 x 120 includes the frame, so the expected picture size is
	// read from the client area.
	GetClientRect(hWnd, &client);

	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	const std::string png = std::string(ZIZ_TEST_OUTPUT_DIR) + "/output_window_picture.png";
	// A picture left by an earlier run would satisfy the exists check below.
	std::filesystem::remove(png);
	const int before = paints;
	ASSERT_TRUE(ziz::SaveWindowPicture(hWnd, png.c_str()));
	// Saving runs the window's own WM_PAINT handler exactly once.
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
	// Once the window is gone its handle yields neither a saved file nor a picture.
	DestroyWindow(hWnd);
	EXPECT_FALSE(ziz::SaveWindowPicture(hWnd, png.c_str()));
	EXPECT_EQ(ziz::GetWindowPicture(hWnd), nullptr);
}

// The colour of a pixel of a PNG file, 0x00BBGGRR.
COLORREF PngPixel(cairo_surface_t* surface, int x, int y)
{
	// Rows are found by the stride, in bytes, since cairo may pad them beyond the width.
	const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
	// Cairo keeps a 32-bit pixel as a native-endian integer with red above green above blue:
	// 0xFF0A246A gives RGB(10, 36, 106). The surface must have a 32-bit format and the point must
	// lie inside it.
	const unsigned argb = reinterpret_cast<const unsigned*>(row)[x];
	return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

TEST_F(OutputWindowPicture, FramedPictureHasBorderCaptionAndCloseBoxAroundTheClientArea)
{
	// WS_POPUP has no frame of its own, so the client area is the full 300 x 120 and the border
	// and caption come from the framed picture.
	ASSERT_NO_FATAL_FAILURE(
	    CreatePictureWindow("OutputFramedWindow", "Framed picture", WS_POPUP | WS_VISIBLE, 300, 120));
	const HWND hWnd = m_hWnd;

	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	const std::string png = std::string(ZIZ_TEST_OUTPUT_DIR) + "/output_framed_window_picture.png";
	ASSERT_TRUE(ziz::SaveFramedWindowPicture(hWnd, png.c_str()));
	cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
	ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(surface));
	// Cairo asks for a flush before the pixels are read directly.
	cairo_surface_flush(surface);

	// 4 pixels of border each side, a caption of 22 above the client area.
	const int w = cairo_image_surface_get_width(surface);
	const int h = cairo_image_surface_get_height(surface);
	EXPECT_EQ(300 + 8, w);
	EXPECT_EQ(120 + 8 + 22, h);
	const COLORREF kFace = RGB(212, 208, 200);
	const COLORREF kCaption = RGB(10, 36, 106);
	struct Probe
	{
		const char* pszWhere;
		int x, y;
		COLORREF clr;
	};
	// The client area starts at (4, 26), the border plus the caption. The handler's point (30, 25)
	// is therefore looked up at (34, 51), and the background point (200, 80) at (204, 106).
	const Probe probes[] = {
	    {"left border", 2, h / 2, kFace},
	    {"bottom border", w / 2, h - 2, kFace},
	    {"caption bar, right of the text", w - 60, 8, kCaption},
	    {"close box face", w - 6 - 16 + 2, 10, kFace},
	    {"client rectangle, moved by the frame", 4 + 30, 26 + 25, kFill},
	    {"client background", 4 + 200, 26 + 80, kBackground},
	};
	for (const Probe& probe : probes)
		EXPECT_EQ(probe.clr, PngPixel(surface, probe.x, probe.y)) << probe.pszWhere;
	// The caption's text is written in white at its left.
	int nWhite = 0;
	// Counts pure white pixels over the caption's left part instead of probing one point, because
	// the exact glyph shapes depend on the font.
	for (int y = 4; y < 24; ++y)
		for (int x = 8; x < 100; ++x)
			nWhite += PngPixel(surface, x, y) == RGB(255, 255, 255);
	EXPECT_GT(nWhite, 20);
	cairo_surface_destroy(surface);

	DestroyWindow(hWnd);
	EXPECT_FALSE(ziz::SaveFramedWindowPicture(hWnd, png.c_str()));
	EXPECT_FALSE(ziz::SaveFramedWindowPicture(hWnd, nullptr));
}

} // namespace

namespace
{

// A picture that cannot be saved says why: FALSE, GetLastError and the
// reason with the path, the same reason the window's picture keeps.
TEST_F(OutputWindowPicture, FailedSaveSaysWhy)
{
	CreatePictureWindow("ZizPictureFailure", "Failure", WS_POPUP, 80, 50);
	const std::string missing = std::string(ZIZ_TEST_OUTPUT_DIR) + "/no-such-folder/picture.png";
	// The two cases fail at different stages: the missing folder when the file is opened,
	// /dev/full only when data is written, since it opens normally and refuses every write.
	const struct
	{
		const char* what;
		std::string path;
		DWORD error;
		std::string reason;
	} cases[] = {
	    {"missing folder", missing, ERROR_PATH_NOT_FOUND, missing + ": No such file or directory"},
	    {"full disk", "/dev/full", ERROR_DISK_FULL, "/dev/full: No space left on device"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Both functions share one signature, so the plain and the framed save are held to the
		// same errors and reasons.
		for (auto save : {&ziz::SaveWindowPicture, &ziz::SaveFramedWindowPicture})
		{
			// Cleared each time, so the code checked below cannot be left over from the previous
			// save.
			SetLastError(0);
			EXPECT_FALSE(save(m_hWnd, c.path.c_str()));
			EXPECT_EQ(GetLastError(), c.error);
			EXPECT_EQ(ziz::GetLastErrorReason(), c.reason);
		}
	}
	// The picture keeps the latest failure, so this expects the last entry of cases; reordering
	// them changes the text.
	EXPECT_EQ(ziz::GetWindowPicture(m_hWnd)->LastFailure().reason, "/dev/full: No space left on device");
	SetLastError(0);
	// The path is unusable as well, yet the invalid window is the error reported.
	EXPECT_FALSE(ziz::SaveWindowPicture(NULL, missing.c_str()));
	EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
	DestroyWindow(m_hWnd);
}

} // namespace
