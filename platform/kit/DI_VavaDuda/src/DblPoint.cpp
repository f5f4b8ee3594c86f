/*
 * Sets both coordinates on construction, so no point starts out indeterminate.
 */
#include "DblPoint.h"

CDblPoint::CDblPoint()
    : x(0.0)
    , y(0.0)
{
}

CDblPoint::CDblPoint(double dX, double dY)
    : x(dX)
    , y(dY)
{
}
