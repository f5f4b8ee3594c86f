// Resource tables of modules, and the Win32 calls that read them.
#include <windows.h>
#include <ziz/resource.h>

#include <map>
#include <string>
#include <tuple>

namespace
{

// A resource type or name: a number (MAKEINTRESOURCE) or a string.
struct ResourceKey
{
	WORD nID = 0;
	std::string strName;

	static ResourceKey From(LPCSTR lp)
	{
		if (IS_INTRESOURCE(lp))
			return {static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lp)), {}};
		return {0, lp};
	}
	bool operator<(const ResourceKey& o) const { return std::tie(nID, strName) < std::tie(o.nID, o.strName); }
};

// What an HRSRC points at; entries stay where they are while they exist.
struct ResourceEntry
{
	const void* pData = nullptr;
	DWORD cbSize = 0;
};

using ResourceTable = std::map<std::tuple<HINSTANCE, ResourceKey, ResourceKey>, ResourceEntry>;

ResourceTable& Table()
{
	// Never destroyed: modules remove their resources from static
	// destructors that may run after this one would.
	static auto* pTable = new ResourceTable;
	return *pTable;
}

} // namespace

namespace ziz
{

void RegisterResource(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName, const void* pData, DWORD cbSize)
{
	Table()[{hModule, ResourceKey::From(lpType), ResourceKey::From(lpName)}] = {pData, cbSize};
}

void UnregisterResource(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName)
{
	Table().erase({hModule, ResourceKey::From(lpType), ResourceKey::From(lpName)});
}

} // namespace ziz

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
	if (lpName == nullptr || lpType == nullptr)
		return nullptr;
	if (hModule == nullptr)
		hModule = GetModuleHandleA(nullptr);
	auto it = Table().find({hModule, ResourceKey::From(lpType), ResourceKey::From(lpName)});
	if (it == Table().end())
		return nullptr;
	return reinterpret_cast<HRSRC>(&it->second);
}

HRSRC WINAPI FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
	return FindResourceA(hModule, lpName, lpType);
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo)
{
	if (hResInfo == nullptr)
		return nullptr;
	const auto* pEntry = reinterpret_cast<const ResourceEntry*>(hResInfo);
	return reinterpret_cast<HGLOBAL>(const_cast<void*>(pEntry->pData));
}

LPVOID WINAPI LockResource(HGLOBAL hResData)
{
	return hResData;
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo)
{
	return hResInfo ? reinterpret_cast<const ResourceEntry*>(hResInfo)->cbSize : 0;
}

BOOL WINAPI FreeResource(HGLOBAL)
{
	return FALSE;
}
