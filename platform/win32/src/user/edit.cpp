// The single-line edit control ("EDIT"): its text is the window text; the
// control adds a caret and selection, typing, deletion, caret movement and
// the EN_* notifications to its parent.
#include "dialog_state.h"

#include <ziz/codepage.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

// The window procedure turns window messages into edits of a single line of bytes, and each
// window's caret, anchor, length limit and half-received character sit in one map keyed by its
// handle. Typing, deleting, cutting and pasting all end in ReplaceSelection, which checks the
// read-only style and the limit and hands the new text to Store. Store writes the window text,
// collapses the selection and then notifies the parent. Offsets count bytes and have to fall on
// character boundaries, so caret moves go through NextBoundary, PrevBoundary or Snap. Painting
// reads the same state and draws the selection and caret itself.
struct EditState
{
	std::size_t nAnchor = 0; // the fixed end of the selection
	std::size_t nCaret = 0;  // the moving end; the caret sits here
	UINT nLimit = 30000;
	std::string strPending; // leading bytes of a character still arriving
	HFONT hFont = nullptr;
};

// The map is allocated once and never deleted, so the destruction of statics at exit leaves it
// usable. References into a std::map survive insertions and the removal of other windows' entries,
// which lets callers hold an EditState& while other controls come and go.
std::map<HWND, EditState>& States()
{
	static auto* pStates = new std::map<HWND, EditState>;
	return *pStates;
}

// A handle not yet in the map gets a default state here, so a message handled before WM_CREATE
// finds an entry too.
EditState& StateOf(HWND hWnd)
{
	return States()[hWnd];
}

std::string TextOf(HWND hWnd)
{
	return ziz::dialog::WindowText(hWnd);
}

// How many bytes the character whose first bytes are `strPending` has in the
// page. GB18030 tells a four-byte character by its second byte, a digit.
std::size_t CharBytes(const std::string& strPending, UINT nCodePage)
{
	// strPending must hold at least one byte. The answer can grow as bytes arrive: in page 54936
	// the byte 0x81 alone gives 2, and once 0x30 follows it gives 4, so OnChar asks again after
	// each byte.
	const auto lead = static_cast<unsigned char>(strPending[0]);
	if (nCodePage == 54936 && lead >= 0x81 && lead <= 0xFE)
	{
		const bool bFourByte = strPending.size() >= 2 && strPending[1] >= '0' && strPending[1] <= '9';
		return bFourByte ? 4 : 2;
	}
	if (nCodePage == 65001)
	{
		if (lead >= 0xF0 && lead <= 0xF7)
			return 4;
		// Leads of 0xF0 to 0xF7 have already returned, so what is above 0xEF here is 0xF8 or more,
		// which starts no character and counts as a single byte. Stray continuation bytes and 0xC0
		// or 0xC1 end up as 1 below.
		if (lead >= 0xE0)
			return lead <= 0xEF ? 3 : 1;
		if (lead >= 0xC2)
			return 2;
		return 1;
	}
	if (nCodePage == 936)
		return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
	return 1;
}

// Character boundaries next to nPos.
std::size_t NextBoundary(const std::string& strText, std::size_t nPos)
{
	if (nPos >= strText.size())
		return strText.size();
	return nPos + ziz::CharSize(strText, nPos);
}

// Walks from the start of the text because a trail byte in a double-byte page can look like a lead
// or a plain letter when read backwards. With boundaries 0, 1 and 3, nPos 3 visits 0 and 1 and
// returns 1; nPos 0 returns 0.
std::size_t PrevBoundary(const std::string& strText, std::size_t nPos)
{
	std::size_t nPrev = 0;
	for (std::size_t i = 0; i < nPos && i < strText.size(); i = NextBoundary(strText, i))
		nPrev = i;
	return std::min(nPrev, nPos);
}

// The nearest boundary at or before nPos (a caller's offset may fall inside
// a character).
std::size_t Snap(const std::string& strText, std::size_t nPos)
{
	if (nPos >= strText.size())
		return strText.size();
	std::size_t i = 0;
	while (i < nPos)
	{
		// With boundaries 0, 1 and 3, an nPos of 2 reaches 1, sees that the next boundary is 3,
		// and stops at 1.
		const std::size_t nNext = NextBoundary(strText, i);
		if (nNext > nPos)
			break;
		i = nNext;
	}
	return i;
}

