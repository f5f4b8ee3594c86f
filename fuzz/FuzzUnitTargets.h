// What the 2D and the 3D unit targets share: the units made, filled and
// queried from the input; the view made, the pointer moved over it, the
// window resized and painted as a host paints; the view cleared or not and
// destroyed at the end. Each reads the input in the order the targets did.
#pragma once

#include "FuzzHostMapping.h"
#include "FuzzPaintTarget.h"
#include "FuzzView.h"

#include <ziz/input.h>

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

// A view on a desktop window of a size the input gives, cx x cy; nullptr
// when the window could not be made.
inline CFuzzView* MakeFuzzView(CFuzzInput& in, int& cx, int& cy)
{
	CFuzzView* pView = new CFuzzView;
	cx = 1 + in.Choice(1200);
	cy = 1 + in.Choice(900);
	if (!pView->CreateOnDesktop(cx, cy))
	{
		delete pView;
		return nullptr;
	}
	return pView;
}

// The view paints, then the host's painting (`paint`) draws, on the target
// the paint byte picks. Its bit 0 prints on the record device; bits 1-5 pick
// the mapping the host's painting sets after the kit painted, bits 6-7 the
// device (see FuzzPaintTarget.h).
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

// The pointer moved to a point the input gives.
inline void MoveFuzzMouse(CFuzzInput& in)
{
	const int x = in.Int();
	ziz::InjectMouseMove(x, in.Int());
}

// The window resized to a client area the input gives.
inline void ResizeFuzzView(CFuzzInput& in, CFuzzView* pView)
{
	const int nWidth = 1 + in.Choice(2000);
	pView->SetWindowPos(NULL, 0, 0, nWidth, 1 + in.Choice(2000), SWP_NOZORDER | SWP_NOMOVE);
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
