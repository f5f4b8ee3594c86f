// NaN and the infinities have no place in a drawing. Drawing code leaves out
// a primitive with a non-finite coordinate (finite values beyond the int
// range still saturate on their way to GDI), and every fit and extent skips
// non-finite values through the kit's running extremes and box
// (<FiniteBox.h>), so that one of them neither decides nor spoils the
// result, whatever the order of the values.
#pragma once

#include <FiniteBox.h>

#include <cmath>

namespace ZizDraw
{

// True when every value is finite: the point or primitive they make has a
// place on the page.
template <class... T>
inline bool AllFinite(T... values)
{
	return (std::isfinite(static_cast<double>(values)) && ...);
}

} // namespace ZizDraw
