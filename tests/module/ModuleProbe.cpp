// A small extension module for the load-order tests. Every step of its life
// is reported to the test executable through ModuleTestRecord, which the
// executable exports; built twice, once with PROBE_REFUSES, whose DllMain
// refuses the attach.
#include <afxdll_.h>
#include <ziz/resource.h>

#include <iterator>
#include <string>

// Defined in the test executable and resolved when the probe is loaded, so the probe loads only
// into a program that exports it.
extern "C" void ModuleTestRecord(const char* pszEvent, HINSTANCE hModule);

namespace
{

// The module's record: AfxInitExtensionModule fills it, the CDynLinkLibrary entry is built from
// it, and AfxTermExtensionModule takes it at detach.
AFX_EXTENSION_MODULE ProbeDLL = {};

// Reports the process attach first and then hands each call on to ExtRawDllMain, whose result it
// returns unchanged.
BOOL WINAPI ProbeRawHook(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved)
{
	if (dwReason == DLL_PROCESS_ATTACH)
		ModuleTestRecord("raw hook", hInstance);
	return ExtRawDllMain(hInstance, dwReason, lpReserved);
}

// Its constructor runs with the module's static initialisation and so marks that moment in the
// log. No module handle is passed to a constructor, hence the null.
struct StaticObject
{
	StaticObject() { ModuleTestRecord("static constructor", nullptr); }
} s_staticObject;

const ziz::DialogControl kControls[] = {{1, "button", "OK", 0x50010001, 0, 5, 5, 40, 14}};
const ziz::DialogResource kProbeDialog = {MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT),
                                          0x80C800C0,
                                          0,
                                          0,
                                          0,
                                          100,
                                          40,
                                          "Probe",
                                          "MS Shell Dlg",
                                          8,
                                          400,
                                          FALSE,
                                          kControls,
                                          std::size(kControls)};

} // namespace

ZIZ_DIALOG_RESOURCE(4711, kProbeDialog);

// Has no behaviour of its own; it gives the tests a runtime class that only this module registers.
class CModuleProbeClass : public CObject
{
	DECLARE_DYNAMIC(CModuleProbeClass)
};
IMPLEMENT_DYNAMIC(CModuleProbeClass, CObject)

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved)
{
	if (dwReason == DLL_PROCESS_ATTACH)
	{
		// On a process attach lpReserved is null for a module loaded with LoadLibrary and non-null
		// for one loaded at program start.
		ModuleTestRecord(lpReserved == nullptr ? "attach dynamic" : "attach static", hInstance);
#ifdef PROBE_REFUSES
		return FALSE;
#else
		if (!AfxInitExtensionModule(ProbeDLL, hInstance))
			return FALSE;
		// The constructor links the entry into the chain and AfxTermExtensionModule deletes it at
		// detach, so the pointer is not kept.
		new CDynLinkLibrary(ProbeDLL);
#endif
	}
	else if (dwReason == DLL_PROCESS_DETACH)
	{
		ModuleTestRecord("detach", hInstance);
		AfxTermExtensionModule(ProbeDLL);
	}
	return TRUE;
}

ZIZ_MODULE_ENTRY(ProbeRawHook, DllMain)
