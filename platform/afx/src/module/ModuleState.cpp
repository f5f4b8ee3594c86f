// The program's module state: resource handle, class list, extension chain.
#include <afxdll_.h>

#include "core/ClassRegistry.h"

#include <cstring>

AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState()
{
	// Never destroyed: extension modules detach from exit handlers that may
	// run after this object's destructor would have.
	static AFX_MODULE_STATE* pState = [] {
		auto* p = new AFX_MODULE_STATE;
		p->m_hCurrentInstanceHandle = GetModuleHandle(nullptr);
		p->m_hCurrentResourceHandle = p->m_hCurrentInstanceHandle;
		return p;
	}();
	return pState;
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
	return AfxGetAppModuleState();
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
	return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
	AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
	return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	const HINSTANCE hCurrent = pState->m_hCurrentResourceHandle;
	if (hCurrent != nullptr && FindResource(hCurrent, lpszName, lpszType) != nullptr)
		return hCurrent;
	for (CDynLinkLibrary* pDLL = pState->m_pFirstLibrary; pDLL != nullptr; pDLL = pDLL->m_pNextDLL)
	{
		if (pDLL->m_hResource != nullptr && FindResource(pDLL->m_hResource, lpszName, lpszType))
			return pDLL->m_hResource;
	}
	return hCurrent;
}

namespace
{

CRuntimeClass* FindInList(CRuntimeClass* pFirst, LPCSTR lpszClassName)
{
	for (CRuntimeClass* pClass = pFirst; pClass != nullptr; pClass = pClass->m_pNextClass)
	{
		if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
			return pClass;
	}
	return nullptr;
}

} // namespace

CRuntimeClass* AFXAPI AfxFindRuntimeClass(LPCSTR lpszClassName)
{
	if (lpszClassName == nullptr)
		return nullptr;
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	if (CRuntimeClass* pClass = FindInList(pState->m_pClassList, lpszClassName))
		return pClass;
	for (CDynLinkLibrary* pDLL = pState->m_pFirstLibrary; pDLL != nullptr; pDLL = pDLL->m_pNextDLL)
	{
		if (CRuntimeClass* pClass = FindInList(pDLL->m_pFirstSharedClass, lpszClassName))
			return pClass;
	}
	return nullptr;
}

namespace
{

void AddToModuleState(CRuntimeClass* pClass)
{
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	pClass->m_pNextClass = pState->m_pClassList;
	pState->m_pClassList = pClass;
}

bool Unlink(CRuntimeClass*& pFirst, CRuntimeClass* pClass)
{
	for (CRuntimeClass** ppLink = &pFirst; *ppLink != nullptr; ppLink = &(*ppLink)->m_pNextClass)
	{
		if (*ppLink == pClass)
		{
			*ppLink = pClass->m_pNextClass;
			pClass->m_pNextClass = nullptr;
			return true;
		}
	}
	return false;
}

// A module's classes leave with its static destructors; by then its chain
// entry is usually gone already, and the classes are in no list.
void RemoveFromModuleState(CRuntimeClass* pClass)
{
	AFX_MODULE_STATE* pState = AfxGetModuleState();
	if (Unlink(pState->m_pClassList, pClass) || Unlink(pState->m_pClassInit, pClass))
		return;
	for (CDynLinkLibrary* pDLL = pState->m_pFirstLibrary; pDLL != nullptr; pDLL = pDLL->m_pNextDLL)
	{
		if (Unlink(pDLL->m_pFirstSharedClass, pClass))
			return;
	}
}

// Runtime classes are listed per module from here on: the program's own in
// the module state, an extension module's in its chain entry. The classes
// listed before (the class library's own) become the program's.
const bool g_bModuleRegistryInstalled = [] {
	AfxGetModuleState()->m_pClassList = ziz::GetProcessClassList();
	ziz::SetRuntimeClassRegistry({&AddToModuleState, &RemoveFromModuleState, &AfxFindRuntimeClass});
	return true;
}();

} // namespace
