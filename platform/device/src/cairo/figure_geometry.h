// The geometry of GDI figures as the cairo and SVG devices both draw them:
// strokes through pixel centres, boxes ordered from the two corners a mapping
// hands over, outlines inside a pen, ellipses from their box, the dash styles
// that keep their pattern, and boxes cut to the guard band. One place, so the
// two devices cannot drift apart.
#pragma once

#include "guard_band.h"

#include <ziz/device.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ziz::figure
{

inline double Centre(double v)
{
	return v + 0.5;
}

inline bool Finite(const DevicePoint& p)
{
	return std::isfinite(p.x) && std::isfinite(p.y);
}

inline bool AllFinite(const std::vector<DevicePoint>& points)
{
	return std::all_of(points.begin(), points.end(), Finite);
}

// The two corners of a box, ordered: a mapping with a flipped axis hands
// them over in either order.
struct Box
{
	double left, top, right, bottom;
};

inline bool MakeBox(const Figure& figure, Box& box)
{
	if (figure.device.size() < 2 || !AllFinite(figure.device))
		return false;
	const DevicePoint& a = figure.device[0];
	const DevicePoint& b = figure.device[1];
	box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
	return true;
}

// The part of a box inside the band; false when nothing is left.
inline bool CutToBand(Box& box, const guard::Band& band)
{
	box = {std::max(box.left, band.left), std::max(box.top, band.top), std::min(box.right, band.right),
	       std::min(box.bottom, band.bottom)};
	return box.left < box.right && box.top < box.bottom;
}

// Dash patterns keep only on cosmetic pens, one pixel wide, and pens widened
// to paper's thinnest line; wider pens with a dash style draw solid, as
// GDI draws them.
inline bool IsStyled(const PenState& pen)
{
	switch (pen.style)
	{
	case PenStyle::Dash:
	case PenStyle::Dot:
	case PenStyle::DashDot:
	case PenStyle::DashDotDot:
		return pen.width < 1.5 || pen.widened;
	default:
		return false;
	}
}

// The on and off lengths of a styled pen's pattern, pixels of a one-pixel
// pen; `count` 0 for a pen that draws solid.
struct DashLengths
{
	const double* lengths;
	int count;
	double period;
};

inline DashLengths DashPattern(PenStyle style)
{
	static constexpr double kDash[] = {18, 6};
	static constexpr double kDot[] = {3, 3};
	static constexpr double kDashDot[] = {9, 6, 3, 6};
	static constexpr double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
	switch (style)
	{
	case PenStyle::Dash:
		return {kDash, 2, 24};
	case PenStyle::Dot:
		return {kDot, 2, 6};
	case PenStyle::DashDot:
		return {kDashDot, 4, 24};
	case PenStyle::DashDotDot:
		return {kDashDotDot, 6, 24};
	default:
		return {nullptr, 0, 0};
	}
}

// The outline a shape's pen runs along: through the centres of the box's
// edge pixels, or inside the box for a wide PS_INSIDEFRAME pen.
inline Box PenOutline(const Box& box, const PenState& pen)
{
	if (pen.style == PenStyle::InsideFrame && pen.width > 1)
	{
		const double inset = pen.width / 2;
		return {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
	}
	return {Centre(box.left), Centre(box.top), Centre(box.right - 1), Centre(box.bottom - 1)};
}

// Centre and radii, and the outline it is made from: points far from the
// centre are measured from the outline's edges.
struct EllipseGeometry
{
	double cx, cy, rx, ry;
	Box outline;
};

// The ellipse inscribed in an outline; false when it has no area.
inline bool MakeEllipse(const Box& outline, EllipseGeometry& e)
{
	e = {(outline.left + outline.right) / 2, (outline.top + outline.bottom) / 2, (outline.right - outline.left) / 2,
	     (outline.bottom - outline.top) / 2, outline};
	return e.rx > 0 && e.ry > 0;
}

// The pixels of a hatch style's 8 × 8 tile, aligned to the device origin,
// one dot(x, y) call each.
template <typename Dot>
void HatchTile(HatchStyle style, Dot dot)
{
	for (int i = 0; i < 8; ++i)
	{
		switch (style)
		{
		case HatchStyle::Horizontal:
			dot(i, 0);
			break;
		case HatchStyle::Vertical:
			dot(0, i);
			break;
		case HatchStyle::ForwardDiagonal:
			dot(i, i);
			break;
		case HatchStyle::BackwardDiagonal:
			dot(7 - i, i);
			break;
		case HatchStyle::Cross:
			dot(i, 0);
			dot(0, i);
			break;
		case HatchStyle::DiagonalCross:
			dot(i, i);
			dot(7 - i, i);
			break;
		}
	}
}

} // namespace ziz::figure
