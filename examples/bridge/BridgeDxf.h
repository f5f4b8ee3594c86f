// Writing a view as a DXF drawing for the engineers' CAD.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>

#include <ziz/dxf_device.h>

class CBridgeView;

namespace bridge
{

// The view painted into a DXF file as it stands on a cx × cy pixel window:
// the geometry in the view's logical (document) coordinates times the
// options' scale, with the texts and symbols at the size they have on
// screen. False, with strError, when the file cannot be written; nothing is
// then left under strPath.
bool SaveViewDxf(CBridgeView& view, const std::string& strPath, int cx, int cy, const ziz::DxfOptions& options,
                 std::string& strError);

// The options of the 2D elevation: its drawing units as metres.
ziz::DxfOptions MetresOptions(double dMetresPerUnit);

// The layers of the DXF drawings: one per diagram (bending moment, shear
// force, support reactions), the loads, the structure, the labels, the
// border and the 3D axis indicator. A diagram's values and numbers stay on
// its layer (the library writes them with the diagram), so hiding a layer
// hides all of that part.
constexpr const char kLayerMoment[] = "M";
constexpr const char kLayerShear[] = "V";
constexpr const char kLayerReactions[] = "R";
constexpr const char kLayerLoads[] = "LOADS";
constexpr const char kLayerStructure[] = "STRUCTURE"; // girder, bearings, piers, deck, ground
constexpr const char kLayerText[] = "TEXT";           // titles, captions, names, legend
constexpr const char kLayerFrame[] = "FRAME";         // the drawing border
constexpr const char kLayerAxes[] = "AXES";           // the 3D axis indicator

// True when pDC paints into a DXF drawing.
bool IsDxfDrawing(CDC* pDC);

// While it lives, what pDC paints goes on the layer pszLayer (in the
// process's code page, like every string of the sample) when pDC paints
// into a DXF drawing; on screen and paper it does nothing, so the painting
// they share names its layers freely. The layer in force before comes back
// at the end, so layers nest.
class DxfLayer
{
public:
	DxfLayer(CDC* pDC, const char* pszLayer);
	~DxfLayer();
	DxfLayer(const DxfLayer&) = delete;
	DxfLayer& operator=(const DxfLayer&) = delete;

private:
	std::shared_ptr<ziz::DxfDevice> m_pDxf; // null off a DXF drawing
	std::string m_strBefore;
};

} // namespace bridge
