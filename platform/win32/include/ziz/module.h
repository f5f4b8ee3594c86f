/// \file
/// How a module takes part in the load order of the platform.
///
/// A module declares its entry points with ZIZ_MODULE_ENTRY(rawHook, dllMain)
/// in one of its source files. The platform then keeps this order:
///
/// 1. The raw entry hook runs with DLL_PROCESS_ATTACH before any static
///    constructor of the module: ZIZ_MODULE_ENTRY places it in an ELF
///    constructor of priority 101, and every constructor with a priority runs
///    before the unprioritised ones that C++ static initialisation uses.
/// 2. The module's static constructors run.
/// 3. DllMain(DLL_PROCESS_ATTACH) runs once the module's initialisation is
///    complete. No ELF mechanism runs code at the end of one object's
///    initialisation, so the platform completes a pending attach at the first
///    point where the module's initialisation is known to be over: when
///    LoadLibrary's dlopen returns; when the next module starts to initialise
///    (the dynamic loader initialises one object fully before the next); and
///    at the static initialisation of the first translation unit of another
///    module that includes <windows.h> (every one carries the small anchor
///    below, as `<iostream>` carries its init object), which for a module linked
///    directly into an executable is the executable's own initialisation,
///    before main.
/// 4. DllMain(DLL_PROCESS_DETACH) runs on the last FreeLibrary before the
///    object is unloaded; for modules still loaded at exit it runs from an
///    exit handler registered at attach time, so before the module's static
///    destructors, in reverse order of attaching.
///
/// A DllMain that refuses the attach makes LoadLibrary return NULL (after the
/// detach call and unloading). A module linked directly into the executable
/// that refuses stops the process, as a failed start would.
#pragma once
#include "../windef.h"

namespace ziz
{

/// A module entry point: module handle, reason (DLL_PROCESS_ATTACH …), reserved.
using DllEntryProc = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

/// The handle (load address) of the module that holds the given address;
/// NULL for an address outside every loaded object.
ZIZ_API HINSTANCE ModuleFromAddress(const void* pAddress);

/// Called by ZIZ_MODULE_ENTRY; either entry point may be NULL.
ZIZ_API void BeginModuleLoad(HINSTANCE hModule, DllEntryProc pfnRawHook, DllEntryProc pfnDllMain);
/// Called by ZIZ_MODULE_ENTRY when the module unloads.
ZIZ_API void EndModuleLoad(HINSTANCE hModule);

/// Runs the DLL_PROCESS_ATTACH of every module whose initialisation is over.
ZIZ_API void CompletePendingModuleLoads();

/// True once the module's DllMain accepted DLL_PROCESS_ATTACH and until its
/// DLL_PROCESS_DETACH.
ZIZ_API bool IsModuleAttached(HINSTANCE hModule);

namespace detail
{
/// The anchor's call: completes pending attaches of modules other than the one
/// holding pInModule.
ZIZ_API bool NoteStaticInit(const void* pInModule);
} // namespace detail

} // namespace ziz

/// Declares a shared object's entry points (either may be NULL); use once
/// per module, at namespace scope.
#define ZIZ_MODULE_ENTRY(pfnRawHook, pfnDllMain)                                                                       \
	namespace                                                                                                          \
	{                                                                                                                  \
	const char zizModuleAddress = 0;                                                                                   \
	__attribute__((constructor(101))) void zizModuleLoadBegin()                                                        \
	{                                                                                                                  \
		ziz::BeginModuleLoad(ziz::ModuleFromAddress(&zizModuleAddress), pfnRawHook, pfnDllMain);                       \
	}                                                                                                                  \
	__attribute__((destructor(101))) void zizModuleLoadEnd()                                                           \
	{                                                                                                                  \
		ziz::EndModuleLoad(ziz::ModuleFromAddress(&zizModuleAddress));                                                 \
	}                                                                                                                  \
	}

namespace
{
/// One per translation unit (see step 3 above).
[[maybe_unused]] const bool zizModuleInitAnchor = ziz::detail::NoteStaticInit(&zizModuleInitAnchor);
} // namespace
