// Code pages: the process's ANSI page, lead-byte tests, stepping through
// multibyte text, and conversion to and from wide characters.
// Supported pages: 65001 (UTF-8), 936 (GBK), 54936 (GB18030) and 1252
// (Western). In 936 and 54936 the bytes 0x81-0xFE lead multibyte characters.
#pragma once

#include "windef.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

// The process's ANSI code page (see ziz::SetAnsiCodePage for hosts).
ZIZ_API UINT WINAPI GetACP();
// Hosts of this platform have no OEM console page; it is the ANSI page.
ZIZ_API UINT WINAPI GetOEMCP();

ZIZ_API BOOL WINAPI IsDBCSLeadByte(BYTE TestChar);
ZIZ_API BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);

// Stepping by characters of a code page. A lead byte without a valid second
// byte (at the terminating NUL, say) is a character of its own, so stepping
// never passes the end of the string.
ZIZ_API LPSTR WINAPI CharNextA(LPCSTR lpsz);
ZIZ_API LPSTR WINAPI CharNextExA(WORD CodePage, LPCSTR lpCurrentChar, DWORD dwFlags);
ZIZ_API LPSTR WINAPI CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent);
ZIZ_API LPSTR WINAPI CharPrevExA(WORD CodePage, LPCSTR lpStart, LPCSTR lpCurrentChar, DWORD dwFlags);
#define CharNext CharNextA
#define CharPrev CharPrevA

// Returns the number of characters written (or needed when cchWideChar is 0),
// 0 on failure with the reason in GetLastError. cbMultiByte -1 converts up to
// and including the terminating NUL. Invalid input becomes U+FFFD unless
// MB_ERR_INVALID_CHARS is given, which makes it a failure.
ZIZ_API int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                                       LPWSTR lpWideCharStr, int cchWideChar);
// Characters the target page cannot hold become lpDefaultChar ('?' when NULL)
// and set *lpUsedDefaultChar; both must be NULL for CP_UTF8.
ZIZ_API int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                                       LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                                       LPBOOL lpUsedDefaultChar);
