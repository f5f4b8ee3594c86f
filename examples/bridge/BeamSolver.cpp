/*
 * Finds moments, shears and support reactions of a continuous beam by cutting it into elements and
 * solving for the node deflections and rotations. Spans become support positions, NodePositions
 * merges these with the load positions into nodes, and SolveContinuousBeam assembles, reduces and
 * solves the system. It then recovers the element end forces, which the BeamResult queries scan.
 * Those queries see element ends only, so the element length sets how finely they resolve a curve.
 */
#include "BeamSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace bridge
{

namespace
{

constexpr double kSameNode = 1e-9; // node positions closer than this coincide (m)

using Vec4 = std::array<double, 4>;
using Mat4 = std::array<Vec4, 4>;

// Stiffness of one element (v1, theta1, v2, theta2) with EI = 1: the
// moments do not depend on the magnitude of a constant EI.
Mat4 ElementStiffness(double L)
{
	const double L2 = L * L, L3 = L2 * L;
	return {{{12 / L3, 6 / L2, -12 / L3, 6 / L2},
	         {6 / L2, 4 / L, -6 / L2, 2 / L},
	         {-12 / L3, -6 / L2, 12 / L3, -6 / L2},
	         {6 / L2, 2 / L, -6 / L2, 4 / L}}};
}

// Nodal forces (up) and moments (counter-clockwise) equivalent to a
// downward load varying linearly from qa to qb along an element of length L.
Vec4 EquivalentNodalLoads(double L, double qa, double qb)
{
	const double L2 = L * L;
	// For a uniform load qa = qb the two rows add up to qL/2 and qL²/12: with q = 10 and L = 6 the
	// result is -30, -30, -30, 30.
	const Vec4 fromStart{-7 * L / 20, -L2 / 20, -3 * L / 20, L2 / 30};
	const Vec4 toEnd{-3 * L / 20, -L2 / 30, -7 * L / 20, L2 / 20};
	Vec4 f{};
	for (int i = 0; i < 4; ++i)
		f[i] = qa * fromStart[i] + qb * toEnd[i];
	return f;
}

double IntensityAt(const DistributedLoad& load, double x)
{
	// A load of zero length has no slope, and the division below would be by zero.
	if (load.x2 == load.x1)
		return load.q1;
	return load.q1 + (load.q2 - load.q1) * (x - load.x1) / (load.x2 - load.x1);
}

// Solves a x = b in place by Gaussian elimination with partial pivoting.
std::vector<double> SolveDense(std::vector<std::vector<double>> a, std::vector<double> b)
{
	// Both arguments are taken by value, so the elimination overwrites working copies.
	const size_t n = b.size();
	for (size_t col = 0; col < n; ++col)
	{
		size_t pivot = col;
		for (size_t r = col + 1; r < n; ++r)
			if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
				pivot = r;
		// An absolute limit: it stops only pivots that are practically zero.
		if (std::fabs(a[pivot][col]) < 1e-300)
			throw std::runtime_error("beam stiffness matrix is singular");
		std::swap(a[col], a[pivot]);
		std::swap(b[col], b[pivot]);
		for (size_t r = col + 1; r < n; ++r)
		{
			const double f = a[r][col] / a[col][col];
			for (size_t c = col; c < n; ++c)
				a[r][c] -= f * a[col][c];
			b[r] -= f * b[col];
		}
	}
	std::vector<double> x(n);
	// Back substitution from the last row; the i-- > 0 test lets the unsigned index stop after row
	// 0.
	for (size_t i = n; i-- > 0;)
	{
		double s = b[i];
		for (size_t c = i + 1; c < n; ++c)
			s -= a[i][c] * x[c];
		x[i] = s / a[i][i];
	}
	return x;
}

std::vector<double> NodePositions(const std::vector<double>& supports, const BeamLoads& loads, double dMaxElement)
{
	std::vector<double> breaks = supports;
	const double dLength = supports.back();
	auto addBreak = [&](double x) {
		// Written as a negated range so that NaN is refused too. Positions within kSameNode
		// outside the beam pass and are clamped to its end.
		if (!(x >= -kSameNode && x <= dLength + kSameNode))
			throw std::invalid_argument("load outside the beam");
		breaks.push_back(std::clamp(x, 0.0, dLength));
	};
	for (const DistributedLoad& load : loads.distributed)
	{
		addBreak(load.x1);
		addBreak(load.x2);
	}
	for (const PointLoad& load : loads.points)
		addBreak(load.x);
	std::sort(breaks.begin(), breaks.end());

	std::vector<double> nodes{breaks.front()};
	for (double x : breaks)
	{
		const double dInterval = x - nodes.back();
		// Of positions that coincide the first one stays, so a support or load may sit a hair off
		// its node; NodeIndex finds it by distance.
		if (dInterval <= kSameNode)
			continue;
		// The small deduction keeps a quotient just above a whole number from adding a piece: 6 m
		// at 0.5 m gives 12 elements even if the division yields slightly more. At 0.7 m, 8.57
		// becomes 9.
		const int nPieces = static_cast<int>(std::ceil(dInterval / dMaxElement - 1e-9));
		const double x0 = nodes.back();
		for (int i = 1; i < nPieces; ++i)
			nodes.push_back(x0 + dInterval * i / nPieces);
		nodes.push_back(x);
	}
	return nodes;
}

size_t NodeIndex(const std::vector<double>& nodes, double x)
{
	size_t best = 0;
	for (size_t i = 1; i < nodes.size(); ++i)
		if (std::fabs(nodes[i] - x) < std::fabs(nodes[best] - x))
			best = i;
	return best;
}

} // namespace

void BeamLoads::Add(const BeamLoads& other)
{
	distributed.insert(distributed.end(), other.distributed.begin(), other.distributed.end());
	points.insert(points.end(), other.points.begin(), other.points.end());
}

double BeamResult::MomentAt(double x) const
{
	double dBest = std::numeric_limits<double>::infinity();
	double dMoment = 0;
	for (const ElementForces& e : elements)
	{
		// The strict comparison keeps the first of equal distances, so at a node shared by two
		// elements the left one's m2 is returned. Without elements the result is 0.
		if (std::fabs(e.x1 - x) < dBest)
		{
			dBest = std::fabs(e.x1 - x);
			dMoment = e.m1;
		}
		if (std::fabs(e.x2 - x) < dBest)
		{
			dBest = std::fabs(e.x2 - x);
			dMoment = e.m2;
		}
	}
	return dMoment;
}

double BeamResult::MaxMoment() const
{
	// Without elements the result stays minus infinity. A peak between nodes is missed: under a
	// uniform load q with elements of length h by at most qh²/8, for example 0.31 kN m for 10 kN/m
	// and 0.5 m.
	double d = -std::numeric_limits<double>::infinity();
	for (const ElementForces& e : elements)
		d = std::max({d, e.m1, e.m2});
	return d;
}

double BeamResult::MinMoment() const
{
	double d = std::numeric_limits<double>::infinity();
	for (const ElementForces& e : elements)
		d = std::min({d, e.m1, e.m2});
	return d;
}

std::vector<double> BeamResult::SpanPeaks() const
{
	std::vector<double> peaks;
	for (size_t s = 0; s + 1 < supports.size(); ++s)
	{
		// A span without an inner node reports its left support.
		double xMax = supports[s], dMax = -1e300;
		for (const ElementForces& e : elements)
			if (e.x2 > supports[s] && e.x2 < supports[s + 1] && e.m2 > dMax)
			{
				dMax = e.m2;
				xMax = e.x2;
			}
		peaks.push_back(xMax);
	}
	return peaks;
}

BeamResult SolveContinuousBeam(const std::vector<double>& spans, const BeamLoads& loads, double dMaxElement)
{
	if (spans.empty())
		throw std::invalid_argument("a beam needs at least one span");
	if (!(dMaxElement > 0))
		throw std::invalid_argument("element length must be positive");
	BeamResult result;
	result.supports.push_back(0.0);
	for (double dSpan : spans)
	{
		if (!(dSpan > 0))
			throw std::invalid_argument("span lengths must be positive");
		result.supports.push_back(result.supports.back() + dSpan);
	}

	// The supports must be complete here: NodePositions takes the beam's length from the last one.
	const std::vector<double> nodes = NodePositions(result.supports, loads, dMaxElement);
	const size_t nNodes = nodes.size();
	const size_t nDof = 2 * nNodes; // deflection and rotation per node

	// Element loads: every distributed load covers whole elements, since its
	// ends are nodes.
	const size_t nElements = nNodes - 1;
	std::vector<double> qa(nElements, 0.0), qb(nElements, 0.0);
	// Taken by value, because a load given right to left is turned round below and the caller's
	// copy must not change.
	for (DistributedLoad load : loads.distributed)
	{
		if (load.x2 < load.x1)
		{
			std::swap(load.x1, load.x2);
			std::swap(load.q1, load.q2);
		}
		for (size_t e = 0; e < nElements; ++e)
		{
			// Load ends are nodes, so a midpoint lies clearly inside or outside the load and
			// rounding at the ends cannot matter. Overlapping loads add up.
			const double dMid = (nodes[e] + nodes[e + 1]) / 2;
			if (dMid > load.x1 && dMid < load.x2)
			{
				qa[e] += IntensityAt(load, nodes[e]);
				qb[e] += IntensityAt(load, nodes[e + 1]);
			}
		}
	}

	std::vector<std::vector<double>> K(nDof, std::vector<double>(nDof, 0.0));
	std::vector<double> F(nDof, 0.0);
	// Point loads are also kept apart from F, because the reactions need them again at the end.
	std::vector<double> nodalPoint(nNodes, 0.0);
	for (const PointLoad& load : loads.points)
		nodalPoint[NodeIndex(nodes, load.x)] += load.p;
	for (size_t n = 0; n < nNodes; ++n)
		F[2 * n] -= nodalPoint[n];
	for (size_t e = 0; e < nElements; ++e)
	{
		const double L = nodes[e + 1] - nodes[e];
		const Mat4 k = ElementStiffness(L);
		const Vec4 f = EquivalentNodalLoads(L, qa[e], qb[e]);
		for (int i = 0; i < 4; ++i)
		{
			// Element e owns entries 2e to 2e + 3, so neighbours overlap in the two of their
			// shared node; adding there is what joins them.
			F[2 * e + i] += f[i];
			for (int j = 0; j < 4; ++j)
				K[2 * e + i][2 * e + j] += k[i][j];
		}
	}

	// The supports hold the deflection: solve for the free degrees of freedom.
	std::vector<bool> fixed(nDof, false);
	std::vector<size_t> supportNodes;
	for (double x : result.supports)
	{
		supportNodes.push_back(NodeIndex(nodes, x));
		// Only the deflection is held. The rotation stays free, which carries the moment over the
		// support.
		fixed[2 * supportNodes.back()] = true;
	}
	std::vector<size_t> freeDofs;
	for (size_t i = 0; i < nDof; ++i)
		if (!fixed[i])
			freeDofs.push_back(i);
	std::vector<std::vector<double>> Kff(freeDofs.size(), std::vector<double>(freeDofs.size()));
	std::vector<double> Ff(freeDofs.size());
	for (size_t r = 0; r < freeDofs.size(); ++r)
	{
		Ff[r] = F[freeDofs[r]];
		for (size_t c = 0; c < freeDofs.size(); ++c)
			Kff[r][c] = K[freeDofs[r]][freeDofs[c]];
	}
	const std::vector<double> df = SolveDense(std::move(Kff), std::move(Ff));
	// Supports keep their zero deflection. With EI = 1 these are not real displacements, but the
	// forces computed from them hold for any constant EI.
	std::vector<double> d(nDof, 0.0);
	for (size_t r = 0; r < freeDofs.size(); ++r)
		d[freeDofs[r]] = df[r];

	// End forces on each element: k d minus the equivalent loads.
	std::vector<double> nodeShear(nNodes, 0.0);
	for (size_t e = 0; e < nElements; ++e)
	{
		const double L = nodes[e + 1] - nodes[e];
		const Mat4 k = ElementStiffness(L);
		const Vec4 fq = EquivalentNodalLoads(L, qa[e], qb[e]);
		Vec4 f{};
		for (int i = 0; i < 4; ++i)
		{
			f[i] = -fq[i];
			for (int j = 0; j < 4; ++j)
				f[i] += k[i][j] * d[2 * e + j];
		}
		ElementForces forces;
		forces.x1 = nodes[e];
		forces.x2 = nodes[e + 1];
		// f holds the forces on the element, up and counter-clockwise, so the left moment and the
		// right shear change sign to match the beam convention. One 6 m span under 10 kN/m, as a
		// single element, gives v1 = 30, v2 = -30 and both moments 0.
		forces.v1 = f[0];
		forces.m1 = -f[1];
		forces.v2 = -f[2];
		forces.m2 = f[3];
		result.elements.push_back(forces);
		nodeShear[e] += f[0];
		nodeShear[e + 1] += f[2];
	}
	// The element end forces at a node sum to the reaction less any point load there. Adding the
	// load back makes 50 kN placed right on a support appear in its reaction, although it bends
	// nothing.
	for (size_t n : supportNodes)
		result.reactions.push_back(nodeShear[n] + nodalPoint[n]);
	return result;
}

} // namespace bridge
