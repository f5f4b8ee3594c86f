// Keyboard navigation in dialogs: the tab order, Enter for the default
// button, Escape for IDCANCEL and "&" mnemonics.
#include "dialog_state.h"

#include <cctype>

namespace ziz::dialog
{

namespace
{

// By the control's own style: before the dialog is shown its controls are
// not visible on the screen, yet they can take the focus.
bool IsUsable(HWND hWnd)
{
	return (GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0 && IsWindowEnabled(hWnd);
}

// The character after a single '&' in a control text, 0 when there is none.
char Mnemonic(const std::string& strText)
{
	// Stopping one short of the end means a trailing '&' names nothing. "Save && E&xit" yields
	// 'x'.
	for (std::size_t i = 0; i + 1 < strText.size(); ++i)
	{
		if (strText[i] != '&')
			continue;
		if (strText[i + 1] != '&')
			return strText[i + 1];
		++i; // "&&" is a literal ampersand
	}
	return 0;
}

UINT DefaultButtonID(HWND hDlg)
{
	const LRESULT lDef = SendMessage(hDlg, DM_GETDEFID, 0, 0);
	// The high word marks a real answer; without it Enter falls back to IDOK.
	return HIWORD(lDef) == DC_HASDEFID ? LOWORD(lDef) : IDOK;
}

void PressButton(HWND hDlg, UINT nID)
{
	const HWND hButton = GetDlgItem(hDlg, static_cast<int>(nID));
	// Only a disabled button blocks the command. With no such control it is still sent, with a
	// null handle, so Escape works in a dialog that has no Cancel button.
	if (hButton != nullptr && !IsWindowEnabled(hButton))
	{
		MessageBeep(MB_OK);
		return;
	}
	SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

// Case is ignored and the first usable match in tab order wins; later controls with the same
// letter are not reached.
bool HandleMnemonic(HWND hDlg, char ch)
{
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
			// A push button is pressed at once, without taking the focus.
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
	// Passing the message lets the control decide for this very key; a null message asks for its
	// general traits.
	return hCtl ? SendMessage(hCtl, WM_GETDLGCODE, lpMsg ? lpMsg->wParam : 0, reinterpret_cast<LPARAM>(lpMsg)) : 0;
}

bool HandleKeyDown(HWND hDlg, LPMSG lpMsg)
{
	// A focus outside this dialog counts as none, so Tab starts from an end and Enter goes to the
	// default button.
	const HWND hFocus = IsChild(hDlg, GetFocus()) ? GetFocus() : nullptr;
	const LRESULT lCode = DialogCode(hFocus, lpMsg);
	// The control's claim comes before all dialog keys; returning false makes IsDialogMessage
	// dispatch the key to it.
	if (lCode & DLGC_WANTMESSAGE)
		return false;
	switch (lpMsg->wParam)
	{
	case VK_TAB:
		if (lCode & DLGC_WANTTAB)
			return false;
		// GetKeyState is negative while the key is down, so Shift reverses the direction.
		if (HWND hNext = GetNextDlgTabItem(hDlg, hFocus, GetKeyState(VK_SHIFT) < 0))
			SetDialogFocus(hNext);
		// Tab counts as handled even when there is no stop to move to.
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

void SetDialogFocus(HWND hCtl)
{
	// Only controls that report DLGC_HASSETSEL get the message; the range 0 to -1 selects the
	// whole text.
	if (DialogCode(hCtl, nullptr) & DLGC_HASSETSEL)
		SendMessage(hCtl, EM_SETSEL, 0, -1);
	SetFocus(hCtl);
}

} // namespace ziz::dialog

using namespace ziz::dialog;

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
	// The size serves as the "not found" mark, being no valid index.
	std::size_t nAt = stops.size();
	for (std::size_t i = 0; i < stops.size(); ++i)
	{
		if (stops[i] == hCtl)
			nAt = i;
	}
	if (nAt == stops.size()) // not a tab stop: start from the ends
		return bPrevious ? stops.back() : stops.front();
	const std::size_t n = stops.size();
	// Both directions wrap around. Adding n first keeps the unsigned index from going below zero:
	// back from 0 of 3 is (0 + 3 - 1) % 3 = 2. A single stop returns itself.
	return stops[bPrevious ? (nAt + n - 1) % n : (nAt + 1) % n];
}

BOOL WINAPI IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
	// FALSE leaves the message to the caller. TRUE means it was handled or already dispatched
	// here, so the caller must not dispatch it again.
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
		// Typing into a control that wants characters is left alone, but Alt with a letter arrives
		// as WM_SYSCHAR and reaches the mnemonics regardless.
		const bool bFocusWantsChars = lpMsg->message == WM_CHAR && (DialogCode(hFocus, lpMsg) & DLGC_WANTCHARS);
		const auto ch = static_cast<unsigned char>(lpMsg->wParam);
		// Leaves out control characters, the space and bytes beyond ASCII.
		if (!bFocusWantsChars && ch > 0x20 && ch < 0x80)
			bHandled = HandleMnemonic(hDlg, static_cast<char>(ch));
	}
	if (!bHandled)
	{
		TranslateMessage(lpMsg);
		DispatchMessage(lpMsg);
	}
	return TRUE;
}
