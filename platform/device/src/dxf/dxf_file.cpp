// Writing a gathered drawing with dxflib.
//
// dxflib writes the R2000 (AC1015) structure: handles, subclass markers,
// true colours, line weights and LWPOLYLINE. Its newest version is AC1015,
// whose strings are in a single-byte code page, so the header is written
// here instead of with the library's writeHeader: it names AC1021, the first
// version whose files are UTF-8, and whose entities and tables have the same
// groups as those dxflib writes for AC1015. Everything below the header goes
// through the library.
//
//   WriteHeader                      the header variables: version, units, extents
//   WriteViewports ... WriteTables   the tables: viewport, line types, layers, styles
//   WriteBlocks                      the model and paper space blocks
//   WriteDrawing                     the sections in order, then the check of the file
// The entities, the objects and the extents have files of their own.
#include "dxf_writer.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace ziz::dxf
{
namespace
{

bool IsMetric(DxfUnits units)
{
	return units != DxfUnits::Inches && units != DxfUnits::Feet;
}

void WriteHeader(DL_WriterA& dw, const Drawing& drawing, const Extents& extents, std::size_t layerCount)
{
	dw.sectionHeader();
	dw.dxfString(9, "$ACADVER");
	dw.dxfString(1, "AC1021");
	// Above every handle the file uses: one per entity, table record and
	// object, beyond the fixed ones dxflib gives its tables and layouts.
	dw.dxfString(9, "$HANDSEED");
	dw.dxfHex(5, static_cast<int>(0x1000 +
	                              2 * (drawing.entities.size() + drawing.styles.size() + drawing.lineTypes.size()) +
	                              4 * layerCount));
	dw.dxfString(9, "$INSUNITS");
	dw.dxfInt(70, static_cast<int>(drawing.units));
	dw.dxfString(9, "$MEASUREMENT");
	dw.dxfInt(70, IsMetric(drawing.units) ? 1 : 0);
	dw.dxfString(9, "$EXTMIN");
	WritePoint(dw, 10, extents.min);
	dw.dxfString(9, "$EXTMAX");
	WritePoint(dw, 10, extents.max);
	dw.sectionEnd();
}

// The viewport the drawing opens in: the extents with a margin, in the
// device's proportions.
void WriteViewports(DL_WriterA& dw, const Drawing& drawing, const Extents& extents)
{
	const double width = extents.max.x - extents.min.x, height = extents.max.y - extents.min.y;
	const double aspect = drawing.aspect > 0 && std::isfinite(drawing.aspect) ? drawing.aspect : 1.0;
	double viewHeight = 1.05 * std::max(height, width / aspect);
	if (!(viewHeight > 0))
		viewHeight = 1;
	dw.dxfString(0, "TABLE");
	dw.dxfString(2, "VPORT");
	dw.dxfHex(5, 0x8);
	dw.dxfString(100, "AcDbSymbolTable");
	dw.dxfInt(70, 1);
	dw.dxfString(0, "VPORT");
	dw.handle();
	dw.dxfHex(330, 0x8);
	dw.dxfString(100, "AcDbSymbolTableRecord");
	dw.dxfString(100, "AcDbViewportTableRecord");
	dw.dxfString(2, "*Active");
	dw.dxfInt(70, 0);
	dw.dxfReal(10, 0.0), dw.dxfReal(20, 0.0);
	dw.dxfReal(11, 1.0), dw.dxfReal(21, 1.0);
	dw.dxfReal(12, (extents.min.x + extents.max.x) / 2), dw.dxfReal(22, (extents.min.y + extents.max.y) / 2);
	dw.dxfReal(13, 0.0), dw.dxfReal(23, 0.0);
	dw.dxfReal(14, 1.0), dw.dxfReal(24, 1.0);
	dw.dxfReal(15, 1.0), dw.dxfReal(25, 1.0);
	dw.dxfReal(16, 0.0), dw.dxfReal(26, 0.0), dw.dxfReal(36, 1.0);
	dw.dxfReal(17, 0.0), dw.dxfReal(27, 0.0), dw.dxfReal(37, 0.0);
	dw.dxfReal(40, viewHeight);
	dw.dxfReal(41, aspect);
	dw.dxfReal(42, 50.0);
	dw.dxfReal(43, 0.0), dw.dxfReal(44, 0.0);
	dw.dxfReal(50, 0.0), dw.dxfReal(51, 0.0);
	dw.dxfInt(71, 0), dw.dxfInt(72, 100), dw.dxfInt(73, 1), dw.dxfInt(74, 3);
	dw.dxfInt(75, 0), dw.dxfInt(76, 0), dw.dxfInt(77, 0), dw.dxfInt(78, 0);
	dw.dxfInt(281, 0), dw.dxfInt(65, 1);
	dw.dxfReal(110, 0.0), dw.dxfReal(120, 0.0), dw.dxfReal(130, 0.0);
	dw.dxfReal(111, 1.0), dw.dxfReal(121, 0.0), dw.dxfReal(131, 0.0);
	dw.dxfReal(112, 0.0), dw.dxfReal(122, 1.0), dw.dxfReal(132, 0.0);
	dw.dxfInt(79, 0);
	dw.dxfReal(146, 0.0);
	dw.tableEnd();
}

void WriteLineTypes(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing)
{
	dw.tableLinetypes(static_cast<int>(3 + drawing.lineTypes.size()));
	dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
	dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
	dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
	for (const auto& [name, def] : drawing.lineTypes)
	{
		std::vector<double> pattern = def.pattern;
		double length = 0;
		for (double element : pattern)
			length += std::fabs(element);
		dxf.writeLinetype(
		    dw, DL_LinetypeData(name, def.description, 0, static_cast<int>(pattern.size()), length, pattern.data()));
	}
	dw.tableEnd();
}

void WriteLayers(DL_Dxf& dxf, DL_WriterA& dw, const std::map<std::string, Colour>& layers)
{
	const bool hasZero = layers.count("0") != 0;
	dw.tableLayers(static_cast<int>(layers.size() + (hasZero ? 0 : 1)));
	if (!hasZero)
		dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, -3, "CONTINUOUS"));
	for (const auto& [name, colour] : layers)
		dxf.writeLayer(dw, DL_LayerData(name, 0),
		               DL_Attributes("", NearestAci(colour), ShownTrueColour(colour), -3, "CONTINUOUS"));
	dw.tableEnd();
}

