// The reference's gallery: one picture of every unit kind, load kind and
// diagram code that the headers list, on screen colours and on print
// colours, each beside the host lines that make it.
//
//   gallery <out>   writes <out>/gallery/*.png and <out>/gallery.md
//
// The lines the page shows are read from this file, between a "gallery:"
// marker and the "gallery: end" after it, so the page shows the very code
// that drew each picture.
#include "ZIZevovo.h"
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 360;
constexpr int kHeight = 200;
constexpr int kMargin = 36;
constexpr int kDiagramPixels = 40; // the largest diagram value, off its member
constexpr COLORREF kScreenPaper = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// A view of the gallery's own: the effect scale and the closing of 3D
// diagrams are the view's, which a fitted view sets itself.
class CGalleryView : public CComponent2DGraphView
{
public:
	void SetEffectScale(double dScale) { m_dEffectScale = dScale; }
	void SetEffectBound(int bBound) { m_bEffectBound = bBound; }
};

// The 2D units of one picture, in millimetres, y up.
struct Scene2D
{
	std::vector<std::unique_ptr<CDB2dUnit>> units;
	CDB2dUnit& Add(UNIT2DTYPE nType)
	{
		units.push_back(std::make_unique<CDB2dUnit>());
		units.back()->SetUnitType(nType);
		return *units.back();
	}
};

// The 3D units of one picture, in model units of about a pixel (a fitted
// view brings a model to that frame; load arrows are 50 of them long).
struct Scene3D
{
	std::vector<std::unique_ptr<CDB3dUnit>> units;
	CDB3dUnit& Add(UNIT3DTYPE nType)
	{
		units.push_back(std::make_unique<CDB3dUnit>());
		units.back()->m_nUnitType = nType;
		return *units.back();
	}
};

struct Box
{
	double dMinX, dMinY, dMaxX, dMaxY;
};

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

// ---- Painting --------------------------------------------------------------

// gallery: frame2d
// Each 2D picture: the paper, a y-up mapping of the units' box, 9 pt
// labels without boxes standing above their points, and the pens of Draw.
void Paint2D(CDC* pDC, Scene2D& s, const Box& box, CGalleryView& view)
{
	const BOOL bPaper = pDC->IsPrinting();
	pDC->FillSolidRect(0, 0, kWidth, kHeight, bPaper ? kPaper : kScreenPaper);
	const double dScale = std::min((kWidth - 2 * kMargin) / (box.dMaxX - box.dMinX),
	                               (kHeight - 2 * kMargin) / (box.dMaxY - box.dMinY)); // pixels per mm
	pDC->SetMapMode(MM_ANISOTROPIC);
	pDC->SetWindowOrg(int((box.dMinX + box.dMaxX) / 2), int((box.dMinY + box.dMaxY) / 2));
	pDC->SetWindowExt(1000, -1000); // y up
	pDC->SetViewportOrg(kWidth / 2, kHeight / 2);
	pDC->SetViewportExt(int(1000 * dScale), int(1000 * dScale));
	double dMaxEffect = 0;
	for (auto& pUnit : s.units)
		dMaxEffect = std::max({dMaxEffect, std::fabs(pUnit->GetMaxEffect()), std::fabs(pUnit->GetMinEffect())});
	if (dMaxEffect > 0)
		view.SetEffectScale(dMaxEffect * dScale / kDiagramPixels); // the largest value 40 pixels off
	pDC->SetBkMode(TRANSPARENT);
	pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
	CFont font;
	font.CreatePointFont(90, "Arial", pDC);
	CFont* pOldFont = pDC->SelectObject(&font);
	CPen penAxis(PS_SOLID, 0, bPaper ? RGB(0, 0, 0) : RGB(220, 220, 220));
	CPen pens[2]; // one per diagram: on paper by line style
	pens[0].CreatePen(PS_SOLID, 0, bPaper ? RGB(0, 0, 0) : RGB(255, 80, 80));
	pens[1].CreatePen(bPaper ? PS_DASH : PS_SOLID, 0, bPaper ? RGB(0, 0, 0) : RGB(80, 220, 80));
	for (auto& pUnit : s.units)
		pUnit->Draw(pDC, &penAxis, pens, 2, &view);
	pDC->SelectObject(pOldFont);
}
// gallery: end

