#pragma once
// Small dense linear systems, solved by Gaussian elimination with partial
// pivoting: the normal equations of the fits and the steps of
// Levenberg–Marquardt.
#include <vector>

namespace lab {

// Solves a·x = b for the n×n row-major matrix a; x replaces b. False, with
// a and b spoilt, when a pivot's magnitude is not above `smallestPivot`
// (or is not a number).
bool solve_linear(std::vector<double>& a, std::vector<double>& b, int n, double smallestPivot);

}  // namespace lab
