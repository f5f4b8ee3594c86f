// The flattened outlines of the ellipses and arcs drawn last on a surface,
// each kept about its centre's pixel: a frame of many equal numbered circles
// asks cairo to flatten one of them once.
#pragma once

#include "figure_geometry.h"

#include <cairo.h>

#include <array>
#include <vector>

namespace ziz::figure
{

class EllipsePaths
{
public:
	EllipsePaths() = default;
	EllipsePaths(const EllipsePaths&) = delete;
	EllipsePaths& operator=(const EllipsePaths&) = delete;

	// The outline from..to in the ellipse's angle parameter (rising when
	// clockwise), flattened as cairo flattens it on `cr`, whose current
	// path it leaves empty; valid until the next call. On a context without
	// a transformation it is flattened about the centre's place within its
	// pixel and moved by whole pixels, exactly: the same ellipse in another
	// pixel has the same outline there, whatever was drawn before.
	const cairo_path_t& Flat(cairo_t* cr, const EllipseGeometry& e, double from, double to, bool clockwise);

private:
	struct Key
	{
		double cx, cy, rx, ry, from, to, tolerance;
		bool clockwise;
		bool operator==(const Key&) const = default;
	};
	struct Kept
	{
		Key key{};
		bool used = false;
		cairo_status_t status = CAIRO_STATUS_SUCCESS;
		std::vector<cairo_path_data_t> data;
	};
	static void Flatten(cairo_t* cr, const Key& key, Kept& into);

	std::array<Kept, 4> m_kept;
	std::size_t m_next = 0;
	std::vector<cairo_path_data_t> m_data;
	cairo_path_t m_path{};
};

} // namespace ziz::figure
