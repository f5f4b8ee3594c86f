// The dialog manager: dialog windows made from resources, their default
// message handling, and keyboard navigation.
#include "DialogInternal.h"

#include <ziz/codepage.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace ziz::dialog
{

namespace
{

// Builds dialog windows from resource descriptions and gives them their default behaviour.
// CreateDialogFromResource makes the window, enters a DialogData record for it in one shared map
// and measures its font; only then can MapDialogRect turn dialog units into pixels for the window
// and its controls. DefDlgProc answers messages with the help of that record and erases it at
// WM_NCDESTROY. IsDialogMessage sees keys before the controls do and turns them into focus moves
// or WM_COMMAND messages. EndDialog only notes the result in the record; destroying the window is
// left to others.
std::map<HWND, DialogData>& Dialogs()
{
	// Made on first use and never deleted, so a dialog destroyed while the program exits still
	// finds the map.
	static auto* pDialogs = new std::map<HWND, DialogData>;
	return *pDialogs;
}

DialogIdleHandler& IdleHandler()
{
	static auto* pHandler = new DialogIdleHandler;
	return *pHandler;
}

LRESULT CALLBACK DialogWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
	return DefDlgProc(hWnd, message, wParam, lParam);
}

// A snapshot in z-order, topmost first. CreateDialogFromResource puts each new control at the
// bottom, so this is also the template's order.
std::vector<HWND> Children(HWND hDlg)
{
	std::vector<HWND> children;
	for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
		children.push_back(h);
	return children;
}

// By the control's own style: before the dialog is shown its controls are
// not visible on the screen, yet they can take the focus.
bool IsUsable(HWND hWnd)
{
	return (GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0 && IsWindowEnabled(hWnd);
}

// The resource's class names, as the predefined classes are registered.
std::string WindowClassFor(const char* pszClass)
{
	std::string strClass = pszClass ? pszClass : "";
	for (char& c : strClass)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return strClass;
}

// Measures the size in pixels that dialog units are scaled by. If the 52 letters are 364 pixels
// wide, 364 / 26 is 14 and (14 + 1) / 2 gives 7 per letter; the height is the font's full height.
SIZE BaseUnits(HWND hDlg, HFONT hFont)
{
	HDC hDC = GetDC(hDlg);
	HGDIOBJ hOld = hFont ? SelectObject(hDC, hFont) : nullptr;
	static const char szAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
	SIZE size{};
	GetTextExtentPoint32(hDC, szAlphabet, 52, &size);
	TEXTMETRIC tm{};
	GetTextMetrics(hDC, &tm);
	// Takes the dialog's font out of the DC again, so that it is not still selected when
	// WM_NCDESTROY deletes it.
	if (hOld)
		SelectObject(hDC, hOld);
	ReleaseDC(hDlg, hDC);
	// The average width of the letters, rounded, as the original dialog
	// manager computes it.
	SIZE units{(size.cx / 26 + 1) / 2, tm.tmHeight};
	// When the measuring fails, 4 by 8 makes one dialog unit exactly one pixel.
	if (units.cx <= 0 || units.cy <= 0)
		units = {4, 8};
	return units;
}

// The character after a single '&' in a control text, 0 when there is none.
char Mnemonic(const std::string& strText)
{
	// Written as i + 1 because size() - 1 would wrap round for an empty text. A lone '&' at the
	// very end has no character after it and is ignored.
	for (std::size_t i = 0; i + 1 < strText.size(); ++i)
	{
		if (strText[i] != '&')
			continue;
		if (strText[i + 1] != '&')
			return strText[i + 1];
		// In "A && &B" this steps over the second ampersand of the pair, so the answer is 'B'.
		++i; // "&&" is a literal ampersand
	}
	return 0;
}

UINT DefaultButtonID(HWND hDlg)
{
	const LRESULT lDef = SendMessage(hDlg, DM_GETDEFID, 0, 0);
	// With no ID set and no default button the answer has no DC_HASDEFID in its high word, and
	// Enter falls back to IDOK.
	return HIWORD(lDef) == DC_HASDEFID ? LOWORD(lDef) : IDOK;
}

void PressButton(HWND hDlg, UINT nID)
{
	const HWND hButton = GetDlgItem(hDlg, static_cast<int>(nID));
	// Only a button that exists and is disabled stops the command. Without such a control hButton
	// is null and WM_COMMAND still goes out, so Escape works in a dialog that has no Cancel
	// button.
	if (hButton != nullptr && !IsWindowEnabled(hButton))
	{
		MessageBeep(MB_OK);
		return;
	}
	SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

bool HandleMnemonic(HWND hDlg, char ch)
{
	// Both sides are compared in upper case, so 'x' finds "E&xit" and "E&XIT" alike. The first
	// usable control that matches wins.
	const int nWanted = std::toupper(static_cast<unsigned char>(ch));
	const std::vector<HWND> children = Children(hDlg);
	for (std::size_t i = 0; i < children.size(); ++i)
	{
		const HWND hCtl = children[i];
		if (!IsUsable(hCtl))
			continue;
		const char chMnemonic = Mnemonic(WindowText(hCtl));
		if (chMnemonic == 0 || std::toupper(static_cast<unsigned char>(chMnemonic)) != nWanted)
			continue;
		if (ClassName(hCtl) == "STATIC")
		{
			// A label names the control that follows it.
			if (HWND hNext = GetNextDlgTabItem(hDlg, hCtl, FALSE))
				SetDialogFocus(hNext);
		}
		else if (IsPushButton(hCtl))
		{
			// A push button is pressed without being given the focus.
			PressButton(hDlg, static_cast<UINT>(GetDlgCtrlID(hCtl)));
		}
		else
		{
			SetDialogFocus(hCtl);
		}
		return true;
	}
	return false;
}

LRESULT DialogCode(HWND hCtl, LPMSG lpMsg)
{
	// Without a control the code is 0, so no key counts as wanted and the dialog handles it
	// itself.
	return hCtl ? SendMessage(hCtl, WM_GETDLGCODE, lpMsg ? lpMsg->wParam : 0, reinterpret_cast<LPARAM>(lpMsg)) : 0;
}

bool HandleKeyDown(HWND hDlg, LPMSG lpMsg)
{
	// A focus outside this dialog counts as none; Tab then starts at the first or last tab stop.
	const HWND hFocus = IsChild(hDlg, GetFocus()) ? GetFocus() : nullptr;
	const LRESULT lCode = DialogCode(hFocus, lpMsg);
	// A control that claims this message keeps it, even for Enter or Escape: false makes
	// IsDialogMessage dispatch it normally.
	if (lCode & DLGC_WANTMESSAGE)
		return false;
	switch (lpMsg->wParam)
	{
	case VK_TAB:
		if (lCode & DLGC_WANTTAB)
			return false;
		// A negative key state means Shift is down, which walks backwards. Tab counts as handled
		// even when there is no tab stop.
		if (HWND hNext = GetNextDlgTabItem(hDlg, hFocus, GetKeyState(VK_SHIFT) < 0))
			SetDialogFocus(hNext);
		return true;
	case VK_RETURN:
		// A focused push button takes Enter ahead of the default button.
		PressButton(hDlg,
		            hFocus && IsPushButton(hFocus) ? static_cast<UINT>(GetDlgCtrlID(hFocus)) : DefaultButtonID(hDlg));
		return true;
	case VK_ESCAPE:
		PressButton(hDlg, IDCANCEL);
		return true;
	default:
		return false;
	}
}

} // namespace

std::string WindowText(HWND hWnd)
{
	const int nLength = GetWindowTextLength(hWnd);
	// One more than the length, for the terminating null: "OK" needs 3 characters, GetWindowText
	// reports 2 copied, and the resize below drops the third.
	std::string strText(static_cast<std::size_t>(std::max(nLength, 0)) + 1, '\0');
	const int nCopied = GetWindowText(hWnd, strText.data(), static_cast<int>(strText.size()));
	strText.resize(static_cast<std::size_t>(std::max(nCopied, 0)));
	return strText;
}

// Always in upper case, so callers can compare with "BUTTON" or "STATIC" however the class was
// spelled at registration.
std::string ClassName(HWND hWnd)
{
	char szClass[64] = {};
	GetClassName(hWnd, szClass, sizeof szClass);
	return WindowClassFor(szClass);
}

bool IsPushButton(HWND hWnd)
{
	if (ClassName(hWnd) != "BUTTON")
		return false;
	// The button type is a number in the low style bits, not a set of flags, so it is masked out
	// and compared whole.
	const LONG lType = GetWindowLong(hWnd, GWL_STYLE) & BS_TYPEMASK;
	return lType == BS_PUSHBUTTON || lType == BS_DEFPUSHBUTTON;
}

void DrawFrame(HDC hDC, const RECT& rc, COLORREF clr)
{
	HBRUSH hBrush = CreateSolidBrush(clr);
	// The right and bottom of a RECT lie outside it, hence the - 1 for the strips on those sides.
	const RECT edges[] = {{rc.left, rc.top, rc.right, rc.top + 1},
	                      {rc.left, rc.bottom - 1, rc.right, rc.bottom},
	                      {rc.left, rc.top, rc.left + 1, rc.bottom},
	                      {rc.right - 1, rc.top, rc.right, rc.bottom}};
	for (const RECT& edge : edges)
		FillRect(hDC, &edge, hBrush);
	DeleteObject(hBrush);
}

DialogData* FindDialogData(HWND hDlg)
{
	auto it = Dialogs().find(hDlg);
	return it == Dialogs().end() ? nullptr : &it->second;
}

void SetDialogFocus(HWND hCtl)
{
	if (DialogCode(hCtl, nullptr) & DLGC_HASSETSEL)
		SendMessage(hCtl, EM_SETSEL, 0, -1);
	SetFocus(hCtl);
}

BOOL RunIdleHandler(HWND hDlg)
{
	// A copy: the handler may replace itself.
	const DialogIdleHandler handler = IdleHandler();
	return handler ? handler(hDlg) : FALSE;
}

} // namespace ziz::dialog

using namespace ziz::dialog;

// One handler serves all dialogs. An empty one turns idle handling off, as RunIdleHandler then
// answers FALSE.
void ziz::SetDialogIdleHandler(DialogIdleHandler handler)
{
	IdleHandler() = std::move(handler);
}

void ziz::RegisterDialogClasses()
{
	WNDCLASS wc{};
	// Runs for each dialog created, so a class that is already registered is left alone.
	if (!GetClassInfo(nullptr, kDialogClass, &wc))
	{
		wc.lpfnWndProc = &DialogWndProc;
		wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
		wc.lpszClassName = kDialogClass;
		RegisterClass(&wc);
	}
	RegisterEditClass();
}

HWND ziz::CreateDialogFromResource(const DialogResource& resource, HWND hParent)
{
	RegisterDialogClasses();
	const bool bChild = (resource.dwStyle & WS_CHILD) != 0;
	const DWORD dwStyle = resource.dwStyle & ~WS_VISIBLE; // shown once initialised
	HWND hDlg = CreateWindowEx(resource.dwExStyle, kDialogClass,
	                           Utf8ToAnsi(resource.pszCaption ? resource.pszCaption : "").c_str(), dwStyle, 0, 0, 0, 0,
	                           hParent, nullptr, GetModuleHandle(nullptr), nullptr);
	if (hDlg == nullptr)
		return nullptr;
	// The reference stays valid while other dialogs join the map, but ends with this window, whose
	// WM_NCDESTROY erases the entry.
	DialogData& data = Dialogs()[hDlg];
	if ((resource.dwStyle & DS_SETFONT) && resource.pszFaceName)
	{
		HDC hDC = GetDC(hDlg);
		const int nDpi = GetDeviceCaps(hDC, LOGPIXELSY);
		ReleaseDC(hDlg, hDC);
		// Points become pixels: 9 points at 96 dots per inch are 9 * 96 / 72 = 12. The minus sign
		// asks for that character height rather than the cell height.
		data.hFont = CreateFont(-MulDiv(resource.nPointSize, nDpi > 0 ? nDpi : 96, 72), 0, 0, 0,
		                        resource.nWeight ? resource.nWeight : FW_NORMAL, resource.bItalic ? TRUE : FALSE, FALSE,
		                        FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, resource.pszFaceName);
	}
	// Has to follow the font and precede the first MapDialogRect, which scales by these units.
	// This is why the window was created with no size.
	data.sizeBaseUnits = BaseUnits(hDlg, data.hFont);

	RECT rc{resource.x, resource.y, resource.x + resource.cx, resource.y + resource.cy};
	MapDialogRect(hDlg, &rc);
	POINT pt{rc.left, rc.top};
	if (!bChild && (resource.dwStyle & DS_CENTER))
	{
		pt.x = (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2;
		pt.y = (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2;
	}
	else if (!bChild && hParent != nullptr)
	{
		// The template position is relative to the parent's client area, while a top-level window
		// is placed in screen coordinates. A child dialog needs no conversion.
		ClientToScreen(hParent, &pt);
	}
	MoveWindow(hDlg, pt.x, pt.y, rc.right - rc.left, rc.bottom - rc.top, FALSE);

	for (std::size_t i = 0; i < resource.nControls; ++i)
	{
		const DialogControl& control = resource.pControls[i];
		RECT rcCtl{control.x, control.y, control.x + control.cx, control.y + control.cy};
		MapDialogRect(hDlg, &rcCtl);
		HWND hCtl = CreateWindowEx(
		    control.dwExStyle, WindowClassFor(control.pszClass).c_str(),
		    Utf8ToAnsi(control.pszText ? control.pszText : "").c_str(), control.dwStyle | WS_CHILD, rcCtl.left,
		    rcCtl.top, rcCtl.right - rcCtl.left, rcCtl.bottom - rcCtl.top, hDlg,
		    reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(control.nID)), GetModuleHandle(nullptr), nullptr);
		// One missing control fails the whole dialog. Destroying the window also frees the font
		// and the record, so data must not be used after it.
		if (hCtl == nullptr)
		{
			DestroyWindow(hDlg);
			return nullptr;
		}
		// The template's order is the tab order: each control goes below the
		// ones made before it.
		SetWindowPos(hCtl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
		AdoptControl(hCtl);
		// Controls only borrow the font; the dialog's record owns it.
		if (data.hFont)
			SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(data.hFont), FALSE);
	}
	return hDlg;
}

LRESULT WINAPI DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
	// Null for messages that arrive while CreateWindowEx is still running, before the record is
	// made; each use below checks for it.
	DialogData* pData = FindDialogData(hDlg);
	switch (Msg)
	{
	case WM_ERASEBKGND:
	case WM_PRINTCLIENT: {
		const HDC hDC = reinterpret_cast<HDC>(wParam);
		RECT rc;
		GetClientRect(hDlg, &rc);
		HBRUSH hBrush = CreateSolidBrush(kDialogFace);
		FillRect(hDC, &rc, hBrush);
		DeleteObject(hBrush);
		// Erasing paints only the background, while a print request wants the controls in the same
		// DC too.
		if (Msg == WM_PRINTCLIENT)
			PaintChildren(hDlg, hDC);
		return 1;
	}
	case WM_PAINT: {
		PAINTSTRUCT ps;
		HDC hDC = BeginPaint(hDlg, &ps);
		PaintChildren(hDlg, hDC);
		EndPaint(hDlg, &ps);
		return 0;
	}
	case WM_CLOSE:
		// The close box answers as the Cancel button does.
		PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
		            reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
		return 0;
	case WM_SYSCOMMAND:
		// The system uses the low four bits of wParam itself, so they are masked off before
		// comparing.
		if ((wParam & 0xFFF0) == SC_CLOSE)
		{
			SendMessage(hDlg, WM_CLOSE, 0, 0);
			return 0;
		}
		break;
	case WM_GETFONT:
		return reinterpret_cast<LRESULT>(pData ? pData->hFont : nullptr);
	case DM_GETDEFID:
		// An ID from DM_SETDEFID goes before the button style; otherwise the first child styled as
		// default button counts.
		if (pData && pData->nDefID)
			return MAKELRESULT(pData->nDefID, DC_HASDEFID);
		for (HWND hCtl : Children(hDlg))
		{
			if (ClassName(hCtl) == "BUTTON" && (GetWindowLong(hCtl, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
				return MAKELRESULT(GetDlgCtrlID(hCtl), DC_HASDEFID);
		}
		return 0;
	case DM_SETDEFID:
		if (pData)
			pData->nDefID = static_cast<UINT>(wParam);
		return TRUE;
	case WM_NEXTDLGCTL: {
		// A nonzero low word of lParam means wParam is the control to focus; otherwise wParam
		// chooses previous (nonzero) or next (0).
		HWND hNext = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
		if (hNext)
			SetDialogFocus(hNext);
		return 0;
	}
	case WM_COMMAND:
	case WM_INITDIALOG:
		return 0;
	case WM_NCDESTROY:
		// The controls are already gone here, so nothing uses the font any more. It must be
		// deleted before the erase, which leaves pData dangling.
		if (pData && pData->hFont)
			DeleteObject(pData->hFont);
		Dialogs().erase(hDlg);
		break;
	default:
		break;
	}
	return DefWindowProc(hDlg, Msg, wParam, lParam);
}

HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
	std::vector<HWND> stops;
	for (HWND h : Children(hDlg))
	{
		if (IsUsable(h) && (GetWindowLong(h, GWL_STYLE) & WS_TABSTOP))
			stops.push_back(h);
	}
	if (stops.empty())
		return nullptr;
	// The count itself, never a valid index, stands for "not found".
	std::size_t nAt = stops.size();
	for (std::size_t i = 0; i < stops.size(); ++i)
	{
		if (stops[i] == hCtl)
			nAt = i;
	}
	if (nAt == stops.size()) // not a tab stop: start from the ends
		return bPrevious ? stops.back() : stops.front();
	const std::size_t n = stops.size();
	// Wraps at both ends: with 3 stops, next after 2 is 0, and previous from 0 is (0 + 3 - 1) % 3
	// = 2. Adding n first keeps the unsigned index from going below zero.
	return stops[bPrevious ? (nAt + n - 1) % n : (nAt + 1) % n];
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect)
{
	const DialogData* pData = FindDialogData(hDlg);
	if (pData == nullptr || lpRect == nullptr)
		return FALSE;
	const int nX = pData->sizeBaseUnits.cx;
	const int nY = pData->sizeBaseUnits.cy;
	// With base units of 7 by 15, 100 units across become 100 * 7 / 4 = 175 pixels and 40 units
	// down become 40 * 15 / 8 = 75. MulDiv rounds to the nearest pixel.
	lpRect->left = MulDiv(lpRect->left, nX, 4);
	lpRect->right = MulDiv(lpRect->right, nX, 4);
	lpRect->top = MulDiv(lpRect->top, nY, 8);
	lpRect->bottom = MulDiv(lpRect->bottom, nY, 8);
	return TRUE;
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult)
{
	DialogData* pData = FindDialogData(hDlg);
	if (pData == nullptr)
		return FALSE;
	pData->bEnded = TRUE;
	pData->nResult = nResult;
	return TRUE;
}

BOOL WINAPI IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
	// FALSE tells the caller that the message belongs to another window and still has to be
	// dispatched.
	if (lpMsg == nullptr || hDlg == nullptr || (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)))
		return FALSE;
	bool bHandled = false;
	if (lpMsg->message == WM_KEYDOWN)
	{
		bHandled = HandleKeyDown(hDlg, lpMsg);
	}
	else if (lpMsg->message == WM_CHAR || lpMsg->message == WM_SYSCHAR)
	{
		const HWND hFocus = GetFocus();
		// Plain typing into a control that wants characters must not trigger a mnemonic.
		// WM_SYSCHAR, sent with Alt down, skips this question.
		const bool bFocusWantsChars = lpMsg->message == WM_CHAR && (DialogCode(hFocus, lpMsg) & DLGC_WANTCHARS);
		const auto ch = static_cast<unsigned char>(lpMsg->wParam);
		// Leaves out the blank, the control codes below it and all non-ASCII characters.
		if (!bFocusWantsChars && ch > 0x20 && ch < 0x80)
			bHandled = HandleMnemonic(hDlg, static_cast<char>(ch));
	}
	// A handled key is not translated, so no WM_CHAR follows it. Everything else is dispatched
	// here, so the caller must not dispatch again after TRUE.
	if (!bHandled)
	{
		TranslateMessage(lpMsg);
		DispatchMessage(lpMsg);
	}
	return TRUE;
}
