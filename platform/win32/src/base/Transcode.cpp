// Code-page conversions through iconv, one character at a time on errors so
// that bad input degrades to replacement characters instead of failing.
#include "Transcode.h"

#include <winnls.h>
#include <ziz/codepage.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace ziz
{
namespace
{

const char* IconvName(UINT nCodePage)
{
	switch (nCodePage)
	{
	case CP_UTF8:
		return "UTF-8";
	case 936:
		return "CP936";
	case 54936:
		return "GB18030";
	case 1252:
		return "CP1252";
	default:
		return nullptr;
	}
}

// UTF-32 in the machine's byte order, without a byte-order mark.
const char* Utf32Name()
{
	return std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
}

class CIconv
{
public:
	CIconv(const char* pszTo, const char* pszFrom)
	    : m_cd(::iconv_open(pszTo, pszFrom))
	{
	}
	~CIconv()
	{
		if (IsOpen())
			::iconv_close(m_cd);
	}
	CIconv(const CIconv&) = delete;
	CIconv& operator=(const CIconv&) = delete;

	bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

	// Converts as much as possible, appending to strOut. Returns true when
	// all input was consumed; otherwise errno tells why it stopped and
	// the input points at the offending bytes.
	bool Convert(const char*& pIn, std::size_t& nInLeft, std::string& strOut)
	{
		char buffer[1024];
		while (nInLeft > 0)
		{
			char* pOut = buffer;
			std::size_t nOutLeft = sizeof buffer;
			char* pInMutable = const_cast<char*>(pIn);
			const std::size_t nResult = ::iconv(m_cd, &pInMutable, &nInLeft, &pOut, &nOutLeft);
			pIn = pInMutable;
			strOut.append(buffer, static_cast<std::size_t>(pOut - buffer));
			if (nResult == static_cast<std::size_t>(-1) && errno != E2BIG)
			{
				// Back to the initial shift state before the caller resumes.
				::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
				return false;
			}
		}
		return true;
	}

private:
	iconv_t m_cd;
};

} // namespace

std::string_view DefaultCharFor(UINT nCodePage)
{
	return nCodePage == CP_UTF8 ? std::string_view("\xEF\xBF\xBD") : std::string_view("?");
}

bool DecodeToUtf32(UINT nCodePage, std::string_view strText, std::u32string& strOut, bool bStrict)
{
	const char* pszFrom = IconvName(nCodePage);
	if (pszFrom == nullptr)
		return false;
	CIconv conv(Utf32Name(), pszFrom);
	if (!conv.IsOpen())
		return false;

	std::string strBytes;
	const char* pIn = strText.data();
	std::size_t nInLeft = strText.size();
	while (!conv.Convert(pIn, nInLeft, strBytes))
	{
		if (bStrict)
			return false;
		const char32_t chReplacement = U'\xFFFD';
		strBytes.append(reinterpret_cast<const char*>(&chReplacement), sizeof chReplacement);
		++pIn;
		--nInLeft;
	}
	strOut.assign(reinterpret_cast<const char32_t*>(strBytes.data()), strBytes.size() / sizeof(char32_t));
	return true;
}

bool EncodeFromUtf32(UINT nCodePage, std::u32string_view strText, std::string& strOut, std::string_view strDefault,
                     bool* pbUsedDefault, bool bStrict)
{
	const char* pszTo = IconvName(nCodePage);
	if (pszTo == nullptr)
		return false;
	CIconv conv(pszTo, Utf32Name());
	if (!conv.IsOpen())
		return false;

	std::string strResult;
	const char* pIn = reinterpret_cast<const char*>(strText.data());
	std::size_t nInLeft = strText.size() * sizeof(char32_t);
	while (!conv.Convert(pIn, nInLeft, strResult))
	{
		if (bStrict || nInLeft < sizeof(char32_t))
			return false;
		strResult += strDefault;
		if (pbUsedDefault != nullptr)
			*pbUsedDefault = true;
		pIn += sizeof(char32_t);
		nInLeft -= sizeof(char32_t);
	}
	strOut = std::move(strResult);
	return true;
}

namespace
{

// The code point of one character, through an open descriptor; false when
// the page has none for the bytes.
bool DecodeOne(CIconv& conv, std::string_view strChar, char32_t& ch)
{
	std::string strBytes;
	const char* pIn = strChar.data();
	std::size_t nInLeft = strChar.size();
	if (!conv.Convert(pIn, nInLeft, strBytes) || strBytes.size() != sizeof(char32_t))
		return false;
	std::memcpy(&ch, strBytes.data(), sizeof ch);
	return true;
}

} // namespace

void DecodeCharacters(UINT nCodePage, std::string_view strText, std::u32string& strOut,
                      std::vector<std::size_t>* pStarts)
{
	strOut.clear();
	if (pStarts != nullptr)
		pStarts->clear();
	const char* pszFrom = IconvName(nCodePage);
	CIconv conv(Utf32Name(), pszFrom != nullptr ? pszFrom : "UTF-8");
	const auto add = [&](char32_t ch, std::size_t nStart) {
		strOut += ch;
		if (pStarts != nullptr)
			pStarts->push_back(nStart);
	};
	for (std::size_t nPos = 0; nPos < strText.size();)
	{
		const std::size_t nSize = CharSize(strText, nPos, nCodePage);
		const auto lead = static_cast<unsigned char>(strText[nPos]);
		char32_t ch = 0;
		if (nSize == 1 && lead < 0x80)
			add(lead, nPos); // ASCII is the same in every supported page
		else if (conv.IsOpen() && DecodeOne(conv, strText.substr(nPos, nSize), ch))
			add(ch, nPos);
		else
			for (std::size_t i = 0; i < nSize; ++i)
			{
				const auto byte = static_cast<unsigned char>(strText[nPos + i]);
				const bool bAlone = byte < 0x80 || (conv.IsOpen() && DecodeOne(conv, strText.substr(nPos + i, 1), ch));
				add(byte < 0x80 ? char32_t(byte) : bAlone ? ch : U'\xFFFD', nPos + i);
			}
		nPos += nSize;
	}
}

namespace
{

// UTF-8 as it is, except that each byte outside a well-formed sequence
// becomes U+FFFD: what reaches a device or the C library is always valid.
std::string ValidUtf8(std::string_view strText)
{
	std::string strOut;
	strOut.reserve(strText.size());
	for (std::size_t nPos = 0; nPos < strText.size();)
	{
		const std::size_t nSize = CharSize(strText, nPos, CP_UTF8);
		if (nSize == 1 && static_cast<unsigned char>(strText[nPos]) >= 0x80)
			strOut += DefaultCharFor(CP_UTF8);
		else
			strOut += strText.substr(nPos, nSize);
		nPos += nSize;
	}
	return strOut;
}

} // namespace

std::string ConvertCodePage(std::string_view strText, UINT nFromCodePage, UINT nToCodePage)
{
	const UINT nFrom = ResolveCodePage(nFromCodePage);
	const UINT nTo = ResolveCodePage(nToCodePage);
	if (!IsSupportedCodePage(nFrom) || !IsSupportedCodePage(nTo))
		return std::string();
	if (nFrom == CP_UTF8 && nTo == CP_UTF8)
		return ValidUtf8(strText);
	if (nFrom == nTo)
		return std::string(strText);
	std::u32string strCodePoints;
	std::string strOut;
	DecodeToUtf32(nFrom, strText, strCodePoints, false);
	EncodeFromUtf32(nTo, strCodePoints, strOut, DefaultCharFor(nTo), nullptr, false);
	return strOut;
}

std::string AnsiToUtf8(std::string_view strAnsi)
{
	return ConvertCodePage(strAnsi, CP_ACP, CP_UTF8);
}

std::string Utf8ToAnsi(std::string_view strUtf8)
{
	return ConvertCodePage(strUtf8, CP_UTF8, CP_ACP);
}

} // namespace ziz
