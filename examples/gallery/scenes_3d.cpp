// The gallery's 3D pictures: one scene of each 3D unit kind, load kind and
// diagram code, each with the host lines the page shows.
#include "gallery.h"

namespace gallery
{
namespace
{

// ---- 3D units ----------------------------------------------------------

// One component along z at each end: the vector form of the members.
void AddVector(CArray<double, double>& arr, double dZ)
{
	arr.Add(0), arr.Add(0), arr.Add(dZ);
}

void Line3D(Scene3D& s)
{
	// gallery: unit3d UNIT3D_LINE
	CDB3dUnit& line = s.Add(UNIT3D_LINE);
	line.SetUnitCoord(0, 0, 0, 200, 60, 40);
	line.m_clrLine = RGB(0, 160, 255); // black on paper
	line.m_strLineText = "L1";
	line.m_bDrawLineText = TRUE;
	// gallery: end
}

void Member3D(Scene3D& s)
{
	// gallery: unit3d UNIT3D_MEMBER
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	AddVector(arrL, -40), AddVector(arrR, 50), arrType.Add(2); // print z
	CDB3dUnit& member = s.Add(UNIT3D_MEMBER);
	member.SetUnitCoord(0, 0, 0, 200, 0, 0);
	member.SetUnitEffect(arrL, arrR, arrType, TRUE);
	member.AddEffectColor(RGB(255, 80, 80), TRUE); // component 0
	member.SetUnitNumber(7, 3, 4);
	member.m_bDrawK = member.m_bDrawHL = member.m_bDrawHR = TRUE;
	member.m_bDrawEL = member.m_bDrawER = TRUE;
	// gallery: end
}

void Bar3D(Scene3D& s)
{
	// gallery: unit3d UNIT3D_BAR
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	AddVector(arrL, 0), AddVector(arrR, 60), arrType.Add(2); // cyan, left of the foot
	AddVector(arrL, 0), AddVector(arrR, 35), arrType.Add(2); // magenta, right of it
	CDB3dUnit& bars = s.Add(UNIT3D_BAR);
	bars.SetUnitCoord(100, 0, 0, 100, 0, 0); // the end point carries them
	bars.SetUnitEffect(arrL, arrR, arrType, TRUE);
	bars.m_dBarBaseY = 0;
	bars.m_bDrawEL = TRUE;
	// gallery: end
}

void Quad3D(Scene3D& s)
{
	// gallery: unit3d UNIT3D_QUAD
	double dCorner[4][3] = {{0, 0, 0}, {200, 0, 0}, {200, 80, 0}, {0, 80, 0}};
	CDB3dUnit& deck = s.Add(UNIT3D_QUAD);
	deck.SetUnitCoord(dCorner);
	deck.SetUnitNumber(5, 1, 2); // K at the centre, HL edge 0-3, HR edge 1-2
	deck.m_bDrawK = deck.m_bDrawHL = deck.m_bDrawHR = TRUE;
	// gallery: end
}

void Polyline3D(Scene3D& s)
{
	// gallery: unit3d UNIT3D_POLYLINE
	CArray<double, double> arrX, arrY, arrZ;
	for (int i = 0; i <= 4; i++)
		arrX.Add(i * 50.0), arrY.Add(0), arrZ.Add(i % 2 ? 50.0 : 0.0);
	s.Add(UNIT3D_POLYLINE).SetUnitCoord(arrX, arrY, arrZ); // red
	                                                       // gallery: end
}

void Support3D(Scene3D& s)
{
	// gallery: unit3d UNIT3D_SUPPORT
	s.Add(UNIT3D_LINE).SetUnitCoord(0, 0, 0, 200, 0, 0);
	s.Add(UNIT3D_SUPPORT).SetUnitCoord(0.0, 0.0, 0.0); // no symbol
	                                                   // gallery: end
}

void Load3D(Scene3D& s)
{
	// gallery: unit3d UNIT3D_LOAD
	s.Add(UNIT3D_LOAD).SetUnitLoad(1, 0, 0, 0, 200, 0, 0, 0, 0, -1, 0, 0, 0, 0); // down
	                                                                             // gallery: end
}

void OrdinateMember3D(Scene3D& s)
{
	// gallery: unit3d UNIT3D_ORDINATEMEMBER
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-40), arrR.Add(50), arrType.Add(3); // moment, tension side
	arrL.Add(20), arrR.Add(-20), arrType.Add(2); // shear
	CDB3dUnit& girder = s.Add(UNIT3D_ORDINATEMEMBER);
	girder.SetUnitCoord(0, 0, 0, 200, 0, 0);
	girder.SetUnitEffect(arrL, arrR, arrType, TRUE);
	girder.m_bDrawEL = girder.m_bDrawER = TRUE;
	// gallery: end
}

// ---- 3D loads ------------------------------------------------------------

void Concentrated3D(Scene3D& s)
{
	// gallery: load3d 0
	s.Add(UNIT3D_LINE).SetUnitCoord(0, 0, 0, 200, 0, 0);
	// +x, +y and -z at mid-span (plan angle 0)
	s.Add(UNIT3D_LOAD).SetUnitLoad(0, 100, 0, 0, 100, 0, 0, 1, 1, -1, 0, 0, 0, 0);
	// gallery: end
}

void Distributed3D(Scene3D& s)
{
	// gallery: load3d 1
	s.Add(UNIT3D_LINE).SetUnitCoord(0, 0, 0, 200, 0, 0);
	s.Add(UNIT3D_LOAD).SetUnitLoad(1, 0, 0, 0, 200, 0, 0, 0, 0, -1, 0, 0, 0, 0); // down
	                                                                             // gallery: end
}

// ---- 3D diagram codes ------------------------------------------------------

// A level girder with one ordinate component of code nType, -40 at the
// start and 50 at the end.
CDB3dUnit& OrdinateGirder(Scene3D& s, CArray<double, double>& arrL, CArray<double, double>& arrR,
                          CArray<int, int>& arrType)
{
	CDB3dUnit& girder = s.Add(UNIT3D_ORDINATEMEMBER);
	girder.SetUnitCoord(0, 0, 0, 200, 0, 0);
	girder.SetUnitEffect(arrL, arrR, arrType, TRUE);
	girder.m_bDrawEL = girder.m_bDrawER = TRUE;
	return girder;
}

void Code3(Scene3D& s)
{
	// gallery: diagram3d 3
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-40), arrR.Add(50), arrType.Add(3); // both ends: other side
	OrdinateGirder(s, arrL, arrR, arrType);
	// gallery: end
}