// The extended data that names a TrueType style's family and its weight
// and slant, as CAD programs write it.
constexpr int kItalicFlag = 0x1000000, kBoldFlag = 0x2000000;

void WriteStyle(DL_WriterA& dw, const std::string& name, const TextStyle& style)
{
	dw.dxfString(0, "STYLE");
	dw.handle();
	dw.dxfHex(330, 0x3);
	dw.dxfString(100, "AcDbSymbolTableRecord");
	dw.dxfString(100, "AcDbTextStyleTableRecord");
	dw.dxfString(2, name);
	dw.dxfInt(70, 0);
	dw.dxfReal(40, 0.0);
	dw.dxfReal(41, 1.0);
	dw.dxfReal(50, 0.0);
	dw.dxfInt(71, 0);
	dw.dxfReal(42, 2.5);
	dw.dxfString(3, style.file.empty() ? "txt" : style.file);
	dw.dxfString(4, "");
	if (style.family.empty())
		return;
	dw.dxfString(1001, "ACAD");
	dw.dxfString(1000, style.family);
	dw.dxfInt(1071, (style.italic ? kItalicFlag : 0) | (style.bold ? kBoldFlag : 0));
}

void WriteStyles(DL_WriterA& dw, const Drawing& drawing)
{
	const bool hasStandard = drawing.styles.count("Standard") != 0;
	dw.tableStyle(static_cast<int>(drawing.styles.size() + (hasStandard ? 0 : 1)));
	if (!hasStandard)
		WriteStyle(dw, "Standard", TextStyle{});
	for (const auto& [name, style] : drawing.styles)
		WriteStyle(dw, name, style);
	dw.tableEnd();
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing, const Extents& extents,
                 const std::map<std::string, Colour>& layers)
{
	dw.sectionTables();
	WriteViewports(dw, drawing, extents);
	WriteLineTypes(dxf, dw, drawing);
	WriteLayers(dxf, dw, layers);
	WriteStyles(dw, drawing);
	dxf.writeView(dw);
	dxf.writeUcs(dw);
	dw.tableAppid(1);
	dxf.writeAppid(dw, "ACAD");
	dw.tableEnd();
	dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
	dxf.writeBlockRecord(dw);
	dw.tableEnd();
	dw.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, DL_WriterA& dw)
{
	dw.sectionBlocks();
	for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"})
	{
		dxf.writeBlock(dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
		dxf.writeEndBlock(dw, name);
	}
	dw.sectionEnd();
}

// The library reports no write errors, so completeness is checked on the
// file itself: it must end with the end-of-file group.
bool EndsWithEof(const std::string& path)
{
	std::ifstream in(path, std::ios::binary | std::ios::ate);
	if (!in)
		return false;
	const std::streamoff size = in.tellg();
	constexpr std::streamoff kTail = 16;
	in.seekg(size > kTail ? size - kTail : 0);
	const std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	return tail.find("\nEOF") != std::string::npos;
}

} // namespace

void WritePoint(DL_WriterA& dw, int code, const Point& p)
{
	dw.dxfReal(code, p.x);
	dw.dxfReal(code + 10, p.y);
	dw.dxfReal(code + 20, 0.0);
}

bool WriteDrawing(const Drawing& drawing, const std::string& path, std::string& errorOut)
{
	DL_Dxf dxf;
	std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
	if (!dw || dw->openFailed())
	{
		errorOut = "cannot open " + path + " for writing";
		return false;
	}
	const Extents extents = DrawingExtents(drawing);
	const std::map<std::string, Colour> layers = LayerColours(drawing);
	WriteHeader(*dw, drawing, extents, layers.size());
	WriteTables(dxf, *dw, drawing, extents, layers);
	WriteBlocks(dxf, *dw);
	WriteEntities(dxf, *dw, drawing, layers);
	WriteObjects(*dw, extents);
	dw->dxfEOF();
	dw->close();
	if (EndsWithEof(path))
		return true;
	errorOut = "could not write all of " + path;
	return false;
}

} // namespace ziz::dxf
