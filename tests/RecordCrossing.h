// Whether a recorded line passes through a box, for tests that check that
// no line strikes through a text. Any box type with Contains(DevicePoint).
#pragma once

#include <ziz/record_device.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Walks each segment in half-pixel steps: a stroke one pixel wide that
// touches the box is found, and the test stays independent of how the
// device rasterises.
template <class TBox>
bool RecordCrosses(const ziz::Record& r, const TBox& box)
{
	const std::vector<ziz::DevicePoint>& pts = r.points.device;
	for (size_t i = 0; i + 1 < pts.size(); ++i)
	{
		const double dLength = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
		const int nSteps = std::max(1, static_cast<int>(dLength * 2));
		for (int n = 0; n <= nSteps; ++n)
		{
			const double t = static_cast<double>(n) / nSteps;
			if (box.Contains({pts[i].x + t * (pts[i + 1].x - pts[i].x), pts[i].y + t * (pts[i + 1].y - pts[i].y)}))
				return true;
		}
	}
	return false;
}
