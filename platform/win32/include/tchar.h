// Generic-text names of a narrow (non-UNICODE) build.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "windef.h"

typedef char _TCHAR;
typedef unsigned char _TUCHAR;

#define _T(x) x
#define _TEXT(x) x

#define _tcslen std::strlen
#define _tcscpy std::strcpy
#define _tcsncpy std::strncpy
#define _tcscat std::strcat
#define _tcscmp std::strcmp
#define _tcsncmp std::strncmp
#define _tcsicmp ::strcasecmp
#define _tcsnicmp ::strncasecmp
#define _tcschr std::strchr
#define _tcsrchr std::strrchr
#define _tcsstr std::strstr
#define _tcstod std::strtod
#define _tcstol std::strtol
#define _tcstoul std::strtoul
#define _ttoi std::atoi
#define _ttol std::atol
#define _tstof std::atof
#define _tprintf std::printf
#define _stprintf std::sprintf
// The size counts the terminating NUL, and the result is the full length even when the text was
// cut: "abcdef" into 4 bytes stores "abc" and returns 6.
#define _sntprintf std::snprintf
#define _vsntprintf std::vsnprintf
// The cctype functions need an unsigned char value or EOF, so bytes from 0x80 up go through
// _TUCHAR first.
#define _istdigit std::isdigit
#define _istspace std::isspace
#define _istalpha std::isalpha
#define _totupper std::toupper
#define _totlower std::tolower
