// Owners of cairo and Pango objects: each handle releases its object with the
// library's own release function when it goes, so that no early return or
// exception leaks one.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

namespace ziz::handle
{

template <auto Release>
struct Releaser
{
	template <typename T>
	void operator()(T* object) const
	{
		Release(object);
	}
};

using Context = std::unique_ptr<cairo_t, Releaser<cairo_destroy>>;
using Surface = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_destroy>>;
using Pattern = std::unique_ptr<cairo_pattern_t, Releaser<cairo_pattern_destroy>>;
using Path = std::unique_ptr<cairo_path_t, Releaser<cairo_path_destroy>>;
using FontOptions = std::unique_ptr<cairo_font_options_t, Releaser<cairo_font_options_destroy>>;
using FontDescription = std::unique_ptr<PangoFontDescription, Releaser<pango_font_description_free>>;
using AttrList = std::unique_ptr<PangoAttrList, Releaser<pango_attr_list_unref>>;
using LayoutIter = std::unique_ptr<PangoLayoutIter, Releaser<pango_layout_iter_free>>;
using FontMetrics = std::unique_ptr<PangoFontMetrics, Releaser<pango_font_metrics_unref>>;
template <typename T>
using GObject = std::unique_ptr<T, Releaser<g_object_unref>>;

} // namespace ziz::handle
