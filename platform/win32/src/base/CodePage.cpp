// The process's ANSI code page and stepping through text by its characters.
#include <windows.h>
#include <ziz/codepage.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace ziz
{
namespace
{

// 0 until first asked for or set.
std::atomic<UINT> g_nAnsiCodePage{0};

// The codeset the C library's locale settings name, without changing the
// process's own locale.
std::string LocaleCodeset()
{
	std::string strCodeset;
	if (locale_t loc = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr)))
	{
		if (const char* psz = ::nl_langinfo_l(CODESET, loc))
			strCodeset = psz;
		::freelocale(loc);
		return strCodeset;
	}
	// The named locale is not installed: take the codeset from its name
	// ("zh_CN.GBK@modifier"), in the order the C library consults them.
	for (const char* pszVar : {"LC_ALL", "LC_CTYPE", "LANG"})
	{
		const char* pszName = std::getenv(pszVar);
		if (pszName == nullptr || *pszName == '\0')
			continue;
		std::string_view name(pszName);
		const std::size_t nDot = name.find('.');
		if (nDot == std::string_view::npos)
			return strCodeset;
		name.remove_prefix(nDot + 1);
		return std::string(name.substr(0, name.find('@')));
	}
	return strCodeset;
}

bool IsGbkLeadByte(unsigned char ch)
{
	return ch >= 0x81 && ch <= 0xFE;
}

bool IsGbkTrailByte(unsigned char ch)
{
	return ch >= 0x40 && ch <= 0xFE && ch != 0x7F;
}

bool IsGb18030FourByteDigit(unsigned char ch)
{
	return ch >= 0x30 && ch <= 0x39;
}

// GB18030 keeps GBK's double-byte characters and adds four-byte ones: lead,
// digit, lead, digit. Anything else is a character of one byte.
std::size_t Gb18030CharSize(std::string_view text)
{
	const auto byte = [text](std::size_t i) {
		return static_cast<unsigned char>(text[i]);
	};
	if (text.size() < 2 || !IsGbkLeadByte(byte(0)))
		return 1;
	if (IsGbkTrailByte(byte(1)))
		return 2;
	if (text.size() >= 4 && IsGb18030FourByteDigit(byte(1)) && IsGbkLeadByte(byte(2)) &&
	    IsGb18030FourByteDigit(byte(3)))
		return 4;
	return 1;
}

// Length of a well-formed UTF-8 sequence starting at text[0], 1 otherwise.
std::size_t Utf8CharSize(std::string_view text)
{
	const auto b0 = static_cast<unsigned char>(text[0]);
	std::size_t nSize = 1;
	unsigned char lo = 0x80, hi = 0xBF;
	if (b0 >= 0xC2 && b0 <= 0xDF)
	{
		nSize = 2;
	}
	else if (b0 >= 0xE0 && b0 <= 0xEF)
	{
		nSize = 3;
		lo = b0 == 0xE0 ? 0xA0 : lo; // no overlong forms
		hi = b0 == 0xED ? 0x9F : hi; // no surrogates
	}
	else if (b0 >= 0xF0 && b0 <= 0xF4)
	{
		nSize = 4;
		lo = b0 == 0xF0 ? 0x90 : lo; // no overlong forms
		hi = b0 == 0xF4 ? 0x8F : hi; // nothing beyond U+10FFFF
	}
	if (nSize == 1 || text.size() < nSize)
		return 1;
	const auto b1 = static_cast<unsigned char>(text[1]);
	if (b1 < lo || b1 > hi)
		return 1;
	for (std::size_t i = 2; i < nSize; ++i)
	{
		const auto b = static_cast<unsigned char>(text[i]);
		if (b < 0x80 || b > 0xBF)
			return 1;
	}
	return nSize;
}

// The NUL-terminated text at psz, as far as one character can reach.
std::string_view CharWindow(LPCSTR psz)
{
	return std::string_view(psz, ::strnlen(psz, 4));
}

} // namespace

UINT CodePageFromCodeset(std::string_view strCodeset)
{
	std::string strKey;
	for (char ch : strCodeset)
	{
		if (ch != '-' && ch != '_')
			strKey += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
	}
	if (strKey == "GBK" || strKey == "GB2312" || strKey == "CP936")
		return 936;
	if (strKey == "GB18030")
		return 54936;
	return CP_UTF8;
}

bool IsSupportedCodePage(UINT nCodePage)
{
	return nCodePage == CP_UTF8 || nCodePage == 936 || nCodePage == 54936 || nCodePage == 1252;
}

