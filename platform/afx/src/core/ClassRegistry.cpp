// The default runtime-class registry: one process-wide list.
#include "ClassRegistry.h"

#include <cstring>
#include <mutex>

namespace ziz
{
namespace
{

// Constant-initialised, so usable from any module's static constructors.
std::mutex g_mutex;
// Head of a list threaded through the classes' own m_pNextClass, so listing a class needs no
// allocation. Read and written only under g_mutex.
CRuntimeClass* g_pFirstClass = nullptr;

void AddToProcessList(CRuntimeClass* pClass)
{
	std::lock_guard lock(g_mutex);
	pClass->m_pNextClass = g_pFirstClass;
	g_pFirstClass = pClass;
}

void RemoveFromProcessList(CRuntimeClass* pClass)
{
	std::lock_guard lock(g_mutex);
	// ppLink points at the link rather than the class, so the head and a later entry are unlinked
	// the same way. A class that is not listed changes nothing.
	for (CRuntimeClass** ppLink = &g_pFirstClass; *ppLink != nullptr; ppLink = &(*ppLink)->m_pNextClass)
	{
		if (*ppLink == pClass)
		{
			*ppLink = pClass->m_pNextClass;
			pClass->m_pNextClass = nullptr;
			return;
		}
	}
}

// Newest first: of two classes with the same name, the one listed last is found.
CRuntimeClass* FindInProcessList(LPCSTR lpszClassName)
{
	std::lock_guard lock(g_mutex);
	for (CRuntimeClass* pClass = g_pFirstClass; pClass != nullptr; pClass = pClass->m_pNextClass)
	{
		if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
			return pClass;
	}
	return nullptr;
}

RuntimeClassRegistry g_registry = {&AddToProcessList, &RemoveFromProcessList, &FindInProcessList};

} // namespace

RuntimeClassRegistry SetRuntimeClassRegistry(const RuntimeClassRegistry& registry)
{
	std::lock_guard lock(g_mutex);
	const RuntimeClassRegistry previous = g_registry;
	g_registry = registry;
	return previous;
}

CRuntimeClass* GetProcessClassList()
{
	std::lock_guard lock(g_mutex);
	return g_pFirstClass;
}

namespace
{
// Returns a copy so that the lock is released before the registry's functions run. The default
// ones lock g_mutex themselves, and a std::mutex must not be locked twice by one thread.
RuntimeClassRegistry CurrentRegistry()
{
	std::lock_guard lock(g_mutex);
	return g_registry;
}
} // namespace

void AddRuntimeClass(CRuntimeClass* pClass)
{
	CurrentRegistry().pfnAdd(pClass);
}

void RemoveRuntimeClass(CRuntimeClass* pClass)
{
	CurrentRegistry().pfnRemove(pClass);
}

CRuntimeClass* FindRuntimeClass(LPCSTR lpszClassName)
{
	return CurrentRegistry().pfnFind(lpszClassName);
}

} // namespace ziz
