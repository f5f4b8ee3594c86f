// Reading a DXF file back with an independent reader (ezdxf, through the
// dump script beside this file) for tests of what the DXF device writes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace output_test
{

// One record of the dump: its kind (HEADER, VPORT, AUDIT, LAYER, STYLE, LTYPE or an
// entity type such as LINE) and its fields.
struct DxfRecord
{
	std::map<std::string, std::string> fields;

	const std::string& Kind() const { return fields.at("kind"); }
	std::string Get(const std::string& key) const;
	double Number(const std::string& key) const; // NaN when missing or not a number
};

struct DxfDump
{
	bool ok = false;
	std::string error; // the reader's message when !ok
	std::vector<DxfRecord> records;

	std::vector<DxfRecord> Of(const std::string& kind) const;
	// Every entity of the model space, in file order.
	std::vector<DxfRecord> Entities() const;
	const DxfRecord* Find(const std::string& kind, const std::string& key, const std::string& value) const;
};

DxfDump ReadDxf(const std::string& path);

// A second reader's picture of a DXF file: LibreCAD's print of it (through
// the script dxf_librecad.py beside this file, which gives LibreCAD the
// drawing's TrueType fonts) as a PNG at `pngPath`, made in `workDir`.
struct LibreCadRender
{
	bool ok = false;
	int characters = 0; // of the drawing's texts
	int missing = 0;    // of those, the ones their style's font has not
	std::string output; // the script's words
};
LibreCadRender RenderWithLibreCad(const std::string& dxfPath, const std::string& pngPath, const std::string& workDir);

} // namespace output_test
