// CObject and runtime classes.
#include "ClassRegistry.h"

#include <afx.h>

// Creates objects from runtime classes, tests descent between classes and looks classes up by
// name. A static AFX_CLASSINIT object lists its class in the registry when constructed and takes
// it off when destroyed, so lookup by name works only between those two moments. CObject is the
// root: its _GetBaseClass returns null, which ends the walk in IsDerivedFrom.
CObject* CRuntimeClass::CreateObject()
{
	if (m_pfnCreateObject == nullptr)
		return nullptr;
	// A class whose construction fails yields no object, as with a class
	// that cannot be created at all.
	try
	{
		return (*m_pfnCreateObject)();
	}
	catch (CException* e)
	{
		e->Delete();
		return nullptr;
	}
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
	// Starts at this class, so a class counts as derived from itself. A null pBaseClass gives
	// FALSE, as the loop ends before comparing null.
	for (const CRuntimeClass* pClass = this; pClass != nullptr;
	     pClass = pClass->m_pfnGetBaseClass != nullptr ? pClass->m_pfnGetBaseClass() : nullptr)
	{
		if (pClass == pBaseClass)
			return TRUE;
	}
	return FALSE;
}

// A null name is answered here, so the registry's find function is not handed one.
CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
	return lpszClassName != nullptr ? ziz::FindRuntimeClass(lpszClassName) : nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
	CRuntimeClass* pClass = FromName(lpszClassName);
	return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
    : m_pClass(pNewClass)
{
	AfxClassInit(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
	ziz::RemoveRuntimeClass(m_pClass);
}

// Only AFX_CLASSINIT pairs this with a removal; a class listed by a direct call stays until
// RemoveRuntimeClass is called for it.
void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
	ziz::AddRuntimeClass(pNewClass);
}

// Schema 0xFFFF is the mark that IsSerializable tests for, and the null creation function makes
// CreateObject return null.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, &CObject::_GetBaseClass, nullptr};

static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

CObject::CObject() = default;
CObject::~CObject() = default;

CRuntimeClass* PASCAL CObject::_GetBaseClass()
{
	return nullptr;
}

CRuntimeClass* PASCAL CObject::GetThisClass()
{
	return &classCObject;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
	return &classCObject;
}

BOOL CObject::IsSerializable() const
{
	return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
	return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}