// gallery: frame3d
// Each 3D picture: the paper and the transform a view hands its units (here
// an oblique parallel projection, y down the window, z up), labels as in 2D.
void Paint3D(CDC* pDC, Scene3D& s, CGalleryView& view)
{
	const BOOL bPaper = pDC->IsPrinting();
	pDC->FillSolidRect(0, 0, kWidth, kHeight, bPaper ? kPaper : kScreenPaper);
	CMatrix mat;                                           // (x, y, z, 1) x mat = window point
	mat.m_dMatrix[1][0] = 0.5, mat.m_dMatrix[1][1] = -0.3; // depth: right and up
	mat.m_dMatrix[2][1] = -1;                              // z up
	mat.m_dMatrix[3][0] = 60, mat.m_dMatrix[3][1] = 130;   // the model origin
	double dMaxEffect = 0;
	for (auto& pUnit : s.units)
	{
		pUnit->SetMatrix(mat);
		dMaxEffect = std::max({dMaxEffect, std::fabs(pUnit->GetMaxEffect()), std::fabs(pUnit->GetMinEffect())});
	}
	if (dMaxEffect > 0)
		view.SetEffectScale(dMaxEffect / kDiagramPixels);
	view.SetEffectBound(1); // diagrams closed toward the member
	pDC->SetBkMode(TRANSPARENT);
	pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
	CFont font;
	font.CreatePointFont(90, "Arial", pDC);
	CFont* pOldFont = pDC->SelectObject(&font);
	CPen penAxis(PS_SOLID, 0, bPaper ? RGB(0, 0, 0) : RGB(220, 220, 220));
	for (auto& pUnit : s.units)
		pUnit->Draw(pDC, &penAxis, NULL, NULL, &view);
	pDC->SelectObject(pOldFont);
}
// gallery: end

// One picture on an image: a screen DC, or one that prints (library colours
// black, the host's pens its print pens).
bool SavePicture(const std::string& strPath, bool bPrint, const std::function<void(CDC*)>& paint)
{
	auto image = std::make_shared<ziz::ImageDevice>(kWidth, kHeight);
	CDC dc;
	dc.Attach(ziz::CreateDeviceDC(image));
	dc.m_bPrinting = bPrint ? TRUE : FALSE;
	paint(&dc);
	::DeleteDC(dc.Detach());
	if (image->SavePng(strPath))
		return true;
	std::fprintf(stderr, "gallery: %s\n", image->Status().c_str());
	return false;
}

struct Entry
{
	const char* pszGroup;
	const char* pszCode;
	const char* pszTitle;
	std::function<void(CDC*, CGalleryView&)> paint;
};

Entry Entry2D(const char* pszGroup, const char* pszCode, const char* pszTitle, void (*pfnBuild)(Scene2D&), Box box)
{
	return {pszGroup, pszCode, pszTitle, [pfnBuild, box](CDC* pDC, CGalleryView& view) {
		        Scene2D s;
		        pfnBuild(s);
		        Paint2D(pDC, s, box, view);
	        }};
}

Entry Entry3D(const char* pszGroup, const char* pszCode, const char* pszTitle, void (*pfnBuild)(Scene3D&))
{
	return {pszGroup, pszCode, pszTitle, [pfnBuild](CDC* pDC, CGalleryView& view) {
		        Scene3D s;
		        pfnBuild(s);
		        Paint3D(pDC, s, view);
	        }};
}

std::vector<Entry> Entries()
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

