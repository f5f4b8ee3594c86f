// The bridge sample's beam solver against closed-form results.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>

#include "BeamSolver.h"
#include "BridgeModel.h"

using bridge::BeamLoads;
using bridge::BeamResult;
using bridge::SolveContinuousBeam;

namespace
{

BeamLoads Uniform(double x1, double x2, double w)
{
	BeamLoads loads;
	loads.distributed.push_back({x1, x2, w, w});
	return loads;
}

// Support moments M1, M2 of a three-span beam with free ends, from the
// three-moment equations
//   2 M1 (L1 + L2) + M2 L2 = -R1,   M1 L2 + 2 M2 (L2 + L3) = -R2.
void ThreeMoment(double L1, double L2, double L3, double R1, double R2, double& M1, double& M2)
{
	const double a = 2 * (L1 + L2), b = L2, c = L2, d = 2 * (L2 + L3);
	const double det = a * d - b * c;
	M1 = (-R1 * d + b * R2) / det;
	M2 = (-a * R2 + c * R1) / det;
}

double SumOfReactions(const BeamResult& r)
{
	return std::accumulate(r.reactions.begin(), r.reactions.end(), 0.0);
}

} // namespace

TEST(DemoSolver, TwoEqualSpansUnderUniformLoad)
{
	const double w = 12.0, L = 10.0;
	const BeamResult r = SolveContinuousBeam({L, L}, Uniform(0, 2 * L, w), 1.0);
	EXPECT_NEAR(-w * L * L / 8, r.MomentAt(L), 1e-6);
	ASSERT_EQ(3u, r.reactions.size());
	EXPECT_NEAR(3 * w * L / 8, r.reactions[0], 1e-6);
	EXPECT_NEAR(10 * w * L / 8, r.reactions[1], 1e-6);
	EXPECT_NEAR(3 * w * L / 8, r.reactions[2], 1e-6);
	// Free ends carry no moment; the largest sagging moment is 9 w L^2 / 128
	// at 3L/8, which lies between nodes, so the nodes only approach it.
	EXPECT_NEAR(0.0, r.elements.front().m1, 1e-6);
	EXPECT_NEAR(0.0, r.elements.back().m2, 1e-6);
	EXPECT_LE(r.MaxMoment(), 9 * w * L * L / 128 + 1e-9);
	EXPECT_GT(r.MaxMoment(), 0.98 * 9 * w * L * L / 128);
}

TEST(DemoSolver, ThreeSpansAgreeWithTheThreeMomentEquations)
{
	const double L1 = 30, L2 = 40, L3 = 30, w = 25, P = 340;
	struct Case
	{
		const char* name;
		BeamLoads loads;
		double R1, R2; // right-hand sides of the two equations
	};
	BeamLoads pointAt40;
	pointAt40.points.push_back({40.0, P}); // a = 10, b = 30 in the middle span
	const double a = 10, b = 30;
	const Case cases[] = {
	    {"uniform", Uniform(0, 100, w), w * L1 * L1 * L1 / 4 + w * L2 * L2 * L2 / 4,
	     w * L2 * L2 * L2 / 4 + w * L3 * L3 * L3 / 4},
	    {"middle span only", Uniform(30, 70, w), w * L2 * L2 * L2 / 4, w * L2 * L2 * L2 / 4},
	    {"point load off centre", pointAt40, P * a * b * (L2 + b) / L2, P * a * b * (L2 + a) / L2},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		double M1 = 0, M2 = 0;
		ThreeMoment(L1, L2, L3, c.R1, c.R2, M1, M2);
		const BeamResult r = SolveContinuousBeam({L1, L2, L3}, c.loads, 2.5);
		EXPECT_NEAR(M1, r.MomentAt(30), 1e-6 * std::fabs(M1));
		EXPECT_NEAR(M2, r.MomentAt(70), 1e-6 * std::fabs(M2));
	}
}

TEST(DemoSolver, LinearLoadOnOneSpanGivesTheTriangleReactions)
{
	// Simply supported, 0 at the left rising to q at the right: qL/6 and qL/3.
	const double q = 30, L = 12;
	BeamLoads loads;
	loads.distributed.push_back({0, L, 0, q});
	const BeamResult r = SolveContinuousBeam({L}, loads, 1.0);
	EXPECT_NEAR(q * L / 6, r.reactions[0], 1e-6);
	EXPECT_NEAR(q * L / 3, r.reactions[1], 1e-6);
	// The moment at mid-span is qL^2/16.
	EXPECT_NEAR(q * L * L / 16, r.MomentAt(L / 2), 1e-6);
}

TEST(DemoSolver, SampleBridgeIsInEquilibriumAndShearJumpsByTheReactions)
{
	const bridge::BridgeModel model;
	const BeamResult r = bridge::SolveGirder(model);
	const double dTotal = (model.dSelfWeight + model.dLaneLoad) * model.Length() +
	                      2 * model.dHaunchWeight * model.dHaunchLength + model.dVehicleLoad;
	EXPECT_NEAR(dTotal, SumOfReactions(r), 1e-6 * dTotal);

	// Shear just right of a support minus just left of it is the reaction;
	// element ends meet: moments are continuous, and dM/dx = V on average.
	const std::vector<double> supports = model.Supports();
	for (size_t i = 0; i < supports.size(); ++i)
	{
		double dLeft = 0, dRight = 0;
		for (const auto& e : r.elements)
		{
			if (std::fabs(e.x2 - supports[i]) < 1e-9)
				dLeft = e.v2;
			if (std::fabs(e.x1 - supports[i]) < 1e-9)
				dRight = e.v1;
		}
		EXPECT_NEAR(r.reactions[i], dRight - dLeft, 1e-6 * dTotal) << "support " << i;
	}
	for (size_t i = 1; i < r.elements.size(); ++i)
		EXPECT_NEAR(r.elements[i - 1].m2, r.elements[i].m1, 1e-6 * dTotal);
	for (const auto& e : r.elements)
		EXPECT_NEAR(e.m2 - e.m1, (e.v1 + e.v2) / 2 * (e.x2 - e.x1), 0.05 * std::fabs(e.m2 - e.m1) + 1e-6);
	// Hogging over the piers, sagging in the spans.
	EXPECT_LT(r.MomentAt(30), 0);
	EXPECT_LT(r.MomentAt(70), 0);
	EXPECT_GT(r.MomentAt(50), 0);
}

TEST(DemoSolver, RejectsBeamsItCannotSolve)
{
	EXPECT_THROW(SolveContinuousBeam({}, {}, 1.0), std::invalid_argument);
	EXPECT_THROW(SolveContinuousBeam({10, -5}, {}, 1.0), std::invalid_argument);
	EXPECT_THROW(SolveContinuousBeam({10}, {}, 0.0), std::invalid_argument);
	EXPECT_THROW(SolveContinuousBeam({10}, Uniform(0, 12, 1), 1.0), std::invalid_argument);
}
