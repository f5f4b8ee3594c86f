// A continuous beam on pinned supports, solved by the direct stiffness
// method with Euler-Bernoulli elements of constant bending stiffness.
//
// x runs along the beam from its left end; loads act downward when positive.
// Results use the usual beam signs: a sagging moment is positive, and the
// shear is the upward force on the part left of the section, so dM/dx = V.
#pragma once

#include <vector>

namespace bridge
{

// A load per metre varying linearly from q1 at x1 to q2 at x2 (kN/m).
struct DistributedLoad
{
	double x1 = 0, x2 = 0;
	double q1 = 0, q2 = 0;
};

// A concentrated force at x (kN).
struct PointLoad
{
	double x = 0;
	double p = 0;
};

struct BeamLoads
{
	std::vector<DistributedLoad> distributed;
	std::vector<PointLoad> points;

	// Appends every load of other.
	void Add(const BeamLoads& other);
};

// Internal forces at both ends of one element.
struct ElementForces
{
	double x1 = 0, x2 = 0; // element ends along the beam (m)
	double m1 = 0, m2 = 0; // bending moment at the ends (kN m)
	double v1 = 0, v2 = 0; // shear just inside the ends (kN)
};

struct BeamResult
{
	std::vector<double> supports;        // support positions (m)
	std::vector<double> reactions;       // upward support reactions (kN), one per support
	std::vector<ElementForces> elements; // left to right

	// Moment at a node position (the end of an element there); the nearest
	// element end to x.
	double MomentAt(double x) const;
	// Largest sagging and hogging moments over the element ends.
	double MaxMoment() const;
	double MinMoment() const;
	// For each span, the node inside it with the largest moment.
	std::vector<double> SpanPeaks() const;
};

// Solves the beam with the given span lengths (m), supported at both ends
// and at every joint between spans. Nodes are placed at the supports, at the
// ends of every distributed load and at every point load, and intervals are
// cut into equal elements no longer than dMaxElement. Throws
// std::invalid_argument for no spans, a span or element length that is not
// positive, or a load outside the beam.
BeamResult SolveContinuousBeam(const std::vector<double>& spans, const BeamLoads& loads, double dMaxElement);

} // namespace bridge
