// The sample bridge: a three-span continuous girder bridge of two girders on
// two piers, with its loads and the internal forces of one girder.
#pragma once

#include <vector>

#include "BeamSolver.h"

namespace bridge
{

struct BridgeModel
{
	std::vector<double> spans{30.0, 40.0, 30.0}; // m
	double dGirderSpacing = 6.0;                 // m between the two girder axes
	double dDeckWidth = 12.0;                    // m
	double dPierHeight = 10.0;                   // m from the girder axis down to the footing
	double dAbutmentHeight = 3.0;                // m

	// Per girder: self-weight of girder and deck, the haunch over each pier
	// (linearly from 0 to its full value at the pier), half the lane load
	// of two lanes and half the vehicle's axle load at mid-span of span 2.
	double dSelfWeight = 100.0;  // kN/m
	double dHaunchWeight = 40.0; // kN/m at the pier
	double dHaunchLength = 5.0;  // m on each side of a pier
	double dLaneLoad = 10.5;     // kN/m
	double dVehicleLoad = 340.0; // kN
	double dVehicleAt = 50.0;    // m from the left abutment

	double dMaxElement = 5.0; // m: the girder drawn as elements of this length

	double Length() const;
	std::vector<double> Supports() const; // positions of abutments and piers
};

// The three load cases of one girder.
BeamLoads SelfWeightLoads(const BridgeModel& model);
BeamLoads LaneLoads(const BridgeModel& model);
BeamLoads VehicleLoads(const BridgeModel& model);

// One girder under self-weight, lane load and vehicle together.
BeamResult SolveGirder(const BridgeModel& model);

} // namespace bridge
