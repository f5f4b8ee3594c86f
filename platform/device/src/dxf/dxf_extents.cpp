// The extents of a drawing: the box around its entities, texts by their
// advance and cap height, turned by their rotation.
#include "dxf_writer.h"

#include <cmath>
#include <variant>

namespace ziz::dxf
{
namespace
{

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

} // namespace

Extents DrawingExtents(const Drawing& drawing)
{
	Extents box;
	for (const Entity& entity : drawing.entities)
		std::visit(ExtentsOf{box}, entity.geometry);
	if (box.IsEmpty())
		box.Add({0, 0});
	return box;
}

} // namespace ziz::dxf
