// Basic types of the C API: integers, strings, handles, points and rectangles.
#pragma once

#include <cstddef>
#include <cstdint>

// Symbols of the platform's shared objects that hosts and the library link to.
#define ZIZ_API __attribute__((visibility("default")))

#ifndef NULL
#define NULL nullptr
#endif

#define WINAPI
#define CALLBACK
#define APIENTRY
#define PASCAL
#define FAR
#define NEAR
#define CONST const
#define VOID void

#define MAX_PATH 260

typedef int BOOL;
#define FALSE 0
#define TRUE 1

typedef unsigned char BYTE;
typedef unsigned char BOOLEAN;
typedef unsigned short WORD;
typedef unsigned int DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef int LONG;
typedef unsigned int ULONG;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef float FLOAT;
typedef long long LONGLONG;
typedef unsigned long long ULONGLONG;
typedef LONG HRESULT;

// Wide characters are the host compiler's wchar_t, so L"..." literals work.
typedef wchar_t WCHAR;
// Narrow builds only: TCHAR is char, texts are in the ANSI code page.
typedef char TCHAR;

typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef CHAR* PSTR;
typedef const CHAR* PCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef INT* LPINT;
typedef UINT* PUINT;
typedef BOOL* LPBOOL;

typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef COLORREF* LPCOLORREF;

#define TEXT(quote) quote

constexpr WORD LOWORD(DWORD_PTR l)
{
	return static_cast<WORD>(l & 0xffff);
}
constexpr WORD HIWORD(DWORD_PTR l)
{
	return static_cast<WORD>((l >> 16) & 0xffff);
}
constexpr BYTE LOBYTE(DWORD_PTR w)
{
	return static_cast<BYTE>(w & 0xff);
}
constexpr BYTE HIBYTE(DWORD_PTR w)
{
	return static_cast<BYTE>((w >> 8) & 0xff);
}
constexpr WORD MAKEWORD(DWORD_PTR a, DWORD_PTR b)
{
	return static_cast<WORD>((a & 0xff) | ((b & 0xff) << 8));
}
constexpr LONG MAKELONG(DWORD_PTR a, DWORD_PTR b)
{
	return static_cast<LONG>(static_cast<DWORD>((a & 0xffff) | ((b & 0xffff) << 16)));
}
constexpr WPARAM MAKEWPARAM(DWORD_PTR l, DWORD_PTR h)
{
	return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h)));
}
constexpr LPARAM MAKELPARAM(DWORD_PTR l, DWORD_PTR h)
{
	return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h)));
}
constexpr LRESULT MAKELRESULT(DWORD_PTR l, DWORD_PTR h)
{
	return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h)));
}
// Signed coordinates packed into a message parameter.
constexpr int GET_X_LPARAM(LPARAM lp)
{
	return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp)
{
	return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lp)));
}

// Colours are 0x00BBGGRR.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
	return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF rgb)
{
	return static_cast<BYTE>(rgb & 0xff);
}
constexpr BYTE GetGValue(COLORREF rgb)
{
	return static_cast<BYTE>((rgb >> 8) & 0xff);
}
constexpr BYTE GetBValue(COLORREF rgb)
{
	return static_cast<BYTE>((rgb >> 16) & 0xff);
}

typedef void* HANDLE;
typedef HANDLE* LPHANDLE;
typedef void* HGDIOBJ;

// Each handle kind is a distinct pointer type; the layer that owns the
// handle defines what its struct holds.
#define DECLARE_HANDLE(name)                                                                                           \
	struct name##__;                                                                                                   \
	typedef name##__* name

DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HCURSOR);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HGLOBAL);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HMONITOR);

struct tagPOINT
{
	LONG x;
	LONG y;
};
typedef tagPOINT POINT;
typedef POINT* PPOINT;
typedef POINT* LPPOINT;

struct tagSIZE
{
	LONG cx;
	LONG cy;
};
typedef tagSIZE SIZE;
typedef SIZE* PSIZE;
typedef SIZE* LPSIZE;
typedef SIZE SIZEL;

struct tagRECT
{
	LONG left;
	LONG top;
	LONG right;
	LONG bottom;
};
typedef tagRECT RECT;
typedef RECT* PRECT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

// Points packed in 16-bit fields, as some messages carry them.
struct tagPOINTS
{
	SHORT x;
	SHORT y;
};
typedef tagPOINTS POINTS;
