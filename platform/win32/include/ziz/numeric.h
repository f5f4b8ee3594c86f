// The one conversion from double to int coordinates used across the platform
// and the library: truncation toward zero with a defined result for every
// input, where a bare cast would be undefined for NaN and out-of-range values.
#pragma once

#include <climits>
#include <cmath>

namespace ziz
{

// Truncates toward zero; NaN gives 0, values beyond the int range saturate
// to INT_MIN / INT_MAX (infinities included).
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

} // namespace ziz
