// Writing a gathered drawing with dxflib.
//
// dxflib writes the R2000 (AC1015) structure: handles, subclass markers,
// true colours, line weights and LWPOLYLINE. Its newest version is AC1015,
// whose strings are in a single-byte code page, so the header is written
// here instead of with the library's writeHeader: it names AC1021, the first
// version whose files are UTF-8, and whose entities and tables have the same
// groups as those dxflib writes for AC1015. Everything below the header goes
// through the library.
#include "dxf_drawing.h"

#include <dxflib/dl_dxf.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

namespace ziz::dxf
{
namespace
{

constexpr double kPi = 3.14159265358979323846;

int TrueColour(Colour colour)
{
	const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
	return (r << 16) | (g << 8) | b;
}

DL_Attributes AttributesOf(const Look& look)
{
	DL_Attributes attributes(look.layer, NearestAci(look.colour), TrueColour(look.colour), look.lineWeight,
	                         look.lineType);
	attributes.setLinetypeScale(look.lineTypeScale);
	return attributes;
}

bool IsMetric(DxfUnits units)
{
	return units != DxfUnits::Inches && units != DxfUnits::Feet;
}

void WriteHeader(DL_WriterA& dw, const Drawing& drawing)
{
	dw.sectionHeader();
	dw.dxfString(9, "$ACADVER");
	dw.dxfString(1, "AC1021");
	dw.dxfString(9, "$HANDSEED");
	dw.dxfHex(5, 0xFFFF);
	dw.dxfString(9, "$INSUNITS");
	dw.dxfInt(70, static_cast<int>(drawing.units));
	dw.dxfString(9, "$MEASUREMENT");
	dw.dxfInt(70, IsMetric(drawing.units) ? 1 : 0);
	dw.sectionEnd();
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

void WriteLayers(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing)
{
	const bool hasZero = drawing.layers.count("0") != 0;
	dw.tableLayers(static_cast<int>(drawing.layers.size() + (hasZero ? 0 : 1)));
	if (!hasZero)
		dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, -3, "CONTINUOUS"));
	for (const auto& [name, colour] : drawing.layers)
		dxf.writeLayer(dw, DL_LayerData(name, 0),
		               DL_Attributes("", NearestAci(colour), TrueColour(colour), -3, "CONTINUOUS"));
	dw.tableEnd();
}

void WriteStyles(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing)
{
	const bool hasStandard = drawing.styles.count("Standard") != 0;
	dw.tableStyle(static_cast<int>(drawing.styles.size() + (hasStandard ? 0 : 1)));
	if (!hasStandard)
		dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
	for (const auto& [name, face] : drawing.styles)
		dxf.writeStyle(dw, DL_StyleData(name, 0, 0.0, 1.0, 0.0, 0, 2.5, face.empty() ? "txt" : face, ""));
	dw.tableEnd();
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing)
{
	dw.sectionTables();
	dxf.writeVPort(dw);
	WriteLineTypes(dxf, dw, drawing);
	WriteLayers(dxf, dw, drawing);
	WriteStyles(dxf, dw, drawing);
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

// One entity of the ENTITIES section.
class EntityWriter
{
public:
	EntityWriter(DL_Dxf& dxf, DL_WriterA& dw, const Look& look)
	    : m_dxf(dxf)
	    , m_dw(dw)
	    , m_attributes(AttributesOf(look))
	{
	}

	void operator()(const Line& line)
	{
		m_dxf.writeLine(m_dw, DL_LineData(line.from.x, line.from.y, 0, line.to.x, line.to.y, 0), m_attributes);
	}
	void operator()(const Polyline& polyline)
	{
		m_dxf.writePolyline(m_dw,
		                    DL_PolylineData(static_cast<int>(polyline.points.size()), 0, 0, polyline.closed ? 1 : 0),
		                    m_attributes);
		for (const Point& p : polyline.points)
			m_dxf.writeVertex(m_dw, DL_VertexData(p.x, p.y, 0, 0));
		m_dxf.writePolylineEnd(m_dw);
	}
	void operator()(const Circle& circle)
	{
		m_dxf.writeCircle(m_dw, DL_CircleData(circle.centre.x, circle.centre.y, 0, circle.radius), m_attributes);
	}
	void operator()(const Arc& arc)
	{
		m_dxf.writeArc(m_dw, DL_ArcData(arc.centre.x, arc.centre.y, 0, arc.radius, arc.startDegrees, arc.endDegrees),
		               m_attributes);
	}
	void operator()(const Ellipse& e)
	{
		m_dxf.writeEllipse(m_dw,
		                   DL_EllipseData(e.centre.x, e.centre.y, 0, e.majorAxis.x, e.majorAxis.y, 0, e.ratio,
		                                  e.startParameter, e.endParameter),
		                   m_attributes);
	}
	void operator()(const Fill& fill)
	{
		const DL_HatchData hatch(1, true, 1.0, 0.0, "SOLID");
		m_dxf.writeHatch1(m_dw, hatch, m_attributes);
		const DL_HatchLoopData loop(EdgeCount(fill));
		m_dxf.writeHatchLoop1(m_dw, loop);
		WriteEdges(fill);
		m_dxf.writeHatchLoop2(m_dw, loop);
		m_dxf.writeHatch2(m_dw, hatch, m_attributes);
	}
	void operator()(const Text& text)
	{
		m_dxf.writeText(m_dw,
		                DL_TextData(text.at.x, text.at.y, 0, text.at.x, text.at.y, 0, text.height, 1.0, 0,
		                            static_cast<int>(text.horizontal), static_cast<int>(text.vertical), text.content,
		                            text.style, text.rotationDegrees * kPi / 180.0),
		                m_attributes);
	}
	void operator()(const Dot& dot) { m_dxf.writePoint(m_dw, DL_PointData(dot.at.x, dot.at.y, 0), m_attributes); }

private:
	static int EdgeCount(const Fill& fill)
	{
		const auto* polygon = std::get_if<Polyline>(&fill.boundary);
		return polygon ? static_cast<int>(polygon->points.size()) : 1;
	}

	// The edges go straight to the writer: the library's edge type leaves
	// the members of the other edge kinds uninitialised, so it is not copied.
	void WriteEdges(const Fill& fill)
	{
		if (const auto* polygon = std::get_if<Polyline>(&fill.boundary))
		{
			const auto& p = polygon->points;
			for (std::size_t i = 0; i < p.size(); ++i)
			{
				const Point& next = p[(i + 1) % p.size()];
				m_dxf.writeHatchEdge(m_dw, DL_HatchEdgeData(p[i].x, p[i].y, next.x, next.y));
			}
		}
		else if (const auto* circle = std::get_if<Circle>(&fill.boundary))
			m_dxf.writeHatchEdge(
			    m_dw, DL_HatchEdgeData(circle->centre.x, circle->centre.y, circle->radius, 0.0, 2 * kPi, true));
		else if (const auto* e = std::get_if<Ellipse>(&fill.boundary))
			m_dxf.writeHatchEdge(m_dw, DL_HatchEdgeData(e->centre.x, e->centre.y, e->majorAxis.x, e->majorAxis.y,
			                                            e->ratio, 0.0, 2 * kPi, true));
	}

	DL_Dxf& m_dxf;
	DL_WriterA& m_dw;
	DL_Attributes m_attributes;
};

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing)
{
	dw.sectionEntities();
	for (const Entity& entity : drawing.entities)
		std::visit(EntityWriter(dxf, dw, entity.look), entity.geometry);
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

bool WriteDrawing(const Drawing& drawing, const std::string& path, std::string& errorOut)
{
	DL_Dxf dxf;
	std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
	if (!dw || dw->openFailed())
	{
		errorOut = "cannot open " + path + " for writing";
		return false;
	}
	WriteHeader(*dw, drawing);
	WriteTables(dxf, *dw, drawing);
	WriteBlocks(dxf, *dw);
	WriteEntities(dxf, *dw, drawing);
	dxf.writeObjects(*dw);
	dxf.writeObjectsEnd(*dw);
	dw->dxfEOF();
	dw->close();
	if (EndsWithEof(path))
		return true;
	errorOut = "could not write all of " + path;
	return false;
}

} // namespace ziz::dxf
