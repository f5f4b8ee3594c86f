// The exception classes and the functions that raise them.
#include <afx.h>

#include <new>

// Defines exceptions that are thrown as pointers and released by whoever catches them, through
// Delete. The m_bAutoDelete flag set at construction decides whether Delete frees the object. The
// simple exceptions differ in the text from GetMessageText, which CSimpleException copies out in
// GetErrorMessage. The AfxThrow functions allocate a new object each time, except for the memory
// exception, which is one static object.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)

CException::CException()
    : m_bAutoDelete(TRUE)
{
}
CException::CException(BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete)
{
}
CException::~CException() = default;

// The pointer must not be used after this call, whether or not the object was freed. With the flag
// FALSE nothing happens, which keeps the static memory exception alive for the next throw.
void CException::Delete()
{
	if (m_bAutoDelete)
		delete this;
}

// The base class has no text to give: it returns FALSE but still leaves an empty string and a zero
// help context.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
	if (lpszError != nullptr && nMaxError > 0)
		*lpszError = '\0';
	if (pnHelpContext != nullptr)
		*pnHelpContext = 0;
	return FALSE;
}

CSimpleException::CSimpleException() = default;
CSimpleException::CSimpleException(BOOL bAutoDelete)
    : CException(bAutoDelete)
{
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
	if (pnHelpContext != nullptr)
		*pnHelpContext = 0;
	if (lpszError == nullptr || nMaxError == 0)
		return FALSE;
	// nMaxError counts the terminator: with 5, "Not enough memory." is cut to "Not " and a closing
	// zero.
	lstrcpynA(lpszError, GetMessageText(), static_cast<int>(nMaxError));
	return TRUE;
}

CMemoryException::CMemoryException() = default;
CMemoryException::CMemoryException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete)
{
}
LPCTSTR CMemoryException::GetMessageText() const
{
	return "Not enough memory.";
}

CNotSupportedException::CNotSupportedException() = default;
CNotSupportedException::CNotSupportedException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete)
{
}
LPCTSTR CNotSupportedException::GetMessageText() const
{
	return "The operation is not supported.";
}

CInvalidArgException::CInvalidArgException() = default;
CInvalidArgException::CInvalidArgException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete)
{
}
LPCTSTR CInvalidArgException::GetMessageText() const
{
	return "An argument is invalid or out of range.";
}

CResourceException::CResourceException() = default;
CResourceException::CResourceException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete)
{
}
LPCTSTR CResourceException::GetMessageText() const
{
	return "A resource could not be found or loaded.";
}

void AFXAPI AfxThrowMemoryException()
{
	// Shared and never freed: raising it must not need memory.
	static CMemoryException s_memoryException(FALSE);
	throw &s_memoryException;
}

namespace
{
template <class EXCEPTION>
[[noreturn]] void ThrowNew()
{
	// The nothrow form gives null instead of raising, so a shortage here turns into the shared
	// CMemoryException. The thrown pointer keeps the exact type EXCEPTION*, which lets handlers
	// catch it by its own class or a base.
	EXCEPTION* pException = new (std::nothrow) EXCEPTION;
	if (pException == nullptr)
		AfxThrowMemoryException();
	throw pException;
}
} // namespace

void AFXAPI AfxThrowInvalidArgException()
{
	ThrowNew<CInvalidArgException>();
}

void AFXAPI AfxThrowNotSupportedException()
{
	ThrowNew<CNotSupportedException>();
}

void AFXAPI AfxThrowResourceException()
{
	ThrowNew<CResourceException>();
}
