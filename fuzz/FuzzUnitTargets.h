// The program the 2D and the 3D unit targets share: the units made, filled
// and queried from the input, the view's paints as a host does them, and the
// view cleared or not and destroyed at the end.
#pragma once

#include "FuzzHostMapping.h"
#include "FuzzPaintTarget.h"
#include "FuzzView.h"

#include <cstdint>
#include <memory>
#include <vector>

// One to six units, each filled by its own program of the input, then each
// queried, then all listed in the view that RunView drives.
template <class Unit>
void RunUnitTarget(CFuzzInput& in, void (*pFill)(CFuzzInput&, Unit&), void (*pQuery)(CFuzzInput&, Unit&),
                   void (*pRunView)(CFuzzInput&, std::vector<std::unique_ptr<Unit>>&))
{
	std::vector<std::unique_ptr<Unit>> units(1 + in.Choice(6));
	for (auto& pUnit : units)
	{
		pUnit = std::make_unique<Unit>();
		pFill(in, *pUnit);
	}
	for (auto& pUnit : units)
		pQuery(in, *pUnit);
	pRunView(in, units);
}

// The view paints on the target the paint byte picks, then the host's
// painting (`paint`) draws with the mapping the byte's bits 1-5 pick on top
// of what the kit set.
template <class Paint>
void PaintAsHost(std::uint8_t nPaint, CFuzzView* pView, int cx, int cy, Paint paint)
{
	CFuzzPaintTarget target(nPaint, pView, cx, cy);
	CDC* pDC = target.DC();
	pView->OnPrepareDC(pDC);
	pView->OnDraw(pDC);
	ApplyHostMapping(pDC, nPaint >> 1);
	paint(pDC);
}

// What follows each view operation: the messages it caused, then the paint.
inline void SettleFuzzView(CFuzzView* pView)
{
	ziz::PumpMessages();
	pView->UpdateWindow();
}

// The view cleared or not, then destroyed with the units still listed.
inline void EndFuzzView(CFuzzInput& in, CFuzzView* pView)
{
	if (in.Byte() & 1)
		pView->Clear();
	DestroyFuzzView(pView);
}
