#pragma once
// For the function tests: calls an elementary function by its formula name, and a fixture that
// checks that every call leaves the precision and the scratch top as it found them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/decimal/conversions.h"
#include "numbers/decimal/test_numbers.h"
#include "numbers/functions/functions.h"

namespace orv::testing {

// r = name(a) or name(a, b) at the current precision; false for an unknown name. Names with
// the suffix d or g take or give degrees or grads; tan of an odd quarter turn gives the text
// "overflow" through its return value: NaN and *tanOverflow set.
inline bool evaluateFunction(const std::string& f, Limb* r, const Limb* a, const Limb* b,
                             bool* tanOverflow = nullptr) {
  using Unary = void (*)(Limb*, const Limb*);
  using Binary = void (*)(Limb*, const Limb*, const Limb*);
  struct U {
    const char* name;
    Unary fn;
  };
  struct B {
    const char* name;
    Binary fn;
  };
  static const U unary[] = {
      {"sqrt", decSqrt},   {"cbrt", decCbrt},   {"exp", decExp},     {"exp10", decExp10},
      {"exp2", decExp2},   {"ln", decLn},       {"log2", decLog2},   {"log10", decLog10},
      {"sinh", decSinh},   {"cosh", decCosh},   {"tanh", decTanh},   {"asinh", decAsinh},
      {"acosh", decAcosh}, {"atanh", decAtanh}, {"fact", decFact},
  };
  static const B binary[] = {
      {"logx", decLogx}, {"power", decPower}, {"root", decRoot}, {"ncr", decNcr},
      {"npr", decNpr},   {"gcd", decGcd},     {"lcm", decLcm},
  };
  for (const U& u : unary) {
    if (f == u.name) {
      u.fn(r, a);
      return true;
    }
  }
  for (const B& bn : binary) {
    if (f == bn.name) {
      bn.fn(r, a, b);
      return true;
    }
  }
  const std::string base = f.size() > 3 && (f.back() == 'd' || f.back() == 'g')
                               ? f.substr(0, f.size() - 1)
                               : f;
  const AngleUnit unit = base == f ? kRadians : f.back() == 'd' ? kDegrees : kGrads;
  std::int64_t n = 0;
  if (base == "sin") {
    decSin(r, a, unit);
  } else if (base == "cos") {
    decCos(r, a, unit);
  } else if (base == "tan") {
    const bool ok = decTan(r, a, unit);
    if (tanOverflow != nullptr) *tanOverflow = !ok;
  } else if (base == "asin") {
    decAsin(r, a, unit);
  } else if (base == "acos") {
    decAcos(r, a, unit);
  } else if (base == "atan") {
    decAtan(r, a, unit);
  } else if (base == "arg" || f == "atan2") {
    decArg(r, a, b, unit);
  } else if (f == "hypot") {
    decHypotWorker(r, a, b);
  } else if (f == "intpower" && decToInt(&n, b, 0)) {
    decIntPower(r, a, n);
  } else if (f == "pow2" && decToInt(&n, a, 0)) {
    decPowerOfTwo(r, n);
  } else {
    return false;
  }
  return true;
}

}  // namespace orv::testing
