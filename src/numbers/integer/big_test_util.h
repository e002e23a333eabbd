#pragma once
// Helpers shared by the integer tests: values of the current width, a fixture that sets the
// width and checks that the scratch stack is left as it was, and random operands rich in the
// limb patterns that exercise carries and quotient corrections.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/width.h"

namespace orv::test {

// A value of the current width; the listed limbs come least significant first.
inline std::vector<Limb> big(std::initializer_list<Limb> limbs = {}) {
  std::vector<Limb> v(bigWidth(), 0);
  std::size_t i = 0;
  for (Limb l : limbs) v.at(i++) = l;
  return v;
}

inline std::vector<Limb> fromDouble(DoubleLimb x) {
  return big({static_cast<Limb>(x), static_cast<Limb>(x >> 64)});
}

inline DoubleLimb toDouble(const std::vector<Limb>& v) {
  return (static_cast<DoubleLimb>(v[1]) << 64) | v[0];
}

class IntegerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    resetIntegerWidth();
    scratchBefore_ = scratchLimbsInUse();
  }
  void TearDown() override {
    EXPECT_EQ(scratchLimbsInUse(), scratchBefore_) << "scratch top moved";
    resetIntegerWidth();
    resetArithmeticContext();
  }
  static void setLimbs(std::int64_t n) { ASSERT_TRUE(setIntegerWidthFromLimbs(n)); }

 private:
  std::size_t scratchBefore_ = 0;
};

// Random limbs with a random significant length up to maxLimbs, biased towards 0, 1, all ones
// and single high bits, where carries, borrows and quotient estimates go wrong first.
class RandomLimbs {
 public:
  explicit RandomLimbs(std::uint64_t seed) : gen_(seed) {}
  Limb limb() {
    switch (gen_() % 8) {
      case 0:
        return 0;
      case 1:
        return ~Limb{0};
      case 2:
        return Limb{1} << (gen_() % 64);
      case 3:
        return ~Limb{0} - (gen_() % 4);
      default:
        return gen_();
    }
  }
  std::vector<Limb> value(std::size_t maxLimbs) {
    std::vector<Limb> v(bigWidth(), 0);
    const std::size_t n = 1 + gen_() % maxLimbs;
    for (std::size_t i = 0; i < n; ++i) v[i] = limb();
    return v;
  }
  std::uint64_t below(std::uint64_t n) { return gen_() % n; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace orv::test
