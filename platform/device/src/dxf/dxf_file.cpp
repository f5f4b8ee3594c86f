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

constexpr double kPi = 3.14159265358979323846;
// ACI 256: the entity takes its layer's colour.
constexpr int kByLayer = 256;

int TrueColour(Colour colour)
{
	const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
	return (r << 16) | (g << 8) | b;
}

bool IsBlackOrWhite(Colour colour)
{
	colour &= 0x00FFFFFF;
	return colour == 0 || colour == 0x00FFFFFF;
}

// The true colour a layer or an entity of its own colour carries: none for
// black and white, which index 7 shows in the contrast colour of the CAD
// background (a true white would vanish on a white one).
int ShownTrueColour(Colour colour)
{
	return IsBlackOrWhite(colour) ? -1 : TrueColour(colour);
}

// Each layer's colour: the one most of its entities have (the first of
// those in a tie).
std::map<std::string, Colour> LayerColours(const Drawing& drawing)
{
	std::map<std::string, std::vector<std::pair<Colour, std::size_t>>> counts;
	for (const Entity& entity : drawing.entities)
	{
		auto& layer = counts[entity.look.layer];
		auto found =
		    std::find_if(layer.begin(), layer.end(), [&](const auto& c) { return c.first == entity.look.colour; });
		if (found == layer.end())
			layer.emplace_back(entity.look.colour, 1);
		else
			++found->second;
	}
	std::map<std::string, Colour> colours;
	for (const auto& [name, layer] : counts)
		colours[name] = std::max_element(layer.begin(), layer.end(), [](const auto& a, const auto& b) {
			                return a.second < b.second;
		                })->first;
	return colours;
}

DL_Attributes AttributesOf(const Look& look, Colour layerColour, bool trueColours)
{
	int aci = kByLayer, rgb = -1;
	if (trueColours)
		aci = NearestAci(look.colour), rgb = TrueColour(look.colour);
	else if (look.colour != layerColour)
		aci = NearestAci(look.colour), rgb = ShownTrueColour(look.colour);
	DL_Attributes attributes(look.layer, aci, rgb, look.lineWeight, look.lineType);
	attributes.setLinetypeScale(look.lineTypeScale);
	return attributes;
}

bool IsMetric(DxfUnits units)
{
	return units != DxfUnits::Inches && units != DxfUnits::Feet;
}

// The box around everything drawn.
struct Extents
{
	Point min{1, 1}, max{0, 0}; // empty until a point is added
	bool IsEmpty() const { return min.x > max.x; }
	void Add(const Point& p)
	{
		if (IsEmpty())
			min = max = p;
		min = {std::min(min.x, p.x), std::min(min.y, p.y)};
		max = {std::max(max.x, p.x), std::max(max.y, p.y)};
	}
	void Add(const Point& centre, double rx, double ry)
	{
		Add({centre.x - rx, centre.y - ry});
		Add({centre.x + rx, centre.y + ry});
	}
};

// The box of an ellipse: the half widths of the axes' projections.
void AddEllipse(Extents& box, const Ellipse& e)
{
	const double minorX = -e.majorAxis.y * e.ratio, minorY = e.majorAxis.x * e.ratio;
	box.Add(e.centre, std::hypot(e.majorAxis.x, minorX), std::hypot(e.majorAxis.y, minorY));
}

// A text's box: its advance along the baseline and its capitals with room
// for descenders, placed by its justification and turned by its rotation.
void AddText(Extents& box, const Text& t)
{
	const double w = t.width, h = t.height;
	const double left = t.horizontal == HorizontalJust::Left ? 0 : t.horizontal == HorizontalJust::Centre ? -w / 2 : -w;
	double bottom = -0.3 * h; // the baseline
	if (t.vertical == VerticalJust::Bottom)
		bottom = 0;
	else if (t.vertical == VerticalJust::Middle)
		bottom = -0.65 * h;
	else if (t.vertical == VerticalJust::Top)
		bottom = -1.3 * h;
	const double a = t.rotationDegrees * kPi / 180, c = std::cos(a), s = std::sin(a);
	for (double x : {left, left + w})
		for (double y : {bottom, bottom + 1.3 * h})
			box.Add({t.at.x + x * c - y * s, t.at.y + x * s + y * c});
}

struct ExtentsOf
{
	Extents& box;
	void operator()(const Line& l) const { box.Add(l.from), box.Add(l.to); }
	void operator()(const Polyline& p) const
	{
		for (const Point& point : p.points)
			box.Add(point);
	}
	void operator()(const Circle& c) const { box.Add(c.centre, c.radius, c.radius); }
	void operator()(const Arc& a) const { box.Add(a.centre, a.radius, a.radius); }
	void operator()(const Ellipse& e) const { AddEllipse(box, e); }
	void operator()(const Fill& f) const { std::visit(*this, f.boundary); }
	void operator()(const Text& t) const { AddText(box, t); }
	void operator()(const Dot& d) const { box.Add(d.at); }
};

