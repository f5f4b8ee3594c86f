/*
 * Checks small arithmetic, string and packing helpers against tables and fixed values. The
 * emphasis is on edges where plain C++ would overflow, lose a sign or leave a result undefined.
 */
#include <windows.h>
#include <ziz/numeric.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{

struct MulDivCase
{
	// An expected -1 can mean failure or a real result: -1 * 1 / 2 rounds to -1, and so does the
	// answer for a zero divisor. Callers cannot tell the two apart from the value.
	int nNumber, nNumerator, nDenominator, nExpected;
};

TEST(FoundationMulDiv, RoundsHalfAwayFromZeroAndFailsWithMinusOne)
{
	const MulDivCase cases[] = {
	    {10, 3, 4, 8},   // 7.5 -> 8
	    {-10, 3, 4, -8}, // -7.5 -> -8
	    {10, -3, 4, -8},
	    {-10, -3, -4, -8},
	    {10, 3, -4, -8},
	    {7, 1, 3, 2}, // 2.33 -> 2
	    {8, 1, 3, 3}, // 2.67 -> 3
	    {-8, 1, 3, -3},
	    {1, 1, 2, 1}, // 0.5 -> 1
	    {-1, 1, 2, -1},
	    {0, 5, 7, 0},
	    {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // product needs 64 bits
	    {INT_MIN, 2, 2, INT_MIN},
	    {INT_MAX, 2, 1, -1}, // does not fit an int
	    {INT_MIN, -1, 1, -1},
	    {5, 5, 0, -1}, // no divisor
	    {0, 0, 0, -1},
	};
	for (const MulDivCase& c : cases)
	{
		EXPECT_EQ(MulDiv(c.nNumber, c.nNumerator, c.nDenominator), c.nExpected)
		    << c.nNumber << " * " << c.nNumerator << " / " << c.nDenominator;
	}
}

TEST(FoundationDoubleToInt, TruncatesTowardZeroWithDefinedEdges)
{
	// A plain cast from double to int is undefined outside the int range. 2147483647.9 still
	// truncates to INT_MAX, 2147483648.0 is the first value that has to be clamped, and NaN gives
	// 0.
	const struct
	{
		double dValue;
		int nExpected;
	} cases[] = {
	    {2.9, 2},
	    {-2.9, -2},
	    {-0.5, 0},
	    {2147483647.9, INT_MAX},
	    {2147483648.0, INT_MAX},
	    {-2147483648.9, INT_MIN},
	    {-2147483649.0, INT_MIN},
	    {1e300, INT_MAX},
	    {-1e300, INT_MIN},
	    {std::numeric_limits<double>::infinity(), INT_MAX},
	    {-std::numeric_limits<double>::infinity(), INT_MIN},
	    {std::nan(""), 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(ziz::DoubleToInt(c.dValue), c.nExpected) << c.dValue;
}

TEST(FoundationKernel, LastErrorIsKeptPerThreadAndStringHelpersTerminate)
{
	SetLastError(ERROR_INVALID_PARAMETER);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

	// Filled with x so that a missing terminator would show. The size passed to lstrcpyn includes
	// the terminator, leaving room for three characters.
	char sz[4] = {'x', 'x', 'x', 'x'};
	lstrcpyn(sz, "abcdef", sizeof sz);
	EXPECT_STREQ(sz, "abc");
	EXPECT_EQ(lstrlen(nullptr), 0);
	EXPECT_EQ(lstrcmpi("ABC", "abc"), 0);
}

TEST(FoundationWindef, PackingHelpersKeepSignsAndColourOrder)
{
	// As a WORD, -5 is 0xFFFB, so GET_X_LPARAM has to sign-extend it or it would read 65531.
	const LPARAM lParam = MAKELPARAM(static_cast<WORD>(-5), 7);
	EXPECT_EQ(GET_X_LPARAM(lParam), -5);
	EXPECT_EQ(GET_Y_LPARAM(lParam), 7);
	// Red goes into the lowest byte, so the packed value reads blue, green, red from the top.
	EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
	EXPECT_EQ(GetRValue(0x00563412u), 0x12);
	EXPECT_EQ(GetGValue(0x00563412u), 0x34);
	EXPECT_EQ(GetBValue(0x00563412u), 0x56);
}

} // namespace
