// Logical ↔ device arithmetic of a DC state, in double precision so that huge
// extents and coordinates cannot overflow; results round to the nearest
// integer (halves away from zero) and saturate to the int range.
#pragma once

#include "gdi_table.h"

namespace ziz::gdi
{

double ScaleX(const DcState& s); // device pixels per logical unit, signed
double ScaleY(const DcState& s);
POINT ToDevice(const DcState& s, POINT p);
POINT ToLogical(const DcState& s, POINT p);
int RoundToInt(double v);
PageTransform PageOf(const DcState& s);

// Sets the fixed extents of the metric modes (and MM_TEXT) for a device.
void ApplyFixedExtents(DcState& s, const DeviceCaps& caps);
// The viewport adjustment of MM_ISOTROPIC: the larger of the two scales
// shrinks so one logical unit has the same physical length along x and y.
void AdjustIsotropic(DcState& s, const DeviceCaps& caps);

} // namespace ziz::gdi
