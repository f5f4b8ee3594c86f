// Entry points of modules and the order in which they run.
#include "ModuleRegistry.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ziz::module
{

int g_nLoadLibraryDepth = 0;

namespace
{
// Not a static object: modules detach from exit handlers and ELF destructors
// that may run after its destructor would have.
std::vector<ModuleRecord>* g_pRecords = nullptr;

// Released as this library goes (after its static destructors and those of
// every module that uses it), so that unloading it leaves nothing behind.
__attribute__((destructor)) void ReleaseRecords()
{
	delete g_pRecords;
	g_pRecords = nullptr;
}
} // namespace

std::vector<ModuleRecord>& Records()
{
	if (!g_pRecords)
		g_pRecords = new std::vector<ModuleRecord>;
	return *g_pRecords;
}

ModuleRecord* FindRecord(HINSTANCE hModule)
{
	auto& records = Records();
	auto it =
	    std::find_if(records.begin(), records.end(), [hModule](const ModuleRecord& r) { return r.hModule == hModule; });
	return it == records.end() ? nullptr : &*it;
}

namespace
{

// A non-null reserved pointer tells DllMain the module was linked into the
// executable rather than loaded by LoadLibrary (as on the original platform).
LPVOID StaticReserved()
{
	static int nMarker = 0;
	return &nMarker;
}

// Exit handlers run in reverse order of registration, so one handler per
// attach detaches the modules in reverse order of attaching, each before the
// static destructors registered by its own initialisation.
void DetachLastAttachedAtExit()
{
	auto& records = Records();
	for (auto it = records.rbegin(); it != records.rend(); ++it)
	{
		if (it->eState == LoadState::Attached)
		{
			Detach(*it, StaticReserved());
			return;
		}
	}
}

} // namespace

void Detach(ModuleRecord& record, LPVOID lpReserved)
{
	if (record.eState != LoadState::Attached)
		return;
	record.eState = LoadState::Detached;
	if (record.pfnDllMain)
		record.pfnDllMain(record.hModule, DLL_PROCESS_DETACH, lpReserved);
}

void AttachPending(HINSTANCE hSkip)
{
	// Index-based: an entry point may load further modules.
	for (std::size_t i = 0; i < Records().size(); ++i)
	{
		ModuleRecord& record = Records()[i];
		if (record.eState != LoadState::Initialising || record.hModule == hSkip)
			continue;
		record.eState = LoadState::Attached;
		const HINSTANCE hModule = record.hModule;
		const DllEntryProc pfnDllMain = record.pfnDllMain;
		const bool bDynamic = record.bDynamic;
		const BOOL bAccepted =
		    pfnDllMain ? pfnDllMain(hModule, DLL_PROCESS_ATTACH, bDynamic ? nullptr : StaticReserved()) : TRUE;
		ModuleRecord* pRecord = FindRecord(hModule);
		if (!bAccepted)
		{
			if (!bDynamic)
			{
				Dl_info info{};
				dladdr(hModule, &info);
				std::fprintf(stderr, "module %s refused to attach; the process cannot start\n",
				             info.dli_fname ? info.dli_fname : "?");
				std::abort();
			}
			pRecord->eState = LoadState::Refused;
			continue;
		}
		std::atexit(DetachLastAttachedAtExit);
	}
}

} // namespace ziz::module

namespace ziz
{

using namespace ziz::module;

HINSTANCE ModuleFromAddress(const void* pAddress)
{
	Dl_info info{};
	if (pAddress == nullptr || dladdr(pAddress, &info) == 0)
		return nullptr;
	return static_cast<HINSTANCE>(info.dli_fbase);
}

void BeginModuleLoad(HINSTANCE hModule, DllEntryProc pfnRawHook, DllEntryProc pfnDllMain)
{
	// Whatever began to load before this module has finished initialising.
	AttachPending(hModule);
	if (FindRecord(hModule) != nullptr)
		return;
	ModuleRecord record;
	record.hModule = hModule;
	record.pfnRawHook = pfnRawHook;
	record.pfnDllMain = pfnDllMain;
	record.bDynamic = g_nLoadLibraryDepth > 0;
	Records().push_back(record);
	if (pfnRawHook)
		pfnRawHook(hModule, DLL_PROCESS_ATTACH, record.bDynamic ? nullptr : StaticReserved());
}

void EndModuleLoad(HINSTANCE hModule)
{
	ModuleRecord* pRecord = FindRecord(hModule);
	if (pRecord == nullptr)
		return;
	Detach(*pRecord, pRecord->bDynamic ? nullptr : StaticReserved());
	if (pRecord->pfnRawHook)
		pRecord->pfnRawHook(hModule, DLL_PROCESS_DETACH, nullptr);
	auto& records = Records();
	records.erase(records.begin() + (pRecord - records.data()));
}

void CompletePendingModuleLoads()
{
	AttachPending(nullptr);
}

bool IsModuleAttached(HINSTANCE hModule)
{
	const ModuleRecord* pRecord = FindRecord(hModule);
	return pRecord != nullptr && pRecord->eState == LoadState::Attached;
}

namespace detail
{

bool NoteStaticInit(const void* pInModule)
{
	AttachPending(ModuleFromAddress(pInModule));
	return true;
}

} // namespace detail

} // namespace ziz
