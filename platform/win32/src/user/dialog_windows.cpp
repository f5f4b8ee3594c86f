// What the dialog manager asks of the windows it drives: texts, classes and
// the order of a dialog's controls.
#include "dialog_state.h"

#include <algorithm>
#include <cctype>

namespace ziz::dialog
{

// Reads texts, class names and child order through the window API and returns them as copies.
// Class names pass through one upper-casing function, so callers can compare them exactly with
// literals such as "BUTTON".
std::string WindowText(HWND hWnd)
{
	const int nLength = GetWindowTextLength(hWnd);
	// One extra byte makes room for the terminator; the resize below cuts it off again.
	std::string strText(static_cast<std::size_t>(std::max(nLength, 0)) + 1, '\0');
	const int nCopied = GetWindowText(hWnd, strText.data(), static_cast<int>(strText.size()));
	strText.resize(static_cast<std::size_t>(std::max(nCopied, 0)));
	return strText;
}

std::string WindowClassFor(const char* pszClass)
{
	std::string strClass = pszClass ? pszClass : "";
	for (char& c : strClass)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return strClass;
}

std::string ClassName(HWND hWnd)
{
	// A class name longer than 63 characters is cut short.
	char szClass[64] = {};
	GetClassName(hWnd, szClass, sizeof szClass);
	return WindowClassFor(szClass);
}

bool IsPushButton(HWND hWnd)
{
	if (ClassName(hWnd) != "BUTTON")
		return false;
	// The mask separates the button type from the other style bits.
	const LONG lType = GetWindowLong(hWnd, GWL_STYLE) & BS_TYPEMASK;
	return lType == BS_PUSHBUTTON || lType == BS_DEFPUSHBUTTON;
}

std::vector<HWND> Children(HWND hDlg)
{
	// A snapshot: later changes to the z order do not disturb a caller's loop.
	std::vector<HWND> children;
	for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
		children.push_back(h);
	return children;
}

} // namespace ziz::dialog