// SendMessage returns only after the parent has handled the notification, so the parent may read
// or change this control before the caller goes on. State has to be consistent before the call.
void Notify(HWND hWnd, WORD nCode)
{
	const HWND hParent = GetParent(hWnd);
	if (hParent != nullptr)
		SendMessage(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), nCode), reinterpret_cast<LPARAM>(hWnd));
}

// Stores new text without the reset of the caret a WM_SETTEXT brings.
void Store(HWND hWnd, const std::string& strText, std::size_t nCaret)
{
	// Calling DefWindowProc directly bypasses the WM_SETTEXT case of EditWndProc, which would put
	// the caret at 0 and send the notifications a second time.
	DefWindowProc(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strText.c_str()));
	EditState& state = StateOf(hWnd);
	// The caret is set before the notifications, so a parent that asks for the selection in
	// EN_CHANGE gets offsets that fit the new text.
	state.nCaret = state.nAnchor = nCaret;
	InvalidateRect(hWnd, nullptr, TRUE);
	Notify(hWnd, EN_UPDATE);
	Notify(hWnd, EN_CHANGE);
}

// Returns the selection as start and end whichever way it was dragged out: anchor 5 and caret 2
// give 2 and 5. std::minmax yields references into the state, but the return type copies them, so
// the pair stays valid when the state changes.
std::pair<std::size_t, std::size_t> Selection(const EditState& state)
{
	return std::minmax(state.nAnchor, state.nCaret);
}

// Replaces the selection; refuses (with a beep) what would pass the limit or
// change a read-only field.
void ReplaceSelection(HWND hWnd, const std::string& strInsert)
{
	EditState& state = StateOf(hWnd);
	const std::string strText = TextOf(hWnd);
	const auto [nStart, nEnd] = Selection(state);
	// The limit applies to the resulting length in bytes. With a limit of 10, a text of 10 and 3
	// bytes selected, inserting 3 gives 10 and passes, inserting 4 gives 11 and is refused.
	if ((GetWindowLong(hWnd, GWL_STYLE) & ES_READONLY) != 0 ||
	    strText.size() - (nEnd - nStart) + strInsert.size() > state.nLimit)
	{
		MessageBeep(MB_OK);
		return;
	}
	// Deleting nothing, such as Backspace at the start or Delete at the end, stops here and sends
	// no EN_CHANGE.
	if (strInsert.empty() && nStart == nEnd)
		return;
	// substr throws when its offset lies past the end, so the selection must stay within the text.
	Store(hWnd, strText.substr(0, nStart) + strInsert + strText.substr(nEnd), nStart + strInsert.size());
}

void OnChar(HWND hWnd, unsigned char ch)
{
	EditState& state = StateOf(hWnd);
	if (ch == '\b')
	{
		state.strPending.clear();
		const std::string strText = TextOf(hWnd);
		// With nothing selected, Backspace first selects the character before the caret and then
		// deletes it like any selection. A whole multi-byte character goes at once.
		if (state.nAnchor == state.nCaret)
			state.nAnchor = PrevBoundary(strText, state.nCaret);
		ReplaceSelection(hWnd, {});
		return;
	}
	// Ctrl+C, Ctrl+V and Ctrl+X arrive as control characters.
	if (ch == 0x03 || ch == 0x16 || ch == 0x18)
	{
		SendMessage(hWnd, ch == 0x03 ? WM_COPY : ch == 0x16 ? WM_PASTE : WM_CUT, 0, 0);
		return;
	}
	if (ch < 0x20)
		return; // Enter, Tab, Escape and control characters are not text
	// WM_CHAR brings one byte at a time, so bytes gather here until the character is complete and
	// is inserted in one step. The control character test above does not swallow trail bytes,
	// which begin at 0x30 in the multi-byte pages CharBytes knows.
	state.strPending.push_back(static_cast<char>(ch));
	const std::size_t nNeeded = CharBytes(state.strPending, ziz::GetAnsiCodePage());
	if (state.strPending.size() < nNeeded)
		return;
	const std::string strChar = std::move(state.strPending);
	// A moved-from string has an unspecified value, so it is cleared explicitly. This comes before
	// ReplaceSelection because its notifications can lead to further messages for this control.
	state.strPending.clear();
	ReplaceSelection(hWnd, strChar);
}

