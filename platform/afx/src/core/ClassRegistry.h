// Where runtime classes are listed when their module starts and found by
// name. By default there is one list for the process; the module layer can
// install its own registry (one list per module, say) and take over the
// classes already listed.
#pragma once

#include <afx.h>

namespace ziz
{

struct RuntimeClassRegistry
{
	void (*pfnAdd)(CRuntimeClass* pClass);
	void (*pfnRemove)(CRuntimeClass* pClass);
	CRuntimeClass* (*pfnFind)(LPCSTR lpszClassName);
};

// Installs a registry and returns the one it replaces.
RuntimeClassRegistry SetRuntimeClassRegistry(const RuntimeClassRegistry& registry);

// The process-wide list of the default registry, newest first, linked
// through m_pNextClass.
CRuntimeClass* GetProcessClassList();

// Go through the installed registry.
void AddRuntimeClass(CRuntimeClass* pClass);
void RemoveRuntimeClass(CRuntimeClass* pClass);
CRuntimeClass* FindRuntimeClass(LPCSTR lpszClassName);

} // namespace ziz
