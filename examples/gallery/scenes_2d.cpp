// The gallery's 2D pictures: one scene of each 2D unit kind, load kind and
// diagram code, each with the host lines the page shows.
#include "gallery.h"

namespace gallery
{
namespace
{

// ---- 2D units ----------------------------------------------------------

void Line2D(Scene2D& s)
{
	// gallery: unit2d UNIT2D_LINE
	CDB2dUnit& line = s.Add(UNIT2D_LINE);
	line.SetUnitCoord(0, 0, 6000, 1500);
	line.SetLineAttr(PS_DASH, 0, RGB(0, 160, 255)); // black on paper
	                                                // gallery: end
}

void Member2D(Scene2D& s)
{
	// gallery: unit2d UNIT2D_MEMBER
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-40), arrR.Add(50), arrType.Add(3); // moment, kN m: pen 0
	arrL.Add(30), arrR.Add(-30), arrType.Add(0); // shear, kN: pen 1
	CDB2dUnit& member = s.Add(UNIT2D_MEMBER);
	member.SetUnitCoord(0, 0, 6000, 0);
	member.SetUnitEffect(arrL, arrR, arrType);
	member.SetUnitNumber(7, 3, 4, 1, 0, 1); // K 7 (red), HL 3, HR 4 (yellow)
	                                        // gallery: end
}

void Quad2D(Scene2D& s)
{
	// gallery: unit2d UNIT2D_QUAD
	double outline[8] = {0, 0, 2500, 0, 2000, 1500, 500, 1500};
	double filled[8] = {3500, 0, 6000, 0, 6000, 1500, 3500, 1500};
	s.Add(UNIT2D_QUAD).SetUnitCoord(outline);
	CDB2dUnit& fill = s.Add(UNIT2D_QUAD);
	fill.SetUnitCoord(filled);
	fill.SetLineAttr(PS_SOLID, 0, RGB(90, 90, 160)); // outline and fill
	fill.EnableFilled(1);                            // the fill stays on paper
	                                                 // gallery: end
}

void Polyline2D(Scene2D& s)
{
	// gallery: unit2d UNIT2D_POLYLINE
	CArray<double, double> arrX, arrY;
	for (int i = 0; i <= 6; i++)
		arrX.Add(i * 1000.0), arrY.Add(i % 2 ? 1200.0 : 0.0);
	CDB2dUnit& truss = s.Add(UNIT2D_POLYLINE);
	truss.SetUnitCoord(arrX, arrY);
	truss.SetLineAttr(PS_SOLID, 2, RGB(255, 255, 255)); // 2 mm wide
	                                                    // gallery: end
}

void Support2D(Scene2D& s)
{
	// gallery: unit2d UNIT2D_SUPPORT
	s.Add(UNIT2D_LINE).SetUnitCoord(0, 0, 6000, 0); // the beam
	s.Add(UNIT2D_SUPPORT).SetUnitCoord(0.0, 0.0);   // no symbol: extents only
	s.Add(UNIT2D_SUPPORT).SetUnitCoord(6000.0, 0.0);
	// gallery: end
}

void Load2D(Scene2D& s)
{
	// gallery: unit2d UNIT2D_LOAD
	s.Add(UNIT2D_LOAD).SetUnitLoad(1, 0, 0, 6000, 0, 0, -10, 0, 0); // 10 kN/m down
	                                                                // gallery: end
}

void Text2D(Scene2D& s)
{
	// gallery: unit2d UNIT2D_TEXT
	CDB2dUnit& title = s.Add(UNIT2D_TEXT);
	title.SetTextAttr(0, 1200, "两跨连续梁 Two-span beam", RGB(255, 200, 0), TA_LEFT | TA_BASELINE);
	CDB2dUnit& turned = s.Add(UNIT2D_TEXT);
	turned.SetTextAttr(0, 0, "30°", RGB(255, 200, 0), TA_LEFT | TA_BASELINE);
	turned.SetFontAttr(300, 300, 1); // tenths of a degree, underlined
	                                 // gallery: end
}

void CircleText2D(Scene2D& s)
{
	// gallery: unit2d UNIT2D_CIRCLETEXT
	s.Add(UNIT2D_LINE).SetUnitCoord(0, 0, 6000, 0);
	CDB2dUnit& node = s.Add(UNIT2D_CIRCLETEXT);
	node.SetTextAttr(3000, 0, "B", RGB(255, 200, 0), TA_CENTER | TA_BOTTOM);
	// gallery: end
}

// ---- 2D loads ------------------------------------------------------------

void Concentrated2D(Scene2D& s)
{
	// gallery: load2d 0
	s.Add(UNIT2D_LINE).SetUnitCoord(0, 0, 6000, 0);
	// 10 kN along +x, 20 kN down, 15 kN m counter-clockwise at x = 3000
	s.Add(UNIT2D_LOAD).SetUnitLoad(0, 3000, 0, 3000, 0, 10, -20, 15, 0);
	// gallery: end
}

void Uniform2D(Scene2D& s)
{
	// gallery: load2d 1
	s.Add(UNIT2D_LINE).SetUnitCoord(0, 0, 6000, 0);
	s.Add(UNIT2D_LOAD).SetUnitLoad(1, 0, 0, 6000, 0, 0, -10, 0, 0); // 10 kN/m down
	                                                                // gallery: end
}

void Linear2D(Scene2D& s)
{
	// gallery: load2d 2
	s.Add(UNIT2D_LINE).SetUnitCoord(0, 0, 6000, 0);
	// y: 4 kN/m down at the start to 12 kN/m down at the end; x: 0 to 5
	s.Add(UNIT2D_LOAD).SetUnitLoad(2, 0, 0, 6000, 0, 0, -4, 5, -12);
	// gallery: end
}

// ---- 2D diagram codes ------------------------------------------------------

void Mirrored2D(Scene2D& s)
{
	// gallery: diagram2d 3
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-40), arrR.Add(50), arrType.Add(3); // positive below: tension side
	CDB2dUnit& member = s.Add(UNIT2D_MEMBER);
	member.SetUnitCoord(0, 0, 6000, 0);
	member.SetUnitEffect(arrL, arrR, arrType);
	member.SetUnitNumber(1, 1, 2, 1, 0, 1);
	// gallery: end
}

