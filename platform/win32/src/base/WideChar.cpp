// MultiByteToWideChar and WideCharToMultiByte over the iconv conversions.
#include "Transcode.h"

#include <windows.h>
#include <ziz/codepage.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

namespace
{

// Hands the converted units to the caller: the count alone when the
// caller asks for the size, a failure when its buffer is too small.
template <class UNIT>
int DeliverUnits(const UNIT* pUnits, std::size_t nUnits, UNIT* pBuffer, int nBufferUnits)
{
	// The count is returned as an int, so a larger result could not be reported.
	if (nUnits > static_cast<std::size_t>(INT_MAX))
	{
		SetLastError(ERROR_INSUFFICIENT_BUFFER);
		return 0;
	}
	if (nBufferUnits == 0)
		return static_cast<int>(nUnits);
	if (nUnits > static_cast<std::size_t>(nBufferUnits))
	{
		SetLastError(ERROR_INSUFFICIENT_BUFFER);
		return 0;
	}
	// No terminator is added here; the output ends in NUL only if the converted input included
	// one.
	std::copy(pUnits, pUnits + nUnits, pBuffer);
	return static_cast<int>(nUnits);
}

// Lets a caller record the error and return 0, the failure result of both conversions, in one
// statement.
int Fail(DWORD dwError)
{
	SetLastError(dwError);
	return 0;
}

} // namespace

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar)
{
	const UINT nPage = ziz::ResolveCodePage(CodePage);
	// Empty input is an error rather than an empty result, since 0 already means failure. The only
	// negative length accepted is -1, and a null buffer is allowed only together with size 0, the
	// request for the count.
	if (!ziz::IsSupportedCodePage(nPage) || lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 ||
	    cchWideChar < 0 || (lpWideCharStr == nullptr && cchWideChar != 0))
		return Fail(ERROR_INVALID_PARAMETER);
	const DWORD dwKnown = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
	// UTF-8 takes no flag but MB_ERR_INVALID_CHARS. The other known flags pass for the remaining
	// pages but do not affect the conversion below.
	if ((dwFlags & ~dwKnown) != 0 || (nPage == CP_UTF8 && (dwFlags & ~MB_ERR_INVALID_CHARS) != 0))
		return Fail(ERROR_INVALID_FLAGS);

	// -1: the string and its terminating NUL.
	const std::size_t nBytes =
	    cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
	std::u32string strCodePoints;
	// Without MB_ERR_INVALID_CHARS the decoding is lenient and bad bytes turn into U+FFFD.
	if (!ziz::DecodeToUtf32(nPage, std::string_view(lpMultiByteStr, nBytes), strCodePoints,
	                        (dwFlags & MB_ERR_INVALID_CHARS) != 0))
		return Fail(ERROR_NO_UNICODE_TRANSLATION);
	static_assert(sizeof(WCHAR) == sizeof(char32_t), "wide characters hold code points");
	// One wide character per code point, with no surrogate pairs: a two-byte GBK character passed
	// with length -1 gives 2 units, itself and the NUL.
	std::wstring strWide(strCodePoints.begin(), strCodePoints.end());
	return DeliverUnits(strWide.data(), strWide.size(), lpWideCharStr, cchWideChar);
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar)
{
	const UINT nPage = ziz::ResolveCodePage(CodePage);
	if (!ziz::IsSupportedCodePage(nPage) || lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 ||
	    cbMultiByte < 0 || (lpMultiByteStr == nullptr && cbMultiByte != 0))
		return Fail(ERROR_INVALID_PARAMETER);
	// In UTF-8 even asking whether the default was used is refused, not just supplying one.
	if (nPage == CP_UTF8 && (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr))
		return Fail(ERROR_INVALID_PARAMETER);
	const DWORD dwKnown =
	    WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_ERR_INVALID_CHARS | WC_NO_BEST_FIT_CHARS;
	if ((dwFlags & ~dwKnown) != 0 || (nPage == CP_UTF8 && (dwFlags & ~WC_ERR_INVALID_CHARS) != 0))
		return Fail(ERROR_INVALID_FLAGS);

	const std::size_t nUnits =
	    cchWideChar == -1 ? std::wcslen(lpWideCharStr) + 1 : static_cast<std::size_t>(cchWideChar);
	const std::u32string strCodePoints(lpWideCharStr, lpWideCharStr + nUnits);

	// The default is one character of the target page.
	std::string_view strDefault = ziz::DefaultCharFor(nPage);
	if (lpDefaultChar != nullptr)
	{
		// Four bytes are enough for the longest character of the supported pages. From "ab" only
		// "a" is used; an empty default has size 0, so characters the page cannot hold are
		// dropped.
		const std::string_view window(lpDefaultChar, ::strnlen(lpDefaultChar, 4));
		strDefault = window.substr(0, ziz::CharSize(window, 0, nPage));
	}
	bool bUsedDefault = false;
	std::string strOut;
	if (!ziz::EncodeFromUtf32(nPage, strCodePoints, strOut, strDefault, &bUsedDefault,
	                          (dwFlags & WC_ERR_INVALID_CHARS) != 0))
		return Fail(ERROR_NO_UNICODE_TRANSLATION);
	// Written before delivery, so the caller gets the answer on a size request and also when its
	// buffer turns out too small.
	if (lpUsedDefaultChar != nullptr)
		*lpUsedDefaultChar = bUsedDefault ? TRUE : FALSE;
	return DeliverUnits(strOut.data(), strOut.size(), lpMultiByteStr, cbMultiByte);
}