void CodeMinus1(Scene3D& s)
{
	// gallery: diagram3d -1
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-40), arrR.Add(50), arrType.Add(-1); // start: other side
	OrdinateGirder(s, arrL, arrR, arrType);
	// gallery: end
}

void Code1(Scene3D& s)
{
	// gallery: diagram3d 1
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-40), arrR.Add(50), arrType.Add(1); // end: other side
	OrdinateGirder(s, arrL, arrR, arrType);
	// gallery: end
}

void Code2(Scene3D& s)
{
	// gallery: diagram3d 2
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	arrL.Add(-40), arrR.Add(50), arrType.Add(2); // both ends: same side
	OrdinateGirder(s, arrL, arrR, arrType);
	// gallery: end
}

void Code0(Scene3D& s)
{
	// gallery: diagram3d 0
	CArray<double, double> arrL, arrR;
	CArray<int, int> arrType;
	AddVector(arrL, -40), AddVector(arrR, 50), arrType.Add(0); // vectors (0, 0, z)
	OrdinateGirder(s, arrL, arrR, arrType);
	// gallery: end
}

} // namespace

std::vector<Entry> Entries3D()
{
	return {
	    Entry3D("unit3d", "UNIT3D_LINE", "line in its own colour with its caption", Line3D),
	    Entry3D("unit3d", "UNIT3D_MEMBER", "member: offset vectors at both ends, values, numbers", Member3D),
	    Entry3D("unit3d", "UNIT3D_BAR", "value bars at the end point", Bar3D),
	    Entry3D("unit3d", "UNIT3D_QUAD", "quadrilateral outline with its numbers", Quad3D),
	    Entry3D("unit3d", "UNIT3D_POLYLINE", "open polyline, red", Polyline3D),
	    Entry3D("unit3d", "UNIT3D_SUPPORT", "support: no symbol (only the line is drawn)", Support3D),
	    Entry3D("unit3d", "UNIT3D_LOAD", "load: arrows 50 pixels long, no values", Load3D),
	    Entry3D("unit3d", "UNIT3D_ORDINATEMEMBER", "member with signed ordinates: moment and shear", OrdinateMember3D),
	    Entry3D("load3d", "0", "concentrated: one arrow per value", Concentrated3D),
	    Entry3D("load3d", "1", "distributed: four arrows per value", Distributed3D),
	    Entry3D("diagram3d", "3", "code 3: both ordinates on the other side", Code3),
	    Entry3D("diagram3d", "-1", "code -1: the start ordinate on the other side", CodeMinus1),
	    Entry3D("diagram3d", "1", "code 1: the end ordinate on the other side", Code1),
	    Entry3D("diagram3d", "2", "code 2 (every other code): both on the same side", Code2),
	    Entry3D("diagram3d", "0", "code 0: offset vectors, as a member", Code0),
	};
}

} // namespace gallery