void Plain2D(Scene2D& s)
{
	// gallery: diagram2d 0
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-40), arrR.Add(50), arrType.Add(0); // positive above
	CDB2dUnit& member = s.Add(UNIT2D_MEMBER);
	member.SetUnitCoord(0, 0, 6000, 0);
	member.SetUnitEffect(arrL, arrR, arrType);
	member.SetUnitNumber(1, 1, 2, 1, 0, 1);
	// gallery: end
}

} // namespace

std::vector<Entry> Entries2D()
{
	const Box beam = {0, -1500, 6000, 1500};
	const Box wide = {0, -200, 6000, 1800};
	return {
	    Entry2D("unit2d", "UNIT2D_LINE", "plain line: the unit pen of SetLineAttr", Line2D, wide),
	    Entry2D("unit2d", "UNIT2D_MEMBER", "member: axis, one diagram per pen, values, numbers", Member2D, beam),
	    Entry2D("unit2d", "UNIT2D_QUAD", "quadrilateral: outlined (white by default), filled", Quad2D, wide),
	    Entry2D("unit2d", "UNIT2D_POLYLINE", "open polyline", Polyline2D, wide),
	    Entry2D("unit2d", "UNIT2D_SUPPORT", "support: no symbol (only the beam line is drawn)", Support2D, beam),
	    Entry2D("unit2d", "UNIT2D_LOAD", "load: arrows of a fixed length with their values", Load2D, beam),
	    Entry2D("unit2d", "UNIT2D_TEXT", "text: 12 pt Arial, its colour also on paper", Text2D, wide),
	    Entry2D("unit2d", "UNIT2D_CIRCLETEXT", "numbered circle: 16 pixels across, text at its top", CircleText2D,
	            beam),
	    Entry2D("load2d", "0", "concentrated: force along x, along y, moment", Concentrated2D, beam),
	    Entry2D("load2d", "1", "uniform along start to end", Uniform2D, beam),
	    Entry2D("load2d", "2", "linearly varying: the end values written, arrows alike", Linear2D, beam),
	    Entry2D("diagram2d", "3", "code 3: positive values right of start to end (below)", Mirrored2D, beam),
	    Entry2D("diagram2d", "0", "code 0 (and every code but 3): positive values left (above)", Plain2D, beam),
	};
}

} // namespace gallery
