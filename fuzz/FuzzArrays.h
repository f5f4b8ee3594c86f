// Value arrays for the unit targets: up to kMaxArray elements, of which the
// input spells out the first few and the rest repeat them, so that long
// arrays cost a few bytes of input but never more memory than the bound.
#pragma once

#include <afxtempl.h>

#include "FuzzInput.h"

const int kMaxArray = 4096;

inline int ArrayLength(CFuzzInput& in)
{
	const std::uint8_t n = in.Byte();
	// Mostly short arrays; a high bit asks for a long one.
	return (n & 0x80) ? ((n & 0x7F) << 5) % (kMaxArray + 1) : n % 16;
}

inline void FillDoubles(CFuzzInput& in, CArray<double, double>& arr, int nLength)
{
	arr.SetSize(nLength);
	const int nGiven = nLength < 8 ? nLength : 8;
	for (int i = 0; i < nGiven; ++i)
		arr[i] = in.Double();
	for (int i = nGiven; i < nLength; ++i)
		arr[i] = arr[i % nGiven] + i;
}

inline void FillInts(CFuzzInput& in, CArray<int, int>& arr, int nLength)
{
	arr.SetSize(nLength);
	const int nGiven = nLength < 8 ? nLength : 8;
	for (int i = 0; i < nGiven; ++i)
		arr[i] = in.Int();
	for (int i = nGiven; i < nLength; ++i)
		arr[i] = arr[i % nGiven];
}

// Runs fn; the invalid-argument exception the library documents for short
// arrays and bad indexes is an expected result, any other escapes.
template <class Fn>
void AllowInvalidArg(Fn fn)
{
	try
	{
		fn();
	}
	catch (CInvalidArgException* e)
	{
		e->Delete();
	}
}