// The selection to the clipboard; false when nothing is selected.
bool CopySelection(HWND hWnd)
{
	const auto [nStart, nEnd] = Selection(StateOf(hWnd));
	// False also covers a clipboard that cannot be opened. WM_CUT relies on this to keep the text
	// when nothing was copied.
	if (nStart == nEnd || !OpenClipboard(hWnd))
		return false;
	const std::string strSelected = TextOf(hWnd).substr(nStart, nEnd - nStart);
	EmptyClipboard();
	HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, strSelected.size() + 1);
	if (auto* p = static_cast<char*>(GlobalLock(hBlock)))
	{
		std::copy(strSelected.begin(), strSelected.end(), p);
		p[strSelected.size()] = '\0';
		GlobalUnlock(hBlock);
	}
	// Once SetClipboardData succeeds the system owns the block, so it is freed only on failure.
	if (!SetClipboardData(CF_TEXT, hBlock))
		GlobalFree(hBlock);
	CloseClipboard();
	return true;
}

// The clipboard's text replaces the selection, up to its first line break:
// the field holds one line.
void Paste(HWND hWnd)
{
	if (!OpenClipboard(hWnd))
		return;
	std::string strText;
	HGLOBAL hBlock = GetClipboardData(CF_TEXT);
	if (const auto* p = static_cast<const char*>(GlobalLock(hBlock)))
	{
		// The size of the block bounds the search for the terminator, so text without one is not
		// read past its end. The block belongs to the clipboard, hence the copy before
		// CloseClipboard and no GlobalFree.
		strText.assign(p, strnlen(p, GlobalSize(hBlock)));
		GlobalUnlock(hBlock);
	}
	CloseClipboard();
	// Without a line break find_first_of returns npos and the whole text stays. "ab\r\ncd" becomes
	// "ab", and text that begins with a break becomes empty and leaves the selection alone.
	strText = strText.substr(0, strText.find_first_of("\r\n"));
	if (!strText.empty())
		ReplaceSelection(hWnd, strText);
}

// Does not check nCaret, which must already be a character boundary within the text. With bExtend
// the anchor stays put and the selection grows or shrinks.
void MoveCaret(HWND hWnd, std::size_t nCaret, bool bExtend)
{
	EditState& state = StateOf(hWnd);
	state.nCaret = nCaret;
	if (!bExtend)
		state.nAnchor = nCaret;
	InvalidateRect(hWnd, nullptr, FALSE);
}

void OnKeyDown(HWND hWnd, UINT vk)
{
	EditState& state = StateOf(hWnd);
	const std::string strText = TextOf(hWnd);
	// GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
	// negative.
	const bool bShift = GetKeyState(VK_SHIFT) < 0;
	switch (vk)
	{
	case VK_LEFT:
		MoveCaret(hWnd, PrevBoundary(strText, state.nCaret), bShift);
		break;
	case VK_RIGHT:
		MoveCaret(hWnd, NextBoundary(strText, state.nCaret), bShift);
		break;
	case VK_HOME:
		MoveCaret(hWnd, 0, bShift);
		break;
	case VK_END:
		MoveCaret(hWnd, strText.size(), bShift);
		break;
	case VK_DELETE:
		// The mirror of Backspace: the caret moves over the next character so that
		// ReplaceSelection has something to remove. At the end of the text it cannot move and
		// nothing happens.
		if (state.nAnchor == state.nCaret)
			state.nCaret = NextBoundary(strText, state.nCaret);
		ReplaceSelection(hWnd, {});
		break;
	default:
		break;
	}
}

// Measures with the font currently selected into hDC, so the control's font must be selected
// first. An empty string gives 0.
int TextWidth(HDC hDC, const std::string& strText)
{
	SIZE size{};
	GetTextExtentPoint32(hDC, strText.c_str(), static_cast<int>(strText.size()), &size);
	return size.cx;
}

} // namespace

