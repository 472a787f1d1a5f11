#pragma once
// Dense Gaussian elimination with partial pivoting, kept as a factorisation
// so that many right-hand sides can be solved against one matrix. Each
// solve repeats exactly the arithmetic of eliminating the augmented matrix
// [A | b], so the answers do not depend on whether a factor was reused.
#include <cstddef>
#include <vector>

namespace lab {

class DenseLU {
 public:
  // Factors the n × n row-major matrix. Pivot of column c: the row among
  // c … n-1 with the largest magnitude, the earlier row on a tie; a pivot
  // magnitude of at most 1e-15 makes the matrix singular.
  void factor(std::vector<double> matrix, std::size_t n);
  bool singular() const { return singular_; }
  std::size_t size() const { return n_; }

  // Solves A x = b in place; only for a factor that is not singular.
  void solve(std::vector<double>& b) const;

 private:
  std::size_t n_ = 0;
  bool singular_ = true;
  std::vector<double> lu_;          // multipliers below the diagonal, U on and above
  std::vector<std::size_t> pivot_;  // row swapped into place at each column
};

}  // namespace lab
