// The text of a window, as the tests of several areas read it back.
#pragma once

#include <windows.h>

#include <string>

namespace test_support
{

// The window's text, up to 255 characters.
inline std::string TextOf(HWND hwnd)
{
	char buffer[256] = {};
	::GetWindowText(hwnd, buffer, sizeof buffer);
	return buffer;
}

} // namespace test_support
