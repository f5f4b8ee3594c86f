/*
 * Builds the loads on one girder from the model's dimensions, one BeamLoads per case, then merges
 * the cases and passes them with the spans to the continuous-beam solver.
 */
#include "BridgeModel.h"

#include <cstddef>

namespace bridge
{

double BridgeModel::Length() const
{
	double d = 0;
	for (double dSpan : spans)
		d += dSpan;
	return d;
}

std::vector<double> BridgeModel::Supports() const
{
	// A running sum with one more entry than there are spans: 30, 40, 30 give 0, 30, 70, 100.
	std::vector<double> supports{0.0};
	for (double dSpan : spans)
		supports.push_back(supports.back() + dSpan);
	return supports;
}

BeamLoads SelfWeightLoads(const BridgeModel& model)
{
	BeamLoads loads;
	loads.distributed.push_back({0.0, model.Length(), model.dSelfWeight, model.dSelfWeight});
	const std::vector<double> supports = model.Supports();
	// Inner supports only, so the abutments get no haunch. A pier at 30 gets a ramp up from 25 and
	// one down to 35.
	for (size_t i = 1; i + 1 < supports.size(); ++i)
	{
		const double x = supports[i];
		loads.distributed.push_back({x - model.dHaunchLength, x, 0.0, model.dHaunchWeight});
		loads.distributed.push_back({x, x + model.dHaunchLength, model.dHaunchWeight, 0.0});
	}
	return loads;
}

BeamLoads LaneLoads(const BridgeModel& model)
{
	BeamLoads loads;
	loads.distributed.push_back({0.0, model.Length(), model.dLaneLoad, model.dLaneLoad});
	return loads;
}

BeamLoads VehicleLoads(const BridgeModel& model)
{
	BeamLoads loads;
	loads.points.push_back({model.dVehicleAt, model.dVehicleLoad});
	return loads;
}

BeamResult SolveGirder(const BridgeModel& model)
{
	BeamLoads loads = SelfWeightLoads(model);
	loads.Add(LaneLoads(model));
	loads.Add(VehicleLoads(model));
	return SolveContinuousBeam(model.spans, loads, model.dMaxElement);
}

} // namespace bridge
