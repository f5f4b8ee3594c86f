// CString: storage, searches by character of the ANSI page, editing and
// formatting.
#include <afx.h>
#include <ziz/codepage.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace
{

// Keeps text as bytes in m_str and reads them as characters of the current ANSI page. Searches,
// trimming and replacing step from one character to the next with CharSize, so the second byte of
// a double-byte character is not mistaken for a character of its own. Indexes, counts and lengths
// are in bytes throughout. Operations that lengthen the text by appending or inserting call
// CheckGrowth first, because lengths are handed out as int. This hook is the one piece of state
// shared by all strings; LoadString calls it to fetch resource text.
std::atomic<ziz::PFN_LOADSTRING> g_pfnLoadString{nullptr};

// A value made by MAKEINTRESOURCE rather than a pointer to text.
bool IsIntResource(LPCSTR lpsz)
{
	// Only values up to 0xFFFF pass, as in MAKEINTRESOURCE(100). Null passes too, so callers must
	// test for it first.
	return (reinterpret_cast<std::uintptr_t>(lpsz) >> 16) == 0;
}

bool IsWhitespace(char ch)
{
	return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// True when the character chr (one whole character) is one of the
// characters of strSet.
bool IsCharIn(std::string_view chr, std::string_view strSet, UINT nPage)
{
	for (std::size_t nPos = 0; nPos < strSet.size();)
	{
		const std::size_t nSize = ziz::CharSize(strSet, nPos, nPage);
		// Compares whole characters, so a single-byte chr does not match one half of a double-byte
		// character in the set.
		if (strSet.substr(nPos, nSize) == chr)
			return true;
		nPos += nSize;
	}
	return false;
}

// A null pointer becomes an empty view, which is how the callers come to treat null as an empty
// string.
std::string_view ViewOf(LPCSTR lpsz)
{
	return lpsz != nullptr ? std::string_view(lpsz) : std::string_view();
}

// Text being built for a CString: running out of memory raises
// CMemoryException, as for the string itself.
using CBuildString = std::basic_string<char, std::char_traits<char>, ziz::CAfxAllocator<char>>;

// A length is an int: a string of nLength bytes that would grow by nAdd
// more past INT_MAX raises CMemoryException before anything is changed.
void CheckGrowth(std::size_t nLength, std::size_t nAdd)
{
	constexpr std::size_t nMax = INT_MAX;
	// Subtracts instead of adding so that the test itself cannot overflow; the first condition
	// keeps nMax - nLength from wrapping. With nLength at INT_MAX - 10, adding 10 passes and
	// adding 11 raises.
	if (nLength > nMax || nAdd > nMax - nLength)
		AfxThrowMemoryException();
}

} // namespace

namespace ziz
{
// Returns the previous loader so that the caller can put it back. Passing null makes LoadString
// return FALSE.
PFN_LOADSTRING SetLoadStringHook(PFN_LOADSTRING pfnLoader)
{
	return g_pfnLoadString.exchange(pfnLoader);
}
} // namespace ziz

CString::CString(LPCSTR lpsz)
{
	if (lpsz == nullptr)
		return;
	// A small integer in place of a pointer is a string ID and must not be read as text. If
	// loading fails, the string stays empty.
	if (IsIntResource(lpsz))
		LoadString(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpsz)));
	else
		*this = lpsz;
}

CString::CString(LPCSTR lpch, int nLength)
{
	// A null pointer is accepted only with length 0, which gives an empty string.
	if (nLength < 0 || (lpch == nullptr && nLength > 0))
		AfxThrowInvalidArgException();
	if (nLength > 0)
		m_str.assign(lpch, static_cast<std::size_t>(nLength));
}

CString::CString(const unsigned char* psz)
    : CString(reinterpret_cast<LPCSTR>(psz))
{
}

CString::CString(LPCWSTR lpsz)
{
	*this = lpsz;
}

