// Core of the class library: the object root with runtime classes, dynamic
// creation, exceptions thrown as pointers, diagnostics macros, and the value
// types CString, CPoint, CSize and CRect.
#pragma once

#include <windows.h>

#include "afxver_.h"

class CObject;
class CArchive;
class CDumpContext;

// Diagnostics. Checks are compiled (so they stay valid code) but never run,
// so an out-of-range access reaches the exception the caller may catch.
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#define ASSERT_KINDOF(class_name, object) ((void)0)
#define ASSERT_POINTER(p, type) ((void)0)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#define TRACE(...) ((void)0)
#define TRACE0(sz) ((void)0)
#define TRACE1(sz, p1) ((void)0)
#define TRACE2(sz, p1, p2) ((void)0)
#define TRACE3(sz, p1, p2, p3) ((void)0)
#define DEBUG_NEW new
#define afx_msg

// The record of a class: name, size, schema, how to create an instance and
// which class it derives from. Records are listed at start-up by the class's
// module so that they can be found by name.
struct ZIZ_API CRuntimeClass
{
	LPCSTR m_lpszClassName;
	int m_nObjectSize;
	UINT m_wSchema;
	CObject*(PASCAL* m_pfnCreateObject)();
	CRuntimeClass*(PASCAL* m_pfnGetBaseClass)();
	CRuntimeClass* m_pNextClass;

	// NULL when the class has no dynamic creation.
	CObject* CreateObject();
	BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

	// Looks a listed class up by its name; NULL when none is listed.
	static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
	static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
};

// Lists a runtime class at static construction time and takes it off the
// list again when its module's statics are destroyed (unloading included).
struct ZIZ_API AFX_CLASSINIT
{
	explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
	~AFX_CLASSINIT();
	AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
	AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

	CRuntimeClass* m_pClass;
};
ZIZ_API void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                                                                    \
protected:                                                                                                             \
	static CRuntimeClass* PASCAL _GetBaseClass();                                                                      \
                                                                                                                       \
public:                                                                                                                \
	static CRuntimeClass class##class_name;                                                                            \
	static CRuntimeClass* PASCAL GetThisClass();                                                                       \
	CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                                  \
	DECLARE_DYNAMIC(class_name)                                                                                        \
	static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                           \
	CRuntimeClass* PASCAL class_name::_GetBaseClass()                                                                  \
	{                                                                                                                  \
		return RUNTIME_CLASS(base_class_name);                                                                         \
	}                                                                                                                  \
	CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name),   wSchema,                   \
	                                               pfnNew,      &class_name::_GetBaseClass, NULL};                     \
	CRuntimeClass* PASCAL class_name::GetThisClass()                                                                   \
	{                                                                                                                  \
		return &class_name::class##class_name;                                                                         \
	}                                                                                                                  \
	CRuntimeClass* class_name::GetRuntimeClass() const                                                                 \
	{                                                                                                                  \
		return &class_name::class##class_name;                                                                         \
	}                                                                                                                  \
	static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
	CObject* PASCAL class_name::CreateObject()                                                                         \
	{                                                                                                                  \
		return new class_name;                                                                                         \
	}                                                                                                                  \
	IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                                         \
	CObject* PASCAL class_name::CreateObject()                                                                         \
	{                                                                                                                  \
		return new class_name;                                                                                         \
	}                                                                                                                  \
	IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// The root of the class hierarchy. Objects are not copyable.
class ZIZ_API CObject
{
public:
	virtual CRuntimeClass* GetRuntimeClass() const;
	virtual ~CObject();

	BOOL IsSerializable() const;
	BOOL IsKindOf(const CRuntimeClass* pClass) const;

	// Nothing is stored by default; derived classes add their data.
	virtual void Serialize(CArchive& ar);
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;

	static CRuntimeClass classCObject;
	static CRuntimeClass* PASCAL GetThisClass();

protected:
	CObject();
	static CRuntimeClass* PASCAL _GetBaseClass();

private:
	CObject(const CObject&) = delete;
	CObject& operator=(const CObject&) = delete;
};

// Exceptions are thrown as pointers (throw new CInvalidArgException), caught
// as CException* and released with Delete().
class ZIZ_API CException : public CObject
{
	DECLARE_DYNAMIC(CException)
public:
	CException();
	explicit CException(BOOL bAutoDelete);
	~CException() override;

	// Frees the exception unless it is a shared, statically allocated one.
	void Delete();

	// Copies the message (truncated, always terminated) and returns TRUE;
	// the base class has no message and returns FALSE.
	virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;

protected:
	BOOL m_bAutoDelete;
};

// An exception whose message is one fixed text.
class ZIZ_API CSimpleException : public CException
{
	DECLARE_DYNAMIC(CSimpleException)
public:
	CSimpleException();
	explicit CSimpleException(BOOL bAutoDelete);

	BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

protected:
	virtual LPCTSTR GetMessageText() const = 0;
};

class ZIZ_API CMemoryException : public CSimpleException
{
	DECLARE_DYNAMIC(CMemoryException)
public:
	CMemoryException();
	explicit CMemoryException(BOOL bAutoDelete);

protected:
	LPCTSTR GetMessageText() const override;
};

class ZIZ_API CNotSupportedException : public CSimpleException
{
	DECLARE_DYNAMIC(CNotSupportedException)
public:
	CNotSupportedException();
	explicit CNotSupportedException(BOOL bAutoDelete);

protected:
	LPCTSTR GetMessageText() const override;
};

class ZIZ_API CInvalidArgException : public CSimpleException
{
	DECLARE_DYNAMIC(CInvalidArgException)
public:
	CInvalidArgException();
	explicit CInvalidArgException(BOOL bAutoDelete);

protected:
	LPCTSTR GetMessageText() const override;
};

class ZIZ_API CResourceException : public CSimpleException
{
	DECLARE_DYNAMIC(CResourceException)
public:
	CResourceException();
	explicit CResourceException(BOOL bAutoDelete);

protected:
	LPCTSTR GetMessageText() const override;
};

// The memory exception is one shared object (raising it must not allocate);
// the others are allocated and freed by the catcher's Delete().
[[noreturn]] ZIZ_API void AFXAPI AfxThrowMemoryException();
[[noreturn]] ZIZ_API void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] ZIZ_API void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] ZIZ_API void AFXAPI AfxThrowResourceException();

#include "atltypes.h"
#include "afxstr.h"
