// Mappings a host may set on a DC before it lets units paint: the view's own
// (none), metric modes, flipped axes and extents at the ends of the int range
// that make one device pixel zero or billions of logical units. Picked by a
// few bits of a byte the target reads anyway, so that inputs keep their
// meaning.
#pragma once

#include <afxwin.h>

#include <climits>

inline void ApplyHostMapping(CDC* pDC, unsigned nChoice)
{
	struct SMapping
	{
		int nMode;
		int cxWindow, cyWindow, cxViewport, cyViewport;
	};
	static const SMapping s_aMappings[] = {
	    {0, 0, 0, 0, 0},
	    {MM_ANISOTROPIC, 1, 1, INT_MAX, INT_MAX},
	    {MM_ANISOTROPIC, INT_MAX, INT_MIN, 1, 1},
	    {MM_ANISOTROPIC, 1, -1, 1, 1},
	    {MM_ISOTROPIC, INT_MIN, INT_MIN, INT_MAX, 1},
	    {MM_HIMETRIC, 0, 0, 0, 0},
	    {MM_TWIPS, 0, 0, 0, 0},
	    {MM_ANISOTROPIC, -7, 3, -1, 65536},
	};
	static const POINT s_aOrigins[] = {{0, 0}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, {-1000000, 1000000}};
	const SMapping& map = s_aMappings[nChoice % 8];
	if (map.nMode != 0)
	{
		pDC->SetMapMode(map.nMode);
		if (map.nMode == MM_ISOTROPIC || map.nMode == MM_ANISOTROPIC)
		{
			pDC->SetWindowExt(map.cxWindow, map.cyWindow);
			pDC->SetViewportExt(map.cxViewport, map.cyViewport);
		}
	}
	const POINT& ptOrigin = s_aOrigins[(nChoice / 8) % 4];
	if (ptOrigin.x != 0 || ptOrigin.y != 0)
		pDC->SetWindowOrg(ptOrigin.x, ptOrigin.y);
}
