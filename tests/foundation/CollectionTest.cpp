/*
 * Checks the array classes for range errors, element order, growth and typed access. Calls
 * expected to fail go through a helper that turns a thrown exception into a bool, so many bad
 * calls can be tried on one array and its size checked afterwards. Growth is measured from
 * outside, by counting how often the data pointer changes while elements are added.
 */
#include <afxcoll.h>
#include <afxtempl.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Runs fnAccess and tells whether it raised CInvalidArgException.
bool RaisesInvalidArg(const std::function<void()>& fnAccess)
{
	try
	{
		fnAccess();
	}
	catch (CException* e)
	{
		// The kind has to be read before Delete, since e may no longer exist afterwards. An
		// exception of another CException kind gives false, the same answer as no exception.
		const bool bInvalidArg = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
		e->Delete();
		return bInvalidArg;
	}
	return false;
}

TEST(FoundationArray, OutOfRangeAccessRaisesInvalidArgument)
{
	CArray<double, double> arr;
	arr.Add(1.0);
	arr.Add(2.0);
	// The const reference selects the const subscript operator, so both forms of [] are
	// range-checked.
	const CArray<double, double>& carr = arr;

	EXPECT_TRUE(RaisesInvalidArg([&] { arr.GetAt(2); }));
	EXPECT_TRUE(RaisesInvalidArg([&] { carr[-1]; }));
	EXPECT_TRUE(RaisesInvalidArg([&] { arr[2] = 0; }));
	EXPECT_TRUE(RaisesInvalidArg([&] { arr.SetAt(5, 0); }));
	EXPECT_TRUE(RaisesInvalidArg([&] { arr.ElementAt(-1); }));
	// Index 1 is valid, but two elements from there would reach index 2, past the end.
	EXPECT_TRUE(RaisesInvalidArg([&] { arr.RemoveAt(1, 2); }));
	EXPECT_TRUE(RaisesInvalidArg([&] { arr.InsertAt(-1, 0.0); }));
	EXPECT_TRUE(RaisesInvalidArg([&] { arr.SetSize(-1); }));
	EXPECT_TRUE(RaisesInvalidArg([&] { arr.SetAtGrow(-1, 0); }));
	EXPECT_TRUE(RaisesInvalidArg([&] { arr.Append(arr); }));
	EXPECT_FALSE(RaisesInvalidArg([&] { arr.GetAt(1); }));
	// The refused calls must leave the array at its two elements.
	EXPECT_EQ(arr.GetSize(), 2);
}

TEST(FoundationArray, GrowsInsertsAndRemovesInOrder)
{
	CArray<int, int> arr;
	arr.SetSize(3);
	EXPECT_EQ(arr[0] + arr[1] + arr[2], 0); // value-initialised
	arr[0] = 1;
	arr[1] = 2;
	arr[2] = 3;
	arr.InsertAt(1, 9, 2); // 1 9 9 2 3
	arr.RemoveAt(0);       // 9 9 2 3
	arr.SetAtGrow(5, 7);   // 9 9 2 3 0 7
	arr.InsertAt(8, 4);    // ... 0 0 4
	const int expected[] = {9, 9, 2, 3, 0, 7, 0, 0, 4};
	ASSERT_EQ(arr.GetSize(), 9);
	for (int i = 0; i < 9; ++i)
		EXPECT_EQ(arr[i], expected[i]) << i;
	EXPECT_EQ(arr.GetUpperBound(), 8);

	CArray<int, int> other;
	other.Add(5);
	// Append returns the index of the first element it added, here 1 because other held one
	// element.
	EXPECT_EQ(other.Append(arr), 1);
	arr.Copy(other);
	EXPECT_EQ(arr.GetSize(), 10);
	EXPECT_EQ(arr.GetData()[0], 5);
	// The source is the array being shifted: its ten elements are inserted before themselves,
	// giving twenty.
	arr.InsertAt(0, &arr);
	EXPECT_EQ(arr.GetSize(), 20);
	arr.FreeExtra();
	arr.RemoveAll();
	EXPECT_TRUE(arr.IsEmpty());
}

TEST(FoundationArray, AddingAnOwnElementSurvivesReallocation)
{
	CStringArray arr;
	arr.Add("first");
	// The argument refers to an element inside the array, so a growing Add must copy it before the
	// old block is released.
	for (int i = 0; i < 100; ++i)
		arr.Add(arr[0]);
	EXPECT_EQ(arr[100], "first");
	arr.InsertAt(0, arr[50]);
	EXPECT_EQ(arr[0], "first");
}

// Derives from CObject because CObArray holds CObject pointers.
struct CItem : public CObject
{
	explicit CItem(int n)
	    : m_nValue(n)
	{
	}
	int m_nValue;
};

// The blocks an array moves through while elements are added one by one.
int CountReallocations(CArray<int, int>& arr, int nAdds)
{
	int nMoves = 0;
	// An empty array's first allocation also counts as a move: 1000 adds growing by 10 give
	// exactly 100.
	const int* pData = arr.GetData();
	for (int i = 0; i < nAdds; ++i)
	{
		arr.Add(i);
		if (arr.GetData() != pData)
			++nMoves;
		pData = arr.GetData();
	}
	return nMoves;
}

TEST(FoundationArray, DefaultGrowthIsGeometricAndAnExplicitGrowByIsKept)
{
	struct Case
	{
		const char* pszName;
		// -1 skips SetSize altogether, while 0 is passed on and must still lead to geometric
		// growth.
		INT_PTR nGrowBy; // -1: never set
		int nAdds;
		int nMaxMoves;
		int nMinMoves;
	} const cases[] = {
	    // Half the size again each time: about log1.5(n) blocks, not n / 1024.
	    {"default, a million", -1, 1000000, 40, 20},
	    {"0 lets the array choose", 0, 100000, 35, 15},
	    // A grow-by the caller passes is taken as it is.
	    {"grow by 10", 10, 1000, 100, 100},
	    {"grow by 1", 1, 50, 50, 50},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszName);
		CArray<int, int> arr;
		if (c.nGrowBy >= 0)
			arr.SetSize(0, c.nGrowBy);
		const int nMoves = CountReallocations(arr, c.nAdds);
		EXPECT_LE(nMoves, c.nMaxMoves);
		EXPECT_GE(nMoves, c.nMinMoves);
		ASSERT_EQ(c.nAdds, arr.GetSize());
		// Each element equals its index, so sampling at intervals of 997 shows that contents
		// survived the moves.
		for (int i = 0; i < c.nAdds; i += 997)
			ASSERT_EQ(i, arr[i]);
	}
}

TEST(FoundationArray, TypedPointerArrayHandsBackTypedPointers)
{
	// The items live on the stack, so the array must hold the pointers without deleting them.
	CItem a(1), b(2);
	CTypedPtrArray<CObArray, CItem*> arr;
	arr.Add(&a);
	arr.Add(&b);
	EXPECT_EQ(arr[1]->m_nValue, 2);
	arr[0] = &b;
	EXPECT_EQ(arr.GetAt(0), &b);
	EXPECT_TRUE(arr.IsKindOf(RUNTIME_CLASS(CObArray)));

	CDWordArray dw;
	dw.Add(0xFFFFFFFFu);
	EXPECT_EQ(dw[0], 0xFFFFFFFFu);
}

} // namespace
