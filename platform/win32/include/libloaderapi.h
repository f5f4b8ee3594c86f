// Modules: loading shared objects, entry points, resources.
//
// A module is a shared object or the executable; its handle (HINSTANCE,
// HMODULE) is its load address. How a module declares its entry points and
// resources, and when they run, is in <ziz/module.h> and <ziz/resource.h>.
#pragma once
#include "windef.h"

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCEA(i) ((LPSTR)(ULONG_PTR)((WORD)(i)))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEA(i)
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
#endif

// Reason codes of a module's entry point.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// Resource types.
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)

// Language identifiers of resources.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#define PRIMARYLANGID(lgid) ((WORD)(lgid)&0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)
#define LANG_NEUTRAL 0x00
#define LANG_CHINESE 0x04
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_CHINESE_SIMPLIFIED 0x02

typedef INT_PTR(WINAPI* FARPROC)();

// Loads a shared object (a path, or a name the dynamic loader searches for)
// and runs its entry point with DLL_PROCESS_ATTACH once its static
// constructors have run. Returns NULL when the object cannot be loaded or its
// entry point refuses the load; the object is then unloaded again.
ZIZ_API HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);
ZIZ_API HMODULE WINAPI LoadLibrary(LPCSTR lpLibFileName);
// Drops one reference; the last one runs DLL_PROCESS_DETACH and unloads.
ZIZ_API BOOL WINAPI FreeLibrary(HMODULE hLibModule);
// NULL names the executable. A name is matched as the dynamic loader matches
// it (file name or path of a loaded object); nothing is loaded.
ZIZ_API HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
ZIZ_API HMODULE WINAPI GetModuleHandle(LPCSTR lpModuleName);
ZIZ_API DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
ZIZ_API DWORD WINAPI GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
// Looks an exported symbol up by its (mangled) linker name.
ZIZ_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

// Resources of a module (NULL: the executable). LockResource gives the data
// the module declared; for RT_DIALOG that is a ziz::DialogResource.
ZIZ_API HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
ZIZ_API HRSRC WINAPI FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
ZIZ_API HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
ZIZ_API LPVOID WINAPI LockResource(HGLOBAL hResData);
ZIZ_API DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
ZIZ_API BOOL WINAPI FreeResource(HGLOBAL hResData);

#include "ziz/module.h"