void ziz::dialog::PaintEdit(HWND hWnd, HDC hDC)
{
	RECT rc;
	GetClientRect(hWnd, &rc);
	const bool bEnabled = IsWindowEnabled(hWnd) && !(GetWindowLong(hWnd, GWL_STYLE) & ES_READONLY);
	HBRUSH hBack = CreateSolidBrush(bEnabled ? RGB(255, 255, 255) : RGB(240, 240, 240));
	FillRect(hDC, &rc, hBack);
	DeleteObject(hBack);
	if (GetWindowLong(hWnd, GWL_STYLE) & WS_BORDER)
		ziz::dialog::DrawFrame(hDC, rc, RGB(122, 122, 122));

	const EditState& state = StateOf(hWnd);
	HGDIOBJ hOldFont = state.hFont ? SelectObject(hDC, state.hFont) : nullptr;
	const std::string strText = TextOf(hWnd);
	TEXTMETRIC tm{};
	GetTextMetrics(hDC, &tm);
	const int nLeft = 3;
	// Centres the line vertically: a field 20 high with a font 14 high starts at 3. A font taller
	// than the field starts at 0 instead of above it.
	const int nTop = std::max(0, (static_cast<int>(rc.bottom - rc.top) - tm.tmHeight) / 2);
	SetBkMode(hDC, TRANSPARENT);
	SetTextColor(hDC, RGB(0, 0, 0));
	ExtTextOut(hDC, nLeft, nTop, ETO_CLIPPED, &rc, strText.c_str(), static_cast<UINT>(strText.size()), nullptr);
	const auto [nStart, nEnd] = Selection(state);
	if (GetFocus() == hWnd && nStart != nEnd)
	{
		// The selection: white text on the highlight colour.
		const int xStart = nLeft + TextWidth(hDC, strText.substr(0, nStart));
		// Both edges are measured as widths of the text from its beginning, so they line up with
		// the full line drawn above.
		RECT rcSel{xStart, nTop, nLeft + TextWidth(hDC, strText.substr(0, nEnd)), nTop + tm.tmHeight};
		IntersectRect(&rcSel, &rcSel, &rc);
		HBRUSH hSel = CreateSolidBrush(RGB(0, 120, 215));
		FillRect(hDC, &rcSel, hSel);
		DeleteObject(hSel);
		SetTextColor(hDC, RGB(255, 255, 255));
		const std::string strSelected = strText.substr(nStart, nEnd - nStart);
		ExtTextOut(hDC, xStart, nTop, ETO_CLIPPED, &rcSel, strSelected.c_str(), static_cast<UINT>(strSelected.size()),
		           nullptr);
	}
	if (GetFocus() == hWnd)
	{
		// The caret is a filled bar one pixel wide, drawn last so that it shows over the
		// highlight. It exists only in the painted picture, so each caret or focus change has to
		// invalidate the window.
		const int x = nLeft + TextWidth(hDC, strText.substr(0, state.nCaret));
		RECT rcCaret{x, nTop, x + 1, nTop + tm.tmHeight};
		HBRUSH hCaret = CreateSolidBrush(RGB(0, 0, 0));
		FillRect(hDC, &rcCaret, hCaret);
		DeleteObject(hCaret);
	}
	if (hOldFont)
		SelectObject(hDC, hOldFont);
}

