// The 2D drawing of the bridge: an elevation of one girder with its bending
// moment and shear diagrams, the loads that cause them, piers, bearings,
// ground, numbered piers, titles and a legend.
//
// Coordinates. The view fits only part of a unit's geometry (load ends,
// quadrilateral corners, polyline points and supports) and leaves member and
// line ends and text anchors where they are; the kit's drawing objects are
// made from the coordinates a unit has when it is added. So the scene is
// built in a frame the fit leaves unchanged: a drawing border of 5000 by
// kFrameHeight units centred on the origin, with everything inside it.
#pragma once

#include <afxwin.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "BeamSolver.h"
#include "BridgeModel.h"
#include "DB2dUnit.h"

class CComponent2DGraphView;

namespace bridge
{

class Scene2D
{
public:
	static constexpr double kFrameWidth = 5000.0;
	static constexpr double kFrameHeight = 3125.0; // the 16:10 of the pictures
	// The sheet has three bands, each with its own line of the girder: the
	// bending moment, the shear force, and the structure (bearings, piers,
	// ground, node and element numbers). Drawing y of each girder line, and
	// the largest ordinate of each diagram, drawing units.
	static constexpr double kMomentGirderY = 330.0;
	static constexpr double kShearGirderY = -330.0;
	static constexpr double kStructureY = -800.0;
	static constexpr double kMomentHeight = 300.0;
	static constexpr double kShearHeight = 250.0;

	Scene2D(const BridgeModel& model, const BeamResult& girder);
	~Scene2D();
	Scene2D(const Scene2D&) = delete;
	Scene2D& operator=(const Scene2D&) = delete;

	// Hands every unit to the view and fits them (Prepare2DData). Returns the
	// DXF layer of each of the view's kit objects, in the view's order: the
	// layer of the unit it shows (none for objects the view held before).
	std::vector<const char*> ShowIn(CComponent2DGraphView* pView) const;

	// Paints what stands behind the kit's objects on screen: the light panel
	// of the load scheme.
	void PaintBackground(CDC* pDC) const;
	// Paints what the kit's objects do not show: members with their
	// diagrams and labels, loads, supports, filled quadrilaterals and the
	// numbered circles. pDC carries the view's document mapping.
	void Paint(CDC* pDC, CComponent2DGraphView* pView) const;

	// The divisor that gives the largest moment kMomentHeight units.
	DWORD GetEffectDivisor() const { return m_dwEffectDivisor; }
	// The effect scale that gives the largest shear force kShearHeight
	// units: the shear band is drawn with its own scale.
	double GetShearEffectScale() const { return m_dShearEffectScale; }
	// Drawing coordinates of a point of the model (metres along the bridge,
	// metres up from the girder axis of the structure band).
	double ToDrawingX(double xModel) const;
	double ToDrawingY(double yModel) const;
	// And back: metres from the left abutment and above the girder axis.
	double ToModelX(double xDrawing) const { return (xDrawing - m_dOriginX) / m_dScale; }
	double ToModelY(double yDrawing) const { return (yDrawing - kStructureY) / m_dScale; }

	const std::vector<std::unique_ptr<CDB2dUnit>>& GetUnits() const { return m_units; }
	// The number circles on the piers, which the scene paints itself, sized
	// for screen or paper (neither the kit's circle nor the library's is).
	const std::vector<std::unique_ptr<CDB2dUnit>>& GetPierMarks() const { return m_pierMarks; }

private:
	// A member the scene paints with its own pen and text alignment: the
	// library writes a member's values and numbers at their points in the
	// DC's alignment, so each member carries one diagram or the numbers,
	// aligned to keep its labels clear of the girder and of each other.
	struct PaintedMember
	{
		CDB2dUnit* pUnit;
		int nPen; // 0 moment, 1 shear
		UINT nAlign;
	};
	void AddBandCaption(double y, const char* pszText);

	// A line sample of the legend, drawn with a diagram's pen.
	struct LegendSample
	{
		CDB2dUnit* pUnit;
		int nPen;
	};

	// A unit on a DXF layer (see BridgeDxf.h), which its painting and the
	// kit objects it becomes go on.
	CDB2dUnit* NewUnit(UNIT2DTYPE nType, const char* pszLayer);
	const char* LayerOf(const CDB2dUnit* pUnit) const { return m_layers.at(pUnit); }
	void PaintPierMark(CDC* pDC, CDB2dUnit& mark) const;
	void PaintHaunchWedges(CDC* pDC) const;

	// A linearly varying haunch load: its ends (drawing x) and intensities
	// as shares of the largest.
	struct Haunch
	{
		double x1, x2;
		double dShare1, dShare2;
	};
	CDB2dUnit* NewMember(double x1, double x2, double y, int nPen, UINT nAlign, const char* pszLayer);
	void PlaceVehicleArrow(CDC* pDC) const;
	void AddFrameAndTitles();
	void AddLoadScheme(const BridgeModel& model);
	void AddStructure(const BridgeModel& model, const BeamResult& girder);
	void AddGirder(const BridgeModel& model, const BeamResult& girder);
	void AddLegend();

	std::vector<std::unique_ptr<CDB2dUnit>> m_units;
	std::vector<std::unique_ptr<CDB2dUnit>> m_pierMarks;
	std::unordered_map<const CDB2dUnit*, const char*> m_layers;
	std::vector<PaintedMember> m_members;
	std::vector<LegendSample> m_legendSamples;
	std::vector<Haunch> m_haunches;
	CRect m_loadPanel; // drawing units, y up: top above bottom
	// The vehicle's load, whose arrow Paint stands on the lane load's.
	CDB2dUnit* m_pVehicle = nullptr;
	double m_dVehicleX = 0.0;
	double m_dVehicleLoad = 0.0;
	DWORD m_dwEffectDivisor = 1;
	double m_dShearEffectScale = 1.0;
	double m_dScale = 1.0;   // drawing units per metre
	double m_dOriginX = 0.0; // drawing x of the left abutment
};

} // namespace bridge
