#pragma once
// Cases the polynomial window and `orvandel poly` must both answer with the same text: the
// window's tests type them into the real grid, the command-line tests pass them as arguments.
// Expected texts are worked by hand; lines end in "\n" as the command prints them.
#include <string_view>
#include <vector>

namespace orv::cases {

struct PolynomialCase {
  std::string_view type;  // "rational", "real" or "complex"
  std::string_view operation;
  std::vector<std::string_view> rows;  // coefficients from the highest down, separated by ';'
  std::string_view expected;
};

inline const std::vector<PolynomialCase>& polynomialCases() {
  static const std::vector<PolynomialCase> cases = {
      {"rational",
       "*",
       {"1;1", "1;1"},
       "P0(x) * P1(x) = b2*x^2 + b1*x + b0\n\nb2 = 1\nb1 = 2\nb0 = 1\n"},
      {"real", "+", {"", ""}, "P0(x) + P1(x) = b0\n\nb0 = 0\n"},
      {"rational",
       "/",
       {"1;0;0", "1;1"},
       "P0(x) / P1(x) = b1*x + b0    Remainder    r0\n\nb1 = 1\nb0 = -1\n\nr0 = 1\n"},
      {"rational",
       "^",
       {"1;1", "3"},
       "P0(x) ^ 3 = b3*x^3 + b2*x^2 + b1*x + b0\n\nb3 = 1\nb2 = 3\nb1 = 3\nb0 = 1\n"},
      {"real", "-", {"2^3;1", "0.5;0.25"}, "P0(x) - P1(x) = b1*x + b0\n\nb1 = 7.5\nb0 = 0.75\n"},
      {"real",
       "+",
       {"1;2", "3;4", "5;6"},
       "P0(x) + P1(x) + P2(x) = b1*x + b0\n\nb1 = 9\nb0 = 12\n"},
      // (x + i)(x - i) = x^2 + 1
      {"complex",
       "*",
       {"1;i", "1;-i"},
       "P0(x) * P1(x) = b2*x^2 + b1*x + b0\n\nb2 = 1\nb1 = 0\nb0 = 1\n"},
  };
  return cases;
}

}  // namespace orv::cases
