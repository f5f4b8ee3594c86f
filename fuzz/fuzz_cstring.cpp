// CString operations in any order, with any positions and counts, in the
// code pages 936, 65001 and 1252.
//
// Input: a program of one-byte opcodes with their operands. A byte-wise
// model (std::string) follows the string; the operations whose result the
// class library defines by byte positions (Left, Right, Mid, Insert, Delete,
// GetAt, buffers, concatenation) are checked against it, the character-wise
// ones (case, trimming, replacing, searching) for consistency, after which
// the model takes the string's bytes again. Out-of-range GetAt/SetAt and bad
// buffer lengths raise CInvalidArgException: an expected result, and the
// model says when it must come.
#include "FuzzInput.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <afx.h>
#include <ziz/codepage.h>

namespace
{
// Keeps one input from building strings the size of the memory.
const std::size_t kMaxLength = 1 << 16;
const unsigned s_aPages[] = {936, 65001, 1252};

int Clamp(int n, int nLow, int nHigh)
{
	return n < nLow ? nLow : (n > nHigh ? nHigh : n);
}

// True when fn raised CInvalidArgException, false when it returned.
template <class Fn>
bool ThrowsInvalidArg(Fn fn)
{
	try
	{
		fn();
	}
	catch (CInvalidArgException* e)
	{
		e->Delete();
		return true;
	}
	return false;
}

// A NUL-terminated operand: what an LPCSTR argument can carry.
std::string Sz(CFuzzInput& in)
{
	std::string str = in.Bytes(64);
	return str.substr(0, str.find('\0'));
}

int Sign(int n)
{
	return (n > 0) - (n < 0);
}

void Step(CFuzzInput& in, CString& str, std::string& model)
{
	const int nLength = static_cast<int>(model.size());
	switch (in.Choice(24))
	{
	case 0: { // construction from bytes, embedded NULs kept
		const std::string strBytes = in.Bytes(300);
		str = CString(strBytes.data(), static_cast<int>(strBytes.size()));
		model = strBytes;
		break;
	}
	case 1: { // appending
		if (model.size() > kMaxLength)
			break;
		const std::string strBytes = in.Bytes(300);
		const CString strTail(strBytes.data(), static_cast<int>(strBytes.size()));
		switch (in.Choice(4))
		{
		case 0:
			str += strTail;
			model += strBytes;
			break;
		case 1:
			str = str + strTail;
			model += strBytes;
			break;
		case 2:
			str = strTail + str;
			model = strBytes + model;
			break;
		default: {
			const char ch = static_cast<char>(in.Byte());
			str += ch;
			model += ch;
		}
		}
		break;
	}
	case 2: {
		const int n = in.Int();
		FUZZ_CHECK(str.Left(n).View() == std::string_view(model).substr(0, Clamp(n, 0, nLength)));
		const int nRight = Clamp(n, 0, nLength);
		FUZZ_CHECK(str.Right(n).View() == std::string_view(model).substr(nLength - nRight));
		break;
	}
	case 3: {
		const int nFirst = in.Int();
		const int nCount = in.Int();
		const int nFrom = Clamp(nFirst, 0, nLength);
		const int nTake = Clamp(nCount, 0, nLength - nFrom);
		FUZZ_CHECK(str.Mid(nFirst, nCount).View() == std::string_view(model).substr(nFrom, nTake));
		FUZZ_CHECK(str.Mid(nFirst).View() == std::string_view(model).substr(nFrom));
		break;
	}
	case 4: {
		const char ch = static_cast<char>(in.Byte());
		const int nStart = in.Int();
		const int nFound = str.Find(ch, nStart);
		FUZZ_CHECK(nFound == -1 || (nFound >= std::max(nStart, 0) && nFound < nLength && model[nFound] == ch));
		const int nLast = str.ReverseFind(ch);
		FUZZ_CHECK(nLast == -1 || (nLast < nLength && model[nLast] == ch));
		FUZZ_CHECK((nLast == -1) == (str.Find(ch) == -1));
		break;
	}
	case 5: {
		const std::string strSub = Sz(in);
		const int nStart = in.Int();
		const int nFound = str.Find(strSub.c_str(), nStart);
		FUZZ_CHECK(nFound == -1 || (nFound <= nLength && model.compare(nFound, strSub.size(), strSub) == 0));
		const int nOneOf = str.FindOneOf(strSub.c_str());
		FUZZ_CHECK(nOneOf == -1 || (nOneOf < nLength && strSub.find(model[nOneOf]) != std::string::npos));
		break;
	}
	case 6: {
		if (model.size() > kMaxLength)
			break;
		const int nIndex = in.Int();
		const int nAt = Clamp(nIndex, 0, nLength);
		if (in.Byte() & 1)
		{
			const char ch = static_cast<char>(in.Byte());
			FUZZ_CHECK(str.Insert(nIndex, ch) == nLength + 1);
			model.insert(model.begin() + nAt, ch);
		}
		else
		{
			const std::string strIns = Sz(in);
			FUZZ_CHECK(str.Insert(nIndex, strIns.c_str()) == nLength + static_cast<int>(strIns.size()));
			model.insert(nAt, strIns);
		}
		FUZZ_CHECK(str.View() == model);
		break;
	}
	case 7: {
		const int nIndex = in.Int();
		const int nCount = in.Int();
		const int nAt = Clamp(nIndex, 0, nLength);
		model.erase(nAt, Clamp(nCount, 0, nLength - nAt));
		FUZZ_CHECK(str.Delete(nIndex, nCount) == static_cast<int>(model.size()));
		FUZZ_CHECK(str.View() == model);
		break;
	}
	case 8: {
		const int nIndex = in.Int();
		const bool bInside = nIndex >= 0 && nIndex <= nLength;
		char chGot = 0;
		FUZZ_CHECK(ThrowsInvalidArg([&] { chGot = str.GetAt(nIndex); }) == !bInside);
		if (bInside)
			FUZZ_CHECK(chGot == (nIndex == nLength ? '\0' : model[nIndex]));
		const char ch = static_cast<char>(in.Byte());
		const bool bWritable = nIndex >= 0 && nIndex < nLength;
		FUZZ_CHECK(ThrowsInvalidArg([&] { str.SetAt(nIndex, ch); }) == !bWritable);
		if (bWritable)
			model[nIndex] = ch;
		FUZZ_CHECK(str.View() == model);
		break;
	}
	case 9: { // a buffer written by hand, then released at a chosen length
		const int nMin = in.Int() % 4096;
		const bool bValid = nMin >= 0;
		LPSTR pBuffer = nullptr;
		FUZZ_CHECK(ThrowsInvalidArg([&] { pBuffer = str.GetBuffer(nMin); }) == !bValid);
		if (!bValid)
			break;
		const int nBuffer = std::max(nMin, nLength);
		const std::string strWrite = in.Bytes(255);
		const int nWrite = std::min(static_cast<int>(strWrite.size()), nBuffer);
		std::copy_n(strWrite.data(), nWrite, pBuffer);
		model.resize(nBuffer);
		std::copy_n(strWrite.data(), nWrite, model.begin());
		const int nRelease = in.Int() % (nBuffer + 2);
		const bool bRelease = nRelease >= -1 && nRelease <= nBuffer;
		FUZZ_CHECK(ThrowsInvalidArg([&] { str.ReleaseBuffer(nRelease); }) == !bRelease);
		if (!bRelease)
			str.ReleaseBuffer(nBuffer);
		else
			model.resize(nRelease == -1 ? std::min(model.find('\0'), model.size()) : nRelease);
		FUZZ_CHECK(str.View() == model);
		break;
	}
	case 10: {
		const int nNew = in.Int() % 4096;
		if (nNew < 0)
		{
			FUZZ_CHECK(ThrowsInvalidArg([&] { str.GetBufferSetLength(nNew); }));
			break;
		}
		str.GetBufferSetLength(nNew);
		model.resize(nNew);
		str.ReleaseBufferSetLength(nNew);
		FUZZ_CHECK(str.View() == model);
		break;
	}
	case 11: {
		str.Preallocate(in.Int() % 4096);
		str.FreeExtra();
		FUZZ_CHECK(str.View() == model);
		break;
	}
	case 12:
		// Letters change case in place, by character.
		if (in.Byte() & 1)
			str.MakeUpper();
		else
			str.MakeLower();
		FUZZ_CHECK(str.GetLength() == nLength);
		break;
	case 13: {
		const std::string strSet = Sz(in);
		switch (in.Choice(9))
		{
		case 0:
			str.Trim();
			break;
		case 1:
			str.TrimLeft();
			break;
		case 2:
			str.TrimRight();
			break;
		case 3:
			str.Trim(strSet.empty() ? ' ' : strSet[0]);
			break;
		case 4:
			str.TrimLeft(strSet.empty() ? ' ' : strSet[0]);
			break;
		case 5:
			str.TrimRight(strSet.empty() ? ' ' : strSet[0]);
			break;
		case 6:
			str.Trim(strSet.c_str());
			break;
		case 7:
			str.TrimLeft(strSet.c_str());
			break;
		default:
			str.TrimRight(strSet.c_str());
			break;
		}
		// Trimming keeps a contiguous piece of the string.
		FUZZ_CHECK(model.find(str.View()) != std::string::npos);
		break;
	}
	case 14: {
		const char chOld = static_cast<char>(in.Byte());
		const char chNew = static_cast<char>(in.Byte());
		const int nReplaced = str.Replace(chOld, chNew);
		FUZZ_CHECK(nReplaced >= 0 && nReplaced <= nLength && str.GetLength() == nLength);
		const int nRemoved = str.Remove(static_cast<char>(in.Byte()));
		FUZZ_CHECK(nRemoved >= 0 && str.GetLength() == nLength - nRemoved);
		break;
	}
	case 15: {
		if (model.size() > kMaxLength)
			break;
		const std::string strOld = Sz(in);
		const std::string strNew = Sz(in);
		const int nReplaced = str.Replace(strOld.c_str(), strNew.c_str());
		FUZZ_CHECK(nReplaced >= 0);
		FUZZ_CHECK(str.GetLength() ==
		           nLength + nReplaced * (static_cast<int>(strNew.size()) - static_cast<int>(strOld.size())));
		break;
	}
	case 16: {
		// Byte-wise over the stored bytes, as unsigned values (as
		// char_traits<char> compares).
		const std::string strOther = Sz(in);
		const CString strOtherCs(strOther.c_str());
		FUZZ_CHECK(Sign(str.Compare(strOtherCs)) == Sign(std::string_view(model).compare(strOther)));
		FUZZ_CHECK(Sign(str.Compare(strOtherCs)) == -Sign(strOtherCs.Compare(str)));
		FUZZ_CHECK((str.Compare(strOtherCs) == 0) == (str == strOtherCs));
		str.CompareNoCase(strOther.c_str());
		break;
	}
	case 17: {
		// Numbers of every kind, NaN and infinities included, through printf.
		const int n = in.Int();
		const double d = in.Double();
		const std::string strArg = Sz(in);
		if (in.Byte() & 1)
		{
			str.Format("%s|%d|%.3f|%g|%u", strArg.c_str(), n, d, d, static_cast<unsigned>(n));
		}
		else if (model.size() <= kMaxLength)
		{
			str.AppendFormat("%.3f%s%d", d, strArg.c_str(), n);
		}
		break;
	}
	case 18:
		ziz::SetAnsiCodePage(s_aPages[in.Choice(3)]);
		break;
	case 19: { // wide text of any code points, surrogates and values past U+10FFFF included
		std::wstring strWide;
		const unsigned nCount = in.Choice(64);
		for (unsigned i = 0; i < nCount; ++i)
		{
			std::uint32_t nUnit = in.Raw32();
			if (nUnit & 0x80000000u)
				nUnit &= 0xFFFF; // mostly the 16-bit range, where the surrogates are
			strWide += static_cast<wchar_t>(nUnit == 0 ? 'a' : nUnit);
		}
		str = CString(strWide.c_str());
		break;
	}
	case 20: {
		const char ch = static_cast<char>(in.Byte());
		const int nRepeat = in.Int() % 4096;
		str = CString(ch, nRepeat);
		model.assign(std::max(nRepeat, 0), ch);
		FUZZ_CHECK(str.View() == model);
		break;
	}
	case 21:
		str.LoadString(in.Raw32());
		break;
	case 22: {
		const std::string strSz = Sz(in);
		str = strSz.c_str();
		model = strSz;
		break;
	}
	default: {
		const CString strCopy(str);
		CString strMoved(std::move(str));
		str = strMoved;
		FUZZ_CHECK(strCopy == str);
		str.Empty();
		model.clear();
		str = strCopy;
		model.assign(strCopy.View());
		break;
	}
	}
	model.assign(str.View());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
	CFuzzInput in(pData, nSize);
	ziz::SetAnsiCodePage(s_aPages[in.Choice(3)]);
	CString str;
	std::string model;
	while (!in.IsEmpty())
	{
		Step(in, str, model);
		FUZZ_CHECK(str.View() == model);
		FUZZ_CHECK(str.GetString()[str.GetLength()] == '\0');
	}
	return 0;
}
