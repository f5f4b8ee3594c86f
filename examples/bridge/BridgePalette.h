// Colours of the bridge drawings: light on the black screen of the view.
// On paper the units draw their own choices in black; the view turns the
// kit's objects and its own pens black while printing.
#pragma once

#include <windows.h>

namespace bridge
{

constexpr COLORREF kScreenPaper = RGB(0, 0, 0);
constexpr COLORREF kStructure = RGB(255, 255, 255); // girder axis, piers, frame
constexpr COLORREF kGround = RGB(160, 120, 60);
constexpr COLORREF kMoment = RGB(255, 64, 255); // bending-moment diagram
constexpr COLORREF kShear = RGB(0, 220, 0);     // shear diagram
constexpr COLORREF kSupport = RGB(0, 255, 255);
constexpr COLORREF kText = RGB(255, 255, 0);
constexpr COLORREF kTitle = RGB(255, 255, 255);
constexpr COLORREF kDeck = RGB(120, 120, 140);
// The light panel the load scheme stands on, and its texts and lines: the
// library draws loads in dark blue.
constexpr COLORREF kLoadPanel = RGB(236, 236, 228);
constexpr COLORREF kLoadPanelText = RGB(40, 40, 40);

} // namespace bridge
