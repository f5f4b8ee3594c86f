// CString: a narrow string in the process's ANSI code page.
//
// Lengths and positions count bytes; the stored byte count is the length, so
// embedded NULs are kept. A length is an int: an operation that would make
// the string longer than INT_MAX bytes (appending, inserting, replacing,
// formatting, assigning or constructing from longer text) raises
// CMemoryException and leaves the string as it was. Searches, case changes
// and trimming go by characters of the ANSI page: in pages 936 and 54936 the
// later bytes of a double- or four-byte character are never taken for '\',
// '/', '.' or a letter.
#pragma once

#include <climits>
#include <cstddef>
#include <new>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <windows.h>

[[noreturn]] ZIZ_API void AfxThrowMemoryException();

namespace ziz
{
// The standard allocator, except that running out of memory raises the
// class library's CMemoryException.
template <class T>
struct CAfxAllocator
{
	using value_type = T;
	CAfxAllocator() noexcept = default;
	template <class U>
	CAfxAllocator(const CAfxAllocator<U>&) noexcept
	{
	}
	T* allocate(std::size_t nCount)
	{
		void* pBlock = ::operator new(nCount * sizeof(T), std::nothrow);
		if (pBlock == nullptr)
			AfxThrowMemoryException();
		return static_cast<T*>(pBlock);
	}
	void deallocate(T* p, std::size_t) noexcept { ::operator delete(p); }
	friend bool operator==(const CAfxAllocator&, const CAfxAllocator&) noexcept { return true; }
};
} // namespace ziz

class ZIZ_API CString
{
public:
	CString() = default;
	CString(const CString& stringSrc) = default;
	CString(CString&& stringSrc) noexcept = default;
	// NULL gives the empty string; a value made by MAKEINTRESOURCE loads
	// that string resource.
	CString(LPCSTR lpsz);
	CString(LPCSTR lpch, int nLength);
	CString(const unsigned char* psz);
	// Converted from wide characters to the ANSI page.
	CString(LPCWSTR lpsz);
	CString(char ch, int nRepeat = 1);
	explicit CString(std::string_view str);
	~CString() = default;

	CString& operator=(const CString& stringSrc) = default;
	CString& operator=(CString&& stringSrc) noexcept = default;
	CString& operator=(LPCSTR lpsz);
	CString& operator=(LPCWSTR lpsz);
	CString& operator=(char ch);

	int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
	BOOL IsEmpty() const noexcept { return m_str.empty(); }
	void Empty() noexcept { m_str.clear(); }

	// Index GetLength() gives the terminating NUL; outside [0, GetLength()]
	// raises CInvalidArgException.
	char GetAt(int nIndex) const;
	// Any integer index (INT_PTR loop counters included) without the
	// ambiguity against subscripting the LPCTSTR conversion.
	// Written without concepts so that hosts on C++17 read the header too.
	template <class INDEX, std::enable_if_t<std::is_integral_v<INDEX>, int> = 0>
	char operator[](INDEX nIndex) const
	{
		return GetAt(IsIntIndex(nIndex) ? static_cast<int>(nIndex) : -1);
	}
	// Index outside [0, GetLength()) raises CInvalidArgException.
	void SetAt(int nIndex, char ch);

	operator LPCTSTR() const noexcept { return m_str.c_str(); }
	LPCTSTR GetString() const noexcept { return m_str.c_str(); }

	// Byte position of the first match at or after the character at nStart,
	// -1 if none (or nStart is outside the string).
	int Find(char ch, int nStart = 0) const;
	int Find(LPCSTR lpszSub, int nStart = 0) const;
	int FindOneOf(LPCSTR lpszCharSet) const;
	// Byte position of the last character equal to ch, -1 if none.
	int ReverseFind(char ch) const;

	// Counts are clamped to the string as the class library does: negative
	// counts give empty results, counts past the end stop at the end.
	CString Left(int nCount) const;
	CString Right(int nCount) const;
	CString Mid(int nFirst) const;
	CString Mid(int nFirst, int nCount) const;

	// Byte-wise comparison of the stored bytes as unsigned values.
	int Compare(LPCSTR lpsz) const;
	int Compare(const CString& str) const;
	// Ignores the case of ASCII letters.
	int CompareNoCase(LPCSTR lpsz) const;

	CString& operator+=(const CString& str);
	CString& operator+=(LPCSTR lpsz);
	CString& operator+=(char ch);

