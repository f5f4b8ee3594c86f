// The two frames the gallery paints its scenes in: a 2D one mapped to the
// units' box and a 3D one with an oblique projection. The page shows both as
// they stand here.
#include "gallery.h"

#include <algorithm>
#include <cmath>

namespace gallery
{
namespace
{

constexpr int kMargin = 36;
constexpr int kDiagramPixels = 40; // the largest diagram value, off its member
constexpr COLORREF kScreenPaper = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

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

} // namespace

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

} // namespace gallery
