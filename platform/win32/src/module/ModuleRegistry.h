// The modules that declared entry points, in the order they began to load.
#pragma once

#include <windows.h>

#include <vector>

namespace ziz::module
{

enum class LoadState
{
	Initialising,
	Attached,
	Refused,
	Detached
};

struct ModuleRecord
{
	HINSTANCE hModule = nullptr;
	DllEntryProc pfnRawHook = nullptr;
	DllEntryProc pfnDllMain = nullptr;
	LoadState eState = LoadState::Initialising;
	// Loaded by LoadLibrary (DllMain sees a NULL reserved pointer) rather than
	// linked into the executable.
	bool bDynamic = false;
};

std::vector<ModuleRecord>& Records();
ModuleRecord* FindRecord(HINSTANCE hModule);

// Attaches every module still initialising except hSkip. A statically linked
// module that refuses stops the process; a refusal during LoadLibrary is left
// in the record for LoadLibrary to handle.
void AttachPending(HINSTANCE hSkip);

// Runs DLL_PROCESS_DETACH of an attached module.
void Detach(ModuleRecord& record, LPVOID lpReserved);

// Set while LoadLibrary's dlopen runs: modules that begin to load then are
// dynamic.
extern int g_nLoadLibraryDepth;

} // namespace ziz::module
