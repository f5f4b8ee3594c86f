// The document an SVG device writes: its file and the definitions (hatch
// patterns, clip paths) written so far.
#pragma once

#include "file/atomic_file.h"
#include "svg_markup.h"

#include <ziz/cairo_device.h>

#include <map>
#include <string>
#include <tuple>

namespace ziz
{

// The file the document is written to (see AtomicFile: complete under its
// name or not at all), and the ids of the definitions (hatch patterns, clip
// paths) written so far.
class SvgDevice::Document
{
public:
	explicit Document(const std::string& path)
	    : m_file(path, AtomicFile::Sync::ToDisk)
	{
	}

	bool IsOk() const { return m_file.IsOk(); }
	AtomicFile& File() { return m_file; }

	void Put(const std::string& text) { m_file.Write(text.data(), text.size()); }

	// Ends the document and puts it in the target's place; false, with the
	// target left as it was, when anything failed.
	bool Close()
	{
		Put("</svg>\n");
		return m_file.Commit();
	}

	// The id of the 8 × 8 tile of a hatched brush, written before its first use.
	std::string Hatch(const BrushState& brush, const DrawState& state)
	{
		const auto key = std::make_tuple(brush.hatch, brush.colour, state.bkOpaque ? state.bkColour : ~Colour(0));
		auto found = m_hatches.find(key);
		if (found != m_hatches.end())
			return found->second;
		const std::string id = "hatch" + std::to_string(m_hatches.size() + 1);
		std::string tile;
		const auto dot = [&tile](int x, int y) {
			tile += "M" + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z";
		};
		figure::HatchTile(brush.hatch, dot);
		std::string def = "<defs><pattern id=\"" + id +
		                  "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\" shape-rendering=\"crispEdges\">";
		if (state.bkOpaque)
			def += "<rect width=\"8\" height=\"8\" fill=\"" + svg::Hex(state.bkColour) + "\"/>";
		def += "<path d=\"" + tile + "\" fill=\"" + svg::Hex(brush.colour) + "\"/></pattern></defs>\n";
		Put(def);
		m_hatches.emplace(key, id);
		return id;
	}

	// A clip path of one box, written now; its id.
	std::string ClipBox(const figure::Box& box)
	{
		const std::string id = "clip" + std::to_string(++m_clips);
		Put("<clipPath id=\"" + id + "\">" + svg::RectElement(box) + "/></clipPath>\n");
		return id;
	}

private:
	AtomicFile m_file;
	std::map<std::tuple<HatchStyle, Colour, Colour>, std::string> m_hatches;
	int m_clips = 0;
};

} // namespace ziz