namespace
{

void OnPaint(HWND hWnd)
{
	PAINTSTRUCT ps;
	HDC hDC = BeginPaint(hWnd, &ps);
	ziz::dialog::PaintEdit(hWnd, hDC);
	EndPaint(hWnd, &ps);
}

LRESULT CALLBACK EditWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
	switch (message)
	{
	case WM_CREATE:
		StateOf(hWnd) = EditState{};
		break;
	case WM_NCDESTROY:
		States().erase(hWnd);
		break;
	case WM_SETTEXT: {
		// The text is stored first, then the caret returns to 0, since the old offsets may lie
		// beyond the end of the new text.
		const LRESULT lResult = DefWindowProc(hWnd, message, wParam, lParam);
		EditState& state = StateOf(hWnd);
		state.nAnchor = state.nCaret = 0;
		state.strPending.clear();
		InvalidateRect(hWnd, nullptr, TRUE);
		Notify(hWnd, EN_UPDATE);
		Notify(hWnd, EN_CHANGE);
		return lResult;
	}
	case WM_CHAR:
		OnChar(hWnd, static_cast<unsigned char>(wParam));
		return 0;
	case WM_KEYDOWN:
		OnKeyDown(hWnd, static_cast<UINT>(wParam));
		return 0;
	case WM_COPY:
		CopySelection(hWnd);
		return 0;
	case WM_CUT:
		if (CopySelection(hWnd))
			ReplaceSelection(hWnd, {});
		return 0;
	case WM_PASTE:
		Paste(hWnd);
		return 0;
	case WM_GETDLGCODE:
		// Asks a dialog to leave characters and arrow keys to the control; Tab is not claimed and
		// still moves between controls.
		return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
	case WM_SETFOCUS:
		InvalidateRect(hWnd, nullptr, FALSE);
		Notify(hWnd, EN_SETFOCUS);
		return 0;
	case WM_KILLFOCUS:
		InvalidateRect(hWnd, nullptr, FALSE);
		Notify(hWnd, EN_KILLFOCUS);
		return 0;
	case WM_LBUTTONDOWN:
		SetFocus(hWnd);
		return 0;
	case WM_SETFONT:
		StateOf(hWnd).hFont = reinterpret_cast<HFONT>(wParam);
		if (LOWORD(lParam))
			InvalidateRect(hWnd, nullptr, TRUE);
		return 0;
	case WM_GETFONT:
		return reinterpret_cast<LRESULT>(StateOf(hWnd).hFont);
	case WM_PAINT:
		OnPaint(hWnd);
		return 0;
	case WM_PRINTCLIENT:
		ziz::dialog::PaintEdit(hWnd, reinterpret_cast<HDC>(wParam));
		return 0;
	case WM_ERASEBKGND:
		return 1; // WM_PAINT fills the whole field
	case EM_GETSEL: {
		const auto [nStart, nEnd] = Selection(StateOf(hWnd));
		if (wParam)
			*reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(nStart);
		if (lParam)
			*reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(nEnd);
		// The packed result has 16 bits for each offset, while the pointers above receive 32.
		return MAKELRESULT(nStart, nEnd);
	}
	case EM_SETSEL: {
		const std::string strText = TextOf(hWnd);
		const auto nStart = static_cast<int>(wParam);
		const auto nEnd = static_cast<int>(lParam);
		EditState& state = StateOf(hWnd);
		if (nStart < 0)
		{ // -1 removes the selection, keeping the caret
			state.nAnchor = state.nCaret;
		}
		else
		{
			// A negative end means the end of the text, so 0 and -1 on "abcd" give anchor 0 and
			// caret 4, everything selected.
			const auto Clamp = [&](int n) {
				return Snap(strText, n < 0 ? strText.size() : static_cast<std::size_t>(n));
			};
			state.nAnchor = Clamp(nStart);
			state.nCaret = Clamp(nEnd);
		}
		InvalidateRect(hWnd, nullptr, FALSE);
		return 0;
	}
	case EM_REPLACESEL:
		ReplaceSelection(hWnd, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
		return 0;
	case EM_LIMITTEXT:
		// Zero asks for the largest limit. The limit is checked only in ReplaceSelection, so
		// existing text and WM_SETTEXT are not cut to it.
		StateOf(hWnd).nLimit = wParam == 0 ? 0x7FFFFFFE : static_cast<UINT>(wParam);
		return 0;
	case EM_GETLIMITTEXT:
		return StateOf(hWnd).nLimit;
	case EM_SETREADONLY: {
		const LONG lStyle = GetWindowLong(hWnd, GWL_STYLE);
		// Read-only lives in the window style, where ReplaceSelection and PaintEdit look it up;
		// the background colour depends on it, hence the repaint.
		SetWindowLong(hWnd, GWL_STYLE, wParam ? (lStyle | ES_READONLY) : (lStyle & ~ES_READONLY));
		InvalidateRect(hWnd, nullptr, TRUE);
		return TRUE;
	}
	default:
		break;
	}
	return DefWindowProc(hWnd, message, wParam, lParam);
}

} // namespace

namespace ziz::dialog
{

// May be called repeatedly: a class that is already registered is left as it is.
void RegisterEditClass()
{
	WNDCLASS wc{};
	if (GetClassInfo(nullptr, kEditClass, &wc))
		return;
	wc.lpfnWndProc = &EditWndProc;
	wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
	wc.lpszClassName = kEditClass;
	wc.style = CS_DBLCLKS;
	RegisterClass(&wc);
}

} // namespace ziz::dialog
