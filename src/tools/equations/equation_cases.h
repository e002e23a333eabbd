#pragma once
// Cases the equations window and `orvandel equation` must both answer with the same text: the
// window's tests type them into the real controls, the command-line tests pass them as
// arguments. Expected texts are worked by hand; lines end in "\n" as the command prints them.
#include <string_view>
#include <vector>

namespace orv::cases {

struct EquationCase {
  bool complexMode;
  bool exact;
  int digits;
  bool multiplicity;
  std::vector<std::string_view> coefficients;  // from the highest down, formulas
  std::string_view expected;
};

inline const std::vector<EquationCase>& equationCases() {
  static const std::vector<EquationCase> cases = {
      {false, false, 10, true, {"2", "3"}, "x1 = -1.5   [1]\n"},
      {false, true, 10, true, {"2", "3"}, "x1 = -3/2 \xE2\x89\x88 -1.5   [1]\n"},
      {false, false, 10, true, {"1", "0", "1"}, "The equation has no real solutions."},
      {true, false, 10, true, {"1", "0", "1"}, "x1 = -i   [1]\nx2 = i   [1]\n"},
      {false, false, 10, true, {"1", "-2", "1"}, "x1 = 1   [2]\n"},
      // (x - 8)^2 and 2 (x - 9)^2: double roots just below a power of ten
      {false, false, 10, true, {"1", "-16", "64"}, "x1 = 8   [2]\n"},
      {false, false, 10, true, {"2", "-36", "162"}, "x1 = 9   [2]\n"},
      // formulas; an empty cell is 0: 4x^2 - 4x
      {false, false, 10, true, {"2^2", "-sqrt(16)", ""}, "x1 = 0   [1]\nx2 = 1   [1]\n"},
      {false, false, 5, true, {"1", "0", "-2"}, "x1 = -1.4142   [1]\nx2 = 1.4142   [1]\n"},
      {false, false, 10, false, {"1", "-6", "11", "-6"}, "x1 = 1\nx2 = 2\nx3 = 3\n"},
      // x^2 - x - 1: (1 -+ sqrt(5)) / 2
      {false,
       true,
       10,
       true,
       {"1", "-1", "-1"},
       "x1 = 1/2-1/2*sqrt(5) \xE2\x89\x88 -0.6180339887   [1]\n"
       "x2 = 1/2+1/2*sqrt(5) \xE2\x89\x88 1.618033989   [1]\n"},
  };
  return cases;
}

}  // namespace orv::cases
