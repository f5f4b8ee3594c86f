// The dialog-item helpers: a dialog's controls by ID, their text, numbers and
// check states.
#include "desktop_state.h"

#include <string>

using namespace ziz::user;

// Finds a dialog's controls by ID and reads or changes them. GetDlgItem does the search, and the
// Set, Get, Send and Check helpers act on the handle it returns through window text or messages.
// The integer pair converts between that text and a UINT, with the sign handled on request.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
	Window* w = Lookup(hDlg);
	if (!w)
		return nullptr;
	// Only direct children are searched, topmost first, so the upper of two controls sharing an ID
	// wins.
	for (Window* c : w->children)
		if (c->IsChild() && static_cast<int>(c->id) == nIDDlgItem)
			return c->handle;
	return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
	Window* w = Lookup(hWnd);
	// A top-level window keeps its menu in the same field, so only a child's value counts as an
	// ID.
	return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString)
{
	HWND item = GetDlgItem(hDlg, nIDDlgItem);
	return item ? SetWindowText(item, lpString) : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax)
{
	HWND item = GetDlgItem(hDlg, nIDDlgItem);
	if (!item)
	{
		// Leaves an empty string, so that the caller does not read old buffer contents.
		if (lpString && cchMax > 0)
			lpString[0] = '\0';
		return 0;
	}
	return static_cast<UINT>(GetWindowText(item, lpString, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
	// The same bits 0xFFFFFFFF read "-1" when signed and "4294967295" when not.
	std::string text = bSigned ? std::to_string(static_cast<int>(uValue)) : std::to_string(uValue);
	return SetDlgItemText(hDlg, nIDDlgItem, text.c_str());
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
	// Cleared first, so every early return reports failure and a real "0" can be told from an
	// error.
	if (lpTranslated)
		*lpTranslated = FALSE;
	HWND item = GetDlgItem(hDlg, nIDDlgItem);
	if (!item)
		return 0;
	std::string text(static_cast<size_t>(GetWindowTextLength(item)) + 1, '\0');
	GetWindowText(item, text.data(), static_cast<int>(text.size()));
	const char* p = text.c_str();
	while (*p == ' ')
		++p;
	bool negative = bSigned && *p == '-';
	if (negative)
		++p;
	if (*p < '0' || *p > '9')
		return 0;
	unsigned long long value = 0;
	for (; *p >= '0' && *p <= '9'; ++p)
	{
		value = value * 10 + static_cast<unsigned>(*p - '0');
		// Checking after each digit keeps the 64-bit value from overflowing. The signed limit
		// admits 2147483648 because "-2147483648" is valid; without the minus sign it is refused
		// below.
		if (value > (bSigned ? 0x80000000ull : 0xFFFFFFFFull))
			return 0; // out of range
	}
	while (*p == ' ')
		++p;
	if (*p != '\0' || (bSigned && !negative && value > 0x7FFFFFFFull))
		return 0;
	if (lpTranslated)
		*lpTranslated = TRUE;
	// Negated in 64 bits, as 2147483648 does not fit an int; "-5" returns 0xFFFFFFFB.
	return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
	return SendMessage(GetDlgItem(hDlg, nIDDlgItem), Msg, wParam, lParam);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
	HWND item = GetDlgItem(hDlg, nIDButton);
	if (!item)
		return FALSE;
	SendMessage(item, BM_SETCHECK, uCheck, 0);
	return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
	return static_cast<UINT>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}
