// What the gallery's files share: the picture's size, the scenes a picture
// is built in, and the entries of the page.
#pragma once

#include "ZIZevovo.h"

#include <functional>
#include <memory>
#include <vector>

namespace gallery
{

// Every picture's size in pixels.
constexpr int kWidth = 360;
constexpr int kHeight = 200;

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

// One picture of the page: its group, the code it shows, its title, and how
// it is painted.
struct Entry
{
	const char* pszGroup;
	const char* pszCode;
	const char* pszTitle;
	std::function<void(CDC*, CGalleryView&)> paint;
};

// An entry that builds a 2D scene and paints it mapped to `box`, and one that
// builds a 3D scene and paints it in the gallery's projection (frames.cpp).
Entry Entry2D(const char* pszGroup, const char* pszCode, const char* pszTitle, void (*pfnBuild)(Scene2D&), Box box);
Entry Entry3D(const char* pszGroup, const char* pszCode, const char* pszTitle, void (*pfnBuild)(Scene3D&));

// The entries of each part of the page, in its order (scenes_2d.cpp,
// scenes_3d.cpp).
std::vector<Entry> Entries2D();
std::vector<Entry> Entries3D();

} // namespace gallery
