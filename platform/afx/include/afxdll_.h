// Extension modules: the module state with its resource handle and lists of
// runtime classes, the record of an extension module and its entry in the
// chain of extension modules.
//
// An extension module (a shared object written against this class library)
// keeps one AFX_EXTENSION_MODULE, installs ExtRawDllMain and its DllMain with
// ZIZ_MODULE_ENTRY (<ziz/module.h>), and in DllMain(DLL_PROCESS_ATTACH) calls
// AfxInitExtensionModule and creates a CDynLinkLibrary; at DLL_PROCESS_DETACH
// it calls AfxTermExtensionModule.
#pragma once

#include "afx.h"

class CDynLinkLibrary;

// The state the class library keeps for the running program: the current
// instance and resource handles, the runtime classes listed by the program
// itself and the chain of extension modules.
struct ZIZ_API AFX_MODULE_STATE
{
	HINSTANCE m_hCurrentInstanceHandle = nullptr;
	HINSTANCE m_hCurrentResourceHandle = nullptr;
	LPCTSTR m_lpszCurrentAppName = nullptr;

	// Runtime classes listed by AfxClassInit, linked through m_pNextClass.
	CRuntimeClass* m_pClassList = nullptr;
	// The list as it was before an extension module's static constructors
	// began; ExtRawDllMain sets it and AfxInitExtensionModule puts it back.
	CRuntimeClass* m_pClassInit = nullptr;
	// The module whose raw hook set m_pClassInit and that has not been
	// initialised yet; NULL when the lists are the program's own.
	HINSTANCE m_hClassInitModule = nullptr;

	// Extension modules, most recently initialised first.
	CDynLinkLibrary* m_pFirstLibrary = nullptr;
};

ZIZ_API AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
ZIZ_API AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();

// The module whose resources the program uses first.
ZIZ_API HINSTANCE AFXAPI AfxGetResourceHandle();
ZIZ_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
ZIZ_API HINSTANCE AFXAPI AfxGetInstanceHandle();
// The module that holds a resource: the current resource handle when it holds
// it, otherwise the first extension module of the chain that does; the
// current resource handle when none does.
ZIZ_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// Looks a runtime class up by name: first among the program's own classes,
// then along the chain of extension modules.
ZIZ_API CRuntimeClass* AFXAPI AfxFindRuntimeClass(LPCSTR lpszClassName);

// One per extension module, zero-initialised.
struct AFX_EXTENSION_MODULE
{
	BOOL bInitialized;
	HMODULE hModule;
	HMODULE hResource;
	// The module's runtime classes, taken from the module state's list.
	CRuntimeClass* pFirstSharedClass;
};

// Fills the record for the module (instance and resource handle are the
// module's own) and takes over the runtime classes the module's static
// constructors listed (none for a module without the raw hook, whose classes
// stay the program's). Returns FALSE for a null handle.
ZIZ_API BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Destroys the module's chain entries (every extension module's with bAll).
ZIZ_API void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// The raw entry hook of extension modules: at DLL_PROCESS_ATTACH, before the
// module's static constructors, it moves the module state's class list aside
// (into m_pClassInit) so that the classes the constructors list are the
// module's own. At DLL_PROCESS_DETACH of a module that was never initialised
// (its DllMain refused) it puts the program's classes back. Always returns
// TRUE.
ZIZ_API BOOL WINAPI ExtRawDllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

// An extension module's entry in the chain. Created on the heap in DllMain,
// destroyed by AfxTermExtensionModule.
class ZIZ_API CDynLinkLibrary : public CObject
{
	DECLARE_DYNAMIC(CDynLinkLibrary)
public:
	explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
	CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
	~CDynLinkLibrary() override;

	HMODULE m_hModule;
	HMODULE m_hResource;
	CRuntimeClass* m_pFirstSharedClass;
	BOOL m_bSystem;
	CDynLinkLibrary* m_pNextDLL;

private:
	void AddToChain();
};
