// Window pictures with a desktop's frame around the client area, so that a
// picture of a dialog reads as a dialog: border, caption with the window's
// text, close box.
#include "user/window_picture.h"

#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>
#include <ziz/printer.h>

#include <string>

namespace ziz
{
namespace
{

// The frame's measures and colours, those of a classic desktop theme.
constexpr int kBorder = 4;
constexpr int kCaption = 22;
constexpr int kCloseBox = 16;
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(64, 64, 64);
constexpr COLORREF kCaptionColour = RGB(10, 36, 106);
constexpr COLORREF kCaptionText = RGB(255, 255, 255);

void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF colour)
{
	const RECT rc{left, top, right, bottom};
	HBRUSH hBrush = CreateSolidBrush(colour);
	FillRect(hdc, &rc, hBrush);
	DeleteObject(hBrush);
}

void Line(HDC hdc, int x1, int y1, int x2, int y2)
{
	MoveToEx(hdc, x1, y1, nullptr);
	LineTo(hdc, x2, y2);
}

void DrawCaptionText(HDC hdc, HWND hWnd, int left, int top)
{
	const int nLength = GetWindowTextLength(hWnd);
	if (nLength <= 0)
		return;
	std::string text(static_cast<size_t>(nLength) + 1, '\0');
	const int nCopied = GetWindowText(hWnd, text.data(), nLength + 1);
	HFONT hFont = CreateFont(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
	                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
	HGDIOBJ hOld = SelectObject(hdc, hFont);
	SetBkMode(hdc, TRANSPARENT);
	SetTextColor(hdc, kCaptionText);
	SetTextAlign(hdc, TA_LEFT | TA_TOP);
	TextOut(hdc, left, top, text.c_str(), nCopied);
	SelectObject(hdc, hOld);
	DeleteObject(hFont);
}

// A raised button face with a cross, its top left corner at (x, y).
void DrawCloseBox(HDC hdc, int x, int y)
{
	Fill(hdc, x, y, x + kCloseBox, y + kCloseBox - 2, kFace);
	HPEN hLight = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
	HPEN hDark = CreatePen(PS_SOLID, 1, kShadow);
	HPEN hCross = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
	HGDIOBJ hOld = SelectObject(hdc, hLight);
	Line(hdc, x, y + kCloseBox - 3, x, y);
	Line(hdc, x, y, x + kCloseBox - 1, y);
	SelectObject(hdc, hDark);
	Line(hdc, x + kCloseBox - 1, y, x + kCloseBox - 1, y + kCloseBox - 3);
	Line(hdc, x + kCloseBox - 1, y + kCloseBox - 3, x, y + kCloseBox - 3);
	SelectObject(hdc, hCross);
	Line(hdc, x + 4, y + 3, x + kCloseBox - 5, y + kCloseBox - 6);
	Line(hdc, x + kCloseBox - 5, y + 3, x + 4, y + kCloseBox - 6);
	SelectObject(hdc, hOld);
	DeleteObject(hCross);
	DeleteObject(hDark);
	DeleteObject(hLight);
}

// Border, caption bar and close box around a client area of cx x cy pixels.
void DrawFrame(HDC hdc, HWND hWnd, int cx, int cy)
{
	const int width = cx + 2 * kBorder;
	const int height = cy + kCaption + 2 * kBorder;
	Fill(hdc, 0, 0, width, height, kFace);
	HPEN hDark = CreatePen(PS_SOLID, 1, kShadow);
	HGDIOBJ hOld = SelectObject(hdc, hDark);
	HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(HOLLOW_BRUSH));
	Rectangle(hdc, 0, 0, width, height);
	SelectObject(hdc, hOldBrush);
	SelectObject(hdc, hOld);
	DeleteObject(hDark);

	Fill(hdc, kBorder, kBorder, width - kBorder, kBorder + kCaption - 2, kCaptionColour);
	DrawCaptionText(hdc, hWnd, kBorder + 5, kBorder + 3);
	DrawCloseBox(hdc, width - kBorder - 2 - kCloseBox, kBorder + 3);
}

} // namespace

BOOL SaveFramedWindowPicture(HWND hWnd, const char* pngPath)
{
	std::shared_ptr<ImageDevice> client = PictureToSave(hWnd, pngPath);
	if (!client)
		return FALSE;

	auto framed =
	    std::make_shared<ImageDevice>(client->Width() + 2 * kBorder, client->Height() + kCaption + 2 * kBorder);
	HDC hdc = CreateDeviceDC(framed);
	if (!hdc)
	{
		SetLastErrorReason(ERROR_NOT_ENOUGH_MEMORY, "no device context for the picture");
		return FALSE;
	}
	DrawFrame(hdc, hWnd, client->Width(), client->Height());
	DeleteDC(hdc);
	framed->DrawImage(*client, kBorder, kBorder + kCaption);
	return SavePicture(*framed, pngPath);
}

} // namespace ziz
