/*
 * Stores edges unchecked in whatever order they come; only NormalizeRect reorders them, in place.
 */
#include "DblRect.h"

#include <utility>

CDblRect::CDblRect()
    : left(0.0)
    , top(0.0)
    , right(0.0)
    , bottom(0.0)
{
}

CDblRect::CDblRect(CDblPoint ptFirst, CDblPoint ptSecond)
    : left(ptFirst.x)
    , top(ptFirst.y)
    , right(ptSecond.x)
    , bottom(ptSecond.y)
{
}

CDblRect::CDblRect(double dLeft, double dTop, double dRight, double dBottom)
    : left(dLeft)
    , top(dTop)
    , right(dRight)
    , bottom(dBottom)
{
}

void CDblRect::NormalizeRect()
{
	// Left 5 and right 2 become 2 and 5; a NaN edge compares false, so its pair stays put.
	if (right < left)
		std::swap(left, right);
	if (bottom < top)
		std::swap(top, bottom);
}