CString::CString(char ch, int nRepeat)
{
	if (nRepeat > 0)
		m_str.assign(static_cast<std::size_t>(nRepeat), ch);
}

CString::CString(std::string_view str)
{
	CheckGrowth(0, str.size());
	m_str = str;
}

CString& CString::operator=(LPCSTR lpsz)
{
	if (lpsz == nullptr)
	{
		m_str.clear();
		return *this;
	}
	const std::string_view str(lpsz);
	CheckGrowth(0, str.size());
	m_str.assign(str.data(), str.size());
	return *this;
}

CString& CString::operator=(LPCWSTR lpsz)
{
	// Cleared first, so null, empty or unconvertible input leaves an empty string.
	m_str.clear();
	if (lpsz == nullptr || *lpsz == L'\0')
		return *this;
	const int nWide = static_cast<int>(std::wcslen(lpsz));
	// The first call only measures and the second writes. nWide leaves out the terminator, so
	// nBytes does too, and m_str ends up exactly as long as the text.
	const int nBytes = WideCharToMultiByte(CP_ACP, 0, lpsz, nWide, nullptr, 0, nullptr, nullptr);
	if (nBytes > 0)
	{
		m_str.resize(static_cast<std::size_t>(nBytes));
		WideCharToMultiByte(CP_ACP, 0, lpsz, nWide, m_str.data(), nBytes, nullptr, nullptr);
	}
	return *this;
}

CString& CString::operator=(char ch)
{
	m_str.assign(1, ch);
	return *this;
}

char CString::GetAt(int nIndex) const
{
	// The index equal to the length is allowed and reads as the terminating zero. SetAt refuses
	// that index, since writing there would damage the terminator.
	if (nIndex < 0 || nIndex > GetLength())
		AfxThrowInvalidArgException();
	return nIndex == GetLength() ? '\0' : m_str[static_cast<std::size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
	if (nIndex < 0 || nIndex >= GetLength())
		AfxThrowInvalidArgException();
	m_str[static_cast<std::size_t>(nIndex)] = ch;
}

int CString::Find(char ch, int nStart) const
{
	if (nStart < 0 || nStart >= GetLength())
		return -1;
	const UINT nPage = GetACP();
	const std::string_view text = View();
	for (std::size_t nPos = static_cast<std::size_t>(nStart); nPos < text.size();)
	{
		const std::size_t nSize = ziz::CharSize(text, nPos, nPage);
		// The size test matters: in code page 932 the second byte of a character can equal a
		// backslash, and that must not count as a match. nStart is taken as the start of a
		// character.
		if (nSize == 1 && text[nPos] == ch)
			return static_cast<int>(nPos);
		nPos += nSize;
	}
	return -1;
}

int CString::Find(LPCSTR lpszSub, int nStart) const
{
	if (lpszSub == nullptr || nStart < 0 || nStart > GetLength())
		return -1;
	const UINT nPage = GetACP();
	const std::string_view text = View();
	const std::string_view sub(lpszSub);
	// Matches start on character boundaries only.
	for (std::size_t nPos = static_cast<std::size_t>(nStart);;)
	{
		// Tested before the end check, so an empty lpszSub is found at nStart even when nStart
		// equals the length.
		if (text.substr(nPos, sub.size()) == sub)
			return static_cast<int>(nPos);
		if (nPos >= text.size())
			return -1;
		nPos += ziz::CharSize(text, nPos, nPage);
	}
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
	const UINT nPage = GetACP();
	const std::string_view text = View();
	const std::string_view charSet = ViewOf(lpszCharSet);
	for (std::size_t nPos = 0; nPos < text.size();)
	{
		const std::size_t nSize = ziz::CharSize(text, nPos, nPage);
		if (IsCharIn(text.substr(nPos, nSize), charSet, nPage))
			return static_cast<int>(nPos);
		nPos += nSize;
	}
	return -1;
}

int CString::ReverseFind(char ch) const
{
	const std::size_t nPos = ziz::ReverseFindChar(View(), ch, GetACP());
	return nPos == std::string_view::npos ? -1 : static_cast<int>(nPos);
}

CString CString::Left(int nCount) const
{
	if (nCount < 0)
		nCount = 0;
	if (nCount >= GetLength())
		return *this;
	return CString(View().substr(0, static_cast<std::size_t>(nCount)));
}

CString CString::Right(int nCount) const
{
	if (nCount < 0)
		nCount = 0;
	if (nCount >= GetLength())
		return *this;
	// Counts bytes from the end: Right(2) of "abcde" starts at 5 - 2 = 3 and gives "de".
	return CString(View().substr(static_cast<std::size_t>(GetLength() - nCount)));
}

CString CString::Mid(int nFirst) const
{
	// A negative nFirst is counted as 0 here as well, otherwise the subtraction would lengthen the
	// count.
	return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst));
}

