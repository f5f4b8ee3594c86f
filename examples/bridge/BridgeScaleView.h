// A view that is never shown, whose effect scale is the one it was made
// with. The library draws a member's diagram with the effect scale of the
// view it is given, and a view has one effect scale for all its units: the
// sample draws the diagrams that need a height of their own (the shear
// forces) with one of these.
#pragma once

#include "Component2DGraphView.h"

namespace bridge
{

class CEffectScaleView : public CComponent2DGraphView
{
public:
	explicit CEffectScaleView(double dEffectScale) { m_dEffectScale = dEffectScale; }
};

} // namespace bridge
