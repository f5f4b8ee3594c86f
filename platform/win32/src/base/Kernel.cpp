// Integer scaling, the thread's last error, narrow string helpers, sleeping
// and the tick counter.
#include <windows.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <thread>

// Implements basic Win32 calls on top of the C and C++ standard libraries. They stand alone except
// where they share something: SetLastError and GetLastError use one thread-local code, and the two
// comparisons go through CompareBytes. The string helpers work on bytes without looking at the
// code page.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator)
{
	if (nDenominator == 0)
		return -1;
	// The product of two 32-bit values fits in 64 bits, so only the final quotient needs a range
	// check.
	const std::int64_t nProduct = static_cast<std::int64_t>(nNumber) * nNumerator;
	std::int64_t nQuotient = nProduct / nDenominator;
	const std::int64_t nRemainder = nProduct % nDenominator;
	// Half away from zero: a remainder of at least half the divisor moves the
	// truncated quotient one step outward, in the sign of the exact result.
	const std::int64_t nAbsRemainder = nRemainder < 0 ? -nRemainder : nRemainder;
	// Widened before the negation, because negating INT_MIN as an int would overflow.
	const std::int64_t nAbsDenominator = nDenominator < 0 ? -std::int64_t{nDenominator} : nDenominator;
	// 5 * 1 / 2 truncates to 2 with remainder 1, and 2 * 1 >= 2 makes it 3; -5 gives -3. The sign
	// comes from the operands because the quotient may be 0, as in -1 / 2, which becomes -1.
	if (2 * nAbsRemainder >= nAbsDenominator)
		nQuotient += ((nProduct < 0) != (nDenominator < 0)) ? -1 : 1;
	if (nQuotient > INT_MAX || nQuotient < INT_MIN)
		return -1;
	return static_cast<int>(nQuotient);
}

namespace
{
thread_local DWORD t_dwLastError = ERROR_SUCCESS;
}

DWORD WINAPI GetLastError()
{
	return t_dwLastError;
}

void WINAPI SetLastError(DWORD dwErrCode)
{
	t_dwLastError = dwErrCode;
}

int WINAPI lstrlenA(LPCSTR lpString)
{
	return lpString != nullptr ? static_cast<int>(std::strlen(lpString)) : 0;
}

LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2)
{
	if (lpString1 == nullptr)
		return nullptr;
	return std::strcpy(lpString1, lpString2 != nullptr ? lpString2 : "");
}

LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength)
{
	if (lpString1 == nullptr || iMaxLength <= 0)
		return lpString1;
	// One byte is kept for the terminator: a limit of 4 turns "abcdef" into "abc".
	const std::size_t nCopy = lpString2 != nullptr ? ::strnlen(lpString2, static_cast<std::size_t>(iMaxLength - 1)) : 0;
	std::memcpy(lpString1, lpString2, nCopy);
	lpString1[nCopy] = '\0';
	return lpString1;
}

LPSTR WINAPI lstrcatA(LPSTR lpString1, LPCSTR lpString2)
{
	if (lpString1 == nullptr)
		return nullptr;
	return std::strcat(lpString1, lpString2 != nullptr ? lpString2 : "");
}

namespace
{
int CompareBytes(LPCSTR lpString1, LPCSTR lpString2, bool bIgnoreCase)
{
	// Compared as unsigned, so bytes from 0x80 up sort after ASCII.
	const auto* p1 = reinterpret_cast<const unsigned char*>(lpString1 != nullptr ? lpString1 : "");
	const auto* p2 = reinterpret_cast<const unsigned char*>(lpString2 != nullptr ? lpString2 : "");
	for (;; ++p1, ++p2)
	{
		int c1 = *p1, c2 = *p2;
		if (bIgnoreCase)
		{
			// Folds A to Z alone, so the C locale has no influence.
			c1 = (c1 >= 'A' && c1 <= 'Z') ? c1 + ('a' - 'A') : c1;
			c2 = (c2 >= 'A' && c2 <= 'Z') ? c2 + ('a' - 'A') : c2;
		}
		if (c1 != c2)
			return c1 < c2 ? -1 : 1;
		if (c1 == 0)
			return 0;
	}
}
} // namespace

int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2)
{
	return CompareBytes(lpString1, lpString2, false);
}

int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2)
{
	return CompareBytes(lpString1, lpString2, true);
}

void WINAPI Sleep(DWORD dwMilliseconds)
{
	std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

DWORD WINAPI GetTickCount()
{
	const auto since = std::chrono::steady_clock::now().time_since_epoch();
	// The cast keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned
	// subtraction of two readings still gives the right interval across one wrap.
	return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
