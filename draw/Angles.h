// The library's π. The units' angles, the views' rotations and the load
// arrows have always been turned with π taken as 3.1415926, and hosts'
// pictures keep their pixels only with that value; every angle of the
// library goes through this one constant. (The platform below, which draws
// true circles and arcs, uses std::numbers::pi.)
#pragma once

namespace ZizDraw
{

inline constexpr double kPi = 3.1415926;

// Degrees to radians with the library's π, multiplied before dividing as
// the drawings were laid out.
constexpr double DegreesToRadians(double dDegrees)
{
	return dDegrees * kPi / 180;
}

// Radians to degrees with the library's π.
constexpr double RadiansToDegrees(double dRadians)
{
	return dRadians / kPi * 180;
}

} // namespace ZizDraw
