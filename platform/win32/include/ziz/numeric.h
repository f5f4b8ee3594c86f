/// \file
/// The one conversion from double to int coordinates used across the platform
/// and the library: truncation toward zero with a defined result for every
/// input, where a bare cast would be undefined for NaN and out-of-range values;
/// and int sums and differences of coordinates that saturate where the bare
/// operators would overflow.
#pragma once

#include <climits>
#include <cmath>

namespace ziz
{

/// Truncates toward zero; NaN gives 0, values beyond the int range saturate
/// to INT_MIN / INT_MAX (infinities included).
constexpr int DoubleToInt(double dValue) noexcept
{
	if (dValue != dValue)
		return 0;
	if (dValue >= 2147483648.0)
		return INT_MAX;
	if (dValue <= -2147483649.0)
		return INT_MIN;
	return static_cast<int>(dValue);
}

/// a + b and a - b, saturated to INT_MIN / INT_MAX instead of overflowing.
constexpr int SaturatedAdd(int a, int b) noexcept
{
	const long long sum = static_cast<long long>(a) + b;
	return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

/// a - b, saturated at the int range.
constexpr int SaturatedSub(int a, int b) noexcept
{
	const long long difference = static_cast<long long>(a) - b;
	return difference > INT_MAX ? INT_MAX : difference < INT_MIN ? INT_MIN : static_cast<int>(difference);
}

} // namespace ziz