CString CString::Mid(int nFirst, int nCount) const
{
	if (nFirst < 0)
		nFirst = 0;
	if (nCount < 0)
		nCount = 0;
	const int nLength = GetLength();
	if (nFirst >= nLength)
		return CString();
	// Compared by subtraction, because nFirst + nCount could overflow an int. Mid(3, 10) of
	// "abcde" is cut to 5 - 3 = 2 bytes, "de".
	if (nCount > nLength - nFirst)
		nCount = nLength - nFirst;
	return CString(View().substr(static_cast<std::size_t>(nFirst), static_cast<std::size_t>(nCount)));
}

int CString::Compare(LPCSTR lpsz) const
{
	const int nResult = View().compare(ViewOf(lpsz));
	// Reduces the result to -1, 0 or 1, since compare promises only the sign. Bytes compare as
	// unsigned values, so 0x80 and above sort after ASCII.
	return nResult < 0 ? -1 : (nResult > 0 ? 1 : 0);
}

int CString::Compare(const CString& str) const
{
	const int nResult = View().compare(str.View());
	return nResult < 0 ? -1 : (nResult > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCSTR lpsz) const
{
	// Works on copies because MakeLower changes its string. Only A to Z are folded, so other
	// letters still compare by their exact bytes.
	CString str1(*this), str2(lpsz);
	return str1.MakeLower().Compare(str2.MakeLower());
}

CString& CString::operator+=(const CString& str)
{
	CheckGrowth(m_str.size(), str.m_str.size());
	m_str += str.m_str;
	return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
	const std::string_view str = ViewOf(lpsz);
	CheckGrowth(m_str.size(), str.size());
	m_str.append(str.data(), str.size());
	return *this;
}

CString& CString::operator+=(char ch)
{
	CheckGrowth(m_str.size(), 1);
	m_str += ch;
	return *this;
}

CString operator+(const CString& str1, const CString& str2)
{
	CString result(str1);
	return result += str2;
}

CString operator+(const CString& str, LPCSTR lpsz)
{
	CString result(str);
	return result += lpsz;
}

CString operator+(LPCSTR lpsz, const CString& str)
{
	CString result(ViewOf(lpsz));
	return result += str;
}

CString operator+(const CString& str, char ch)
{
	CString result(str);
	return result += ch;
}

CString operator+(char ch, const CString& str)
{
	CString result(ch);
	return result += str;
}

void CString::Format(LPCSTR lpszFormat, ...)
{
	va_list args;
	va_start(args, lpszFormat);
	FormatV(lpszFormat, args);
	va_end(args);
}

void CString::FormatV(LPCSTR lpszFormat, va_list args)
{
	// The old text is gone before formatting starts, so a conversion that fails leaves an empty
	// string here.
	Empty();
	AppendFormatV(lpszFormat, args);
}

void CString::AppendFormat(LPCSTR lpszFormat, ...)
{
	va_list args;
	va_start(args, lpszFormat);
	AppendFormatV(lpszFormat, args);
	va_end(args);
}

void CString::AppendFormatV(LPCSTR lpszFormat, va_list args)
{
	if (lpszFormat == nullptr)
		AfxThrowInvalidArgException();
	// Most texts are short numbers: format once into a stack buffer and
	// format again into the string only when the text does not fit.
	char szShort[256];
	// Formatting uses up a va_list, so the first pass takes a copy and args stays fresh for a
	// second pass.
	va_list argsCopy;
	va_copy(argsCopy, args);
	const int nLength = std::vsnprintf(szShort, sizeof(szShort), lpszFormat, argsCopy);
	va_end(argsCopy);
	// A conversion the C library cannot perform leaves the text as it was.
	if (nLength <= 0)
		return;
	CheckGrowth(m_str.size(), static_cast<std::size_t>(nLength));
	// nLength leaves out the terminator, so 255 bytes still fit the 256-byte buffer, while 256
	// bytes need the second pass.
	if (static_cast<std::size_t>(nLength) < sizeof(szShort))
	{
		m_str.append(szShort, static_cast<std::size_t>(nLength));
		return;
	}
	const std::size_t nOld = m_str.size();
	m_str.resize(nOld + static_cast<std::size_t>(nLength));
	// The size passed includes the terminator, which lands on the zero that m_str already keeps
	// behind its last byte.
	std::vsnprintf(m_str.data() + nOld, static_cast<std::size_t>(nLength) + 1, lpszFormat, args);
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
	if (nMinBufLength < 0)
		AfxThrowInvalidArgException();
	// Only grows, and fills the new bytes with zeros. After GetBuffer(10) on "abc" the string is
	// 10 bytes long until ReleaseBuffer cuts it back to the text the caller wrote.
	if (static_cast<std::size_t>(nMinBufLength) > m_str.size())
		m_str.resize(static_cast<std::size_t>(nMinBufLength));
	return m_str.data();
}

LPSTR CString::GetBuffer()
{
	return GetBuffer(0);
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
	LPSTR pBuffer = GetBuffer(nNewLength);
	// GetBuffer has already grown the string if needed, so this can only shorten it or leave it
	// alone, and pBuffer stays valid.
	m_str.resize(static_cast<std::size_t>(nNewLength));
	return pBuffer;
}

void CString::ReleaseBuffer(int nNewLength)
{
	// -1 means "up to the first zero". The search is bounded by the size, so a buffer filled to
	// the end without a zero keeps its whole length.
	if (nNewLength == -1)
		nNewLength = static_cast<int>(::strnlen(m_str.data(), m_str.size()));
	ReleaseBufferSetLength(nNewLength);
}

void CString::ReleaseBufferSetLength(int nNewLength)
{
	// A length beyond the buffer is refused, as resize would otherwise extend the text with zeros.
	if (nNewLength < 0 || static_cast<std::size_t>(nNewLength) > m_str.size())
		AfxThrowInvalidArgException();
	m_str.resize(static_cast<std::size_t>(nNewLength));
}

void CString::Preallocate(int nLength)
{
	if (nLength > 0)
		m_str.reserve(static_cast<std::size_t>(nLength));
}

void CString::FreeExtra()
{
	m_str.shrink_to_fit();
}

namespace
{
// Applies fnChange to every single-byte character; the bytes of multibyte
// characters are left alone.
template <class FN>
void ForEachSingleByteChar(std::string_view text, char* pData, FN fnChange)
{
	const UINT nPage = GetACP();
	for (std::size_t nPos = 0; nPos < text.size();)
	{
		const std::size_t nSize = ziz::CharSize(text, nPos, nPage);
		// text and pData are the same storage. Each change swaps one byte for another behind the
		// scan position, so the length stays the same and the positions ahead are unaffected.
		if (nSize == 1)
			pData[nPos] = fnChange(pData[nPos]);
		nPos += nSize;
	}
}
} // namespace

CString& CString::MakeUpper()
{
	// Only a to z change; accented and other letters of the page are left as they are.
	ForEachSingleByteChar(View(), m_str.data(),
	                      [](char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; });
	return *this;
}

CString& CString::MakeLower()
{
	ForEachSingleByteChar(View(), m_str.data(),
	                      [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; });
	return *this;
}

namespace
{
// Byte ranges [nBegin, nEnd) left after dropping leading and trailing
// characters that isTarget accepts.
template <class PRED>
std::pair<std::size_t, std::size_t> TrimRange(std::string_view text, bool bLeft, bool bRight, PRED isTarget)
{
	const UINT nPage = GetACP();
	std::size_t nBegin = 0;
	std::size_t nPos = 0;
	if (bLeft)
	{
		while (nPos < text.size())
		{
			const std::size_t nSize = ziz::CharSize(text, nPos, nPage);
			if (!isTarget(text.substr(nPos, nSize)))
				break;
			nPos += nSize;
		}
		nBegin = nPos;
	}
	if (!bRight)
		return {nBegin, text.size()};
	// The scan runs forward even for the right end, because character boundaries cannot be told
	// reliably when reading double-byte text backwards. nEnd moves past each character that is
	// kept, so it finally marks the last one. For " a b " trimmed on both sides, nBegin is 1 and
	// nEnd goes to 2 and then 4, leaving "a b". If nothing is kept, nEnd equals nBegin and the
	// result is empty.
	std::size_t nEnd = nBegin;
	while (nPos < text.size())
	{
		const std::size_t nSize = ziz::CharSize(text, nPos, nPage);
		if (!isTarget(text.substr(nPos, nSize)))
			nEnd = nPos + nSize;
		nPos += nSize;
	}
	return {nBegin, nEnd};
}

bool IsWhitespaceChar(std::string_view chr)
{
	return chr.size() == 1 && IsWhitespace(chr[0]);
}
} // namespace

// Generates three overloads for each trim: whitespace, one single-byte character, or any character
// of a set. The set is copied first, as it may point into this string; a null or empty set trims
// nothing.
#define ZIZ_TRIM_FUNCTIONS(name, bLeft, bRight)                                                                        \
	CString& CString::name()                                                                                           \
	{                                                                                                                  \
		const auto range = TrimRange(View(), bLeft, bRight, IsWhitespaceChar);                                         \
		m_str = m_str.substr(range.first, range.second - range.first);                                                 \
		return *this;                                                                                                  \
	}                                                                                                                  \
	CString& CString::name(char chTarget)                                                                              \
	{                                                                                                                  \
		const auto range = TrimRange(View(), bLeft, bRight, [chTarget](std::string_view chr) {                         \
			return chr.size() == 1 && chr[0] == chTarget;                                                              \
		});                                                                                                            \
		m_str = m_str.substr(range.first, range.second - range.first);                                                 \
		return *this;                                                                                                  \
	}                                                                                                                  \
	CString& CString::name(LPCSTR lpszTargets)                                                                         \
	{                                                                                                                  \
		const std::string strTargets(ViewOf(lpszTargets));                                                             \
		const UINT nPage = GetACP();                                                                                   \
		const auto range =                                                                                             \
		    TrimRange(View(), bLeft, bRight, [&](std::string_view chr) { return IsCharIn(chr, strTargets, nPage); });  \
		m_str = m_str.substr(range.first, range.second - range.first);                                                 \
		return *this;                                                                                                  \
	}

ZIZ_TRIM_FUNCTIONS(Trim, true, true)
ZIZ_TRIM_FUNCTIONS(TrimLeft, true, false)
ZIZ_TRIM_FUNCTIONS(TrimRight, false, true)
#undef ZIZ_TRIM_FUNCTIONS

int CString::Replace(char chOld, char chNew)
{
	int nCount = 0;
	ForEachSingleByteChar(View(), m_str.data(), [&](char ch) {
		if (ch != chOld)
			return ch;
		++nCount;
		return chNew;
	});
	// Counts the matches, including those where chNew equals chOld.
	return nCount;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
	// Copies first: either argument may point into this string.
	const std::string strOld(ViewOf(lpszOld));
	const std::string strNew(ViewOf(lpszNew));
	// An empty search text would match without moving nPos forward, and the loop would not end.
	if (strOld.empty())
		return 0;
	const UINT nPage = GetACP();
	const std::string_view text = View();
	CBuildString strResult;
	int nCount = 0;
	for (std::size_t nPos = 0; nPos < text.size();)
	{
		// Matches are tried only at character starts and do not overlap, and replaced text is not
		// searched again. Replacing "aa" with "b" in "aaa" matches once at 0, then copies the last
		// "a", giving "ba" and a count of 1.
		if (text.substr(nPos, strOld.size()) == strOld)
		{
			CheckGrowth(strResult.size(), strNew.size());
			strResult += strNew;
			nPos += strOld.size();
			++nCount;
		}
		else
		{
			const std::size_t nSize = ziz::CharSize(text, nPos, nPage);
			CheckGrowth(strResult.size(), nSize);
			strResult.append(text.substr(nPos, nSize));
			nPos += nSize;
		}
	}
	// text is a view of m_str, so m_str may change only after the loop. Without a match it is not
	// touched at all.
	if (nCount > 0)
		m_str.assign(strResult.data(), strResult.size());
	return nCount;
}

int CString::Remove(char chRemove)
{
	const UINT nPage = GetACP();
	const std::string_view text = View();
	// Needs no CheckGrowth, since the result cannot be longer than the string it is copied from.
	CBuildString strResult;
	int nCount = 0;
	for (std::size_t nPos = 0; nPos < text.size();)
	{
		const std::size_t nSize = ziz::CharSize(text, nPos, nPage);
		if (nSize == 1 && text[nPos] == chRemove)
			++nCount;
		else
			strResult.append(text.substr(nPos, nSize));
		nPos += nSize;
	}
	if (nCount > 0)
		m_str.assign(strResult.data(), strResult.size());
	return nCount;
}

int CString::Insert(int nIndex, char ch)
{
	const char sz[2] = {ch, '\0'};
	// The explicit length of 1 lets a zero byte be inserted like any other character.
	const std::string_view chr(sz, 1);
	nIndex = nIndex < 0 ? 0 : (nIndex > GetLength() ? GetLength() : nIndex);
	CheckGrowth(m_str.size(), chr.size());
	m_str.insert(static_cast<std::size_t>(nIndex), chr.data(), chr.size());
	return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz)
{
	// Copied first, because psz may point into the string that is about to move its bytes.
	const std::string strInsert(ViewOf(psz));
	// An index out of range is moved to the nearer end: on "abc", -1 inserts at the front and 99
	// appends.
	nIndex = nIndex < 0 ? 0 : (nIndex > GetLength() ? GetLength() : nIndex);
	CheckGrowth(m_str.size(), strInsert.size());
	m_str.insert(static_cast<std::size_t>(nIndex), strInsert.data(), strInsert.size());
	return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
	if (nIndex < 0)
		nIndex = 0;
	if (nCount < 0)
		nCount = 0;
	const int nLength = GetLength();
	if (nIndex < nLength && nCount > 0)
	{
		// Delete(3, 10) on "abcde" removes 5 - 3 = 2 bytes and returns the new length, 3.
		if (nCount > nLength - nIndex)
			nCount = nLength - nIndex;
		m_str.erase(static_cast<std::size_t>(nIndex), static_cast<std::size_t>(nCount));
	}
	return GetLength();
}

BOOL CString::LoadString(UINT nID)
{
	// Read once, so another thread changing the hook cannot put a null between the test and the
	// call.
	const ziz::PFN_LOADSTRING pfnLoader = g_pfnLoadString.load();
	if (pfnLoader == nullptr)
		return FALSE;
	// Loaded into a separate string, so a failed load leaves the current text as it was.
	CString strText;
	if (!pfnLoader(nID, strText))
		return FALSE;
	*this = std::move(strText);
	return TRUE;
}
