// LoadLibrary, FreeLibrary and module look-ups over the dynamic loader.
#include "ModuleRegistry.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

namespace
{

using namespace ziz::module;

// dlopen handles held by LoadLibrary, one entry per successful call.
std::multimap<HMODULE, void*>& LoadedHandles()
{
	static auto* pHandles = new std::multimap<HMODULE, void*>;
	return *pHandles;
}

// The load address of the object behind a dlopen handle: the module that
// holds its dynamic section.
HMODULE HandleOfObject(void* pObject)
{
	link_map* pMap = nullptr;
	if (pObject == nullptr || dlinfo(pObject, RTLD_DI_LINKMAP, &pMap) != 0 || pMap == nullptr)
		return nullptr;
	return ziz::ModuleFromAddress(pMap->l_ld);
}

DWORD CopyName(const std::string& strName, LPSTR lpFilename, DWORD nSize)
{
	if (lpFilename == nullptr || nSize == 0)
		return 0;
	const DWORD nCopied = static_cast<DWORD>(std::min<std::size_t>(strName.size(), nSize - 1));
	std::memcpy(lpFilename, strName.data(), nCopied);
	lpFilename[nCopied] = '\0';
	return nCopied;
}

} // namespace

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName)
{
	if (lpLibFileName == nullptr || *lpLibFileName == '\0')
		return nullptr;
	++g_nLoadLibraryDepth;
	void* pObject = dlopen(lpLibFileName, RTLD_NOW | RTLD_LOCAL);
	--g_nLoadLibraryDepth;
	if (pObject == nullptr)
		return nullptr;
	const HMODULE hModule = HandleOfObject(pObject);
	// Everything dlopen initialised is complete now, this object included.
	AttachPending(nullptr);
	ModuleRecord* pRecord = FindRecord(hModule);
	if (pRecord != nullptr && pRecord->eState == LoadState::Refused)
	{
		// As on the original platform: the refused module is told to detach
		// and unloaded again.
		if (pRecord->pfnDllMain)
			pRecord->pfnDllMain(hModule, DLL_PROCESS_DETACH, nullptr);
		pRecord->eState = LoadState::Detached;
		dlclose(pObject);
		return nullptr;
	}
	LoadedHandles().emplace(hModule, pObject);
	return hModule;
}

HMODULE WINAPI LoadLibrary(LPCSTR lpLibFileName)
{
	return LoadLibraryA(lpLibFileName);
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule)
{
	auto& handles = LoadedHandles();
	auto it = handles.find(hLibModule);
	if (it == handles.end())
		return FALSE;
	void* pObject = it->second;
	handles.erase(it);
	// The last reference LoadLibrary holds: detach before the code goes away
	// (a module also linked into the executable stays, and stays attached).
	if (handles.count(hLibModule) == 0)
	{
		ModuleRecord* pRecord = FindRecord(hLibModule);
		if (pRecord != nullptr && pRecord->bDynamic)
			Detach(*pRecord, nullptr);
	}
	return dlclose(pObject) == 0;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName)
{
	void* pObject = dlopen(lpModuleName, RTLD_LAZY | RTLD_NOLOAD);
	if (pObject == nullptr)
		return nullptr;
	const HMODULE hModule = HandleOfObject(pObject);
	dlclose(pObject);
	return hModule;
}

HMODULE WINAPI GetModuleHandle(LPCSTR lpModuleName)
{
	return GetModuleHandleA(lpModuleName);
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
	if (hModule == nullptr)
		hModule = GetModuleHandleA(nullptr);
	if (hModule == GetModuleHandleA(nullptr))
	{
		char szPath[4096];
		const ssize_t nLength = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
		if (nLength <= 0)
			return 0;
		return CopyName(std::string(szPath, static_cast<std::size_t>(nLength)), lpFilename, nSize);
	}
	Dl_info info{};
	if (dladdr(hModule, &info) == 0 || info.dli_fname == nullptr)
		return 0;
	return CopyName(info.dli_fname, lpFilename, nSize);
}

DWORD WINAPI GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
	return GetModuleFileNameA(hModule, lpFilename, nSize);
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
	if (hModule == nullptr || lpProcName == nullptr)
		return nullptr;
	char szPath[4096];
	if (GetModuleFileNameA(hModule, szPath, sizeof szPath) == 0)
		return nullptr;
	void* pObject = dlopen(hModule == GetModuleHandleA(nullptr) ? nullptr : szPath, RTLD_LAZY | RTLD_NOLOAD);
	if (pObject == nullptr)
		return nullptr;
	void* pSymbol = dlsym(pObject, lpProcName);
	dlclose(pObject);
	return reinterpret_cast<FARPROC>(pSymbol);
}
