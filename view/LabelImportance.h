// What the label placement knows of each text before it places any: its
// boxes at its own place, its anchor and its member's direction, its
// importance, whether it is required, whether it is an extreme of its
// diagram, and whether the same text stands at the same point before it.
#pragma once

#include <cstdint>
#include <vector>

#include "LabelGeometry.h"
#include "LabelPlacement.h"

namespace ZizLabels
{

// A text's box at its own place, and what the placement knows of it.
struct SItem
{
	SBox box;
	SBox ownBox; // without the room around it
	ziz::DevicePoint anchor;
	double dAlongX = 1, dAlongY = 0; // the member's direction on the device
	int nSideY = 1;                  // 1: written below its anchor, -1: above
	int nPriority = kPriorityName;
	std::uint64_t nUnit = 0; // the unit that drew it, 0 for none
	bool bDiagram = false;   // a diagram's value
	bool bFixed = false;     // the host's: stays if it can, no line moves it
	bool bTurned = false;    // stays whatever it meets
	bool bRequired = false;
	bool bExtreme = false;
	bool bDuplicate = false;
};

// Importance, requirement and direction of each text, and duplicates: one
// item per label, index for index.
std::vector<SItem> Describe(const SPlacementRequest& request);

} // namespace ZizLabels
