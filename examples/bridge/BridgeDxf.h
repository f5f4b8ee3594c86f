// Writing a view as a DXF drawing for the engineers' CAD.
#pragma once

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

} // namespace bridge
