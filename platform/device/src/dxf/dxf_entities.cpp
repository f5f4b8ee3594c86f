// The ENTITIES section: each entity with its colour (by layer where it has
// its layer's), line type and weight; fills as solid or patterned hatches.
#include "dxf_writer.h"

#include <cmath>
#include <iterator>

namespace ziz::dxf
{
namespace
{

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

} // namespace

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

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& drawing, const std::map<std::string, Colour>& layers)
{
	dw.sectionEntities();
	for (const Entity& entity : drawing.entities)
		std::visit(EntityWriter(dxf, dw, AttributesOf(entity.look, layers.at(entity.look.layer), drawing.trueColours)),
		           entity.geometry);
	dw.sectionEnd();
}

} // namespace ziz::dxf
