// A layout's glyphs as Pango's cairo renderer places them.
#include "shaped_run.h"

#include "cairo_handles.h"

namespace ziz::text
{

// The glyphs of a layout where pango_cairo_show_layout puts them from the
// current point: the line from its logical left at its baseline, each run
// after the widths of those before it and at its own baseline shift, each
// glyph after the widths of those before it in its run, with its own offsets;
// empty glyphs are skipped. The same sums in the same order give the same
// positions.
ShapedRun ShapeRun(PangoLayout* layout, bool plain)
{
	ShapedRun out;
	out.advance = Advance(layout);
	out.baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
	if (!plain || pango_layout_get_line_count(layout) != 1)
		return out;
	const handle::LayoutIter iter(pango_layout_get_iter(layout));
	PangoRectangle logical;
	pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
	// Sums in 64 bits: widths of huge fonts overflow Pango's int units.
	const long long lineX = logical.x;
	const long long lineY = pango_layout_iter_get_baseline(iter.get());
	PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
	long long runX = 0;
	for (GSList* item = line ? line->runs : nullptr; item; item = item->next)
	{
		const auto* run = static_cast<const PangoGlyphItem*>(item->data);
		PangoFont* font = run->item->analysis.font;
		cairo_scaled_font_t* scaled = font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
		if (!scaled || run->start_x_offset != 0 || run->end_x_offset != 0)
			return out;
		// A run of a fallback face may sit off the line's baseline.
		const double baseX = 0.0 + double(lineX + runX) / PANGO_SCALE;
		const double baseY = 0.0 + double(lineY - run->y_offset) / PANGO_SCALE;
		const std::size_t first = out.glyphs.size();
		long long position = 0;
		for (int i = 0; i < run->glyphs->num_glyphs; ++i)
		{
			const PangoGlyphInfo& gi = run->glyphs->glyphs[i];
			if (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
				return out;
			if (gi.glyph != PANGO_GLYPH_EMPTY)
			{
				const double x = baseX + double(position + gi.geometry.x_offset) / PANGO_SCALE;
				const double y = gi.geometry.y_offset == 0 ? baseY : baseY + double(gi.geometry.y_offset) / PANGO_SCALE;
				out.glyphs.push_back({gi.glyph, x, y});
			}
			position += gi.geometry.width;
		}
		runX += position;
		out.stretches.push_back({cairo_scaled_font_reference(scaled), first, out.glyphs.size() - first});
	}
	out.drawable = true;
	return out;
}

} // namespace ziz::text
