// The rotation part of the view's 3D transform, shared by the constructor and
// the orientation rebuild so both produce the same matrix from the angles.
#pragma once

#include "Matrix.h"

// matResult = Rx(dAngleX) x Ry(dAngleY) x Rz(dAngleZ), multiplied left to right
// (row-vector convention: X turns first).
void ViewBuildRotation(double dAngleX, double dAngleY, double dAngleZ, CMatrix& matResult);
