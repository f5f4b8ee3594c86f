// Kernel services: integer scaling, the thread's last error, narrow string
// helpers, sleeping and the tick counter.
#pragma once

#include <cstring>

#include "windef.h"

#define ERROR_SUCCESS 0
#define NO_ERROR 0
#define ERROR_INVALID_FUNCTION 1
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_OUTOFMEMORY 14
#define ERROR_NOT_SUPPORTED 50
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_INVALID_FLAGS 1004
#define ERROR_RESOURCE_NOT_FOUND 1814
#define ERROR_NO_UNICODE_TRANSLATION 1113
#define ERROR_INVALID_HANDLE 6
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_WRITE_PROTECT 19
#define ERROR_WRITE_FAULT 29
#define ERROR_GEN_FAILURE 31
#define ERROR_PRINT_CANCELLED 63
#define ERROR_FILE_EXISTS 80
#define ERROR_DISK_FULL 112
#define ERROR_BUSY 170
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_SERVICE_NOT_ACTIVE 1062
#define ERROR_DISK_QUOTA_EXCEEDED 1295
#define ERROR_TIMEOUT 1460
#define ERROR_INVALID_PRINTER_NAME 1801
#define ERROR_SPL_NO_STARTDOC 3003

#define INFINITE 0xFFFFFFFF

// a * b / c with a 64-bit intermediate, rounded half away from zero;
// -1 when c is 0 or the result does not fit an int.
ZIZ_API int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator);

// Per thread, as on the original platform.
ZIZ_API DWORD WINAPI GetLastError();
ZIZ_API void WINAPI SetLastError(DWORD dwErrCode);

// NULL counts as the empty string.
ZIZ_API int WINAPI lstrlenA(LPCSTR lpString);
ZIZ_API LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2);
// Copies at most iMaxLength - 1 bytes and always terminates when iMaxLength > 0.
ZIZ_API LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
ZIZ_API LPSTR WINAPI lstrcatA(LPSTR lpString1, LPCSTR lpString2);
ZIZ_API int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2);
// Case-insensitive for ASCII letters.
ZIZ_API int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2);
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
#define lstrcpyn lstrcpynA
#define lstrcat lstrcatA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA

ZIZ_API void WINAPI Sleep(DWORD dwMilliseconds);
// Milliseconds of a monotonic clock, wrapping at 2^32.
ZIZ_API DWORD WINAPI GetTickCount();

#define ZeroMemory(Destination, Length) std::memset((Destination), 0, (Length))
#define FillMemory(Destination, Length, Fill) std::memset((Destination), (Fill), (Length))
#define CopyMemory(Destination, Source, Length) std::memcpy((Destination), (Source), (Length))
#define MoveMemory(Destination, Source, Length) std::memmove((Destination), (Source), (Length))