// The lines between each "gallery: <name>" marker of this file and its end,
// without the indentation of the function body.
std::map<std::string, std::string> ReadSnippets()
{
	std::map<std::string, std::string> snippets;
	std::ifstream in(GALLERY_SOURCE);
	std::string strLine, strName, strText;
	const std::string strMarker = "// gallery: ";
	while (std::getline(in, strLine))
	{
		const std::size_t nAt = strLine.find_first_not_of(" \t");
		if (nAt != std::string::npos && strLine.compare(nAt, strMarker.size(), strMarker) == 0)
		{
			const std::string strWhat = strLine.substr(nAt + strMarker.size());
			if (strWhat == "end")
				snippets[strName] = strText, strName.clear();
			else
				strName = strWhat, strText.clear();
			continue;
		}
		if (strName.empty())
			continue;
		if (!strLine.empty() && strLine[0] == '\t' && strName.rfind("frame", 0) != 0)
			strLine.erase(0, 1);
		strText += strLine + "\n";
	}
	return snippets;
}

std::string FileName(const Entry& e, const char* pszColours)
{
	std::string strCode = e.pszCode;
	if (strCode[0] == '-')
		strCode = "minus" + strCode.substr(1);
	return std::string(e.pszGroup) + "-" + strCode + "-" + pszColours + ".png";
}

const char* Heading(const std::string& strGroup)
{
	static const std::map<std::string, const char*> headings = {
	    {"unit2d", "2D unit kinds (UNIT2DTYPE)"},
	    {"load2d", "2D load kinds (CDB2dUnit::SetUnitLoad)"},
	    {"diagram2d", "2D diagram codes (CDB2dUnit::SetUnitEffect)"},
	    {"unit3d", "3D unit kinds (UNIT3DTYPE)"},
	    {"load3d", "3D load kinds (CDB3dUnit::SetUnitLoad)"},
	    {"diagram3d", "3D diagram codes (CDB3dUnit::GetPoint)"}};
	return headings.at(strGroup);
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
		return std::fprintf(stderr, "usage: gallery <out>\n"), 2;
	const std::filesystem::path out = argv[1];
	std::filesystem::create_directories(out / "gallery");
	const std::map<std::string, std::string> snippets = ReadSnippets();

	std::ostringstream md;
	md << "# Gallery {#gallery}\n\n"
	   << "Every unit kind, load kind and diagram code the headers list, drawn by\n"
	   << "`examples/gallery` (`make docs` and `make demo` refresh it): on the left\n"
	   << "on screen colours (the library's colours are meant for a dark screen), on\n"
	   << "the right on a printing DC (`IsPrinting()`), where every colour the\n"
	   << "library chooses itself turns black. Under each pair, the host lines that\n"
	   << "made it.\n\n"
	   << "The 2D pictures are painted by this frame (a view fitted with\n"
	   << "`FitAllUnits` and `SetDiagramHeight` sets the same mapping and scale):\n\n"
	   << "```cpp\n"
	   << snippets.at("frame2d") << "```\n\n"
	   << "The 3D pictures by this one (a view's fit hands its units its own\n"
	   << "transform through `SetMatrix`):\n\n"
	   << "```cpp\n"
	   << snippets.at("frame3d") << "```\n";
	std::string strGroup;
	for (const Entry& e : Entries())
	{
		if (strGroup != e.pszGroup)
			strGroup = e.pszGroup, md << "\n## " << Heading(strGroup) << "\n";
		const std::string strScreen = FileName(e, "screen"), strPrint = FileName(e, "print");
		for (const auto& [strFile, bPrint] : {std::pair{strScreen, false}, std::pair{strPrint, true}})
		{
			CGalleryView view;
			if (!SavePicture((out / "gallery" / strFile).string(), bPrint, [&](CDC* pDC) { e.paint(pDC, view); }))
				return 1;
		}
		const std::string strSnippet = std::string(e.pszGroup) + " " + e.pszCode;
		if (snippets.count(strSnippet) == 0)
			return std::fprintf(stderr, "gallery: no lines marked %s\n", strSnippet.c_str()), 1;
		md << "\n### " << e.pszCode << ": " << e.pszTitle << "\n\n"
		   << "![" << e.pszCode << " on screen](gallery/" << strScreen << ") "
		   << "![" << e.pszCode << " on paper](gallery/" << strPrint << ")\n\n"
		   << "```cpp\n"
		   << snippets.at(strSnippet) << "```\n";
	}
	std::ofstream file(out / "gallery.md");
	file << md.str();
	return file.good() ? 0 : 1;
}
