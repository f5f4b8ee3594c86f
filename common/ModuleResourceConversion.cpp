// The resource-handle guard.
#include "ZIZevovoModule.h"

#include <afxdll_.h>

// Switches nothing itself, but a handle set later in the scope is still undone by the destructor.
CVNResourceModuleConversion::CVNResourceModuleConversion()
    : m_hOldResource(AfxGetResourceHandle())
{
}

CVNResourceModuleConversion::CVNResourceModuleConversion(HINSTANCE hResource)
    : m_hOldResource(AfxGetResourceHandle())
{
	AfxSetResourceHandle(hResource);
}

CVNResourceModuleConversion::~CVNResourceModuleConversion()
{
	AfxSetResourceHandle(m_hOldResource);
}

// Copies only the handle to be restored; the current resource handle stays as it is.
CVNResourceModuleConversion& CVNResourceModuleConversion::operator=(const CVNResourceModuleConversion& other)
{
	m_hOldResource = other.m_hOldResource;
	return *this;
}
