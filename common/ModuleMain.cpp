// The library's registration with the class library as an extension module.
#include "ZIZevovoModule.h"

#include <afxdll_.h>

namespace
{

AFX_EXTENSION_MODULE ZIZevovoDLL = {};

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
	if (dwReason == DLL_PROCESS_ATTACH)
	{
		if (!AfxInitExtensionModule(ZIZevovoDLL, hInstance))
			return 0;
		// The chain entry lives until AfxTermExtensionModule destroys it.
		new CDynLinkLibrary(ZIZevovoDLL, FALSE);
	}
	else if (dwReason == DLL_PROCESS_DETACH)
	{
		AfxTermExtensionModule(ZIZevovoDLL, FALSE);
	}
	return 1;
}

ZIZ_MODULE_ENTRY(ExtRawDllMain, DllMain)

HINSTANCE GetZIZevovoHandle()
{
	return ZIZevovoDLL.hModule;
}
