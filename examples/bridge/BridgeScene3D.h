// The 3D model of the bridge: both girders with their bending moments (as
// offset vectors) and shear forces (as signed ordinates), the support
// reactions as value bars under the piers, the deck, the piers, the ground
// and the loads. Model axes: x along the bridge from the left abutment, y
// across it, z up from the girder axes; metres.
#pragma once

#include <afxwin.h>

#include <memory>
#include <vector>

#include "BeamSolver.h"
#include "BridgeModel.h"
#include "DB3dUnit.h"

class CComponent2DGraphView;

namespace bridge
{

class Scene3D
{
public:
	// View angles (degrees) about x, y and z at the start: the view turns
	// x first, then y, then z. These make an axonometric view from the
	// near side: the bridge turned 25 degrees about the vertical and seen
	// 30 degrees from above, verticals upright, the deck and both girders
	// visible. The arrow keys then turn it about the screen's y.
	static constexpr double kStartAngleX = -57.5;
	static constexpr double kStartAngleY = 21.5;
	static constexpr double kStartAngleZ = 13.1;
	// Largest diagram, fitted units (the largest model extent spans 5000).
	static constexpr double kDiagramHeight = 600.0;
	// Largest shear ordinate, fitted units.
	static constexpr double kShearHeight = 200.0;

	Scene3D(const BridgeModel& model, const BeamResult& girder);
	~Scene3D();
	Scene3D(const Scene3D&) = delete;
	Scene3D& operator=(const Scene3D&) = delete;

	// Hands every unit to the view, fits them (Prepare3DData), turns the
	// model about its middle and fits the window to the turned model.
	void ShowIn(CComponent2DGraphView* pView) const;
	// Paints every unit with the view's effect scale; on paper each part in
	// a line weight of its own.
	void Paint(CDC* pDC, CComponent2DGraphView* pView) const;
	// The legend of those weights on paper, its first row's baseline at
	// ptTopLeft (device dots).
	void PaintPaperLegend(CDC* pDC, CPoint ptTopLeft) const;

	DWORD GetEffectDivisor() const { return m_dwEffectDivisor; }
	const std::vector<std::unique_ptr<CDB3dUnit>>& GetUnits() const { return m_units; }

private:
	// A unit on a DXF layer (see BridgeDxf.h), which its painting goes on.
	CDB3dUnit* NewUnit(UNIT3DTYPE nType, const char* pszLayer);
	void AddGirders(const BridgeModel& model, const BeamResult& girder);
	void AddDeckAndPiers(const BridgeModel& model);
	void AddReactions(const BridgeModel& model, const BeamResult& girder);
	void AddLoads(const BridgeModel& model);

	std::vector<std::unique_ptr<CDB3dUnit>> m_units;
	std::vector<const char*> m_layers; // of each unit
	DWORD m_dwEffectDivisor = 1;
	double m_dShearEffectScale = 1.0;
	double m_dCenterX = 0, m_dCenterZ = 0; // the turning point, model
};

} // namespace bridge
