// Non-template collections: arrays of object pointers, plain pointers,
// strings and integers.
#pragma once

#include "afxtempl.h"

// Names CArray instantiations for common element types and gives each a runtime class;
// DECLARE_DYNAMIC declares no CreateObject, so they support type checks but not creation by name.
class ZIZ_API CObArray : public CArray<CObject*, CObject*>
{
	DECLARE_DYNAMIC(CObArray)
};

class ZIZ_API CPtrArray : public CArray<void*, void*>
{
	DECLARE_DYNAMIC(CPtrArray)
};

// Arguments are const references, so passing an existing CString makes no extra copy.
class ZIZ_API CStringArray : public CArray<CString, const CString&>
{
	DECLARE_DYNAMIC(CStringArray)
};

class ZIZ_API CDWordArray : public CArray<DWORD, DWORD>
{
	DECLARE_DYNAMIC(CDWordArray)
};

class ZIZ_API CUIntArray : public CArray<UINT, UINT>
{
	DECLARE_DYNAMIC(CUIntArray)
};

class ZIZ_API CWordArray : public CArray<WORD, WORD>
{
	DECLARE_DYNAMIC(CWordArray)
};

class ZIZ_API CByteArray : public CArray<BYTE, BYTE>
{
	DECLARE_DYNAMIC(CByteArray)
};
