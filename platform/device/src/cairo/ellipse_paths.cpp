#include "ellipse_paths.h"

#include "cairo_handles.h"

#include <algorithm>
#include <cmath>

namespace ziz::figure
{

// Flattened here, as cairo would flatten it to draw: a stroke of the curves
// themselves takes the chord for every piece outside the surface, which
// moves the pixels at a band's top or bottom edge by a level; the same lines
// on every surface keep a band's rows exact. The scale is undone before
// stroking so it never touches the pen width.
void EllipsePaths::Flatten(cairo_t* cr, const Key& key, Kept& into)
{
	cairo_new_path(cr);
	cairo_save(cr);
	cairo_translate(cr, key.cx, key.cy);
	cairo_scale(cr, key.rx, key.ry);
	// Cairo's angles grow from +x towards +y: clockwise on a y-down device.
	if (key.clockwise)
		cairo_arc(cr, 0, 0, 1, key.from, key.to);
	else
		cairo_arc_negative(cr, 0, 0, 1, key.from, key.to);
	cairo_restore(cr);
	const handle::Path flat(cairo_copy_path_flat(cr));
	cairo_new_path(cr);
	into.key = key;
	into.used = true;
	into.status = flat->status;
	into.data.assign(flat->data, flat->data + (flat->status == CAIRO_STATUS_SUCCESS ? flat->num_data : 0));
}

const cairo_path_t& EllipsePaths::Flat(cairo_t* cr, const EllipseGeometry& e, double from, double to, bool clockwise)
{
	cairo_matrix_t m;
	cairo_get_matrix(cr, &m);
	const bool plain = m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
	// Whole pixels off the centre: exact for any coordinate of the device.
	const double shiftX = plain ? std::floor(e.cx) : 0, shiftY = plain ? std::floor(e.cy) : 0;
	const Key key{e.cx - shiftX, e.cy - shiftY, e.rx, e.ry, from, to, cairo_get_tolerance(cr), clockwise};
	Kept* kept = nullptr;
	if (plain)
		for (Kept& k : m_kept)
			if (k.used && k.key == key)
				kept = &k;
	if (!kept)
	{
		kept = &m_kept[m_next];
		m_next = (m_next + 1) % m_kept.size();
		Flatten(cr, key, *kept);
		if (!plain)
			kept->used = false;
	}
	cairo_new_path(cr);
	m_data = kept->data;
	for (std::size_t i = 0; i < m_data.size(); i += static_cast<std::size_t>(m_data[i].header.length))
		for (int p = 1; p < m_data[i].header.length; ++p)
		{
			m_data[i + static_cast<std::size_t>(p)].point.x += shiftX;
			m_data[i + static_cast<std::size_t>(p)].point.y += shiftY;
		}
	m_path = {kept->status, m_data.data(), static_cast<int>(m_data.size())};
	return m_path;
}

} // namespace ziz::figure