UINT GetAnsiCodePage()
{
	UINT nPage = g_nAnsiCodePage.load(std::memory_order_acquire);
	if (nPage != 0)
		return nPage;
	const UINT nFromLocale = CodePageFromCodeset(LocaleCodeset());
	// A host may have set the page meanwhile; its choice wins.
	g_nAnsiCodePage.compare_exchange_strong(nPage, nFromLocale, std::memory_order_acq_rel);
	return g_nAnsiCodePage.load(std::memory_order_acquire);
}

bool SetAnsiCodePage(UINT nCodePage)
{
	if (!IsSupportedCodePage(nCodePage))
		return false;
	g_nAnsiCodePage.store(nCodePage, std::memory_order_release);
	return true;
}

UINT ResolveCodePage(UINT nCodePage)
{
	if (nCodePage == CP_ACP || nCodePage == CP_OEMCP || nCodePage == CP_THREAD_ACP)
		return GetAnsiCodePage();
	return nCodePage;
}

std::size_t CharSize(std::string_view strText, std::size_t nPos, UINT nCodePage)
{
	if (nPos >= strText.size())
		return 0;
	const std::string_view rest = strText.substr(nPos);
	switch (ResolveCodePage(nCodePage))
	{
	case 936:
		return rest.size() >= 2 && IsGbkLeadByte(static_cast<unsigned char>(rest[0])) &&
		               IsGbkTrailByte(static_cast<unsigned char>(rest[1]))
		           ? 2
		           : 1;
	case 54936:
		return Gb18030CharSize(rest);
	case CP_UTF8:
		return Utf8CharSize(rest);
	default:
		return 1;
	}
}

std::size_t ReverseFindChar(std::string_view strText, char ch, UINT nCodePage)
{
	const UINT nPage = ResolveCodePage(nCodePage);
	std::size_t nFound = std::string_view::npos;
	for (std::size_t nPos = 0; nPos < strText.size();)
	{
		const std::size_t nSize = CharSize(strText, nPos, nPage);
		if (nSize == 1 && strText[nPos] == ch)
			nFound = nPos;
		nPos += nSize;
	}
	return nFound;
}

} // namespace ziz

UINT WINAPI GetACP()
{
	return ziz::GetAnsiCodePage();
}

UINT WINAPI GetOEMCP()
{
	return ziz::GetAnsiCodePage();
}

BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar)
{
	const UINT nPage = ziz::ResolveCodePage(CodePage);
	if (!ziz::IsSupportedCodePage(nPage))
	{
		SetLastError(ERROR_INVALID_PARAMETER);
		return FALSE;
	}
	return (nPage == 936 || nPage == 54936) && ziz::IsGbkLeadByte(TestChar);
}

BOOL WINAPI IsDBCSLeadByte(BYTE TestChar)
{
	return IsDBCSLeadByteEx(CP_ACP, TestChar);
}

LPSTR WINAPI CharNextExA(WORD CodePage, LPCSTR lpCurrentChar, DWORD /*dwFlags*/)
{
	if (lpCurrentChar == nullptr)
		return nullptr;
	return const_cast<LPSTR>(lpCurrentChar + ziz::CharSize(ziz::CharWindow(lpCurrentChar), 0, CodePage));
}

LPSTR WINAPI CharNextA(LPCSTR lpsz)
{
	return CharNextExA(CP_ACP, lpsz, 0);
}

LPSTR WINAPI CharPrevExA(WORD CodePage, LPCSTR lpStart, LPCSTR lpCurrentChar, DWORD /*dwFlags*/)
{
	if (lpStart == nullptr || lpCurrentChar == nullptr || lpCurrentChar <= lpStart)
		return const_cast<LPSTR>(lpStart);
	// Characters can only be told apart walking forward from the start.
	const std::string_view text(lpStart, static_cast<std::size_t>(lpCurrentChar - lpStart));
	const UINT nPage = ziz::ResolveCodePage(CodePage);
	std::size_t nPos = 0;
	for (;;)
	{
		const std::size_t nNext = nPos + ziz::CharSize(text, nPos, nPage);
		if (nNext >= text.size())
			return const_cast<LPSTR>(lpStart + nPos);
		nPos = nNext;
	}
}

LPSTR WINAPI CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent)
{
	return CharPrevExA(CP_ACP, lpszStart, lpszCurrent, 0);
}
