#pragma once
// For tests only: writes and reads DecimalNumbers as plain texts ("-1.25e-3", "0", "-0", "inf",
// "-inf", "nan") without the number formatter, so that expected values stay independent of the
// arithmetic under test. Digits past the precision are cut off.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/decimal/decimal.h"

namespace orv::testing {

// 10^0 .. 10^19, written out (not taken from the arithmetic's own table).
inline constexpr Limb kPowersOfTen[20] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};

inline std::vector<Limb> num(std::string_view text) {
  std::vector<Limb> x(decWords(), 0);
  int sign = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    sign = text[0] == '-' ? 1 : 0;
    text.remove_prefix(1);
  }
  if (text == "inf") {
    decSetInfinity(x.data(), sign);
    return x;
  }
  if (text == "nan") {
    decSetNaN(x.data());
    return x;
  }
  std::string digitString;
  std::int64_t pointAt = -1, exponent = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digitString += c;
    } else if (c == '.') {
      pointAt = static_cast<std::int64_t>(digitString.size());
    } else if (c == 'e' || c == 'E') {
      exponent = std::strtoll(std::string(text.substr(i + 1)).c_str(), nullptr, 10);
      break;
    } else {
      std::abort();  // a malformed test value is a fault in the test
    }
  }
  if (pointAt < 0) pointAt = static_cast<std::int64_t>(digitString.size());
  const std::size_t first = digitString.find_first_not_of('0');
  if (first == std::string::npos) {
    decSetZero(x.data(), sign);
    return x;
  }
  // Scientific exponent: the place of the first nonzero digit relative to the point.
  const std::int64_t e = exponent + pointAt - static_cast<std::int64_t>(first) - 1;
  std::string mantissa = digitString.substr(first);
  mantissa.resize(static_cast<std::size_t>(gDecimal.precisionDigits), '0');
  std::size_t pos = 0;
  for (std::int64_t i = 0; i < gDecimal.limbCount; ++i) {
    const std::size_t len = i == 0 ? static_cast<std::size_t>(gDecimal.topLimbDigits) : 19;
    x[static_cast<std::size_t>(1 + i)] = std::stoull(mantissa.substr(pos, len));
    pos += len;
  }
  x[0] = decHeader(e, sign);
  return x;
}

// "-d.ddd…e±x" with trailing zeros dropped ("1e0", "-3.5e-2"), or a special's name.
inline std::string show(const Limb* x) {
  const std::string sign = decSign(x) != 0 ? "-" : "";
  if (decIsZero(x)) return sign + "0";
  if (decIsInfinity(x)) return sign + "inf";
  if (decIsNaN(x)) return decSign(x) != 0 ? "-nan" : "nan";
  if (decIsSpecial(x)) return "bad special";
  std::string digits;
  for (std::int64_t i = 0; i < gDecimal.limbCount; ++i) {
    std::string limb = std::to_string(x[1 + i]);
    const std::size_t width = i == 0 ? static_cast<std::size_t>(gDecimal.topLimbDigits) : 19;
    if (limb.size() > width) return "bad limb";
    digits += std::string(width - limb.size(), '0') + limb;
  }
  if (digits[0] == '0') return "not normalized";
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = sign + digits.substr(0, 1);
  if (digits.size() > 1) out += std::string(".") + digits.substr(1);
  return out + std::string("e") + std::to_string(decExponent(x));
}

inline std::string show(const std::vector<Limb>& x) {
  return show(x.data());
}

}  // namespace orv::testing