Extents DrawingExtents(const Drawing& drawing)
{
	Extents box;
	for (const Entity& entity : drawing.entities)
		std::visit(ExtentsOf{box}, entity.geometry);
	if (box.IsEmpty())
		box.Add({0, 0});
	return box;
}

void WritePoint(DL_WriterA& dw, int code, const Point& p)
{
	dw.dxfReal(code, p.x);
	dw.dxfReal(code + 10, p.y);
	dw.dxfReal(code + 20, 0.0);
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

// The line patterns of the hatched brushes, by HS_* style, as CAD's
// standard patterns: ANSI31 (lines at 45 degrees), ANSI37 (crossed at 45
// and 135), LINE (horizontal) and NET (horizontal and vertical), turned by
// `rotation`. Their lines are kPatternSpacing apart at scale 1.
struct HatchPattern
{
	const char* name;
	double rotation;
	std::vector<double> angles; // of the lines, rotation included
};
constexpr double kPatternSpacing = 0.125;

const HatchPattern* PatternOf(int hatch)
{
	static const HatchPattern patterns[] = {
	    {"LINE", 0, {0}},         // HS_HORIZONTAL
	    {"LINE", 90, {90}},       // HS_VERTICAL
	    {"ANSI31", 90, {135}},    // HS_FDIAGONAL: down to the right
	    {"ANSI31", 0, {45}},      // HS_BDIAGONAL: up to the right
	    {"NET", 0, {0, 90}},      // HS_CROSS
	    {"ANSI37", 0, {45, 135}}, // HS_DIAGCROSS
	};
	return hatch >= 0 && hatch < static_cast<int>(std::size(patterns)) ? &patterns[hatch] : nullptr;
}

// One entity of the ENTITIES section.
class EntityWriter
{
public:
	EntityWriter(DL_Dxf& dxf, DL_WriterA& dw, const DL_Attributes& attributes)
	    : m_dxf(dxf)
	    , m_dw(dw)
	    , m_attributes(attributes)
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
		const HatchPattern* pattern = PatternOf(fill.hatch);
		const DL_HatchData hatch(1, pattern == nullptr, 1.0, 0.0, pattern ? pattern->name : "SOLID");
		m_dxf.writeHatch1(m_dw, hatch, m_attributes);
		const DL_HatchLoopData loop(EdgeCount(fill));
		m_dxf.writeHatchLoop1(m_dw, loop);
		WriteEdges(fill);
		m_dxf.writeHatchLoop2(m_dw, loop);
		if (pattern == nullptr)
			m_dxf.writeHatch2(m_dw, hatch, m_attributes);
		else
			WritePatternLines(*pattern, fill.spacing);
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
	// The hatch's pattern after its boundary: its lines through the origin
	// at their angles, `spacing` apart, unbroken.
	void WritePatternLines(const HatchPattern& pattern, double spacing)
	{
		m_dw.dxfInt(75, 0); // odd parity: islands stay empty
		m_dw.dxfInt(76, 1); // a predefined pattern
		m_dw.dxfReal(52, pattern.rotation);
		m_dw.dxfReal(41, spacing / kPatternSpacing);
		m_dw.dxfInt(77, 0);
		m_dw.dxfInt(78, static_cast<int>(pattern.angles.size()));
		for (double degrees : pattern.angles)
		{
			const double angle = degrees * kPi / 180;
			m_dw.dxfReal(53, degrees);
			m_dw.dxfReal(43, 0.0);
			m_dw.dxfReal(44, 0.0);
			m_dw.dxfReal(45, -std::sin(angle) * spacing);
			m_dw.dxfReal(46, std::cos(angle) * spacing);
			m_dw.dxfInt(79, 0);
		}
		m_dw.dxfInt(98, 0);
	}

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

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing, const std::map<std::string, Colour>& layers)
{
	dw.sectionEntities();
	for (const Entity& entity : drawing.entities)
		std::visit(EntityWriter(dxf, dw, AttributesOf(entity.look, layers.at(entity.look.layer), drawing.trueColours)),
		           entity.geometry);
	dw.sectionEnd();
}

// The handles of the objects: those dxflib gives the block records of the
// model and paper spaces and expects their layouts at, and the dictionaries
// that own them.
constexpr int kRootDictionary = 0xC, kGroups = 0xD, kPlotStyles = 0xE, kNormalStyle = 0xF, kMlineStyles = 0x17,
              kStandardMline = 0x18, kPlotSettings = 0x19, kLayouts = 0x1A;
struct LayoutHandles
{
	const char* name;
	int handle;
	int blockRecord;
	int tab;
};
constexpr LayoutHandles kLayoutHandles[] = {
    {"Model", 0x22, 0x1F, 0}, {"Layout1", 0x1E, 0x1B, 1}, {"Layout2", 0x26, 0x23, 2}};

void ObjectStart(DL_WriterA& dw, const char* type, int handle, int owner)
{
	dw.dxfString(0, type);
	dw.dxfHex(5, handle);
	dw.dxfHex(330, owner);
}

void Dictionary(DL_WriterA& dw, int handle, int owner, std::initializer_list<std::pair<const char*, int>> entries)
{
	ObjectStart(dw, "DICTIONARY", handle, owner);
	dw.dxfString(100, "AcDbDictionary");
	dw.dxfInt(281, 1);
	for (const auto& [name, entry] : entries)
	{
		dw.dxfString(3, name);
		dw.dxfHex(350, entry);
	}
}

void Layout(DL_WriterA& dw, const LayoutHandles& layout, const Extents& extents)
{
	ObjectStart(dw, "LAYOUT", layout.handle, kLayouts);
	dw.dxfString(100, "AcDbPlotSettings");
	dw.dxfString(1, "");
	dw.dxfString(2, "none_device");
	dw.dxfString(4, "");
	dw.dxfString(6, "");
	for (int code = 40; code <= 49; ++code)
		dw.dxfReal(code, 0.0);
	dw.dxfReal(140, 0.0), dw.dxfReal(141, 0.0), dw.dxfReal(142, 1.0), dw.dxfReal(143, 1.0);
	dw.dxfInt(70, layout.tab == 0 ? 1712 : 688);
	dw.dxfInt(72, 0), dw.dxfInt(73, 0), dw.dxfInt(74, layout.tab == 0 ? 0 : 5);
	dw.dxfString(7, "");
	dw.dxfInt(75, layout.tab == 0 ? 0 : 16);
	dw.dxfReal(147, 1.0), dw.dxfReal(148, 0.0), dw.dxfReal(149, 0.0);
	dw.dxfString(100, "AcDbLayout");
	dw.dxfString(1, layout.name);
	dw.dxfInt(70, 1);
	dw.dxfInt(71, layout.tab);
	dw.dxfReal(10, 0.0), dw.dxfReal(20, 0.0);
	dw.dxfReal(11, 420.0), dw.dxfReal(21, 297.0);
	WritePoint(dw, 12, {0, 0});
	WritePoint(dw, 14, layout.tab == 0 ? extents.min : Point{0, 0});
	WritePoint(dw, 15, layout.tab == 0 ? extents.max : Point{0, 0});
	dw.dxfReal(146, 0.0);
	WritePoint(dw, 13, {0, 0});
	WritePoint(dw, 16, {1, 0});
	WritePoint(dw, 17, {0, 1});
	dw.dxfInt(76, 0);
	dw.dxfHex(330, layout.blockRecord);
}

// The objects a drawing needs, each naming its owner: the root dictionary
// and the dictionaries of groups, layouts, plot styles and multiline styles.
void WriteObjects(DL_WriterA& dw, const Extents& extents)
{
	dw.dxfString(0, "SECTION");
	dw.dxfString(2, "OBJECTS");
	Dictionary(dw, kRootDictionary, 0,
	           {{"ACAD_GROUP", kGroups},
	            {"ACAD_LAYOUT", kLayouts},
	            {"ACAD_MLINESTYLE", kMlineStyles},
	            {"ACAD_PLOTSETTINGS", kPlotSettings},
	            {"ACAD_PLOTSTYLENAME", kPlotStyles}});
	Dictionary(dw, kGroups, kRootDictionary, {});
	ObjectStart(dw, "ACDBDICTIONARYWDFLT", kPlotStyles, kRootDictionary);
	dw.dxfString(100, "AcDbDictionary");
	dw.dxfInt(281, 1);
	dw.dxfString(3, "Normal");
	dw.dxfHex(350, kNormalStyle);
	dw.dxfString(100, "AcDbDictionaryWithDefault");
	dw.dxfHex(340, kNormalStyle);
	ObjectStart(dw, "ACDBPLACEHOLDER", kNormalStyle, kPlotStyles);
	Dictionary(dw, kMlineStyles, kRootDictionary, {{"Standard", kStandardMline}});
	ObjectStart(dw, "MLINESTYLE", kStandardMline, kMlineStyles);
	dw.dxfString(100, "AcDbMlineStyle");
	dw.dxfString(2, "Standard");
	dw.dxfInt(70, 0);
	dw.dxfString(3, "");
	dw.dxfInt(62, kByLayer);
	dw.dxfReal(51, 90.0);
	dw.dxfReal(52, 90.0);
	dw.dxfInt(71, 2);
	for (double offset : {0.5, -0.5})
	{
		dw.dxfReal(49, offset);
		dw.dxfInt(62, kByLayer);
		dw.dxfString(6, "BYLAYER");
	}
	Dictionary(dw, kPlotSettings, kRootDictionary, {});
	Dictionary(dw, kLayouts, kRootDictionary,
	           {{"Layout1", kLayoutHandles[1].handle},
	            {"Layout2", kLayoutHandles[2].handle},
	            {"Model", kLayoutHandles[0].handle}});
	for (const LayoutHandles& layout : kLayoutHandles)
		Layout(dw, layout, extents);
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
