// How the dialog controls look: push buttons, static texts and (through the
// edit control) edit fields. The predefined BUTTON and STATIC classes draw
// nothing themselves, so the dialog manager gives the controls it makes this
// procedure in front of the class's own.
#include "dialog_state.h"

#include <ziz/codepage.h>

#include <algorithm>
#include <string>

namespace ziz::dialog
{

namespace
{

// Paints the buttons and static texts of a dialog. DialogControlProc sits in front of the class
// procedure, answers the paint, erase and dialog-code messages and hands the others on. Its paint
// messages and PaintChildren all lead to PaintControl, so a control looks the same painted by
// itself or into its dialog's DC. PaintControl chooses the painter by class name and saves the DC
// around it, so the painters may change font, colours and background mode without restoring them.
constexpr COLORREF kButtonFace = RGB(225, 225, 225);

// The text without its '&' marks, and the position of the mnemonic
// character in it (npos when there is none).
std::pair<std::string, std::size_t> StripMnemonic(const std::string& strText)
{
	std::string strShown;
	std::size_t nMnemonic = std::string::npos;
	for (std::size_t i = 0; i < strText.size(); ++i)
	{
		// An '&' is dropped and the character after it kept: "&File" gives "File" with the
		// mnemonic at 0, "A&&B" gives "A&B" with none. Only the first mark counts, and an '&' at
		// the very end stays as text.
		if (strText[i] == '&' && i + 1 < strText.size())
		{
			++i;
			if (strText[i] != '&' && nMnemonic == std::string::npos)
				nMnemonic = strShown.size();
		}
		strShown.push_back(strText[i]);
	}
	return {strShown, nMnemonic};
}

int Width(HDC hDC, const std::string& strText)
{
	SIZE size{};
	GetTextExtentPoint32(hDC, strText.c_str(), static_cast<int>(strText.size()), &size);
	return size.cx;
}

enum class Align
{
	Left,
	Center,
	Right
};

// One line of text in rc, vertically centred or at the top, with the
// mnemonic underlined.
void DrawLabel(HDC hDC, const RECT& rc, const std::string& strText, Align eAlign, bool bVCenter, bool bPrefix,
               COLORREF clrText)
{
	const auto [strShown, nMnemonic] = bPrefix ? StripMnemonic(strText) : std::make_pair(strText, std::string::npos);
	TEXTMETRIC tm{};
	GetTextMetrics(hDC, &tm);
	const int nWidth = Width(hDC, strShown);
	int x = rc.left;
	// In a rectangle from 0 to 75, text 31 wide starts at 22. Text wider than the rectangle starts
	// left of it and loses both ends to the clipping.
	if (eAlign == Align::Center)
		x = rc.left + (rc.right - rc.left - nWidth) / 2;
	else if (eAlign == Align::Right)
		x = rc.right - nWidth;
	const int y = bVCenter ? rc.top + (rc.bottom - rc.top - tm.tmHeight) / 2 : rc.top;
	SetBkMode(hDC, TRANSPARENT);
	SetTextColor(hDC, clrText);
	// Text wider than the control is cut at its bounds.
	ExtTextOut(hDC, x, y, ETO_CLIPPED, &rc, strShown.c_str(), static_cast<UINT>(strShown.size()), nullptr);
	if (nMnemonic != std::string::npos)
	{
		// The underline runs between the widths of the text before the mnemonic and the text
		// including it. The whole character is taken, since half of a double-byte one would
		// measure wrongly.
		const std::size_t nCharBytes = ziz::CharSize(strShown, nMnemonic);
		const int xStart = x + Width(hDC, strShown.substr(0, nMnemonic));
		const int xEnd = x + Width(hDC, strShown.substr(0, nMnemonic + nCharBytes));
		const RECT rcLine{xStart, y + tm.tmAscent + 1, xEnd, y + tm.tmAscent + 2};
		HBRUSH hLine = CreateSolidBrush(clrText);
		FillRect(hDC, &rcLine, hLine);
		DeleteObject(hLine);
	}
}

void PaintButton(HWND hWnd, HDC hDC, const RECT& rc)
{
	const LONG lStyle = GetWindowLong(hWnd, GWL_STYLE);
	const bool bDefault = (lStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
	const bool bFocused = GetFocus() == hWnd;
	HBRUSH hFace = CreateSolidBrush(kButtonFace);
	FillRect(hDC, &rc, hFace);
	DeleteObject(hFace);
	// Focus alone turns the one-pixel frame blue; a default button also gets a second frame inside
	// it, two pixels in all.
	DrawFrame(hDC, rc, bDefault || bFocused ? RGB(0, 120, 215) : RGB(173, 173, 173));
	if (bDefault)
	{
		const RECT rcInner{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
		DrawFrame(hDC, rcInner, RGB(0, 120, 215));
	}
	DrawLabel(hDC, rc, WindowText(hWnd), Align::Center, true, true,
	          IsWindowEnabled(hWnd) ? RGB(0, 0, 0) : RGB(160, 160, 160));
}

void PaintStatic(HWND hWnd, HDC hDC, const RECT& rc)
{
	// The background is filled here because WM_ERASEBKGND draws nothing for these controls; the
	// label is transparent, so an old text would otherwise show through a new one.
	HBRUSH hBack = CreateSolidBrush(kDialogFace);
	FillRect(hDC, &rc, hBack);
	DeleteObject(hBack);
	const LONG lStyle = GetWindowLong(hWnd, GWL_STYLE);
	// The low five bits of the style hold the kind of static; kinds other than SS_CENTER and
	// SS_RIGHT are drawn as left-aligned text.
	const LONG lType = lStyle & 0x1F;
	const Align eAlign = lType == SS_CENTER ? Align::Center : lType == SS_RIGHT ? Align::Right : Align::Left;
	DrawLabel(hDC, rc, WindowText(hWnd), eAlign, false, (lStyle & SS_NOPREFIX) == 0, RGB(0, 0, 0));
}

WNDPROC ClassProc(const char* pszClass)
{
	WNDCLASS wc{};
	return GetClassInfo(nullptr, pszClass, &wc) ? wc.lpfnWndProc : nullptr;
}

LRESULT CALLBACK DialogControlProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
	const bool bButton = ClassName(hWnd) == "BUTTON";
	switch (message)
	{
	case WM_PAINT: {
		PAINTSTRUCT ps;
		HDC hDC = BeginPaint(hWnd, &ps);
		PaintControl(hWnd, hDC);
		EndPaint(hWnd, &ps);
		return 0;
	}
	case WM_PRINTCLIENT:
		PaintControl(hWnd, reinterpret_cast<HDC>(wParam));
		return 0;
	case WM_ERASEBKGND:
		return 1; // the paint covers the whole control
	case WM_GETDLGCODE:
		if (!bButton)
			return DLGC_STATIC;
		return DLGC_BUTTON |
		       ((GetWindowLong(hWnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON
		                                                                           : DLGC_UNDEFPUSHBUTTON);
	case WM_SETFOCUS:
	case WM_KILLFOCUS:
		// The button's frame colour depends on the focus, so a change needs a repaint. The message
		// still goes on to the class procedure.
		InvalidateRect(hWnd, nullptr, FALSE);
		break;
	default:
		break;
	}
	// Both procedures are looked up once, by the first message that gets this far, and then kept,
	// so the classes must be registered before that.
	static const WNDPROC pfnButton = ClassProc("BUTTON");
	static const WNDPROC pfnStatic = ClassProc("STATIC");
	return CallWindowProc(bButton ? pfnButton : pfnStatic, hWnd, message, wParam, lParam);
}

} // namespace

void DrawFrame(HDC hDC, const RECT& rc, COLORREF clr)
{
	HBRUSH hBrush = CreateSolidBrush(clr);
	// The right and bottom of a RECT are exclusive, so the far edges start at right - 1 and bottom
	// - 1 and the frame stays inside rc.
	const RECT edges[] = {{rc.left, rc.top, rc.right, rc.top + 1},
	                      {rc.left, rc.bottom - 1, rc.right, rc.bottom},
	                      {rc.left, rc.top, rc.left + 1, rc.bottom},
	                      {rc.right - 1, rc.top, rc.right, rc.bottom}};
	for (const RECT& edge : edges)
		FillRect(hDC, &edge, hBrush);
	DeleteObject(hBrush);
}

void PaintControl(HWND hWnd, HDC hDC)
{
	RECT rc;
	GetClientRect(hWnd, &rc);
	// Without a font of its own the control is drawn in whatever font the DC already has.
	const HFONT hFont = reinterpret_cast<HFONT>(SendMessage(hWnd, WM_GETFONT, 0, 0));
	const int nSaved = SaveDC(hDC);
	if (hFont)
		SelectObject(hDC, hFont);
	const std::string strClass = ClassName(hWnd);
	if (strClass == "BUTTON")
		PaintButton(hWnd, hDC, rc);
	else if (strClass == "STATIC")
		PaintStatic(hWnd, hDC, rc);
	else
		SendMessage(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT);
	RestoreDC(hDC, nSaved);
}

void AdoptControl(HWND hCtl)
{
	const std::string strClass = ClassName(hCtl);
	// Other classes must not get this procedure: PaintControl sends them WM_PRINTCLIENT, which
	// DialogControlProc would answer by calling PaintControl again, without end.
	if (strClass == "BUTTON" || strClass == "STATIC")
		SetWindowLongPtr(hCtl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogControlProc));
}

void PaintChildren(HWND hDlg, HDC hDC)
{
	for (HWND hCtl = GetWindow(hDlg, GW_CHILD); hCtl != nullptr; hCtl = GetWindow(hCtl, GW_HWNDNEXT))
	{
		if (!IsWindowVisible(hCtl))
			continue;
		RECT rc;
		GetWindowRect(hCtl, &rc);
		POINT pt{rc.left, rc.top};
		ScreenToClient(hDlg, &pt);
		const int nSaved = SaveDC(hDC);
		POINT ptOld{};
		// The painters draw from (0, 0), so the origin is moved to the control: with the dialog's
		// origin at (5, 5), a control at (20, 30) gets (25, 35). RestoreDC undoes the move before
		// the next control.
		GetViewportOrgEx(hDC, &ptOld);
		SetViewportOrgEx(hDC, ptOld.x + pt.x, ptOld.y + pt.y, nullptr);
		PaintControl(hCtl, hDC);
		RestoreDC(hDC, nSaved);
	}
}

} // namespace ziz::dialog

WNDPROC ziz::ControlPaintProc()
{
	return &ziz::dialog::DialogControlProc;
}
