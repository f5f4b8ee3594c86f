// Version and linkage macros of the class library.
#pragma once

#include <windows.h>

#define _MFC_VER 0x0800

// Classes, functions and data of an extension module that hosts link to.
#define AFX_EXT_CLASS __attribute__((visibility("default")))
#define AFX_EXT_API __attribute__((visibility("default")))
#define AFX_EXT_DATA __attribute__((visibility("default")))
#define AFX_EXT_DATADEF
#define AFX_API_EXPORT __attribute__((visibility("default")))
#define AFX_CLASS_EXPORT __attribute__((visibility("default")))
#define AFX_DATA_EXPORT __attribute__((visibility("default")))

#define AFXAPI
#define AFX_CDECL
#define AFX_NOVTABLE
#define AFX_INLINE inline
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_DATA
#define AFX_CORE_DATA
#define AFX_COMDAT
#define AFX_NOINLINE __attribute__((noinline))
