// Texts of the sample are written in UTF-8; CString holds the ANSI code page.
#pragma once

#include <afx.h>
#include <ziz/codepage.h>

namespace bridge
{

inline CString AnsiText(const char* pszUtf8)
{
	return CString(ziz::Utf8ToAnsi(pszUtf8).c_str());
}

} // namespace bridge
