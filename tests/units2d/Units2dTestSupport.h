// Helpers shared by the 2D unit tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "DB2dUnit.h"

inline CArray<double, double>* FillDoubles(CArray<double, double>& arr, std::initializer_list<double> values)
{
	arr.RemoveAll();
	for (double d : values)
		arr.Add(d);
	return &arr;
}

inline CArray<int, int>* FillInts(CArray<int, int>& arr, std::initializer_list<int> values)
{
	arr.RemoveAll();
	for (int n : values)
		arr.Add(n);
	return &arr;
}

// Runs fn and reports whether it raised the platform's invalid-argument
// exception (released here); other exceptions fail the test.
template <typename Fn>
bool RaisesInvalidArg(Fn fn)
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
