// Collection templates: CArray and the typed pointer array.
#pragma once

#include <climits>
#include <new>
#include <utility>

#include "afx.h"

// A growable array of TYPE passed as ARG_TYPE. Elements are value-initialised
// when the array grows. Access outside [0, GetSize()) raises
// CInvalidArgException; failing to allocate raises CMemoryException.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
	CArray() = default;
	~CArray() override { DestroyAll(); }

	INT_PTR GetSize() const noexcept { return m_nSize; }
	INT_PTR GetCount() const noexcept { return m_nSize; }
	BOOL IsEmpty() const noexcept { return m_nSize == 0; }
	INT_PTR GetUpperBound() const noexcept { return m_nSize - 1; }

	// nGrowBy >= 0 also sets how many elements each reallocation adds. With
	// 0 (the default) the array chooses: half its size again, at least 4
	// elements, so that adding n elements one by one moves each element only
	// a few times on average. A positive grow-by is kept as given.
	void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
	void FreeExtra();
	void RemoveAll() { SetSize(0, -1); }

	const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
	TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
	void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
	const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
	TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
	const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
	TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

	const TYPE* GetData() const noexcept { return m_pData; }
	TYPE* GetData() noexcept { return m_pData; }

	// Grows the array when nIndex is past the end; a negative index raises
	// CInvalidArgException.
	void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
	INT_PTR Add(ARG_TYPE newElement);
	// Returns the index of the first appended element. Appending an array to
	// itself raises CInvalidArgException.
	INT_PTR Append(const CArray& src);
	void Copy(const CArray& src);

	void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
	void InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
	void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

protected:
	TYPE* m_pData = nullptr;
	INT_PTR m_nSize = 0;
	INT_PTR m_nMaxSize = 0;
	INT_PTR m_nGrowBy = 0;

private:
	// The most elements one block holds.
	static constexpr INT_PTR kMaxElements = static_cast<INT_PTR>(INT_MAX / sizeof(TYPE));

	INT_PTR CheckIndex(INT_PTR nIndex) const
	{
		if (nIndex < 0 || nIndex >= m_nSize)
			AfxThrowInvalidArgException();
		return nIndex;
	}
	static TYPE* Allocate(INT_PTR nCount);
	void Reallocate(INT_PTR nNewMax);
	void DestroyAll() noexcept;
};

template <class TYPE, class ARG_TYPE>
TYPE* CArray<TYPE, ARG_TYPE>::Allocate(INT_PTR nCount)
{
	if (nCount > kMaxElements)
		AfxThrowMemoryException();
	void* pBlock = ::operator new(static_cast<std::size_t>(nCount) * sizeof(TYPE), std::nothrow);
	if (pBlock == nullptr)
		AfxThrowMemoryException();
	return static_cast<TYPE*>(pBlock);
}

// Moves the elements into a block of nNewMax slots (nNewMax >= m_nSize).
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
	TYPE* pNewData = nNewMax > 0 ? Allocate(nNewMax) : nullptr;
	for (INT_PTR i = 0; i < m_nSize; ++i)
	{
		::new (static_cast<void*>(pNewData + i)) TYPE(std::move(m_pData[i]));
		m_pData[i].~TYPE();
	}
	::operator delete(m_pData);
	m_pData = pNewData;
	m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::DestroyAll() noexcept
{
	for (INT_PTR i = 0; i < m_nSize; ++i)
		m_pData[i].~TYPE();
	::operator delete(m_pData);
	m_pData = nullptr;
	m_nSize = 0;
	m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
	if (nNewSize < 0)
		AfxThrowInvalidArgException();
	if (nGrowBy >= 0)
		m_nGrowBy = nGrowBy;

	if (nNewSize == 0)
	{
		DestroyAll();
		return;
	}
	if (nNewSize > m_nMaxSize)
	{
		INT_PTR nStep = m_nGrowBy;
		if (nStep == 0)
			nStep = m_nSize / 2 < 4 ? 4 : m_nSize / 2;
		INT_PTR nNewMax = m_nMaxSize + nStep;
		if (nNewMax < nNewSize)
			nNewMax = nNewSize;
		// Near the largest block the step must not refuse a size that fits.
		if (nNewMax > kMaxElements && nNewSize <= kMaxElements)
			nNewMax = kMaxElements;
		Reallocate(nNewMax);
	}
	for (INT_PTR i = m_nSize; i < nNewSize; ++i)
		::new (static_cast<void*>(m_pData + i)) TYPE();
	for (INT_PTR i = nNewSize; i < m_nSize; ++i)
		m_pData[i].~TYPE();
	m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
	if (m_nSize != m_nMaxSize)
		Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
	if (nIndex < 0)
		AfxThrowInvalidArgException();
	// newElement may refer into this array; keep a copy across the growth.
	TYPE copy(newElement);
	if (nIndex >= m_nSize)
		SetSize(nIndex + 1, -1);
	m_pData[nIndex] = std::move(copy);
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
	INT_PTR nIndex = m_nSize;
	SetAtGrow(nIndex, newElement);
	return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
	if (this == &src)
		AfxThrowInvalidArgException();
	INT_PTR nOldSize = m_nSize;
	SetSize(m_nSize + src.m_nSize);
	for (INT_PTR i = 0; i < src.m_nSize; ++i)
		m_pData[nOldSize + i] = src.m_pData[i];
	return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
	if (this == &src)
		return;
	SetSize(src.m_nSize);
	for (INT_PTR i = 0; i < src.m_nSize; ++i)
		m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
	if (nIndex < 0 || nCount <= 0)
		AfxThrowInvalidArgException();
	TYPE copy(newElement);
	if (nIndex >= m_nSize)
	{
		// Inserting past the end grows the array up to the new elements.
		SetSize(nIndex + nCount, -1);
	}
	else
	{
		INT_PTR nOldSize = m_nSize;
		SetSize(m_nSize + nCount, -1);
		for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
			m_pData[i + nCount] = std::move(m_pData[i]);
	}
	for (INT_PTR i = 0; i < nCount; ++i)
		m_pData[nIndex + i] = copy;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
{
	if (pNewArray == nullptr || nStartIndex < 0)
		AfxThrowInvalidArgException();
	if (pNewArray->GetSize() == 0)
		return;
	if (pNewArray == this)
	{
		CArray copy;
		copy.Copy(*this);
		InsertAt(nStartIndex, &copy);
		return;
	}
	InsertAt(nStartIndex, pNewArray->GetAt(0), pNewArray->GetSize());
	for (INT_PTR i = 1; i < pNewArray->GetSize(); ++i)
		m_pData[nStartIndex + i] = pNewArray->m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
	if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex)
		AfxThrowInvalidArgException();
	for (INT_PTR i = nIndex; i + nCount < m_nSize; ++i)
		m_pData[i] = std::move(m_pData[i + nCount]);
	for (INT_PTR i = m_nSize - nCount; i < m_nSize; ++i)
		m_pData[i].~TYPE();
	m_nSize -= nCount;
}

// An array of TYPE pointers stored in a pointer array BASE_CLASS
// (CObArray or CPtrArray), with typed access.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
public:
	TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
	TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
	void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
	void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
	INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
	INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
	void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
	void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
	{
		BASE_CLASS::InsertAt(nIndex, newElement, nCount);
	}
	void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
	TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
	TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};