	void Format(LPCSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
	void FormatV(LPCSTR lpszFormat, va_list args) __attribute__((format(printf, 2, 0)));
	void AppendFormat(LPCSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
	void AppendFormatV(LPCSTR lpszFormat, va_list args) __attribute__((format(printf, 2, 0)));

	// A writable buffer of at least nMinBufLength bytes (plus a terminator)
	// holding the current text; ReleaseBuffer(-1) takes the length up to the
	// first NUL, ReleaseBuffer(n) takes n bytes.
	LPSTR GetBuffer(int nMinBufLength);
	LPSTR GetBuffer();
	LPSTR GetBufferSetLength(int nNewLength);
	void ReleaseBuffer(int nNewLength = -1);
	void ReleaseBufferSetLength(int nNewLength);
	void Preallocate(int nLength);
	void FreeExtra();

	// ASCII letters only, by character.
	CString& MakeUpper();
	CString& MakeLower();

	// Whitespace is space, tab, CR, LF, VT and FF.
	CString& Trim();
	CString& Trim(char chTarget);
	CString& Trim(LPCSTR lpszTargets);
	CString& TrimLeft();
	CString& TrimLeft(char chTarget);
	CString& TrimLeft(LPCSTR lpszTargets);
	CString& TrimRight();
	CString& TrimRight(char chTarget);
	CString& TrimRight(LPCSTR lpszTargets);

	// Return the number of replacements / removals.
	int Replace(char chOld, char chNew);
	int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
	int Remove(char chRemove);
	// Return the new length. Positions are clamped to the string.
	int Insert(int nIndex, char ch);
	int Insert(int nIndex, LPCSTR psz);
	int Delete(int nIndex, int nCount = 1);

	// Loads a string resource of the current resource module; FALSE (and
	// the string unchanged) when there is none.
	BOOL LoadString(UINT nID);

	// The stored bytes.
	std::string_view View() const noexcept { return m_str; }

	friend ZIZ_API CString operator+(const CString& str1, const CString& str2);
	friend ZIZ_API CString operator+(const CString& str, LPCSTR lpsz);
	friend ZIZ_API CString operator+(LPCSTR lpsz, const CString& str);
	friend ZIZ_API CString operator+(const CString& str, char ch);
	friend ZIZ_API CString operator+(char ch, const CString& str);

	// Every comparison spelled out, both operand orders, so that C++17 and
	// C++20 hosts get the same set (no rewritten or synthesised operators).
	friend bool operator==(const CString& str1, const CString& str2) noexcept { return str1.m_str == str2.m_str; }
	friend bool operator==(const CString& str1, LPCSTR lpsz2) noexcept { return str1.Compare(lpsz2) == 0; }
	friend bool operator==(LPCSTR lpsz1, const CString& str2) noexcept { return str2.Compare(lpsz1) == 0; }
	friend bool operator!=(const CString& str1, const CString& str2) noexcept { return !(str1 == str2); }
	friend bool operator!=(const CString& str1, LPCSTR lpsz2) noexcept { return !(str1 == lpsz2); }
	friend bool operator!=(LPCSTR lpsz1, const CString& str2) noexcept { return !(lpsz1 == str2); }
	friend bool operator<(const CString& str1, const CString& str2) noexcept { return str1.Compare(str2) < 0; }
	friend bool operator<(const CString& str1, LPCSTR lpsz2) noexcept { return str1.Compare(lpsz2) < 0; }
	friend bool operator<(LPCSTR lpsz1, const CString& str2) noexcept { return str2.Compare(lpsz1) > 0; }
	friend bool operator>(const CString& str1, const CString& str2) noexcept { return str2 < str1; }
	friend bool operator>(const CString& str1, LPCSTR lpsz2) noexcept { return lpsz2 < str1; }
	friend bool operator>(LPCSTR lpsz1, const CString& str2) noexcept { return str2 < lpsz1; }
	friend bool operator<=(const CString& str1, const CString& str2) noexcept { return !(str2 < str1); }
	friend bool operator<=(const CString& str1, LPCSTR lpsz2) noexcept { return !(lpsz2 < str1); }
	friend bool operator<=(LPCSTR lpsz1, const CString& str2) noexcept { return !(str2 < lpsz1); }
	friend bool operator>=(const CString& str1, const CString& str2) noexcept { return !(str1 < str2); }
	friend bool operator>=(const CString& str1, LPCSTR lpsz2) noexcept { return !(str1 < lpsz2); }
	friend bool operator>=(LPCSTR lpsz1, const CString& str2) noexcept { return !(lpsz1 < str2); }

private:
	// Whether an index of any integer type has a value an int holds.
	template <class INDEX>
	static constexpr bool IsIntIndex(INDEX nIndex) noexcept
	{
		if constexpr (std::is_signed_v<INDEX>)
			return static_cast<long long>(nIndex) >= INT_MIN && static_cast<long long>(nIndex) <= INT_MAX;
		else
			return static_cast<unsigned long long>(nIndex) <= static_cast<unsigned long long>(INT_MAX);
	}

	std::basic_string<char, std::char_traits<char>, ziz::CAfxAllocator<char>> m_str;
};

typedef CString CStringA;

namespace ziz
{
// Where CString::LoadString finds its texts; the resource layer installs one.
// The loader fills strText in the ANSI page and returns FALSE when the string
// does not exist. Returns the previous loader.
typedef BOOL (*PFN_LOADSTRING)(UINT nID, CString& strText);
ZIZ_API PFN_LOADSTRING SetLoadStringHook(PFN_LOADSTRING pfnLoader);
} // namespace ziz
